#pragma once

#include "shareholders/ShareTab.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;
class TypingPause;

// "Investment Record": a share holder's deposit or withdrawal with his present and net capital in
// figures and words, and the grid of every capital entry.
class InvestmentTab : public ShareTab {
    Q_OBJECT
  public:
    explicit InvestmentTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;
    void ReloadHolders() override;

    void Save();

  private:
    void HolderChosen();
    void DepositChosen();
    void WithdrawalChosen();
    // Net Capital and the four amounts in words, from the boxes as they stand.
    void Recompute();
    bool NetBelowZero() const;

    QComboBox* holder_;
    QButtonGroup* kind_;
    QRadioButton* deposit_;
    QRadioButton* withdrawal_;
    QLineEdit* present_;
    QLineEdit* newDeposit_;
    QLineEdit* newWithdrawal_;
    QLineEdit* net_;
    QList<QLabel*> words_;  // LbC1, LbC2, LbC3, Lbc4
    QLabel* nextNumber_;    // lbTr
    QPushButton* save_;
    QLineEdit* search_;
    TypingPause* typing_;
    QRadioButton* all_;
    QRadioButton* deposits_;
    Grid* grid_;
};

}  // namespace vantora
