#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/Money.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// Profit and loss: the income and expense lines of QProfitandLoss whose day lies from `from` to
// `to`, both whole days included.

struct ProfitLine {
    QDate date;
    QString category;  // "Income" or "Expense"
    QString head;
    qint64 refNo = 0;
    QString reference;
    QString details;
    Money income;
    Money expense;
};

// The lines in date order. Throws DbError.
std::vector<ProfitLine> ReadProfitAndLoss(Database& db, const QDate& from, const QDate& to);

// The grid MSProf: "S.NO" (the row's number from 1), "Dated", "Category", "Head", "RefNo",
// "Reference", "Details", "Income", "Expense"; the income as a whole number ("0"), the expense as
// stored.
QStringList ProfitGridHeadings();
std::vector<QStringList> ProfitGridRows(const std::vector<ProfitLine>& lines);

// Gross profit (the income), expenses, and net profit (income less expenses), exact.
struct ProfitFigures {
    Money gross;
    Money expenses;
    Money net;
};
ProfitFigures ProfitAndLossFigures(Database& db, const QDate& from, const QDate& to);

// "Profit and Loss" (rptProfit) under the business header with "From Date : … To Date : …":
// "Date", "Head", "Ref #", "Reference", "Details", "Income", "Expenses", closed by "TOTAL", then
// a "Summary:" of gross profit, expenses and net profit (a whole number without groups). Throws
// DbError.
Report rptProfit(Database& db, const Session& session, const QString& dataDir, const QDate& from,
                 const QDate& to);

}  // namespace vantora
