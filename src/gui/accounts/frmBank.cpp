/*
 * Hosts the bank screen: four tabs sharing currentBank_, a Close button, and the wiring between
 * them. Bank balances are recomputed once before the tabs are built. ClearAll clears every tab and
 * reapplies the user's rights. A tab that changes the books marks the other tabs stale, and
 * switching tabs calls the newly shown page's Prepare.
 */
#include "accounts/frmBank.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/BankBalances.h"
#include "accounts/frmBankEntryTab.h"
#include "accounts/frmBankRegisterTab.h"
#include "accounts/frmBankReportsTab.h"
#include "app/Session.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Messages.h"

namespace vantora {

frmBank::frmBank(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmBank"));
    setWindowTitle(QStringLiteral("Bank and Transactions"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    auto* close = FormButton(this, "Command5", "Close");
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(closeRow);

    // The balances the grids show are made right before anything is shown.
    try {
        // A failure is reported and the screen still opens, with the balances as they are stored.
        RecomputeBankBalances(ctx_.db);
    } catch (const DbError& e) {
        Messages::Error(this, windowTitle(), e.text());
    }
    // The four tabs are all given the same currentBank_ member.
    AddTab(new frmBankRegisterTab(ctx_, currentBank_, this), QStringLiteral("Add / Remove Bank"));
    AddTab(new frmBankEntryTab(ctx_, currentBank_, BankEntryKind::Deposit, this),
           QStringLiteral("Deposit"));
    AddTab(new frmBankEntryTab(ctx_, currentBank_, BankEntryKind::Withdrawal, this),
           QStringLiteral("Withdrawal"));
    AddTab(new frmBankReportsTab(ctx_, currentBank_, this), QStringLiteral("Reports"));
    // This runs only after all the tabs are added, since it walks pages_.
    ClearAll();
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // currentChanged sends -1 when no tab is left. Indices match pages_ because AddTab appends
        // to both in the same order.
        if (index >= 0 && index < pages_.size()) pages_[index]->Prepare();
    });
    connect(close, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // pages_ holds the four tabs just added, so first() is the register tab, which takes the first
    // focus.
    pages_.first()->FirstBox()->setFocus();
}

void frmBank::AddTab(frmBankTab* tab, const QString& caption) {
    pages_ << tab;
    tabs_->addTab(tab, caption);
    connect(tab, &ScreenTab::clearAllRequested, this, &frmBank::ClearAll);
    connect(tab, &ScreenTab::closeRequested, this, [this] { CloseScreen(this); });
    // Only the other pages are marked; the tab that raised the signal is left as it is.
    connect(tab, &frmBankTab::booksChanged, this, [this, tab] {
        for (frmBankTab* page : pages_)
            if (page != tab) page->MarkStale();
    });
}

void frmBank::ClearAll() {
    // The rights are read again, so a change made on the rights screen takes effect here.
    if (ctx_.session.isLoggedIn) {
        try {
            LoadUserRights(ctx_.db, ctx_.session);
        } catch (const DbError&) {
            // The rights already loaded stay in force.
        }
    }
    for (frmBankTab* page : pages_) {
        page->Clear();
        page->ApplyRights();
    }
}

}  // namespace vantora
