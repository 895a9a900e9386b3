#pragma once

#include "app/AppContext.h"
#include "common/Money.h"
#include "recovery/DealLedger.h"

class QWidget;

namespace vantora {

// The prints of the recovery screen, each shown in the report preview, from which it is printed or
// saved as a PDF file. Each says why when there is nothing to print.

// The receipt of a voucher (0 when no line is picked), in the layout the settings choose.
void PrintReceipt(QWidget* parent, AppContext& ctx, qint64 voucher);
// The deal ledger of the deal (0 when none is chosen), with the balance the tab shows.
void PrintDealLedger(QWidget* parent, AppContext& ctx, LedgerTab tab, qint64 deal,
                     Money shownBalance);
// The installment schedule of the deal (0 when none is chosen), for the customer to take home.
void PrintInstallmentSchedule(QWidget* parent, AppContext& ctx, qint64 deal);

}  // namespace vantora
