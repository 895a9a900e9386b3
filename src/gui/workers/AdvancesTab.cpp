/*
 * Two tabs for workers' advances. AdvancesTab enters and corrects advances: Clear fetches the next
 * number and the worker list, SaveAdvance validates, asks, saves and keeps the saved number on the
 * form, and a double-click on a grid row loads it for editing; isNew_ tells the save whether the
 * advance is new. AdvanceRecoveryTab filters workers by status, lists a worker's advances and the
 * recoveries of the chosen one, and prints a recovery report. SettledRows colours the advances
 * that have nothing left to recover.
 */
#include "workers/AdvancesTab.h"

#include <QButtonGroup>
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
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "workers/Advances.h"
#include "workers/WorkerCommon.h"

namespace vantora {
namespace {

// The grid column of an advance's balance.
constexpr int kBalanceColumn = 6;

// Paints an advance with nothing left to recover green, with white text.
class SettledRows : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The balance column of the painted cell's row is read for each cell, so the whole row
        // takes the colour, not just the balance.
        const QString balance = index.model()->index(index.row(), kBalanceColumn).data().toString();
        const std::optional<Money> left = Money::Parse(balance);
        // A balance that does not parse keeps the default colours; only a parsed balance not above
        // Money() is painted.
        if (!left || *left > Money()) return;
        option->backgroundBrush = QColor(0, 128, 0);
        option->palette.setColor(QPalette::Text, Qt::white);
    }
};

}  // namespace

