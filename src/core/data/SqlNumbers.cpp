/*
 * Builds SQL that prints a number as text with exactly two decimals, using its rounded count of
 * hundredths.
 */
#include "data/SqlNumbers.h"

namespace vantora {

QString TwoDecimalsSql(const QString& expr) {
    const QString hundredths = QStringLiteral("ABS(CAST(ROUND(%1 * 100) AS BIGINT))").arg(expr);
    // For -3.5: the sign is '-', hundredths is 350, so the parts are 3, '.' and 50, giving
    // "-3.50". For 40.05 the parts are 40, '.', '0' and 5.
    return QStringLiteral(
               "CASE WHEN ROUND(%1 * 100) < 0 THEN '-' ELSE '' END || CAST(%2 / 100 AS TEXT) || "
               "'.' || "
               "CASE WHEN %2 % 100 < 10 THEN '0' ELSE '' END || CAST(%2 % 100 AS TEXT)")
        .arg(expr, hundredths);
}

}  // namespace vantora
