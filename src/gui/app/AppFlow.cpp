#include "app/AppFlow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "app/Login.h"
#include "app/frmFirstStart.h"
#include "app/frmLogin.h"
#include "app/frmMD.h"
#include "data/Database.h"

namespace vantora {

AppFlow::AppFlow(AppContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {}

AppFlow::~AppFlow() {
    delete login_;
    delete main_;
}

bool AppFlow::Start() {
    if (NeedsFirstStartSetup(ctx_.db)) {
        frmFirstStart setup(ctx_);
        if (setup.exec() != QDialog::Accepted) return false;
    }
    login_ = new frmLogin(ctx_);
    connect(login_, &frmLogin::loggedIn, this, &AppFlow::LoggedIn);
    connect(login_, &frmLogin::adminRequested, this, &AppFlow::OpenAdmin);
    connect(login_, &frmLogin::closeRequested, this, &AppFlow::finished);
    login_->show();
    return true;
}

frmLogin* AppFlow::login() const { return login_; }

frmMD* AppFlow::Main() {
    if (!main_) {
        main_ = new frmMD(ctx_);
        connect(main_, &frmMD::exitRequested, this, &AppFlow::finished);
    }
    return main_;
}

namespace {
void ShowFull(QWidget* window) {
    // Without a window manager a maximise request does nothing; the screen's size does.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}
}  // namespace

void AppFlow::LoggedIn() {
    frmMD* main = Main();
    main->AfterLogin();
    ShowFull(main);
    if (login_) login_->close();
    main->OpenScreen(Target::Dashboard, QString());  // the dashboard is the first screen
}

void AppFlow::OpenAdmin() {
    frmMD* main = Main();
    ShowFull(main);
    main->OpenScreen(Target::Admin, QString());
    if (!login_) return;
    // Until someone logs in the login window belongs in front: as a window of the main one, the
    // window manager keeps it above it, wherever the user clicks.
    login_->winId();
    if (QWindow* window = login_->windowHandle()) window->setTransientParent(main->windowHandle());
    login_->raise();
    login_->activateWindow();
}

}  // namespace vantora
