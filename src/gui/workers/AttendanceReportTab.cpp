/*
 * Builds the attendance report screen, where two options choose between a date range and a single
 * worker, and the option picked enables only its own inputs. Criteria() gathers all of these
 * inputs, and both Refresh and PrintReport read it, so the grid, the wages total and the printed
 * report always agree. Any change of dates, worker or option reruns Refresh. A double click emits
 * editRequested with the row's column-1 value, so another tab can open that day for correction.
 * Clear resets the dates and reloads the worker list with signals blocked, so it triggers no
 * refresh by itself.
 */
#include "workers/AttendanceReportTab.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "workers/WorkerCommon.h"

namespace vantora {

AttendanceReportTab::AttendanceReportTab(AppContext& ctx, QWidget* parent)
    : WorkerTab(ctx, parent) {
    setObjectName(QStringLiteral("tabAttendanceReport"));
    auto* criteria = new QGroupBox(this);
    byDate_ = OptionButton(criteria, "Option1", "Date");
    byWorker_ = OptionButton(criteria, "Option2", "Worker");
    // The group keeps exactly one of the two options checked, so byWorker_ is always the opposite
    // of byDate_.
    auto* scope = new QButtonGroup(this);
    scope->addButton(byDate_);
    scope->addButton(byWorker_);
    byDate_->setChecked(true);
    const QDate today = WorkersToday();
    from_ = DateBox(criteria, "DTPS", today);
    to_ = DateBox(criteria, "DTPt", today);
    worker_ = ChoiceList(criteria, "Combo3");
    report_ = FormButton(criteria, "cmdReport2", "Report");
    auto* close = FormButton(criteria, "WanButton2", "Close");

    auto* fields = new QGridLayout(criteria);
    fields->addWidget(byDate_, 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("From:"), criteria), 0, 1);
    fields->addWidget(from_, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("To :"), criteria), 0, 3);
    fields->addWidget(to_, 0, 4);
    fields->addWidget(byWorker_, 1, 0);
    fields->addWidget(worker_, 1, 1, 1, 4);
    // The buttons span both rows in column 5, and the stretch on column 6 keeps the fields packed
    // to the left.
    fields->addLayout(ButtonRow({report_, close}), 0, 5, 2, 1);
    fields->setColumnStretch(6, 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSAt2"));
    // Column 1 holds the attendance number that the double-click handler reads.
    grid_->SetColumnWidthsTwips({0, 690, 540, 2160, 1500, 1485, 1500, 5250});
    total_ = FigureLabel(this, "Label9");
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total Wages Today"), this));
    totals->addWidget(total_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);

    // Only byDate_ is connected: because the options are exclusive, it toggles on every switch in
    // either direction.
    connect(byDate_, &QRadioButton::toggled, this, &AttendanceReportTab::ScopeChosen);
    connect(from_, &QDateEdit::dateChanged, this, &AttendanceReportTab::Refresh);
    connect(to_, &QDateEdit::dateChanged, this, &AttendanceReportTab::Refresh);
    connect(worker_, &QComboBox::currentIndexChanged, this, &AttendanceReportTab::Refresh);
    connect(report_, &QPushButton::clicked, this, &AttendanceReportTab::PrintReport);
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // An invalid index gives row -1, so a double click on empty space sends nothing.
        if (Can("Acc_WR_E") && index.row() >= 0)
            emit editRequested(grid_->Cell(index.row(), 1).toLongLong());
    });
    // Sets the initial enabled state. The tab is not visible yet, so no query runs here.
    ScopeChosen();
}

void AttendanceReportTab::Clear() {
    // The blockers stop the two date resets and the list refill from each firing Refresh. They are
    // released when Clear returns.
    const QSignalBlocker quietFrom(from_);
    const QSignalBlocker quietTo(to_);
    const QSignalBlocker quietWorker(worker_);
    from_->setDate(WorkersToday());
    to_->setDate(WorkersToday());
    WorkerList list;
    // idFirst false matches the false that Criteria passes to WorkerOfItem, so the item text is
    // read back in the layout it was built with.
    list.idFirst = false;
    list.dailyOnly = true;
    Guard(QStringLiteral("Worker"), [&] { FillCombo(worker_, WorkerItems(ctx_.db, list)); });
}

void AttendanceReportTab::ApplyRights() {
    report_->setEnabled(Can("Acc_WR_R"));
}

QWidget* AttendanceReportTab::FirstBox() const {
    return from_;
}

void AttendanceReportTab::ScopeChosen() {
    const bool byDate = byDate_->isChecked();
    from_->setEnabled(byDate);
    to_->setEnabled(byDate);
    worker_->setEnabled(!byDate);
    // A hidden tab skips the database work; the next Refresh fills it.
    if (isVisible()) Refresh();
}

AttendanceCriteria AttendanceReportTab::Criteria() const {
    // Both the range and the worker are always filled; byWorker tells which one the list and
    // report use.
    AttendanceCriteria c;
    c.byWorker = byWorker_->isChecked();
    c.from = from_->date();
    c.to = to_->date();
    c.worker = WorkerOfItem(worker_->currentText(), false);
    c.workerItem = worker_->currentText();
    return c;
}

void AttendanceReportTab::Refresh() {
    const AttendanceCriteria c = Criteria();
    const bool allowed = Can("Acc_WR_R");
    Guard(QStringLiteral("Attendance Report"), [&] {
        // Without the Acc_WR_R right the grid gets allowed false, and the total shows a default
        // Money instead of querying wages.
        FillGrid(grid_, AttendanceList(c), allowed);
        total_->setText(FigureText(allowed ? AttendanceWages(ctx_.db, c) : Money()));
    });
}

void AttendanceReportTab::PrintReport() {
    Guard(QStringLiteral("Print Error"), [this] {
        // The report gets today's date together with the same criteria the screen shows.
        ShowReport(this,
                   rptDailyAtt(ctx_.db, ctx_.session, ctx_.dataDir, WorkersToday(), Criteria()));
    });
}

}  // namespace vantora
