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
    int role = 0;            // his role, as the clicked row shows it
    bool markManager = false;
    int percent = 0;
};

// A save with no row chosen: "Select a share holder in the list first, please." (title "Share
// Holder", focus MsPercent); then "Manager percentage must be between 0 and 100." (title "Share
// Percentage", focus Text2) for 0 or less and above 100.
std::optional<Refusal> ValidatePercentage(const PercentageInput& input);
// The question a manager change asks first ("Do you want to change the manager?" titled "Change
// Manager" when another share holder is the manager, else "Do you want to set the manager?"
// titled "Set Manager"); nothing when the save changes no manager.
std::optional<Refusal> ManagerQuestion(Database& db, const PercentageInput& input);
// One transaction: a manager change (Mark as Manager on a row that is not the manager's) demotes
// every manager to an investor at 0 and makes the chosen share holder the manager at the
// percentage; otherwise his percentage is set (unmarking the manager's row does not demote him).
// Then the investors are rebalanced. A refused input (DbError with the refusal's text), a number no
// share holder has, or any error rolls all of it back and is thrown.
void SavePercentage(Database& db, const PercentageInput& input);

}  // namespace vantora
