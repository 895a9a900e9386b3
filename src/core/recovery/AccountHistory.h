#pragma once

#include <QDate>
#include <QString>

#include "common/Money.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
class Dialect;
struct Session;

// The "Deals Account History" tab.

// "Status:": "ALL" (Option1), "Running" (Option2), "Completed" (Option3), "Defaulted" (Option4),
// "Cancelled" (Option5).
enum class HistoryStatus { All, Running, Completed, Defaulted, Cancelled };

// The deal summary list (MSDL2): DLID, AgreementNo, CID, CName, Dated, CContact, Dealer, Product,
// TotalAmount (everything charged on the deal's lines), TotalRec (everything received), Balance
// and DealStatus ("Cancelled", "Running", "Completed", any other status "Defaulted"); by customer
// name. A deal without lines shows 0. A search text matches the name or the contact number from
// its start, the product anywhere (letters in any case, every other character literally), or the
// deal number its leading number reads as. The totals come from each deal's kept balance and
// summary (DealBalance), not from adding up every line again.
Statement DealHistoryList(const Dialect& dialect, HistoryStatus status, const QString& search);

// "Account Summary" of the deal picked in the list.
struct AccountSummary {
    Money totalDue;       // "Total Due Amount:"
    Money totalRecovery;  // "Total Recovery:"
    Money netBalance;     // "Net Balance"
    QString status;       // "STATUS"
};
AccountSummary LoadAccountSummary(Database& db, qint64 deal);

// The "Transaction Report" tab. The range compares each line's moment with the first day at
// 00:00 and with the last day at 00:00, so a line saved on the last day after midnight falls
// outside it (it is listed when the range ends a day later).

// Where the range starts when the screen opens or is cleared: the first day of the month three
// months back (1 December 2024 in March 2025); it ends today.
QDate TransactionRangeStart(const QDate& today);
// MsTrans2: DLID, DealDate, CID, CName, Product, VNo, TrDate, Details, TrType, AmtDue, AmtRec,
// UID, UName; by voucher number. The vouchers of the range are looked up once here, so that each
// page reads only its own lines.
Statement TransactionList(Database& db, const QDate& from, const QDate& to);
// "Totals:": the amounts due and received of the listed lines.
struct TransactionTotals {
    Money due, received;
};
TransactionTotals LoadTransactionTotals(Database& db, const QDate& from, const QDate& to);
// "Deal Transactions" (rptDealTrans) with the business header and the heading "From Date :
// 01-Dec-2024 To Date : 05-Mar-2025": "DLID", "Customer", "Product", "V.No.", "Dated", "Details",
// "TrType", "Amt Due", "Amt Rec", closed by "TOTAL" and "Records:".
Report rptDealTrans(Database& db, const Session& session, const QString& dataDir, const QDate& from,
                    const QDate& to);

}  // namespace vantora
