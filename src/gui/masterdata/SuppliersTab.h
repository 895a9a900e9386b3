/*
 * Declares the Suppliers tab on the MasterTab contract. Only the four overrides are public; the
 * button handlers stay private and are reached through signal connections.
 */
#pragma once

#include "masterdata/MasterTab.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Suppliers": the register used by invoices and supplier accounts.
class SuppliersTab : public MasterTab {
    Q_OBJECT
  public:
    explicit SuppliersTab(AppContext& ctx, QWidget* parent = nullptr);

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

    QLineEdit* text16_;  // SID
    QLineEdit* text10_;  // name
    QLineEdit* text17_;  // contact
    QLineEdit* text18_;  // address
    // Active status; ticked for a new supplier.
    QCheckBox* check2_;
    QPushButton* save_;
    QPushButton* delete_;
    QPushButton* report_;
    Grid* msSupp_;
    bool isNew_ = true;
    // Set by ApplyRights from MST_Edit; gates loading a grid row.
    bool canEdit_ = false;
};

}  // namespace vantora
