/*
 * Provides the pay and recovery entry screen. The status options and the search box decide which
 * workers the combo lists. Choosing a worker loads that worker's pay figures, and the form records
 * a payment, optionally with an advance installment taken from it. figures_ keeps the last figures
 * shown, so the installment checkbox can fill its box from them. After a save, the same payment
 * stays on the form with isNew_ false and the date locked, so a second Save corrects it; a double
 * click on today's list loads an older payment the same way. StartNew returns the form to a fresh
 * number for the chosen worker.
 */
#include "workers/PayEntryTab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "workers/PaymentLists.h"
#include "workers/WorkerCommon.h"

namespace vantora {

PayEntryTab::PayEntryTab(AppContext& ctx, QWidget* parent) : WorkerTab(ctx, parent) {
    setObjectName(QStringLiteral("tabPayments"));
    auto* frame = new QGroupBox(QStringLiteral("Pay and Recovery"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    active_ = OptionButton(frame, "Option1", "Active Only");
    inactive_ = OptionButton(frame, "Option2", "Non Active");
    all_ = OptionButton(frame, "Option3", "All Workers");
    auto* status = new QButtonGroup(this);
    for (QRadioButton* option : {active_, inactive_, all_}) {
        status->addButton(option);
        // Connected to clicked, which only user clicks emit; setChecked in Clear does not fire it,
        // so Clear calls FillWorkers itself.
        connect(option, &QRadioButton::clicked, this, &PayEntryTab::FillWorkers);
    }
    active_->setChecked(true);
    search_ = FormBox(frame, "Text6");
    worker_ = ChoiceList(frame, "Combo1");
    paid7_ = FigureLabel(frame, "Lb7D");
    net_ = FigureLabel(frame, "LbNetB");
    advance_ = FigureLabel(frame, "LbAdvBal");
    number_ = FormBox(frame, "Text1");
    // The pay number comes only from NextPaymentNumber, a save, or a loaded row.
    number_->setReadOnly(true);
    date_ = DateBox(frame, "DTP", WorkersToday());
    paid_ = FormBox(frame, "Text2");
    received_ = FormBox(frame, "Text5");
    deduct_ = new QCheckBox(QStringLiteral("Received Advance Installment"), frame);
    deduct_->setObjectName(QStringLiteral("Check1"));
    installment_ = FormBox(frame, "Text3");
    // Stays read-only until the installment checkbox is ticked.
    installment_->setReadOnly(true);
    remarks_ = FormBox(frame, "Text4");
    // The three money boxes accept digits only and select their whole text on focus, so typing
    // replaces the old amount.
    for (QLineEdit* box : {paid_, received_, installment_}) {
        ApplyKeyFilter(box, KeyFilter::DigitsOnly);
        box->setAlignment(Qt::AlignRight);
        SelectAllOnFocus(box);
    }
    save_ = FormButton(frame, "cmdSave", "Save");
    delete_ = FormButton(frame, "cmdDel", "Delete");
    auto* clear = FormButton(frame, "cmdClear", "Clear");
    auto* close = FormButton(frame, "cmdClose", "Close");

    auto* fields = new QGridLayout(frame);
    auto* options = new QHBoxLayout;
    for (QRadioButton* option : {active_, inactive_, all_}) options->addWidget(option);
    options->addStretch();
    fields->addLayout(options, 0, 0, 1, 2);
    int row = 1;
    // Each call puts a caption in column 0 and its box in column 1, then moves to the next row.
    const auto line = [&](const char* caption, QWidget* box) {
        fields->addWidget(new QLabel(QLatin1String(caption), frame), row, 0);
        fields->addWidget(box, row++, 1);
    };
    line("Search:", search_);
    line("Worker :", worker_);
    line("Paid in Last 7 Days:", paid7_);
    line("Due Amount Net Balance:", net_);
    line("Balance in Advance:", advance_);
    line("Pay ID:", number_);
    line("Date:", date_);
    line("Amount Paid:", paid_);
    line("Amount received:", received_);
    // The checkbox takes the caption column beside the installment box.
    fields->addWidget(deduct_, row, 0);
    fields->addWidget(installment_, row++, 1);
    line("Remarks:", remarks_);
    fields->addLayout(ButtonRow({save_, delete_, clear, close}), row, 0, 1, 2);
    // The stretch below the buttons keeps the fields at the top of the frame.
    fields->setRowStretch(row + 1, 1);

    today_ = new Grid(this);
    today_->setObjectName(QStringLiteral("MSPay1"));
    // Column 3 of today's list holds the pay number that LoadRow reads.
    today_->SetColumnWidthsTwips({525, 570, 2340, 630, 1125, 990, 1080, 825, 3150, 0});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(today_, 1);

    EnterMovesNext({paid_, received_, remarks_}, save_);
    connect(search_, &QLineEdit::textChanged, this, &PayEntryTab::FillWorkers);
    connect(worker_, &QComboBox::currentIndexChanged, this, &PayEntryTab::WorkerChosen);
    connect(deduct_, &QCheckBox::toggled, this, &PayEntryTab::InstallmentToggled);
    connect(save_, &QPushButton::clicked, this, &PayEntryTab::SavePayment);
    connect(delete_, &QPushButton::clicked, this, &PayEntryTab::DeletePayment);
    connect(clear, &QPushButton::clicked, this, [this] {
        // The Clear button resets every tab through ClearAllTabs, not only this one, then puts the
        // cursor in the amount box.
        ClearAllTabs();
        paid_->setFocus();
    });
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
    connect(today_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { LoadRow(index.row()); });
}

qint64 PayEntryTab::Worker() const {
    return WorkerOfItem(worker_->currentText(), true);
}

void PayEntryTab::Clear() {
    {
        const QSignalBlocker quiet(search_);
        search_->clear();
    }
    // setChecked does not emit clicked, so the list is refilled by the direct call that follows.
    active_->setChecked(true);
    FillWorkers();
    // Runs after the refill so that the fresh number goes with the newly chosen worker.
    StartNew();
}

void PayEntryTab::StartNew() {
    for (QLineEdit* box : {paid_, received_, installment_, remarks_}) box->clear();
    date_->setDate(WorkersToday());
    // Re-enables the date, which a save or a row load locks.
    date_->setEnabled(true);
    isNew_ = true;
    Guard(QStringLiteral("Payments"),
          [this] { number_->setText(QString::number(NextPaymentNumber(ctx_.db))); });
    WorkerChosen();
}

void PayEntryTab::ApplyRights() {
    save_->setEnabled(Can("Acc_WR_S"));
    delete_->setEnabled(Can("Acc_WR_D"));
}

void PayEntryTab::Refresh() {
    Guard(QStringLiteral("Payments"),
          [this] { FillGrid(today_, TodaysPayments(WorkersToday()), true); });
}

QWidget* PayEntryTab::FirstBox() const {
    return paid_;
}

void PayEntryTab::FillWorkers() {
    WorkerList list;
    list.status = all_->isChecked()        ? StatusFilter::All
                  : inactive_->isChecked() ? StatusFilter::NonActive
                                           : StatusFilter::Active;
    if (!search_->text().isEmpty()) {
        list.status = StatusFilter::Active;
        list.namePrefix = search_->text();
    }
    // The combo stays blocked until FillWorkers returns, so the refill does not call WorkerChosen
    // on its own; the explicit call does it once.
    const QSignalBlocker quiet(worker_);
    Guard(QStringLiteral("Worker"), [&] { FillCombo(worker_, WorkerItems(ctx_.db, list)); });
    WorkerChosen();
}

void PayEntryTab::WorkerChosen() {
    WorkerPayFigures figures;
    Guard(QStringLiteral("Worker"),
          [&] { figures = LoadWorkerPayFigures(ctx_.db, Worker(), WorkersToday()); });
    ShowFigures(figures);
    deduct_->setChecked(false);
    // setChecked(false) fires toggled only when the box was ticked, so the direct call also resets
    // the installment box to "0" and read-only when it was already unticked.
    InstallmentToggled(false);
}

void PayEntryTab::ShowFigures(const WorkerPayFigures& figures) {
    // Kept so that InstallmentToggled can fill the installment from the figures last shown.
    figures_ = figures;
    paid7_->setText(FigureText(figures.paidLast7Days));
    net_->setText(FigureText(figures.netBalance));
    advance_->setText(FigureText(figures.advanceBalance));
    // The checkbox is offered only when InstallmentOffered accepts these figures.
    deduct_->setEnabled(InstallmentOffered(figures));
}

void PayEntryTab::InstallmentToggled(bool checked) {
    installment_->setReadOnly(!checked);
    // Ticking copies the installment from figures_ into an editable box; unticking puts back "0"
    // and locks it.
    installment_->setText(checked ? figures_.installment.FormatPlain() : QStringLiteral("0"));
}

void PayEntryTab::SavePayment() {
    PaymentInput in;
    in.number = number_->text().toLongLong();
    in.isNew = isNew_;
    in.worker = Worker();
    in.date = date_->date();
    in.paid = paid_->text();
    in.received = received_->text();
    in.deduct = deduct_->isChecked();
    in.installment = installment_->text();
    in.remarks = remarks_->text();
    const QDate today = WorkersToday();
    // Validation runs before the confirmation question; declining the question leaves the form as
    // entered.
    if (!Passes(QStringLiteral("Save"), [&] { return ValidatePayment(ctx_.db, in, today); }))
        return;
    const Refusal question = SavePaymentQuestion();
    if (!Messages::Ask(this, question.title, question.text)) return;
    qint64 saved = 0;
    if (!Save(QStringLiteral("Save"),
              [&] { saved = vantora::SavePayment(ctx_.db, ctx_.session, in, today); }))
        return;
    StatusNote(this, QStringLiteral("Payment %1 saved").arg(saved));
    // The same payment stays on the line: a second Save corrects it.
    number_->setText(QString::number(saved));
    isNew_ = false;
    date_->setEnabled(false);
    Refresh();
    WorkerPayFigures figures;
    Guard(QStringLiteral("Worker"),
          [&] { figures = LoadWorkerPayFigures(ctx_.db, in.worker, today); });
    // Read before the new figures are shown, because ShowFigures may disable the checkbox when the
    // installment is no longer offered.
    const bool deducting = deduct_->isChecked();
    ShowFigures(figures);
    if (deducting) deduct_->setEnabled(true);  // the deduction stays correctable
    emit recordsChanged();
}

void PayEntryTab::DeletePayment() {
    const qint64 number = number_->text().toLongLong();
    bool exists = false;
    // Nothing happens if the check fails or no payment has this number, for example a fresh number
    // that was never saved.
    if (!Guard(QStringLiteral("Delete"), [&] { exists = PaymentExists(ctx_.db, number); }) ||
        !exists)
        return;
    const Refusal question = DeletePaymentQuestion();
    if (!Messages::Ask(this, question.title, question.text)) return;
    if (!Save(QStringLiteral("Delete"), [&] { vantora::DeletePayment(ctx_.db, number); })) return;
    StatusNote(this, QStringLiteral("Payment %1 deleted").arg(number));
    Refresh();
    // After the list is redrawn, the form gets a fresh number and the chosen worker's figures.
    StartNew();
    emit recordsChanged();
}

void PayEntryTab::LoadRow(int row) {
    // Needs the Acc_WR_E right; row -1 comes from a double click outside any row.
    if (!Can("Acc_WR_E") || row < 0) return;
    const qint64 number = today_->Cell(row, 3).toLongLong();
    Guard(QStringLiteral("Edit"), [&] {
        const std::optional<PaymentInput> loaded = LoadPayment(ctx_.db, number);
        if (!loaded) return;
        {
            // Blocked so that WorkerChosen does not run, reload figures and untick the deduction
            // before the loaded values are set.
            const QSignalBlocker quiet(worker_);
            ChooseWorker(worker_, loaded->worker, WorkerItem(ctx_.db, loaded->worker, true), true);
        }
        const QDate today = WorkersToday();
        // The panel shows today's figures for this worker, passed through FiguresBefore with the
        // loaded payment's number.
        ShowFigures(FiguresBefore(ctx_.db, LoadWorkerPayFigures(ctx_.db, loaded->worker, today),
                                  number, today));
        number_->setText(QString::number(number));
        isNew_ = false;
        date_->setDate(loaded->date);
        date_->setEnabled(false);
        paid_->setText(loaded->paid);
        received_->setText(loaded->received);
        {
            // Blocked so that InstallmentToggled does not replace the stored installment with
            // figures_.installment; the read-only state is set by hand on the next line to match.
            const QSignalBlocker quiet(deduct_);
            deduct_->setChecked(loaded->deduct);
        }
        installment_->setReadOnly(!loaded->deduct);
        installment_->setText(loaded->installment);
        remarks_->setText(loaded->remarks);
    });
}

}  // namespace vantora
