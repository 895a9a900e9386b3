/*
 * Turns a percentage held as Money into a holder's cent share of an amount, and into the stored
 * number.
 */
#include "shareholders/InvestorShares.h"

namespace vantora {

Money InvestorShare(Money amount, Money percent) {
    return MulDiv(amount, percent.raw(), 100 * Money::kScale, 2, Rounding::HalfEven);
}

QVariant PercentToDb(Money percent) {
    return static_cast<double>(percent.raw()) / Money::kScale;
}

}  // namespace vantora
