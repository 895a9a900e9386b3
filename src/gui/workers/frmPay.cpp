#include "workers/frmPay.h"

#include "workers/PayEntryTab.h"
#include "workers/PaySearchTab.h"

namespace vantora {

frmPay::frmPay(AppContext& ctx, QWidget* parent)
    : WorkerScreen(ctx, "frmPay", "Payments & Recovery", parent) {
    auto* entry = new PayEntryTab(ctx_, this);
    AddTab(entry, QStringLiteral("Payments && Recovery"));
    AddTab(new PaySearchTab(ctx_, this), QStringLiteral("Search Payments"));
    AddTab(new PayReportTab(ctx_, this), QStringLiteral("Reporting"));
    ClearAll();  // each tab fills its lists when it is first shown
    entry->FirstBox()->setFocus();
}

}  // namespace vantora
