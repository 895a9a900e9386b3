#pragma once

#include "workers/WorkerTab.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;

// "Advances": an advance given or corrected, and the list of open advances.
class AdvancesTab : public WorkerTab {
    Q_OBJECT
  public:
    explicit AdvancesTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    void SaveAdvance();
    void LoadRow(int row);

    QLineEdit* number_;
    QDateEdit* date_;
    QComboBox* worker_;
    QLineEdit* amount_;
    QLineEdit* installment_;
    QLineEdit* remarks_;
    QPushButton* save_;
    Grid* grid_;
    bool isNew_ = true;
};

// "Advance Recovery": a worker's advances with their balances (the settled ones in green), the
// installments recovered for the chosen one, and its recovery report.
class AdvanceRecoveryTab : public WorkerTab {
    Q_OBJECT
  public:
    explicit AdvanceRecoveryTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    void FillWorkers();
    void ShowRecoveries();
    qint64 ChosenAdvance() const;
    void PrintReport();

    QComboBox* worker_;
    QRadioButton* active_;
    QRadioButton* inactive_;
    Grid* advances_;
    Grid* recoveries_;
    QPushButton* report_;
};

}  // namespace vantora
