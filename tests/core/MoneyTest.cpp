/*
 * Tests fixed-point Money parsing, formatting, rounding and summing, and the code built on it:
 * plan figures, the principal/profit split of a recovery, leading-number parsing and the key
 * filters. The raw values show four stored decimals: "1234.5" is raw 12345000. Every table is
 * checked row by row, with the input traced or streamed so a failure names its case.
 */
#include <gtest/gtest.h>

#include "common/KeyFilters.h"
#include "common/Money.h"
#include "common/TextNumbers.h"
#include "deals/Plan.h"
#include "recovery/RecoverySplit.h"

using namespace vantora;

namespace {
// value() is used without a check, so M is meant only for texts that parse.
Money M(const char* text) { return Money::Parse(QString::fromLatin1(text)).value(); }
}  // namespace

TEST(Money, ParsesAndFormats) {
    // raw is the stored integer in ten-thousandths; whole, two and plain are the expected
    // FormatWhole, FormatFixed2 and FormatPlain results.
    struct Case { const char* in; qint64 raw; const char* whole; const char* two; const char* plain; };
    const Case cases[] = {
        {"0", 0, "0", "0.00", "0"},
        {"1234.5", 12345000, "1,235", "1234.50", "1234.5"},
        {"-1,234,567.8912", -12345678912, "-1,234,568", "-1234567.89", "-1234567.8912"},
        {"0.00005", 1, "0", "0.00", "0.0001"},  // a fifth decimal rounds half away from zero
        {"999", 9990000, "999", "999.00", "999"},
        {"-0.5", -5000, "-1", "-0.50", "-0.5"},
    };
    // For example, "-1,234,567.8912" drops its commas and gives raw -12345678912. FormatWhole
    // rounds to "-1,234,568", while FormatFixed2 has no grouping: "-1234567.89".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const Money m = M(c.in);
        EXPECT_EQ(m.raw(), c.raw);
        EXPECT_EQ(m.FormatWhole(), QLatin1String(c.whole));
        EXPECT_EQ(m.FormatFixed2(), QLatin1String(c.two));
        EXPECT_EQ(m.FormatPlain(), QLatin1String(c.plain));
    }
    // An empty text, a lone sign or point, a second point and trailing letters are all refused.
    for (const char* bad : {"", "abc", "1.2.3", "12abc", "-", "."}) EXPECT_FALSE(Money::Parse(QString::fromLatin1(bad))) << bad;
}

TEST(Money, RoundsAtNamedPoints) {
    struct Case { const char* in; int decimals; const char* away; const char* even; };
    const Case cases[] = {
        {"2.5", 0, "3", "2"},     {"3.5", 0, "4", "4"},     {"-2.5", 0, "-3", "-2"},
        {"1.005", 2, "1.01", "1"}, {"1.015", 2, "1.02", "1.02"}, {"1.0149", 2, "1.01", "1.01"},
        {"933.3333", 0, "933", "933"},
    };
    // For a tie the two modes differ: "2.5" at 0 decimals gives 3 away from zero but 2 to even.
    // "1.005" gives 1.01 or 1.00. "1.0149" is no tie, so both give 1.01.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RoundHalfAwayFromZero(M(c.in), c.decimals), M(c.away));
        EXPECT_EQ(RoundHalfEven(M(c.in), c.decimals), M(c.even));
    }
}

// 100000 additions of 0.1 give exactly 10000 in Money, while the float sum misses it.
TEST(Money, SumsExactlyWhereFloatDrifts) {
    Money total;
    float drift = 0;
    for (int i = 0; i < 100000; ++i) {
        total += M("0.1");
        drift += 0.1f;
    }
    EXPECT_EQ(total, Money::FromWhole(10000));
    EXPECT_NE(static_cast<double>(drift), 10000.0);
}

