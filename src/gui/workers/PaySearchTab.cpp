/*
 * Two payment-listing tabs share this code: the search tab lists one day's or one worker's
 * payments with paid and received totals, and the reporting tab lists a date range for one worker
 * or for all. Each tab builds a criteria record from its controls in Criteria(), and that same
 * record feeds both the grid in Refresh() and the printed report, so what is printed matches what
 * is listed. Changes to the controls call Refresh() directly, while Clear() resets the controls
 * with their signals blocked so that resetting runs no query. Both tabs read the transaction type
 * through TypeOf() and gate their listing on the "Acc_WR_R" right.
 */
#include "workers/PaySearchTab.h"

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
namespace {

// The frame "Transaction Type" with its three options, "Both Type" chosen.
QGroupBox* TypeFrame(QWidget* parent,
                     std::initializer_list<std::pair<const char*, QRadioButton**>> options,
                     const char* bothName, QRadioButton** both) {
    auto* frame = new QGroupBox(QStringLiteral("Transaction Type"), parent);
    auto* row = new QHBoxLayout(frame);
    auto* group = new QButtonGroup(frame);
    // The options take these captions in the order they are passed, so the first option becomes
    // "Amount Paid" and the second becomes "Advance Received".
    const char* captions[] = {"Amount Paid", "Advance Received"};
    int i = 0;
    for (const auto& [name, slot] : options) {
        *slot = OptionButton(frame, name, captions[i++]);
        group->addButton(*slot);
        row->addWidget(*slot);
    }
    *both = OptionButton(frame, bothName, "Both Type");
    group->addButton(*both);
    row->addWidget(*both);
    (*both)->setChecked(true);
    return frame;
}

// "Both" is the fallback whenever neither of the other two buttons is checked, so the third button
// itself is never consulted.
PaymentType TypeOf(const QRadioButton* paid, const QRadioButton* received) {
    if (paid->isChecked()) return PaymentType::Paid;
    if (received->isChecked()) return PaymentType::Received;
    return PaymentType::Both;
}

}  // namespace

