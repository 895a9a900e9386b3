#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/Money.h"

namespace vantora {

struct DueRow;

// The dashboard's chart pages as complete HTML text, one line each. The chart pages draw with the
// library file Chart.bundle.min.js of the folder above theirs. Every text a user typed is escaped
// for where it stands, so a name shows as typed and never ends the page's script or markup; the
// pages hold only ASCII, whatever the names.

// The label of a "yyyy-mm" month key: "Jan" for "…-01" up to "Dec", else the key's last two
// characters.
QString MonthLabel(const QString& monthKey);

// One month of the profit chart.
struct ProfitMonth {
    QString key;  // "2025-03"
    Money grossProfit;
    Money expenses;
};
// Bars of gross profit, expenses and net profit (gross profit less expenses) per month, in the
// order given, each as a whole number.
QString MonthlyProfitPage(const std::vector<ProfitMonth>& months);
// "No Profit Data Available", with "Year : 2025" for a year above 0.
QString MonthlyProfitNoDataPage(int year);

struct CapitalSlice {
    QString name;
    Money capital;
};
// A doughnut of the share holders' current capital, in the order given.
QString CapitalPage(const std::vector<CapitalSlice>& slices);
QString CapitalNoDataPage();

// Bars of the deals made in each month of the year, January first.
QString MonthlyDealsPage(int year, const std::array<qint64, 12>& counts);
QString MonthlyDealsNoDataPage(int year);

// The due payments list scrolling upwards: one item per row of the installment due list, the first
// maxItems of them and then one item telling how many more the reports screen lists. `listed` is
// the length of the whole list when rows holds only its head.
QString DuePaymentsPage(const std::vector<DueRow>& rows, size_t maxItems = SIZE_MAX,
                        std::optional<qint64> listed = std::nullopt);

}  // namespace vantora
