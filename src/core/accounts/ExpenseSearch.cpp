/*
 * Builds the expense search. Conditions turns an ExpenseFilter into a WHERE clause and its values,
 * and that clause is shared by the QExpenses listing, the total over Expenses and rptExpenses, so
 * the grid, the total and the report apply the same conditions. Each condition joins only when its
 * switch is on, and with none on the clause is just 1=1. The report reuses the search statement
 * unpaged and adds heading lines that describe the criteria.
 */
#include "accounts/ExpenseSearch.h"

#include "common/DateFormats.h"
#include "common/TextNumbers.h"
#include "data/Database.h"

namespace vantora {
namespace {

// The number a list's entry names; none (-1, which no head or user has) for a blank entry, so that
// a condition on an empty list finds nothing rather than head 0.
qint64 Chosen(const QString& item) {
    // For example, "12      Rent" gives 12 and "   " trims to empty, giving -1.
    return item.trimmed().isEmpty() ? -1 : LeadingInt(item);
}

// The WHERE of the search and its values.
Statement Conditions(const ExpenseFilter& f) {
    Statement s;
    // The always-true start lets every condition that follows begin with AND.
    s.sql = QStringLiteral(" WHERE 1=1");
    if (f.byDate) {
        // The To day counts whole, whatever the moment an expense carries.
        s.sql += QStringLiteral(" AND dat >= ? AND dat < ?");
        // The upper bound is the day after To and is exclusive. With To on the 5th, anything dated
        // during the 5th passes and the 6th's rows do not.
        s.params << f.from << f.to.addDays(1);
    }
    if (f.byHead) {
        s.sql += QStringLiteral(" AND HID = ?");
        // When byHead is on but the entry is blank, this binds -1 and no row matches.
        s.params << Chosen(f.headItem);
    }
    if (f.byUser) {
        s.sql += QStringLiteral(" AND UID = ?");
        s.params << Chosen(f.userItem);
    }
    return s;
}

// Report dates are day first with a four-digit year; the reporting date uses FormatDate instead.
QString ReportDate(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// The fourth field marks the statement pageable; rptExpenses switches it off.
Statement ExpenseSearch(const ExpenseFilter& filter) {
    const Statement where = Conditions(filter);
    return {
        QStringLiteral(
            "SELECT TRNO, dat AS Dated, HID AS HD, HName AS Name, Details, Amount FROM QExpenses") +
            where.sql + QStringLiteral(" ORDER BY TRNO"),
        where.params,
        {ColumnKind::Count, ColumnKind::Date, ColumnKind::Count, ColumnKind::Text, ColumnKind::Text,
         ColumnKind::Money},
        true};
}

Money ExpenseSearchTotal(Database& db, const ExpenseFilter& filter) {
    const Statement where = Conditions(filter);
    // The total sums over the Expenses table rather than the QExpenses view, using the same WHERE,
    // so dat, HID and UID must mean the same in both.
    return Money::FromDb(
        db.Scalar(QStringLiteral("SELECT SUM(Amount) FROM Expenses") + where.sql, where.params));
}

Report rptExpenses(Database& db, const Session& session, const QString& dataDir,
                   const ExpenseFilter& filter) {
    Statement rows = ExpenseSearch(filter);
    // The report takes every row at once, so paging is turned off.
    rows.pageable = false;
    Report report = ReportFromStatement(
        db, rows,
        {{QStringLiteral("SNO"), CellFormat::Integer},
         {QStringLiteral("Date"), CellFormat::Date},
         {QStringLiteral("Head"), CellFormat::Integer},
         {QStringLiteral("Name"), CellFormat::Text},
         {QStringLiteral("Details"), CellFormat::Text},
         {QStringLiteral("Amount"), CellFormat::MoneyWhole, CellAlign::Auto, true}});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Expense Report");
    // The head line shows the list entry as chosen, such as "12      Rent", or "All" when byHead
    // is off.
    report.headingLines << QStringLiteral("Reporting Date : ") + FormatDate(QDate::currentDate())
                        << QStringLiteral("Date  : ") +
                               (filter.byDate
                                    ? QStringLiteral("From : %1   To : %2")
                                          .arg(ReportDate(filter.from), ReportDate(filter.to))
                                    : QStringLiteral("All"))
                        << QStringLiteral("Exp. Head  : ") +
                               (filter.byHead ? filter.headItem : QStringLiteral("All"));
    return report;
}

}  // namespace vantora
