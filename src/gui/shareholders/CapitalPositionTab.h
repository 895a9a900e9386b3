#pragma once

#include "shareholders/ShareTab.h"

namespace vantora {

class Grid;

// "Capital Detailed Position": every active share holder's deposits, withdrawals, money in deals,
// recoveries, profit and current capital.
class CapitalPositionTab : public ShareTab {
    Q_OBJECT
  public:
    explicit CapitalPositionTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override {}
    void ApplyRights() override {}
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    Grid* grid_;
};

}  // namespace vantora