PaySearchTab::PaySearchTab(AppContext& ctx, QWidget* parent) : WorkerTab(ctx, parent) {
    setObjectName(QStringLiteral("tabSearchPayments"));
    auto* criteria = new QGroupBox(this);
    byDate_ = OptionButton(criteria, "Option5", "Date");
    byWorker_ = OptionButton(criteria, "Option4", "Worker");
    // This group keeps the two scope options exclusive between themselves, apart from the type
    // frame's own group.
    auto* scope = new QButtonGroup(this);
    scope->addButton(byDate_);
    scope->addButton(byWorker_);
    byDate_->setChecked(true);
    date_ = DateBox(criteria, "DTPL", WorkersToday());
    back_ = FormButton(criteria, "WB2", "<");
    back_->setToolTip(QStringLiteral("Move Selected to Left"));
    forward_ = FormButton(criteria, "WB1", ">");
    forward_->setToolTip(QStringLiteral("Move Selected to Right"));
    worker_ = ChoiceList(criteria, "Combo3");
    QGroupBox* types =
        TypeFrame(criteria, {{"Option6", &paid_}, {"Option7", &received_}}, "Option8", &both_);
    report_ = FormButton(criteria, "cmdRep1", "Report");
    auto* close = FormButton(criteria, "WanButton2", "Close");

    auto* fields = new QGridLayout(criteria);
    fields->addWidget(byDate_, 0, 0);
    auto* day = new QHBoxLayout;
    day->addWidget(back_);
    day->addWidget(date_);
    day->addWidget(forward_);
    fields->addLayout(day, 0, 1);
    fields->addWidget(byWorker_, 1, 0);
    fields->addWidget(worker_, 1, 1);
    fields->addWidget(types, 0, 2, 2, 1);
    fields->addLayout(ButtonRow({report_, close}), 0, 3, 2, 1);
    fields->setColumnStretch(4, 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSpay2"));
    grid_->SetColumnWidthsTwips({525, 570, 2190, 675, 1440, 1170, 1080, 945, 4470, 0});
    paidTotal_ = FigureLabel(this, "Label8");
    receivedTotal_ = FigureLabel(this, "Label11");
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Amount Paid"), this));
    totals->addWidget(paidTotal_);
    totals->addWidget(new QLabel(QStringLiteral("Advance Receiveed"), this));
    totals->addWidget(receivedTotal_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);

    // Switching scope toggles both buttons, so ScopeChosen runs twice per switch: once for the
    // button that was unchecked and once for the one that was checked.
    for (QRadioButton* option : {byDate_, byWorker_})
        connect(option, &QRadioButton::toggled, this, &PaySearchTab::ScopeChosen);
    // These are connected to clicked rather than toggled, so one click gives exactly one refresh,
    // and setting a button from code refreshes nothing.
    for (QRadioButton* option : {paid_, received_, both_})
        connect(option, &QRadioButton::clicked, this, &PaySearchTab::Refresh);
    connect(date_, &QDateEdit::dateChanged, this, &PaySearchTab::Refresh);
    connect(worker_, &QComboBox::currentIndexChanged, this, &PaySearchTab::Refresh);
    // Each arrow moves the date by one day, and the resulting dateChanged signal does the refresh;
    // for example, 5 March becomes 4 March and the list is reloaded.
    connect(back_, &QPushButton::clicked, this,
            [this] { date_->setDate(date_->date().addDays(-1)); });
    connect(forward_, &QPushButton::clicked, this,
            [this] { date_->setDate(date_->date().addDays(1)); });
    connect(report_, &QPushButton::clicked, this, &PaySearchTab::PrintReport);
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
    // This sets the initial enabled state for the "Date" scope; the tab is not yet visible here,
    // so no query runs.
    ScopeChosen();
}

void PaySearchTab::Clear() {
    // The blockers keep the date and the worker list from calling Refresh while they are reset,
    // and they release when Clear returns.
    const QSignalBlocker quietDate(date_);
    const QSignalBlocker quietWorker(worker_);
    date_->setDate(WorkersToday());
    WorkerList list;
    // The list is filled without the id first, which matches the false passed to WorkerOfItem in
    // Criteria().
    list.idFirst = false;
    Guard(QStringLiteral("Worker"), [&] { FillCombo(worker_, WorkerItems(ctx_.db, list)); });
}

void PaySearchTab::ApplyRights() {
    report_->setEnabled(Can("Acc_WR_R"));
}

QWidget* PaySearchTab::FirstBox() const {
    return date_;
}

void PaySearchTab::ScopeChosen() {
    // Only the controls of the chosen scope stay enabled: the date with its arrows for "Date", and
    // the worker list for "Worker".
    const bool byDate = byDate_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(date_), static_cast<QWidget*>(back_),
                       static_cast<QWidget*>(forward_)})
        w->setEnabled(byDate);
    worker_->setEnabled(!byDate);
    // The refresh is skipped while the tab is hidden, such as during construction.
    if (isVisible()) Refresh();
}

PaymentSearchCriteria PaySearchTab::Criteria() const {
    PaymentSearchCriteria c;
    // The date and the worker are both always filled in, and byWorker tells the search which of
    // them applies.
    c.byWorker = byWorker_->isChecked();
    c.date = date_->date();
    c.worker = WorkerOfItem(worker_->currentText(), false);
    c.workerItem = worker_->currentText();
    c.type = TypeOf(paid_, received_);
    return c;
}

void PaySearchTab::Refresh() {
    // The criteria and the right are read once, before the guarded block, so the grid and the
    // totals use the same values.
    const PaymentSearchCriteria c = Criteria();
    const bool allowed = Can("Acc_WR_R");
    Guard(QStringLiteral("Search Payments"), [&] {
        FillGrid(grid_, PaymentSearchList(c), allowed);
        // Without the right, no totals are read from the database and default-constructed totals
        // are shown instead; FillGrid receives the same flag.
        const PaymentTotals totals = allowed ? PaymentSearchTotals(ctx_.db, c) : PaymentTotals{};
        paidTotal_->setText(FigureText(totals.paid));
        receivedTotal_->setText(FigureText(totals.received));
    });
}

void PaySearchTab::PrintReport() {
    Guard(QStringLiteral("Print Error"), [this] {
        // The report uses the same criteria as the list, plus the workers' current day.
        ShowReport(this,
                   rptPayments(ctx_.db, ctx_.session, ctx_.dataDir, WorkersToday(), Criteria()));
    });
}

