/*
 * Fills the main window's table of screens: each frmMD::RegisterScreen call pairs a Target with a
 * factory that gets the shared AppContext and the main window. Each factory returns the widget to
 * show, or nullptr when the work ends inside the call, in a modal dialog or a command. Most
 * factories only construct their screen. A few also wire the screen's signals to the main window.
 * The clear and restore entries first ask RefuseWhileBackingUp and open nothing when it says so.
 */
#include "app/Screens.h"

#include "accounts/frmBSummary.h"
#include "accounts/frmBank.h"
#include "accounts/frmCashBook.h"
#include "accounts/frmExpenses.h"
#include "accounts/frmProfit.h"
#include "accounts/frmSuppAcc.h"
#include "app/frmAboutUs.h"
#include "app/frmAdmin.h"
#include "app/frmChangePW.h"
#include "app/frmInfo.h"
#include "app/frmMD.h"
#include "app/frmOptions.h"
#include "backup/BackupCommands.h"
#include "backup/frmClrData.h"
#include "backup/frmRestore.h"
#include "dashboard/frmMain.h"
#include "deals/frmDeal.h"
#include "invoices/frmTrInv.h"
#include "masterdata/frmAdd.h"
#include "reports/frmReports.h"
#include "recovery/frmCustAcc.h"
#include "reminders/frmWA_Log.h"
#include "shareholders/frmShareH.h"
#include "workers/frmAdv.h"
#include "workers/frmAtt.h"
#include "workers/frmPay.h"
#include "workers/frmSummary.h"

namespace vantora {

void RegisterScreens() {
    // The lambdas capture nothing and construct a new widget on every call, so the table keeps no
    // widgets of its own.
    frmMD::RegisterScreen(Target::Admin,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmAdmin(ctx); });
    // Change Password is a modal dialog on the stack: exec() blocks until it closes, the dialog is
    // destroyed on return, and nullptr is returned because no widget outlives the call.
    frmMD::RegisterScreen(Target::ChangePassword, [](AppContext& ctx, frmMD& main) -> QWidget* {
        frmChangePW dialog(ctx, &main);
        dialog.exec();
        return nullptr;
    });
    // The options screen reports two changes back to the main window: ShowWorkersMenu gets true
    // only for a software id of 1, and a new backup folder goes straight to SetBackupFolder.
    frmMD::RegisterScreen(Target::Options, [](AppContext& ctx, frmMD& main) -> QWidget* {
        auto* screen = new frmOptions(ctx);
        // The main window is the connection's context object, so the lambda holding it by
        // reference is disconnected when the main window is destroyed.
        QObject::connect(screen, &frmOptions::softwareIdChanged, &main,
                         [&main](int id) { main.ShowWorkersMenu(id == 1); });
        QObject::connect(screen, &frmOptions::backupFolderChanged, &main, &frmMD::SetBackupFolder);
        return screen;
    });
    frmMD::RegisterScreen(Target::BusinessInfo,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmInfo(ctx); });
    frmMD::RegisterScreen(Target::MasterData,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmAdd(ctx); });
    frmMD::RegisterScreen(Target::Deal,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmDeal(ctx); });
    frmMD::RegisterScreen(Target::Recovery,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmCustAcc(ctx); });
    frmMD::RegisterScreen(Target::ShareHolders,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmShareH(ctx); });
    frmMD::RegisterScreen(Target::Bank,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmBank(ctx); });
    frmMD::RegisterScreen(Target::Invoice,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmTrInv(ctx); });
    // Unlike every other screen here, the dashboard is built with the main window as its parent.
    frmMD::RegisterScreen(Target::Dashboard,
                          [](AppContext& ctx, frmMD& main) -> QWidget* { return new frmMain(ctx, &main); });
    frmMD::RegisterScreen(Target::Reports,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmReports(ctx); });
    // The data menu: the backup and the compaction do their work and open nothing; clearing and
    // restoring end the program once done, so that its next start works on the new data.
    frmMD::RegisterScreen(Target::Backup, [](AppContext& ctx, frmMD& main) -> QWidget* {
        RunBackup(ctx, &main, true);
        return nullptr;
    });
    frmMD::RegisterScreen(Target::Compact, [](AppContext& ctx, frmMD& main) -> QWidget* {
        RunCompaction(ctx, &main, true);
        return nullptr;
    });
    frmMD::RegisterScreen(Target::ClearData, [](AppContext& ctx, frmMD& main) -> QWidget* {
        // When RefuseWhileBackingUp returns true, nothing is created and nullptr goes back.
        if (RefuseWhileBackingUp(&main)) return nullptr;
        auto* screen = new frmClrData(ctx);
        // Queued, so exitRequested, which AppFlow turns into its finished signal, is emitted from
        // the event loop and not inside the clearing screen's own signal handling.
        QObject::connect(screen, &frmClrData::programEndRequested, &main, &frmMD::exitRequested, Qt::QueuedConnection);
        return screen;
    });
    frmMD::RegisterScreen(Target::Restore, [](AppContext& ctx, frmMD& main) -> QWidget* {
        if (RefuseWhileBackingUp(&main)) return nullptr;
        frmRestore dialog(ctx, &main);
        // The dialog lives on the stack only for the length of exec(); its restored signal is
        // queued on to exitRequested in the same way as the clearing screen's request.
        QObject::connect(&dialog, &frmRestore::restored, &main, &frmMD::exitRequested, Qt::QueuedConnection);
        dialog.exec();
        return nullptr;
    });
    frmMD::RegisterScreen(Target::WhatsAppLog,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmWA_Log(ctx); });
    frmMD::RegisterScreen(Target::Payments,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmPay(ctx); });
    frmMD::RegisterScreen(Target::Attendance,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmAtt(ctx); });
    frmMD::RegisterScreen(Target::Advances,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmAdv(ctx); });
    frmMD::RegisterScreen(Target::WorkersSummary,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmSummary(ctx); });
    frmMD::RegisterScreen(Target::SupplierLedger,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmSuppAcc(ctx); });
    frmMD::RegisterScreen(Target::Expenses,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmExpenses(ctx); });
    frmMD::RegisterScreen(Target::CashBook,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmCashBook(ctx); });
    frmMD::RegisterScreen(Target::ProfitAndLoss,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmProfit(ctx); });
    frmMD::RegisterScreen(Target::BusinessSummary,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmBSummary(ctx); });
    frmMD::RegisterScreen(Target::About,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmAboutUs(ctx); });
}

}  // namespace vantora
