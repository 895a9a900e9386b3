#pragma once

#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// Where the deal ledger is printed from: the recovery tab (cmdRep4, DLS_CL) or the history tab
// ("Print", DLS_Rep). The heading and the failure box's title differ.
enum class LedgerTab { Recovery, History };

// The right of the tab's button, then a deal selected at all ("Select a deal first and then
// try.", titled "Deal?").
std::optional<Refusal> CheckDealLedger(const Session& session, LedgerTab tab, qint64 deal);
// A failure while the ledger is filled or shown: its own description in a warning box titled "A4
// Page Printer Required" (recovery tab) or "A4 Printer" (history tab).
Refusal DealLedgerFailure(LedgerTab tab, const QString& description);

// The lines the ledger prints: VNo, VDate, Details, AmtDue, AmtRec, RBalance and VDate again (its
// month), every line of the deal in voucher order.
Statement DealLedgerRows(qint64 deal);

// "Customer Deal Ledger" (rptCustAcc) of one deal, with the business header: "Deal ID : ..."; on
// the recovery tab "Customer : <name>         F.Name : <father's name>" and "Contact # ...", on the
// history tab "Customer : <CID> / <name>"; the fields "Total Amount:" (price), "Down Payment:",
// "Total Recverable :", "Total Received:" and "Total Returned:" (cash received and amounts
// credited on the deal's recoveries and adjustments), "Net Balance:" (the balance the screen shows,
// shownBalance), each "#,##0 /-", then "Plan Date:", "Month of Payment Plan:", "Monthly
// Installment:" and "Last Installment Date:"; the lines with "TOTAL" and "Records:"; the shown
// balance again at the foot. Throws DbError when the deal is not there.
Report rptCustAcc(Database& db, const Session& session, const QString& dataDir, LedgerTab tab,
                  qint64 deal, Money shownBalance);

}  // namespace vantora