TEST(Plan, FiguresOfBothFormulas) {
    struct Case { int formula; const char* financed; const char* markup; int months; const char* total; const char* inst; };
    const Case cases[] = {
        {1, "10000", "12", 12, "11200", "933"},
        {2, "10000", "2.5", 12, "13000", "1083"},
        {2, "50000", "3", 10, "65000", "6500"},
        {1, "999", "12.5", 7, "1124", "161"},  // 1123.875 and 160.571 round to whole units
    };
    // Formula 1 adds the markup once: 10000 + 12% = 11200, and 11200 / 12 = 933.33, which becomes
    // 933. Formula 2 adds the markup per month: 2.5 × 12 = 30%, giving 13000 and 1083. The
    // installment comes from the rounded total: 1124 / 7 = 160.571, which becomes 161.
    for (const Case& c : cases) {
        const auto plan = ComputePlan(c.formula, M(c.financed), M(c.markup), c.months);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->total, M(c.total)) << c.financed;
        EXPECT_EQ(plan->installment, M(c.inst)) << c.financed;
    }
    // An unknown formula and zero months both give no plan.
    EXPECT_FALSE(ComputePlan(3, M("100"), M("1"), 12));
    EXPECT_FALSE(ComputePlan(1, M("100"), M("1"), 0));
}

TEST(RecoverySplit, SplitsIntoPrincipalAndProfit) {
    // The figures fit recovered × financed / (installment × months): 933 × 10000 / (933 × 12) =
    // 833.333, which becomes 833.33, leaving 99.67 as profit.
    const RecoverySplit split = SplitRecovery(M("933"), M("10000"), M("933"), 12);
    EXPECT_EQ(split.principal, M("833.33"));
    EXPECT_EQ(split.profit, M("99.67"));
    // A half cent goes to the even cent: 1 x 1 / 8 = 0.125 -> 0.12.
    EXPECT_EQ(SplitRecovery(M("1"), M("1"), M("1"), 8).principal, M("0.12"));
    EXPECT_EQ(SplitRecovery(M("3"), M("1"), M("1"), 8).principal, M("0.38"));  // 0.375 -> 0.38
    // Twelve installments return the whole financed amount, give or take the rounding of each.
    Money principal;
    // 12 × 833.33 = 9999.96, short of 10000 by the cut cents.
    for (int i = 0; i < 12; ++i) principal += SplitRecovery(M("933"), M("10000"), M("933"), 12).principal;
    EXPECT_EQ(principal, M("9999.96"));
    // With zero months and no installment, all 500 recovered counts as profit.
    EXPECT_EQ(SplitRecovery(M("500"), M("1000"), Money(), 0).profit, M("500"));
}

TEST(TypedNumbers, LeadingNumberParsing) {
    struct Case { const char* in; const char* number; qint64 whole; };
    const Case cases[] = {
        {"12abc", "12", 12}, {"abc", "0", 0}, {"", "0", 0}, {"  7.5kg", "7.5", 7},
        {"-3", "-3", -3}, {"1,000", "1", 1}, {".5", "0.5", 0}, {"12.", "12", 12}, {"'; DROP", "0", 0},
    };
    // Leading spaces are skipped and the number stops at the first character that cannot extend
    // it. So "1,000" gives "1" and "12." gives "12". LeadingInt truncates, so "7.5kg" gives 7.
    // Text with no leading number gives "0".
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingNumberText(QString::fromLatin1(c.in)), QLatin1String(c.number)) << c.in;
        EXPECT_EQ(LeadingInt(QString::fromLatin1(c.in)), c.whole) << c.in;
    }
    // Text with no leading number gives zero Money. NumberOr returns its fallback for a null
    // variant and for a null string.
    EXPECT_EQ(Money::ParseLeading(u"1500 rupees"), M("1500"));
    EXPECT_EQ(Money::ParseLeading(u"rupees"), Money());
    EXPECT_EQ(NumberOr(QVariant(), 7), 7);
    EXPECT_EQ(NumberOr(QString(), 7), 7);
    EXPECT_EQ(NumberOr(QStringLiteral("2.5"), 7), 2.5);
}

TEST(KeyFilters, AcceptOnlyTheirKeys) {
    // Each ASCII code is checked: a filter returns the key if it accepts it and 0 otherwise. Codes
    // 8 and 13 (backspace and carriage return) pass both number filters, and NoQuotes blocks the
    // eight listed characters.
    for (int key = 0; key < 128; ++key) {
        const bool digit = key >= '0' && key <= '9';
        const bool control = key == 8 || key == 13;
        EXPECT_EQ(DigitsOnly(key), digit || control ? key : 0) << key;
        EXPECT_EQ(DecimalOnly(key), digit || control || key == '.' ? key : 0) << key;
        const bool banned = QByteArray("'*&;:\"/,").contains(static_cast<char>(key));
        EXPECT_EQ(NoQuotes(key), banned ? 0 : key) << key;
    }
}
