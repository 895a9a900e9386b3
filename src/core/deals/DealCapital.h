#pragma once

#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"

namespace vantora {

class Database;

// What a deal may be financed with: the share holders' total current capital, plus, for a deal
// already saved, its own current investment (what its investor rows take from that total), since
// saving it again rebuilds those rows. deal 0 is a new deal.
Money CapitalForDeal(Database& db, qint64 deal);

// The share holders' checks of a deal, in order, with the focus on the customer search: no share
// holder at all ("Share Holders"), then a financed amount above CapitalForDeal ("Insufficient
// Capital").
std::optional<Refusal> CheckDealCapital(Database& db, qint64 deal, Money financed);

}  // namespace vantora
