#pragma once

#include "masterdata/MasterTab.h"

class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Payment Types": the ways money is received, beside the list of them.
class PayTypesTab : public MasterTab {
    Q_OBJECT
  public:
    explicit PayTypesTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void Refresh() override;
    void ApplyRights() override;
    QWidget* FirstBox() const override;

  private:
    void Save();
    void Delete();
    void LoadRow(int row);
    void ClearClicked();

    QLineEdit* text13_;  // ID
    QLineEdit* text14_;  // type
    QLineEdit* text12_;  // bank name
    QLineEdit* text11_;  // account number
    QLineEdit* text15_;  // account title
    QPushButton* cmdSave3_;
    QPushButton* cmdDel3_;
    Grid* msfg_;
    bool isNew_ = true;
    bool canEdit_ = false;
};

}  // namespace vantora
