/*
 * Hosts the two report tabs in one window and, for a user with the DLS_Rep right, fills both lists
 * once the window has appeared. The constructor clears each tab and applies its rights; Clear also
 * sets the monthly range that FillLists later reads. Each tab's Close asks CloseScreen to close
 * the whole screen.
 */
#include "reports/frmReports.h"

#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Session.h"
#include "data/Database.h"
#include "reports/InstallmentDueTab.h"
#include "reports/MonthlyRecoveryTab.h"
#include "widgets/EntryHelpers.h"
#include "widgets/LongJob.h"
#include "widgets/Messages.h"

namespace vantora {

frmReports::frmReports(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmReports"));
    setWindowTitle(QStringLiteral("Reports"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    due_ = new InstallmentDueTab(ctx_, this);
    monthly_ = new MonthlyRecoveryTab(ctx_, this);
    tabs_->addTab(due_, QStringLiteral("Installment Due"));
    tabs_->addTab(monthly_, QStringLiteral("Monthly Recovery "));
    // Two further tabs that carry nothing, hidden.
    for (const char* spare : {"Tab 2", "Tab 3"})
        tabs_->setTabVisible(tabs_->addTab(new QWidget(this), QLatin1String(spare)), false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    connect(due_, &InstallmentDueTab::closeRequested, this, [this] { CloseScreen(this); });
    connect(monthly_, &MonthlyRecoveryTab::closeRequested, this, [this] { CloseScreen(this); });

    due_->Clear();
    monthly_->Clear();
    due_->ApplyRights();
    monthly_->ApplyRights();
    // The window shows first; the lists follow.
    if (ctx_.session.HasRight(QStringLiteral("DLS_Rep")))
        QTimer::singleShot(0, this, &frmReports::FillLists);
}

void frmReports::FillLists() {
    std::vector<DueRow> due;
    std::vector<MonthlyRecoveryRow> months;
    const QDate today = QDate::currentDate();
    // The range is read on the screen's thread before the job. Both queries then share one job and
    // one connection, with a progress message between them.
    const QDate from = monthly_->from(), to = monthly_->to();
    try {
        LongJob::Run(this, QStringLiteral("Reports"),
                     QStringLiteral("Finding the deals behind with their installments..."),
                     ctx_.db.connection(), [&](Database& db, const ProgressFn& progress) {
                         due = BuildDefaultReport(db, today);
                         progress(QStringLiteral("Adding up the recoveries month by month..."), -1);
                         months = BuildMonthlyRecovery(db, from, to);
                     });
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Reports"), e.text());
        return;
    }
    // An empty due list leaves that grid as it was, while the monthly grid is always refilled.
    due_->Show(due);
    monthly_->Show(months);
}

}  // namespace vantora
