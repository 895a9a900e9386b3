#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "accounts/BankEntries.h"
#include "common/Money.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// What the bank screen shows of a bank's transactions, and its statement.

// The bank's deposits (SNo, Dated, Details, Deposite, Balance) or withdrawals (SNo, Dated,
// Details, Withdrawal, Balance) in entry order.
Statement BankLedger(BankEntryKind kind, qint64 bank);
// "Current Balance:": the balance after the bank's last transaction as "0.00", or "0" when it
// has none.
QString CurrentBalanceText(Database& db, qint64 bank);

enum class BankEntryFilter { All, Deposits, Withdrawals };

// The criteria of the Reports tab.
struct BankReportCriteria {
    qint64 bank = 0;   // 0: none chosen, which lists nothing
    QString bankItem;  // the chosen entry of the bank list, as the statement names the bank
    QDate from, to;    // both days whole
    BankEntryFilter filter = BankEntryFilter::All;
};

// The report list (QryDes): NBR, Dated, Details, AmountIn, AmountOut, Balance of the bank's
// transactions dated from the first day to the last, of the kind chosen, in entry order.
Statement QryDes(const BankReportCriteria& criteria);
// The balance the statement opens with: the Bal of the bank's last transaction in entry order
// among those dated before the first day; nothing when there is none.
std::optional<Money> OpeningBankBalance(Database& db, qint64 bank, const QDate& from);
// "Opening Balance : 1500", or "Opening Balance :  0" when nothing was entered before.
QString OpeningBalanceText(Database& db, qint64 bank, const QDate& from);

// "BANK ACCOUNT DETAILS" (rptBankStat): the report list under the business header, with the
// reporting date, the bank, the criteria and the opening balance, and the totals of the deposits
// and withdrawals. Throws DbError.
Report rptBankStat(Database& db, const Session& session, const QString& dataDir,
                   const BankReportCriteria& criteria, const QDate& today);

}  // namespace vantora
