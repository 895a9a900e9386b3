#pragma once

#include "deals/DealSearch.h"
#include "deals/DealTab.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;
class TypingPause;

// "Search and Report": the deals of a date range, one customer and one status, printed as the
// deal list report; a deal's status is changed from here.
class DealSearchTab : public DealTab {
    Q_OBJECT
  public:
    explicit DealSearchTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

    void Report();
    // cmdSTChange: the current row's deal to the "Change Status" tab, unless it is completed.
    void ChangeStatus();
    // cmdSchedule: the installment schedule of the current row's deal.
    void Schedule();

  signals:
    // The row's deal, date, customer name, contact, dealer, product, price and status.
    void changeStatusRequested(const QStringList& row, int status);

  private:
    DealFilter Filter() const;
    void FillCustomers();

    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* customerText_;
    QComboBox* customer_;
    TypingPause* typing_;
    QList<QRadioButton*> statuses_;  // Running, Completed, Defaulted, Cancelled, ALL
    QPushButton* report_;
    QPushButton* changeStatus_;
    QPushButton* schedule_;
    Grid* grid_;
};

}  // namespace vantora
