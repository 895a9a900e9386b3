#pragma once

#include <QString>
#include <QUrl>

namespace vantora {

// WhatsApp's published click-to-chat address; the number and "?text=" follow it.
inline constexpr char kClickToChatBase[] = "https://wa.me/";

// The message text as the link carries it: "%" first, then each line break (CR LF, a lone CR, a
// lone LF) as "%0A", the space, "&" and "#"; every other character as written.
QString EncodeMessageText(const QString& text);

// The click-to-chat link of a normalised number and a message. Characters a URL may not hold as
// they are (letters beyond ASCII, quotes) are percent-encoded by QUrl as UTF-8 when the link is
// handed on, so that every link opens with the exact text.
QUrl ChatLink(const QString& normalisedNumber, const QString& text);

}  // namespace vantora
