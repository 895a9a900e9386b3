#pragma once

#include <QWidget>

#include "app/AppContext.h"
#include "reports/CashBook.h"

class QDateEdit;
class QLineEdit;
class QListWidget;

namespace vantora {

class Grid;
class TypingPause;

// "Cash Book": every movement of cash in and out between the dates of DTP1 and DTP2 under the
// heads ticked in List1, narrowed to references starting with the text of Text1, in the grid
// MSCB; "Report" prints the same as rptCashBook.
class frmCashBook : public QWidget {
    Q_OBJECT
  public:
    explicit frmCashBook(AppContext& ctx, QWidget* parent = nullptr);

  private:
    CashBookCriteria Criteria() const;
    // The list for the criteria; with no head ticked, says so and leaves the grid as it was.
    void ShowList();
    void Report();

    AppContext& ctx_;
    QDateEdit* from_;
    QDateEdit* to_;
    QListWidget* heads_;
    QLineEdit* search_;
    TypingPause* typing_;
    Grid* grid_;
};

}  // namespace vantora
