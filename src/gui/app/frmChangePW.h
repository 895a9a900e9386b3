/*
 * Declares the dialog in which the logged-in user changes his own password. It holds the three
 * password boxes and the Close button that SaveChanges uses.
 */
#pragma once

#include <QDialog>

#include "app/AppContext.h"

class QLineEdit;
class QPushButton;

namespace vantora {

// A user changes his own password.
class frmChangePW : public QDialog {
    Q_OBJECT
public:
    explicit frmChangePW(AppContext& ctx, QWidget* parent = nullptr);
    void SaveChanges();

private:
    AppContext& ctx_;
    QLineEdit* old_;
    QLineEdit* fresh_;
    QLineEdit* confirm_;
    QPushButton* close_;
};

}  // namespace vantora
