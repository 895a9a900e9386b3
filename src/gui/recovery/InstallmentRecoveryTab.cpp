/*
 * Builds the recovery tab from a DealChooser, a DealInfoFrame, a VoucherFrame and the MSTrans
 * lines grid, and routes their signals. A deal chosen in the list goes to SelectDeal. SelectDeal
 * resets deal_ and panel_, loads the panel, then fills the lines, the info frame and the voucher
 * frame. deal_ and panel_ are the state read by the three print buttons, by Save and by
 * ClearPanel. Save validates, asks, saves, then reselects the same deal and refills the list, so
 * the panel shows the deal after the voucher.
 */
#include "recovery/InstallmentRecoveryTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/TextNumbers.h"
#include "data/Database.h"
#include "recovery/DealChooser.h"
#include "recovery/DealInfoFrame.h"
#include "recovery/DealLines.h"
#include "recovery/RecoveryPrints.h"
#include "recovery/RecoveryRights.h"
#include "recovery/VoucherFrame.h"
#include "recovery/Vouchers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// The VNo column of MSTrans, read by PickedVoucher.
constexpr int kVoucherColumn = 1;  // MSTrans: VNo, after "S.NO"

// The tooltip text is also set as the accessible name of the button.
QPushButton* PrintButton(QWidget* parent, const char* name, const char* caption, const char* tip,
                         QStyle::StandardPixmap icon) {
    auto* button =
        new QPushButton(parent->style()->standardIcon(icon), QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QLatin1String(tip));
    button->setAccessibleName(QLatin1String(tip));
    return button;
}

}  // namespace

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
        {600, 800, 1000, 1350, 1300, 1300, 1300, 0, 1700, 3000, 2300, 0, 0, 0});

    receipt_ = PrintButton(this, "cmdRecpt", "Receipt", "Print Receipt", QStyle::SP_FileIcon);
    ledger_ = PrintButton(this, "cmdRep4", "Ledger", "Print Deal Ledger",
                          QStyle::SP_FileDialogDetailedView);
    schedule_ = PrintButton(this, "cmdSchedule", "Schedule", "Installment Schedule",
                            QStyle::SP_FileDialogListView);
    auto* prints = new QVBoxLayout;
    for (QPushButton* button : {receipt_, ledger_, schedule_}) prints->addWidget(button);
    prints->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lines_, 1);
    bottom->addLayout(prints);

    auto* right = new QVBoxLayout;
    right->addWidget(info_);
    right->addWidget(voucher_);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(list_, 5);
    top->addLayout(right, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addLayout(bottom, 2);

    connect(list_, &DealChooser::dealChosen, this, &InstallmentRecoveryTab::SelectDeal);
    // Running deals take vouchers, so the voucher frame is told whether Running was the option
    // clicked.
    connect(list_, &DealChooser::optionChosen, voucher_, &VoucherFrame::SetRunningList);
    connect(list_, &DealChooser::failed, this, [this](const QString& error) {
        Messages::Error(this, QStringLiteral("Deals"), error);
    });
    connect(voucher_, &VoucherFrame::saveClicked, this, &InstallmentRecoveryTab::Save);
    connect(voucher_, &VoucherFrame::refreshClicked, this, [this] {
        // The list's current deal, or the one shown when the list has none current.
        const qint64 current = list_->CurrentDeal();
        // With no current row and no deal shown, Refresh does nothing. For example, with no
        // current row and deal_ at 57, deal 57 is reloaded.
        if (current > 0 || deal_ > 0) SelectDeal(current > 0 ? current : deal_);
    });
    connect(voucher_, &VoucherFrame::clearClicked, this, &InstallmentRecoveryTab::ClearPanel);
    connect(voucher_, &VoucherFrame::closeClicked, this, &DealTab::closeRequested);
    connect(receipt_, &QPushButton::clicked, this,
            [this] { PrintReceipt(this, ctx_, PickedVoucher()); });
    connect(ledger_, &QPushButton::clicked, this, [this] {
        // With no panel loaded, the ledger is given a default Money as the shown balance.
        PrintDealLedger(this, ctx_, LedgerTab::Recovery, deal_, panel_ ? panel_->balance : Money());
    });
    connect(schedule_, &QPushButton::clicked, this, [this] {
        // The right is checked again at click time, as well as in ApplyRights.
        if (CanPrintReceipts(ctx_.session)) PrintInstallmentSchedule(this, ctx_, deal_);
    });
}

