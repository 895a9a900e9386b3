#pragma once

#include "deals/DealTab.h"

class QDateEdit;
class QLabel;
class QPushButton;

namespace vantora {

class Grid;

// "Transaction Report": every account line of every deal in a date range, with the totals due and
// received, and the printed report of them (rptDealTrans).
class TransactionReportTab : public DealTab {
    Q_OBJECT
  public:
    explicit TransactionReportTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    // "Show List".
    void Refresh() override;
    QWidget* FirstBox() const override;

    void Report();

  private:
    QDateEdit* from_;  // DTP1
    QDateEdit* to_;    // DTP2
    QPushButton* show_;
    QPushButton* report_;
    Grid* grid_;  // MsTrans2
    QLabel* totalDue_;
    QLabel* totalReceived_;
};

}  // namespace vantora
