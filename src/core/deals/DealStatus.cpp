/*
 * Holds the deal status codes, their texts and the dialogs of the status tab, and decides whether
 * an opened deal may still be corrected. ChangeDealStatus checks the DLS_Edit right and the chosen
 * code before it opens a transaction. Inside it, the function re-reads the status and refuses a
 * completed deal, then writes the deal and its investor rows together.
 */
#include "deals/DealStatus.h"

#include "data/Database.h"
#include "deals/DealRights.h"

namespace vantora {

QString DealStatusText(int status) {
    switch (status) {
        case kCancelled:
            return QStringLiteral("Cancelled");
        case kRunning:
            return QStringLiteral("Running");
        case kCompleted:
            return QStringLiteral("Completed");
        default:
            // Every code besides 0, 1 and 2 reads as Defaulted, matching the Stats column of the
            // deal queries.
            return QStringLiteral("Defaulted");
    }
}

bool IsDealLocked(Database& db, qint64 deal) {
    const QVariant status =
        db.Scalar(QStringLiteral("SELECT Status FROM Deals WHERE DLID=?"), {deal});
    // No row, a NULL status or any status other than running counts as locked.
    if (!status.isValid() || status.isNull() || status.toInt() != kRunning) return true;
    // A running deal also locks once any of its CustAcc rows has LOC above 1; one such row is
    // enough.
    return db.Scalar(QStringLiteral("SELECT 1 FROM CustAcc WHERE DLID=? AND LOC>1 LIMIT 1"), {deal})
        .isValid();
}

Refusal DealLockedRefusal() {
    return Refusal{Icon::Warning,
                   QStringLiteral("Deal Locked"),
                   QStringLiteral("This deal is not running or has a recovery. It can only be "
                                  "viewed, printed or have its "
                                  "status changed."),
                   {}};
}

Refusal DealMissing(qint64 deal) {
    return Refusal{Icon::Warning,
                   QStringLiteral("No Record"),
                   QStringLiteral("Deal with given ID : %1 does not exist.").arg(deal),
                   {}};
}

QStringList StatusChoices() {
    // Code 2 is not offered here, and ChangeDealStatus refuses it as well.
    return {StatusChoice(kCancelled), StatusChoice(kRunning), StatusChoice(kDefaulted)};
}

QString StatusChoice(int status) {
    return QStringLiteral("%1     %2").arg(status).arg(DealStatusText(status));
}

std::optional<Refusal> CheckStatusChangeable(int currentStatus) {
    if (currentStatus != kCompleted) return std::nullopt;
    return Refusal{Icon::Information,
                   QStringLiteral("Completed"),
                   QStringLiteral("The status of a deal completed cannot be changed."),
                   {}};
}

Refusal StatusChangeQuestion() {
    return Refusal{Icon::Question,
                   QStringLiteral("Status"),
                   QStringLiteral("Do you want to change the status of this deal?"),
                   {}};
}

Refusal StatusChanged() {
    return Refusal{Icon::Information,
                   QStringLiteral("Status"),
                   QStringLiteral("Status of the deal is changed"),
                   {}};
}

std::optional<Refusal> ChangeDealStatus(Database& db, const Session& session, qint64 deal,
                                        int status) {
    if (!CanEditDeal(session)) return NoDealRight();
    // Both checks run before the transaction opens, so a missing right or a wrong code touches no
    // row.
    if (status != kCancelled && status != kRunning && status != kDefaulted) {
        return Refusal{Icon::Warning, QStringLiteral("Status"),
                       QStringLiteral("Select a status please."), QStringLiteral("Combo3")};
    }
    Transaction tx(db);
    // Holds the deal's row: a recovery that would complete it meanwhile waits for this change.
    db.Exec(QStringLiteral("UPDATE Deals SET Status=Status WHERE DLID=?"), {deal});
    const QVariant current =
        db.Scalar(QStringLiteral("SELECT Status FROM Deals WHERE DLID=?"), {deal});
    // Leaving here, or on the refusal below, skips Commit, and only the no-op self-update has run.
    if (!current.isValid()) return DealMissing(deal);
    if (auto refusal = CheckStatusChangeable(current.toInt())) return refusal;
    db.Exec(QStringLiteral("UPDATE Deals SET Status=? WHERE DLID=?"), {status, deal});
    // Investor rows take 0 only for a cancelled deal; running and defaulted both give 1.
    db.Exec(QStringLiteral("UPDATE DealInvestors SET Status=? WHERE DLID=?"),
            {status == kCancelled ? 0 : 1, deal});
    tx.Commit();
    return std::nullopt;
}

}  // namespace vantora
