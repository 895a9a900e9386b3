/*
 * Lenient number reading for typed text: LeadingNumberText copies the leading sign, digits and
 * first point into normalised text, and the other functions convert that text, falling back to 0
 * or to a given default.
 */
#include "common/TextNumbers.h"

namespace vantora {

QString LeadingNumberText(QStringView input) {
    int i = 0;
    while (i < input.size() && input[i].isSpace()) ++i;
    QString out;
    if (i < input.size() && (input[i] == QLatin1Char('-') || input[i] == QLatin1Char('+'))) {
        // A plus sign is dropped and a minus sign kept.
        if (input[i] == QLatin1Char('-')) out += QLatin1Char('-');
        ++i;
    }
    bool point = false;
    int digits = 0;
    for (; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            out += c;
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            out += c;
        } else {
            break;
        }
    }
    if (digits == 0) return QStringLiteral("0");
    // A trailing point is cut and a missing leading zero is added: "7." becomes "7", and "-.5"
    // becomes "-0.5".
    if (out.endsWith(QLatin1Char('.'))) out.chop(1);
    if (out.startsWith(QLatin1String("-.")) || out.startsWith(QLatin1Char('.'))) out.insert(out.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    return out;
}

qint64 LeadingInt(QStringView text) {
    const QString number = LeadingNumberText(text);
    const int point = number.indexOf(QLatin1Char('.'));
    bool ok = false;
    // Only the part before the point is converted; a number beyond qint64 fails toLongLong and
    // gives 0.
    const qint64 value = (point < 0 ? number : number.left(point)).toLongLong(&ok);
    return ok ? value : 0;
}

double LeadingDouble(QStringView text) { return LeadingNumberText(text).toDouble(); }

double NumberOr(const QVariant& value, double fallback) {
    if (value.isNull() || !value.isValid()) return fallback;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return fallback;
        bool ok = false;
        const double number = text.toDouble(&ok);
        // Text that is not wholly a number falls back to its leading number, so "7.5kg" gives 7.5
        // and "kg" gives 0, not the fallback.
        return ok ? number : LeadingDouble(text);
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : fallback;
}

}  // namespace vantora
