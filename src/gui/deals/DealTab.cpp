/*
 * Gives every deal tab its shared behaviour. Refreshes are deferred while the tab is hidden, and
 * rights are checked against the session. Clearing can reach all tabs. Grids are filled only for
 * permitted users, and database errors become messages.
 */
#include "deals/DealTab.h"

#include <QMetaMethod>

#include "app/Session.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {

DealTab::DealTab(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}

// The flag is set first and dropped only when the refresh runs now. A hidden tab keeps it set
// until showEvent refreshes.
void DealTab::MarkStale() {
    stale_ = true;
    if (isVisible()) {
        stale_ = false;
        Refresh();
    }
}

void DealTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!stale_) return;
    stale_ = false;
    Refresh();
}

bool DealTab::Can(const char* right) const {
    return ctx_.session.HasRight(QLatin1String(right));
}

void DealTab::ClearAllTabs() {
    // When a listener is connected, the whole screen clears all of its tabs; otherwise only this
    // tab clears itself and reapplies its rights.
    if (isSignalConnected(QMetaMethod::fromSignal(&DealTab::clearAllRequested))) {
        emit clearAllRequested();
    } else {
        Clear();
        ApplyRights();
    }
}

void DealTab::FillGrid(Grid* grid, const Statement& statement, bool allowed) {
    if (allowed) {
        grid->Fill(ctx_.db, statement);
        return;
    }
    Statement none = statement;
    // The wrapper keeps the statement's columns but returns no rows, so the grid shows its
    // headings and no data. Paging is turned off for this query.
    none.sql = QStringLiteral("SELECT * FROM (%1) AS Hidden WHERE 1=0").arg(statement.sql);
    none.pageable = false;
    grid->Fill(ctx_.db, none);
}

// Returns false after a DbError has been shown; any other exception passes through.
bool DealTab::Guard(const QString& title, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const DbError& e) {
        Messages::Error(this, title, e.text());
        return false;
    }
}

}  // namespace vantora
