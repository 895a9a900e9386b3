#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace vantora {

// An exact amount of money: a count of ten-thousandths of the currency unit, the same four fixed
// decimals the books have always been kept in. Stored as BIGINT in every backend.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money FromRaw(std::int64_t raw) { return Money(raw); }
    static constexpr Money FromWhole(std::int64_t units) { return Money(units * kScale); }

    // Strict parse of typed or stored text: optional sign, digits with optional "," groups, an
    // optional point with up to four decimals (more are rounded half away from zero). Nothing for
    // text that is not such a number, and for a number beyond what a Money holds
    // (+/-922337203685477.5807), which also sets *tooLarge when given.
    static std::optional<Money> Parse(QStringView text, bool* tooLarge = nullptr);
    // Leading-number parsing of what a user typed: "12abc" is 12, "abc" is 0; nothing when the
    // leading number is beyond what a Money holds.
    static std::optional<Money> ParseLeading(QStringView text);
    // A value read from the database: a BIGINT of ten-thousandths, or the exact decimal text that
    // a sum of such values comes back as. Null is 0.
    static Money FromDb(const QVariant& value);
    // A plain decimal number (not ten-thousandths), as a number column holds it.
    static Money FromDecimal(const QVariant& value);

    constexpr std::int64_t raw() const { return raw_; }
    QVariant ToDb() const { return QVariant::fromValue<qlonglong>(raw_); }

    QString FormatWhole() const;    // "#,##0": 1,234
    QString FormatFixed2() const;   // "0.00": 1234.50
    QString FormatPlain() const;    // shortest exact text without groups: 1234.5
    QString FormatNoGroup0() const; // "0": 1235

    constexpr bool IsZero() const { return raw_ == 0; }

    constexpr Money operator+(Money o) const { return Money(raw_ + o.raw_); }
    constexpr Money operator-(Money o) const { return Money(raw_ - o.raw_); }
    constexpr Money operator-() const { return Money(-raw_); }
    Money& operator+=(Money o) { raw_ += o.raw_; return *this; }
    Money& operator-=(Money o) { raw_ -= o.raw_; return *this; }
    constexpr Money operator*(std::int64_t n) const { return Money(raw_ * n); }

    constexpr bool operator==(Money o) const { return raw_ == o.raw_; }
    constexpr bool operator!=(Money o) const { return raw_ != o.raw_; }
    constexpr bool operator<(Money o) const { return raw_ < o.raw_; }
    constexpr bool operator<=(Money o) const { return raw_ <= o.raw_; }
    constexpr bool operator>(Money o) const { return raw_ > o.raw_; }
    constexpr bool operator>=(Money o) const { return raw_ >= o.raw_; }

private:
    constexpr explicit Money(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

// The largest amount an entry box takes: 999,999,999,999. Far inside what a Money holds, so that
// the sums the books form of such amounts stay exact, and exact in a number column too.
inline constexpr Money kLargestTypedAmount = Money::FromWhole(999'999'999'999);

enum class Rounding { HalfAwayFromZero, HalfEven };

// Rounds to the given number of decimals (0 to 4).
Money RoundHalfAwayFromZero(Money value, int decimals = 0);
Money RoundHalfEven(Money value, int decimals);

// value * numerator / denominator, formed in 128-bit integers and rounded once to the given
// decimals. The denominator must not be zero.
Money MulDiv(Money value, std::int64_t numerator, std::int64_t denominator, int decimals,
             Rounding rounding);

// Rounds the exact fraction numerator / denominator (both in ten-thousandths) to the given
// decimals; the building block of every ratio of amounts.
Money DivideRounded(__int128 numerator, __int128 denominator, int decimals, Rounding rounding);

}  // namespace vantora

Q_DECLARE_METATYPE(vantora::Money)
