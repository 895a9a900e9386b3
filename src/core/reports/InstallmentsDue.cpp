#include "reports/InstallmentsDue.h"

#include <QSqlQuery>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "reports/CalendarMonths.h"

namespace vantora {

int InstallmentsDueToDate(const QDate& firstInstallment, int months, const QDate& today) {
    if (!firstInstallment.isValid() || !today.isValid() || today < firstInstallment) return 0;
    int due =
        (today.year() - firstInstallment.year()) * 12 + (today.month() - firstInstallment.month());
    if (today.day() >= firstInstallment.day()) ++due;
    return std::max(0, std::min(due, months));
}

namespace {

// Whole units of an amount, halves away from zero, as ten-thousandths.
QString WholeUnits(const QString& amount) {
    return QStringLiteral(
               "(CASE WHEN %1 >= 0 THEN (%1 + 5000) / 10000 ELSE -((5000 - %1) / 10000) END * "
               "10000)")
        .arg(amount);
}

// Every running deal with what has fallen due on it and what it has received: the deal, its
// customer, the installments due so far (DueCount), the installment, the received total and the
// last recovery. Binds today's year, month and day.
QString RunningDeals(const Dialect& d) {
    const QString first = QStringLiteral("Q.FirstInstDate");
    const QString number = d.CastType(ColType::Long);
    // The month boundaries between the first installment and today, and one more once today's day
    // of the month has come; before the first installment this is 0 or less.
    const QString elapsed = QStringLiteral(
                                "(CAST(? AS %1) - %2) * 12 + (CAST(? AS %1) - %3) + "
                                "CASE WHEN CAST(? AS %1) >= %4 THEN 1 ELSE 0 END")
                                .arg(number, d.Year(first), d.Month(first), d.Day(first));
    // A deal's summary row is the one of its own customer (the lines go with the deal when it
    // moves to another).
    const QString deals =
        QStringLiteral(
            "SELECT Q.DLID, Q.CID, Q.CName, Q.CContact, Q.Months, COALESCE(Q.M_Inst, 0) AS Inst, "
            "%1 AS Elapsed, COALESCE(B.Recovered, 0) AS Rec, B.LastRecDate AS LastRec "
            "FROM QDealsAll Q LEFT JOIN DealBalance B ON B.DLID = Q.DLID AND B.CID = Q.CID "
            "WHERE Q.Status = 1")
            .arg(elapsed);
    return QStringLiteral(
               "SELECT R.*, CASE WHEN R.Elapsed <= 0 OR COALESCE(R.Months, 0) <= 0 THEN 0 "
               "WHEN R.Elapsed > R.Months THEN R.Months ELSE R.Elapsed END AS DueCount FROM (%1%2) "
               "R")
        .arg(deals, KeptApart(d));
}

}  // namespace

Statement InstallmentDueStatement(const Dialect& d, const QDate& today) {
    // The installments the money received covers, rounded down.
    const QString covered = QStringLiteral(
        "CASE WHEN E.Inst <= 0 THEN 0 WHEN E.Rec >= 0 THEN E.Rec / E.Inst ELSE -((E.Inst - 1 - "
        "E.Rec) / E.Inst) END");
    const QString order = QStringLiteral("%1, E.DLID").arg(d.SearchKey(QStringLiteral("E.CName")));
    Statement s;
    s.sql =
        QStringLiteral(
            "SELECT ROW_NUMBER() OVER (ORDER BY %1) AS \"S.No\", E.DLID AS \"Deal #\", E.CID AS "
            "\"CID\", "
            "E.CName AS \"Customer\", E.CContact AS \"Contact\", E.LastRec AS \"Last Recovery\", "
            "CASE WHEN E.DueCount - (%2) > 0 THEN E.DueCount - (%2) ELSE 0 END AS \"Months Due\", "
            "E.Inst * E.DueCount AS \"Expected\", E.Rec AS \"Recovered\", "
            "E.Inst * E.DueCount - E.Rec AS \"Outstanding\" "
            "FROM (%3%4) E WHERE E.Inst * E.DueCount > E.Rec ORDER BY %1")
            .arg(order, covered, RunningDeals(d), KeptApart(d));
    s.params = {today.year(), today.month(), today.day()};
    using K = ColumnKind;
    s.kinds = {K::Count, K::Count, K::Count, K::Text,  K::Text,
               K::Date,  K::Count, K::Money, K::Money, K::Money};
    s.pageable = true;
    return s;
}

namespace {

DueRow RowOf(const QSqlQuery& q) {
    DueRow row;
    row.sn = q.value(0).toLongLong();
    row.deal = q.value(1).toLongLong();
    row.customer = q.value(2).toLongLong();
    row.name = q.value(3).toString();
    row.contact = q.value(4).toString();
    row.lastRecovery = DateFromDb(q.value(5));
    row.monthsDue = q.value(6).toLongLong();
    row.expected = Money::FromDb(q.value(7));
    row.recovered = Money::FromDb(q.value(8));
    row.outstanding = Money::FromDb(q.value(9));
    return row;
}

}  // namespace

std::vector<DueRow> BuildDefaultReport(Database& db, const QDate& today) {
    const Statement s = InstallmentDueStatement(db.dialect(), today);
    QSqlQuery q = db.Exec(s.sql, s.params);
    std::vector<DueRow> rows;
    while (q.next()) rows.push_back(RowOf(q));
    return rows;
}

DueListHead ReadDueListHead(Database& db, const QDate& today, qint64 first) {
    const Statement s = InstallmentDueStatement(db.dialect(), today);
    QVariantList params = s.params;
    params << std::max<qint64>(first, 0);
    // The whole list is counted in the same pass that picks its head.
    QSqlQuery q = db.Exec(QStringLiteral("SELECT T.*, COUNT(*) OVER () AS \"Listed\" FROM (%1) T "
                                         "ORDER BY T.\"S.No\" LIMIT ?")
                              .arg(s.sql),
                          params);
    DueListHead head;
    while (q.next()) {
        head.rows.push_back(RowOf(q));
        head.total = q.value(10).toLongLong();
    }
    if (head.rows.empty() && first <= 0)
        head.total = InstallmentDueTotals(db, today).rows;  // nothing read to count with
    return head;
}

DueTotals TotalsOf(const std::vector<DueRow>& rows) {
    DueTotals totals;
    for (const DueRow& row : rows) {
        ++totals.rows;
        totals.expected += RoundHalfAwayFromZero(row.expected);
        totals.recovered += RoundHalfAwayFromZero(row.recovered);
        totals.outstanding += RoundHalfAwayFromZero(row.outstanding);
    }
    return totals;
}

DueTotals InstallmentDueTotals(Database& db, const QDate& today) {
    const Statement list = InstallmentDueStatement(db.dialect(), today);
    const QString money = db.dialect().CastType(ColType::Money);
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT COUNT(*), CAST(SUM(%1) AS %4), CAST(SUM(%2) AS %4), "
                               "CAST(SUM(%3) AS %4) FROM (%5) T")
                    .arg(WholeUnits(QStringLiteral("T.\"Expected\"")),
                         WholeUnits(QStringLiteral("T.\"Recovered\"")),
                         WholeUnits(QStringLiteral("T.\"Outstanding\"")), money, list.sql),
                list.params);
    DueTotals totals;
    if (!q.next()) return totals;
    totals.rows = q.value(0).toLongLong();
    totals.expected = Money::FromDb(q.value(1));
    totals.recovered = Money::FromDb(q.value(2));
    totals.outstanding = Money::FromDb(q.value(3));
    return totals;
}

}  // namespace vantora
