/*
 * Builds the attendance screen from four tabs and links the report tab to the edit tab. Asking to
 * edit a day loads that day into the edit tab and switches there, and finishing the edit returns
 * to the report.
 */
#include "workers/frmAtt.h"

#include <QTabWidget>

#include "workers/AttendanceReportTab.h"
#include "workers/DailyAttendanceTab.h"
#include "workers/EditAttendanceTab.h"
#include "workers/WorkerLedgerTab.h"

namespace vantora {

frmAtt::frmAtt(AppContext& ctx, QWidget* parent)
    : WorkerScreen(ctx, "frmAtt", "Attendance", parent) {
    auto* daily = new DailyAttendanceTab(ctx_, this);
    auto* report = new AttendanceReportTab(ctx_, this);
    auto* edit = new EditAttendanceTab(ctx_, this);
    AddTab(daily, QStringLiteral("Daily Attendance"));
    AddTab(report, QStringLiteral("Attendance Report"));
    AddTab(edit, QStringLiteral("Edit Attendance"));
    AddTab(new WorkerLedgerTab(ctx_, this), QStringLiteral("Worker Ledger"));
    connect(report, &AttendanceReportTab::editRequested, this, [this, edit](qint64 attendance) {
        // The day is loaded before the switch, so the tab appears with the chosen day already in
        // it.
        edit->Load(attendance);
        tabs_->setCurrentWidget(edit);
    });
    connect(edit, &EditAttendanceTab::done, this,
            [this, report] { tabs_->setCurrentWidget(report); });
    ClearAll();  // each tab fills its lists when it is first shown
    daily->FirstBox()->setFocus();
}

}  // namespace vantora
