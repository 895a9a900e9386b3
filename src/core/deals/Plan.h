#pragma once

#include <optional>

#include "common/Money.h"

namespace vantora {

// The figures of an installment plan. Formula 1 charges the markup once over the whole term,
// formula 2 for every month: rate = markup (x months); total = financed x (1 + rate / 100) and
// installment = total / months, both rounded to whole units with halves away from zero.
struct PlanFigures {
    Money total;
    Money installment;
};

// markupPercent is a percentage held with four decimals (2.5% is Money::Parse("2.5")). No plan for
// an unknown formula or zero months.
std::optional<PlanFigures> ComputePlan(int formula, Money financed, Money markupPercent, int months);

}  // namespace vantora
