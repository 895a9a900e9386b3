#include "shareholders/frmShareH.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Session.h"
#include "data/Database.h"
#include "shareholders/AddShareHolderTab.h"
#include "shareholders/CapitalPositionTab.h"
#include "shareholders/InvestmentTab.h"
#include "shareholders/PercentageTab.h"
#include "shareholders/ProfitTab.h"
#include "widgets/EntryHelpers.h"

namespace vantora {

frmShareH::frmShareH(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmShareH"));
    setWindowTitle(QStringLiteral("Share Holders"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    AddTab(new AddShareHolderTab(ctx_, this), QStringLiteral("Add Share Holders"));
    AddTab(new InvestmentTab(ctx_, this), QStringLiteral("Investment Record"));
    AddTab(new PercentageTab(ctx_, this), QStringLiteral("Investor Percentage"));
    AddTab(new CapitalPositionTab(ctx_, this), QStringLiteral("Capital Detailed Position"));
    AddTab(new ProfitTab(ctx_, this), QStringLiteral("Profit Tracking"));
    ClearAll();  // each tab fills its grids when it is first shown
    pages_.first()->FirstBox()->setFocus();
}

void frmShareH::AddTab(ShareTab* tab, const QString& caption) {
    pages_ << tab;
    tabs_->addTab(tab, caption);
    connect(tab, &ShareTab::clearAllRequested, this, &frmShareH::ClearAll);
    connect(tab, &ShareTab::closeRequested, this, [this] { CloseScreen(this); });
    connect(tab, &ShareTab::figuresChanged, this, [this, tab] {
        for (ShareTab* page : pages_)
            if (page != tab) page->MarkStale();
    });
    connect(tab, &ShareTab::holdersChanged, this, [this, tab] {
        for (ShareTab* page : pages_) {
            page->ReloadHolders();
            if (page != tab) page->MarkStale();
        }
    });
}

void frmShareH::ClearAll() {
    // The rights are read again, so a change made on the rights screen takes effect here.
    if (ctx_.session.isLoggedIn) {
        try {
            LoadUserRights(ctx_.db, ctx_.session);
        } catch (const DbError&) {
            // The rights already loaded stay in force.
        }
    }
    for (ShareTab* page : pages_) {
        page->Clear();
        page->ApplyRights();
    }
    // The capital entries and the capital position show the figures as they now stand.
    pages_[1]->MarkStale();
    pages_[3]->MarkStale();
}

}  // namespace vantora
