/*
 * Works out installment-plan figures and the text the plan boxes of the New Deal tab show.
 * ComputePlan does its arithmetic in 128-bit integers on Money's raw values. The Leave functions
 * normalise a box as it loses focus. ComputePlanBoxes parses the typed boxes, derives the financed
 * amount and hands it to ComputePlan.
 */
#include "deals/Plan.h"

#include <limits>

#include "common/TextNumbers.h"
#include "common/TypedAmounts.h"
#include "recovery/AmountInWords.h"

namespace vantora {
namespace {

// One hundred percent in the raw scale of a markup, so total = financed x (100 + rate) / 100 can
// be done on raw values.
constexpr __int128 kHundred = static_cast<__int128>(100) * Money::kScale;

// numerator / denominator to whole units, halves away from zero; nothing beyond what a Money holds.
std::optional<Money> WholeUnits(__int128 numerator, __int128 denominator) {
    const __int128 limit = std::numeric_limits<std::int64_t>::max() / Money::kScale;
    // The truncated whole-unit result is kept one unit inside the int64 range, so the rounded
    // value still fits a Money.
    const __int128 units = numerator / denominator / Money::kScale;
    if (units > limit - 1 || units < -(limit - 1)) return std::nullopt;
    return DivideRounded(numerator, denominator, 0, Rounding::HalfAwayFromZero);
}

// An amount larger than a box takes counts as 0 here; the save refuses it.
Money TypedAmountOrZero(const QString& typed) {
    return TypedAmount(typed).value_or(Money());
}

}  // namespace

std::optional<PlanFigures> ComputePlan(int formula, Money financed, Money markupPercent,
                                       int months) {
    if (months <= 0) return std::nullopt;
    __int128 rate = markupPercent.raw();  // percent in ten-thousandths
    if (formula == 2) {
        // Example: 2.5% over 12 months gives 30%; on 10000 financed the total is 13000 and the
        // installment 13000 / 12 = 1083.33, rounded to 1083.
        rate *= months;
    } else if (formula != 1) {
        return std::nullopt;
    }
    const std::optional<Money> total =
        WholeUnits(static_cast<__int128>(financed.raw()) * (kHundred + rate), kHundred);
    if (!total) return std::nullopt;
    const Money installment = DivideRounded(total->raw(), months, 0, Rounding::HalfAwayFromZero);
    return PlanFigures{*total, installment};
}

Refusal MarkupLimitWarning() {
    return Refusal{
        Icon::Warning, QStringLiteral("Max Limit"),
        QStringLiteral("Maximum Markup rate in this formula is : %1. Can not exceed from that.")
            .arg(kMaxMarkup),
        QStringLiteral("txtMarkup")};
}

Money TypedMarkup(const QString& typed) {
    // Text with no leading number counts as one above the maximum. Leaving the box then cuts it to
    // 70 with the warning, and ComputePlanBoxes prices the plan at 71%.
    return Money::ParseLeading(typed).value_or(Money::FromWhole(kMaxMarkup + 1));
}

MarkupLeft LeaveMarkup(const QString& typed, Money formulaDefault) {
    const Money markup = TypedMarkup(typed);
    // Blank, zero or a negative markup all fall back to the formula's default, shown in plain
    // form.
    if (typed.trimmed().isEmpty() || markup <= Money())
        return {formulaDefault.FormatPlain(), std::nullopt};
    if (markup > Money::FromWhole(kMaxMarkup))
        return {QString::number(kMaxMarkup), MarkupLimitWarning()};
    return {typed, std::nullopt};
}

QString LeaveDownPayment(const QString& typed) {
    return typed.trimmed().isEmpty() ? QStringLiteral("0") : typed;
}

QString LeaveMonths(const QString& typed) {
    return typed.trimmed().isEmpty() ? QString::number(kDefaultMonths) : typed;
}

PlanBoxes ComputePlanBoxes(const PlanBoxesInput& in) {
    PlanBoxes boxes;
    boxes.financed = TypedAmountOrZero(in.price) - TypedAmountOrZero(in.downPayment);
    boxes.financedText = boxes.financed.FormatPlain();
    boxes.priceInWords = NumberToText(in.price);
    const qint64 months = LeadingInt(in.months);
    // Months that do not fit an int are treated like zero: only the financed amount and the words
    // are filled.
    if (months <= 0 || months > std::numeric_limits<int>::max()) return boxes;
    boxes.plan =
        ComputePlan(in.formula, boxes.financed, TypedMarkup(in.markup), static_cast<int>(months));
    if (boxes.plan) {
        boxes.totalText = boxes.plan->total.FormatNoGroup0();
        boxes.installmentText = boxes.plan->installment.FormatNoGroup0();
    }
    return boxes;
}

}  // namespace vantora
