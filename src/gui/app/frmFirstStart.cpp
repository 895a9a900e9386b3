#include "app/frmFirstStart.h"

#include <QDialogButtonBox>
#include <QFormLayout>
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
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("<b>VANTORA SYSTEM</b><br>This database is new. Enter your business and "
                                            "choose the passwords before the first login."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    auto box = [this](const char* name, bool secret) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        if (secret) edit->setEchoMode(QLineEdit::Password);
        return edit;
    };
    business_ = box("txtBusiness", false);
    owner_ = box("txtOwner", false);
    LimitToColumns("Sysop", {{business_, "Valu2"}, {owner_, "Valu1"}});
    userPw_ = box("txtUserPW", true);
    userPw2_ = box("txtUserPW2", true);
    adminPw_ = box("txtAdminPW", true);
    adminPw2_ = box("txtAdminPW2", true);
    form->addRow(QStringLiteral("Business Name:"), business_);
    form->addRow(QStringLiteral("Owner Name:"), owner_);
    form->addRow(QStringLiteral("Password of user Admin:"), userPw_);
    form->addRow(QStringLiteral("Confirm Password :"), userPw2_);
    form->addRow(QStringLiteral("Administrator Password:"), adminPw_);
    form->addRow(QStringLiteral("Confirm Password :"), adminPw2_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setObjectName(QStringLiteral("cmdSave"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmFirstStart::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    EnterMovesNext({business_, owner_, userPw_, userPw2_, adminPw_, adminPw2_}, buttons->button(QDialogButtonBox::Save));
    resize(460, sizeHint().height());
}

bool frmFirstStart::Save() {
    const FirstStartInput input{business_->text(), owner_->text(), userPw_->text(), userPw2_->text(), adminPw_->text(),
                                adminPw2_->text()};
    try {
        if (const auto refusal = CompleteFirstStart(ctx_.db, input)) {
            Messages::Refuse(this, *refusal);
            return false;
        }
        LoadBusinessInfo(ctx_.db, ctx_.session);
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("First Start"), e.text());
        return false;
    }
    accept();
    return true;
}

}  // namespace vantora
