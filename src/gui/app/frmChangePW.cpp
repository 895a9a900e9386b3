/*
 * Builds a dialog in which the logged-in user changes his password: his session user name, three
 * masked boxes and Save and Close buttons. SaveChanges passes the three texts unchanged to
 * ChangeOwnPassword, and that call alone decides whether the change goes through. The dialog only
 * shows a refusal, a database error or a success note. Close accepts the dialog, so a caller gets
 * Accepted whether or not a password was changed.
 */
#include "app/frmChangePW.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Session.h"
#include "app/Users.h"
#include "data/Database.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Messages.h"

namespace vantora {

frmChangePW::frmChangePW(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmChangePW"));
    setWindowTitle(QStringLiteral("Change User Password"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* form = new QFormLayout(this);
    // The user name is read from the session once, when the dialog is built, and is not refreshed
    // while the dialog is open.
    form->addRow(QStringLiteral("User Name:"), new QLabel(ctx_.session.currentUserName, this));
    auto box = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setEchoMode(QLineEdit::Password);
        // Each box takes at most 20 characters, whether they are typed or pasted.
        edit->setMaxLength(20);
        SelectAllOnFocus(edit);
        return edit;
    };
    old_ = box("Text1");
    fresh_ = box("Text2");
    confirm_ = box("Text3");
    form->addRow(QStringLiteral("Old Password"), old_);
    form->addRow(QStringLiteral("New Password"), fresh_);
    form->addRow(QStringLiteral("Confirm Password"), confirm_);
    auto* save = new QPushButton(QStringLiteral("Save Changes"), this);
    save->setObjectName(QStringLiteral("Command1"));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("Command2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(close_);
    form->addRow(buttons);
    EnterMovesNext({old_, fresh_, confirm_}, save);
    EnterClicks(save);
    connect(save, &QPushButton::clicked, this, &frmChangePW::SaveChanges);
    // The dialog is accepted, not rejected, and this is the only way the dialog closes itself; a
    // successful save leaves it open.
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmChangePW::SaveChanges() {
    try {
        // An engaged optional means the change was refused. The boxes keep their text so that the
        // user can correct it and press Save again.
        if (const auto refusal = ChangeOwnPassword(ctx_.db, ctx_.session, old_->text(), fresh_->text(), confirm_->text())) {
            Messages::Refuse(this, *refusal);
            return;
        }
    } catch (const DbError& e) {
        // A database failure is reported under the title "Invalid Password", and the dialog stays
        // open.
        Messages::Error(this, QStringLiteral("Invalid Password"), e.text());
        return;
    }
    Messages::Info(this, QStringLiteral("Password"), QStringLiteral("Password Changed"));
    // After a success the boxes keep their text and focus moves to Close.
    close_->setFocus();
}

}  // namespace vantora
