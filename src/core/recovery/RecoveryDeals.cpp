/*
 * Serves the recovery tab's deal list and the panel that fills when a deal is selected.
 * RecoveryDealList builds a pageable statement filtered by the status option and an optional
 * search text. LoadRecoveryPanel reads the deal's figures and its invoice. It finishes with
 * NextVoucherNumber and NextInstallmentNumber for the entry panel.
 */
#include "recovery/RecoveryDeals.h"

#include <QSqlQuery>
#include <QStringList>

#include "common/DateFormats.h"
#include "common/TextNumbers.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/TextSearch.h"

namespace vantora {

Statement RecoveryDealList(const Dialect& d, RecoveryDealOption option, const QString& search) {
    using K = ColumnKind;
    Statement s;
    s.sql = QStringLiteral(
        "SELECT DLID, CID, CName, FName, CContact, DlDate AS Dated, Dealer, Product, Status "
        "FROM QDealsAll WHERE ");
    // Most deals share a status: the list walks the deals newest first rather than by status.
    const QString status = d.Unindexed(QStringLiteral("Status"));
    // Running is status 1 and Completed is 2; Other takes every status except those two.
    switch (option) {
        case RecoveryDealOption::Running:
            s.sql += status + QStringLiteral(" = 1");
            break;
        case RecoveryDealOption::Completed:
            s.sql += status + QStringLiteral(" = 2");
            break;
        case RecoveryDealOption::Other:
            s.sql += status + QStringLiteral(" NOT IN (1, 2)");
            break;
    }
    // A search that is empty or only whitespace adds no filter.
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        const TextMatch name = MatchText(d, QStringLiteral("CName"), text, true);
        const TextMatch contact = MatchText(d, QStringLiteral("CContact"), text, false);
        const TextMatch father = MatchText(d, QStringLiteral("FName"), text, true);
        s.sql += QStringLiteral(" AND (%1 OR DLID = ? OR %2 OR %3)")
                     .arg(name.sql, contact.sql, father.sql);
        // Parameters must follow the placeholder order: the name's, then the deal number for DLID
        // = ?, then the contact's, then the father's. Reordering either the SQL or this list binds
        // values to the wrong test.
        s.params << name.params << LeadingInt(text) << contact.params << father.params;
    }
    s.sql += QStringLiteral(" ORDER BY DLID DESC");
    s.kinds = {K::Count, K::Count, K::Text, K::Text, K::Text, K::Date, K::Text, K::Text, K::Count};
    s.pageable = true;
    return s;
}

int NextInstallmentNumber(Database& db, qint64 deal) {
    const Dialect& d = db.dialect();
    // Groups this deal's installment lines (LOC 2) by the year and month of VDate and counts the
    // groups. Lines in Jan, Jan and Feb 2025 make 2, so the next installment is 3. January of two
    // different years counts twice, and a deal with no lines gives 1.
    const QVariant months = db.Scalar(
        QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 AS Y, %2 AS M FROM CustAcc WHERE DLID = ? "
                       "AND LOC = 2 GROUP BY %1, %2) R")
            .arg(d.Year(QStringLiteral("VDate")), d.Month(QStringLiteral("VDate"))),
        {deal});
    return months.toInt() + 1;
}

qint64 NextVoucherNumber(Database& db) {
    return NextNumber(db, QStringLiteral("CustAcc"), QStringLiteral("VNo"));
}

std::optional<RecoveryPanel> LoadRecoveryPanel(Database& db, qint64 deal) {
    // Recovered sums AmtRec on LOC 2 lines and adjusted sums AmtDue on LOC 3 lines, both for this
    // deal and customer. The balance is the first matching DealBalance row.
    QSqlQuery q = db.Exec(
        QStringLiteral(
            "SELECT Q.AgreementNo, Q.DlDate, Q.CName, Q.FName, Q.CContact, Q.Dealer, Q.Product, "
            "Q.RecAMT, Q.M_Inst, Q.FinAmt, Q.Months, Q.CID, Q.Status, Q.InvNo, "
            "(SELECT SUM(A.AmtRec) FROM CustAcc A WHERE A.DLID = Q.DLID AND A.CID = Q.CID "
            "AND A.LOC = 2), "
            "(SELECT SUM(A.AmtDue) FROM CustAcc A WHERE A.DLID = Q.DLID AND A.CID = Q.CID "
            "AND A.LOC = 3), "
            "(SELECT B.Balance FROM DealBalance B WHERE B.DLID = Q.DLID AND B.CID = Q.CID "
            "LIMIT 1) "
            "FROM QDealsAll Q WHERE Q.DLID = ?"),
        {deal});
    if (!q.next()) return std::nullopt;
    RecoveryPanel p;
    p.deal = deal;
    p.agreementNo = q.value(0).toString();
    p.dealDate = DateFromDb(q.value(1));
    p.customerName = q.value(2).toString();
    p.fatherName = q.value(3).toString();
    p.contact = q.value(4).toString();
    p.dealer = q.value(5).toString();
    p.product = q.value(6).toString();
    p.totalToRecover = Money::FromDb(q.value(7));
    p.installment = Money::FromDb(q.value(8));
    p.financed = Money::FromDb(q.value(9));
    p.months = q.value(10).toInt();
    p.customer = q.value(11).toLongLong();
    p.status = q.value(12).toInt();
    p.invoice = q.value(13).toLongLong();
    p.recovered = Money::FromDb(q.value(14));
    p.adjusted = Money::FromDb(q.value(15));
    p.balance = Money::FromDb(q.value(16));
    // Releases the deal row before the invoice query and the number lookups run.
    q.finish();

    QSqlQuery invoice =
        db.Exec(QStringLiteral("SELECT dat, NTotal FROM QInvoice WHERE InvNo = ?"), {p.invoice});
    QDate invoiceDate;
    Money invoiceTotal;
    // An invoice missing from QInvoice leaves the date empty and the total at a default Money.
    if (invoice.next()) {
        invoiceDate = DateFromDb(invoice.value(0));
        invoiceTotal = Money::FromDb(invoice.value(1));
    }
    invoice.finish();
    // The first arg fills %1 with the invoice number, and the two-value arg then fills the
    // remaining %2 and %3.
    p.invoiceText = QStringLiteral("%1 :Dated : %2,  Amount : %3")
                        .arg(p.invoice)
                        .arg(invoiceDate.isValid() ? FormatDate(invoiceDate) : QString(),
                             invoiceTotal.FormatWhole());
    // The next numbers are read afresh on every load, so "Refresh" shows the current ones.
    p.nextVoucher = NextVoucherNumber(db);
    p.nextInstallment = NextInstallmentNumber(db, deal);
    return p;
}

}  // namespace vantora
