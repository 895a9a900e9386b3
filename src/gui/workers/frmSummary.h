#pragma once

#include <QWidget>

#include "app/AppContext.h"

class QDateEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Workers Summary": the week's line per active worker, generated for at most 7 days, and its
// report.
class frmSummary : public QWidget {
    Q_OBJECT
  public:
    explicit frmSummary(AppContext& ctx, QWidget* parent = nullptr);

    // Rebuilds the summary for the chosen days and shows it; false when it was refused or failed.
    bool Generate();

  private:
    void PrintReport();

    AppContext& ctx_;
    QDateEdit* from_;
    QDateEdit* to_;
    QPushButton* generate_;
    QPushButton* report_;
    Grid* grid_;
};

}  // namespace vantora
