#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/Refusal.h"

namespace vantora {

class Database;
struct Session;

// Deal status codes (Deals.Status).
enum DealStatusCode { kCancelled = 0, kRunning = 1, kCompleted = 2, kDefaulted = 3 };
// "Cancelled", "Running", "Completed", "Defaulted".
QString DealStatusText(int status);

// A deal is open for correction while it is running and has no recovery or adjustment line;
// otherwise it can only be viewed, printed or have its status changed. A missing deal is locked.
bool IsDealLocked(Database& db, qint64 deal);
// The refusal of a save or delete of a locked deal, titled "Deal Locked".
Refusal DealLockedRefusal();
// "Deal with given ID : 7 does not exist." titled "No Record".
Refusal DealMissing(qint64 deal);

// The "Change Status" tab.
// Combo3: exactly "0     Cancelled", "1     Running", "3     Defaulted".
QStringList StatusChoices();
// The entry of a status ("1     Running"; a completed deal has none among the choices).
QString StatusChoice(int status);
// cmdSTChange on a grid row: a completed deal cannot be changed ("Completed", information).
std::optional<Refusal> CheckStatusChangeable(int currentStatus);
// "Do you want to change the status of this deal?" titled "Status".
Refusal StatusChangeQuestion();
// "Status of the deal is changed" titled "Status" (information).
Refusal StatusChanged();
// Sets the deal's status to 0, 1 or 3 and its investor rows' Status (0 for a cancelled deal, 1
// otherwise), in one transaction; account lines, ledger and balances stay as they are. Refused
// without DLS_Edit, for another code, a missing deal or a completed one (checked in the
// transaction, so a deal completed meanwhile by a recovery stays completed).
std::optional<Refusal> ChangeDealStatus(Database& db, const Session& session, qint64 deal,
                                        int status);

}  // namespace vantora
