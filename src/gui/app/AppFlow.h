#pragma once

#include <QObject>
#include <QPointer>

#include "app/AppContext.h"

namespace vantora {

class frmLogin;
class frmMD;

// The way into the program: the first-start setup of a new database, then the login window, then
// the main window.
class AppFlow : public QObject {
    Q_OBJECT
public:
    explicit AppFlow(AppContext& ctx, QObject* parent = nullptr);
    ~AppFlow() override;

    // False when the user left the first-start setup without finishing it.
    bool Start();
    frmLogin* login() const;
    // The main window, created (and its load run) when first touched.
    frmMD* Main();

signals:
    void finished();

private:
    void LoggedIn();
    void OpenAdmin();

    AppContext& ctx_;
    QPointer<frmLogin> login_;
    QPointer<frmMD> main_;
};

}  // namespace vantora
