#pragma once

#include "masterdata/MasterTab.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;

// "Workers": the staff register, with a name search over active, inactive or all workers.
class WorkersTab : public MasterTab {
    Q_OBJECT
  public:
    explicit WorkersTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void Refresh() override;
    void ApplyRights() override;
    QWidget* FirstBox() const override;

  private:
    void Save();
    void Delete();
    void PrintReport();
    void LoadRow(int row);
    void ClearClicked();

    QLineEdit* text4_;  // ID
    QLineEdit* text9_;  // name
    QLineEdit* text5_;  // contact
    QLineEdit* text6_;  // CNIC
    QLineEdit* text7_;  // address
    QLineEdit* text8_;  // daily wages
    QDateEdit* dtp_;
    QCheckBox* check1_;
    QPushButton* cmdSave4_;
    QPushButton* cmdDel4_;
    QPushButton* cmdRep3_;
    QLineEdit* txtSearch_;
    QRadioButton* option1_;
    QRadioButton* option2_;
    QRadioButton* option3_;
    Grid* mswr_;
    bool isNew_ = true;
    bool canEdit_ = false;
};

}  // namespace vantora
