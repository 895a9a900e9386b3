#include "shareholders/HolderStatement.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "recovery/RecoverySplit.h"
#include "shareholders/InvestorShares.h"
#include "shareholders/Rebalance.h"

namespace vantora {
namespace {

// What moved a share holder's current capital over a stretch of time.
struct Movements {
    Money deposited, withdrawn;
    std::map<qint64, HolderDealLine> deals;  // by deal number

    Money Net() const {
        Money net = deposited - withdrawn;
        for (const auto& [deal, line] : deals) net += line.principal + line.profit - line.invested;
        return net;
    }
};

enum class Stretch { Before, During, After };

// The statement is worked out backwards from the share holder's current capital (QCapitalLog), so
// that it ends on the figure the ledger holds: the capital at the end of the period is today's less
// what moved after it, and at the start, that less what moved during the period. Every movement
// since the period began is dated: capital entries by their date, a deal's investment by the deal's
// date, each installment received (and each credit that took one back) by its voucher, with the
// principal and profit split and shared out exactly as it was posted to the ledger. A deal whose
// row is gone can no longer be dated; all of it then counts before the period.
void ReadMovements(Database& db, qint64 shareHolder, const QDateTime& start, const QDateTime& end,
                   Movements& during, Movements& after) {
    const auto into = [&](const QDateTime& moment) -> Movements& {
        return moment < end ? during : after;
    };

    QSqlQuery capital =
        db.Exec(QStringLiteral("SELECT TrDate, Deposit, Withdrawal FROM ShareCapital "
                               "WHERE SHID = ? AND TrDate >= ?"),
                {shareHolder, start});
    while (capital.next()) {
        Movements& m = into(DateTimeFromDb(capital.value(0)));
        m.deposited += Money::FromDb(capital.value(1));
        m.withdrawn += Money::FromDb(capital.value(2));
    }
    capital.finish();

    QSqlQuery invested =
        db.Exec(QStringLiteral("SELECT L.DLID, D.DlDate, L.Invested FROM DealInvestorLedger L "
                               "INNER JOIN Deals D ON D.DLID = L.DLID "
                               "WHERE L.SHID = ? AND D.DlDate >= ?"),
                {shareHolder, start});
    while (invested.next()) {
        const QDateTime dealDate = DateTimeFromDb(invested.value(1));
        HolderDealLine& line = into(dealDate).deals[invested.value(0).toLongLong()];
        line.dealDate = dealDate;
        line.invested += Money::FromDb(invested.value(2));
    }
    invested.finish();

    // Cash received posts its split to the investors; an amount credited takes one back.
    QSqlQuery lines = db.Exec(
        QStringLiteral(
            "SELECT Q.DLID, Q.VDate, Q.LOC, Q.AmtRec, Q.AmtDue, Q.FinAmt, Q.M_Inst, Q.Months, "
            "DI.SharePct, "
            "Q.DlDate "
            "FROM QDeal_Cust_Acc Q INNER JOIN DealInvestors DI ON DI.DLID = Q.DLID "
            "WHERE DI.SHID = ? AND Q.LOC IN (2, 3) AND Q.VDate >= ? AND Q.FinAmt IS NOT NULL"),
        {shareHolder, start});
    while (lines.next()) {
        HolderDealLine& line =
            into(DateTimeFromDb(lines.value(1))).deals[lines.value(0).toLongLong()];
        line.dealDate = DateTimeFromDb(lines.value(9));
        const Money financed = Money::FromDb(lines.value(5));
        const Money installment = Money::FromDb(lines.value(6));
        const int months = lines.value(7).toInt();
        const Money percent = StoredPercent(lines.value(8));
        const auto share = [&](Money amount, int sign) {
            const RecoverySplit split = SplitRecovery(amount, financed, installment, months);
            line.principal += InvestorShare(split.principal, percent) * sign;
            line.profit += InvestorShare(split.profit, percent) * sign;
        };
        const Money received = Money::FromDb(lines.value(3));
        const Money credited = Money::FromDb(lines.value(4));
        if (lines.value(2).toInt() == 2 && received > Money()) share(received, 1);
        if (credited > Money()) share(credited, -1);
    }
}

}  // namespace

HolderStatement BuildHolderStatement(Database& db, qint64 shareHolder, QDate from, QDate to) {
    HolderStatement statement;
    statement.shareHolder = shareHolder;
    statement.from = from;
    statement.to = to;
    statement.name =
        db.Scalar(QStringLiteral("SELECT SHName FROM ShareHolders WHERE SHID = ?"), {shareHolder})
            .toString();
    const QDateTime start(from, QTime(0, 0));
    const QDateTime end(to.addDays(1), QTime(0, 0));

    Movements during, after;
    ReadMovements(db, shareHolder, start, end, during, after);
    const Money current = Money::FromDb(db.Scalar(
        QStringLiteral("SELECT CurrentCapital FROM QCapitalLog WHERE SHID = ?"), {shareHolder}));
    statement.closingCapital = current - after.Net();
    statement.openingCapital = statement.closingCapital - during.Net();
    statement.deposited = during.deposited;
    statement.withdrawn = during.withdrawn;

    // The deals of the period by the day each was made.
    for (auto& [deal, line] : during.deals) {
        line.deal = deal;
        statement.deals << line;
    }
    std::stable_sort(
        statement.deals.begin(), statement.deals.end(),
        [](const HolderDealLine& a, const HolderDealLine& b) { return a.dealDate < b.dealDate; });
    return statement;
}

Report rptSHStatement(Database& db, const Session& session, const QString& dataDir,
                      const HolderStatement& statement) {
    Q_UNUSED(db);
    Report report;
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Share Holder Statement");
    report.headingLines << QStringLiteral("Share Holder : %1 / %2")
                               .arg(statement.name.trimmed())
                               .arg(statement.shareHolder)
                        << QStringLiteral("From : %1 To : %2")
                               .arg(FormatDate(statement.from), FormatDate(statement.to));
    Money invested, principal, profit;
    for (const HolderDealLine& line : statement.deals) {
        invested += line.invested;
        principal += line.principal;
        profit += line.profit;
        report.rows << QVariantList{line.deal, line.dealDate, QVariant::fromValue(line.invested),
                                    QVariant::fromValue(line.principal),
                                    QVariant::fromValue(line.profit)};
    }
    const auto field = [](const char* caption, Money amount) {
        return ReportField{QLatin1String(caption), amount.FormatFixed2()};
    };
    report.fields = {field("Opening Capital :", statement.openingCapital),
                     field("Closing Capital :", statement.closingCapital),
                     field("Deposited :", statement.deposited),
                     field("Withdrawn :", statement.withdrawn),
                     field("Invested in Deals :", invested),
                     field("Principal Received :", principal),
                     field("Profit Received :", profit)};
    report.columns = {{QStringLiteral("DLID"), CellFormat::Integer, CellAlign::Auto, false},
                      {QStringLiteral("Deal Date"), CellFormat::Date, CellAlign::Auto, false},
                      {QStringLiteral("Invested"), CellFormat::Money2, CellAlign::Auto, true},
                      {QStringLiteral("Principal"), CellFormat::Money2, CellAlign::Auto, true},
                      {QStringLiteral("Profit"), CellFormat::Money2, CellAlign::Auto, true}};
    return report;
}

}  // namespace vantora
