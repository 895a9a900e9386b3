/*
 * Reads the income and expense lines of the QProfitandLoss view for a date range and turns them
 * into grid text, summary figures and a printable report. ReadProfitAndLoss and rptProfit share
 * the range filter kRange and the same ordering, so the screen grid and the printed report list
 * lines in the same sequence. ProfitAndLossFigures sums the same range in its own query, and
 * rptProfit calls it to fill the report's summary footer.
 */
#include "reports/ProfitAndLoss.h"

#include <QSqlQuery>

#include "common/DateFormats.h"
#include "data/Database.h"

namespace vantora {
namespace {

// A line's day is its moment's date at midnight, so both ends of the range are whole days.
const char* const kRange = " WHERE TrDate >= ? AND TrDate <= ?";

}  // namespace

// The first column is TrDate cut to its day by the database dialect, while the filter compares the
// raw TrDate. Within a day, lines sort by Category descending, so a category "Income" comes before
// "Expense", and then by RefNo.
std::vector<ProfitLine> ReadProfitAndLoss(Database& db, const QDate& from, const QDate& to) {
    // Read whole, in one answer from a server.
    QSqlQuery q = db.ExecSlice(
        QStringLiteral("SELECT %1, Category, Head, RefNo, Reference, Details, Income, Expense FROM "
                       "QProfitandLoss")
                .arg(db.dialect().AsDay(QStringLiteral("TrDate"))) +
            QLatin1String(kRange) + QStringLiteral(" ORDER BY TrDate, Category DESC, RefNo"),
        {from, to});
    std::vector<ProfitLine> lines;
    while (q.next()) {
        ProfitLine line;
        // Indexes 0 to 7 follow the SELECT list above, so reordering those columns means
        // renumbering these reads.
        line.date = DateFromDb(q.value(0));
        line.category = q.value(1).toString();
        line.head = q.value(2).toString();
        line.refNo = q.value(3).toLongLong();
        line.reference = q.value(4).toString();
        line.details = q.value(5).toString();
        line.income = Money::FromDb(q.value(6));
        line.expense = Money::FromDb(q.value(7));
        lines.push_back(std::move(line));
    }
    return lines;
}

QStringList ProfitGridHeadings() {
    return {QStringLiteral("S.NO"),    QStringLiteral("Dated"),  QStringLiteral("Category"),
            QStringLiteral("Head"),    QStringLiteral("RefNo"),  QStringLiteral("Reference"),
            QStringLiteral("Details"), QStringLiteral("Income"), QStringLiteral("Expense")};
}

std::vector<QStringList> ProfitGridRows(const std::vector<ProfitLine>& lines) {
    std::vector<QStringList> rows;
    rows.reserve(lines.size());
    // The serial number is read before push_back, so the first row gets 1. Income goes through
    // FormatNoGroup0 and expense through FormatPlain, so the two amounts of a line are printed
    // differently.
    for (const ProfitLine& l : lines)
        rows.push_back({QString::number(rows.size() + 1), FormatDate(l.date), l.category, l.head,
                        QString::number(l.refNo), l.reference, l.details, l.income.FormatNoGroup0(),
                        l.expense.FormatPlain()});
    return rows;
}

ProfitFigures ProfitAndLossFigures(Database& db, const QDate& from, const QDate& to) {
    QSqlQuery q = db.Exec(QStringLiteral("SELECT SUM(Income), SUM(Expense) FROM QProfitandLoss") +
                              QLatin1String(kRange),
                          {from, to});
    ProfitFigures figures;
    // When the query gives no row, the figures keep their default values and net is still computed
    // from them.
    if (q.next()) {
        figures.gross = Money::FromDb(q.value(0));
        figures.expenses = Money::FromDb(q.value(1));
    }
    // Example: gross 1500 and expenses 400 give net 1100.
    figures.net = figures.gross - figures.expenses;
    return figures;
}

Report rptProfit(Database& db, const Session& session, const QString& dataDir, const QDate& from,
                 const QDate& to) {
    Statement s;
    s.sql = QStringLiteral(
                "SELECT TrDate, Head, RefNo, Reference, Details, Income, Expense FROM "
                "QProfitandLoss") +
            QLatin1String(kRange) + QStringLiteral(" ORDER BY TrDate, Category DESC, RefNo");
    s.params = {from, to};
    using K = ColumnKind;
    // There is one kind per selected column, in the same order. RefNo's Count kind is what lets
    // MovementColumns show it as Integer, and ReportFromStatement throws if the two disagree.
    s.kinds = {K::Date, K::Text, K::Count, K::Text, K::Text, K::Money, K::Money};
    Report report =
        ReportFromStatement(db, s,
                            MovementColumns(QStringLiteral("Head"), QStringLiteral("Income"),
                                            QStringLiteral("Expenses")));
    // False, so the profit report carries no QR picture.
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Profit and Loss");
    report.headingLines = {
        QStringLiteral("From Date : %1 To Date : %2").arg(FormatDate(from), FormatDate(to))};
    report.totalsLabel = QStringLiteral("TOTAL");
    // The summary comes from a second query over the same range and is independent of the TOTAL
    // line, which the report sums from its own rows.
    const ProfitFigures figures = ProfitAndLossFigures(db, from, to);
    report.footerLines = {QStringLiteral("Summary:"),
                          QStringLiteral("Gross Profit : ") + figures.gross.FormatWhole(),
                          QStringLiteral("Expenses : ") + figures.expenses.FormatWhole(),
                          QStringLiteral("Net Profit : ") + figures.net.FormatNoGroup0()};
    return report;
}

}  // namespace vantora
