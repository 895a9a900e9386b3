#pragma once

#include <QGroupBox>

#include "app/AppContext.h"

class QComboBox;
class QLineEdit;

namespace vantora {

class PictureBox;
class UpDown;

// "Formula and Schedule": down payment, financed amount, months, formula and markup, and the plan
// they give (total recoverable and monthly installment), recomputed on every change; beside them
// the scanned agreement.
class PlanFrame : public QGroupBox {
    Q_OBJECT
  public:
    // price: the price box the plan is computed from.
    PlanFrame(AppContext& ctx, QLineEdit* price, QWidget* parent = nullptr);

    QLineEdit* downPayment() const { return downPayment_; }
    QLineEdit* financed() const { return financed_; }
    QLineEdit* months() const { return months_; }
    QComboBox* formula() const { return formula_; }
    QLineEdit* markup() const { return markup_; }
    QLineEdit* total() const { return total_; }
    QLineEdit* installment() const { return installment_; }
    PictureBox* agreement() const { return agreement_; }
    // The number of the chosen formula (0 when none) and whether it is the list's first.
    qint64 FormulaNumber() const;
    bool FirstFormula() const;

    // The formula list read again, the first chosen with its markup; down payment 0, months 12,
    // no plan. Throws DbError.
    void Clear(const QStringList& formulas);
    // A loaded deal's figures as stored, its formula chosen without touching the markup.
    void ShowStored(const QString& downPayment, const QString& financed, const QString& months,
                    qint64 formula, const QString& formulaText, const QString& markup,
                    const QString& total, const QString& installment);
    void SetRights(bool partiesAndProduct, bool figures);
    // Computes the financed amount and the plan from the boxes as they stand.
    void Recompute();

  signals:
    // The plan's boxes changed.
    void planChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormulaChosen();
    void LeaveBox(QLineEdit* box);

    AppContext& ctx_;
    QLineEdit* price_;
    QLineEdit* downPayment_;
    QLineEdit* financed_;
    QLineEdit* months_;
    UpDown* monthsSpinner_;
    QComboBox* formula_;
    QLineEdit* markup_;
    UpDown* markupSpinner_;
    QLineEdit* total_;
    QLineEdit* installment_;
    PictureBox* agreement_;
    bool leaving_ = false;
};

}  // namespace vantora
