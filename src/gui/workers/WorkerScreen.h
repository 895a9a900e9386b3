#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "app/AppContext.h"

class QTabWidget;

namespace vantora {

class WorkerTab;

// A workers' screen of several tabs (payments, attendance, advances): cleared together, and each
// tab's lists refilled when another tab saved.
class WorkerScreen : public QWidget {
    Q_OBJECT
  public:
    WorkerScreen(AppContext& ctx, const char* name, const char* caption, QWidget* parent = nullptr);

    // Empties every tab, shows the next numbers, refills the worker lists and re-reads the rights.
    void ClearAll();
    QTabWidget* tabs() const { return tabs_; }

  protected:
    void AddTab(WorkerTab* tab, const QString& caption);

    AppContext& ctx_;
    QTabWidget* tabs_;
    QList<WorkerTab*> pages_;
};

}  // namespace vantora
