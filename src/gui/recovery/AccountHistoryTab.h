#pragma once

#include "common/Money.h"
#include "deals/DealTab.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;
class TypingPause;

// "Deals Account History": every deal with what was charged, received and is left, by status and
// search; the account lines and summary of the deal picked, and its printed ledger.
class AccountHistoryTab : public DealTab {
    Q_OBJECT
  public:
    explicit AccountHistoryTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    // Shows the lines and the account summary of the list's row.
    void PickRow(int row);
    void ShowLines();

    QList<QRadioButton*> statuses_;  // ALL, Running, Completed, Defaulted, Cancelled
    QLineEdit* search_;
    TypingPause* typing_;
    Grid* deals_;  // MSDL2
    Grid* lines_;  // MsHist
    QLabel* totalDue_;
    QLabel* totalRecovery_;
    QLabel* netBalance_;
    QLabel* status_;
    QPushButton* print_;
    qint64 deal_ = 0;
    Money shownBalance_;
};

}  // namespace vantora
