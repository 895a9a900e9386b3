#include "recovery/RecoverySplitSql.h"

#include <QStringList>
#include <vector>

#include "data/Dialect.h"

namespace vantora {
namespace {

struct Step {
    const char* name;
    const char* sql;  // may name the inputs and the steps before it; %DOUBLE% is the floating type
};

// principal = received x financed / (installment x months), rounded to the cent with halves to the
// even cent, all in ten-thousandths. SQL has no 128-bit integers, so the quotient in cents is first
// estimated in floating point (off by a little at most), then the exact remainder of that estimate
// is formed from 31-bit pieces of the four numbers, which no product or sum carries past 63 bits;
// the remainder corrects the estimate and decides the rounding.
const std::vector<std::vector<Step>>& Steps() {
#define VT_RA "COALESCE(SplitReceived, 0)"
#define VT_RF "COALESCE(SplitFinanced, 0)"
#define VT_RI "(COALESCE(SplitInstallment, 0) * COALESCE(SplitMonths, 0))"
#define VT_OUT "(ABS(" VT_RA ") >= 36028797018963968 OR ABS(" VT_RF ") >= 36028797018963968 OR ABS(" VT_RI ") >= 4503599627370496)"
#define VT_EST "CAST(sp_a AS %DOUBLE%) * sp_f / sp_d"
#define VT_LO "((sp_a % 2147483648) * (sp_f % 2147483648) - (sp_qe % 2147483648) * (sp_d % 2147483648) + 4611686018427387904)"
#define VT_MID                                                                                               \
    "((sp_a / 2147483648) * (sp_f % 2147483648) + (sp_a % 2147483648) * (sp_f / 2147483648) "                \
    "- (sp_qe / 2147483648) * (sp_d % 2147483648) - (sp_qe % 2147483648) * (sp_d / 2147483648) "             \
    "+ " VT_LO " / 2147483648 - 2147483648 + 4611686018427387904)"
#define VT_HI "((sp_a / 2147483648) * (sp_f / 2147483648) - (sp_qe / 2147483648) * (sp_d / 2147483648))"
#define VT_FLOOR "(sp_qe + sp_r / sp_d - CASE WHEN sp_r % sp_d < 0 THEN 1 ELSE 0 END)"
#define VT_LEFT "(sp_r % sp_d + CASE WHEN sp_r % sp_d < 0 THEN sp_d ELSE 0 END)"
#define VT_PRINCIPAL                                                                                         \
    "CASE WHEN sp_ri = 0 THEN 0 WHEN sp_out = 1 OR sp_big = 1 THEN NULL "                                     \
    "ELSE (" VT_FLOOR " + CASE WHEN 2 * " VT_LEFT " > sp_d OR (2 * " VT_LEFT " = sp_d AND " VT_FLOOR " % 2 = 1) " \
    "THEN 1 ELSE 0 END) * CASE WHEN sp_neg = 1 THEN -100 ELSE 100 END END"
    static const std::vector<std::vector<Step>> steps = {
        // Sizes, and the sign of the result. Without a plan there is nothing to divide; beyond the
        // sizes the pieces below can hold, nothing is worked out.
        {{"sp_ra", VT_RA},
         {"sp_ri", VT_RI},
         {"sp_out", "CASE WHEN " VT_OUT " THEN 1 ELSE 0 END"},
         {"sp_a", "CASE WHEN " VT_RI " = 0 OR " VT_OUT " THEN 0 ELSE ABS(" VT_RA ") END"},
         {"sp_f", "CASE WHEN " VT_OUT " THEN 0 ELSE ABS(" VT_RF ") END"},
         {"sp_d", "CASE WHEN " VT_OUT " THEN 0 ELSE ABS(" VT_RI ") * 100 END"},
         {"sp_neg", "(CASE WHEN " VT_RA " < 0 THEN 1 ELSE 0 END + CASE WHEN " VT_RF " < 0 THEN 1 ELSE 0 END + "
                    "CASE WHEN " VT_RI " < 0 THEN 1 ELSE 0 END) % 2"}},
        // The estimate in cents; a quotient past 2^56 cents would not fit the result.
        {{"sp_big", "CASE WHEN sp_d <> 0 AND " VT_EST " >= 72057594037927936 THEN 1 ELSE 0 END"},
         {"sp_qe", "CASE WHEN sp_d = 0 THEN 0 WHEN " VT_EST " < 72057594037927936 THEN CAST(" VT_EST " AS BIGINT) ELSE 0 END"}},
        // a x f - qe x d from pieces of 2^31: a low, a middle and a high part, the low and middle
        // ones kept above 0 by 2^62, the low one's carry taken into the middle one. The remainder
        // is small, so the high part comes to 0 or -1 once the middle one's carry is in.
        {{"sp_r", "(" VT_MID " % 2147483648) * 2147483648 + " VT_LO " % 2147483648 "
                  "+ (" VT_HI " + " VT_MID " / 2147483648 - 2147483648) * 4611686018427387904"}},
        // The quotient rounded down, corrected by what is left over, and rounded.
        {{"SplitPrincipal", VT_PRINCIPAL}, {"SplitProfit", "sp_ra - (" VT_PRINCIPAL ")"}},
    };
#undef VT_RA
#undef VT_RF
#undef VT_RI
#undef VT_OUT
#undef VT_EST
#undef VT_LO
#undef VT_MID
#undef VT_HI
#undef VT_FLOOR
#undef VT_LEFT
#undef VT_PRINCIPAL
    return steps;
}

}  // namespace

QString RecoverySplitSql(const Dialect& dialect, const QString& rows, const QString& columns) {
    // Each step reads the one before as a subquery the engine must not merge into it, or every
    // name would stand for its whole formula again.
    const QString apart = dialect.IsSqlite() ? QStringLiteral(" LIMIT -1 OFFSET 0") : QStringLiteral(" OFFSET 0");
    const QString floating = dialect.CastType(ColType::Number);
    QString sql = rows;
    int level = 0;
    for (const std::vector<Step>& step : Steps()) {
        QStringList added;
        for (const Step& s : step)
            added << QString::fromLatin1(s.sql).replace(QStringLiteral("%DOUBLE%"), floating) + QStringLiteral(" AS ") +
                         QLatin1String(s.name);
        sql = QStringLiteral("SELECT s%1.*, %2 FROM (%3%4) s%1").arg(level++).arg(added.join(QStringLiteral(", ")), sql, apart);
    }
    return QStringLiteral("SELECT %1 FROM (%2%3) sp_rows").arg(columns, sql, apart);
}

}  // namespace vantora
