#pragma once

#include <QWidget>

#include "app/AppContext.h"

class QTabWidget;

namespace vantora {

class InstallmentDueTab;
class MonthlyRecoveryTab;

// "Reports": the installments due and the monthly recovery, one tab each. Both lists fill as the
// screen opens, for a user who holds the reports right.
class frmReports : public QWidget {
    Q_OBJECT
  public:
    explicit frmReports(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }

  private:
    // Works out both lists off the screen's thread, then shows them.
    void FillLists();

    AppContext& ctx_;
    QTabWidget* tabs_;
    InstallmentDueTab* due_;
    MonthlyRecoveryTab* monthly_;
};

}  // namespace vantora
