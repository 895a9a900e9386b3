#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace vantora {

class Database;
struct DueRow;
struct DueListHead;

// The dashboard's chart pages, written into <dataDir>/Database/Charts: each call reads its
// figures, writes its whole page anew (or its "no data" page) and returns the file for the chart
// view to open; the Charts folder is made when missing. Nothing is kept between calls.

QString ChartsFolder(const QString& dataDir);

// The chart drawing library the pages load, <dataDir>/Database/Chart.bundle.min.js, put there
// from the copy built into the program when it is missing or not the same. Returns the reason
// when it could not be written, else empty.
QString InstallChartLibrary(const QString& dataDir);

// Monthly gross profit, expenses and net profit of the year (0 or less: every year):
// "MonthlyProfit_2025.htm" or "MonthlyProfit_All.htm"; "MonthlyProfit2025.htm" when there is
// nothing to draw. kind ("bar") is taken and not used.
// Throws DbError.
QString WriteMonthlyProfitChart(Database& db, const QString& dataDir, const QString& kind,
                                int year);

// The share holders' current capital: "PieChart_2025_03.htm" for today's year and month;
// "PieChart_2025.htm" when no share holder has capital or the figures cannot be read.
QString WriteCapitalChart(Database& db, const QString& dataDir, const QDate& today);

// Deals made per month of the year: "DealsChart2025.htm"; "SaleHorizontalBar.htm" when the year
// has none or the figures cannot be read.
QString WriteMonthlyDealsChart(Database& db, const QString& dataDir, int year);

// The due payments list: "Defaulters.htm", with an empty list when no deal is behind; at most
// maxItems items (see DuePaymentsPage).
QString WriteDuePayments(const QString& dataDir, const std::vector<DueRow>& rows,
                         size_t maxItems = SIZE_MAX);
// The same for the head of the list, with one item telling how many more it has.
QString WriteDuePayments(const QString& dataDir, const DueListHead& head);

}  // namespace vantora
