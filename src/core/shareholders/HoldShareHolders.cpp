#include "shareholders/HoldShareHolders.h"

#include "data/Database.h"

namespace vantora {

void HoldShareHolders(Database& db, qint64 deal, qint64 shareHolder) {
    if (db.dialect().IsSqlite()) return;
    // A server locks the rows in the order it returns them.
    db.Exec(QStringLiteral("SELECT SHID FROM ShareHolders WHERE Status = 1 OR SHID = ? OR SHID IN "
                           "(SELECT SHID FROM DealInvestorLedger WHERE DLID = ?) "
                           "ORDER BY SHID FOR UPDATE"),
            {shareHolder, deal})
        .finish();
}

}  // namespace vantora
