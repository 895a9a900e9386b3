/*
 * Backs the sale-invoice screen: customer search and choice, invoice numbering, save checks,
 * saving and loading. Lines are edited in the workstation's TempInv scratch rows and reach Invoice
 * only when SaveInvoice copies them. LoadInvoice goes the other way and replaces the scratch rows
 * with a stored invoice's lines. SaveInvoice repeats none of ValidateInvoice's checks and reads an
 * unusable discount as 0, so the checks are a separate call. A deal with a received installment
 * locks its invoice against change.
 */
#include "invoices/Invoices.h"

#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/TextNumbers.h"
#include "common/TypedAmounts.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Keys.h"
#include "data/TextSearch.h"
#include "deals/Balances.h"

namespace vantora {
namespace {

// Takes the text before the title, while Refusal takes the title first.
Refusal Box(Icon icon, const char* text, const char* title, const char* focus) {
    return Refusal{icon, QLatin1String(title), QLatin1String(text), QLatin1String(focus)};
}

// The selected row is CID, CName, Add1, Contact. So column 3 (Contact) fills contact and column 2
// (Add1) fills address, in InvoiceCustomer's field order.
InvoiceCustomer CustomerFromRow(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(3).toString(),
            q.value(2).toString()};
}

// Only the number at the start of the customer box counts as the CID.
qint64 CustomerNumber(const QString& typed) {
    return LeadingInt(typed.trimmed());
}

// The deal that uses the invoice, 0 while it is open or gone.
qint64 InvoiceDeal(Database& db, qint64 invNo) {
    // Scalar gives an invalid value when no row matches, and its toLongLong is 0. So a missing
    // invoice reads the same as an open one.
    return db.Scalar(QStringLiteral("SELECT DLID FROM InvM WHERE InvNo=?"), {invNo}).toLongLong();
}

// A deal that is not found gives 0.
qint64 DealCustomer(Database& db, qint64 dealId) {
    return db.Scalar(QStringLiteral("SELECT CID FROM Deals WHERE DLID=?"), {dealId}).toLongLong();
}

}  // namespace

// ---- Choosing the customer -------------------------------------------------------------------

Statement InvoiceCustomerSearch(const Dialect& d, const QString& typed) {
    // The text is trimmed once, so the name match and the number match use the same text.
    const QString text = typed.trimmed();
    const TextMatch name = MatchText(d, QStringLiteral("CName"), text, false);
    Statement s;
    s.sql = QStringLiteral(
                "SELECT CID AS ID, CName AS Name, Add1 AS Address, Contact FROM Customers "
                "WHERE %1 OR CID=? ORDER BY %2, CID")
                .arg(name.sql, d.SearchKey(QStringLiteral("CName")));
    s.params = name.params;
    // This binds the CID=? term. For example, typing "12" finds names starting with "12" as well
    // as customer 12.
    s.params << CustomerNumber(text);
    s.kinds = {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text};
    s.pageable = true;
    return s;
}

CustomerLookup LookUpInvoiceCustomer(Database& db, const QString& typed) {
    const Statement s = InvoiceCustomerSearch(db.dialect(), typed);
    // LIMIT 2 is enough to tell one match from several. found stops at 2, and customer is taken
    // from the first row only.
    QSqlQuery q = db.Exec(s.sql + QStringLiteral(" LIMIT 2"), s.params);
    CustomerLookup lookup;
    while (q.next()) {
        if (++lookup.found == 1) lookup.customer = CustomerFromRow(q);
    }
    return lookup;
}

std::optional<InvoiceCustomer> InvoiceCustomerById(Database& db, qint64 cid) {
    QSqlQuery q = db.Exec(
        QStringLiteral("SELECT CID, CName, Add1, Contact FROM Customers WHERE CID=?"), {cid});
    if (!q.next()) return std::nullopt;
    return CustomerFromRow(q);
}

