/*
 * Reads amounts typed into entry boxes through Money::ParseLeading and refuses those outside plus
 * or minus kLargestTypedAmount, with a matching refusal message.
 */
#include "common/TypedAmounts.h"

namespace vantora {

std::optional<Money> TypedAmount(QStringView typed) {
    const std::optional<Money> amount = Money::ParseLeading(typed);
    if (!amount || *amount > kLargestTypedAmount || *amount < -kLargestTypedAmount) return std::nullopt;
    return amount;
}

std::optional<Money> TypedWholeAmount(QStringView typed) {
    const std::optional<Money> amount = TypedAmount(typed);
    if (!amount) return std::nullopt;
    // Integer division truncates toward zero, so -1500.75 gives -1500.
    return Money::FromWhole(amount->raw() / Money::kScale);
}

QString AmountTooLargeText() {
    // The limit is formatted with groups: 999,999,999,999.
    return QStringLiteral("The amount is too large. The largest amount the program takes is %1.")
        .arg(kLargestTypedAmount.FormatWhole());
}

Refusal AmountTooLarge(const QString& title, const QString& focus) {
    return Refusal{Icon::Warning, title, AmountTooLargeText(), focus};
}

}  // namespace vantora
