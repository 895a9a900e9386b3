#pragma once

#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"

namespace vantora {

// The figures of an installment plan. Formula 1 charges the markup once over the whole term,
// formula 2 for every month: rate = markup (x months); total = financed x (1 + rate / 100) and
// installment = total / months, both rounded to whole units with halves away from zero.
struct PlanFigures {
    Money total;
    Money installment;
};

// markupPercent is a percentage held with four decimals (2.5% is Money::Parse("2.5")). No plan for
// an unknown formula, zero or fewer months, or figures beyond what an amount holds.
std::optional<PlanFigures> ComputePlan(int formula, Money financed, Money markupPercent,
                                       int months);

// The markup box takes 0 to 70 percent; the months box's spinner 0 to 36 months.
inline constexpr int kMaxMarkup = 70;
inline constexpr int kMaxSpinnerMonths = 36;
// Months a deal may run at most, typed past the spinner.
inline constexpr int kMaxMonths = 999;
// A blank months box counts as 12.
inline constexpr int kDefaultMonths = 12;

// "Maximum Markup rate in this formula is : 70. Can not exceed from that." titled "Max Limit".
Refusal MarkupLimitWarning();

// A markup as typed (leading-number parsing, four decimals).
Money TypedMarkup(const QString& typed);
// Leaving the markup box: blank, 0 or less restores the formula's default; above the maximum it
// is cut to the maximum with the "Max Limit" warning. text is what the box shows afterwards.
struct MarkupLeft {
    QString text;
    std::optional<Refusal> warning;
};
MarkupLeft LeaveMarkup(const QString& typed, Money formulaDefault);
// Leaving the down payment box blank shows 0; leaving the months box blank shows 12.
QString LeaveDownPayment(const QString& typed);
QString LeaveMonths(const QString& typed);

// The plan boxes as the "New Deal" tab shows them after any change of price, down payment, months
// or markup: the financed amount always (plain, unrounded), the total and installment (format "0")
// only when the months are above 0 and the formula is 1 or 2; otherwise those two boxes keep what
// they showed.
struct PlanBoxesInput {
    QString price, downPayment, months, markup;  // as typed
    int formula = 0;                             // the number of the chosen formula
};
struct PlanBoxes {
    Money financed;
    QString financedText;
    std::optional<PlanFigures> plan;
    QString totalText, installmentText;  // empty when there is no plan
    QString priceInWords;                // LbWords: the price in words
};
PlanBoxes ComputePlanBoxes(const PlanBoxesInput& input);

}  // namespace vantora
