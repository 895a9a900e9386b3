/*
 * Creates the four register tabs in display order, each paired with its tab caption and given the
 * same context. Passing parent makes it the Qt owner of every tab.
 */
#include "masterdata/RegisterTabs.h"

#include "masterdata/FormulaTab.h"
#include "masterdata/PayTypesTab.h"
#include "masterdata/SuppliersTab.h"
#include "masterdata/WorkersTab.h"

namespace vantora {

QList<QPair<MasterTab*, QString>> CreateRegisterTabs(AppContext& ctx, QWidget* parent) {
    return {{new PayTypesTab(ctx, parent), QStringLiteral("Payment Types")},
            {new FormulaTab(ctx, parent), QStringLiteral("Formula")},
            {new WorkersTab(ctx, parent), QStringLiteral("Workers")},
            {new SuppliersTab(ctx, parent), QStringLiteral("Suppliers")}};
}

}  // namespace vantora
