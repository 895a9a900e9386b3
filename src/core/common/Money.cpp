/*
 * Money arithmetic on a 64-bit count of ten-thousandths: text and database values are parsed into
 * it, and it is rounded and formatted back to text. All rounding goes through DivideRounded, which
 * scales the divisor by a power of ten and lets RoundQuotient settle the half cases in 128-bit
 * integers, so products and quotients do not overflow before they are rounded.
 */
#include "common/Money.h"

#include <QLocale>
#include <cmath>
#include <cstdlib>

namespace vantora {
namespace {

std::int64_t Pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Integer division rounded to nearest: the sign is moved to the numerator and the magnitude is
// divided. A tie goes up in HalfAwayFromZero, and in HalfEven only when the quotient is odd: 25/10
// gives 3 and 2, while 35/10 gives 4 in both.
__int128 RoundQuotient(__int128 num, __int128 den, Rounding rounding) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    const __int128 a = negative ? -num : num;
    __int128 q = a / den;
    const __int128 r = a % den;
    const __int128 twice = r * 2;
    if (twice > den || (twice == den && (rounding == Rounding::HalfAwayFromZero || (q % 2) == 1)))
        ++q;
    return negative ? -q : q;
}

// Digits of the absolute raw value split into whole units and four decimals.
QString FixedText(std::int64_t raw, int decimals, bool groups) {
    const bool negative = raw < 0;
    // Negating in unsigned arithmetic keeps the magnitude of INT64_MIN representable.
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(raw)
                                          : static_cast<unsigned long long>(raw);
    const unsigned long long whole = a / Money::kScale;
    const unsigned long long frac = a % Money::kScale;
    QString units = QString::number(whole);
    if (groups) {
        // Commas go in from the right every three digits: 1234567 becomes 1,234,567.
        for (int i = units.size() - 3; i > 0; i -= 3) units.insert(i, QLatin1Char(','));
    }
    QString text = negative && a != 0 ? QStringLiteral("-") + units : units;
    if (decimals > 0) {
        // The fraction is padded to four digits and then cut, not rounded, so callers round first;
        // frac 5000 with two decimals reads .50.
        const QString four = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        text += QLatin1Char('.') + four.left(decimals);
    }
    return text;
}

}  // namespace

std::optional<Money> Money::Parse(QStringView input, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    const QStringView text = input.trimmed();
    if (text.isEmpty()) return std::nullopt;
    int i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    constexpr __int128 kLargestRaw = INT64_MAX;
    __int128 whole = 0;
    bool beyond = false;  // the whole part alone is past what a Money holds
    int digits = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            if (!beyond) whole = whole * 10 + (c.unicode() - '0');
            // Once beyond is set, further digits are only counted, so whole cannot keep growing.
            beyond = beyond || whole * kScale > kLargestRaw;
            ++digits;
        } else if (c == QLatin1Char(',') && digits > 0) {
            continue;
        } else {
            break;
        }
    }
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        for (; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!(c.isDigit() && c.unicode() < 128)) break;
            if (fracDigits < 4) {
                frac = frac * 10 + (c.unicode() - '0');
            } else if (fracDigits == 4) {
                // Only the fifth decimal decides the rounding and later ones are ignored, so
                // "1.23456" becomes raw 12346.
                roundUp = c.unicode() >= '5';
            }
            ++fracDigits;
            ++digits;
        }
    }
    if (i != text.size() || digits == 0) return std::nullopt;
    // Pads the fraction to four places: "1.5" gives frac 5, then 5000.
    for (int k = std::min(fracDigits, 4); k < 4; ++k) frac *= 10;
    const __int128 raw = whole * kScale + frac + (roundUp ? 1 : 0);
    // The range is kept symmetric, so that every amount can be negated.
    if (beyond || raw > kLargestRaw) {
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    }
    return Money::FromRaw(static_cast<std::int64_t>(negative ? -raw : raw));
}

