/*
 * Checks, saves, deletes and loads the bank screen's deposit and withdrawal entries. Both kinds
 * share one table and differ only in the form boxes a refusal points at and the amount column
 * used. Every write opens a transaction and holds the banks' books first. It then either
 * recomputes every balance or appends one balance built from the bank's last, so each Bal stays
 * the bank's running sum in NBR order.
 */
#include "accounts/BankEntries.h"

#include <QSqlQuery>

#include "accounts/BankBalances.h"
#include "common/TypedAmounts.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/TextLengths.h"

namespace vantora {
namespace {

// focus names the form box the refusal points the user to.
Refusal Fail(const char* text, const char* title, const QString& focus) {
    return Refusal{Icon::Error, QLatin1String(title), QLatin1String(text), focus};
}

// The boxes of the entry's tab.
struct Boxes {
    QString number, detail, amount, bank;
};

// Any kind other than Deposit gets the withdrawal tab's boxes.
Boxes BoxesOf(BankEntryKind kind) {
    if (kind == BankEntryKind::Deposit)
        return {QStringLiteral("Text5"), QStringLiteral("Text6"), QStringLiteral("Text7"),
                QStringLiteral("Combo1")};
    return {QStringLiteral("Text10"), QStringLiteral("Text9"), QStringLiteral("Text8"),
            QStringLiteral("Combo2")};
}

const char* AmountColumn(BankEntryKind kind) {
    return kind == BankEntryKind::Deposit ? "AmountIn" : "AmountOut";
}

}  // namespace

qint64 NextBankTransactionNumber(Database& db) {
    return NextNumber(db, QStringLiteral("BankTransactions"), QStringLiteral("NBR"));
}

// raw() / kScale drops the fraction, so a typed 12.5 is saved as 12.
std::optional<Money> BankEntryAmount(const QString& typed) {
    const std::optional<Money> amount = TypedAmount(typed.trimmed());
    if (!amount) return std::nullopt;
    return Money::FromWhole(amount->raw() / Money::kScale);
}

// Checks run in form order, and only the first failure is returned.
std::optional<Refusal> ValidateBankEntry(Database& db, const BankEntryInput& in) {
    const Boxes boxes = BoxesOf(in.kind);
    if (in.number.trimmed().isEmpty()) return Fail("Fill the box Please", "SNO", boxes.number);
    if (in.detail.trimmed().isEmpty()) return Fail("Fill the box Please", "Details", boxes.detail);
    const std::optional<Money> amount = BankEntryAmount(in.amount);
    // Any text TypedAmount turns down is refused as too large.
    if (!amount) return AmountTooLarge(QStringLiteral("Null Value"), boxes.amount);
    if (*amount <= Money()) return Fail("Enter the Amount, please", "Null Value", boxes.amount);
    // The bank is looked up in the table, so a bank deleted since the list was filled is refused.
    if (in.bank <= 0 ||
        !db.Scalar(QStringLiteral("SELECT 1 FROM Bank WHERE BSNO=?"), {in.bank}).isValid())
        return Fail("Bank does not exist. Enter the Bank Name, please", "Bank ?", boxes.bank);
    // Kept in a local so that constData() stays valid while CheckTextLengths runs.
    const QByteArray detailFocus = boxes.detail.toLatin1();
    return CheckTextLengths(
        {{in.detail.trimmed(), "BankTransactions", "Detail", "Details", detailFocus.constData()}});
}

qint64 SaveBankEntry(Database& db, const BankEntryInput& in) {
    Transaction tx(db);
    // The hold comes before validation, so the bank check and the last balance below see no other
    // workstation's half-done work.
    HoldBankBooks(db);
    // Checked again inside the transaction, since the bank may have gone after the form was
    // checked.
    if (const auto refusal = ValidateBankEntry(db, in)) throw DbError(refusal->text);
    const Money amount = *BankEntryAmount(in.amount);
    const bool deposit = in.kind == BankEntryKind::Deposit;
    const Money amountIn = deposit ? amount : Money();
    const Money amountOut = deposit ? Money() : amount;
    qint64 number = in.number.trimmed().toLongLong();
    // An entry counts as loaded only while its number still belongs to this bank; otherwise it is
    // added as a new entry.
    const bool loaded =
        !in.isNew &&
        db.Scalar(QStringLiteral("SELECT 1 FROM BankTransactions WHERE NBR=? AND BSNO=?"),
                  {number, in.bank})
            .isValid();
    if (loaded) {
        db.Exec(QStringLiteral("UPDATE BankTransactions SET Detail=?, AmountIn=?, AmountOut=? "
                               "WHERE NBR=? AND BSNO=?"),
                {in.detail.trimmed(), amountIn.ToDb(), amountOut.ToDb(), number, in.bank});
        // A changed amount shifts every later Bal, so all balances are rebuilt.
        RecomputeBankBalances(db);
    } else {
        // The typed number is replaced by the key InsertWithNextKey hands out.
        number = InsertWithNextKey(
            db, QStringLiteral("BankTransactions"), QStringLiteral("NBR"), [&](qint64 key) {
                // The new entry takes the highest NBR, so its balance follows the bank's last one:
                // a last balance of 1500 and a withdrawal of 2000 give -500.
                const Money balance = LastBankBalance(db, in.bank) + amountIn - amountOut;
                db.Exec(QStringLiteral("INSERT INTO BankTransactions (NBR, BSNO, dat, Detail, "
                                       "AmountIn, AmountOut, Bal) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {key, in.bank, QDateTime(in.date, QTime(0, 0)), in.detail.trimmed(),
                         amountIn.ToDb(), amountOut.ToDb(), balance.ToDb()});
                // Sets the bank's Balance to the new last Bal without a full recompute.
                db.Exec(QStringLiteral("UPDATE Bank SET Balance=? WHERE BSNO=?"),
                        {balance.ToDb(), in.bank});
            });
    }
    tx.Commit();
    return number;
}

bool DeleteBankEntry(Database& db, qint64 bank, qint64 number) {
    Transaction tx(db);
    HoldBankBooks(db);
    const bool deleted =
        db.Exec(QStringLiteral("DELETE FROM BankTransactions WHERE BSNO=? AND NBR=?"),
                {bank, number})
            .numRowsAffected() > 0;
    // Runs even when no row was deleted.
    RecomputeBankBalances(db);
    tx.Commit();
    return deleted;
}

std::optional<BankEntry> LoadBankEntry(Database& db, BankEntryKind kind, qint64 bank,
                                       qint64 number) {
    // The amount read is the column of the given kind; loading with the other kind reads the other
    // column.
    QSqlQuery q = db.Exec(
        QStringLiteral("SELECT NBR, BSNO, Detail, %1 FROM BankTransactions WHERE NBR=? AND BSNO=?")
            .arg(QLatin1String(AmountColumn(kind))),
        {number, bank});
    if (!q.next()) return std::nullopt;
    BankEntry entry;
    entry.number = q.value(0).toLongLong();
    entry.bank = q.value(1).toLongLong();
    entry.detail = q.value(2).toString();
    entry.amount = Money::FromDb(q.value(3));
    return entry;
}

}  // namespace vantora
