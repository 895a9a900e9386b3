#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

namespace vantora {

// Leading-number parsing of typed text: leading blanks are skipped, then an optional sign, digits
// and one decimal point are read up to the first other character. Text that does not start with
// a number reads as 0 ("12abc" is 12, "abc" is 0, " 7.5kg" is 7.5).
QString LeadingNumberText(QStringView text);  // "12", "-7.5", "0"
qint64 LeadingInt(QStringView text);          // the whole part of the leading number
double LeadingDouble(QStringView text);       // for rates and percentages, never for money

// The value as a number, or the default when it is Null or empty text.
double NumberOr(const QVariant& value, double fallback);

}  // namespace vantora
