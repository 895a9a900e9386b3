#pragma once

#include "widgets/ScreenTab.h"

class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Expense Heads": a head added or renamed, and the heads in MSExp (narrowed to the names that
// start with what the name box holds). Heads are never deleted.
class ExpenseHeadsTab : public ScreenTab {
    Q_OBJECT
  public:
    explicit ExpenseHeadsTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    void ClearHead();
    void HeadChosen(int row);
    void Save();

    QLineEdit* number_;  // Text2
    QLineEdit* name_;    // Text3
    QPushButton* save_;
    Grid* grid_;  // MSExp
    bool isNew_ = true;
};

}  // namespace vantora
