#pragma once

#include "workers/PaymentLists.h"
#include "workers/WorkerTab.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;

// "Search Payments": the payments of a day or of a worker, by type, with their totals and report.
class PaySearchTab : public WorkerTab {
    Q_OBJECT
  public:
    explicit PaySearchTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    PaymentSearchCriteria Criteria() const;
    void ScopeChosen();
    void PrintReport();

    QRadioButton* byDate_;
    QRadioButton* byWorker_;
    QDateEdit* date_;
    QPushButton* back_;
    QPushButton* forward_;
    QComboBox* worker_;
    QRadioButton* paid_;
    QRadioButton* received_;
    QRadioButton* both_;
    Grid* grid_;
    QLabel* paidTotal_;
    QLabel* receivedTotal_;
    QPushButton* report_;
};

// "Reporting": the payments of a period, of one worker or all, by type, and their report.
class PayReportTab : public WorkerTab {
    Q_OBJECT
  public:
    explicit PayReportTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    PaymentPeriodCriteria Criteria() const;
    void PrintReport();

    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* worker_;
    QRadioButton* paid_;
    QRadioButton* received_;
    QRadioButton* both_;
    QPushButton* list_;
    QPushButton* report_;
    Grid* grid_;
};

}  // namespace vantora
