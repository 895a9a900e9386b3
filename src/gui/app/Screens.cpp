#include "app/Screens.h"

#include "app/frmAboutUs.h"
#include "app/frmAdmin.h"
#include "app/frmChangePW.h"
#include "app/frmInfo.h"
#include "app/frmMD.h"
#include "app/frmOptions.h"
#include "deals/frmDeal.h"
#include "invoices/frmTrInv.h"
#include "masterdata/frmAdd.h"
#include "recovery/frmCustAcc.h"
#include "reminders/frmWA_Log.h"
#include "shareholders/frmShareH.h"

namespace vantora {

void RegisterScreens() {
    frmMD::RegisterScreen(Target::Admin,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmAdmin(ctx); });
    frmMD::RegisterScreen(Target::ChangePassword, [](AppContext& ctx, frmMD& main) -> QWidget* {
        frmChangePW dialog(ctx, &main);
        dialog.exec();
        return nullptr;
    });
    frmMD::RegisterScreen(Target::Options, [](AppContext& ctx, frmMD& main) -> QWidget* {
        auto* screen = new frmOptions(ctx);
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
    frmMD::RegisterScreen(Target::Invoice,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmTrInv(ctx); });
    frmMD::RegisterScreen(Target::WhatsAppLog,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmWA_Log(ctx); });
    frmMD::RegisterScreen(Target::About,
                          [](AppContext& ctx, frmMD&) -> QWidget* { return new frmAboutUs(ctx); });
}

}  // namespace vantora
