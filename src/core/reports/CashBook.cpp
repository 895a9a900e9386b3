#include "reports/CashBook.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Views.h"

namespace vantora {
namespace {

// The conditions of the criteria over QCashBook, with their values in order. A day is the
// moment's date at midnight, so both ends of the range are whole days.
QString Conditions(const Dialect& d, const CashBookCriteria& c, QVariantList* params) {
    QString where = QStringLiteral(" WHERE TrDate >= ? AND TrDate <= ?");
    *params << c.from << c.to;
    if (c.heads.isEmpty()) {
        where += QStringLiteral(" AND 1 = 0");
    } else {
        QStringList marks;
        for (const QString& head : c.heads) {
            marks << QStringLiteral("?");
            *params << head;
        }
        where += QStringLiteral(" AND TrType IN (%1)").arg(marks.join(QStringLiteral(", ")));
    }
    if (!c.reference.trimmed().isEmpty()) {
        where += QStringLiteral(" AND ") + d.LikeCI(QStringLiteral("Reference"));
        *params << Dialect::LikePattern(c.reference, false);
    }
    return where;
}

// The same source row can stand under two heads (an entry with an amount both due and paid), so
// the head settles the order after the source.
const char* const kOrder = " ORDER BY TrDate, ModuleID, Module1, TrType";

}  // namespace

QDate FirstOfPreviousMonth(const QDate& today) {
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

QStringList CashBookHeads(Database& db) {
    // Asked head by head of the stored query's own branches: each question reads only its
    // branch's rows and stops at the first.
    QStringList heads;
    for (const auto& [head, probe] : CashBookHeadProbes())
        if (db.Exec(probe).next()) heads << head;
    std::sort(heads.begin(), heads.end());
    return heads;
}

std::optional<Refusal> CheckCashBookCriteria(const CashBookCriteria& criteria) {
    if (!criteria.heads.isEmpty()) return std::nullopt;
    return Refusal{Icon::Information, QStringLiteral("Category?"),
                   QStringLiteral("No Transaction Type is selected"), QString()};
}

Statement CashBookList(const Dialect& d, const CashBookCriteria& criteria) {
    Statement s;
    s.sql =
        QStringLiteral(
            "SELECT ModuleID AS \"ModuleID\", %1 AS \"Dated\", Module1 AS \"Module1\", "
            "TrType AS \"TrType\", RefNo AS \"RefNo\", Reference AS \"Reference\", "
            "Details AS \"Details\", CashIn AS \"CashIn\", CashOut AS \"CashOut\" FROM QCashBook")
            .arg(d.AsDay(QStringLiteral("TrDate"))) +
        Conditions(d, criteria, &s.params) + QLatin1String(kOrder);
    using K = ColumnKind;
    s.kinds = {K::Count, K::Date, K::Text, K::Text, K::Count, K::Text, K::Text, K::Money, K::Money};
    s.pageable = true;
    return s;
}

std::vector<CashBookLine> ReadCashBook(Database& db, const CashBookCriteria& criteria) {
    // Read whole, in one answer from a server.
    const Statement s = CashBookList(db.dialect(), criteria);
    QSqlQuery q = db.ExecSlice(s.sql, s.params);
    std::vector<CashBookLine> lines;
    while (q.next()) {
        CashBookLine line;
        line.moduleId = q.value(0).toLongLong();
        line.date = DateFromDb(q.value(1));
        line.module = q.value(2).toString();
        line.trType = q.value(3).toString();
        line.refNo = q.value(4).toLongLong();
        line.reference = q.value(5).toString();
        line.details = q.value(6).toString();
        line.cashIn = Money::FromDb(q.value(7));
        line.cashOut = Money::FromDb(q.value(8));
        lines.push_back(std::move(line));
    }
    return lines;
}

CashBookTotals CashBookTotalsOf(const std::vector<CashBookLine>& lines) {
    CashBookTotals totals;
    for (const CashBookLine& line : lines) {
        totals.cashIn += line.cashIn;
        totals.cashOut += line.cashOut;
    }
    return totals;
}

Report rptCashBook(Database& db, const Session& session, const QString& dataDir,
                   const CashBookCriteria& criteria) {
    Statement s;
    s.sql =
        QStringLiteral(
            "SELECT TrDate, TrType, RefNo, Reference, Details, CashIn, CashOut FROM QCashBook") +
        Conditions(db.dialect(), criteria, &s.params) + QLatin1String(kOrder);
    using K = ColumnKind;
    s.kinds = {K::Date, K::Text, K::Count, K::Text, K::Text, K::Money, K::Money};
    Report report =
        ReportFromStatement(db, s,
                            MovementColumns(QStringLiteral("Tr. Type"), QStringLiteral("Cash in"),
                                            QStringLiteral("Cash Out")));
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Cash Book");
    report.headingLines = {
        QStringLiteral("From Date : %1 To Date : %2")
            .arg(FormatDate(criteria.from), FormatDate(criteria.to)),
        QStringLiteral("Tr. Type : (%1) ").arg(criteria.heads.join(QStringLiteral(", ")))};
    report.totalsLabel = QStringLiteral("TOTAL");
    return report;
}

}  // namespace vantora
