#pragma once

#include "workers/WorkerScreen.h"

namespace vantora {

// "Payments & Recovery": payments to the workers and money received back, the search of payments
// and their reports.
class frmPay : public WorkerScreen {
    Q_OBJECT
  public:
    explicit frmPay(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace vantora
