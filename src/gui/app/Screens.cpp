#include "app/Screens.h"

#include "app/frmAdmin.h"
#include "app/frmChangePW.h"
#include "app/frmMD.h"

namespace vantora {

void RegisterScreens() {
    frmMD::RegisterScreen(Target::Admin, [](AppContext& ctx, frmMD&) -> QWidget* { return new frmAdmin(ctx); });
    frmMD::RegisterScreen(Target::ChangePassword, [](AppContext& ctx, frmMD& main) -> QWidget* {
        frmChangePW dialog(ctx, &main);
        dialog.exec();
        return nullptr;
    });
}

}  // namespace vantora
