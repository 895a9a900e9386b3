#pragma once

#include <QWidget>

#include "app/AppContext.h"

class QLineEdit;
class QRadioButton;

namespace vantora {

class Grid;
class TypingPause;

// The left side of the recovery tab: "Search Deal:", the options "Running", "Completd" and "Other",
// and the deals they find (MSDL1), newest first. Clicking a row, or moving to it, chooses its deal.
class DealChooser : public QWidget {
    Q_OBJECT
  public:
    explicit DealChooser(AppContext& ctx, QWidget* parent = nullptr);

    // Refills the list from the search text and the option. Throws DbError.
    void Fill();
    // Empties the search box; the list is filled again.
    void ClearSearch();
    bool RunningChosen() const;
    // The deal of the current row; 0 when no row is current.
    qint64 CurrentDeal() const;
    QLineEdit* searchBox() const { return search_; }

  signals:
    void dealChosen(qint64 deal);
    // An option was clicked: running deals take vouchers, the others do not.
    void optionChosen(bool running);
    void failed(const QString& error);

  private:
    void Refill();
    void RowPicked(int row);

    AppContext& ctx_;
    QLineEdit* search_;
    TypingPause* typing_;
    QRadioButton* running_;
    QRadioButton* completed_;
    QRadioButton* other_;
    Grid* grid_;
    int movedTo_ = -1;  // the row just made current, until its click arrives
};

}  // namespace vantora
