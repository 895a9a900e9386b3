#pragma once

#include "accounts/frmBankTab.h"

class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Add / Remove Bank": a bank's code, name, account number and title and contact number, the grid
// of every bank with its balance, and the bank list report.
class frmBankRegisterTab : public frmBankTab {
    Q_OBJECT
  public:
    frmBankRegisterTab(AppContext& ctx, qint64& currentBank, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    void Save();
    void Delete();
    void PrintReport();
    void LoadRow(int row);
    // Empty boxes and the next code: the form shows a new bank.
    void NewBank();

    QLineEdit* code_;          // Text1
    QLineEdit* name_;          // Text2
    QLineEdit* accountNo_;     // Text3
    QLineEdit* accountTitle_;  // Text11
    QLineEdit* contact_;       // Text4
    QPushButton* save_;
    QPushButton* delete_;
    QPushButton* report_;
    Grid* grid_;  // GRDs
    bool isNew_ = true;
    bool canEdit_ = false;
};

}  // namespace vantora
