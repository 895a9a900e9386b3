#pragma once

#include <QStringList>
#include <vector>

#include "reports/InstallmentsDue.h"
#include "reports/MonthlyRecovery.h"

namespace vantora {

// What the grids of the reports screen show: the headings and each row's cells as text, amounts
// as "#,##0", dates as "dd-MMM-yyyy" (no date when nothing was received).

QStringList DueGridHeadings();  // "S.No", "Deal #", "CID", ..., "Outstanding"
std::vector<QStringList> DueGridRows(const std::vector<DueRow>& rows);

QStringList
MonthlyGridHeadings();  // "SN", "Month", "Deals", "Customers", "Recovery", "Adjustment", "Net"
std::vector<QStringList> MonthlyGridRows(const std::vector<MonthlyRecoveryRow>& rows);

}  // namespace vantora
