/*
 * Builds the bank screen's grid queries and the bank statement report. BankLedger and QryDes
 * return Statements (SQL, parameters, column kinds, paging) that callers run. CurrentBalanceText
 * and OpeningBankBalance each read a single Bal. rptBankStat turns QryDes into a Report and adds
 * the header lines and the opening balance. Every list runs in entry order (NBR), the same order
 * in which Bal is accumulated, so each row's Balance follows from the one above it.
 */
#include "accounts/BankLedger.h"

#include <QDateTime>

#include "common/DateFormats.h"
#include "data/Database.h"

namespace vantora {
namespace {

// Midnight of the day, so that range checks on dat cover whole days.
QDateTime StartOf(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

// The caption of "Type :" in the statement heading; All falls through to the default text.
QString FilterCaption(BankEntryFilter filter) {
    switch (filter) {
        case BankEntryFilter::Deposits:
            return QStringLiteral("Deposite");
        case BankEntryFilter::Withdrawals:
            return QStringLiteral("Withdrawal");
        case BankEntryFilter::All:
            break;
    }
    return QStringLiteral("All Type Transactions");
}

}  // namespace

Statement BankLedger(BankEntryKind kind, qint64 bank) {
    const bool deposits = kind == BankEntryKind::Deposit;
    Statement s;
    // %1 is the amount column and %2 its caption. Only rows with an amount above 0 in that column
    // are listed, so the deposit grid leaves out withdrawals.
    s.sql = QStringLiteral(
                "SELECT NBR AS SNo, dat AS Dated, Detail AS Details, %1 AS %2, Bal AS Balance "
                "FROM BankTransactions WHERE %1 > 0 AND BSNO = ? ORDER BY NBR")
                .arg(deposits ? QStringLiteral("AmountIn") : QStringLiteral("AmountOut"),
                     deposits ? QStringLiteral("Deposite") : QStringLiteral("Withdrawal"));
    s.params = {bank};
    s.kinds = {ColumnKind::Count, ColumnKind::Date, ColumnKind::Text, ColumnKind::Money,
               ColumnKind::Money};
    s.pageable = true;
    return s;
}

QString CurrentBalanceText(Database& db, qint64 bank) {
    const QVariant last = db.Scalar(
        QStringLiteral("SELECT Bal FROM BankTransactions WHERE BSNO=? ORDER BY NBR DESC LIMIT 1"),
        {bank});
    // A bank with no transaction shows "0", not "0.00".
    return last.isValid() ? Money::FromDb(last).FormatFixed2() : QStringLiteral("0");
}

Statement QryDes(const BankReportCriteria& c) {
    Statement s;
    s.sql = QStringLiteral(
        "SELECT NBR, dat AS Dated, Detail AS Details, AmountIn, AmountOut, Bal AS Balance "
        "FROM BankTransactions WHERE BSNO = ? AND dat >= ? AND dat < ?");
    // The range is half-open, ending at midnight after the last day, so entries timed at any hour
    // of that day are included.
    s.params = {c.bank, StartOf(c.from), StartOf(c.to.addDays(1))};
    // With All, no amount filter is added.
    if (c.filter == BankEntryFilter::Deposits) s.sql += QStringLiteral(" AND AmountIn > 0");
    if (c.filter == BankEntryFilter::Withdrawals) s.sql += QStringLiteral(" AND AmountOut > 0");
    s.sql += QStringLiteral(" ORDER BY NBR");
    s.kinds = {ColumnKind::Count, ColumnKind::Date,  ColumnKind::Text,
               ColumnKind::Money, ColumnKind::Money, ColumnKind::Money};
    s.pageable = true;
    return s;
}

// The pick is the highest NBR dated before the first day, not the latest date, so an entry added
// later but dated earlier can be the one taken.
std::optional<Money> OpeningBankBalance(Database& db, qint64 bank, const QDate& from) {
    const QVariant bal = db.Scalar(
        QStringLiteral(
            "SELECT Bal FROM BankTransactions WHERE BSNO=? AND dat < ? ORDER BY NBR DESC LIMIT 1"),
        {bank, StartOf(from)});
    if (!bal.isValid()) return std::nullopt;
    return Money::FromDb(bal);
}

QString OpeningBalanceText(Database& db, qint64 bank, const QDate& from) {
    const std::optional<Money> opening = OpeningBankBalance(db, bank, from);
    // Uses FormatPlain, unlike the fixed two decimals of CurrentBalanceText.
    return opening ? QStringLiteral("Opening Balance : ") + opening->FormatPlain()
                   : QStringLiteral("Opening Balance :  0");
}

Report rptBankStat(Database& db, const Session& session, const QString& dataDir,
                   const BankReportCriteria& c, const QDate& today) {
    // The headers name the six QryDes columns in order; the true flag marks the deposit and
    // withdrawal columns, which the header says are totalled.
    Report report = ReportFromStatement(
        db, QryDes(c),
        {{QStringLiteral("NBR"), CellFormat::Integer},
         {QStringLiteral("Date"), CellFormat::Date},
         {QStringLiteral("Details"), CellFormat::Text},
         {QStringLiteral("Deposite"), CellFormat::MoneyWhole, CellAlign::Auto, true},
         {QStringLiteral("Withdrawal"), CellFormat::MoneyWhole, CellAlign::Auto, true},
         {QStringLiteral("Balance"), CellFormat::MoneyWhole}});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("BANK ACCOUNT DETAILS");
    // Used only for the From and To days; the reporting date goes through FormatDate.
    const QString dayFormat = QStringLiteral("dd/MM/yyyy");
    report.fields = {{QStringLiteral("Reporting Date :"), FormatDate(today)}};
    report.headingLines << QStringLiteral("Bank : ") + c.bankItem
                        << QStringLiteral("From : %1   To :%2,   Type : %3")
                               .arg(c.from.toString(dayFormat), c.to.toString(dayFormat),
                                    FilterCaption(c.filter))
                        << OpeningBalanceText(db, c.bank, c.from);
    return report;
}

}  // namespace vantora
