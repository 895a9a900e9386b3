#pragma once

#include <optional>

#include "deals/DealTab.h"
#include "recovery/RecoveryDeals.h"

class QPushButton;

namespace vantora {

class DealInfoFrame;
class Grid;
class DealChooser;
class VoucherFrame;

// "Installment Recovery": a running deal is chosen from the list, its figures are shown, and a
// voucher of cash received or an amount credited is saved against it; the deal's account lines
// are listed below, with the receipt of a line, the deal ledger and the installment schedule.
class InstallmentRecoveryTab : public DealTab {
    Q_OBJECT
  public:
    explicit InstallmentRecoveryTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

    // Shows the deal: its panel, the next voucher and installment numbers, its account lines.
    void SelectDeal(qint64 deal);
    void Save();

  private:
    void FillLines();
    // The voucher of the line picked in MSTrans; 0 when none is.
    qint64 PickedVoucher() const;
    // "Clear": every tab cleared, the chosen deal kept with its balance as the previous balance.
    void ClearPanel();

    DealChooser* list_;
    DealInfoFrame* info_;
    VoucherFrame* voucher_;
    Grid* lines_;  // MSTrans
    QPushButton* receipt_;
    QPushButton* ledger_;
    QPushButton* schedule_;
    qint64 deal_ = 0;
    std::optional<RecoveryPanel> panel_;
};

}  // namespace vantora
