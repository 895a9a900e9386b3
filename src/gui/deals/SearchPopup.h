#pragma once

#include "widgets/Grid.h"

namespace vantora {

// MSSrch: the grid that pops up under a search box when several customers or guarantors match.
// Enter or a double-click chooses the row's number; Escape goes back to the search box. After a
// choice, and whenever it loses the focus, it is hidden.
class SearchPopup : public Grid {
    Q_OBJECT
  public:
    explicit SearchPopup(QWidget* parent);

    // Shows the statement's rows under the box and takes the focus. Throws DbError.
    void Open(Database& db, const Statement& statement, QWidget* anchor);

  signals:
    void chosen(qint64 number);
    void escaped();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void Choose();
};

}  // namespace vantora
