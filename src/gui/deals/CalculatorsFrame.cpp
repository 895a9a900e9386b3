/*
 * Builds the two calculators as pages of a stacked widget switched by two radio buttons, and
 * recomputes a page whenever one of its input boxes changes. Each computation gathers the page's
 * inputs plus the formula and markup from the PlanFrame, passes them to a calculator function, and
 * writes the results into locked output boxes. Show skips unchanged text, and together with
 * computing_ this stops results written back into input boxes from recursing.
 */
#include "deals/CalculatorsFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "deals/Calculators.h"
#include "deals/DealFormParts.h"
#include "deals/PlanFrame.h"
#include "widgets/EntryHelpers.h"

namespace vantora {
namespace {

// Input boxes take digits only and select their text on focus; a maxLength of 0 leaves the box's
// own limit in place.
QLineEdit* Input(QWidget* parent, const char* name, int maxLength = 0) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight);
    if (maxLength > 0) box->setMaxLength(maxLength);
    ApplyKeyFilter(box, KeyFilter::DigitsOnly);
    SelectAllOnFocus(box);
    return box;
}

// Output boxes are locked and have no textChanged connection, so writing results into them starts
// no computation.
QLineEdit* Output(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight);
    SetLocked(box, true);
    return box;
}

// Writes a result only when it differs from what the box shows, so an unchanged box raises no
// change of its own.
void Show(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

}  // namespace

CalculatorsFrame::CalculatorsFrame(PlanFrame* plan, QWidget* parent)
    : QGroupBox(QStringLiteral("Calculator"), parent), plan_(plan) {
    setObjectName(QStringLiteral("fraCalc"));
    totalOption_ = new QRadioButton(QStringLiteral("Total"), this);
    totalOption_->setObjectName(QStringLiteral("Option6"));
    installmentOption_ = new QRadioButton(QStringLiteral("Instalmnt"), this);
    installmentOption_->setObjectName(QStringLiteral("Option7"));
    totalOption_->setChecked(true);

    auto* total = new QWidget(this);
    total->setObjectName(QStringLiteral("fraTotal"));
    cost_ = Input(total, "Text8");
    downPayment_ = Input(total, "Text7");
    // Months and markup are capped at two digits, so at most 99.
    months_ = Input(total, "Text6", 2);
    markup_ = Input(total, "Text9", 2);
    financed_ = Output(total, "Text2");
    recoverable_ = Output(total, "Text4");
    installment_ = Output(total, "Text5");
    markupAmount_ = Output(total, "Text3");
    auto* totalGrid = new QGridLayout(total);
    totalGrid->setContentsMargins(0, 0, 0, 0);
    AddRow(totalGrid, 0, 0, QStringLiteral("Product Cost"), cost_);
    AddRow(totalGrid, 1, 0, QStringLiteral("Down Payment"), downPayment_);
    AddRow(totalGrid, 2, 0, QStringLiteral("Months"), months_);
    AddRow(totalGrid, 3, 0, QStringLiteral("Markup %"), markup_);
    AddRow(totalGrid, 0, 2, QStringLiteral("Financed Amount"), financed_);
    AddRow(totalGrid, 1, 2, QStringLiteral("Recoverable"), recoverable_);
    AddRow(totalGrid, 2, 2, QStringLiteral("Month Installment"), installment_);
    AddRow(totalGrid, 3, 2, QStringLiteral("Markup Amount"), markupAmount_);

    auto* byInstallment = new QWidget(this);
    byInstallment->setObjectName(QStringLiteral("fraInstalment"));
    cost2_ = Input(byInstallment, "txtCashPrice2");
    installment2_ = Input(byInstallment, "txtMonthly2");
    months2_ = Input(byInstallment, "txtMonths2");
    downPayment2_ = Output(byInstallment, "txtDP2");
    financed2_ = Output(byInstallment, "txtFinance2");
    markupAmount2_ = Output(byInstallment, "txtMarkupAmt2");
    recoverable2_ = Output(byInstallment, "txtRecover2");
    auto* installmentGrid = new QGridLayout(byInstallment);
    installmentGrid->setContentsMargins(0, 0, 0, 0);
    AddRow(installmentGrid, 0, 0, QStringLiteral("Product Cost"), cost2_);
    AddRow(installmentGrid, 1, 0, QStringLiteral("Month Installment"), installment2_);
    AddRow(installmentGrid, 2, 0, QStringLiteral("Months"), months2_);
    AddRow(installmentGrid, 0, 2, QStringLiteral("Down Payment"), downPayment2_);
    AddRow(installmentGrid, 1, 2, QStringLiteral("Financed Amount"), financed2_);
    AddRow(installmentGrid, 2, 2, QStringLiteral("Markup Amount"), markupAmount2_);
    AddRow(installmentGrid, 3, 2, QStringLiteral("Recoverable"), recoverable2_);

    // Page 0 is Total and page 1 is Instalmnt, the indexes the radio toggle selects.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(total);
    pages_->addWidget(byInstallment);

    auto* options = new QHBoxLayout;
    options->addWidget(totalOption_);
    options->addWidget(installmentOption_);
    options->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(pages_);

    // Only totalOption_ is connected: both radio buttons share this parent and are auto-exclusive,
    // so checking installmentOption_ unchecks totalOption_, whose toggled(false) shows page 1.
    connect(totalOption_, &QRadioButton::toggled, this,
            [this](bool on) { pages_->setCurrentIndex(on ? 0 : 1); });
    for (QLineEdit* box : {cost_, downPayment_, months_, markup_})
        connect(box, &QLineEdit::textChanged, this, &CalculatorsFrame::ComputeTotal);
    for (QLineEdit* box : {cost2_, installment2_, months2_})
        connect(box, &QLineEdit::textChanged, this, &CalculatorsFrame::ComputeInstallment);
}

