#pragma once

#include "shareholders/ShareTab.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vantora {

class Grid;

// "Investor Percentage": the active share holders with their roles and percentages; a clicked row
// takes a new percentage, or becomes the manager.
class PercentageTab : public ShareTab {
    Q_OBJECT
  public:
    explicit PercentageTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

    void Save();

  private:
    void RowClicked(int row);

    Grid* grid_;
    QCheckBox* manager_;
    QLineEdit* percent_;
    QSpinBox* upDown_;
    QLabel* role_;    // LbMng
    QLabel* holder_;  // LbSHP
    QPushButton* save_;
};

}  // namespace vantora
