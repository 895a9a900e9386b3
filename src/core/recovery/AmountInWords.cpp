/*
 * Spells an amount in words using thousand, lac and crore groups. ReadPlainNumber splits the text
 * into a sign, the whole digits without leading zeros and the decimal digits. The limit check and
 * the negative check can return early. Otherwise the whole digits are cut from the right into one
 * three-digit group and then two-digit groups, each spelled through HundredsInWords, TensInWords
 * or the unit table and followed by its group word. The first two decimals become the paisa words,
 * and the Money overload spells the amount's plain text form.
 */
#include "recovery/AmountInWords.h"

#include <QStringList>

namespace vantora {
namespace {

// Index 0 is empty so that a zero digit adds no word.
const char* const kUnitWords[] = {"",     "One", "Two",   "Three", "Four",
                                  "Five", "Six", "Seven", "Eight", "Nine"};
const char* const kTeenWords[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                  "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
// Indexes 0 and 1 are empty because a tens digit of 1 takes the teen table instead.
const char* const kTensWords[] = {"",       "",       "Twenty ",  "Thirty ", "Forty ",
                                  "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};
// Indexed by digit group counted from the right: the last three digits, then two at a time.
// The fifth word lies beyond the largest amount spelled and is never reached.
const char* const kGroupWords[] = {"", " Thousand ", " Lacs ", " Crores ", " Trillion "};
constexpr int kGroupCount = sizeof(kGroupWords) / sizeof(kGroupWords[0]);

const QString kOverLimit = QStringLiteral("Digit excced Maximum limit");
const QString kNegative = QStringLiteral("(Negative)");

// The digit at the position, or 0 when it is missing or not a digit.
int DigitAt(const QString& text, int index) {
    if (index < 0 || index >= text.size()) return 0;
    const int d = text.at(index).digitValue();
    // digitValue gives -1 for a non-digit, and the range check maps that to 0.
    return d >= 0 && d <= 9 ? d : 0;
}

int DigitsValue(const QString& digits) {
    int value = 0;
    for (int i = 0; i < digits.size(); ++i) value = value * 10 + DigitAt(digits, i);
    return value;
}

QString UnitWord(int digit) {
    return QLatin1String(kUnitWords[digit]);
}

bool HasNonZeroDigit(const QString& digits) {
    for (QChar c : digits) {
        if (c != QLatin1Char('0')) return true;
    }
    return false;
}

// The leading number of the text: blanks skipped, then an optional sign, digits and an optional
// point with more digits, up to the first character that cannot continue it.
struct PlainNumber {
    bool negative = false;
    QString whole;  // without leading zeros; empty for 0
    bool hasPoint = false;
    QString decimals;  // every digit after the point
};

PlainNumber ReadPlainNumber(const QString& text) {
    PlainNumber n;
    int i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        n.negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    auto isDigit = [&](int k) {
        return k < text.size() && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9');
    };
    while (isDigit(i)) {
        // Leading zeros are dropped as they are read: "007.5" gives whole "7" and decimals "5".
        if (!n.whole.isEmpty() || text.at(i) != QLatin1Char('0')) n.whole += text.at(i);
        ++i;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        n.hasPoint = true;
        ++i;
        while (isDigit(i)) n.decimals += text.at(i++);
    }
    return n;
}

// True when the number exceeds 999999999.99.
bool AboveLimit(const PlainNumber& n) {
    // Negatives are never over the limit and are left to the negative check in NumberToText.
    if (n.negative) return false;
    if (n.whole.size() != 9) return n.whole.size() > 9;
    if (n.whole != QLatin1String("999999999")) return false;
    // Only nine nines with more decimals can exceed: "999999999.991" does, because "1" follows the
    // "99"; "999999999.99" does not.
    return n.decimals.startsWith(QLatin1String("99")) && HasNonZeroDigit(n.decimals.mid(2));
}

}  // namespace

QString TensInWords(const QString& twoDigits) {
    const int first = DigitAt(twoDigits, 0);
    const int second = DigitAt(twoDigits, 1);
    // The second digit picks the teen word: "17" gives "Seventeen".
    if (first == 1) return QLatin1String(kTeenWords[second]);
    return QLatin1String(kTensWords[first]) + UnitWord(second);
}

QString HundredsInWords(const QString& upToThreeDigits) {
    if (DigitsValue(upToThreeDigits) == 0) return QString();
    // Shorter input is padded on the left, "5" to "005", so the digit positions are fixed.
    const QString digits = upToThreeDigits.rightJustified(3, QLatin1Char('0'));
    QString words;
    if (DigitAt(digits, 0) != 0) words = UnitWord(DigitAt(digits, 0)) + QLatin1String(" Hundred ");
    if (DigitAt(digits, 1) != 0) {
        words += TensInWords(digits.right(2));
    } else {
        words += UnitWord(DigitAt(digits, 2));
    }
    return words;
}

QString NumberToText(const QString& amountText) {
    const PlainNumber n = ReadPlainNumber(amountText);
    if (AboveLimit(n)) return kOverLimit;
    // A negative whose digits are all zero, such as "-0.00", falls through and is spelled as zero.
    if (n.negative && (HasNonZeroDigit(n.whole) || HasNonZeroDigit(n.decimals))) return kNegative;

    QString paisaWords;
    // Decimals are padded and cut to two, so ".5" reads "50" ("Fifty ") and a bare point reads
    // "00", which gives no paisa words.
    if (n.hasPoint) paisaWords = TensInWords((n.decimals + QLatin1String("00")).left(2));

    QString words;
    int end = n.whole.size();
    // "1000000" splits into "000", "00" and "10"; the two zero groups add nothing, which gives
    // "Ten Lacs ".
    for (int group = 0; group < kGroupCount && end > 0; ++group) {
        const int width = group == 0 ? 3 : 2;
        // Only the leftmost group can be shorter than its width.
        const int start = end > width ? end - width : 0;
        const QString digits = n.whole.mid(start, end - start);
        end = start;

        const int value = DigitsValue(digits);
        QString groupWords;
        if (value >= 100) {
            groupWords = HundredsInWords(digits);
        } else if (value >= 10) {
            groupWords = TensInWords(digits.right(2));
        } else {
            // A value of 0 gives an empty word, so the group and its group word are skipped on the
            // next line.
            groupWords = UnitWord(value);
        }
        if (!groupWords.isEmpty()) words = groupWords + QLatin1String(kGroupWords[group]) + words;
    }

    if (words.isEmpty()) {
        words = QStringLiteral(" ");
    } else if (words == QLatin1String("One")) {
        words = QStringLiteral("One Rupee");
    }

    if (paisaWords.isEmpty()) return words;
    // The paisa text is exactly "One" only for ".01", because TensInWords("01") gives "" + "One".
    if (paisaWords == QLatin1String("One")) return words + QLatin1String(" and One Paisa");
    return words + QLatin1String(" and ") + paisaWords + QLatin1String(" Paisas");
}

QString NumberToText(Money amount) {
    return NumberToText(amount.FormatPlain());
}

}  // namespace vantora
