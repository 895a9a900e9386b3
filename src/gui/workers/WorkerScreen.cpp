/*
 * Holds the tabs of a workers' screen in a tab widget and links them together. A tab's clear-all
 * request clears every tab, its close request closes the screen, and its record change marks the
 * other tabs stale.
 */
#include "workers/WorkerScreen.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Session.h"
#include "data/Database.h"
#include "widgets/EntryHelpers.h"
#include "workers/WorkerTab.h"

namespace vantora {

WorkerScreen::WorkerScreen(AppContext& ctx, const char* name, const char* caption, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(QLatin1String(name));
    setWindowTitle(QLatin1String(caption));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
}

void WorkerScreen::AddTab(WorkerTab* tab, const QString& caption) {
    pages_ << tab;
    tabs_->addTab(tab, caption);
    connect(tab, &ScreenTab::clearAllRequested, this, &WorkerScreen::ClearAll);
    connect(tab, &ScreenTab::closeRequested, this, [this] { CloseScreen(this); });
    // The tab that saved is not marked; only the other pages are.
    connect(tab, &WorkerTab::recordsChanged, this, [this, tab] {
        for (WorkerTab* page : pages_)
            if (page != tab) page->MarkStale();
    });
}

void WorkerScreen::ClearAll() {
    // The rights are read again, so a change made on the rights screen takes effect here.
    if (ctx_.session.isLoggedIn) {
        try {
            LoadUserRights(ctx_.db, ctx_.session);
        } catch (const DbError&) {
            // The rights already loaded stay in force.
        }
    }
    // Each page is cleared first, then gets its rights applied, and is then marked stale.
    for (WorkerTab* page : pages_) {
        page->Clear();
        page->ApplyRights();
        page->MarkStale();
    }
}

}  // namespace vantora
