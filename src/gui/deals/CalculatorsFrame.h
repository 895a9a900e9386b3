#pragma once

#include <QGroupBox>

class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace vantora {

class PlanFrame;

// The two calculators beside a deal's plan, "Total" and "Instalmnt", one shown at a time. They
// save nothing; they work with the formula and markup chosen for the deal.
class CalculatorsFrame : public QGroupBox {
    Q_OBJECT
  public:
    CalculatorsFrame(PlanFrame* plan, QWidget* parent = nullptr);

    // The deal's plan was computed again: the "Instalmnt" calculator takes its price and months,
    // and both calculators follow its formula and markup.
    void FollowPlan(const QString& price, const QString& months);
    // Back to "Total", every box emptied.
    void Clear();

  private:
    void ComputeTotal();
    void ComputeInstallment();

    PlanFrame* plan_;
    QRadioButton* totalOption_;
    QRadioButton* installmentOption_;
    QStackedWidget* pages_;
    // "Total"
    QLineEdit* cost_;
    QLineEdit* downPayment_;
    QLineEdit* months_;
    QLineEdit* markup_;
    QLineEdit* financed_;
    QLineEdit* recoverable_;
    QLineEdit* installment_;
    QLineEdit* markupAmount_;
    // "Instalmnt"
    QLineEdit* cost2_;
    QLineEdit* installment2_;
    QLineEdit* months2_;
    QLineEdit* downPayment2_;
    QLineEdit* financed2_;
    QLineEdit* markupAmount2_;
    QLineEdit* recoverable2_;
    bool computing_ = false;
};

}  // namespace vantora
