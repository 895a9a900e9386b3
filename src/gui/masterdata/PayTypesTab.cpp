/*
 * Builds and runs the Payment Types tab: five boxes and four buttons beside a grid of pay methods.
 * Clear empties the form, marks it new and fetches the next free number. Save reads the boxes into
 * a PayMethodInput, validates, asks, stores and refreshes the grid. A double-click loads a grid
 * row into the form. isNew_ goes into each save and turns false after a save or load. canEdit_
 * starts false and only ApplyRights sets it.
 */
#include "masterdata/PayTypesTab.h"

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
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {

// Widgets start without a parent and are parented when their layouts are installed on the frame
// and on this tab.
PayTypesTab::PayTypesTab(AppContext& ctx, QWidget* parent)
    : MasterTab(ctx, parent),
      text13_(FormBox(nullptr, "Text13")),
      text14_(FormBox(nullptr, "Text14")),
      text12_(FormBox(nullptr, "Text12")),
      text11_(FormBox(nullptr, "Text11")),
      text15_(FormBox(nullptr, "Text15")),
      cmdSave3_(FormButton(nullptr, "cmdSave3", "Save")),
      cmdDel3_(FormButton(nullptr, "cmdDel3", "Delete")),
      msfg_(new Grid) {
    setObjectName(QStringLiteral("tabPayTypes"));
    // The ID is only ever set by Clear, Save or a loaded row, never typed.
    text13_->setReadOnly(true);
    LimitToColumns("PayMethods",
                   {{text14_, "PayMethod"}, {text12_, "RefName"}, {text11_, "AccNo"}, {text15_, "AccTitle"}});
    msfg_->setObjectName(QStringLiteral("MSFG"));

    auto* frame = new QGroupBox(QStringLiteral("Payment Types"));
    auto* fields = new QGridLayout;
    // Caption and box pairs are placed one per grid row; row ends at 5, so the hint and the
    // examples take rows 5 and 6 across both columns.
    const std::pair<const char*, QLineEdit*> rows[] = {{"ID:", text13_},
                                                       {"Payment Type:", text14_},
                                                       {"Bank Name:", text12_},
                                                       {"Account No.", text11_},
                                                       {"Account Title", text15_}};
    int row = 0;
    for (const auto& [caption, box] : rows) {
        fields->addWidget(new QLabel(QLatin1String(caption)), row, 0);
        fields->addWidget(box, row++, 1);
    }
    auto* hint = new QLabel(QStringLiteral("Payment Type are:"));
    auto* examples =
        new QLabel(QStringLiteral("Cash, Bank Account,  EasyPaisa, JazzCash, UPaisa etc"));
    examples->setWordWrap(true);
    fields->addWidget(hint, row++, 0, 1, 2);
    fields->addWidget(examples, row++, 0, 1, 2);

    auto* cmdClear3 = FormButton(nullptr, "cmdClear3", "Clear");
    auto* cmdClose3 = FormButton(nullptr, "cmdClose3", "Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSave3_, cmdClear3, cmdDel3_, cmdClose3}) buttons->addWidget(b);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(fields);
    frameLayout->addLayout(buttons);
    frameLayout->addStretch();

    auto* layout = new QHBoxLayout(this);
    // Stretch 2 against 3 gives the form two fifths of the width and the grid three fifths.
    layout->addWidget(frame, 2);
    layout->addWidget(msfg_, 3);

    // The read-only ID box is left out of the Enter chain.
    EnterMovesNext({text14_, text12_, text11_, text15_}, cmdSave3_);
    connect(cmdSave3_, &QPushButton::clicked, this, &PayTypesTab::Save);
    connect(cmdDel3_, &QPushButton::clicked, this, &PayTypesTab::Delete);
    connect(cmdClear3, &QPushButton::clicked, this, &PayTypesTab::ClearClicked);
    connect(cmdClose3, &QPushButton::clicked, this, &MasterTab::closeRequested);
    // Passes the row index; LoadRow reads the record number from column 1.
    connect(msfg_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { LoadRow(index.row()); });
}

void PayTypesTab::Clear() {
    for (QLineEdit* box : {text13_, text14_, text12_, text11_, text15_}) box->clear();
    isNew_ = true;
    // Inside Guard, so a database failure leaves the ID box empty after the boxes were cleared.
    Guard(QStringLiteral("Clear"),
          [this] { text13_->setText(QString::number(NextPayMethodNumber(ctx_.db))); });
}

void PayTypesTab::Refresh() {
    Guard(QStringLiteral("Payment Types"), [this] {
        const Statement list = PayMethodList();
        msfg_->Fill(ctx_.db, list);
    });
    // Outside Guard, so the widths are set even when filling fails; there are six widths, the
    // first of them zero.
    msfg_->SetColumnWidthsTwips({0, 700, 2000, 2000, 1800, 2000});
}

QWidget* PayTypesTab::FirstBox() const { return text14_; }

void PayTypesTab::ApplyRights() {
    cmdSave3_->setEnabled(Can("MST_Save"));
    cmdDel3_->setEnabled(Can("MST_Del"));
    canEdit_ = Can("MST_Edit");
}

void PayTypesTab::ClearClicked() {
    ClearScreen();
}

void PayTypesTab::Save() {
    PayMethodInput input;
    // Empty or non-numeric text gives 0.
    input.number = text13_->text().toLongLong();
    input.isNew = isNew_;
    input.type = text14_->text();
    input.reference = text12_->text();
    input.accountNo = text11_->text();
    input.accountTitle = text15_->text();
    if (!ConfirmSave(ValidatePayMethod(input))) return;
    qint64 saved = 0;
    // On failure the form and isNew_ stay as they were, so saving again repeats the same kind of
    // save.
    if (!Guard(QStringLiteral("Save"), [&] { saved = SavePayMethod(ctx_.db, input); })) return;
    text13_->setText(QString::number(saved));
    isNew_ = false;
    StatusNote(this, QStringLiteral("Payment type %1 saved").arg(saved));
    Refresh();
}

void PayTypesTab::Delete() {
    const qint64 number = text13_->text().toLongLong();
    Guard(QStringLiteral("Delete"), [&] {
        // A number with no record, such as 0 from an empty ID, returns without any message.
        if (!PayMethodExists(ctx_.db, number)) return;
        // Sits inside Guard, so a DbError from the deletable check is shown as well.
        if (!ConfirmDelete(CheckPayMethodDeletable(ctx_.db, number),
                           QStringLiteral("Do you want to delete this payment Method?")))
            return;
        DeletePayMethod(ctx_.db, number);
        StatusNote(this, QStringLiteral("Payment type %1 deleted").arg(number));
        Refresh();
    });
}

void PayTypesTab::LoadRow(int row) {
    // Set by ApplyRights; until then, and without MST_Edit, a double-click does nothing.
    if (!canEdit_) return;
    const qint64 number = msfg_->Cell(row, 1).toLongLong();
    Guard(QStringLiteral("Edit"), [&] {
        const auto loaded = LoadPayMethod(ctx_.db, number);
        // No record found leaves the form as it was.
        if (!loaded) return;
        text13_->setText(QString::number(loaded->number));
        text14_->setText(loaded->type);
        text12_->setText(loaded->reference);
        text11_->setText(loaded->accountNo);
        text15_->setText(loaded->accountTitle);
        isNew_ = false;
    });
}

}  // namespace vantora
