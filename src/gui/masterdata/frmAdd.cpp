#include "masterdata/frmAdd.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Session.h"
#include "data/Database.h"
#include "masterdata/CustomersTab.h"
#include "masterdata/GuarantorsTab.h"
#include "masterdata/MasterTab.h"
#include "masterdata/RegisterTabs.h"
#include "widgets/EntryHelpers.h"

namespace vantora {

frmAdd::frmAdd(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmAdd"));
    setWindowTitle(QStringLiteral("Master Data Entry"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    AddTab(new CustomersTab(ctx_, this), QStringLiteral("Customers"));
    AddTab(new GuarantorsTab(ctx_, this), QStringLiteral("Guarantors"));
    for (const auto& [tab, caption] : CreateRegisterTabs(ctx_, this)) AddTab(tab, caption);
    ClearAll();  // each tab fills its grid when it is first shown
    pages_.first()->FirstBox()->setFocus();
}

void frmAdd::AddTab(MasterTab* tab, const QString& caption) {
    pages_ << tab;
    tabs_->addTab(tab, caption);
    connect(tab, &MasterTab::clearAllRequested, this, &frmAdd::ClearAll);
    connect(tab, &MasterTab::closeRequested, this, [this] { CloseScreen(this); });
}

void frmAdd::ClearAll() {
    // The rights are read again, so a change made on the rights screen takes effect here.
    if (ctx_.session.isLoggedIn) {
        try {
            LoadUserRights(ctx_.db, ctx_.session);
        } catch (const DbError&) {
            // The rights already loaded stay in force.
        }
    }
    for (MasterTab* page : pages_) {
        page->Clear();
        page->ApplyRights();
    }
}

}  // namespace vantora
