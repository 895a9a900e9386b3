#pragma once

#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Database.h"
#include "recovery/VoucherEntry.h"

namespace vantora {

struct Session;

// The checks of a voucher save, in order, each with the box to show and the control to focus:
// the right to save (DLS_Rec), the deal of this customer ("Deal?"), a running deal ("NOT
// Running"), amounts a box takes, an amount at all ("Amount?"), a net balance of 0 or more against
// the deal's balance as stored now, whatever the screen showed ("Recovery Mistake"), a remark its
// column holds, a date not before the deal's last voucher (CheckVoucherDate) and a payment method
// ("Payment Method"). The moment checked is the date with the time of the input, or now.
std::optional<Refusal> ValidateVoucher(Database& db, const Session& session,
                                       const VoucherInput& input);

// "Do you want to save this transaction?" titled "Save", asked between the checks and the save.
Refusal SaveVoucherQuestion();

// A save refused by its checks when run: the box to show.
class VoucherRefused : public DbError {
  public:
    explicit VoucherRefused(const Refusal& refusal) : DbError(refusal.text), refusal_(refusal) {}
    const Refusal& refusal() const { return refusal_; }

  private:
    Refusal refusal_;
};

struct SavedVoucher {
    qint64 voucher = 0;      // the number the voucher took
    int kind = 0;            // LOC: 2 an installment recovery, 3 a cash adjustment
    Money balance;           // the deal's balance after it
    bool completed = false;  // the voucher brought the balance to 0 or below: the deal is completed
};

// Saves a new voucher as one transaction, once it is this workstation's turn on the deal (another
// workstation's voucher on the same deal waits, then is checked against this one's balance):
// checks it again (VoucherRefused), writes its account line under the next voucher number taken at
// that moment (LOC 2 when cash was received, else 3; a blank remark becomes "Installament
// Recovery" or "Cash Adjustment"; the principal and profit of the cash received stored beside it),
// recomputes the deal's running balances, its DealBalance row and summary (completing the deal at
// 0) and the customer's balance, then posts the split of the cash received to the deal's investors
// and takes back the split of the amount credited, in that order. A voucher is never edited: each
// save is a new voucher, so the screen shows the next number afterwards and the amounts start
// again from 0. Any failure leaves the database as it was and is thrown (DbError).
SavedVoucher SaveVoucher(Database& db, const Session& session, const VoucherInput& input);

}  // namespace vantora
