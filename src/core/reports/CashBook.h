#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
class Dialect;
struct Session;

// The cash book: every movement of cash into and out of the business, from every part of it
// (QCashBook), shown by day.

// What the cash book lists: the days from `from` to `to`, both whole and included; the ticked
// transaction heads; and, when not blank, only references that start with the search text (any
// letter case, "%", "_" and quotes taken as typed).
struct CashBookCriteria {
    QDate from;
    QDate to;
    QStringList heads;
    QString reference;
};

// The first day of the month before today's: where the cash book and profit and loss start.
QDate FirstOfPreviousMonth(const QDate& today);

// The transaction heads that have any movement, by name. Throws DbError.
QStringList CashBookHeads(Database& db);

// No ticked head: "No Transaction Type is selected" (information, title "Category?").
std::optional<Refusal> CheckCashBookCriteria(const CashBookCriteria& criteria);

// The grid MSCB: ModuleID (the source row, hidden), Dated, Module1, TrType, RefNo, Reference,
// Details, CashIn, CashOut, by day, then by source row. Pageable.
Statement CashBookList(const Dialect& dialect, const CashBookCriteria& criteria);

// One movement of the list.
struct CashBookLine {
    QDate date;
    QString module;
    qint64 moduleId = 0;
    QString trType;
    qint64 refNo = 0;
    QString reference;
    QString details;
    Money cashIn;
    Money cashOut;
};
// The whole list, read in its order. Throws DbError.
std::vector<CashBookLine> ReadCashBook(Database& db, const CashBookCriteria& criteria);

struct CashBookTotals {
    Money cashIn;
    Money cashOut;
};
// The exact sums of cash in and cash out over the list. Throws DbError.
CashBookTotals CashBookTotalsOf(Database& db, const CashBookCriteria& criteria);

// "Cash Book" (rptCashBook) under the business header, with the lines "From Date : … To Date : …"
// and "Tr. Type : (…) ": "Date", "Tr. Type", "Ref #", "Reference", "Details", "Cash in",
// "Cash Out", closed by "TOTAL" with the sums of cash in and cash out. Throws DbError.
Report rptCashBook(Database& db, const Session& session, const QString& dataDir,
                   const CashBookCriteria& criteria);

}  // namespace vantora
