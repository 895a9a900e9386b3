#include "recovery/RecoverySplit.h"

namespace vantora {

RecoverySplit SplitRecovery(Money received, Money financed, Money monthlyInstallment, int months) {
    const __int128 installments = static_cast<__int128>(monthlyInstallment.raw()) * months;
    if (installments == 0) return {Money(), received};  // no plan to split by: all of it is profit
    const __int128 numerator = static_cast<__int128>(received.raw()) * financed.raw();
    const Money principal = DivideRounded(numerator, installments, 2, Rounding::HalfEven);
    return {principal, received - principal};
}

}  // namespace vantora
