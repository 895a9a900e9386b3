/*
 * Helpers shared by the workers' screens: a row lock for a save, the worker pick lists, and
 * single-row reads of a worker's name, wage and balances. Each read is one parameterised query on
 * Workers keyed by WID.
 */
#include "workers/WorkerCommon.h"

#include <QSqlQuery>

#include "data/DataAccess.h"
#include "data/Dialect.h"
#include "data/TextSearch.h"

namespace vantora {

void HoldWorker(Database& db, qint64 worker) {
    // SQLite does not accept FOR UPDATE and lets only one writer in at a time, so nothing is done
    // there.
    if (db.dialect().IsSqlite()) return;
    // The query is finished at once; the row lock belongs to the transaction, not to the query.
    db.Exec(QStringLiteral("SELECT WID FROM Workers WHERE WID = ? FOR UPDATE"), {worker}).finish();
}

QStringList WorkerItems(Database& db, const WorkerList& list) {
    // WHERE 1=1 lets each filter below be appended with AND, whichever of them apply. A status
    // other than Active or NonActive adds no condition.
    QString sql = list.idFirst ? QStringLiteral("SELECT WID, WName FROM Workers WHERE 1=1")
                               : QStringLiteral("SELECT WName, WID FROM Workers WHERE 1=1");
    QVariantList params;
    if (list.status == StatusFilter::Active) sql += QStringLiteral(" AND Act<>0");
    if (list.status == StatusFilter::NonActive) sql += QStringLiteral(" AND Act=0");
    // A NULL Cont counts as paid by the day.
    if (list.dailyOnly) sql += QStringLiteral(" AND COALESCE(Cont, 0)=0");
    if (!list.namePrefix.isEmpty()) {
        const TextMatch name =
            MatchText(db.dialect(), QStringLiteral("WName"), list.namePrefix, false);
        sql += QStringLiteral(" AND ") + name.sql;
        params << name.params;
    }
    sql += QStringLiteral(" ORDER BY WName, WID");
    return FillList(db, sql, params, true, list.blankFirst);
}

qint64 WorkerOfItem(const QString& item, bool idFirst) {
    return (idFirst ? ListItemFirst(item) : ListItemSecond(item)).toLongLong();
}

QString WorkerItem(Database& db, qint64 worker, bool idFirst) {
    const QString name =
        db.Scalar(QStringLiteral("SELECT WName FROM Workers WHERE WID=?"), {worker}).toString();
    // This is the six-space gap of the list entries, so the text matches what WorkerItems offers.
    const QString gap = QStringLiteral("      ");
    return idFirst ? QString::number(worker) + gap + name : name + gap + QString::number(worker);
}

std::optional<Money> WorkerDailyWage(Database& db, qint64 worker) {
    QSqlQuery q = db.Exec(QStringLiteral("SELECT Wages FROM Workers WHERE WID=?"), {worker});
    // No row means the worker is not in the register.
    if (!q.next()) return std::nullopt;
    const Money wage = Money::FromDb(q.value(0));
    q.finish();
    return wage;
}

WorkerBalanceFigures StoredWorkerBalances(Database& db, qint64 worker) {
    QSqlQuery q = db.Exec(QStringLiteral("SELECT WBal, AdvBal FROM Workers WHERE WID=?"), {worker});
    WorkerBalanceFigures figures;
    // Without a row, the default-constructed figures are returned.
    if (q.next()) figures = {Money::FromDb(q.value(0)), Money::FromDb(q.value(1))};
    q.finish();
    return figures;
}

Refusal WorkerNotFound(const QString& focus) {
    return Refusal{Icon::Warning, QStringLiteral("Worker"),
                   QStringLiteral("Worker name not found."), focus};
}

qint64 DaysBefore(const QDate& date, const QDate& today) {
    // Example: a date on the 1st with today the 6th gives 5, the most the five-day checks accept;
    // a date on the 7th gives -1.
    return date.daysTo(today);
}

}  // namespace vantora
