#pragma once

#include <QList>
#include <QWidget>

#include "app/AppContext.h"

class QTabWidget;

namespace vantora {

class frmBankTab;

// "Bank and Transactions": the bank register, deposits, withdrawals and the reports of a bank,
// one tab each.
class frmBank : public QWidget {
    Q_OBJECT
  public:
    explicit frmBank(AppContext& ctx, QWidget* parent = nullptr);

    // Empties every tab, shows the next code and transaction numbers and re-reads the rights.
    void ClearAll();
    QTabWidget* tabs() const { return tabs_; }

  private:
    void AddTab(frmBankTab* tab, const QString& caption);

    AppContext& ctx_;
    qint64 currentBank_ = 0;
    QTabWidget* tabs_;
    QList<frmBankTab*> pages_;
};

}  // namespace vantora
