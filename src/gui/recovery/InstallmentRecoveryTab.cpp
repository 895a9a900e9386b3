#include "recovery/InstallmentRecoveryTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "recovery/DealChooser.h"
#include "recovery/DealInfoFrame.h"
#include "recovery/DealLines.h"
#include "recovery/RecoveryRights.h"
#include "recovery/VoucherFrame.h"
#include "recovery/Vouchers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {

InstallmentRecoveryTab::InstallmentRecoveryTab(AppContext& ctx, QWidget* parent)
    : DealTab(ctx, parent) {
    setObjectName(QStringLiteral("tabRecovery"));
    list_ = new DealChooser(ctx_, this);
    info_ = new DealInfoFrame(this);
    voucher_ = new VoucherFrame(ctx_, this);
    lines_ = new Grid(this);
    lines_->setObjectName(QStringLiteral("MSTrans"));
    // S.NO, VNo, TrMonth, Deal Date, AmtDue, AmtRec, RBalance, PyMID, PayMethod, Details, TrType,
    // UID, UName, LOC.
    lines_->SetColumnWidthsTwips(
        {600, 800, 1000, 1300, 1300, 1300, 1300, 0, 1700, 3000, 2300, 0, 0, 0});

    auto* right = new QVBoxLayout;
    right->addWidget(info_);
    right->addWidget(voucher_);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(list_, 5);
    top->addLayout(right, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(lines_, 2);

    connect(list_, &DealChooser::dealChosen, this, &InstallmentRecoveryTab::SelectDeal);
    connect(list_, &DealChooser::optionChosen, voucher_, &VoucherFrame::SetRunningList);
    connect(list_, &DealChooser::failed, this, [this](const QString& error) {
        Messages::Error(this, QStringLiteral("Deals"), error);
    });
    connect(voucher_, &VoucherFrame::saveClicked, this, &InstallmentRecoveryTab::Save);
    connect(voucher_, &VoucherFrame::refreshClicked, this, [this] {
        const qint64 current = list_->CurrentDeal();
        if (current > 0) SelectDeal(current);
    });
    connect(voucher_, &VoucherFrame::clearClicked, this, &InstallmentRecoveryTab::ClearPanel);
    connect(voucher_, &VoucherFrame::closeClicked, this, &DealTab::closeRequested);
}

void InstallmentRecoveryTab::Clear() {
    voucher_->Reset();
    list_->ClearSearch();
    MarkStale();
}

void InstallmentRecoveryTab::ApplyRights() {
    voucher_->ApplyRights();
}

void InstallmentRecoveryTab::Refresh() {
    Guard(QStringLiteral("Deals"), [this] {
        list_->Fill();
        if (deal_ == 0) FillLines();  // the headings, until a deal is chosen
    });
}

QWidget* InstallmentRecoveryTab::FirstBox() const {
    return list_->searchBox();
}

void InstallmentRecoveryTab::ClearPanel() {
    ClearAllTabs();
    voucher_->RestartAmounts(info_->BalanceText());
    list_->searchBox()->setFocus();
}

void InstallmentRecoveryTab::SelectDeal(qint64 deal) {
    deal_ = deal;
    info_->Clear();
    panel_.reset();
    Guard(QStringLiteral("Deal"), [this] {
        panel_ = LoadRecoveryPanel(ctx_.db, deal_);
        FillLines();
        if (panel_) {
            info_->Show(*panel_);
            voucher_->ShowDeal(*panel_);
        } else {
            voucher_->ShowNoDeal(NextVoucherNumber(ctx_.db), NextInstallmentNumber(ctx_.db, deal_));
        }
    });
}

void InstallmentRecoveryTab::FillLines() {
    FillGrid(lines_, DealAccountLines(ctx_.db.dialect(), deal_), CanSeeAccounts(ctx_.session));
}

void InstallmentRecoveryTab::Save() {
    const VoucherInput in = voucher_->Input(deal_, panel_ ? panel_->customer : 0);
    std::optional<Refusal> refusal;
    if (!Guard(QStringLiteral("Save"),
               [&] { refusal = ValidateVoucher(ctx_.db, ctx_.session, in); }))
        return;
    if (refusal) {
        Messages::Refuse(this, *refusal);
        return;
    }
    const Refusal question = SaveVoucherQuestion();
    if (!Messages::Ask(this, question.title, question.text)) return;
    try {
        SaveVoucher(ctx_.db, ctx_.session, in);
    } catch (const VoucherRefused& refused) {
        Messages::Refuse(this, refused.refusal());
        return;
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Save"), e.text());
        return;
    }
    // The panel shows the deal as the voucher left it: its balance, the next voucher number, and
    // Save waiting for new amounts, so the same voucher is never posted twice.
    SelectDeal(deal_);
    voucher_->Saved();
    emit dealsChanged();
}

}  // namespace vantora
