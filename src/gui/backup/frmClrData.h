#pragma once

#include <QWidget>

#include "app/AppContext.h"
#include "backup/ClearData.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vantora {

// "Data Settings": empties chosen groups of records before a fresh start, behind the administrator
// password typed twice. Locked on every opening; the program ends after a clearing.
class frmClrData : public QWidget {
    Q_OBJECT
  public:
    explicit frmClrData(AppContext& ctx, QWidget* parent = nullptr);

    // Enter in the password box: unlocks the boxes, or locks them and says the password is wrong.
    void Unlock();
    // "Proceed the Request": asks, clears, compacts, tells and ends the program.
    void Proceed();
    ClearChoice Choice() const;

  signals:
    // The clearing is done: the program ends, and its next start works on the emptied tables.
    void programEndRequested();

  private:
    QCheckBox* Box(const char* name, const char* caption);
    void SetUnlocked(bool unlocked);
    // A box that takes others along ticks and locks them; cleared, it unlocks them, ticked still.
    void Follow(QCheckBox* leader, const QList<QCheckBox*>& dependents);
    void ApplyLocks();

    AppContext& ctx_;
    QLineEdit* password_;
    QGroupBox* boxes_;
    QList<QCheckBox*> checks_;  // in the order of the screen
    QList<QPair<QCheckBox*, QList<QCheckBox*>>> follows_;
    QPushButton* proceed_;
    bool unlocked_ = false;
};

}  // namespace vantora
