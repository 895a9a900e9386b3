#include "deals/Plan.h"

namespace vantora {

std::optional<PlanFigures> ComputePlan(int formula, Money financed, Money markupPercent, int months) {
    if (months <= 0) return std::nullopt;
    __int128 rate = markupPercent.raw();  // percent in ten-thousandths
    if (formula == 2) {
        rate *= months;
    } else if (formula != 1) {
        return std::nullopt;
    }
    const __int128 hundred = static_cast<__int128>(100) * Money::kScale;
    const Money total =
        DivideRounded(static_cast<__int128>(financed.raw()) * (hundred + rate), hundred, 0, Rounding::HalfAwayFromZero);
    const Money installment = DivideRounded(total.raw(), months, 0, Rounding::HalfAwayFromZero);
    return PlanFigures{total, installment};
}

}  // namespace vantora
