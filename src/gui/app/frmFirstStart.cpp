/*
 * Builds the first-start dialog: four business boxes and two pairs of masked password boxes, one
 * pair for user Admin and one for the administrator password. Save collects all eight texts into a
 * FirstStartInput and hands it to CompleteFirstStart, which decides whether to refuse. Only when
 * nothing is refused are the business details loaded into the session and the dialog accepted. A
 * refusal or a database error keeps the dialog open with the input intact; Cancel rejects it.
 */
#include "app/frmFirstStart.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Login.h"
#include "app/Session.h"
#include "data/Database.h"
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Messages.h"

namespace vantora {

frmFirstStart::frmFirstStart(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmFirstStart"));
    setWindowTitle(QStringLiteral("First Start"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("<b>VANTORA SYSTEM</b><br>This database is new. Enter your business and "
                       "choose the passwords before the first login. The first user is "
                       "<b>Admin</b>."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // Every box is parented to the dialog. Only the four password boxes pass secret as true and
    // mask their text.
    auto box = [this](const char* name, bool secret) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        if (secret) edit->setEchoMode(QLineEdit::Password);
        return edit;
    };
    business_ = box("txtBusiness", false);
    owner_ = box("txtOwner", false);
    address_ = box("txtAdd", false);
    contact_ = box("txtContact", false);
    address_->setPlaceholderText(QStringLiteral("Optional: printed on the reports"));
    contact_->setPlaceholderText(QStringLiteral("Optional: printed on the reports"));
    // Pairs each business box with a Sysop column name. These are the same four pairs that frmInfo
    // uses, so both screens limit the boxes alike.
    LimitToColumns(
        "Sysop",
        {{business_, "Valu2"}, {owner_, "Valu1"}, {address_, "Valu3"}, {contact_, "Valu4"}});
    userPw_ = box("txtUserPW", true);
    userPw2_ = box("txtUserPW2", true);
    adminPw_ = box("txtAdminPW", true);
    adminPw2_ = box("txtAdminPW2", true);

    auto* businessBox = new QGroupBox(QStringLiteral("Business"), this);
    auto* businessForm = new QFormLayout(businessBox);
    businessForm->addRow(QStringLiteral("Business Name:"), business_);
    businessForm->addRow(QStringLiteral("Owner Name:"), owner_);
    businessForm->addRow(QStringLiteral("Address:"), address_);
    businessForm->addRow(QStringLiteral("Contacts :"), contact_);
    layout->addWidget(businessBox);
    auto* passwordsBox = new QGroupBox(QStringLiteral("Passwords"), this);
    auto* passwordsForm = new QFormLayout(passwordsBox);
    passwordsForm->addRow(QStringLiteral("Password of user Admin:"), userPw_);
    passwordsForm->addRow(QStringLiteral("Confirm Password :"), userPw2_);
    passwordsForm->addRow(QStringLiteral("Administrator Password:"), adminPw_);
    passwordsForm->addRow(QStringLiteral("Confirm Password :"), adminPw2_);
    auto* adminNote = new QLabel(
        QStringLiteral("The administrator password opens the users and their rights."), this);
    adminNote->setWordWrap(true);
    passwordsForm->addRow(adminNote);
    layout->addWidget(passwordsBox);
    // Both forms line their boxes up on one edge.
    const int labelWidth =
        qMax(businessForm->itemAt(0, QFormLayout::LabelRole)->sizeHint().width(),
             passwordsForm->itemAt(0, QFormLayout::LabelRole)->sizeHint().width());
    for (QFormLayout* form : {businessForm, passwordsForm})
        for (int r = 0; r < form->rowCount(); ++r)
            if (QLayoutItem* label = form->itemAt(r, QFormLayout::LabelRole))
                if (label->widget()) label->widget()->setMinimumWidth(labelWidth);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setObjectName(QStringLiteral("cmdSave"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(buttons);
    // Save's bool result is dropped by the signal. The dialog closes only through the accept()
    // inside Save.
    connect(buttons, &QDialogButtonBox::accepted, this, &frmFirstStart::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter walks through all eight boxes in the order they appear on screen and ends at the Save
    // button.
    EnterMovesNext({business_, owner_, address_, contact_, userPw_, userPw2_, adminPw_, adminPw2_},
                   buttons->button(QDialogButtonBox::Save));
    setMinimumWidth(520);
    // The dialog opens 560 pixels wide and as tall as its contents need; 520 is the narrowest it
    // can be made.
    resize(560, sizeHint().height());
}

bool frmFirstStart::Save() {
    // The six values are assigned by position, so they must follow the member order of
    // FirstStartInput. The two optional fields are then set by name.
    FirstStartInput input{business_->text(), owner_->text(),   userPw_->text(),
                          userPw2_->text(),  adminPw_->text(), adminPw2_->text()};
    input.address = address_->text();
    input.contact = contact_->text();
    try {
        // An engaged optional means the input was refused. The message is shown and false is
        // returned, leaving the dialog open.
        if (const auto refusal = CompleteFirstStart(ctx_.db, input)) {
            Messages::Refuse(this, *refusal);
            return false;
        }
        // This call sits inside the same try, so a database error here is also reported and leaves
        // the dialog open, although CompleteFirstStart has already returned without a refusal.
        LoadBusinessInfo(ctx_.db, ctx_.session);
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("First Start"), e.text());
        return false;
    }
    // The dialog is accepted only on this path, after both calls have succeeded.
    accept();
    return true;
}

}  // namespace vantora
