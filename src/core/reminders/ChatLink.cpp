/*
 * Builds click-to-chat links. EncodeMessageText escapes the characters that would break the query.
 * ChatLink appends the number and the encoded text to the base, and QUrl's tolerant mode handles
 * the rest.
 */
#include "reminders/ChatLink.h"

namespace vantora {

QString EncodeMessageText(const QString& text) {
    QString t = text;
    // The "%" is replaced first, so the escapes added afterwards are not escaped a second time.
    t.replace(u'%', QStringLiteral("%25"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("%0A"));
    t.replace(u'\r', QStringLiteral("%0A"));
    t.replace(u'\n', QStringLiteral("%0A"));
    t.replace(u' ', QStringLiteral("%20"));
    t.replace(u'&', QStringLiteral("%26"));
    t.replace(u'#', QStringLiteral("%23"));
    return t;
}

QUrl ChatLink(const QString& normalisedNumber, const QString& text) {
    return QUrl(QLatin1String(kClickToChatBase) + normalisedNumber + QStringLiteral("?text=") +
                    EncodeMessageText(text),
                QUrl::TolerantMode);
}

}  // namespace vantora