void InstallmentRecoveryTab::Clear() {
    voucher_->Reset();
    // ClearSearch blocks the refill, and MarkStale leaves it to the next time the tab is
    // refreshed.
    list_->ClearSearch();
    MarkStale();
}

void InstallmentRecoveryTab::ApplyRights() {
    voucher_->ApplyRights();
    // All three print buttons follow the one right, CanPrintReceipts.
    for (QPushButton* button : {receipt_, ledger_, schedule_})
        button->setEnabled(CanPrintReceipts(ctx_.session));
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
    // ClearAllTabs runs first. The voucher amounts then restart from the balance text info_ still
    // shows, and the next installment of the loaded panel is put back.
    ClearAllTabs();
    voucher_->RestartAmounts(info_->BalanceText());
    if (panel_) voucher_->ShowInstallment(panel_->nextInstallment);
    list_->searchBox()->setFocus();
}

void InstallmentRecoveryTab::SelectDeal(qint64 deal) {
    // deal_ takes the new number before anything is loaded. info_ and panel_ are emptied first, so
    // a failed load leaves them blank, not showing the previous deal.
    deal_ = deal;
    info_->Clear();
    panel_.reset();
    Guard(QStringLiteral("Deal"), [this] {
        panel_ = LoadRecoveryPanel(ctx_.db, deal_);
        FillLines();
        // When no panel comes back, the voucher frame still gets the next voucher number and the
        // deal's next installment number.
        if (panel_) {
            info_->Show(*panel_);
            voucher_->ShowDeal(*panel_);
        } else {
            voucher_->ShowNoDeal(NextVoucherNumber(ctx_.db), NextInstallmentNumber(ctx_.db, deal_));
        }
    });
}

qint64 InstallmentRecoveryTab::PickedVoucher() const {
    // After a refill no line is picked until the user picks one.
    const QModelIndexList picked = lines_->selectionModel()->selectedRows();
    // Only the first selected row counts. With no selection the result is 0.
    return picked.isEmpty() ? 0 : LeadingInt(lines_->Cell(picked.first().row(), kVoucherColumn));
}

void InstallmentRecoveryTab::FillLines() {
    // With deal_ at 0, DealAccountLines gives the lines grid just its headings.
    FillGrid(lines_, DealAccountLines(ctx_.db.dialect(), deal_), CanSeeAccounts(ctx_.session));
}

void InstallmentRecoveryTab::Save() {
    // Without a loaded panel, the customer passed is 0.
    const VoucherInput in = voucher_->Input(deal_, panel_ ? panel_->customer : 0);
    // When validation fails, Save ends here before the user is asked anything.
    if (!Passes(QStringLiteral("Save"), [&] { return ValidateVoucher(ctx_.db, ctx_.session, in); }))
        return;
    const Refusal question = SaveVoucherQuestion();
    if (!Messages::Ask(this, question.title, question.text)) return;
    try {
        // A VoucherRefused shows its refusal and a DbError shows an error; either ends Save before
        // the panel and list are reloaded.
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
    StatusNote(this, QStringLiteral("Installment of deal %1 saved").arg(in.deal));
    SelectDeal(deal_);
    // Saved runs after SelectDeal has put the reloaded deal into the voucher frame.
    voucher_->Saved();
    // A deal the voucher completed leaves the running list; the panel stays on it.
    Guard(QStringLiteral("Deals"), [this] { list_->Fill(); });
    // dealsChanged is emitted only after a successful save and after the list refill has been
    // attempted.
    emit dealsChanged();
}

}  // namespace vantora
