/*
 * Builds the customer deal ledger that the recovery tab or the history tab prints. CheckDealLedger
 * runs first and refuses when the user lacks the tab's right or no deal is selected. rptCustAcc
 * then reads the deal's figures from QDealRep and lets ReportFromStatement fill the lines from
 * DealLedgerRows. It then adds the headings, the summary fields and the footer. DealLedgerFailure
 * turns a failure while the ledger is filled or shown into a warning box titled by the tab.
 */
#include "recovery/DealLedger.h"

#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "data/Database.h"
#include "deals/DealRights.h"
#include "recovery/RecoveryRights.h"

namespace vantora {
namespace {

// Formats a whole amount with the " /-" suffix that the summary fields and the footer share;
// "Monthly Installment:" is formatted without it.
QString Amount(Money m) {
    return m.FormatWhole() + QStringLiteral(" /-");
}

}  // namespace

std::optional<Refusal> CheckDealLedger(const Session& session, LedgerTab tab, qint64 deal) {
    // The recovery tab needs DLS_CL and the history tab needs DLS_Rep. The right is checked before
    // the deal, so a user without it is refused even when nothing is selected.
    if (!(tab == LedgerTab::Recovery ? CanPrintReceipts(session) : CanSeeAccounts(session)))
        return NoDealRight();
    // Refuses zero and any negative id alike.
    if (deal <= 0) {
        return Refusal{Icon::Warning,
                       QStringLiteral("Deal?"),
                       QStringLiteral("Select a deal first and then try."),
                       {}};
    }
    return std::nullopt;
}

Refusal DealLedgerFailure(LedgerTab tab, const QString& description) {
    return Refusal{Icon::Warning,
                   tab == LedgerTab::Recovery ? QStringLiteral("A4 Page Printer Required")
                                              : QStringLiteral("A4 Printer"),
                   description,
                   {}};
}

Statement DealLedgerRows(qint64 deal) {
    using K = ColumnKind;
    // VDate is read twice: once for the line's date and time, and once as Mth for the Month
    // column. The seven kinds match the seven selected columns in order.
    return {QStringLiteral("SELECT VNo, VDate, Details, AmtDue, AmtRec, RBalance, VDate AS Mth "
                           "FROM CustAcc WHERE DLID = ? ORDER BY VNo"),
            {deal},
            {K::Count, K::DateTime, K::Text, K::Money, K::Money, K::Money, K::DateTime}};
}

Report rptCustAcc(Database& db, const Session& session, const QString& dataDir, LedgerTab tab,
                  qint64 deal, Money shownBalance) {
    QSqlQuery q = db.Exec(
        QStringLiteral(
            "SELECT R.AgreementNo, R.CID, R.CName, R.FName, R.CContact, R.RecAMT, R.DwnPay, "
            "R.DlDate, R.Months, R.M_Inst, R.LastInstDate, "
            "(SELECT SUM(A.AmtRec) FROM CustAcc A WHERE A.DLID = R.DLID AND A.LOC > 1), "
            "(SELECT SUM(A.AmtDue) FROM CustAcc A WHERE A.DLID = R.DLID AND A.LOC > 1) "
            "FROM QDealRep R WHERE R.DLID = ?"),
        {deal});
    // An unknown deal throws rather than giving an empty ledger.
    if (!q.next()) throw DbError(QStringLiteral("The deal %1 is not there.").arg(deal));
    const QString agreementNo = q.value(0).toString();
    const qint64 customer = q.value(1).toLongLong();
    const QString name = q.value(2).toString();
    const QString fatherName = q.value(3).toString();
    const QString contact = q.value(4).toString();
    const Money recoverable = Money::FromDb(q.value(5));
    const Money downPayment = Money::FromDb(q.value(6));
    const QDate planDate = DateFromDb(q.value(7));
    const int months = q.value(8).toInt();
    const Money installment = Money::FromDb(q.value(9));
    const QDate lastInstallment = DateFromDb(q.value(10));
    // Both sums cover only lines with LOC above 1, which are installment recoveries and cash
    // adjustments. This keeps the deal amount and down payment lines out of "Total Received:" and
    // "Total Returned:".
    const Money received = Money::FromDb(q.value(11));
    const Money returned = Money::FromDb(q.value(12));
    // Releases this result before ReportFromStatement runs its own query on the same database.
    q.finish();

    const CellFormat money = CellFormat::MoneyWhole;
    Report report =
        ReportFromStatement(db, DealLedgerRows(deal),
                            {{QStringLiteral("V.No."), CellFormat::Integer},
                             {QStringLiteral("Date & Time"), CellFormat::DateTime},
                             {QStringLiteral("Details"), CellFormat::Text},
                             {QStringLiteral("Amount Due"), money, CellAlign::Auto, true},
                             {QStringLiteral("Amount Received"), money, CellAlign::Auto, true},
                             {QStringLiteral("Balance"), money},
                             {QStringLiteral("Month"), CellFormat::MonthYear}});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Customer Deal Ledger");
    report.headingLines << QStringLiteral("Deal ID : ") + agreementNo;
    if (tab == LedgerTab::Recovery) {
        report.headingLines
            << QStringLiteral("Customer : %1         F.Name : %2").arg(name, fatherName)
            << QStringLiteral("Contact # ") + contact;
    } else {
        report.headingLines << QStringLiteral("Customer : %1 / %2").arg(customer).arg(name);
    }
    // The price is rebuilt as recoverable plus down payment, so "Total Recverable :" (total less
    // down payment) comes back to RecAMT. For example, 50,000 and 10,000 give 60,000 and then
    // 50,000.
    const Money total = recoverable + downPayment;
    report.fields = {
        {QStringLiteral("Total Amount:"), Amount(total)},
        {QStringLiteral("Down Payment:"), Amount(downPayment)},
        {QStringLiteral("Total Recverable :"), Amount(total - downPayment)},
        {QStringLiteral("Total Received:"), Amount(received)},
        {QStringLiteral("Total Returned:"), Amount(returned)},
        {QStringLiteral("Net Balance:"), Amount(shownBalance)},
        {QStringLiteral("Plan Date:"), planDate.isValid() ? FormatDate(planDate) : QString()},
        {QStringLiteral("Month of Payment Plan:"), QString::number(months)},
        {QStringLiteral("Monthly Installment:"), installment.FormatWhole()},
        {QStringLiteral("Last Installment Date:"),
         lastInstallment.isValid() ? FormatDate(lastInstallment) : QString()}};
    report.showRecordCount = true;
    // The foot repeats the same shownBalance.
    report.footerLines << QStringLiteral("Net Balance: ") + Amount(shownBalance);
    return report;
}

}  // namespace vantora