void CalculatorsFrame::FollowPlan(const QString& price, const QString& months) {
    Show(cost2_, price);
    Show(months2_, months);
    // Called explicitly because Show raises no textChanged when the price and months are
    // unchanged, yet the plan's formula or markup may have changed.
    ComputeTotal();
    ComputeInstallment();
}

void CalculatorsFrame::Clear() {
    totalOption_->setChecked(true);
    // cost2_ and months2_ are left as they are, since they follow the plan. Each cleared box
    // triggers a computation through textChanged; the calls below also cover boxes that were
    // already empty.
    for (QLineEdit* box : {cost_, downPayment_, months_, markup_, installment2_}) box->clear();
    ComputeTotal();
    ComputeInstallment();
}

void CalculatorsFrame::ComputeTotal() {
    // When r.reset is set, writing months_ and markup_ below raises textChanged, which calls back
    // here; the flag turns that inner call away so the results are written once.
    if (computing_) return;
    computing_ = true;
    TotalCalculatorInput in;
    in.cost = cost_->text();
    in.downPayment = downPayment_->text();
    in.months = months_->text();
    in.markup = markup_->text();
    // The plan's formula number and markup are read at each call, not stored, so each computation
    // uses the plan as it currently stands.
    in.formula = static_cast<int>(plan_->FormulaNumber());
    in.dealMarkup = plan_->markup()->text();
    in.shownRecoverable = recoverable_->text();
    in.shownInstallment = installment_->text();
    const TotalCalculatorResult r = ComputeTotalCalculator(in);
    if (r.reset) {
        Show(months_, r.months);
        Show(markup_, r.markup);
    }
    Show(financed_, r.financed);
    Show(recoverable_, r.recoverable);
    Show(installment_, r.installment);
    Show(markupAmount_, r.markupAmount);
    computing_ = false;
}

// No reentry guard is needed: every box written here is an Output box with no handler.
void CalculatorsFrame::ComputeInstallment() {
    InstallmentCalculatorInput in;
    in.cost = cost2_->text();
    in.installment = installment2_->text();
    in.months = months2_->text();
    in.markup = plan_->markup()->text();
    in.firstFormula = plan_->FirstFormula();
    const InstallmentCalculatorResult r = ComputeInstallmentCalculator(in);
    Show(downPayment2_, r.downPaymentText);
    Show(financed2_, r.financedText);
    Show(markupAmount2_, r.markupAmountText);
    Show(recoverable2_, r.recoverableText);
}

}  // namespace vantora
