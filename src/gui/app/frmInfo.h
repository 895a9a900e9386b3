#pragma once

#include <QWidget>

#include "app/AppContext.h"

class QLabel;
class QLineEdit;

namespace vantora {

// The business information printed in report headers: owner, name, address, contacts and the
// logo ("Monogram").
class frmInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmInfo(AppContext& ctx, QWidget* parent = nullptr);

    // "Save": checks the four boxes, asks, saves them into the settings and the session.
    bool Save();
    // "Browse" after the user has picked a picture: stores it as the logo and shows it.
    bool UseLogoFile(const QString& path);

private:
    void ShowLogo();
    void Browse();
    void CloseScreen();

    AppContext& ctx_;
    QLineEdit* txtOwner_;
    QLineEdit* txtBName_;
    QLineEdit* txtAdd_;
    QLineEdit* txtContact_;
    QLabel* imgMono_;
};

}  // namespace vantora
