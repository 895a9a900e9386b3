#pragma once

#include <QDateTime>
#include <optional>

#include "common/Refusal.h"

namespace vantora {

class Database;

// A voucher's moment may not precede the deal's voucher before it (1 January 1900 when there is
// none) nor, for a voucher already stored, follow the one after it (31 December 2099 when there is
// none). Date and time are compared, so a voucher of the same day as the one before passes when it
// is saved later in the day. The refusal is a warning with no title of its own, focusing DTPRec:
// "Voucher date cannot be earlier than last voucher (05-Mar-2025)." for a new voucher,
// "... earlier than previous voucher (...)." or "... later than next voucher (...)." for a stored
// one.
std::optional<Refusal> CheckVoucherDate(Database& db, qint64 deal, qint64 voucher,
                                        const QDateTime& moment, bool voucherExists);

// The same rule for a moment and its neighbours already read (an invalid one: none).
std::optional<Refusal> VoucherDateRefusal(const QDateTime& previous, const QDateTime& next,
                                          const QDateTime& moment, bool voucherExists);

}  // namespace vantora
