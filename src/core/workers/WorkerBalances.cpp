/*
 * Recomputes the stored balances read by the workers' screens. Each worker's WBal and AdvBal are
 * rebuilt from the attendance, payment and advance rows, and each advance's Clos flag from that
 * advance's own balance. Each is a single UPDATE ... FROM statement that writes only the rows
 * whose value differs.
 */
#include "workers/WorkerBalances.h"

namespace vantora {

void RecomputeWorkerBalances(Database& db) {
    // The sums per worker, joined to the whole register; the update touches only the workers
    // whose figures moved, so a save locks no more rows than the workers it concerns.
    static const QString sql = QStringLiteral(
        "UPDATE Workers SET WBal = T.WBal, AdvBal = T.AdvBal FROM ("
        "SELECT W.WID, COALESCE(A.Earned, 0) + COALESCE(P.Received, 0) - COALESCE(P.Paid, 0) AS "
        "WBal, "
        "COALESCE(V.Advanced, 0) - COALESCE(P.Deducted, 0) AS AdvBal "
        "FROM ((Workers W "
        "LEFT JOIN (SELECT WID, SUM(COALESCE(Wages, 0) + COALESCE(OverTime, 0)) AS Earned "
        "FROM Attendance GROUP BY WID) A ON A.WID = W.WID) "
        "LEFT JOIN (SELECT WID, SUM(COALESCE(AmtRec, 0)) AS Received, SUM(COALESCE(AmtPaid, 0)) AS "
        "Paid, "
        "SUM(COALESCE(AdvDed, 0)) AS Deducted FROM Payments GROUP BY WID) P ON P.WID = W.WID) "
        "LEFT JOIN (SELECT WID, SUM(COALESCE(AdvAmount, 0)) AS Advanced FROM Advances GROUP BY "
        "WID) V "
        "ON V.WID = W.WID) T "
        "WHERE T.WID = Workers.WID "
        "AND (Workers.WBal IS DISTINCT FROM T.WBal OR Workers.AdvBal IS DISTINCT FROM T.AdvBal)");
    // Example: attendance of 1000, 100 received and 600 paid give WBal 500; advances of 300 less
    // 100 deducted give AdvBal 200. IS DISTINCT FROM treats NULL as a value, so a stored NULL
    // balance is still replaced, by 0 for a worker with no rows.
    Transaction tx(db);
    try {
        db.Exec(sql);
    } catch (const DbError& e) {
        // The engine's text is kept and carried in the type the screens recognise.
        throw WorkerBalancesError(e.text());
    }
    tx.Commit();
}

void CloseSettledAdvances(Database& db) {
    // An advance whose balance reaches 0, for example 500 advanced and 500 deducted, gets Clos -1.
    // A deletion that brings it back above 0 sets Clos to 0 again.
    static const QString sql = QStringLiteral(
        "UPDATE Advances SET Clos = S.Clos FROM ("
        "SELECT AdvID, CASE WHEN AdvBal <= 0 THEN -1 ELSE 0 END AS Clos FROM QADvanceSumm) S "
        "WHERE S.AdvID = Advances.AdvID AND Advances.Clos IS DISTINCT FROM S.Clos");
    Transaction tx(db);
    db.Exec(sql);
    tx.Commit();
}

}  // namespace vantora