CustomerChoice ChooseInvoiceCustomer(Database& db, const Session& session, qint64 cid,
                                     qint64 currentInvoice) {
    CustomerChoice choice;
    // A refused customer is not checked for an open invoice. The refusal sends focus to the
    // customer box.
    choice.refusal = CheckDealEligibility(db, cid, session.maxRunningDeals);
    if (choice.refusal) {
        choice.refusal->focus = QStringLiteral("Text1");
        return choice;
    }
    // InvNo<>? leaves out the invoice on the screen, so a customer's own open invoice does not
    // report itself. When there are several, the lowest number is named.
    const QVariant open = db.Scalar(
        QStringLiteral(
            "SELECT InvNo FROM InvM WHERE CID=? AND DLID=0 AND InvNo<>? ORDER BY InvNo LIMIT 1"),
        {cid, currentInvoice});
    if (open.isValid()) {
        choice.openInvoice = open.toLongLong();
        choice.openInvoiceNote =
            QStringLiteral("Customer Open Invoice : ") + QString::number(*choice.openInvoice);
        choice.openInvoiceBox =
            Box(Icon::Information,
                "The selected Customer has already an open invoice. Use or edit that invoice.",
                "Invoice Exists", "");
    }
    return choice;
}

// ---- Numbers ---------------------------------------------------------------------------------

qint64 HighestInvoiceNumber(Database& db) {
    // COALESCE turns an empty table into 0, so the first invoice shows 1.
    return db.Scalar(QStringLiteral("SELECT COALESCE(MAX(InvNo), 0) FROM InvM")).toLongLong();
}

std::optional<qint64> PreviousInvoiceNumber(qint64 current) {
    // Invoice 1 and below have no previous invoice.
    if (current < 2) return std::nullopt;
    return current - 1;
}

std::optional<qint64> NextInvoiceNumber(qint64 current, qint64 highest) {
    // With highest 7, current 7 gives nothing and current 6 gives 7.
    if (current >= highest) return std::nullopt;
    return current + 1;
}

// ---- Save --------------------------------------------------------------------------------------

bool InvoiceDealHasRecovery(Database& db, qint64 invNo) {
    // One matching account row is enough; LIMIT 1 stops there.
    return db
        .Scalar(QStringLiteral("SELECT 1 FROM Deals D JOIN CustAcc A ON A.DLID = D.DLID "
                               "WHERE D.InvNo=? AND A.LOC=2 AND A.AmtRec > 0 LIMIT 1"),
                {invNo})
        .isValid();
}

std::optional<Refusal> ValidateInvoice(Database& db, const Session& session, const InvoiceInput& in,
                                       const Scratch& scratch) {
    // A new invoice has no deal yet, so only a stored one is checked for the lock. This check
    // comes first, so a locked invoice is refused before any field is looked at.
    if (!in.isNew && InvoiceDealHasRecovery(db, in.number))
        return Box(Icon::Error,
                   "The deal of this invoice has recoveries. The invoice can't be changed.",
                   "Invoice", "");
    if (in.customer.trimmed().isEmpty())
        return Box(Icon::Error, "Enter customer Code Please.", "Customer", "Text1");
    const qint64 cid = CustomerNumber(in.customer);
    if (!InvoiceCustomerById(db, cid))
        return Box(Icon::Error, "Enter a valid customer Code Please.", "Customer", "Text1");
    // The invoice of a deal of this customer's own starts no further deal.
    const qint64 deal = in.isNew ? 0 : InvoiceDeal(db, in.number);
    // Eligibility is skipped only when the invoice already belongs to a deal of this same
    // customer. A new invoice, an open one, or one moved to another customer is checked.
    if (deal == 0 || DealCustomer(db, deal) != cid) {
        if (auto refusal = CheckDealEligibility(db, cid, session.maxRunningDeals)) {
            refusal->focus = QStringLiteral("Text1");
            return refusal;
        }
    }
    if (ScratchCount(db, scratch) == 0)
        return Box(Icon::Error, "Enter Items please.", "Items", "Text9");
    if (in.customerName.trimmed().isEmpty())
        return Box(Icon::Warning, "Enter Customer Name Please.", "Name", "Text2");
    // TypedAmount gives nothing for an amount too large for a box.
    const std::optional<Money> discount = TypedAmount(in.discount.trimmed());
    if (!discount) return AmountTooLarge(QStringLiteral("Discount"), QStringLiteral("txtDisc"));
    // A discount equal to the total passes: with a total of 500, a discount of 500 is accepted and
    // 501 is refused.
    if (*discount < Money() || *discount > ScratchTotal(db, scratch))
        return Box(Icon::Warning, "Enter a valid discount Please.", "Discount", "txtDisc");
    return std::nullopt;
}

