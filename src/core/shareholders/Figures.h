#pragma once

#include <QDate>

#include "common/Money.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The sum of CurrentCapital over the active share holders: what deals may still be financed with.
Money TotalCurrentCapital(Database& db);

// The capital position grid: active share holders by number, with every figure of QCapitalLog.
Statement CapitalPosition();

// The profit tracking list: every share holder's part of the profit of each installment received
// from the first moment of from to the last second of to, for one share holder (0: all), by date,
// share holder, then deal newest first. The grid shows Recovery and Profit in whole units.
Statement ProfitTrackingGrid(QDate from, QDate to, qint64 shareHolder);
// The same rows unrounded, for the report.
Statement ProfitTrackingRows(QDate from, QDate to, qint64 shareHolder);
// "Profit of Share Holders" with the period, the share holder line ("Share Holders : ALL" or
// "Share Holder : name / number") and the totals of Recovery and Profit.
Report rptShProfit(Database& db, const Session& session, const QString& dataDir, QDate from, QDate to,
                   qint64 shareHolder);

}  // namespace vantora
