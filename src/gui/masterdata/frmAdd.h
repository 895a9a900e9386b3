#pragma once

#include <QList>
#include <QWidget>

#include "app/AppContext.h"

class QTabWidget;

namespace vantora {

class MasterTab;

// "Master Data Entry": customers, guarantors, payment types, formulas, workers and suppliers.
class frmAdd : public QWidget {
    Q_OBJECT
  public:
    explicit frmAdd(AppContext& ctx, QWidget* parent = nullptr);

    // Clears every tab, shows the next numbers and re-reads the rights.
    void ClearAll();
    QTabWidget* tabs() const { return tabs_; }

  private:
    void AddTab(MasterTab* tab, const QString& caption);

    AppContext& ctx_;
    QTabWidget* tabs_;
    QList<MasterTab*> pages_;
};

}  // namespace vantora
