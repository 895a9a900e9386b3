/*
 * Assembles the Deals screen as a tab widget of four deal tabs and wires their requests together.
 * Every tab added through AddTab shares the same clear, close and deals-changed handling. A change
 * of deals only marks the list and search tabs stale, so they reload later rather than at once.
 * Opening a deal from the list switches to the new-deal tab only when that deal loads; a status
 * request from the search tab moves to the status tab, and a completed status change moves back to
 * search.
 */
#include "deals/frmDeal.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Session.h"
#include "data/Database.h"
#include "deals/ChangeStatusTab.h"
#include "deals/DealListTab.h"
#include "deals/DealSearchTab.h"
#include "deals/NewDealTab.h"
#include "widgets/EntryHelpers.h"

namespace vantora {

frmDeal::frmDeal(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmDeal"));
    setWindowTitle(QStringLiteral("Deals"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_);
    newDeal_ = new NewDealTab(ctx_, this);
    list_ = new DealListTab(ctx_, this);
    search_ = new DealSearchTab(ctx_, this);
    status_ = new ChangeStatusTab(ctx_, this);
    AddTab(newDeal_, QStringLiteral("New Deal"));
    AddTab(list_, QStringLiteral("List of Deals"));
    AddTab(search_, QStringLiteral("Search and Report"));
    AddTab(status_, QStringLiteral("Change Status"));

    connect(list_, &DealListTab::openRequested, this, [this](qint64 deal) {
        // OpenDeal's result decides the switch, so a deal that fails to load leaves the list tab
        // in front.
        if (newDeal_->OpenDeal(deal)) ShowTab(newDeal_);
    });
    connect(search_, &DealSearchTab::changeStatusRequested, this,
            [this](const QStringList& row, int status) {
                status_->ShowDeal(row, status);
                ShowTab(status_);
            });
    connect(status_, &ChangeStatusTab::statusChanged, this, [this] { ShowTab(search_); });

    ClearAll();  // the lists fill when their tab is first shown
    newDeal_->FirstBox()->setFocus();
}

void frmDeal::AddTab(DealTab* tab, const QString& caption) {
    // pages_ keeps the order in which tabs were added, and ClearAll walks them in that order.
    pages_ << tab;
    tabs_->addTab(tab, caption);
    connect(tab, &DealTab::clearAllRequested, this, &frmDeal::ClearAll);
    connect(tab, &DealTab::closeRequested, this, [this] { CloseScreen(this); });
    connect(tab, &DealTab::dealsChanged, this, [this] {
        list_->MarkStale();
        search_->MarkStale();
    });
}

void frmDeal::ShowTab(DealTab* tab) {
    tabs_->setCurrentWidget(tab);
}

void frmDeal::ClearAll() {
    // The rights are read again, so a change made on the rights screen takes effect here.
    if (ctx_.session.isLoggedIn) {
        // Rights are reloaded only for a logged-in session; a DbError is swallowed so the clear
        // still runs.
        try {
            LoadUserRights(ctx_.db, ctx_.session);
        } catch (const DbError&) {
            // The rights already loaded stay in force.
        }
    }
    // Rights are applied after Clear, so each tab's enabled state reflects the rights just
    // reloaded rather than whatever Clear left behind.
    for (DealTab* page : pages_) {
        page->Clear();
        page->ApplyRights();
    }
}

}  // namespace vantora
