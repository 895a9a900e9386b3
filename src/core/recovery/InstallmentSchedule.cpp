/*
 * Builds a deal's installment schedule and its printed report. LoadInstallmentSchedule reads the
 * plan from QDealsAll, the net paid on installment and adjustment lines, and the stored balance.
 * It then sets that payment against the installments in due order. rptInstallmentSchedule turns
 * the filled struct into a report with one row per line, without touching the database.
 */
#include "recovery/InstallmentSchedule.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/DateFormats.h"
#include "data/Database.h"

namespace vantora {

std::optional<InstallmentSchedule> LoadInstallmentSchedule(Database& db, qint64 deal) {
    // The net paid is cash received less amounts credited on the LOC 2 and 3 lines of this deal
    // and customer. The balance is the first matching DealBalance row.
    QSqlQuery q = db.Exec(
        QStringLiteral(
            "SELECT Q.AgreementNo, Q.CName, Q.Product, Q.DlDate, Q.Months, Q.M_Inst, Q.RecAMT, "
            "(SELECT SUM(COALESCE(A.AmtRec, 0) - COALESCE(A.AmtDue, 0)) FROM CustAcc A "
            "WHERE A.DLID = Q.DLID AND A.CID = Q.CID AND A.LOC IN (2, 3)), "
            "(SELECT B.Balance FROM DealBalance B WHERE B.DLID = Q.DLID AND B.CID = Q.CID LIMIT 1) "
            "FROM QDealsAll Q WHERE Q.DLID = ?"),
        {deal});
    if (!q.next()) return std::nullopt;
    InstallmentSchedule s;
    s.deal = deal;
    s.agreementNo = q.value(0).toString();
    s.customerName = q.value(1).toString();
    s.product = q.value(2).toString();
    s.dealDate = DateFromDb(q.value(3));
    // A negative month count becomes zero, which leaves no lines.
    s.months = std::max(0, q.value(4).toInt());
    s.installment = Money::FromDb(q.value(5));
    s.totalToRecover = Money::FromDb(q.value(6));
    // A negative net paid is floored at zero, so nothing is set against the installments.
    Money unallocated = std::max(Money(), Money::FromDb(q.value(7)));
    s.balance = Money::FromDb(q.value(8));
    q.finish();

    // Uses the first day of the deal's month. An invalid deal date leaves every line without a due
    // date.
    const QDate month =
        s.dealDate.isValid() ? QDate(s.dealDate.year(), s.dealDate.month(), 1) : QDate();
    for (int k = 1; k <= s.months; ++k) {
        ScheduleLine line;
        line.number = k;
        if (month.isValid()) {
            const QDate m = month.addMonths(k);
            // For a deal dated 20-Jan-2025, installment 1 falls on 5-Feb-2025 and installment 2 on
            // 5-Mar-2025.
            line.due = QDate(m.year(), m.month(), 5);
        }
        // The last line takes what remains. For 50,000 over 12 months at 4,500, that gives eleven
        // lines of 4,500 and a last line of 50,000 − 49,500 = 500. A remainder below zero is kept
        // as it is.
        line.amount = k < s.months ? s.installment : s.totalToRecover - s.installment * (k - 1);
        // Paid is the payment still left, capped at the line's amount; a negative amount takes
        // nothing, and the max keeps clamp's upper bound at or above its lower one. For example,
        // 10,000 against lines of 4,500 gives 4,500, 4,500, 1,000 and then zero on the rest.
        // Payment beyond all lines appears nowhere.
        line.paid = std::clamp(unallocated, Money(), std::max(Money(), line.amount));
        unallocated -= line.paid;
        line.stillDue = line.amount - line.paid;
        s.totalAmount += line.amount;
        s.totalPaid += line.paid;
        s.totalStillDue += line.stillDue;
        s.lines << line;
    }
    return s;
}

Report rptInstallmentSchedule(const Session& session, const QString& dataDir,
                              const InstallmentSchedule& s) {
    Report report;
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Installment Schedule");
    report.headingLines << QStringLiteral("Deal ID : ") + s.agreementNo
                        << QStringLiteral("Customer : ") + s.customerName;
    report.fields = {
        {QStringLiteral("Product :"), s.product},
        {QStringLiteral("Deal Date :"), s.dealDate.isValid() ? FormatDate(s.dealDate) : QString()},
        {QStringLiteral("Total To Recover :"), s.totalToRecover.FormatWhole()},
        {QStringLiteral("Monthly Installment :"), s.installment.FormatWhole()},
        {QStringLiteral("Months :"), QString::number(s.months)},
        {QStringLiteral("Installments Due On :"), QStringLiteral("Every 5th of each Month")},
        {QStringLiteral("Balance :"), s.balance.FormatWhole()}};
    const CellFormat money = CellFormat::MoneyWhole;
    report.columns = {{QStringLiteral("Inst. #"), CellFormat::Integer},
                      {QStringLiteral("Due Date"), CellFormat::Date},
                      {QStringLiteral("Amount"), money, CellAlign::Auto, true},
                      {QStringLiteral("Paid"), money, CellAlign::Auto, true},
                      {QStringLiteral("Still Due"), money, CellAlign::Auto, true}};
    for (const ScheduleLine& l : s.lines) {
        // A line without a due date passes a null QDate; the money values are wrapped with
        // QVariant::fromValue.
        report.rows << QVariantList{l.number, l.due, QVariant::fromValue(l.amount),
                                    QVariant::fromValue(l.paid), QVariant::fromValue(l.stillDue)};
    }
    report.showRecordCount = true;
    return report;
}

}  // namespace vantora
