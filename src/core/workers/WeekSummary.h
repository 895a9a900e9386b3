#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/Refusal.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The weekly settlement with the workers: for a period of at most 7 days, one line per active
// worker in WeekSummary with the days he was present (D1 ... D7 hold "1" for a day present or on
// contract, "0" otherwise and for the days beyond the period), what he earned in it (TWages,
// OTAmount, WKTotal), what he was paid less what he paid back (PRec), the period's balance
// (WKBal = WKTotal - PRec), the balance brought forward (PWBal = WBal - WKBal, 0 for a worker with
// no WBal) and his whole wage balance (TWgBal = WKBal + PWBal).

// Rebuilds WeekSummary for the period, in one transaction and one statement for all the workers.
// Refused before anything is written: To before From ("Invalid Date Range."), or a period of 8
// days or more ("Maximum period is 7 days."); both warnings titled "Workers Summary".
std::optional<Refusal> FillWeekAttendance(Database& db, const QDate& from, const QDate& to);

// The grid MSWS: every WeekSummary column in the table's order, by name.
Statement WeekSummaryGrid();
// The grid's column widths in twips, "S.NO" first.
QList<int> WeekSummaryWidths();

// rptWKSummary, "Week Summary": the summary as it stands in WeekSummary, with the period line and
// the totals of the wage and advance balances.
Report rptWKSummary(Database& db, const Session& session, const QString& dataDir,
                    const QDate& today, const QDate& from, const QDate& to);

}  // namespace vantora
