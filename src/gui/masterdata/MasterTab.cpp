/*
 * Shared behaviour for the master-data tabs. The grid fills on first show only, and rights come
 * from the session. Save and delete confirmations show a refusal before any question is asked, and
 * Guard turns a DbError into an error box and a false result.
 */
#include "masterdata/MasterTab.h"

#include <QLineEdit>
#include <QMetaMethod>

#include "app/Session.h"
#include "data/Database.h"
#include "widgets/Messages.h"

namespace vantora {

MasterTab::MasterTab(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}

void MasterTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows skip Refresh, so switching back to a tab does not query the database again.
    if (shown_) return;
    shown_ = true;
    Refresh();
}

bool MasterTab::Can(const char* right) const {
    return ctx_.session.HasRight(QLatin1String(right));
}

bool MasterTab::ConfirmSave(const std::optional<Refusal>& refusal) {
    if (refusal) {
        Messages::Refuse(this, *refusal);
        return false;
    }
    return Messages::Ask(this, QStringLiteral("Save"),
                         QStringLiteral("Do you want to save this record?"), true);
}

bool MasterTab::ConfirmDelete(const std::optional<Refusal>& inUse, const QString& question) {
    if (inUse) {
        Messages::Refuse(this, *inUse);
        return false;
    }
    return Messages::Ask(this, QStringLiteral("Delete"), question);
}

void MasterTab::ClearScreen(QLineEdit* search) {
    // Asks whether anything listens to clearAllRequested. If something does, the screen resets
    // every tab; otherwise the tab clears itself and reapplies rights.
    if (isSignalConnected(QMetaMethod::fromSignal(&MasterTab::clearAllRequested))) {
        emit clearAllRequested();
    } else {
        Clear();
        ApplyRights();
    }
    if (search) search->clear();
    FirstBox()->setFocus();
}

// Only DbError is caught; any other exception passes to the caller.
bool MasterTab::Guard(const QString& title, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const DbError& e) {
        Messages::Error(this, title, e.text());
        return false;
    }
}

}  // namespace vantora
