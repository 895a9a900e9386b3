#pragma once

#include <QDialog>

#include "app/AppContext.h"

class QLineEdit;

namespace vantora {

// The first start of a new database: the business (name and owner, and the address and contact
// the report headers show), the password of user "Admin" and the administrator password. Nothing
// gets past the login until they are set.
class frmFirstStart : public QDialog {
    Q_OBJECT
  public:
    explicit frmFirstStart(AppContext& ctx, QWidget* parent = nullptr);
    // Stores the input through the core; on a refusal shows it and stays open.
    bool Save();

  private:
    AppContext& ctx_;
    QLineEdit* business_;
    QLineEdit* owner_;
    QLineEdit* address_;
    QLineEdit* contact_;
    QLineEdit* userPw_;
    QLineEdit* userPw2_;
    QLineEdit* adminPw_;
    QLineEdit* adminPw2_;
};

}  // namespace vantora
