#pragma once

#include "accounts/BankLedger.h"
#include "accounts/frmBankTab.h"

class QComboBox;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;

// "Reports": a bank's transactions over a period, all of them or one kind, as a list, as the
// printed statement with its opening balance, or as a workbook.
class frmBankReportsTab : public frmBankTab {
    Q_OBJECT
  public:
    frmBankReportsTab(AppContext& ctx, qint64& currentBank, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    // Show List.
    void Refresh() override;
    QWidget* FirstBox() const override;
    // The bank list is filled again with its first bank chosen, the period becomes this month up to
    // today, and the list is shown.
    void Prepare() override;

  private:
    BankReportCriteria Criteria() const;
    void PrintReport();
    void Export();

    QComboBox* bank_;  // Combo3
    QDateEdit* from_;  // DT1
    QDateEdit* to_;    // DT2
    QRadioButton* all_;
    QRadioButton* deposits_;
    QRadioButton* withdrawals_;
    QPushButton* show_;
    QPushButton* report_;
    QPushButton* export_;
    QProgressBar* progress_;  // PG
    Grid* grid_;              // MSR
};

}  // namespace vantora
