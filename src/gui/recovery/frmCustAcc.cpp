#include "recovery/frmCustAcc.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Session.h"
#include "data/Database.h"
#include "recovery/AccountHistoryTab.h"
#include "recovery/InstallmentRecoveryTab.h"
#include "recovery/TransactionReportTab.h"
#include "widgets/EntryHelpers.h"

namespace vantora {

frmCustAcc::frmCustAcc(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmCustAcc"));
    setWindowTitle(QStringLiteral("Installment Recovery"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_);
    auto* recovery = new InstallmentRecoveryTab(ctx_, this);
    AddTab(recovery, QStringLiteral("Installment Recovery"));
    AddTab(new AccountHistoryTab(ctx_, this), QStringLiteral("Deals Account History"));
    AddTab(new TransactionReportTab(ctx_, this), QStringLiteral("Transaction Report"));
    ClearAll();  // each tab fills its lists when it is first shown
    recovery->FirstBox()->setFocus();
}

void frmCustAcc::AddTab(DealTab* tab, const QString& caption) {
    pages_ << tab;
    tabs_->addTab(tab, caption);
    connect(tab, &DealTab::clearAllRequested, this, &frmCustAcc::ClearAll);
    connect(tab, &DealTab::closeRequested, this, [this] { CloseScreen(this); });
    // A voucher saved: the other tabs' lists are out of date.
    connect(tab, &DealTab::dealsChanged, this, [this, tab] {
        for (DealTab* page : pages_)
            if (page != tab) page->MarkStale();
    });
}

void frmCustAcc::ClearAll() {
    // The rights are read again, so a change made on the rights screen takes effect here.
    if (ctx_.session.isLoggedIn) {
        try {
            LoadUserRights(ctx_.db, ctx_.session);
        } catch (const DbError&) {
            // The rights already loaded stay in force.
        }
    }
    for (DealTab* page : pages_) {
        page->Clear();
        page->ApplyRights();
    }
}

}  // namespace vantora
