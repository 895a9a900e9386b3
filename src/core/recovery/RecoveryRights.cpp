/*
 * Turns the three recovery rights into the screen's switches. Receipts and the ledger share
 * DLS_CL, and the three account parts share DLS_Rep.
 */
#include "recovery/RecoveryRights.h"

#include "app/Session.h"

namespace vantora {

bool CanSaveVoucher(const Session& s) {
    return s.HasRight(QStringLiteral("DLS_Rec"));
}
bool CanPrintReceipts(const Session& s) {
    return s.HasRight(QStringLiteral("DLS_CL"));
}
bool CanSeeAccounts(const Session& s) {
    return s.HasRight(QStringLiteral("DLS_Rep"));
}

RecoveryFormRights RecoveryRights(const Session& s) {
    RecoveryFormRights r;
    r.save = CanSaveVoucher(s);
    r.receipt = r.ledger = CanPrintReceipts(s);
    r.accountLines = r.history = r.transactionTab = CanSeeAccounts(s);
    // The transaction list needs both rights.
    r.transactionList = CanSeeAccounts(s) && CanPrintReceipts(s);
    return r;
}

}  // namespace vantora
