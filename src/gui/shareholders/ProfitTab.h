#pragma once

#include "shareholders/ShareTab.h"

class QComboBox;
class QDateEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Profit Tracking": each share holder's part of the profit of the installments received in a
// period, listed and printed.
class ProfitTab : public ShareTab {
    Q_OBJECT
  public:
    explicit ProfitTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;
    void ReloadHolders() override;

    void PrintReport();

  private:
    qint64 ChosenHolder() const;

    Grid* grid_;
    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* holder_;
    QPushButton* list_;
    QPushButton* report_;
};

}  // namespace vantora
