#pragma once

#include "widgets/ScreenTab.h"

namespace vantora {

// One tab of the share holders screen.
class ShareTab : public ScreenTab {
    Q_OBJECT
  public:
    using ScreenTab::ScreenTab;

    // The share holders were added, changed or deleted: the tab's share holder lists are read
    // again.
    virtual void ReloadHolders() {}

  signals:
    // Capital or percentages were saved: the figures of the other tabs are out of date.
    void figuresChanged();
    // A share holder was saved or deleted.
    void holdersChanged();
};

}  // namespace vantora
