#pragma once

#include "accounts/ExpenseSearch.h"
#include "widgets/ScreenTab.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Search and Report": the expenses by date, head and user in MSS with their total, and the
// expense report rptExpenses.
class ExpenseSearchTab : public ScreenTab {
    Q_OBJECT
  public:
    explicit ExpenseSearchTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    // Show List.
    void Refresh() override;
    QWidget* FirstBox() const override;
    // The head and user lists read again, keeping what is chosen.
    void ReloadLists();

  private:
    ExpenseFilter ReadFilter() const;
    void FillHeads();
    void ShowReportPreview();

    QCheckBox* byDate_;      // Check1
    QDateEdit* from_;        // DT1
    QDateEdit* to_;          // DT2
    QCheckBox* byHead_;      // Check2
    QLineEdit* headSearch_;  // Text7
    QComboBox* head_;        // Combo1
    QCheckBox* byUser_;      // Check3
    QComboBox* user_;        // Combo2
    QPushButton* list_;
    QPushButton* report_;
    Grid* grid_;     // MSS
    QLabel* total_;  // Label4
};

}  // namespace vantora
