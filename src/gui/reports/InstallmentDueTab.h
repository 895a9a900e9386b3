#pragma once

#include <QWidget>
#include <vector>

#include "app/AppContext.h"
#include "reports/InstallmentsDue.h"

class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Installment Due": the running deals behind with their installments (MSDef), the totals of what
// was expected, received and is outstanding, and the report rptInst_Due.
class InstallmentDueTab : public QWidget {
    Q_OBJECT
  public:
    explicit InstallmentDueTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear();
    void ApplyRights();
    // Shows the list; an empty list leaves the grid and the totals as they were.
    void Show(const std::vector<DueRow>& rows);

  signals:
    void closeRequested();

  private:
    void ShowList();
    void Report();

    AppContext& ctx_;
    Grid* grid_;
    QPushButton* show_;
    QPushButton* report_;
    QLineEdit* expected_;
    QLineEdit* recovered_;
    QLineEdit* outstanding_;
};

}  // namespace vantora
