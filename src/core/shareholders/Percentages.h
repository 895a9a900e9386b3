#pragma once

#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Statement.h"
#include "shareholders/Rebalance.h"

namespace vantora {

class Database;

// Roles and profit percentages. A percentage is held exactly to four decimals in a Money value
// (45.0000 is Money 45); ProfitPct stores it as the database's single-precision number.

// The percentage grid (SHID, SHName, RID, RName, CurrentCapital, ProfitPct): active share
// holders by role, then number; CurrentCapital here is the equity.
Statement PercentageGrid();

struct PercentageInput {
    qint64 shareHolder = 0;  // the clicked row; 0 when none was clicked
    int role = 0;            // his role
    bool markManager = false;
    int percent = 0;
};

// "Manager percentage must be between 0 and 100." for 0 or less and above 100; a save with no
// row chosen is refused.
std::optional<Refusal> ValidatePercentage(const PercentageInput& input);
// The question a manager change asks first ("Do you want to change the manager?" titled "Change
// Manager" when another share holder is the manager, else "Do you want to set the manager?"
// titled "Set Manager"); nothing when the save changes no manager.
std::optional<Refusal> ManagerQuestion(Database& db, const PercentageInput& input);
// One transaction: a manager change demotes every manager to an investor at 0 and makes the
// chosen share holder the manager at the percentage; otherwise his percentage is set. Then the
// investors are rebalanced. Any error rolls all of it back and is thrown.
void SavePercentage(Database& db, const PercentageInput& input);

}  // namespace vantora
