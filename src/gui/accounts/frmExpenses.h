#pragma once

#include <QWidget>

#include "app/AppContext.h"

class QTabWidget;

namespace vantora {

class ExpenseEntryTab;
class ExpenseHeadsTab;
class ExpenseSearchTab;
class ScreenTab;

// "Expenses": an expense entered, edited or deleted with the list since a day ("Add Expenses"), the
// expenses searched by date, head and user and printed ("Search and Report"), and the expense heads
// ("Expense Heads").
class frmExpenses : public QWidget {
    Q_OBJECT
  public:
    explicit frmExpenses(AppContext& ctx, QWidget* parent = nullptr);

    // Empties every tab, shows the next expense and head numbers, re-reads the rights.
    void ClearAll();
    QTabWidget* tabs() const { return tabs_; }

  private:
    void AddTab(ScreenTab* tab, const QString& caption);
    // The head and user lists of every tab, read again.
    void ReloadLists();

    AppContext& ctx_;
    QTabWidget* tabs_;
    ExpenseEntryTab* entry_;
    ExpenseSearchTab* search_;
    ExpenseHeadsTab* heads_;
    QList<ScreenTab*> pages_;
};

}  // namespace vantora
