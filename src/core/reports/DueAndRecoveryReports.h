#pragma once

#include <QDate>
#include <QString>

#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// "Installment Over Due" (rptInst_Due): the installment due list as of today under the business
// header, columns "S.No", "DLID", "CID", "Customer Name", "Contact", "Last Recovery", "Months Due",
// "Expected", "Received", "Balance", closed by "Total :" with the sums of the three amounts. No
// rows when no deal is behind. Throws DbError.
Report rptInst_Due(Database& db, const Session& session, const QString& dataDir,
                   const QDate& today);

// "Monyhly Recovery Summary" (rptMonthly_Rec): the monthly recovery list of the range, columns
// "S.No", "Months", "Deals", "Customers", "Recovery", "Adjustments", "Net", closed by "Total :".
// Throws DbError.
Report rptMonthly_Rec(Database& db, const Session& session, const QString& dataDir,
                      const QDate& from, const QDate& to);

}  // namespace vantora