qint64 SaveInvoice(Database& db, const Session& session, const InvoiceInput& in,
                   const Scratch& scratch) {
    const qint64 cid = CustomerNumber(in.customer);
    const Money discount = TypedAmount(in.discount.trimmed()).value_or(Money());
    // Every statement below runs in this transaction, and only Commit makes them stand.
    Transaction tx(db);
    qint64 number = in.number;
    // A number shown as loaded that no longer exists is saved as a new invoice under a fresh
    // number.
    const bool stored =
        !in.isNew &&
        db.Scalar(QStringLiteral("SELECT 1 FROM InvM WHERE InvNo=?"), {in.number}).isValid();
    if (stored) {
        // dat, INVTIME and DLID keep their stored values, and SID goes back to 0.
        db.Exec(
            QStringLiteral("UPDATE InvM SET CID=?, CompN=?, UID=?, Disc=?, SID=0 WHERE InvNo=?"),
            {cid, session.computerName, session.currentUserId, discount.ToDb(), number});
    } else {
        const QDateTime now = QDateTime::currentDateTime();
        // DLID 0 stores the new invoice as open.
        number =
            InsertNumbered(db, QStringLiteral("InvM"), QStringLiteral("InvNo"),
                           {QStringLiteral("CID"), QStringLiteral("dat"), QStringLiteral("INVTIME"),
                            QStringLiteral("UID"), QStringLiteral("Disc"), QStringLiteral("CompN"),
                            QStringLiteral("DLID"), QStringLiteral("SID")},
                           {cid, now.date(), now, session.currentUserId, discount.ToDb(),
                            session.computerName, 0, 0});
    }
    // The old lines are removed first, so a second save replaces them instead of adding to them.
    db.Exec(QStringLiteral("DELETE FROM Invoice WHERE InvNo=?"), {number});
    // Scratch rows are picked by the scratch's own number. For a new invoice that is the number
    // that was shown, not the one just taken.
    db.Exec(QStringLiteral("INSERT INTO Invoice (InvNo, SNO, ItemName, Remarks, Rate, Qty, Total) "
                           "SELECT ?, SNO, ItemName, Remarks, Rate, Qty, Total FROM TempInv "
                           "WHERE CompN=? AND InvNo=? ORDER BY SNO"),
            {number, scratch.compN, scratch.invNo});
    // Renumbering keeps the scratch rows with the saved invoice. For example, if 15 was shown and
    // 16 was taken, the rows move from 15 to 16, and a later save writes to 16 again.
    if (number != scratch.invNo) {
        db.Exec(QStringLiteral("UPDATE TempInv SET InvNo=? WHERE CompN=? AND InvNo=?"),
                {number, scratch.compN, scratch.invNo});
    }
    tx.Commit();
    return number;
}

// ---- Load --------------------------------------------------------------------------------------

std::optional<LoadedInvoice> LoadInvoice(Database& db, const QString& compN, qint64 number) {
    // The scratch is emptied and committed even when the invoice is missing, so a failed load
    // leaves the workstation with no lines.
    Transaction tx(db);
    ClearScratch(db, compN);
    QSqlQuery q =
        db.Exec(QStringLiteral(
                    "SELECT M.InvNo, M.CID, M.dat, M.INVTIME, M.Disc, M.DLID, C.CName, C.Contact, "
                    "C.Add1 FROM InvM M LEFT JOIN Customers C ON C.CID = M.CID WHERE M.InvNo=?"),
                {number});
    if (!q.next()) {
        tx.Commit();
        return std::nullopt;
    }
    LoadedInvoice inv;
    inv.number = q.value(0).toLongLong();
    inv.customer = {q.value(1).toLongLong(), q.value(6).toString(), q.value(7).toString(),
                    q.value(8).toString()};
    inv.date = DateTimeFromDb(q.value(2));
    inv.time = DateTimeFromDb(q.value(3));
    inv.discount = Money::FromDb(q.value(4));
    inv.dealId = q.value(5).toLongLong();
    // Releases the header query before the copy runs.
    q.finish();
    // The copied rows carry the invoice's own number, so the Scratch used for further edits must
    // use that number.
    db.Exec(
        QStringLiteral(
            "INSERT INTO TempInv (InvNo, SNO, ItemName, Remarks, Rate, Qty, Total, CompN) "
            "SELECT InvNo, SNO, ItemName, Remarks, Rate, Qty, Total, ? FROM Invoice WHERE InvNo=? "
            "ORDER BY SNO"),
        {compN, number});
    // The lock is read in the same transaction as the copy.
    inv.locked = InvoiceDealHasRecovery(db, number);
    tx.Commit();
    return inv;
}

}  // namespace vantora
