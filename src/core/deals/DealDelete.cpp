/*
 * Confirms, checks and carries out the deletion of a deal. DeleteDeal holds the deal row and
 * reruns CheckDealDeletable inside its transaction. It then collects the customers involved,
 * deletes the deal's rows from the dependent tables and the deal itself, and recomputes those
 * customers' balances before committing. A refusal throws DealRefused, so the transaction is never
 * committed.
 */
#include "deals/DealDelete.h"

#include <QSet>
#include <QSqlQuery>

#include "data/Database.h"
#include "deals/Balances.h"
#include "deals/DealEntry.h"
#include "deals/DealRights.h"
#include "deals/DealStatus.h"

namespace vantora {

Refusal DealDeleteQuestion() {
    return Refusal{Icon::Question,
                   QStringLiteral("Delete"),
                   QStringLiteral("Do you want to delete this deal?"),
                   {}};
}

std::optional<Refusal> CheckDealDeletable(Database& db, const Session& session, qint64 deal,
                                          bool editing) {
    // When editing is true, the edit right is required instead of the delete right.
    if (!(editing ? CanEditDeal(session) : CanDeleteDeal(session))) return NoDealRight();
    if (!db.Scalar(QStringLiteral("SELECT 1 FROM Deals WHERE DLID=?"), {deal}).isValid())
        return DealMissing(deal);
    if (IsDealLocked(db, deal)) return DealLockedRefusal();
    return std::nullopt;
}

void DeleteDeal(Database& db, const Session& session, qint64 deal, bool editing) {
    Transaction tx(db);
    // Holds the deal's row: a recovery being saved for it meanwhile waits, and then finds no deal.
    db.Exec(QStringLiteral("UPDATE Deals SET Status=Status WHERE DLID=?"), {deal});
    // The check runs after the row is held, so it judges the deal in the same transaction as the
    // deletes that follow.
    if (auto refusal = CheckDealDeletable(db, session, deal, editing)) throw DealRefused(*refusal);
    // Every customer the deal's lines or balance name, for their balances afterwards.
    QSet<qint64> customers = {
        db.Scalar(QStringLiteral("SELECT CID FROM Deals WHERE DLID=?"), {deal}).toLongLong()};
    QSqlQuery q = db.Exec(
        QStringLiteral("SELECT CID FROM CustAcc WHERE DLID=? UNION SELECT CID FROM DealBalance "
                       "WHERE DLID=?"),
        {deal, deal});
    while (q.next()) customers.insert(q.value(0).toLongLong());
    q.finish();
    for (const char* table :
         {"CustAcc", "DealBalance", "DealInvestors", "DealInvestorLedger", "WhatsAppLog", "Deals"})
        db.Exec(QStringLiteral("DELETE FROM %1 WHERE DLID=?").arg(QLatin1String(table)), {deal});
    db.Exec(QStringLiteral("UPDATE InvM SET DLID=0 WHERE DLID=?"), {deal});
    // Balances are recomputed only after CustAcc has lost the deal's lines, so each figure leaves
    // this deal out. The deal's own customer is included even when it had no lines.
    for (qint64 customer : customers) UpdateCustomerBalance(db, customer);
    tx.Commit();
}

}  // namespace vantora
