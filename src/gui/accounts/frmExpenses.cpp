/*
 * Hosts the three expense tabs in one QTabWidget and wires them to each other. The entry tab's
 * signals switch to the heads or search tab, and its expense changes mark the search tab stale.
 * Each tab's clear and close requests come back to this screen, and every tab switch rereads the
 * head and user lists of the entry and search tabs. ClearAll rereads the rights when logged in,
 * then clears each page and applies its rights in the order the tabs were added.
 */
#include "accounts/frmExpenses.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/frmExpensesEntryTab.h"
#include "accounts/frmExpensesHeadsTab.h"
#include "accounts/frmExpensesSearchTab.h"
#include "app/Session.h"
#include "data/Database.h"
#include "widgets/EntryHelpers.h"

namespace vantora {

frmExpenses::frmExpenses(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmExpenses"));
    setWindowTitle(QStringLiteral("Expenses"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_);
    entry_ = new ExpenseEntryTab(ctx_, this);
    search_ = new ExpenseSearchTab(ctx_, this);
    heads_ = new ExpenseHeadsTab(ctx_, this);
    AddTab(entry_, QStringLiteral("Add Expenses"));
    AddTab(search_, QStringLiteral("Search and Report"));
    AddTab(heads_, QStringLiteral("Expense Heads"));

    // The heads tab opens with focus in its first box, so a missing head can be typed at once.
    connect(entry_, &ExpenseEntryTab::headsWanted, this, [this] {
        tabs_->setCurrentWidget(heads_);
        heads_->FirstBox()->setFocus();
    });
    connect(entry_, &ExpenseEntryTab::reportWanted, this,
            [this] { tabs_->setCurrentWidget(search_); });
    // A saved, edited or deleted expense does not refill the search grid here; the search tab is
    // only marked through ScreenTab::MarkStale.
    connect(entry_, &ExpenseEntryTab::expensesChanged, search_, &ScreenTab::MarkStale);
    // Any tab switch rereads the head lists, so a head added on the heads tab is in the entry and
    // search combos when the user comes back.
    connect(tabs_, &QTabWidget::currentChanged, this, &frmExpenses::ReloadLists);

    ClearAll();  // each tab fills its list when it is first shown
    entry_->FirstBox()->setFocus();
}

void frmExpenses::AddTab(ScreenTab* tab, const QString& caption) {
    // pages_ keeps the order of adding, which is the order ClearAll clears the pages and applies
    // their rights.
    pages_ << tab;
    tabs_->addTab(tab, caption);
    connect(tab, &ScreenTab::clearAllRequested, this, &frmExpenses::ClearAll);
    connect(tab, &ScreenTab::closeRequested, this, [this] { CloseScreen(this); });
}

void frmExpenses::ReloadLists() {
    entry_->ReloadHeads();
    search_->ReloadLists();
}

void frmExpenses::ClearAll() {
    // The rights are read again, so a change made on the rights screen takes effect here.
    if (ctx_.session.isLoggedIn) {
        try {
            LoadUserRights(ctx_.db, ctx_.session);
        } catch (const DbError&) {
            // The rights already loaded stay in force.
        }
    }
    // Each page is cleared before its rights are applied, using the rights just reread above.
    for (ScreenTab* page : pages_) {
        page->Clear();
        page->ApplyRights();
    }
    heads_->MarkStale();
}

}  // namespace vantora
