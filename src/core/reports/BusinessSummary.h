#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "common/Money.h"

namespace vantora {

class Database;

// The business summary: fourteen headline figures as of a day.

// A calendar month or year as the days from its first (included) to the first of the next
// (excluded); December runs to 1 January of the next year.
struct DayRange {
    QDate first;
    QDate next;
};
DayRange MonthOf(const QDate& day);
DayRange YearOf(const QDate& day);

struct BusinessSummary {
    Money currentNetCapital;   // the active share holders' current capital
    Money investedInDeals;     // and the part of it invested in deals
    Money amountRecoverable;   // what the customers owe
    Money amountPayable;       // what the business owes its suppliers
    Money recoveredThisMonth;  // received on the customer accounts this month
    Money recoveredThisYear;
    Money profitThisMonth;  // the profit part of the installments received this month
    Money profitThisYear;
    qint64 activeDeals = 0;
    qint64 completedDeals = 0;
    qint64 cancelledDeals = 0;
    qint64 defaultedDeals = 0;
    qint64 dealsSavedThisMonth = 0;
    qint64 dealsCompletedThisMonth = 0;
};

// Completed deals whose balance is exactly 0 (an overpaid one is not counted) and whose latest
// account line of any kind lies in the month of `today`. Throws DbError.
qint64 CountCompletedDealsThisMonth(Database& db, const QDate& today);

// Every figure, with "this month" and "this year" those of `today`. Throws DbError.
BusinessSummary ComputeBusinessSummary(Database& db, const QDate& today);

// The summary as the screen shows it, in order: the caption, the figure ("#,##0" for amounts,
// plain for counts) and the name of the box that shows it.
struct SummaryFigure {
    QString caption;
    QString value;
    QString name;
};
QList<SummaryFigure> SummaryFigures(const BusinessSummary& summary);

}  // namespace vantora
