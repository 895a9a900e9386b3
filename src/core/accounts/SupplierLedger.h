#pragma once

#include <QString>

#include "common/Money.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The body of a supplier's ledger, oldest first: VID, VDate, Details (an invoice's entry followed
// by "   Inv#: " and its number), AmtDue, AmtPaid, Balance.
Statement SupplierLedgerRows(qint64 supplierId);

// What the ledger's heading names: the supplier as the screen shows him, and the net balance it
// closes with.
struct SupplierLedgerHeading {
    qint64 supplier = 0;
    QString name;
    QString address;
    Money netBalance;
};

// rptSuppAcc, "Supplier Ledger": the business header, the reporting date, the supplier and address
// lines, the entries with the totals of the amounts due and paid, and the net balance. Throws
// DbError.
Report rptSuppAcc(Database& db, const Session& session, const QString& dataDir,
                  const SupplierLedgerHeading& heading);

}  // namespace vantora
