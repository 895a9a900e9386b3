/*
 * Pins down the exact text the number-to-words functions give, trailing and doubled spaces
 * included, so any change in spacing is caught. Whole amounts are grouped into crores, lacs,
 * thousands and hundreds. Paisas come from the first two decimals without rounding. Amounts out of
 * range and negative amounts give fixed texts. The Money overload must spell the same words as its
 * plain decimal text.
 */
#include <gtest/gtest.h>

#include "recovery/AmountInWords.h"

namespace vantora {
namespace {

struct Case {
    const char* input;
    const char* expected;
};

// Runs one spelling function over each case and compares as std::string, so a failure prints both
// texts; SCOPED_TRACE names the input that failed.
void ExpectAll(QString (*spell)(const QString&), std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(spell(QString::fromLatin1(c.input)).toStdString(), std::string(c.expected));
    }
}

// The odd spaces are part of the expected output: a group with nothing after it keeps a trailing
// space, as 100 gives 'One Hundred ', and 1 alone says 'One Rupee' while 5 gives just 'Five'.
TEST(AmountInWords, SpellsWholeAmountsWithTheirExactSpacing) {
    ExpectAll(&NumberToText,
              {
                  {"0", " "},
                  {"1", "One Rupee"},
                  {"5", "Five"},
                  {"12", "Twelve"},
                  {"99", "Ninety Nine"},
                  {"100", "One Hundred "},
                  {"105", "One Hundred Five"},
                  {"120", "One Hundred Twenty "},
                  {"1001", "One Thousand One"},
                  {"1500", "One Thousand Five Hundred "},
                  {"2001", "Two Thousand One"},
                  {"99099", "Ninety Nine Thousand Ninety Nine"},
                  {"100000", "One Lacs "},
                  {"250000", "Two Lacs Fifty  Thousand "},
                  {"599500", "Five Lacs Ninety Nine Thousand Five Hundred "},
                  {"10000000", "One Crores "},
                  {"123456789",
                   "Twelve Crores Thirty Four Lacs Fifty Six Thousand Seven Hundred Eighty Nine"},
              });
}

// Only two decimals are read: 1.019 spells like 1.01. 0.009 has paisas of 00, so it gives the same
// text as zero.
TEST(AmountInWords, AddsPaisasFromTheFirstTwoDecimalsWithoutRounding) {
    ExpectAll(&NumberToText,
              {
                  {"12345.67", "Twelve Thousand Three Hundred Forty Five and Sixty Seven Paisas"},
                  {"1.01", "One Rupee and One Paisa"},
                  {"1.019", "One Rupee and One Paisa"},
                  {"0.5", "  and Fifty  Paisas"},
                  {"0.05", "  and Five Paisas"},
                  {"0.009", " "},
                  {"7.00", "Seven"},
              });
}

// 999999999.99 is the largest amount spelled. One more thousandth, or a billion, gives the fixed
// limit text. Any amount below zero gives '(Negative)', while -0 is treated as zero.
TEST(AmountInWords, RefusesAmountsOutsideTheRangeWithFixedTexts) {
    ExpectAll(&NumberToText, {
                                 {"999999999.99",
                                  "Ninety Nine Crores Ninety Nine Lacs Ninety Nine Thousand Nine "
                                  "Hundred Ninety Nine and "
                                  "Ninety Nine Paisas"},
                                 {"999999999.991", "Digit excced Maximum limit"},
                                 {"1000000000", "Digit excced Maximum limit"},
                                 {"-5", "(Negative)"},
                                 {"-0.01", "(Negative)"},
                                 {"-0", " "},
                             });
}

// Leading spaces and zeros are skipped and reading stops at the first non-digit, so a text with no
// leading number counts as zero.
TEST(AmountInWords, ReadsOnlyTheLeadingNumberOfTheText) {
    ExpectAll(&NumberToText, {
                                 {"  0042", "Forty Two"},
                                 {"15abc", "Fifteen"},
                                 {"abc", " "},
                                 {"", " "},
                             });
}

TEST(AmountInWords, TensInWordsJoinsTensAndUnitsOrGivesATeen) {
    ExpectAll(&TensInWords, {
                                {"00", ""},
                                {"05", "Five"},
                                {"10", "Ten"},
                                {"19", "Nineteen"},
                                {"20", "Twenty "},
                                {"99", "Ninety Nine"},
                            });
}

TEST(AmountInWords, HundredsInWordsPadsShortTextAndDropsZeroTens) {
    ExpectAll(&HundredsInWords, {
                                    {"", ""},
                                    {"000", ""},
                                    {"7", "Seven"},
                                    {"15", "Fifteen"},
                                    {"100", "One Hundred "},
                                    {"105", "One Hundred Five"},
                                    {"110", "One Hundred Ten"},
                                    {"999", "Nine Hundred Ninety Nine"},
                                });
}

// FromRaw takes ten-thousandths: 123456700 is 12345.67, and 10199 is 1.0199, which drops to one
// paisa just as the text '1.019' did.
TEST(AmountInWords, SpellsMoneyThroughItsPlainText) {
    EXPECT_EQ(NumberToText(Money::FromRaw(123456700)),
              QStringLiteral("Twelve Thousand Three Hundred Forty Five and Sixty Seven Paisas"));
    EXPECT_EQ(NumberToText(Money::FromRaw(10199)), QStringLiteral("One Rupee and One Paisa"));
    EXPECT_EQ(NumberToText(Money::FromWhole(250000)), QStringLiteral("Two Lacs Fifty  Thousand "));
    EXPECT_EQ(NumberToText(Money()), QStringLiteral(" "));
    EXPECT_EQ(NumberToText(Money::FromWhole(-5)), QStringLiteral("(Negative)"));
}

}  // namespace
}  // namespace vantora
