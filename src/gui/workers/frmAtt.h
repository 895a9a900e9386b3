#pragma once

#include "workers/WorkerScreen.h"

namespace vantora {

// "Attendance": the day's attendance with each worker's running account, the attendance report,
// the correction of a recorded day and the worker ledger.
class frmAtt : public WorkerScreen {
    Q_OBJECT
  public:
    explicit frmAtt(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace vantora