AdvancesTab::AdvancesTab(AppContext& ctx, QWidget* parent) : WorkerTab(ctx, parent) {
    setObjectName(QStringLiteral("tabAdvances"));
    auto* frame = new QGroupBox(QStringLiteral("Add Advance"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    number_ = FormBox(frame, "Text1");
    // Read-only because the number comes only from NextAdvanceNumber or a loaded row.
    number_->setReadOnly(true);
    date_ = DateBox(frame, "DTP", WorkersToday());
    worker_ = ChoiceList(frame, "Combo1");
    amount_ = FormBox(frame, "Text2");
    installment_ = FormBox(frame, "Text3");
    for (QLineEdit* box : {amount_, installment_}) {
        // Digits only and right-aligned, as amounts.
        ApplyKeyFilter(box, KeyFilter::DigitsOnly);
        box->setAlignment(Qt::AlignRight);
    }
    remarks_ = FormBox(frame, "Text4");
    save_ = FormButton(frame, "cmdSave", "Save");
    auto* clear = FormButton(frame, "cmdClear", "Clear");
    auto* close = FormButton(frame, "cmdClose", "Close");

    auto* fields = new QGridLayout(frame);
    // captions and boxes pair by index for the six rows. The buttons go in row 6, and stretching
    // row 7 keeps the fields at the top.
    const char* captions[] = {
        "Adv ID:", "Date:", "Worker:", "Adv. Amount:", "Monthly Installment:", "Remarks:"};
    QWidget* boxes[] = {number_, date_, worker_, amount_, installment_, remarks_};
    for (int i = 0; i < 6; ++i) {
        fields->addWidget(new QLabel(QLatin1String(captions[i]), frame), i, 0);
        fields->addWidget(boxes[i], i, 1);
    }
    fields->addLayout(ButtonRow({save_, clear, close}), 6, 0, 1, 2);
    fields->setRowStretch(7, 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MsAdv"));
    grid_->SetColumnWidthsTwips({495, 540, 3060, 615, 1350, 1215, 1125, 3570});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(grid_, 1);

    // Enter steps from worker through remarks and then reaches Save.
    EnterMovesNext({worker_, amount_, installment_, remarks_}, save_);
    connect(save_, &QPushButton::clicked, this, &AdvancesTab::SaveAdvance);
    connect(clear, &QPushButton::clicked, this, [this] { ClearScreen(); });
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
    connect(grid_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { LoadRow(index.row()); });
}

void AdvancesTab::Clear() {
    for (QLineEdit* box : {amount_, installment_, remarks_}) box->clear();
    date_->setDate(WorkersToday());
    // Re-enabled because LoadRow locks the date of a loaded advance; with isNew_ true, the next
    // save creates an advance.
    date_->setEnabled(true);
    isNew_ = true;
    // If the database fails, the message is shown and the number and the list keep what they held.
    Guard(QStringLiteral("Advances"), [this] {
        number_->setText(QString::number(NextAdvanceNumber(ctx_.db)));
        FillCombo(worker_, WorkerItems(ctx_.db, {}));
    });
}

void AdvancesTab::ApplyRights() {
    save_->setEnabled(Can("Acc_WR_S"));
}

QWidget* AdvancesTab::FirstBox() const {
    return amount_;
}

void AdvancesTab::Refresh() {
    // Without the read right, the grid shows only its headings.
    Guard(QStringLiteral("Advances"), [this] { FillGrid(grid_, OpenAdvances(), Can("Acc_WR_R")); });
}

void AdvancesTab::SaveAdvance() {
    AdvanceInput in;
    in.number = number_->text().toLongLong();
    in.isNew = isNew_;
    in.worker = WorkerOfItem(worker_->currentText(), true);
    in.amount = amount_->text();
    in.installment = installment_->text();
    in.remarks = remarks_->text();
    const QDate today = WorkersToday();
    // Validation gets the same today as the save, so both judge the advance by one date.
    if (!Passes(QStringLiteral("Save"), [&] { return ValidateAdvance(ctx_.db, in, today); }))
        return;
    const Refusal question = SaveAdvanceQuestion();
    // Ask defaults to No, so Enter alone does not save.
    if (!Messages::Ask(this, question.title, question.text)) return;
    qint64 saved = 0;
    // The vantora:: qualifier is needed because inside this member the name SaveAdvance would find
    // the member function, not the free one that saves.
    if (!Save(QStringLiteral("Save"), [&] { saved = vantora::SaveAdvance(ctx_.db, in, today); }))
        return;
    StatusNote(this, QStringLiteral("Advance %1 saved").arg(saved));
    // The same advance stays on the form: a second Save corrects it.
    number_->setText(QString::number(saved));
    // The form now holds an existing advance, so the next save corrects it instead of adding one.
    isNew_ = false;
    Refresh();
    emit recordsChanged();
}

void AdvancesTab::LoadRow(int row) {
    // Editing needs the edit right, and a negative row means no row was hit. The advance number is
    // read from grid column 3.
    if (!Can("Acc_WR_E") || row < 0) return;
    const qint64 number = grid_->Cell(row, 3).toLongLong();
    Guard(QStringLiteral("Edit"), [&] {
        const std::optional<LoadedAdvance> loaded = LoadAdvance(ctx_.db, number);
        // An advance that is no longer found leaves the form as it was.
        if (!loaded) return;
        number_->setText(QString::number(number));
        isNew_ = false;
        date_->setDate(loaded->date);
        // A loaded advance keeps its date; Clear enables the date box again.
        date_->setEnabled(false);
        ChooseWorker(worker_, loaded->input.worker, WorkerItem(ctx_.db, loaded->input.worker, true),
                     true);
        amount_->setText(loaded->input.amount);
        installment_->setText(loaded->input.installment);
        remarks_->setText(loaded->input.remarks);
    });
}

AdvanceRecoveryTab::AdvanceRecoveryTab(AppContext& ctx, QWidget* parent) : WorkerTab(ctx, parent) {
    setObjectName(QStringLiteral("tabAdvanceRecovery"));
    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), this);
    criteria->setObjectName(QStringLiteral("Frame2"));
    worker_ = ChoiceList(criteria, "Combo2");
    active_ = OptionButton(criteria, "Option1", "Active Only");
    inactive_ = OptionButton(criteria, "Option2", "Non Active");
    auto* all = OptionButton(criteria, "Option3", "All Workers");
    auto* status = new QButtonGroup(this);
    // The button group makes the three options exclusive; each click refills the worker list and
    // then the grids.
    for (QRadioButton* option : {active_, inactive_, all}) {
        status->addButton(option);
        connect(option, &QRadioButton::clicked, this, &AdvanceRecoveryTab::FillWorkers);
    }
    // setChecked does not emit clicked, so FillWorkers does not run during construction.
    active_->setChecked(true);
    report_ = FormButton(criteria, "cmdReport", "Report");
    auto* close = FormButton(criteria, "WanButton1", "Close");
    auto* fields = new QGridLayout(criteria);
    fields->addWidget(new QLabel(QStringLiteral("Worker:"), criteria), 0, 0);
    fields->addWidget(worker_, 0, 1);
    auto* options = new QHBoxLayout;
    for (QRadioButton* option : {active_, inactive_, all}) options->addWidget(option);
    fields->addLayout(options, 1, 1);
    fields->addLayout(ButtonRow({report_, close}), 0, 2, 2, 1);
    fields->setColumnStretch(3, 1);

    advances_ = new Grid(this);
    advances_->setObjectName(QStringLiteral("MSAL"));
    advances_->SetColumnWidthsTwips({495, 555, 990, 750, 450, 645, 750, 2700});
    // Parented to the grid, so it is deleted with the grid.
    advances_->setItemDelegate(new SettledRows(advances_));
    recoveries_ = new Grid(this);
    recoveries_->setObjectName(QStringLiteral("MSAR"));
    recoveries_->SetColumnWidthsTwips({510, 930, 1545, 1500, 4200});
    auto* lists = new QHBoxLayout;
    lists->addWidget(advances_, 1);
    lists->addWidget(recoveries_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addLayout(lists, 1);

    // Each user change of worker refills both grids. Clear and FillWorkers block this signal while
    // they refill the list, so no refresh runs for each item added.
    connect(worker_, &QComboBox::currentIndexChanged, this, &AdvanceRecoveryTab::Refresh);
    connect(advances_, &QAbstractItemView::clicked, this, &AdvanceRecoveryTab::ShowRecoveries);
    connect(report_, &QPushButton::clicked, this, &AdvanceRecoveryTab::PrintReport);
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
}

void AdvanceRecoveryTab::Clear() {
    active_->setChecked(true);
    // The blocker lasts to the end of Clear, so refilling the list runs no Refresh. The option
    // goes back to Active without running FillWorkers.
    const QSignalBlocker quiet(worker_);
    WorkerList list;
    list.idFirst = false;
    Guard(QStringLiteral("Worker"), [&] { FillCombo(worker_, WorkerItems(ctx_.db, list)); });
}

void AdvanceRecoveryTab::FillWorkers() {
    WorkerList list;
    list.idFirst = false;
    list.status = active_->isChecked()     ? StatusFilter::Active
                  : inactive_->isChecked() ? StatusFilter::NonActive
                                           : StatusFilter::All;
    {
        // The inner scope ends the blocker before the single Refresh, so later user changes of
        // worker signal again.
        const QSignalBlocker quiet(worker_);
        Guard(QStringLiteral("Worker"), [&] { FillCombo(worker_, WorkerItems(ctx_.db, list)); });
    }
    Refresh();
}

void AdvanceRecoveryTab::ApplyRights() {
    report_->setEnabled(Can("Acc_WR_R"));
}

QWidget* AdvanceRecoveryTab::FirstBox() const {
    return worker_;
}

void AdvanceRecoveryTab::Refresh() {
    const qint64 worker = WorkerOfItem(worker_->currentText(), false);
    Guard(QStringLiteral("Advance Recovery"), [&] {
        FillGrid(advances_, WorkerAdvances(worker), Can("Acc_WR_R"));
        // Selecting the first row, column 1, makes that advance the chosen one, so its recoveries
        // show without a click.
        if (advances_->model()->rowCount() > 0)
            advances_->setCurrentIndex(advances_->model()->index(0, 1));
    });
    // Runs outside the Guard, so the recoveries are refreshed even when filling the advances
    // failed.
    ShowRecoveries();
}

qint64 AdvanceRecoveryTab::ChosenAdvance() const {
    const int row = advances_->currentIndex().row();
    // Column 1 of the advances grid holds the advance number; with no current row the result is 0.
    return row < 0 ? 0 : advances_->Cell(row, 1).toLongLong();
}

void AdvanceRecoveryTab::ShowRecoveries() {
    Guard(QStringLiteral("Advance Recovery"),
          [this] { FillGrid(recoveries_, AdvanceRecoveries(ChosenAdvance()), Can("Acc_WR_R")); });
}

void AdvanceRecoveryTab::PrintReport() {
    Guard(QStringLiteral("Print Error"), [this] {
        // The report is built for the chosen advance, which is 0 when none is chosen; an empty
        // result shows nothing.
        const std::optional<Report> report =
            rptAdvRec(ctx_.db, ctx_.session, ctx_.dataDir, WorkersToday(), ChosenAdvance());
        if (report) ShowReport(this, *report);
    });
}

}  // namespace vantora
