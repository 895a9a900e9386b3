/*
 * Builds and runs the Suppliers tab: four boxes and an Active box beside a grid of suppliers.
 * Clear resets the form to a new record with the next free number. Save reads the form into a
 * SupplierInput, validates, asks, stores and refreshes. A double-click loads a grid row when
 * canEdit_ allows it, and Report builds rptSuppliers and previews it. isNew_ goes into each save;
 * it turns false after a save or load and true again on Clear.
 */
#include "masterdata/SuppliersTab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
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

SuppliersTab::SuppliersTab(AppContext& ctx, QWidget* parent)
    : MasterTab(ctx, parent),
      text16_(FormBox(nullptr, "Text16")),
      text10_(FormBox(nullptr, "Text10")),
      text17_(FormBox(nullptr, "Text17")),
      text18_(FormBox(nullptr, "Text18")),
      check2_(new QCheckBox(QStringLiteral("Active"))),
      save_(FormButton(nullptr, "WanButton1", "Save")),
      delete_(FormButton(nullptr, "WanButton2", "Delete")),
      report_(FormButton(nullptr, "cmdReport", "Report")),
      msSupp_(new Grid) {
    setObjectName(QStringLiteral("tabSuppliers"));
    // The SID is only set by Clear, Save or a loaded row.
    text16_->setReadOnly(true);
    LimitToColumns("Suppliers", {{text10_, "SName"}, {text17_, "Contact"}, {text18_, "Address"}});
    check2_->setObjectName(QStringLiteral("Check2"));
    // New suppliers start active; Clear restores this.
    check2_->setChecked(true);
    msSupp_->setObjectName(QStringLiteral("MSSupp"));

    auto* frame = new QGroupBox(QStringLiteral("Suppliers"));
    auto* fields = new QGridLayout;
    // One caption per row, rows 0 to 4. The pairs hold QWidget so the checkbox fits beside the
    // line edits.
    const std::pair<const char*, QWidget*> rows[] = {{"SID:", text16_},
                                                     {"Name:", text10_},
                                                     {"Contact #", text17_},
                                                     {"Address:", text18_},
                                                     {"Status:", check2_}};
    int row = 0;
    for (const auto& [caption, box] : rows) {
        fields->addWidget(new QLabel(QLatin1String(caption)), row, 0);
        fields->addWidget(box, row++, 1);
    }

    auto* cmdClear = FormButton(nullptr, "WanButton5", "Clear");
    auto* cmdClose = FormButton(nullptr, "WanButton6", "Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {save_, cmdClear, delete_, report_, cmdClose}) buttons->addWidget(b);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(fields);
    frameLayout->addLayout(buttons);
    frameLayout->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 2);
    layout->addWidget(msSupp_, 3);

    // The read-only SID and the checkbox are left out of the Enter chain.
    EnterMovesNext({text10_, text17_, text18_}, save_);
    connect(save_, &QPushButton::clicked, this, &SuppliersTab::Save);
    connect(delete_, &QPushButton::clicked, this, &SuppliersTab::Delete);
    connect(report_, &QPushButton::clicked, this, &SuppliersTab::PrintReport);
    connect(cmdClear, &QPushButton::clicked, this, &SuppliersTab::ClearClicked);
    // Re-emits the click as closeRequested for whoever owns the tab.
    connect(cmdClose, &QPushButton::clicked, this, &MasterTab::closeRequested);
    connect(msSupp_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { LoadRow(index.row()); });
}

void SuppliersTab::Clear() {
    for (QLineEdit* box : {text16_, text10_, text17_, text18_}) box->clear();
    check2_->setChecked(true);
    isNew_ = true;
    // A database failure here leaves the SID empty.
    Guard(QStringLiteral("Clear"),
          [this] { text16_->setText(QString::number(NextSupplierNumber(ctx_.db))); });
}

void SuppliersTab::Refresh() {
    Guard(QStringLiteral("Suppliers"), [this] {
        const Statement list = SupplierList();
        msSupp_->Fill(ctx_.db, list);
    });
    // Seven widths in twips, the first of them zero; they are set even if the fill failed.
    msSupp_->SetColumnWidthsTwips({0, 600, 2600, 1600, 2800, 1300, 700});
}

QWidget* SuppliersTab::FirstBox() const { return text10_; }

void SuppliersTab::ApplyRights() {
    save_->setEnabled(Can("MST_Save"));
    delete_->setEnabled(Can("MST_Del"));
    report_->setEnabled(Can("MST_Rep"));
    canEdit_ = Can("MST_Edit");
}

void SuppliersTab::ClearClicked() {
    // This tab has no search box, so ClearScreen gets none.
    ClearScreen();
}

void SuppliersTab::Save() {
    SupplierInput input;
    input.number = text16_->text().toLongLong();
    input.isNew = isNew_;
    input.name = text10_->text();
    input.contact = text17_->text();
    input.address = text18_->text();
    input.active = check2_->isChecked();
    // ConfirmSave is false on a refusal or a No answer; nothing is stored then.
    if (!ConfirmSave(ValidateSupplier(input))) return;
    qint64 saved = 0;
    // On failure isNew_ and the form stay unchanged.
    if (!Guard(QStringLiteral("Save"), [&] { saved = SaveSupplier(ctx_.db, input); })) return;
    // Shows the number the save returned, then marks the form as an existing record.
    text16_->setText(QString::number(saved));
    isNew_ = false;
    StatusNote(this, QStringLiteral("Supplier %1 saved").arg(saved));
    Refresh();
}

void SuppliersTab::Delete() {
    const qint64 number = text16_->text().toLongLong();
    Guard(QStringLiteral("Delete"), [&] {
        // Unlike the pay types tab, no existence check comes first, so an empty SID (0) still goes
        // to the deletable check and the question.
        if (!ConfirmDelete(CheckSupplierDeletable(ctx_.db, number),
                           QStringLiteral("Do you want to delete this Supplier?")))
            return;
        DeleteSupplier(ctx_.db, number);
        StatusNote(this, QStringLiteral("Supplier %1 deleted").arg(number));
        Refresh();
    });
}

void SuppliersTab::PrintReport() {
    Report report;
    // A failed report build shows under the title Print Error, and nothing is previewed.
    if (!Guard(QStringLiteral("Print Error"),
               [&] { report = rptSuppliers(ctx_.db, ctx_.session, ctx_.dataDir); }))
        return;
    ShowReport(this, report);
}

void SuppliersTab::LoadRow(int row) {
    if (!canEdit_) return;
    // Column 1 of the grid holds the supplier number.
    const qint64 number = msSupp_->Cell(row, 1).toLongLong();
    Guard(QStringLiteral("Edit"), [&] {
        const auto loaded = LoadSupplier(ctx_.db, number);
        if (!loaded) return;
        text16_->setText(QString::number(loaded->number));
        text10_->setText(loaded->name);
        text17_->setText(loaded->contact);
        text18_->setText(loaded->address);
        // Active comes from the record, so loading an inactive supplier unticks the box.
        check2_->setChecked(loaded->active);
        isNew_ = false;
    });
}

}  // namespace vantora
