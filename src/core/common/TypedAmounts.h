#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"

namespace vantora {

// An amount as a user typed it into a box: its leading number ("1500 rupees" is 1500, "abc" is
// 0), or nothing when that number is larger than an entry box takes (kLargestTypedAmount).
std::optional<Money> TypedAmount(QStringView typed);
// The same for a box of whole amounts: the whole part of the leading number ("1500.75" is 1500).
std::optional<Money> TypedWholeAmount(QStringView typed);
// "The amount is too large. The largest amount the program takes is 999,999,999,999."
QString AmountTooLargeText();
// The refusal of such an amount, titled by its field, focusing its box.
Refusal AmountTooLarge(const QString& title, const QString& focus);

}  // namespace vantora