PayReportTab::PayReportTab(AppContext& ctx, QWidget* parent) : WorkerTab(ctx, parent) {
    setObjectName(QStringLiteral("tabReporting"));
    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), this);
    criteria->setObjectName(QStringLiteral("Frame5"));
    const QDate today = WorkersToday();
    // The default period runs from seven days before today to today; for example, when today is 10
    // March the period is 3 March to 10 March.
    from_ = DateBox(criteria, "DTP1", today.addDays(-7));
    to_ = DateBox(criteria, "DTP2", today);
    worker_ = ChoiceList(criteria, "Combo2");
    QGroupBox* types =
        TypeFrame(criteria, {{"Option11", &paid_}, {"Option10", &received_}}, "Option9", &both_);
    list_ = FormButton(criteria, "cmdList", "Show List");
    report_ = FormButton(criteria, "cmdReport", "Report");
    auto* close = FormButton(criteria, "WanButton3", "Close");

    auto* fields = new QGridLayout(criteria);
    fields->addWidget(new QLabel(QStringLiteral("From Date:"), criteria), 0, 0);
    fields->addWidget(from_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("To Date:"), criteria), 1, 0);
    fields->addWidget(to_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Worker :"), criteria), 2, 0);
    fields->addWidget(worker_, 2, 1);
    fields->addWidget(types, 0, 2, 3, 1);
    fields->addLayout(ButtonRow({list_, report_, close}), 0, 3, 3, 1);
    fields->setColumnStretch(4, 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSRP"));
    grid_->SetColumnWidthsTwips({540, 795, 2250, 720, 1440, 1290, 945, 975, 3330});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);

    // Every change of a date, the worker or the type refreshes at once, and "Show List" runs the
    // same Refresh.
    connect(from_, &QDateEdit::dateChanged, this, &PayReportTab::Refresh);
    connect(to_, &QDateEdit::dateChanged, this, &PayReportTab::Refresh);
    connect(worker_, &QComboBox::currentIndexChanged, this, &PayReportTab::Refresh);
    for (QRadioButton* option : {paid_, received_, both_})
        connect(option, &QRadioButton::clicked, this, &PayReportTab::Refresh);
    connect(list_, &QPushButton::clicked, this, &PayReportTab::Refresh);
    connect(report_, &QPushButton::clicked, this, &PayReportTab::PrintReport);
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
}

void PayReportTab::Clear() {
    // As in the search tab, the blockers stop each reset from triggering its own query.
    const QSignalBlocker quietFrom(from_);
    const QSignalBlocker quietTo(to_);
    const QSignalBlocker quietWorker(worker_);
    const QDate today = WorkersToday();
    from_->setDate(today.addDays(-7));
    to_->setDate(today);
    WorkerList list;
    list.idFirst = false;
    // Unlike the search tab's list, this one offers workers of every status, with a blank entry
    // first.
    list.status = StatusFilter::All;
    list.blankFirst = true;
    Guard(QStringLiteral("Worker"), [&] { FillCombo(worker_, WorkerItems(ctx_.db, list)); });
}

void PayReportTab::ApplyRights() {
    // Both the list and the report depend on the same "Acc_WR_R" right.
    list_->setEnabled(Can("Acc_WR_R"));
    report_->setEnabled(Can("Acc_WR_R"));
}

QWidget* PayReportTab::FirstBox() const {
    return from_;
}

PaymentPeriodCriteria PayReportTab::Criteria() const {
    PaymentPeriodCriteria c;
    c.from = from_->date();
    c.to = to_->date();
    c.worker = WorkerOfItem(worker_->currentText(), false);
    c.workerItem = worker_->currentText();
    c.type = TypeOf(paid_, received_);
    return c;
}

void PayReportTab::Refresh() {
    Guard(QStringLiteral("Reporting"),
          [this] { FillGrid(grid_, PaymentPeriodList(Criteria()), Can("Acc_WR_R")); });
}

void PayReportTab::PrintReport() {
    Guard(QStringLiteral("Print Error"), [this] {
        ShowReport(this,
                   rptPayments(ctx_.db, ctx_.session, ctx_.dataDir, WorkersToday(), Criteria()));
    });
}

}  // namespace vantora
