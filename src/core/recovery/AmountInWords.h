#pragma once

#include <QString>

#include "common/Money.h"

namespace vantora {

// Spells an amount in words in the South Asian grouping (thousand, lac, crore), as shown beside
// an amount on the recovery, deal and share holder screens. The words keep the spacing the word
// tables give them, trailing and double spaces included ("Two Lacs Fifty  Thousand "). Whole 0
// is a single space, a whole 1 is "One Rupee", and paisas follow as " and ... Paisas". Amounts
// above 999999999.99 give "Digit excced Maximum limit"; negative amounts give "(Negative)".
// Decimals beyond the second are ignored, not rounded.
//
// The text form takes the amount as plain decimal text ("12345.67", "-5", "0.5"); leading blanks
// are skipped and reading stops at the first character that cannot continue the number, so text
// that does not start with a number counts as 0.
QString NumberToText(const QString& amountText);
QString NumberToText(Money amount);

// Two digit characters: the teen word when the first digit is 1, otherwise the tens word of the
// first digit ("Twenty ", with its trailing space) followed by the unit word of the second
// ("05" is "Five", "00" is empty). A missing or non-digit character counts as 0.
QString TensInWords(const QString& twoDigits);

// Up to three digit characters: empty for 0; otherwise "<unit> Hundred " when the hundreds digit
// is not 0, then the two-digit words of the last two digits, or only the unit word of the last
// digit when the tens digit is 0 ("105" is "One Hundred Five", "100" is "One Hundred ").
QString HundredsInWords(const QString& upToThreeDigits);

}  // namespace vantora
