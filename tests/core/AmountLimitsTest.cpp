/*
 * Tests the bounds on amounts at three levels. Money::Parse and ParseLeading accept what an int64
 * of ten-thousandths can hold and refuse the rest. Typed amounts stop at 999,999,999,999. Customer
 * and worker validation report an oversized figure as too large rather than as missing.
 */
#include <QSqlQuery>
#include <climits>

#include "common/Money.h"
#include "common/TypedAmounts.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Customers.h"
#include "masterdata/Registers.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// The exact refusal text both validators must give for an amount beyond what a box takes.
const char* const kTooLarge = "The amount is too large. The largest amount the program takes is 999,999,999,999.";

// Money keeps four decimals in an int64, so the largest amount is INT64_MAX ten-thousandths,
// 922337203685477.5807. The smallest accepted is -INT64_MAX, not INT64_MIN.
TEST(AmountLimits, ParseRefusesWhatAMoneyCannotHold) {
    const struct {
        const char* text;
        std::optional<std::int64_t> raw;  // nothing: refused
        bool tooLarge;
    } cases[] = {
        {"922337203685477.5807", INT64_MAX, false},
        {"922,337,203,685,477.5807", INT64_MAX, false},
        {"-922337203685477.5807", -INT64_MAX, false},
        {"922337203685477.58074", INT64_MAX, false},  // the fifth decimal rounds down
        {"922337203685477.58075", std::nullopt, true},  // and here up, past the limit
        {"922337203685477.5808", std::nullopt, true},
        {"-922337203685477.5808", std::nullopt, true},  // every amount can be negated
        {"922337203685478", std::nullopt, true},
        {"99999999999999999999", std::nullopt, true},
        {"123456789012345678901234567890123456789012", std::nullopt, true},
        {"99999999999999999999abc", std::nullopt, false},  // not a number at all
        {"0.00005", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The flag starts as the opposite of the expected value, so the check passes only if Parse
        // really writes it, on success and on refusal alike.
        bool tooLarge = !c.tooLarge;
        const std::optional<Money> parsed = Money::Parse(QString::fromLatin1(c.text), &tooLarge);
        ASSERT_EQ(parsed.has_value(), c.raw.has_value());
        if (parsed) EXPECT_EQ(parsed->raw(), *c.raw);
        EXPECT_EQ(tooLarge, c.tooLarge);
    }
}

TEST(AmountLimits, LeadingNumbersAndStoredSumsKeepTheirSize) {
    // ParseLeading reads the number at the start of the text. It gives zero when there is none,
    // and no value when that number overflows.
    EXPECT_EQ(Money::ParseLeading(u"1500 rupees"), Money::FromWhole(1500));
    EXPECT_EQ(Money::ParseLeading(u"rupees"), Money());
    EXPECT_EQ(Money::ParseLeading(u"922337203685477.5807 rupees"), Money::FromRaw(INT64_MAX));
    EXPECT_FALSE(Money::ParseLeading(u"922337203685477.5808 rupees"));
    EXPECT_FALSE(Money::ParseLeading(u"12345678901234567890"));
    // What a box takes stops well inside that.
    EXPECT_EQ(TypedAmount(u"999999999999"), Money::FromWhole(999'999'999'999));
    // One ten-thousandth above 999999999999 is refused, and so is one more digit on the negative
    // side.
    EXPECT_FALSE(TypedAmount(u"999999999999.0001"));
    EXPECT_FALSE(TypedAmount(u"-1000000000000"));
    EXPECT_FALSE(TypedAmount(u"12345678901234567890"));
    // A sum comes back as decimal text of ten-thousandths, however large.
    EXPECT_EQ(Money::FromDb(QStringLiteral("9223372036854775807")), Money::FromRaw(INT64_MAX));
    EXPECT_EQ(Money::FromDb(QStringLiteral("-9223372036854775807")), Money::FromRaw(-INT64_MAX));
    EXPECT_EQ(Money::FromDb(QStringLiteral("12345678.5")), Money::FromRaw(12345679));
    EXPECT_EQ(Money::FromDb(QStringLiteral("-12345678.5")), Money::FromRaw(-12345679));
    EXPECT_EQ(Money::FromDb(QVariant(12345678.0)), Money::FromRaw(12345678));
}

class AmountInput : public DbTest {};

// Every other required field is filled, so the income is the only reason left for a refusal. The
// largest typed value then comes back from the database as the same text.
TEST_F(AmountInput, MonthlyIncomeBeyondWhatABoxTakesIsRefusedAndTheLargestIsStoredExactly) {
    CustomerInput in;
    in.name = QStringLiteral("Nadia");
    in.fatherName = in.cnic = in.contact = in.whatsapp = in.occupation = in.permanentAddress = QStringLiteral("x");
    for (const char* typed : {"12345678901234567890", "1000000000000"}) {
        in.monthlyIncome = QLatin1String(typed);
        const std::optional<Refusal> refusal = ValidateCustomer(in);
        ASSERT_TRUE(refusal) << typed;
        EXPECT_EQ(refusal->title, QStringLiteral("Monthly Income"));
        EXPECT_EQ(refusal->text, QLatin1String(kTooLarge));
        EXPECT_EQ(refusal->focus, QStringLiteral("txtMInc"));
    }
    in.monthlyIncome = QStringLiteral("999999999999");
    ASSERT_FALSE(ValidateCustomer(in));
    const qint64 cid = SaveCustomer(db(), in);
    EXPECT_EQ(LoadCustomer(db(), cid)->monthlyIncome, QStringLiteral("999999999999"));
}

// Zero and non-numbers are refused as missing, while overflowing or over-limit wages get the
// too-large text.
TEST_F(AmountInput, WagesBeyondWhatABoxTakesAreRefusedAsTooLargeNotAsMissing) {
    WorkerInput in;
    in.name = QStringLiteral("Aslam");
    in.contact = QStringLiteral("0300-1112223");
    const struct {
        const char* wages;
        const char* text;  // nothing: accepted
    } cases[] = {
        {"12345678901234567890", kTooLarge},
        {"922337203685477.5808", kTooLarge},
        {"1000000000000", kTooLarge},
        {"0", "Enter Daily wages, please."},
        {"abc", "Enter Daily wages, please."},
        {"999999999999", nullptr},
    };
    for (const auto& c : cases) {
        in.wages = QLatin1String(c.wages);
        const std::optional<Refusal> refusal = ValidateWorker(in);
        ASSERT_EQ(refusal.has_value(), c.text != nullptr) << c.wages;
        if (!refusal) continue;
        EXPECT_EQ(refusal->text, QLatin1String(c.text)) << c.wages;
        EXPECT_EQ(refusal->title, QStringLiteral("Wages"));
        EXPECT_EQ(refusal->focus, QStringLiteral("Text8"));
    }
    // in.wages still holds the last case, the accepted largest value, which must be stored
    // unchanged.
    const qint64 wid = SaveWorker(db(), in);
    EXPECT_EQ(LoadWorker(db(), wid)->wages, QStringLiteral("999999999999"));
}

}  // namespace
