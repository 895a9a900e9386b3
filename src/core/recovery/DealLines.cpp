/*
 * Names the kinds of deal account lines and builds the two statements that list one deal's lines
 * on the recovery and history tabs. Both statements attach payment methods and users with LEFT
 * JOIN. Both label each line through LineKindLabelSql, which keeps the same mapping as
 * LineKindLabel.
 */
#include "recovery/DealLines.h"

#include "data/Dialect.h"

namespace vantora {

QString LineKindLabel(int loc) {
    switch (loc) {
        case 0:
            return QStringLiteral("Deal Amount");
        case 1:
            return QStringLiteral("Down Payment");
        case 2:
            return QStringLiteral("Installment Recovery");
        default:
            // Any LOC above 2, and any negative one, gets this label.
            return QStringLiteral("Cash Adjustment");
    }
}

QString LineKindLabelSql(const QString& loc) {
    // QString::arg fills every %1, so the column expression appears three times in the CASE. Its
    // ELSE covers the same values as the default case above.
    return QStringLiteral(
               "CASE WHEN %1 = 0 THEN 'Deal Amount' WHEN %1 = 1 THEN 'Down Payment' WHEN %1 = 2 "
               "THEN 'Installment Recovery' ELSE 'Cash Adjustment' END")
        .arg(loc);
}

QString MonthYearSql(const Dialect& d, const QString& moment) {
    // The month number picks three letters starting at 3 × month − 2. March (3) starts at 7 and
    // gives "Mar", which is joined by '-' to the year converted to text.
    return QStringLiteral(
               "(substr('JanFebMarAprMayJunJulAugSepOctNovDec', 3 * %1 - 2, 3) || '-' || %2)")
        .arg(d.Month(moment), d.ToText(d.Year(moment)));
}

Statement DealAccountLines(const Dialect& d, qint64 deal) {
    using K = ColumnKind;
    Statement s;
    s.sql = QStringLiteral(
                "SELECT A.VNo, %1 AS TrMonth, A.VDate AS \"Deal Date\", A.AmtDue, A.AmtRec, "
                "A.RBalance, A.PyMID, P.PayMethod, A.Details, %2 AS TrType, A.UID, U.UName, A.LOC "
                "FROM (CustAcc A LEFT JOIN PayMethods P ON P.PyMID = A.PyMID) "
                "LEFT JOIN USR U ON U.UID = A.UID WHERE A.DLID = ? ORDER BY A.VNo DESC")
                .arg(MonthYearSql(d, QStringLiteral("A.VDate")),
                     LineKindLabelSql(QStringLiteral("A.LOC")));
    s.params = {deal};
    // Thirteen kinds for the thirteen selected columns, in select order.
    s.kinds = {K::Count, K::Text, K::Date, K::Money, K::Money, K::Money, K::Count,
               K::Text,  K::Text, K::Text, K::Count, K::Text,  K::Count};
    s.pageable = true;
    return s;
}

Statement DealHistoryLines(qint64 deal) {
    using K = ColumnKind;
    Statement s;
    s.sql =
        QStringLiteral(
            "SELECT A.VNo, A.VDate AS \"Deal Date\", A.Details, A.AmtDue, A.AmtRec, A.RBalance, "
            "A.PyMID, P.PayMethod, %1 AS TrType, A.UID, U.UName, A.LOC "
            "FROM (CustAcc A LEFT JOIN PayMethods P ON P.PyMID = A.PyMID) "
            "LEFT JOIN USR U ON U.UID = A.UID WHERE A.DLID = ? ORDER BY A.VNo")
            .arg(LineKindLabelSql(QStringLiteral("A.LOC")));
    s.params = {deal};
    // Twelve kinds: there is no TrMonth and Details comes third, so this list cannot be shared
    // with DealAccountLines.
    s.kinds = {K::Count, K::Date, K::Text, K::Money, K::Money, K::Money,
               K::Count, K::Text, K::Text, K::Count, K::Text,  K::Count};
    s.pageable = true;
    return s;
}

}  // namespace vantora
