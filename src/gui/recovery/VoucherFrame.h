#pragma once

#include <QGroupBox>

#include "app/AppContext.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantora {

struct RecoveryPanel;
struct VoucherInput;

// "Accounts" (Frame1): the voucher being entered against the chosen deal, with the balance it
// leaves worked out as the amounts are typed, and the screen's Save, Refresh, Clear and Close.
// Vouchers are only ever added here, never edited.
class VoucherFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit VoucherFrame(AppContext& ctx, QWidget* parent = nullptr);

    // Empties every box and label, shows the next voucher number, this month and today, and fills
    // the payment methods again.
    void Reset();
    // The chosen deal's figures: its next voucher and installment numbers, its balance as the
    // previous balance, both amounts 0 and no remark. Save waits for an amount to be typed.
    void ShowDeal(const RecoveryPanel& panel);
    // No deal could be shown: the previous balance counts as 0.
    void ShowNoDeal(qint64 nextVoucher, int nextInstallment);
    // "Clear": the previous balance is the deal panel's balance, both amounts 0.
    void RestartAmounts(const QString& balanceText);
    // The chosen deal's next installment number, shown again after "Clear".
    void ShowInstallment(int nextInstallment);
    // Whether the deal list shows running deals, the only ones that take vouchers.
    void SetRunningList(bool running);
    // Enables Save by the right and the figures.
    void ApplyRights();
    // The panel as it stands, for the deal and customer given.
    VoucherInput Input(qint64 deal, qint64 customer) const;
    // After a save: Save stays off until an amount is typed again.
    void Saved();

    QPushButton* saveButton() const { return save_; }
    QLineEdit* cashBox() const { return cash_; }

  signals:
    void saveClicked();
    void refreshClicked();
    void clearClicked();
    void closeClicked();

  private:
    void CashChanged();
    void CreditChanged();
    // The net balance, and Save enabled while it is 0 or more.
    void Recompute();
    void PayMethodChosen();

    AppContext& ctx_;
    bool runningList_ = true;
    QLabel* voucher_;       // LbVcNo
    QLabel* installment_;   // Label40
    QLabel* month_;         // Label41
    QDateEdit* date_;       // DTPRec
    QLineEdit* previous_;   // txtCB
    QLineEdit* cash_;       // txtCR
    QLabel* words_;         // LbNmTx
    QLineEdit* credit_;     // txtAC
    QLineEdit* net_;        // txtNB
    QLineEdit* remarks_;    // txtRem
    QComboBox* payMethod_;  // Combo1
    QLabel* bank_;          // Label21
    QLabel* accountNo_;     // Label22
    QLabel* accountTitle_;  // Label23
    QPushButton* save_;
};

}  // namespace vantora
