#pragma once

#include "accounts/BankEntries.h"
#include "accounts/frmBankTab.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Deposit" and "Withdrawal": one tab each, alike but for their kind and the names of their
// controls. A bank is chosen from the list; its deposits (or withdrawals) are listed with the
// balance after each, and its current balance is shown. An entry is added, or loaded from the
// grid by a double click, changed and saved again, or deleted.
class frmBankEntryTab : public frmBankTab {
    Q_OBJECT
  public:
    frmBankEntryTab(AppContext& ctx, qint64& currentBank, BankEntryKind kind,
                    QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    // The ledger of the chosen bank (BankLdg).
    void Refresh() override;
    QWidget* FirstBox() const override;
    // The bank list is filled again with its first bank chosen, and a new entry is begun.
    void Prepare() override;

  private:
    void BankChosen();
    void Save();
    void Delete();
    void LoadRow(int row);
    // Empty boxes, today's date and the next number: the form shows a new entry.
    void NewEntry();
    qint64 ChosenBank() const;

    BankEntryKind kind_;
    QComboBox* bank_;         // Combo1 / Combo2
    QLabel* heading_;         // Label2 / Label3
    QLineEdit* number_;       // Text5 / Text10
    QDateEdit* date_;         // DTD / DTW
    QPlainTextEdit* detail_;  // Text6 / Text9
    QLineEdit* amount_;       // Text7 / Text8
    QPushButton* save_;
    QPushButton* delete_;
    Grid* grid_;       // MSD / MSW
    QLabel* balance_;  // Label10 / Label11
    bool isNew_ = true;
    bool saved_ = false;
    bool canEdit_ = false;
};

}  // namespace vantora
