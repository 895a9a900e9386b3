#pragma once

#include <QtGlobal>

namespace vantora {

class Database;

// Holds, until the end of the caller's transaction, the rows of the share holders that a save is
// about to write through: every active share holder (their percentages are rebalanced), the
// investors of the deal when one is named (their ledger totals move), and the share holder named.
// They are taken in SHID order, the one order every save that holds share holders uses, so that
// two workstations wait for one another instead of locking each other out; a save that holds them
// then sees what the one before it committed. The embedded engine lets one workstation write at a
// time already: there it does nothing. 0 names no deal, no share holder.
void HoldShareHolders(Database& db, qint64 deal, qint64 shareHolder = 0);

}  // namespace vantora
