/*
 * Holds what the share holder tabs share: refreshing when the data is out of date, checking
 * rights, clearing, filling grids by right, and turning database errors into messages. MarkStale
 * and showEvent together make a hidden tab refresh only once, when it is next shown.
 */
#include "shareholders/ShareTab.h"

#include <QMetaMethod>

#include "app/Session.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {

ShareTab::ShareTab(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}

void ShareTab::MarkStale() {
    stale_ = true;
    // A visible tab refreshes at once; a hidden one keeps the flag for showEvent.
    if (isVisible()) {
        stale_ = false;
        Refresh();
    }
}

void ShareTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!stale_) return;
    stale_ = false;
    Refresh();
}

bool ShareTab::Can(const char* right) const {
    return ctx_.session.HasRight(QLatin1String(right));
}

void ShareTab::ClearAllTabs() {
    // With a listener connected, the screen clears every tab. Alone, the tab clears itself and
    // then reapplies its rights, which enables again any button its Clear or Save left disabled.
    if (isSignalConnected(QMetaMethod::fromSignal(&ShareTab::clearAllRequested))) {
        emit clearAllRequested();
    } else {
        Clear();
        ApplyRights();
    }
}

void ShareTab::ClearScreen() {
    ClearAllTabs();
    FirstBox()->setFocus();
}

void ShareTab::FillGrid(Grid* grid, const Statement& statement, bool allowed) {
    if (allowed) {
        grid->Fill(ctx_.db, statement);
        return;
    }
    // Without the right, the query is wrapped so it returns its columns and no rows. For example,
    // "SELECT ..." becomes "SELECT * FROM (SELECT ...) AS Hidden WHERE 1=0".
    Statement none = statement;
    none.sql = QStringLiteral("SELECT * FROM (%1) AS Hidden WHERE 1=0").arg(statement.sql);
    none.pageable = false;
    grid->Fill(ctx_.db, none);
}

bool ShareTab::Guard(const QString& title, const std::function<void()>& action) {
    // Only DbError is caught; any other exception passes on to the caller.
    try {
        action();
        return true;
    } catch (const DbError& e) {
        Messages::Error(this, title, e.text());
        return false;
    }
}

}  // namespace vantora
