#pragma once

#include <optional>

#include "deals/DealEntry.h"

namespace vantora {

// A saved deal brought back into the "New Deal" tab for correction (or only for viewing and
// printing, when it is locked). Saving it is SaveDeal with the input below: the Deals row is
// updated in place, its investor rows rebuilt, its opening line rewritten and its balances
// refreshed; a cleared second guarantor clears GND2.
struct LoadedDeal {
    DealInput input;  // deal and editing set; the boxes as the stored figures show them
    int status = 0;
    QString statusText;       // LbStatus
    bool locked = true;       // not running, or has a recovery or adjustment
    QString dealNumberText;   // txtDLID: "00007"
    QString agreementPrefix;  // txtAgr: "AGR-" + the deal date's year + "-"
    QString formulaText;      // Combo1: FID, four spaces, FName
    QString financedText, totalText, installmentText;  // txtFAmount, txtTRec, txtMonthly
    bool hasPicture = false;                           // an agreement picture is stored
};
// Nothing when no deal has the number (the screen shows DealMissing).
std::optional<LoadedDeal> LoadDeal(Database& db, qint64 deal);

}  // namespace vantora
