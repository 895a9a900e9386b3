#pragma once

#include <QString>

namespace vantora {

// A WhatsApp number as stored with a customer, made into the international form the chat link
// takes: spaces, dashes, brackets and "+" removed, a leading "0" (or "0092") made "92", "92" put
// in front of a number without it. A number that cannot be a mobile number in that form (letters,
// too few or too many digits) is refused with the reason, so that nothing is sent to a wrong one.
struct NormalisedNumber {
    QString number;   // the digits for the link; empty when refused
    QString refusal;  // why it was refused; empty when usable
    bool ok() const { return refusal.isEmpty(); }
};

NormalisedNumber NormaliseWhatsAppNumber(const QString& stored);

}  // namespace vantora
