#pragma once

#include <QList>
#include <QWidget>

#include "app/AppContext.h"

class QTabWidget;

namespace vantora {

class ChangeStatusTab;
class DealListTab;
class DealSearchTab;
class DealTab;
class NewDealTab;

// "Deals": a new deal and its plan, the list of deals, the search and report, and the change of a
// deal's status, one tab each.
class frmDeal : public QWidget {
    Q_OBJECT
  public:
    explicit frmDeal(AppContext& ctx, QWidget* parent = nullptr);

    // Empties every tab, shows the next deal number, resets the lists' dates and re-reads the
    // rights; the lists fill again when next shown.
    void ClearAll();
    QTabWidget* tabs() const { return tabs_; }

  private:
    void AddTab(DealTab* tab, const QString& caption);
    void ShowTab(DealTab* tab);

    AppContext& ctx_;
    QTabWidget* tabs_;
    QList<DealTab*> pages_;
    NewDealTab* newDeal_;
    DealListTab* list_;
    DealSearchTab* search_;
    ChangeStatusTab* status_;
};

}  // namespace vantora
