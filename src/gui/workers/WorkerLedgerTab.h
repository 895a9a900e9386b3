#pragma once

#include "workers/AttendanceLists.h"
#include "workers/WorkerTab.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace vantora {

class Grid;

// "Worker Ledger": a worker's wages, payments and deductions over a period, with his balances.
class WorkerLedgerTab : public WorkerTab {
    Q_OBJECT
  public:
    explicit WorkerLedgerTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    LedgerCriteria Criteria() const;
    void PrintReport();

    QComboBox* worker_;
    QDateEdit* from_;
    QDateEdit* to_;
    QPushButton* list_;
    QPushButton* report_;
    QLabel* wages_;
    QLabel* advance_;
    Grid* grid_;
};

}  // namespace vantora
