/*
 * Turns the rows of the installments-due and monthly-recovery reports into the text cells of the
 * reports screen's grids. Each list of cells matches its headings function position for position.
 */
#include "reports/ReportGrids.h"

#include "common/DateFormats.h"

namespace vantora {

QStringList DueGridHeadings() {
    return {QStringLiteral("S.No"),       QStringLiteral("Deal #"),
            QStringLiteral("CID"),        QStringLiteral("Customer"),
            QStringLiteral("Contact"),    QStringLiteral("Last Recovery"),
            QStringLiteral("Months Due"), QStringLiteral("Expected"),
            QStringLiteral("Recovered"),  QStringLiteral("Outstanding")};
}

std::vector<QStringList> DueGridRows(const std::vector<DueRow>& rows) {
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const DueRow& r : rows) {
        // The serial number comes from the row's own sn field, not from its position in the list.
        // A last recovery that is not a valid date gives an empty cell.
        cells.push_back({QString::number(r.sn), QString::number(r.deal),
                         QString::number(r.customer), r.name, r.contact,
                         r.lastRecovery.isValid() ? FormatDate(r.lastRecovery) : QString(),
                         QString::number(r.monthsDue), r.expected.FormatWhole(),
                         r.recovered.FormatWhole(), r.outstanding.FormatWhole()});
    }
    return cells;
}

QStringList MonthlyGridHeadings() {
    return {QStringLiteral("SN"),        QStringLiteral("Month"),    QStringLiteral("Deals"),
            QStringLiteral("Customers"), QStringLiteral("Recovery"), QStringLiteral("Adjustment"),
            QStringLiteral("Net")};
}

std::vector<QStringList> MonthlyGridRows(const std::vector<MonthlyRecoveryRow>& rows) {
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const MonthlyRecoveryRow& r : rows) {
        // The month is already text and goes in as is. Recovery, adjustment and net are printed
        // with FormatWhole, like the due grid's amounts.
        cells.push_back({QString::number(r.sn), r.month, QString::number(r.deals),
                         QString::number(r.customers), r.recovery.FormatWhole(),
                         r.cashAdj.FormatWhole(), r.netRecovery.FormatWhole()});
    }
    return cells;
}

}  // namespace vantora
