#include "shareholders/Figures.h"

#include "app/Session.h"
#include "common/DateFormats.h"
#include "data/Database.h"
#include "data/SqlNumbers.h"

namespace vantora {
namespace {

using K = ColumnKind;

// An amount in ten-thousandths rounded to whole units, halves away from zero, in exact integers.
QString WholeUnits(const QString& expr) {
    return QStringLiteral(
               "(CASE WHEN %1 < 0 THEN -((5000 - %1) / 10000) ELSE (%1 + 5000) / 10000 END) * "
               "10000")
        .arg(expr);
}

// One row per recovery received in the period and share holder of its deal: the share holder, the
// deal, the moment, the amount, his SharePct and his part of the recovery's profit (to the
// ten-thousandth). The profit is the one stored with the voucher when it was posted (the start-up
// upgrade gives it to every older line), so these figures agree with the investors' ledger.
Statement ProfitRows(QDate from, QDate to, qint64 shareHolder) {
    Statement s;
    s.sql = QStringLiteral(
        "SELECT DI.SHID, SH.SHName, Q.DLID, Q.VDate, Q.AmtRec, DI.SharePct, "
        "CAST(ROUND(Q.Profit * DI.SharePct / 100) AS BIGINT) AS HolderProfit, Q.VNo "
        "FROM (QDeal_Cust_Acc Q INNER JOIN DealInvestors DI ON DI.DLID = Q.DLID) "
        "INNER JOIN ShareHolders SH ON SH.SHID = DI.SHID "
        "WHERE Q.LOC = 2 AND Q.VDate >= ? AND Q.VDate < ?");
    // From the first moment of from to the last of to.
    s.params = {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
    if (shareHolder != 0) {
        s.sql += QStringLiteral(" AND DI.SHID = ?");
        s.params << shareHolder;
    }
    return s;
}

const char* const kProfitOrder = " ORDER BY R.VDate, R.SHID, R.DLID DESC, R.VNo";

}  // namespace

Money TotalCurrentCapital(Database& db) {
    return Money::FromDb(
        db.Scalar(QStringLiteral("SELECT SUM(CurrentCapital) FROM QCapitalLog WHERE Status = 1")));
}

Statement CapitalPosition() {
    Statement s;
    s.sql = QStringLiteral(
        "SELECT SHID, SHName, TotalDeposit, TotalWithdrawal, NetCapital, InvestedInDeals, "
        "CapitalRecovered, Profit, "
        "CurrentCapital FROM QCapitalLog WHERE Status = 1 ORDER BY SHID");
    s.kinds = {K::Count, K::Text,  K::Money, K::Money, K::Money,
               K::Money, K::Money, K::Money, K::Money};
    s.pageable = true;
    return s;
}

Statement ProfitTrackingGrid(QDate from, QDate to, qint64 shareHolder) {
    const Statement rows = ProfitRows(from, to, shareHolder);
    Statement s;
    s.sql =
        QStringLiteral(
            "SELECT R.SHID, R.SHName, R.DLID, R.VDate AS Dated, %1 AS Recovery, %2 AS SharePct, "
            "%3 AS Profit FROM (%4) R")
            .arg(WholeUnits(QStringLiteral("R.AmtRec")),
                 TwoDecimalsSql(QStringLiteral("R.SharePct")),
                 WholeUnits(QStringLiteral("R.HolderProfit")), rows.sql) +
        QLatin1String(kProfitOrder);
    s.params = rows.params;
    s.kinds = {K::Count, K::Text, K::Count, K::DateTime, K::Money, K::Text, K::Money};
    s.pageable = true;
    return s;
}

Statement ProfitTrackingRows(QDate from, QDate to, qint64 shareHolder) {
    const Statement rows = ProfitRows(from, to, shareHolder);
    Statement s;
    s.sql = QStringLiteral(
                "SELECT R.SHID, R.SHName, R.DLID, R.VDate, R.AmtRec AS Recovery, R.SharePct, "
                "R.HolderProfit AS Profit FROM (%1) R")
                .arg(rows.sql) +
            QLatin1String(kProfitOrder);
    s.params = rows.params;
    s.kinds = {K::Count, K::Text, K::Count, K::DateTime, K::Money, K::Number, K::Money};
    s.pageable = true;
    return s;
}

Report rptShProfit(Database& db, const Session& session, const QString& dataDir, QDate from,
                   QDate to, qint64 shareHolder) {
    auto col = [](const char* heading, CellFormat format, bool total = false) {
        return ReportColumn{QLatin1String(heading), format, CellAlign::Auto, total};
    };
    Report report = ReportFromStatement(
        db, ProfitTrackingRows(from, to, shareHolder),
        {col("SHID", CellFormat::Integer), col("Share Holder Name", CellFormat::Text),
         col("DLID", CellFormat::Integer), col("Date", CellFormat::DateTime),
         col("Recovery ", CellFormat::MoneyWhole, true), col("%age", CellFormat::Number2),
         col("Profit", CellFormat::MoneyWhole, true)});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Profit of Share Holders");
    report.headingLines
        << QStringLiteral("From : %1 To : %2").arg(FormatDate(from), FormatDate(to));
    if (shareHolder == 0) {
        report.headingLines << QStringLiteral("Share Holders : ALL");
    } else {
        const QString name =
            db.Scalar(QStringLiteral("SELECT SHName FROM ShareHolders WHERE SHID = ?"),
                      {shareHolder})
                .toString();
        report.headingLines
            << QStringLiteral("Share Holder : %1 / %2").arg(name.trimmed()).arg(shareHolder);
    }
    return report;
}

}  // namespace vantora
