#pragma once

#include <QList>
#include <QWidget>

#include "app/AppContext.h"

class QTabWidget;

namespace vantora {

class ShareTab;

// "Share Holders": the register, capital entries, roles and percentages, the capital position and
// the profit tracking, one tab each.
class frmShareH : public QWidget {
    Q_OBJECT
  public:
    explicit frmShareH(AppContext& ctx, QWidget* parent = nullptr);

    // Empties every tab, shows the next numbers, reloads the share holder lists, re-reads the
    // rights and marks the capital grids for refilling.
    void ClearAll();
    QTabWidget* tabs() const { return tabs_; }

  private:
    void AddTab(ShareTab* tab, const QString& caption);

    AppContext& ctx_;
    QTabWidget* tabs_;
    QList<ShareTab*> pages_;
};

}  // namespace vantora
