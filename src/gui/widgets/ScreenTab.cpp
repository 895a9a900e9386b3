/*
 * Behaviour shared by the tabs of a screen: a stale flag that defers grid refills until the tab is
 * visible, clearing either the whole screen or only this tab, and wrappers that turn a DbError or
 * a refusal into a message box. stale_ starts true, so the first show fills the grids.
 */
#include "widgets/ScreenTab.h"

#include <QMetaMethod>

#include "app/Session.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {

ScreenTab::ScreenTab(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}

// A visible tab refills now; a hidden one keeps the flag for showEvent, so several marks while
// hidden lead to one refill.
void ScreenTab::MarkStale() {
    stale_ = true;
    if (isVisible()) {
        stale_ = false;
        Refresh();
    }
}

void ScreenTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!stale_) return;
    stale_ = false;
    Refresh();
}

bool ScreenTab::Can(const char* right) const {
    return ctx_.session.HasRight(QLatin1String(right));
}

void ScreenTab::ClearAllTabs() {
    // When a screen listens, it clears every tab. A lone tab clears itself and then reapplies the
    // rights, so its buttons match them again.
    if (isSignalConnected(QMetaMethod::fromSignal(&ScreenTab::clearAllRequested))) {
        emit clearAllRequested();
    } else {
        Clear();
        ApplyRights();
    }
}

void ScreenTab::ClearScreen() {
    ClearAllTabs();
    FirstBox()->setFocus();
}

// When not allowed, the query is wrapped so it keeps its columns but returns no rows. "SELECT a, b
// FROM T" becomes "SELECT * FROM (SELECT a, b FROM T) AS Hidden WHERE 1=0". Paging is switched off
// on the copy.
void ScreenTab::FillGrid(Grid* grid, const Statement& statement, bool allowed) {
    if (allowed) {
        grid->Fill(ctx_.db, statement);
        return;
    }
    Statement none = statement;
    none.sql = QStringLiteral("SELECT * FROM (%1) AS Hidden WHERE 1=0").arg(statement.sql);
    none.pageable = false;
    grid->Fill(ctx_.db, none);
}

// Only DbError is caught; any other exception passes on to the caller.
bool ScreenTab::Guard(const QString& title, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const DbError& e) {
        Messages::Error(this, title, e.text());
        return false;
    }
}

bool ScreenTab::Passes(const QString& title, const std::function<std::optional<Refusal>()>& check) {
    std::optional<Refusal> refusal;
    // A DbError in the check counts as not passing and has already been shown by Guard.
    if (!Guard(title, [&] { refusal = check(); })) return false;
    if (!refusal) return true;
    Messages::Refuse(this, *refusal);
    return false;
}

}  // namespace vantora
