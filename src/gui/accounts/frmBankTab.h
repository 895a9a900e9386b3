#pragma once

#include "widgets/ScreenTab.h"

namespace vantora {

// One tab of the bank screen. The tabs share the current bank, the one the register's Delete acts
// on: the bank the user chose last in the bank grid or in a tab's bank list (0 before any choice;
// the first bank, chosen when a list is filled, is not the user's choice).
class frmBankTab : public ScreenTab {
    Q_OBJECT
  public:
    frmBankTab(AppContext& ctx, qint64& currentBank, QWidget* parent = nullptr)
        : ScreenTab(ctx, parent), currentBank_(currentBank) {}

    // Readies the tab each time the user switches to it.
    virtual void Prepare() {}

  signals:
    // A bank or a transaction was saved or deleted: what the other tabs show is out of date.
    void booksChanged();

  protected:
    qint64& currentBank_;
};

}  // namespace vantora
