/*
 * Keeps suppliers' accounts: it checks and saves typed entries in SuppAcc, loads one for editing,
 * lists suppliers and one supplier's lines, and recomputes running balances. SaveSupplierEntry
 * opens a transaction, locks the affected supplier rows on engines other than SQLite, runs Check
 * again and writes the entry with Balance 0. RecomputeSupplierBalance then rewrites every running
 * Balance and the supplier's total, so the stored balances are right only once the recompute
 * follows the write. Entries whose LOC is not kSupplierEntryTyped are refused both by Check and by
 * LoadSupplierEntry. SupplierNetBalance applies the same arithmetic to the typed form.
 */
#include "accounts/SupplierAccount.h"

#include <QSqlQuery>
#include <algorithm>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/TypedAmounts.h"
#include "data/AsOne.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Keys.h"
#include "data/TextLengths.h"
#include "data/TextSearch.h"

namespace vantora {
namespace {

// The arguments run text, title, focus, while Refusal takes title before text.
Refusal Warn(const char* text, const char* title, const char* focus) {
    return Refusal{Icon::Warning, QLatin1String(title), QLatin1String(text), QLatin1String(focus)};
}

// The amounts of an entry, once checked.
struct Amounts {
    Money paid;
    Money due;
};

// Refusals come in this order: either amount too large (naming its own box), paid below 0, due
// below 0, then both zero. Paid "500" with due "0" passes with paid 500 and due 0.
std::optional<Refusal> CheckAmounts(const SupplierEntryInput& in, Amounts& amounts) {
    const std::optional<Money> paid = TypedWholeAmount(in.amountPaid.trimmed());
    if (!paid) return AmountTooLarge(QStringLiteral("Amount?"), QStringLiteral("txtAMP"));
    const std::optional<Money> due = TypedWholeAmount(in.amountDue.trimmed());
    if (!due) return AmountTooLarge(QStringLiteral("Amount?"), QStringLiteral("txtARc"));
    const Refusal noAmount = Warn("Enter transaction amount please.", "Amount?", "txtAMP");
    if (*paid < Money()) return noAmount;
    if (*due < Money())
        return Refusal{noAmount.icon, noAmount.title, noAmount.text, QStringLiteral("txtARc")};
    if (paid->IsZero() && due->IsZero()) return noAmount;
    // amounts is written only when every check passes.
    amounts = {*paid, *due};
    return std::nullopt;
}

// The supplier and origin of an entry already saved; nothing when it is not there.
struct Stored {
    qint64 supplier = 0;
    int origin = 0;
};
std::optional<Stored> StoredEntry(Database& db, qint64 entry) {
    // One row read serves two uses: the former supplier of a moved entry, and the origin check.
    QSqlQuery q = db.Exec(QStringLiteral("SELECT SID, LOC FROM SuppAcc WHERE VID=?"), {entry});
    if (!q.next()) return std::nullopt;
    Stored s{q.value(0).toLongLong(), q.value(1).toInt()};
    q.finish();
    return s;
}

std::optional<Refusal> Check(Database& db, const SupplierEntryInput& in, Amounts& amounts) {
    const bool known =
        in.supplier > 0 &&
        db.Scalar(QStringLiteral("SELECT 1 FROM Suppliers WHERE SID=?"), {in.supplier}).isValid();
    if (!known) return Warn("Select a supplier please.", "Supplier?", "Text1");
    if (auto refusal = CheckAmounts(in, amounts)) return refusal;
    if (!in.isNew) {
        const std::optional<Stored> stored = StoredEntry(db, in.entry);
        // A gone entry and one whose LOC is not 1 both get this refusal.
        if (!stored || stored->origin != kSupplierEntryTyped)
            return Warn("This entry can't be edited here.", "Supplier Account", "");
    }
    const QString details = in.details.trimmed();
    // The trimmed details are measured; the save stores them trimmed, or "..." when blank.
    return CheckTextLengths(
        {{details, "SuppAcc", "Details", "Purchase / Transaction Details", "txtRem"}});
}

// Holds the suppliers' rows until the end of the save, in SID order: another workstation's entry
// for the same supplier waits, and then recomputes over this one too. The embedded engine lets one
// workstation write at a time already.
void HoldSuppliers(Database& db, qint64 first, qint64 second) {
    // On SQLite, nothing is locked here.
    if (db.dialect().IsSqlite()) return;
    // FOR UPDATE holds both rows until the transaction ends. Locking in SID order means two saves
    // touching the same pair lock them in the same order. When first equals second, the IN matches
    // the one row.
    db.Exec(QStringLiteral("SELECT SID FROM Suppliers WHERE SID IN (?, ?) ORDER BY SID FOR UPDATE"),
            {first, second})
        .finish();
}

}  // namespace

void RecomputeSupplierBalance(Database& db, qint64 supplierId) {
    // The last running balance is the sum of all the entries, so the supplier's figure reads the
    // amounts as the entries' do; neither write reads what the other writes.
    const QString net = QStringLiteral("COALESCE(AmtDue, 0) - COALESCE(AmtPaid, 0)");
    // The window SUM in VID order gives each entry the sum of itself and every earlier entry of
    // the supplier. For VIDs 3 (due 1000), 5 (paid 400) and 9 (due 200) that gives 1000, 600 and
    // 800, and the supplier total comes to 800. IS DISTINCT FROM skips rows already right and
    // still rewrites a Null Balance.
    ExecAsOne(
        db,
        {{QStringLiteral(
              "UPDATE SuppAcc SET Balance = R.RB FROM (SELECT VID, SUM(%1) OVER "
              "(ORDER BY VID ROWS UNBOUNDED PRECEDING) AS RB FROM SuppAcc WHERE SID = ?) R "
              "WHERE SuppAcc.VID = R.VID AND SuppAcc.Balance IS DISTINCT FROM R.RB")
              .arg(net),
          {supplierId}},
         {QStringLiteral("UPDATE Suppliers SET Balance = (SELECT COALESCE(SUM(%1), 0) FROM SuppAcc "
                         "WHERE SID = ?) WHERE SID = ?")
              .arg(net),
          {supplierId, supplierId}}});
}

Statement SupplierChoices(const Dialect& d, const QString& typed) {
    Statement s;
    // Only suppliers with Act other than 0 are offered.
    s.sql = QStringLiteral("SELECT SID, SName, Address, Balance FROM Suppliers WHERE Act <> 0");
    const QString text = typed.trimmed();
    if (!text.isEmpty()) {
        const TextMatch name = MatchText(d, QStringLiteral("SName"), text, false);
        s.sql += QStringLiteral(" AND ") + name.sql;
        s.params << name.params;
    }
    // The same order on both engines: letters in any case together, every other character as
    // stored.
    s.sql += QStringLiteral(" ORDER BY %1, SID LIMIT %2")
                 .arg(d.SearchKey(QStringLiteral("SName")))
                 .arg(kSupplierChoicesShown);
    s.kinds = {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text, ColumnKind::Money};
    return s;
}

Statement SupplierAccountLines(qint64 supplierId) {
    // Rows with InvNo above 0 get "   Inv#: " and the number appended, with a Null Details read as
    // empty; typed entries keep InvNo 0 and show Details as stored. VID DESC puts the newest
    // first.
    return {QStringLiteral(
                "SELECT VID, VDate AS Dated, CASE WHEN InvNo > 0 THEN COALESCE(Details, '') || "
                "'   Inv#: ' || CAST(InvNo AS TEXT) ELSE Details END AS Details, AmtDue, AmtPaid, "
                "Balance, LOC FROM SuppAcc WHERE SID = ? ORDER BY VID DESC"),
            {supplierId},
            {ColumnKind::Count, ColumnKind::DateTime, ColumnKind::Text, ColumnKind::Money,
             ColumnKind::Money, ColumnKind::Money, ColumnKind::Count},
            true};
}

qint64 NextSupplierEntryNumber(Database& db) {
    return NextNumber(db, QStringLiteral("SuppAcc"), QStringLiteral("VID"));
}

Money SupplierNetBalance(Money previous, const QString& amountPaid, const QString& amountDue) {
    // For example, previous 2000 with paid "500" and due "1500abc" gives 2000 - 500 + 1500 = 3000.
    return previous - TypedWholeAmount(amountPaid.trimmed()).value_or(Money()) +
           TypedWholeAmount(amountDue.trimmed()).value_or(Money());
}

std::optional<Refusal> ValidateSupplierEntry(Database& db, const SupplierEntryInput& input) {
    Amounts amounts;
    return Check(db, input, amounts);
}

qint64 SaveSupplierEntry(Database& db, const Session& session, const SupplierEntryInput& in) {
    Transaction tx(db);
    // For an edited entry, its stored supplier is read before anything is locked; for a new entry,
    // former equals the chosen supplier.
    const std::optional<Stored> before = in.isNew ? std::nullopt : StoredEntry(db, in.entry);
    const qint64 former = before ? before->supplier : in.supplier;
    // Passing min then max fixes the lock order that HoldSuppliers relies on.
    HoldSuppliers(db, std::min(former, in.supplier), std::max(former, in.supplier));
    Amounts amounts;
    // Check runs after the locks, so its reads see the supplier rows as held.
    if (const auto refusal = Check(db, in, amounts)) throw DbError(refusal->text);
    QString details = in.details.trimmed();
    if (details.isEmpty()) details = QStringLiteral("...");
    qint64 entry = in.entry;
    if (in.isNew) {
        // Only a new entry takes a date; the update leaves VDate as it is.
        const QDateTime date = in.date.isValid() ? in.date : QDateTime::currentDateTime();
        // Balance is written as 0 here, and RecomputeSupplierBalance below sets the real running
        // figure.
        entry = InsertNumbered(
            db, QStringLiteral("SuppAcc"), QStringLiteral("VID"),
            {QStringLiteral("InvNo"), QStringLiteral("VDate"), QStringLiteral("SID"),
             QStringLiteral("Details"), QStringLiteral("AmtDue"), QStringLiteral("AmtPaid"),
             QStringLiteral("Balance"), QStringLiteral("LOC"), QStringLiteral("UID")},
            {0, date, in.supplier, details, amounts.due.ToDb(), amounts.paid.ToDb(), 0,
             kSupplierEntryTyped, session.currentUserId});
    } else {
        // InvNo, VDate and LOC are not touched; Balance goes to 0 until the recompute below.
        db.Exec(QStringLiteral(
                    "UPDATE SuppAcc SET SID=?, Details=?, AmtDue=?, AmtPaid=?, Balance=0, UID=? "
                    "WHERE VID=?"),
                {in.supplier, details, amounts.due.ToDb(), amounts.paid.ToDb(),
                 session.currentUserId, entry});
    }
    // The chosen supplier is recomputed first, then the former one when the entry moved, so both
    // totals reflect the move.
    RecomputeSupplierBalance(db, in.supplier);
    if (former != in.supplier) RecomputeSupplierBalance(db, former);
    tx.Commit();
    return entry;
}

std::optional<SupplierEntry> LoadSupplierEntry(Database& db, qint64 entry) {
    QSqlQuery q = db.Exec(QStringLiteral("SELECT VID, SID, VDate, Details, AmtDue, AmtPaid, "
                                         "Balance, LOC FROM SuppAcc WHERE VID=?"),
                          {entry});
    // Both a missing row and an entry from elsewhere (LOC other than 1) give nothing.
    if (!q.next() || q.value(7).toInt() != kSupplierEntryTyped) return std::nullopt;
    SupplierEntry e;
    e.entry = q.value(0).toLongLong();
    e.supplier = q.value(1).toLongLong();
    e.date = DateTimeFromDb(q.value(2));
    e.details = q.value(3).toString();
    e.amountDue = Money::FromDb(q.value(4));
    e.amountPaid = Money::FromDb(q.value(5));
    e.balance = Money::FromDb(q.value(6));
    // Undoes the entry on its running balance: a balance of 800 with paid 0 and due 200 gives 600.
    e.previousBalance = e.balance + e.amountPaid - e.amountDue;
    q.finish();
    return e;
}

}  // namespace vantora
