#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace vantora {

class Dialect;

// The calendar months from the month of `first` to the month of `last` as a small table of bound
// values, to join the lines of each month to by a range of moments: columns YY, MM, MonthStart
// (the month's first moment) and MonthEnd (the next month's first moment). Grouping by these
// rows reads a month's lines through the index on their moment, without working out a year and a
// month from every line.
struct CalendarMonths {
    QString sql;
    QVariantList params;
    int count = 0;
};
CalendarMonths CalendarMonthsTable(const Dialect& dialect, const QDate& first, const QDate& last);

// A subquery written so that the engine works it out once per row rather than repeating its
// formulas wherever the outer query names its columns: append to its text.
QString KeptApart(const Dialect& dialect);

}  // namespace vantora
