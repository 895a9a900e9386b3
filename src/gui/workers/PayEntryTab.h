#pragma once

#include "workers/Payments.h"
#include "workers/WorkerTab.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;

// "Payments & Recovery": a payment to a worker or money received from him, with his figures, and
// today's payments.
class PayEntryTab : public WorkerTab {
    Q_OBJECT
  public:
    explicit PayEntryTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    void FillWorkers();
    void WorkerChosen();
    void ShowFigures(const WorkerPayFigures& figures);
    void InstallmentToggled(bool checked);
    void SavePayment();
    void DeletePayment();
    void LoadRow(int row);
    // The entry line ready for a new payment of the chosen worker.
    void StartNew();
    qint64 Worker() const;

    QRadioButton* active_;
    QRadioButton* inactive_;
    QRadioButton* all_;
    QLineEdit* search_;
    QComboBox* worker_;
    QLabel* paid7_;
    QLabel* net_;
    QLabel* advance_;
    QLineEdit* number_;
    QDateEdit* date_;
    QLineEdit* paid_;
    QLineEdit* received_;
    QCheckBox* deduct_;
    QLineEdit* installment_;
    QLineEdit* remarks_;
    QPushButton* save_;
    QPushButton* delete_;
    Grid* today_;
    WorkerPayFigures figures_;
    bool isNew_ = true;
};

}  // namespace vantora
