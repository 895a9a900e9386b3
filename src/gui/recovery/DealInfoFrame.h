#pragma once

#include <QGroupBox>

class QLabel;

namespace vantora {

struct RecoveryPanel;

// "Deal Information": the chosen deal, its plan and what has been recovered against it so far.
class DealInfoFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit DealInfoFrame(QWidget* parent = nullptr);

    void Show(const RecoveryPanel& panel);
    // Empties every value.
    void Clear();
    // "Balance:" as shown ("#,##0"); empty while no deal is shown.
    QString BalanceText() const;

  private:
    QLabel* agreement_;
    QLabel* date_;
    QLabel* customer_;
    QLabel* contact_;
    QLabel* dealer_;
    QLabel* product_;
    QLabel* total_;
    QLabel* installment_;
    QLabel* financed_;
    QLabel* months_;
    QLabel* invoice_;
    QLabel* recovered_;
    QLabel* adjusted_;
    QLabel* balance_;
};

}  // namespace vantora
