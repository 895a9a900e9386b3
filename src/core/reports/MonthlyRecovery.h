#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "common/Money.h"
#include "data/Statement.h"

namespace vantora {

class Database;
class Dialect;

// One calendar month of the monthly recovery list.
struct MonthlyRecoveryRow {
    qint64 sn = 0;
    QString month;         // "Mar-2025"
    qint64 deals = 0;      // deals with an installment received in the month
    qint64 customers = 0;  // customers with an installment received in the month
    Money recovery;        // installments received in the range and month
    Money cashAdj;         // cash adjustments (refunds) in the range and month
    Money netRecovery;     // recovery less adjustments
};

// The months of the range from the start of `from` to the end of `to` that have account lines of
// deals not cancelled, oldest first: "SN", "Month", "Deals", "Customers", "Recovery",
// "Adjustment", "Net". Recovery and adjustments count the range's lines only; the deal and
// customer counts take the whole calendar month and deals of every status.
Statement MonthlyRecoveryStatement(const Dialect& dialect, const QDate& from, const QDate& to);

// The list read whole. Throws DbError.
std::vector<MonthlyRecoveryRow> BuildMonthlyRecovery(Database& db, const QDate& from,
                                                     const QDate& to);

// The totals under the list: each amount rounded to a whole number (half away from zero) and added.
struct MonthlyRecoveryTotals {
    Money recovery;
    Money cashAdj;
    Money netRecovery;
};
MonthlyRecoveryTotals TotalsOf(const std::vector<MonthlyRecoveryRow>& rows);

// The month boundaries between two days, by year and month only.
int MonthsBetween(const QDate& from, const QDate& to);

}  // namespace vantora
