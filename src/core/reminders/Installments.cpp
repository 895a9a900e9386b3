/*
 * Works out the installment a deal is at: the whole installments covered plus one, due that many
 * months minus one after the first date, or none once every installment is covered.
 */
#include "reminders/Installments.h"

namespace vantora {

std::optional<InstallmentDue> CurrentInstallment(Money recovered, Money monthly, int months,
                                                 QDate first) {
    if (monthly.raw() <= 0 || !first.isValid()) return std::nullopt;
    const qint64 covered = recovered.raw() <= 0 ? 0 : recovered.raw() / monthly.raw();
    if (covered >= months) return std::nullopt;
    const int n = static_cast<int>(covered) + 1;
    return InstallmentDue{n, first.addMonths(n - 1)};
}

}  // namespace vantora