std::optional<Money> Money::ParseLeading(QStringView input) {
    int i = 0;
    while (i < input.size() && input[i].isSpace()) ++i;
    int start = i;
    if (i < input.size() && (input[i] == QLatin1Char('-') || input[i] == QLatin1Char('+'))) ++i;
    bool point = false;
    int digits = 0;
    // A comma ends this scan, so "1,234" hands "1" to Parse and reads as 1.
    for (; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Input whose first character after the blanks and sign is neither a digit nor a point has no
    // leading number and reads as 0, not as nothing.
    if (digits == 0) return Money();
    bool tooLarge = false;
    const std::optional<Money> amount = Parse(input.mid(start, i - start), &tooLarge);
    if (tooLarge) return std::nullopt;
    // Only a too-large number yields nothing; any other refusal by Parse reads as 0.
    return amount.value_or(Money());
}

Money Money::FromDb(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return Money();
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::ULongLong:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::Short:
            return Money::FromRaw(value.toLongLong());
        default:
            break;
    }
    if (value.typeId() == qMetaTypeId<Money>()) return value.value<Money>();
    if (value.typeId() == QMetaType::Double) {
        // A double is taken as ten-thousandths and rounded to the nearest whole one; a magnitude
        // near or past the int64 range reads as 0.
        const double raw = std::round(value.toDouble());
        return std::fabs(raw) < 9.2e18 ? Money::FromRaw(static_cast<std::int64_t>(raw)) : Money();
    }
    // A sum over BIGINT comes back from PostgreSQL as exact decimal text of ten-thousandths (an
    // average with decimals, rounded here to a whole ten-thousandth).
    const QString text = value.toString().trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    const int point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    // An empty whole part or a bare sign, as in ".5" or "-.5", is read as 0.
    if (whole.isEmpty() || whole == QLatin1String("-") || whole == QLatin1String("+")) whole += QLatin1Char('0');
    bool ok = false;
    qint64 raw = whole.toLongLong(&ok);
    if (!ok) return Money();
    const QChar firstDecimal = point >= 0 && point + 1 < text.size() ? text[point + 1] : QChar();
    // Only the first decimal rounds, half away from zero, and the sign comes from the text:
    // "-12.5" gives -13 and "-0.7" gives -1. The two extremes are left as they are so the step
    // cannot overflow.
    if (firstDecimal >= QLatin1Char('5') && firstDecimal <= QLatin1Char('9') && raw > -INT64_MAX && raw < INT64_MAX)
        raw += negative ? -1 : 1;
    return Money::FromRaw(raw);
}

Money Money::FromDecimal(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return Money();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return Parse(QString::number(value.toDouble(), 'f', 6)).value_or(Money());
    return Parse(value.toString()).value_or(Money());
}

QString Money::FormatWhole() const { return FixedText(RoundHalfAwayFromZero(*this, 0).raw(), 0, true); }
QString Money::FormatFixed2() const { return FixedText(RoundHalfAwayFromZero(*this, 2).raw(), 2, false); }
QString Money::FormatNoGroup0() const { return FixedText(RoundHalfAwayFromZero(*this, 0).raw(), 0, false); }

QString Money::FormatPlain() const {
    QString text = FixedText(raw_, 4, false);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

Money DivideRounded(__int128 numerator, __int128 denominator, int decimals, Rounding rounding) {
    // quantum is the raw step of the target precision. With two decimals it is 100, so raw 12345
    // is divided by 100, 123.45 rounds to 123, and the result is raw 12300.
    const std::int64_t quantum = Pow10(4 - decimals);
    return Money::FromRaw(
        static_cast<std::int64_t>(RoundQuotient(numerator, denominator * quantum, rounding) * quantum));
}

Money RoundHalfAwayFromZero(Money value, int decimals) {
    return DivideRounded(value.raw(), 1, decimals, Rounding::HalfAwayFromZero);
}

Money RoundHalfEven(Money value, int decimals) {
    return DivideRounded(value.raw(), 1, decimals, Rounding::HalfEven);
}

Money MulDiv(Money value, std::int64_t numerator, std::int64_t denominator, int decimals,
             Rounding rounding) {
    // The product is formed in 128 bits before the division, so value times numerator cannot
    // overflow.
    return DivideRounded(static_cast<__int128>(value.raw()) * numerator, denominator, decimals,
                         rounding);
}

}  // namespace vantora
