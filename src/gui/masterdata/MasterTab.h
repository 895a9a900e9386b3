#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "app/AppContext.h"
#include "common/Refusal.h"

class QLineEdit;

namespace vantora {

// One tab of the master-data screen. The screen clears all tabs together; a tab fills its grid
// the first time it is shown.
class MasterTab : public QWidget {
    Q_OBJECT
  public:
    MasterTab(AppContext& ctx, QWidget* parent = nullptr);

    // Empties the form and shows the next free number.
    virtual void Clear() = 0;
    // Refills the result grid.
    virtual void Refresh() = 0;
    // Enables the buttons by the user's rights (MST_Save, MST_Del, MST_Edit, MST_Rep).
    virtual void ApplyRights() = 0;
    // The box that takes the cursor when the tab is cleared or the screen opens on it.
    virtual QWidget* FirstBox() const = 0;

  signals:
    // The tab's Clear button resets the whole screen.
    void clearAllRequested();
    void closeRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    bool Can(const char* right) const;
    // Shows the save's refusal, or asks "Do you want to save this record?"; true to go on.
    bool ConfirmSave(const std::optional<Refusal>& refusal);
    // Shows why the record cannot go, or asks the delete question (No first); true to go on.
    bool ConfirmDelete(const std::optional<Refusal>& inUse, const QString& question);
    // The tab's Clear button: the whole screen when the tab sits in it, else the tab alone; then the
    // tab's own search box is emptied and the cursor put in the tab's own first box.
    void ClearScreen(QLineEdit* search = nullptr);
    // Runs a database action, showing a failure in the screen's own box.
    bool Guard(const QString& title, const std::function<void()>& action);

    AppContext& ctx_;

  private:
    bool shown_ = false;
};

}  // namespace vantora
