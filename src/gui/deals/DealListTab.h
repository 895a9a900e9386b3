#pragma once

#include "deals/DealTab.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;
class TypingPause;

// "List of Deals": the deals of a date range with a free-text search, newest first; a deal is
// opened from here into "New Deal" for correction.
class DealListTab : public DealTab {
    Q_OBJECT
  public:
    explicit DealListTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

    // Opens the deal of the current row (cmdEdit1, or a double-click), with DLS_Edit.
    void EditSelected();

  signals:
    void openRequested(qint64 deal);

  private:
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* search_;
    TypingPause* typing_;
    Grid* grid_;
    QPushButton* edit_;
};

}  // namespace vantora
