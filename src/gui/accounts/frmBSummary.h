#pragma once

#include <QWidget>

#include "app/AppContext.h"

class QGridLayout;

namespace vantora {

// "Summary": the fourteen headline figures of the business, worked out as the screen opens.
class frmBSummary : public QWidget {
    Q_OBJECT
  public:
    explicit frmBSummary(AppContext& ctx, QWidget* parent = nullptr);

  private:
    // Works out the figures off the screen's thread, then shows them.
    void ShowFigures();

    AppContext& ctx_;
    QGridLayout* figures_;
};

}  // namespace vantora
