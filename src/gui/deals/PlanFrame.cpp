/*
 * Builds the "Formula and Schedule" group box and keeps its derived figures up to date. Editable
 * boxes are the down payment, months and markup, each spinner-backed where needed, plus a formula
 * combo. Read-only boxes show the financed amount, total and installment, beside an agreement
 * picture box. Any text change in the price box (owned by another frame), down payment, months or
 * markup runs Recompute. Recompute hands the box texts and formula number to ComputePlanBoxes,
 * writes the results back and emits planChanged. An event filter on the editable boxes and the
 * combo tidies each box's text when it loses focus, and keeps typed characters out of the combo.
 */
#include "deals/PlanFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Database.h"
#include "deals/AgreementPicture.h"
#include "deals/DealEntry.h"
#include "deals/DealFormParts.h"
#include "deals/Plan.h"
#include "deals/UpDown.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Messages.h"
#include "widgets/PictureBox.h"

namespace vantora {
namespace {

// A right-aligned line edit carrying the given object name, locked from the start when readOnly is
// set.
QLineEdit* NumberBox(QWidget* parent, const char* name, bool readOnly) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight);
    SetLocked(box, readOnly);
    return box;
}

// A box with its spinner on its right.
QHBoxLayout* WithSpinner(QLineEdit* box, UpDown* spinner) {
    // Zero spacing puts the spinner flush against its box; the stretch factor of 1 gives all spare
    // width to the box.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(box, 1);
    row->addWidget(spinner);
    return row;
}

}  // namespace

PlanFrame::PlanFrame(AppContext& ctx, QLineEdit* price, QWidget* parent)
    : QGroupBox(QStringLiteral("Formula and Schedule"), parent), ctx_(ctx), price_(price) {
    setObjectName(QStringLiteral("fraFormula"));
    downPayment_ = NumberBox(this, "txtDP", false);
    ApplyKeyFilter(downPayment_, KeyFilter::DigitsOnly);
    SelectAllOnFocus(downPayment_);
    financed_ = NumberBox(this, "txtFAmount", true);
    months_ = NumberBox(this, "txtMonths", false);
    // The months spinner drives months_ between 0 and kMaxSpinnerMonths in steps of 1; the markup
    // spinner below does the same up to kMaxMarkup.
    monthsSpinner_ = new UpDown(months_, 0, kMaxSpinnerMonths, 1, this);
    monthsSpinner_->setObjectName(QStringLiteral("UpDown1"));
    formula_ = new QComboBox(this);
    formula_->setObjectName(QStringLiteral("Combo1"));
    markup_ = NumberBox(this, "txtMarkup", false);
    ApplyKeyFilter(markup_, KeyFilter::DecimalOnly);
    markupSpinner_ = new UpDown(markup_, 0, kMaxMarkup, 1, this);
    markupSpinner_->setObjectName(QStringLiteral("UpDown2"));
    total_ = NumberBox(this, "txtTRec", true);
    installment_ = NumberBox(this, "txtMonthly", true);
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);
    installment_->setFont(bold);

    agreement_ = new PictureBox(ctx_, kAgreementPicture, QStringLiteral("Upload Agreemnt"),
                                QStringLiteral("AgImage"), QStringLiteral("CmdAdd"),
                                QStringLiteral("cmdDLD"), QStringLiteral("cmdDelP"), this);
    // The add button is found by the object name "CmdAdd" passed to the PictureBox just above, so
    // the two strings must stay equal.
    agreement_->findChild<QPushButton*>(QStringLiteral("CmdAdd"))
        ->setToolTip(QStringLiteral("Add Agreement Picture in JPG"));
    agreement_->SetDeleteQuestion(DeleteAgreementPictureQuestion().text);

    auto* fields = new QGridLayout;
    AddRow(fields, 0, 0, QStringLiteral("Down Payment:"), downPayment_);
    AddRow(fields, 1, 0, QStringLiteral("Financed Amount :"), financed_);
    fields->addWidget(new QLabel(QStringLiteral("Installment Months:"), this), 2, 0);
    fields->addLayout(WithSpinner(months_, monthsSpinner_), 2, 1);
    AddRow(fields, 3, 0, QStringLiteral("Formula Type:"), formula_);
    fields->addWidget(new QLabel(QStringLiteral("Markup  (%):"), this), 4, 0);
    fields->addLayout(WithSpinner(markup_, markupSpinner_), 4, 1);
    AddRow(fields, 5, 0, QStringLiteral("Total Recoverable:"), total_);
    AddRow(fields, 6, 0, QStringLiteral("Monthly Installment:"), installment_);
    fields->setRowStretch(7, 1);

    agreement_->setMaximumWidth(200);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(agreement_);

    // price_ belongs to the product frame, but its edits are wired here so a new price recomputes
    // the plan too.
    for (QLineEdit* box : {price_, downPayment_, months_, markup_})
        connect(box, &QLineEdit::textChanged, this, &PlanFrame::Recompute);
    connect(formula_, &QComboBox::activated, this, &PlanFrame::FormulaChosen);
    // The casts give the initializer list a single element type. The combo is filtered for its key
    // presses; the three line edits are filtered for their focus-out.
    for (QObject* watched : {static_cast<QObject*>(downPayment_), static_cast<QObject*>(months_),
                             static_cast<QObject*>(markup_), static_cast<QObject*>(formula_)})
        watched->installEventFilter(this);
}

qint64 PlanFrame::FormulaNumber() const {
    return FormulaOfEntry(formula_->currentText());
}

