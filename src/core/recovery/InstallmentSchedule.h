#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// A deal's installments as the customer is to pay them: installment k falls due on the 5th of the
// k-th month after the deal's month (the first on FirstInstDate). Each is the monthly installment
// but the last, which is what the plan leaves (total to recover less the others), so that the
// installments add up to the total to recover. What the customer has paid (cash received less
// amounts credited back) is set against them in the order they fall due; what is left of each is
// still due, and together they come to the deal's balance.
struct ScheduleLine {
    int number = 0;
    QDate due;
    Money amount, paid, stillDue;
};
struct InstallmentSchedule {
    qint64 deal = 0;
    QString agreementNo, customerName, product;
    QDate dealDate;
    int months = 0;
    Money installment, totalToRecover, balance;
    QList<ScheduleLine> lines;
    Money totalAmount, totalPaid, totalStillDue;
};
// Nothing when there is no such deal.
std::optional<InstallmentSchedule> LoadInstallmentSchedule(Database& db, qint64 deal);

// "Installment Schedule" with the business header, the deal's figures, one line per installment
// ("Inst. #", "Due Date", "Amount", "Paid", "Still Due") and the totals: for printing, or saving as
// PDF, from the recovery screen or the deal search.
Report rptInstallmentSchedule(const Session& session, const QString& dataDir,
                              const InstallmentSchedule& schedule);

}  // namespace vantora
