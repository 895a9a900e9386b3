/*
 * Backs the percentage screen: the grid of active share holders, the refusal or question an input
 * gets, and the save itself. ValidatePercentage and ManagerQuestion only inspect the input.
 * SavePercentage repeats the validation, then sets roles and the percentage in one transaction and
 * ends by rebalancing the investors, so a failure at any step leaves the table as it was.
 */
#include "shareholders/Percentages.h"

#include <QSqlQuery>

#include "data/Database.h"
#include "data/SqlNumbers.h"
#include "shareholders/ShareHolders.h"

namespace vantora {
namespace {

bool ChangesManager(const PercentageInput& in) {
    // A manager change applies only to a row whose shown role is not already the manager's.
    // Marking the current manager's row again only sets his percentage.
    return in.markManager && in.role != kManagerRole;
}

// Sets one share holder's role and percentage; a number no share holder has is an error.
void SetHolder(Database& db, const QString& sql, const QVariantList& params, qint64 shareHolder) {
    QSqlQuery q = db.Exec(sql, params);
    // No updated row means the SHID matched no share holder. Throwing here makes the save fail,
    // together with any demotion already made in its transaction.
    if (q.numRowsAffected() < 1)
        throw DbError(
            QStringLiteral("Record not found in ShareHolders where SHID = %1").arg(shareHolder));
}

}  // namespace

Statement PercentageGrid() {
    using K = ColumnKind;
    return {QStringLiteral("SELECT S.SHID, S.SHName, S.RID, R.RName, "
                           "COALESCE(C.Deposited, 0) - COALESCE(C.Withdrawn, 0) + "
                           "COALESCE(P.Profit, 0) AS CurrentCapital, ") +
                TwoDecimalsSql(QStringLiteral("S.ProfitPct")) +
                QStringLiteral(
                    " AS ProfitPct FROM ((ShareHolders S LEFT JOIN PRole R ON R.RID = S.RID) "
                    "LEFT JOIN QShareCapital2 C ON C.SHID = S.SHID) LEFT JOIN "
                    "QInvestorProfit P ON P.SHID = S.SHID "
                    "WHERE S.Status = 1 ORDER BY S.RID, S.SHID"),
            {},
            {K::Count, K::Text, K::Count, K::Text, K::Money, K::Text},
            true};
}

std::optional<Refusal> ValidatePercentage(const PercentageInput& in) {
    if (in.shareHolder <= 0)
        return Refusal{Icon::Warning, QStringLiteral("Share Holder"),
                       QStringLiteral("Select a share holder in the list first, please."),
                       QStringLiteral("MsPercent")};
    // The range leaves out 0 and includes 100: 0 and 101 are refused, 100 passes.
    if (in.percent <= 0 || in.percent > 100)
        return Refusal{Icon::Warning, QStringLiteral("Share Percentage"),
                       QStringLiteral("Manager percentage must be between 0 and 100."),
                       QStringLiteral("Text2")};
    return std::nullopt;
}

std::optional<Refusal> ManagerQuestion(Database& db, const PercentageInput& in) {
    if (!ChangesManager(in)) return std::nullopt;
    // Any other share holder with the manager role, active or not, makes this a change rather than
    // a first setting.
    const bool another =
        db.Scalar(QStringLiteral("SELECT 1 FROM ShareHolders WHERE RID=? AND SHID<>? LIMIT 1"),
                  {kManagerRole, in.shareHolder})
            .isValid();
    if (another)
        return Refusal{Icon::Question, QStringLiteral("Change Manager"),
                       QStringLiteral("Do you want to change the manager?"), QString()};
    return Refusal{Icon::Question, QStringLiteral("Set Manager"),
                   QStringLiteral("Do you want to set the manager?"), QString()};
}

void SavePercentage(Database& db, const PercentageInput& in) {
    // Validated again, so a save never runs on an input that ValidatePercentage refuses.
    if (const auto refusal = ValidatePercentage(in)) throw DbError(refusal->text);
    const double percent = in.percent;
    Transaction tx(db);
    if (ChangesManager(in)) {
        // One manager: whoever holds the role now becomes an investor with nothing until
        // rebalanced.
        db.Exec(QStringLiteral("UPDATE ShareHolders SET RID=?, ProfitPct=0 WHERE RID=?"),
                {kInvestorRole, kManagerRole});
        SetHolder(db, QStringLiteral("UPDATE ShareHolders SET RID=?, ProfitPct=? WHERE SHID=?"),
                  {kManagerRole, percent, in.shareHolder}, in.shareHolder);
    } else {
        SetHolder(db, QStringLiteral("UPDATE ShareHolders SET ProfitPct=? WHERE SHID=?"),
                  {percent, in.shareHolder}, in.shareHolder);
    }
    // The rebalancing runs inside this transaction. It therefore sees the new manager percentage
    // and is undone with the rest if anything fails.
    RebalanceInvestorPercentages(db);
    tx.Commit();
}

}  // namespace vantora
