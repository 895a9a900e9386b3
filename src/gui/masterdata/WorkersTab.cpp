/*
 * Builds and runs the Workers tab: six boxes, a join date and an active box, beside a name search,
 * three status options and a grid. Refresh reads the search text and the chosen option each time
 * and refills the grid. It runs on every change of the search text and on every option click.
 * Clear, Save, Delete, the report and row loading follow the other register tabs. isNew_ marks a
 * new record, and canEdit_, set by ApplyRights, gates loads.
 */
#include "masterdata/WorkersTab.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/AppContext.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "masterdata/Registers.h"
#include "reports/ReportPreview.h"
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// Makes a named radio button. The three options share this tab as parent once laid out, so Qt
// keeps at most one checked.
QRadioButton* Option(const char* name, const char* caption) {
    auto* option = new QRadioButton(QLatin1String(caption));
    option->setObjectName(QLatin1String(name));
    return option;
}

}  // namespace

WorkersTab::WorkersTab(AppContext& ctx, QWidget* parent)
    : MasterTab(ctx, parent),
      text4_(FormBox(nullptr, "Text4")),
      text9_(FormBox(nullptr, "Text9")),
      text5_(FormBox(nullptr, "Text5")),
      text6_(FormBox(nullptr, "Text6")),
      text7_(FormBox(nullptr, "Text7")),
      text8_(FormBox(nullptr, "Text8")),
      dtp_(new QDateEdit),
      check1_(new QCheckBox(QStringLiteral("Is Active?"))),
      cmdSave4_(FormButton(nullptr, "cmdSave4", "Save")),
      cmdDel4_(FormButton(nullptr, "cmdDel4", "Delete")),
      cmdRep3_(FormButton(nullptr, "cmdRep3", "Report")),
      txtSearch_(FormBox(nullptr, "txtSearch")),
      option1_(Option("Option1", "Active Only")),
      option2_(Option("Option2", "Non Active")),
      option3_(Option("Option3", "All Workers")),
      mswr_(new Grid) {
    setObjectName(QStringLiteral("tabWorkers"));
    // The ID is only set by Clear, Save or a loaded row.
    text4_->setReadOnly(true);
    LimitToColumns("Workers", {{text9_, "WName"}, {text5_, "Contact"}, {text6_, "CNIC"}, {text7_, "Address"}});
    ApplyKeyFilter(text8_, KeyFilter::DecimalOnly);
    dtp_->setObjectName(QStringLiteral("DTP"));
    SetupDatePicker(dtp_);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setChecked(true);
    mswr_->setObjectName(QStringLiteral("MSWR"));

    auto* frame = new QGroupBox(QStringLiteral("Worker Data"));
    auto* fields = new QGridLayout;
    // Seven caption rows fill grid rows 0 to 6, so the active box lands in row 7, column 1, with
    // no caption.
    const std::pair<const char*, QWidget*> rows[] = {
        {"ID:", text4_},      {"Name:", text9_},          {"Contact #", text5_}, {"CNIC #", text6_},
        {"Address:", text7_}, {"Salary/ Wages:", text8_}, {"Join Date:", dtp_}};
    int row = 0;
    for (const auto& [caption, box] : rows) {
        fields->addWidget(new QLabel(QLatin1String(caption)), row, 0);
        fields->addWidget(box, row++, 1);
    }
    fields->addWidget(check1_, row++, 1);

    auto* cmdClear = FormButton(nullptr, "WanButton3", "Clear");
    auto* cmdClose = FormButton(nullptr, "WanButton4", "Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSave4_, cmdClear, cmdDel4_, cmdRep3_, cmdClose})
        buttons->addWidget(b);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(fields);
    frameLayout->addLayout(buttons);
    frameLayout->addStretch();

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search By Name:")));
    search->addWidget(txtSearch_, 1);
    // None of the options starts checked.
    for (QRadioButton* option : {option1_, option2_, option3_}) search->addWidget(option);
    auto* right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(mswr_, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 2);
    // The form takes two fifths of the width, and the search and grid take three fifths.
    layout->addLayout(right, 3);

    // Includes the date picker but not the read-only ID or the active box.
    EnterMovesNext({text9_, text5_, text6_, text7_, text8_, dtp_}, cmdSave4_);
    connect(cmdSave4_, &QPushButton::clicked, this, &WorkersTab::Save);
    connect(cmdDel4_, &QPushButton::clicked, this, &WorkersTab::Delete);
    connect(cmdRep3_, &QPushButton::clicked, this, &WorkersTab::PrintReport);
    connect(cmdClear, &QPushButton::clicked, this, &WorkersTab::ClearClicked);
    connect(cmdClose, &QPushButton::clicked, this, &MasterTab::closeRequested);
    // textChanged also fires on setText and clear, so emptying the search box from ClearScreen
    // refills the grid; each keystroke runs a new query.
    connect(txtSearch_, &QLineEdit::textChanged, this, &WorkersTab::Refresh);
    // clicked fires only on user clicks, so checking an option from code does not refresh.
    for (QRadioButton* option : {option1_, option2_, option3_})
        connect(option, &QRadioButton::clicked, this, &WorkersTab::Refresh);
    connect(mswr_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { LoadRow(index.row()); });
}

void WorkersTab::Clear() {
    for (QLineEdit* box : {text4_, text9_, text5_, text6_, text7_, text8_})
        box->clear();
    // A new worker defaults to today's join date and to active.
    dtp_->setDate(QDate::currentDate());
    check1_->setChecked(true);
    isNew_ = true;
    // A database failure leaves the ID box empty.
    Guard(QStringLiteral("Clear"),
          [this] { text4_->setText(QString::number(NextWorkerNumber(ctx_.db))); });
}

void WorkersTab::Refresh() {
    StatusFilter filter = StatusFilter::All;  // none chosen lists every worker
    // The options are auto-exclusive, so at most one of these holds; Option3 keeps the default.
    if (option1_->isChecked()) filter = StatusFilter::Active;
    if (option2_->isChecked()) filter = StatusFilter::NonActive;
    Guard(QStringLiteral("Workers"), [&] {
        // The statement is built from the database's dialect, the raw search text and the status
        // filter.
        const Statement list = WorkerSearch(ctx_.db.dialect(), txtSearch_->text(), filter);
        mswr_->Fill(ctx_.db, list);
    });
    // Eleven widths in twips, the first of them zero; they are applied even if the fill failed.
    mswr_->SetColumnWidthsTwips({0, 600, 2200, 1500, 1700, 2200, 1100, 1300, 1100, 1100, 700});
}

QWidget* WorkersTab::FirstBox() const { return text9_; }

void WorkersTab::ApplyRights() {
    cmdSave4_->setEnabled(Can("MST_Save"));
    cmdDel4_->setEnabled(Can("MST_Del"));
    cmdRep3_->setEnabled(Can("MST_Rep"));
    canEdit_ = Can("MST_Edit");
}

void WorkersTab::ClearClicked() {
    // Passes txtSearch_ so it is emptied too, which through textChanged refills the grid when it
    // held text.
    ClearScreen(txtSearch_);
}

void WorkersTab::Save() {
    WorkerInput input;
    input.number = text4_->text().toLongLong();
    input.isNew = isNew_;
    input.name = text9_->text();
    input.contact = text5_->text();
    input.cnic = text6_->text();
    input.address = text7_->text();
    // Wages go over as the box's text, not as a number.
    input.wages = text8_->text();
    input.joinDate = dtp_->date();
    input.active = check1_->isChecked();
    if (!ConfirmSave(ValidateWorker(input))) return;
    qint64 saved = 0;
    // On failure the form and isNew_ stay as they were.
    if (!Guard(QStringLiteral("Save"), [&] { saved = SaveWorker(ctx_.db, input); })) return;
    text4_->setText(QString::number(saved));
    isNew_ = false;
    StatusNote(this, QStringLiteral("Worker %1 saved").arg(saved));
    Refresh();
}

void WorkersTab::Delete() {
    const qint64 number = text4_->text().toLongLong();
    Guard(QStringLiteral("Delete"), [&] {
        // No existence check comes first: an empty ID gives 0 and still reaches the deletable
        // check and the question.
        if (!ConfirmDelete(CheckWorkerDeletable(ctx_.db, number),
                           QStringLiteral("Do you want to delete this Worker?")))
            return;
        DeleteWorker(ctx_.db, number);
        StatusNote(this, QStringLiteral("Worker %1 deleted").arg(number));
        Refresh();
    });
}

void WorkersTab::PrintReport() {
    Report report;
    // A failed build shows under Print Error, and no preview opens.
    if (!Guard(QStringLiteral("Print Error"),
               [&] { report = rptWorkers(ctx_.db, ctx_.session, ctx_.dataDir); }))
        return;
    ShowReport(this, report);
}

void WorkersTab::LoadRow(int row) {
    // Without MST_Edit, or before ApplyRights runs, a double-click does nothing.
    if (!canEdit_) return;
    const qint64 number = mswr_->Cell(row, 1).toLongLong();
    Guard(QStringLiteral("Edit"), [&] {
        const auto loaded = LoadWorker(ctx_.db, number);
        if (!loaded) return;
        text4_->setText(QString::number(loaded->number));
        text9_->setText(loaded->name);
        text5_->setText(loaded->contact);
        text6_->setText(loaded->cnic);
        text7_->setText(loaded->address);
        text8_->setText(loaded->wages);
        // An invalid stored date leaves the picker on its previous date, for example today's after
        // a Clear.
        if (loaded->joinDate.isValid()) dtp_->setDate(loaded->joinDate);
        check1_->setChecked(loaded->active);
        isNew_ = false;
    });
}

}  // namespace vantora
