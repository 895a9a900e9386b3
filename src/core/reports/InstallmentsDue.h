#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "common/Money.h"
#include "data/Statement.h"

namespace vantora {

class Database;
class Dialect;

// The installments of a plan of `months` months, the first due on firstInstallment, that have
// fallen due by today: none before the first; otherwise one for each month boundary passed (by
// year and month, whatever the days) and one more once today's day of the month has reached the
// first installment's; never more than the plan has.
int InstallmentsDueToDate(const QDate& firstInstallment, int months, const QDate& today);

// A running deal that is behind with its installments: less has been received on it than its
// monthly installment times the installments fallen due.
struct DueRow {
    qint64 sn = 0;  // its place in the list, from 1
    qint64 deal = 0;
    qint64 customer = 0;
    QString name;
    QString contact;
    QDate lastRecovery;    // the latest installment received; invalid when none was
    qint64 monthsDue = 0;  // installments fallen due less those the money received covers
    Money expected;        // the installment times the installments fallen due
    Money recovered;       // everything received on the deal (installments and adjustments)
    Money outstanding;     // expected less recovered, above 0
};

// The installment due list by customer name, as of today: "S.No", "Deal #", "CID", "Customer",
// "Contact", "Last Recovery", "Months Due", "Expected", "Recovered", "Outstanding". It reads each
// deal's received total and last recovery from its balance summary (DealBalance), never its
// vouchers. Pageable.
Statement InstallmentDueStatement(const Dialect& dialect, const QDate& today);

// The list read whole, in its order. Throws DbError.
std::vector<DueRow> BuildDefaultReport(Database& db, const QDate& today);

// The head of the list: its first `first` rows in its order, and how many rows the whole list has
// (the dashboard shows the head and counts the rest). Throws DbError.
struct DueListHead {
    std::vector<DueRow> rows;
    qint64 total = 0;
};
DueListHead ReadDueListHead(Database& db, const QDate& today, qint64 first);

// What the totals under the list show: the amounts added up as whole numbers, each rounded (half
// away from zero) before it is added.
struct DueTotals {
    qint64 rows = 0;
    Money expected;
    Money recovered;
    Money outstanding;
};
DueTotals TotalsOf(const std::vector<DueRow>& rows);
// The same totals worked out by the database over the whole list, without reading its rows.
// Throws DbError.
DueTotals InstallmentDueTotals(Database& db, const QDate& today);

}  // namespace vantora
