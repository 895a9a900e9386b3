#pragma once

#include "common/Money.h"

namespace vantora {

// An installment received, split into the principal it returns and the profit it earns:
// principal = received x financed / (installment x months), rounded to the cent with halves to
// the even cent; profit is the rest.
struct RecoverySplit {
    Money principal;
    Money profit;
};

RecoverySplit SplitRecovery(Money received, Money financed, Money monthlyInstallment, int months);

}  // namespace vantora