bool PlanFrame::FirstFormula() const {
    return formula_->currentIndex() == 0;
}

void PlanFrame::Clear(const QStringList& formulas) {
    FillCombo(formula_, formulas);
    downPayment_->setText(QStringLiteral("0"));
    months_->setText(QString::number(kDefaultMonths));
    financed_->clear();
    total_->clear();
    installment_->clear();
    // FillCombo leaves the first formula current, so this is that formula's stored markup. Setting
    // it, like the other boxes above, already triggers Recompute; the final call covers the case
    // where no text changed.
    markup_->setText(FormulaMarkup(ctx_.db, FormulaNumber()).FormatPlain());
    agreement_->ClearRecord();
    Recompute();
}

void PlanFrame::ShowStored(const QString& downPayment, const QString& financed,
                           const QString& months, qint64 formula, const QString& formulaText,
                           const QString& markup, const QString& total,
                           const QString& installment) {
    // Finds the first list entry whose formula number equals the stored one; index stays -1 when
    // none matches.
    int index = -1;
    for (int i = 0; i < formula_->count() && index < 0; ++i)
        if (FormulaOfEntry(formula_->itemText(i)) == formula) index = i;
    if (index < 0) {  // a formula no longer in the list keeps its stored name
        formula_->addItem(formulaText);
        index = formula_->count() - 1;
    }
    formula_->setCurrentIndex(index);
    downPayment_->setText(downPayment);
    months_->setText(months);
    markup_->setText(markup);
    // setCurrentIndex does not emit activated, so FormulaChosen never runs here and the stored
    // markup is kept. This Recompute, and those fired by the setText calls above, are then
    // overwritten by the stored figures. planChanged is emitted again afterwards so listeners see
    // the stored values.
    Recompute();
    // The stored figures stand, whatever the boxes would compute today.
    financed_->setText(financed);
    total_->setText(total);
    installment_->setText(installment);
    emit planChanged();
}

// figures locks or unlocks the three editable boxes. partiesAndProduct enables or disables the
// formula combo and both spinners.
void PlanFrame::SetRights(bool partiesAndProduct, bool figures) {
    for (QLineEdit* box : {downPayment_, months_, markup_}) SetLocked(box, !figures);
    formula_->setEnabled(partiesAndProduct);
    monthsSpinner_->setEnabled(partiesAndProduct);
    markupSpinner_->setEnabled(partiesAndProduct);
}

void PlanFrame::Recompute() {
    PlanBoxesInput in;
    in.price = price_->text();
    in.downPayment = downPayment_->text();
    in.months = months_->text();
    in.markup = markup_->text();
    // FormulaNumber is 0 when no formula is chosen; that value is passed on as it is.
    in.formula = static_cast<int>(FormulaNumber());
    const PlanBoxes boxes = ComputePlanBoxes(in);
    financed_->setText(boxes.financedText);
    // The financed amount is always rewritten. Total and installment change only when a plan came
    // out, so otherwise they keep their previous text.
    if (boxes.plan) {
        total_->setText(boxes.totalText);
        installment_->setText(boxes.installmentText);
    }
    emit planChanged();
}

void PlanFrame::FormulaChosen() {
    // A read-only markup keeps its value. On a database error the message is shown and Recompute
    // still runs with the old markup.
    if (!markup_->isReadOnly()) {
        try {
            markup_->setText(FormulaMarkup(ctx_.db, FormulaNumber()).FormatPlain());
        } catch (const DbError& e) {
            Messages::Error(this, QStringLiteral("Formula"), e.text());
        }
    }
    Recompute();
}

bool PlanFrame::eventFilter(QObject* watched, QEvent* event) {
    // For the combo, returning true swallows the key. Enter jumps to the markup box; printable
    // keys are dropped so typing never picks an entry. Other keys, such as the arrows, return
    // false and reach the combo.
    if (watched == formula_ && event->type() == QEvent::KeyPress) {
        // The list is chosen from, never typed into: arrows choose, Enter moves on.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            markup_->setFocus(Qt::TabFocusReason);
            return true;
        }
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
    // qobject_cast yields null for the combo, which LeaveBox ignores, so only the line edits are
    // tidied on focus-out.
    if (event->type() == QEvent::FocusOut) LeaveBox(qobject_cast<QLineEdit*>(watched));
    return QGroupBox::eventFilter(watched, event);
}

void PlanFrame::LeaveBox(QLineEdit* box) {
    // Read-only boxes are left alone. leaving_ stops a second pass when a warning dialog takes the
    // focus and causes another FocusOut on the same box.
    if (!box || box->isReadOnly() || leaving_) return;
    leaving_ = true;  // a warning box takes the focus while it shows
    if (box == downPayment_) {
        // Each box's text is replaced by its tidied form; that setText also fires Recompute
        // through textChanged.
        box->setText(LeaveDownPayment(box->text()));
    } else if (box == months_) {
        box->setText(LeaveMonths(box->text()));
    } else if (box == markup_) {
        try {
            // The typed markup is checked against the chosen formula's stored markup. The returned
            // text is written before any warning shows.
            const MarkupLeft left =
                LeaveMarkup(box->text(), FormulaMarkup(ctx_.db, FormulaNumber()));
            box->setText(left.text);
            if (left.warning) Messages::Refuse(this, *left.warning);
        } catch (const DbError& e) {
            Messages::Error(this, QStringLiteral("Markup"), e.text());
        }
    }
    leaving_ = false;
}

}  // namespace vantora
