#include "workers/frmAdv.h"

#include <QTabWidget>

#include "data/Database.h"
#include "widgets/Messages.h"
#include "workers/AdvancesTab.h"
#include "workers/WorkerBalances.h"

namespace vantora {

frmAdv::frmAdv(AppContext& ctx, QWidget* parent)
    : WorkerScreen(ctx, "frmAdv", "Advance Payments", parent) {
    // Advances whose deductions settled them are closed, and reopened ones opened, before anything
    // is shown.
    try {
        Transaction tx(ctx_.db);
        CloseSettledAdvances(ctx_.db);
        tx.Commit();
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Advances"), e.text());
    }
    auto* advances = new AdvancesTab(ctx_, this);
    AddTab(advances, QStringLiteral("Advances"));
    AddTab(new AdvanceRecoveryTab(ctx_, this), QStringLiteral("Advance Recovery"));
    auto* reports = new QWidget(this);  // the tab holds no controls
    reports->setObjectName(QStringLiteral("tabReports"));
    tabs_->addTab(reports, QStringLiteral("Reports"));
    ClearAll();  // each tab fills its lists when it is first shown
    advances->FirstBox()->setFocus();
}

}  // namespace vantora
