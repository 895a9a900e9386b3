#pragma once

namespace vantora {

struct Session;

// The rights of the Installment Recovery screen.
bool CanSaveVoucher(const Session& session);    // DLS_Rec: save a voucher
bool CanPrintReceipts(const Session& session);  // DLS_CL: receipts, the ledger of the selected deal
bool CanSeeAccounts(const Session& session);    // DLS_Rep: account lines, history, transaction tab

// What the screen enables for the signed-in user.
struct RecoveryFormRights {
    bool save = false;             // cmdSave (while "Running" is the chosen list)
    bool receipt = false;          // cmdRecpt
    bool ledger = false;           // cmdRep4, the ledger of the recovery tab
    bool accountLines = false;     // MSTrans is filled
    bool history = false;          // MSDL2, MsHist and the history tab's "Print"
    bool transactionTab = false;   // "Show List" and "Report"
    bool transactionList = false;  // MsTrans2 is filled by "Show List"
};
RecoveryFormRights RecoveryRights(const Session& session);

}  // namespace vantora
