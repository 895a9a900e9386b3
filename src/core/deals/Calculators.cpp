/*
 * Turns the text typed into the deal screen's two calculators into figures to show. Typed text is
 * parsed into Money and into months bounded by kMaxMonths. The total calculator reuses ComputePlan
 * for the recoverable and installment. The installment calculator works backwards from a monthly
 * amount in 128-bit arithmetic, so multiplying by the scale cannot overflow. Neither calculator
 * reads or writes stored data.
 */
#include "deals/Calculators.h"

#include <algorithm>

#include "common/TextNumbers.h"
#include "common/TypedAmounts.h"
#include "deals/Plan.h"

namespace vantora {
namespace {

// Text that does not read as an amount counts as 0, so a bad field zeroes its term instead of
// stopping the calculation.
Money Amount(const QString& typed) {
    return TypedAmount(typed).value_or(Money());
}

// A whole number of months, kept within what the arithmetic holds.
qint64 Months(const QString& typed) {
    return std::clamp<qint64>(LeadingInt(typed), -kMaxMonths, kMaxMonths);
}

}  // namespace

TotalCalculatorResult ComputeTotalCalculator(const TotalCalculatorInput& in) {
    TotalCalculatorResult r;
    if (in.cost.trimmed().isEmpty() || in.months.trimmed().isEmpty()) {
        r.reset = true;
        r.months = QString::number(kDefaultMonths);
        r.markup = in.dealMarkup;
        r.financed = r.recoverable = r.installment = r.markupAmount = QStringLiteral("0");
        return r;
    }
    const Money financed = Amount(in.cost) - Amount(in.downPayment);
    r.financed = financed.FormatNoGroup0();
    const std::optional<PlanFigures> plan = ComputePlan(
        in.formula, financed, TypedMarkup(in.markup), static_cast<int>(Months(in.months)));
    Money recoverable = Amount(in.shownRecoverable);
    if (plan) {
        recoverable = plan->total;
        r.recoverable = plan->total.FormatNoGroup0();
        r.installment = plan->installment.FormatNoGroup0();
    } else {
        // When ComputePlan gives no figures, the shown texts come back unchanged, and the markup
        // amount below is measured from the shown recoverable.
        r.recoverable = in.shownRecoverable;
        r.installment = in.shownInstallment;
    }
    r.markupAmount = (recoverable - financed).FormatNoGroup0();
    return r;
}

InstallmentCalculatorResult ComputeInstallmentCalculator(const InstallmentCalculatorInput& in) {
    InstallmentCalculatorResult r;
    const qint64 months = Months(in.months);
    const Money total = Amount(in.installment) * months;
    const __int128 markup = TypedMarkup(in.markup).raw();  // percent in ten-thousandths
    // Example: installment 1,000 over 10 months at 2% with the second formula gives rate 20%,
    // total 10,000, financed 10,000 x 100 / 120 = 8,333.3333, markup 1,666.6667 and recoverable
    // 10,000.
    const __int128 rate = in.firstFormula ? markup : markup * months;
    const __int128 hundred = static_cast<__int128>(100) * Money::kScale;
    // A markup of -100% or lower makes the divisor non-positive, so the division is skipped and
    // financed and markup stay default-constructed.
    if (hundred + rate > 0) {
        r.financed = DivideRounded(static_cast<__int128>(total.raw()) * hundred, hundred + rate, 4,
                                   Rounding::HalfAwayFromZero);
        r.markupAmount = DivideRounded(static_cast<__int128>(r.financed.raw()) * rate, hundred, 4,
                                       Rounding::HalfAwayFromZero);
    }
    r.downPayment = Amount(in.cost) - r.financed;
    r.recoverable = r.financed + r.markupAmount;
    r.downPaymentText = r.downPayment.FormatWhole();
    r.financedText = r.financed.FormatWhole();
    r.markupAmountText = r.markupAmount.FormatWhole();
    r.recoverableText = r.recoverable.FormatWhole();
    return r;
}

}  // namespace vantora
