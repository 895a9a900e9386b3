#pragma once

#include <array>
#include <vector>

#include "reports/ChartPages.h"

namespace vantora {

class Database;

// The figures the dashboard's charts draw, read with one statement each. Each throws DbError.

// Per month with recoveries or expenses, oldest first: the profit part of the installments
// received (the same split the share holders were credited with) and the expenses. A year of 0
// or less takes every year.
std::vector<ProfitMonth> ReadMonthlyProfit(Database& db, int year);

// The share holders with current capital above 0, the largest first, names trimmed. Two share
// holders of the same name are two slices.
std::vector<CapitalSlice> ReadCapitalSlices(Database& db);

// The deals made in each month of the year, whatever their status.
std::array<qint64, 12> ReadMonthlyDeals(Database& db, int year);

}  // namespace vantora
