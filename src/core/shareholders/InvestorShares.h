#pragma once

#include <QVariant>

#include "common/Money.h"

namespace vantora {

// The arithmetic of the investors' postings, shared by the routines that post one deal or one
// recovery at a time and by the writer that posts a whole history at once.

// A share holder's part of an amount at his percentage (Money 45 is 45 percent): amount x percent
// / 100, to the cent, halves to the even cent.
Money InvestorShare(Money amount, Money percent);

// A percentage as the number columns ProfitPct and SharePct hold it.
QVariant PercentToDb(Money percent);

}  // namespace vantora
