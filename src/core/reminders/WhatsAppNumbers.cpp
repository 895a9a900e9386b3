/*
 * Turns a stored mobile number into the twelve-digit form starting with 92 that click-to-chat
 * uses, or gives the reason it cannot.
 */
#include "reminders/WhatsAppNumbers.h"

namespace vantora {
namespace {
// 92 and a ten-digit mobile number (3xx xxxxxxx).
constexpr int kNumberLength = 12;
}  // namespace

NormalisedNumber NormaliseWhatsAppNumber(const QString& stored) {
    QString n = stored.trimmed();
    // Only spaces, dashes, brackets and plus signs are dropped; any other non-digit left over
    // refuses the number.
    for (const QChar c : {u' ', u'-', u'(', u')', u'+'}) n.remove(c);
    if (n.isEmpty()) return {{}, QStringLiteral("no WhatsApp number")};
    for (const QChar c : n)
        if (c < u'0' || c > u'9')
            return {{}, QStringLiteral("the WhatsApp number holds more than digits")};
    // The international call prefix written out: 0092 300 ... is 92 300 ...
    if (n.startsWith(QLatin1String("0092"))) n.remove(0, 2);
    // For example, 0300-1234567 becomes 923001234567, 3001234567 gets 92 put in front, and +92 300
    // 1234567 already starts with 92.
    if (!n.startsWith(QLatin1String("92"))) {
        if (n.startsWith(u'0'))
            n.replace(0, 1, QStringLiteral("92"));
        else
            n.prepend(QStringLiteral("92"));
    }
    if (n.size() < kNumberLength)
        return {{}, QStringLiteral("the WhatsApp number has too few digits")};
    if (n.size() > kNumberLength)
        return {{}, QStringLiteral("the WhatsApp number has too many digits")};
    return {n, {}};
}

}  // namespace vantora
