/*
 * Shows one worker's ledger for a date range in a grid, with two balance figures beside the
 * criteria. Criteria() turns the worker list and the two dates into one record, which both the
 * grid and the printed report use, so both show the same selection. Changing the worker or either
 * date, or pressing "Show List", calls Refresh(). Clear() resets the controls with their signals
 * blocked, so no query runs while it does so.
 */
#include "workers/WorkerLedgerTab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "workers/WorkerCommon.h"

namespace vantora {

WorkerLedgerTab::WorkerLedgerTab(AppContext& ctx, QWidget* parent) : WorkerTab(ctx, parent) {
    setObjectName(QStringLiteral("tabWorkerLedger"));
    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), this);
    criteria->setObjectName(QStringLiteral("Frame4"));
    worker_ = ChoiceList(criteria, "Combo6");
    const QDate today = WorkersToday();
    // The default period is the last seven days up to today; for example, 3 March to 10 March when
    // today is 10 March.
    from_ = DateBox(criteria, "DTP1", today.addDays(-7));
    to_ = DateBox(criteria, "DTP2", today);
    list_ = FormButton(criteria, "cmdList", "Show List");
    report_ = FormButton(criteria, "cmdRep3", "Report");
    auto* close = FormButton(criteria, "WanButton4", "Close");
    wages_ = FigureLabel(criteria, "Label17");
    advance_ = FigureLabel(criteria, "Label18");

    auto* fields = new QGridLayout(criteria);
    fields->addWidget(new QLabel(QStringLiteral("Select Worker:"), criteria), 0, 0);
    fields->addWidget(worker_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("From Date:"), criteria), 1, 0);
    fields->addWidget(from_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("To Date:"), criteria), 2, 0);
    fields->addWidget(to_, 2, 1);
    fields->addLayout(ButtonRow({list_, report_, close}), 3, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Total Balance in Wages:"), criteria), 0, 2);
    fields->addWidget(wages_, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Total Balance in Advance:"), criteria), 1, 2);
    fields->addWidget(advance_, 1, 3);
    fields->setColumnStretch(4, 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSWL"));
    grid_->SetColumnWidthsTwips({615, 1590, 1995, 1275, 1455, 1455, 1560});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);

    connect(worker_, &QComboBox::currentIndexChanged, this, &WorkerLedgerTab::Refresh);
    connect(from_, &QDateEdit::dateChanged, this, &WorkerLedgerTab::Refresh);
    connect(to_, &QDateEdit::dateChanged, this, &WorkerLedgerTab::Refresh);
    connect(list_, &QPushButton::clicked, this, &WorkerLedgerTab::Refresh);
    connect(report_, &QPushButton::clicked, this, &WorkerLedgerTab::PrintReport);
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
}

void WorkerLedgerTab::Clear() {
    const QSignalBlocker quietWorker(worker_);
    const QSignalBlocker quietFrom(from_);
    const QSignalBlocker quietTo(to_);
    const QDate today = WorkersToday();
    from_->setDate(today.addDays(-7));
    to_->setDate(today);
    WorkerList list;
    // The list is filled without the id first, which matches the false given to WorkerOfItem in
    // Criteria().
    list.idFirst = false;
    Guard(QStringLiteral("Worker"), [&] { FillCombo(worker_, WorkerItems(ctx_.db, list)); });
}

void WorkerLedgerTab::ApplyRights() {
    list_->setEnabled(Can("Acc_WR_R"));
    report_->setEnabled(Can("Acc_WR_R"));
}

QWidget* WorkerLedgerTab::FirstBox() const {
    return worker_;
}

LedgerCriteria WorkerLedgerTab::Criteria() const {
    LedgerCriteria c;
    c.worker = WorkerOfItem(worker_->currentText(), false);
    c.workerItem = worker_->currentText();
    c.from = from_->date();
    c.to = to_->date();
    return c;
}

void WorkerLedgerTab::Refresh() {
    const LedgerCriteria c = Criteria();
    // The right is checked once, so the grid and the balance figures agree on it.
    const bool allowed = Can("Acc_WR_R");
    Guard(QStringLiteral("Worker Ledger"), [&] {
        FillGrid(grid_, WorkerLedger(c), allowed);
        // The balances depend only on the worker, not on the chosen dates; without the right,
        // nothing is read and default-constructed figures are shown.
        const WorkerBalanceFigures balances =
            allowed ? StoredWorkerBalances(ctx_.db, c.worker) : WorkerBalanceFigures{};
        wages_->setText(FigureText(balances.wages));
        advance_->setText(FigureText(balances.advance));
    });
}

void WorkerLedgerTab::PrintReport() {
    Guard(QStringLiteral("Print Error"), [this] {
        // The report takes the same criteria as the grid, plus the workers' current day.
        ShowReport(this,
                   rptWRLedger(ctx_.db, ctx_.session, ctx_.dataDir, WorkersToday(), Criteria()));
    });
}

}  // namespace vantora
