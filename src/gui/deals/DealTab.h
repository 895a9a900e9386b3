#pragma once

#include "widgets/ScreenTab.h"

namespace vantora {

// One tab of the deal screen (and of the recovery screen, which shares its lists).
class DealTab : public ScreenTab {
    Q_OBJECT
  public:
    using ScreenTab::ScreenTab;

  signals:
    // A deal was saved, deleted or had its status changed: the lists are out of date.
    void dealsChanged();
};

}  // namespace vantora
