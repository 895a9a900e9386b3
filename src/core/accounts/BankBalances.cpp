/*
 * Keeps the stored running balances of the banks in step with their transactions. HoldBankBooks
 * locks the Bank rows on a server. RecomputeBankBalances rewrites every Bal and Balance from the
 * raw amounts. LastBankBalance reads the latest Bal, from which a new entry's balance is built.
 * Writers take the hold inside their own transaction before they read or change balances.
 */
#include "accounts/BankBalances.h"

#include "data/Database.h"
#include "data/Dialect.h"

namespace vantora {

void HoldBankBooks(Database& db) {
    // SQLite has no FOR UPDATE, so nothing is locked on the embedded file.
    if (db.dialect().IsSqlite()) return;
    // finish() lets the result go; the row locks stay until the surrounding transaction ends.
    db.Exec(QStringLiteral("SELECT BSNO FROM Bank ORDER BY BSNO FOR UPDATE")).finish();
}

void RecomputeBankBalances(Database& db) {
    Transaction tx(db);
    HoldBankBooks(db);
    // The running sum of each bank in ten-thousandths, then rounded to whole units.
    const QString running =
        QStringLiteral(
            "SELECT W.NBR, CASE WHEN W.S >= 0 THEN (W.S + 5000) / 10000 * 10000 "
            "ELSE -((5000 - W.S) / 10000 * 10000) END AS RB FROM ("
            "SELECT T.NBR, CAST(SUM(COALESCE(T.AmountIn, 0) - COALESCE(T.AmountOut, 0)) OVER "
            "(PARTITION BY T.BSNO ORDER BY T.NBR ROWS UNBOUNDED PRECEDING) AS %1) AS S "
            "FROM BankTransactions T) W")
            .arg(db.dialect().CastType(ColType::Money));
    // Only rows whose Bal differs are written. A running sum of 25000 (2.5) gives (25000 + 5000) /
    // 10000 * 10000 = 30000, and -25000 gives -30000, so halves go away from zero.
    db.Exec(QStringLiteral(
                "UPDATE BankTransactions SET Bal = R.RB FROM (%1) R "
                "WHERE BankTransactions.NBR = R.NBR AND BankTransactions.Bal IS DISTINCT FROM R.RB")
                .arg(running));
    // Runs after the Bal update so that it reads the new values.
    db.Exec(QStringLiteral(
        "UPDATE Bank SET Balance = COALESCE((SELECT T.Bal FROM BankTransactions T WHERE T.BSNO = "
        "Bank.BSNO "
        "ORDER BY T.NBR DESC LIMIT 1), 0) "
        "WHERE Balance IS DISTINCT FROM COALESCE((SELECT T.Bal FROM BankTransactions T "
        "WHERE T.BSNO = Bank.BSNO ORDER BY T.NBR DESC LIMIT 1), 0)"));
    tx.Commit();
}

Money LastBankBalance(Database& db, qint64 bank) {
    return Money::FromDb(db.Scalar(
        QStringLiteral("SELECT Bal FROM BankTransactions WHERE BSNO=? ORDER BY NBR DESC LIMIT 1"),
        {bank}));
}

}  // namespace vantora
