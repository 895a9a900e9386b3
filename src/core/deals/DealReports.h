#pragma once

#include <QString>

#include "deals/DealSearch.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// "List of Deals" (rptDealsList): the deals of the "Search and Report" filter with the business
// header and three heading lines: "From Date : 01-Jan-2025 To Date : 31-Mar-2025", "Customers :
// ALL" or "Customer : " + the Combo2 entry, and "Status : Running" (Completed, Defaulted,
// Cancelled) or "Status : ALL Type"; columns "DLID", "Date", "CID", "Customer", "Contact",
// "Product", "Price", "DP", "Monthly", "Mnths", "Status", closed by a "TOTAL" line of the amounts.
Report rptDealsList(Database& db, const Session& session, const QString& dataDir,
                    const DealFilter& filter, const QString& customerChoice);

}  // namespace vantora
