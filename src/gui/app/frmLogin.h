#pragma once

#include <QWidget>

#include "app/AppContext.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantora {

// The sign-in window: frameless with rounded corners, the remembered user name, and the
// administrator button.
class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(AppContext& ctx, QWidget* parent = nullptr);

    // The login button: checks the name and password; on success remembers the name and emits
    // loggedIn, on failure leaves the password selected and focused.
    bool Login();

signals:
    void loggedIn();
    void adminRequested();
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    AppContext& ctx_;
    QLineEdit* user_;
    QLineEdit* password_;
    QPoint dragFrom_;
};

}  // namespace vantora
