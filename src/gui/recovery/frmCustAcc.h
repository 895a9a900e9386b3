#pragma once

#include <QList>
#include <QWidget>

#include "app/AppContext.h"

class QTabWidget;

namespace vantora {

class DealTab;

// "Installment Recovery": vouchers received against deals, each deal's account history, and the
// account lines of all deals over a period, one tab each.
class frmCustAcc : public QWidget {
    Q_OBJECT
  public:
    explicit frmCustAcc(AppContext& ctx, QWidget* parent = nullptr);

    // Empties every tab's boxes, shows the next voucher number, resets the report dates and
    // re-reads the rights; the lists fill again when next shown.
    void ClearAll();
    QTabWidget* tabs() const { return tabs_; }

  private:
    void AddTab(DealTab* tab, const QString& caption);

    AppContext& ctx_;
    QTabWidget* tabs_;
    QList<DealTab*> pages_;
};

}  // namespace vantora
