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
#define VT_OUT "(ABS(sp_ra) >= 36028797018963968 OR ABS(sp_rf) >= 36028797018963968 OR ABS(sp_ri) >= 4503599627370496)"
#define VT_EST "CAST(sp_a AS %DOUBLE%) * sp_f / sp_d"
#define VT_MID "(sp_mid + sp_lo / 2147483648 - 2147483648 + 4611686018427387904)"
#define VT_FLOOR "(sp_qe + sp_r / sp_d - CASE WHEN sp_r % sp_d < 0 THEN 1 ELSE 0 END)"
#define VT_LEFT "(sp_r % sp_d + CASE WHEN sp_r % sp_d < 0 THEN sp_d ELSE 0 END)"
#define VT_PRINCIPAL                                                                                        \
    "CASE WHEN sp_ri = 0 THEN 0 WHEN sp_out = 1 OR sp_big = 1 THEN NULL "                                    \
    "ELSE (" VT_FLOOR " + CASE WHEN 2 * " VT_LEFT " > sp_d OR (2 * " VT_LEFT " = sp_d AND " VT_FLOOR " % 2 = 1) " \
    "THEN 1 ELSE 0 END) * CASE WHEN sp_neg = 1 THEN -100 ELSE 100 END END"
    static const std::vector<std::vector<Step>> steps = {
        {{"sp_ra", "COALESCE(SplitReceived, 0)"},
         {"sp_rf", "COALESCE(SplitFinanced, 0)"},
         {"sp_ri", "COALESCE(SplitInstallment, 0) * COALESCE(SplitMonths, 0)"}},
        // Sizes, and the sign of the result. Without a plan there is nothing to divide; beyond the
        // sizes the pieces below can hold, nothing is worked out.
        {{"sp_out", "CASE WHEN " VT_OUT " THEN 1 ELSE 0 END"},
         {"sp_a", "CASE WHEN sp_ri = 0 OR " VT_OUT " THEN 0 ELSE ABS(sp_ra) END"},
         {"sp_f", "CASE WHEN " VT_OUT " THEN 0 ELSE ABS(sp_rf) END"},
         {"sp_d", "CASE WHEN " VT_OUT " THEN 0 ELSE ABS(sp_ri) * 100 END"},
         {"sp_neg", "(CASE WHEN sp_ra < 0 THEN 1 ELSE 0 END + CASE WHEN sp_rf < 0 THEN 1 ELSE 0 END + "
                    "CASE WHEN sp_ri < 0 THEN 1 ELSE 0 END) % 2"}},
        // The estimate in cents; a quotient past 2^56 cents would not fit the result.
        {{"sp_big", "CASE WHEN sp_d <> 0 AND " VT_EST " >= 72057594037927936 THEN 1 ELSE 0 END"},
         {"sp_qe", "CASE WHEN sp_d = 0 THEN 0 WHEN " VT_EST " < 72057594037927936 THEN CAST(" VT_EST " AS BIGINT) ELSE 0 END"}},
        // a x f - qe x d by pieces of 2^31: low, middle and high parts; 2^62 keeps the low part
        // above 0.
        {{"sp_lo", "(sp_a % 2147483648) * (sp_f % 2147483648) - (sp_qe % 2147483648) * (sp_d % 2147483648) "
                   "+ 4611686018427387904"},
         {"sp_mid", "(sp_a / 2147483648) * (sp_f % 2147483648) + (sp_a % 2147483648) * (sp_f / 2147483648) "
                    "- (sp_qe / 2147483648) * (sp_d % 2147483648) - (sp_qe % 2147483648) * (sp_d / 2147483648)"},
         {"sp_hi", "(sp_a / 2147483648) * (sp_f / 2147483648) - (sp_qe / 2147483648) * (sp_d / 2147483648)"}},
        // The low part's carry goes into the middle one (kept above 0 the same way); the remainder
        // is small, so the high part comes to 0 or -1 once the middle one's carry is in.
        {{"sp_r", "(" VT_MID " % 2147483648) * 2147483648 + sp_lo % 2147483648 "
                  "+ (sp_hi + " VT_MID " / 2147483648 - 2147483648) * 4611686018427387904"}},
        // The quotient rounded down, corrected by what is left over, and rounded.
        {{"SplitPrincipal", VT_PRINCIPAL}, {"SplitProfit", "sp_ra - (" VT_PRINCIPAL ")"}},
    };
#undef VT_OUT
#undef VT_EST
#undef VT_MID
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
