#pragma once

#include <QDate>
#include <optional>

#include "common/Money.h"

namespace vantora {

// The installment a running deal is at: the first one the money received does not fully cover.
struct InstallmentDue {
    int number = 0;  // 1 = the first installment
    QDate dueDate;   // the first installment's date plus (number - 1) calendar months
};

// None when the deal is paid through its last installment, or has no installment amount.
std::optional<InstallmentDue> CurrentInstallment(Money recovered, Money monthly, int months,
                                                 QDate firstInstallment);

}  // namespace vantora
