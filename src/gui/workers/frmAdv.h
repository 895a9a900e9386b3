#pragma once

#include "workers/WorkerScreen.h"

namespace vantora {

// "Advance Payments": advances given to the workers, and their recovery.
class frmAdv : public WorkerScreen {
    Q_OBJECT
  public:
    explicit frmAdv(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace vantora
