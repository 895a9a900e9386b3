#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "app/AppContext.h"
#include "common/Refusal.h"

namespace vantora {

class Grid;
struct Statement;

// One tab of a screen with several tabs. The screen clears every tab together; a tab fills its
// grids when it is shown, and again when it is shown after something changed what they show.
class ScreenTab : public QWidget {
    Q_OBJECT
  public:
    explicit ScreenTab(AppContext& ctx, QWidget* parent = nullptr);

    // Empties the tab's boxes and resets its choices (part of the screen's Clear).
    virtual void Clear() = 0;
    // Enables the tab's buttons by the user's rights.
    virtual void ApplyRights() = 0;
    // Refills the tab's grids.
    virtual void Refresh() = 0;
    // The box that takes the cursor when the tab is cleared.
    virtual QWidget* FirstBox() const = 0;

    // What the grids show is out of date: refilled now when the tab is on screen, else when it is
    // next shown.
    void MarkStale();

  signals:
    // The tab's Clear button clears the whole screen.
    void clearAllRequested();
    void closeRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    bool Can(const char* right) const;
    // Clears the whole screen when the tab sits in one, else the tab alone.
    void ClearAllTabs();
    // The tab's Clear button: everything cleared, then the cursor in the tab's first box.
    void ClearScreen();
    // Fills the grid with the statement's rows, or with none (its headings only) when the user may
    // not see them. Throws DbError.
    void FillGrid(Grid* grid, const Statement& statement, bool allowed);
    // Runs a database action, showing a failure in the screen's own box; false when it failed.
    bool Guard(const QString& title, const std::function<void()>& action);
    // Runs the checks before a save or change: a refusal is shown (the cursor going to the box it
    // names), a database failure as Guard shows it. True when the action may go on.
    bool Passes(const QString& title, const std::function<std::optional<Refusal>()>& check);

    AppContext& ctx_;

  private:
    bool stale_ = true;
};

}  // namespace vantora
