/*
 * Provides the daily attendance entry screen. Typing in the search box narrows the worker list,
 * choosing a worker loads the daily wage and account history, and choosing Present or Absent fills
 * the read-only wages box from that wage or with 0. SaveDay packs the boxes into an
 * AttendanceInput, validates it and writes it under number_, then takes a fresh number for the
 * next row while the worker stays chosen. A double click on today's list loads that row into the
 * same boxes with isNew_ false, so the next save rewrites it instead of adding one. Refresh
 * redraws today's list and total, then the chosen worker's history.
 */
#include "workers/DailyAttendanceTab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "workers/Attendance.h"
#include "workers/AttendanceLists.h"
#include "workers/WorkerCommon.h"

namespace vantora {

DailyAttendanceTab::DailyAttendanceTab(AppContext& ctx, QWidget* parent) : WorkerTab(ctx, parent) {
    setObjectName(QStringLiteral("tabDailyAttendance"));
    auto* frame = new QGroupBox(QStringLiteral("Attendance"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    search_ = FormBox(frame, "Text1");
    worker_ = ChoiceList(frame, "Combo2");
    date_ = DateBox(frame, "DTP", WorkersToday());
    status_ = ChoiceList(frame, "Combo1");
    // StatusChosen compares the current text with kAbsent, so these two items must stay the status
    // choices.
    status_->addItems({kPresent, kAbsent});
    wages_ = FormBox(frame, "Text3");
    // The wages box is only filled by StatusChosen or LoadRow, never typed into.
    wages_->setReadOnly(true);
    ApplyKeyFilter(wages_, KeyFilter::DigitsOnly);
    wages_->setAlignment(Qt::AlignRight);
    remarks_ = FormBox(frame, "Text5");
    save_ = FormButton(frame, "CmdAdd", "Add / Save");
    auto* clear = FormButton(frame, "cmdClear", "Clear");
    report_ = FormButton(frame, "cmdReport", "Report");
    auto* close = FormButton(frame, "cmdClose", "Close");

    auto* fields = new QGridLayout(frame);
    const char* captions[] = {"Search", "Worker Name", "Date", "Attendance", "Wages", "Remarks"};
    QWidget* boxes[] = {search_, worker_, date_, status_, wages_, remarks_};
    // The count 6 must match both arrays: captions go in row 0 and each box goes under its caption
    // in row 1.
    for (int i = 0; i < 6; ++i) {
        fields->addWidget(new QLabel(QLatin1String(captions[i]), frame), 0, i);
        fields->addWidget(boxes[i], 1, i);
    }
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(5, 3);
    fields->addLayout(ButtonRow({save_, clear, report_, close}), 2, 0, 1, 6);

    todayList_ = new Grid(this);
    todayList_->setObjectName(QStringLiteral("MSAT1"));
    todayList_->SetColumnWidthsTwips({0, 525, 465, 2505, 1395, 1185, 1035, 4795});
    dailyWages_ = FigureLabel(this, "Label4");
    history_ = new Grid(this);
    history_->setObjectName(QStringLiteral("MSHt"));
    history_->SetColumnWidthsTwips({0, 1005, 675, 585, 630, 600});
    // The order of these labels must match the figures array in ShowHistory: wages, received,
    // total, paid, balance.
    const char* totalNames[] = {"LbHWages", "LbHRecvd", "LbHTotal", "LbHPaid", "LbHBalance"};
    auto* totalsRow = new QHBoxLayout;
    for (const char* name : totalNames) {
        totals_ << FigureLabel(this, name);
        totalsRow->addWidget(totals_.last());
    }

    auto* left = new QVBoxLayout;
    left->addWidget(todayList_, 1);
    auto* daily = new QHBoxLayout;
    daily->addStretch();
    daily->addWidget(new QLabel(QStringLiteral("Daily Wages"), this));
    daily->addWidget(dailyWages_);
    left->addLayout(daily);
    auto* right = new QVBoxLayout;
    right->addWidget(history_, 1);
    // The spaces in the heading line it up over the five total labels below it.
    right->addWidget(new QLabel(
        QStringLiteral("Wages                         Recvd         Total      Paid       Balance"),
        this));
    right->addLayout(totalsRow);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 3);
    lists->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(lists, 1);

    EnterMovesNext({worker_, date_});
    // Enter walks from status through wages and remarks, then to the save button.
    EnterMovesNext({status_, wages_, remarks_}, save_);
    // Each keystroke in the search box refills the worker list and so reloads the wage and
    // history.
    connect(search_, &QLineEdit::textChanged, this, &DailyAttendanceTab::FillWorkers);
    connect(worker_, &QComboBox::currentIndexChanged, this, &DailyAttendanceTab::WorkerChosen);
    connect(status_, &QComboBox::currentIndexChanged, this, &DailyAttendanceTab::StatusChosen);
    connect(save_, &QPushButton::clicked, this, &DailyAttendanceTab::SaveDay);
    connect(clear, &QPushButton::clicked, this, [this] { ClearScreen(); });
    connect(report_, &QPushButton::clicked, this, &DailyAttendanceTab::PrintReport);
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
    connect(todayList_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { LoadRow(index.row()); });
}

qint64 DailyAttendanceTab::Worker() const {
    return WorkerOfItem(worker_->currentText(), true);
}

void DailyAttendanceTab::Clear() {
    {
        // The search box is cleared with its signal blocked, so FillWorkers runs only once, at the
        // end of Clear.
        const QSignalBlocker quiet(search_);
        search_->clear();
    }
    wages_->clear();
    remarks_->clear();
    date_->setDate(WorkersToday());
    isNew_ = true;
    // New entries are written under this number until a save or a row load changes it.
    Guard(QStringLiteral("Attendance"), [this] { number_ = NextAttendanceNumber(ctx_.db); });
    FillWorkers();
}

void DailyAttendanceTab::ApplyRights() {
    save_->setEnabled(Can("Acc_WR_S"));
    report_->setEnabled(Can("Acc_WR_R"));
}

QWidget* DailyAttendanceTab::FirstBox() const {
    return worker_;
}

void DailyAttendanceTab::Refresh() {
    const QDate today = WorkersToday();
    Guard(QStringLiteral("Attendance"), [&] {
        // Today's list and the daily wages always use today's date, not the date box.
        FillGrid(todayList_, TodaysAttendance(today), true);
        dailyWages_->setText(FigureText(DailyWages(ctx_.db, today)));
    });
    ShowHistory();
}

void DailyAttendanceTab::FillWorkers() {
    WorkerList list;
    list.dailyOnly = true;
    list.namePrefix = search_->text();
    {
        // Blocking the combo while it refills stops a WorkerChosen call for every intermediate
        // index change. The explicit call below runs once and also covers a refill that leaves the
        // index unchanged but shows a different worker.
        const QSignalBlocker quiet(worker_);
        Guard(QStringLiteral("Worker"), [&] { FillCombo(worker_, WorkerItems(ctx_.db, list)); });
    }
    WorkerChosen();
}

void DailyAttendanceTab::WorkerChosen() {
    // Resetting first means a failed lookup shows a default Money rather than the previous
    // worker's wage; value_or does the same when no wage is stored.
    wage_ = Money();
    Guard(QStringLiteral("Worker"),
          [this] { wage_ = WorkerDailyWage(ctx_.db, Worker()).value_or(Money()); });
    // The wages box is rederived from the new wage, keeping the chosen status.
    StatusChosen();
    ShowHistory();
}

void DailyAttendanceTab::StatusChosen() {
    // Absent always shows "0"; Present shows wage_ as FormatPlain renders it.
    wages_->setText(status_->currentText() == kAbsent ? QStringLiteral("0") : wage_.FormatPlain());
}

void DailyAttendanceTab::ShowHistory() {
    const qint64 worker = Worker();
    const bool allowed = Can("Acc_WR_R");
    Guard(QStringLiteral("Worker"), [&] {
        FillGrid(history_, WorkerHistory(worker), allowed);
        // Without the Acc_WR_R right the grid gets allowed false and every total shows a default
        // HistoryTotals figure.
        const HistoryTotals t = allowed ? WorkerHistoryTotals(ctx_.db, worker) : HistoryTotals{};
        const Money figures[] = {t.wages, t.received, t.total, t.paid, t.balance};
        for (int i = 0; i < 5; ++i) totals_[i]->setText(FigureText(figures[i]));
    });
}

void DailyAttendanceTab::SaveDay() {
    AttendanceInput in;
    in.number = number_;
    in.isNew = isNew_;
    in.worker = Worker();
    in.date = date_->date();
    in.status = status_->currentText();
    in.wages = wages_->text();
    in.remarks = remarks_->text();
    const QDate today = WorkersToday();
    // Validation runs first, and a refusal or a failed save returns with the boxes still as typed
    // so they can be corrected.
    if (!Passes(QStringLiteral("Save"),
                [&] { return ValidateAttendance(ctx_.db, in, today, AttendanceForm::Daily); }))
        return;
    if (!Save(QStringLiteral("Save"),
              [&] { SaveAttendance(ctx_.db, in, today, AttendanceForm::Daily); }))
        return;
    StatusNote(this, QStringLiteral("Attendance of %1 saved").arg(FormatDate(in.date)));
    // The worker stays chosen for his next day; the line is ready for a new row.
    isNew_ = true;
    Guard(QStringLiteral("Attendance"), [this] { number_ = NextAttendanceNumber(ctx_.db); });
    wages_->clear();
    remarks_->clear();
    date_->setDate(today);
    // Refresh redraws the lists; recordsChanged lets other screens reload.
    Refresh();
    emit recordsChanged();
}

void DailyAttendanceTab::LoadRow(int row) {
    // Needs the Acc_WR_E right; row -1 comes from a double click outside any row.
    if (!Can("Acc_WR_E") || row < 0) return;
    // Column 1 of today's list holds the attendance number.
    const qint64 number = todayList_->Cell(row, 1).toLongLong();
    Guard(QStringLiteral("Edit"), [&] {
        const std::optional<AttendanceInput> loaded = LoadAttendance(ctx_.db, number);
        // A row that no longer loads leaves the form unchanged.
        if (!loaded) return;
        // If choosing the worker fires WorkerChosen, that rewrites the wages box and history. The
        // loaded values are set after it, so they are what remains.
        ChooseWorker(worker_, loaded->worker, WorkerItem(ctx_.db, loaded->worker, true), true);
        number_ = number;
        isNew_ = false;
        date_->setDate(loaded->date);
        {
            // Blocked so that StatusChosen does not replace the stored wages with the worker's
            // current wage.
            const QSignalBlocker quiet(status_);
            status_->setCurrentText(loaded->status);
        }
        wages_->setText(loaded->wages);
        remarks_->setText(loaded->remarks);
    });
}

void DailyAttendanceTab::PrintReport() {
    Guard(QStringLiteral("Print Error"), [this] {
        // The report covers today's date only.
        ShowReport(this, rptDailyAtt(ctx_.db, ctx_.session, ctx_.dataDir, WorkersToday()));
    });
}

}  // namespace vantora
