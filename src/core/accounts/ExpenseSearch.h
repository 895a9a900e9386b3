#pragma once

#include <QDate>
#include <QString>

#include "common/Money.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The conditions of the expense search; each applies only when switched on.
struct ExpenseFilter {
    bool byDate = false;
    QDate from, to;  // both days whole
    bool byHead = false;
    QString headItem;  // "HID      HName"
    bool byUser = false;
    QString userItem;  // "UID      UName"
};

// The expenses that meet the conditions, worker payments included (TRNO, Dated, HD, Name, Details,
// Amount), in TRNO order; and the total of their amounts.
Statement ExpenseSearch(const ExpenseFilter& filter);
Money ExpenseSearchTotal(Database& db, const ExpenseFilter& filter);

// rptExpenses, "Expense Report": the business header, the reporting date, the date and head
// criteria, the expenses found with the total amount. Throws DbError.
Report rptExpenses(Database& db, const Session& session, const QString& dataDir,
                   const ExpenseFilter& filter);

}  // namespace vantora
