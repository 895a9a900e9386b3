/*
 * Runs the "Accounts" panel for one voucher at a time. The owning screen feeds in a deal's figures
 * through ShowDeal, ShowNoDeal or RestartAmounts, and reads the typed voucher back through Input.
 * Typing in either amount box rewrites the remark and calls Recompute, which works out the net
 * balance and decides whether Save is on. Save needs both runningList_ and figures that allow
 * saving. Refresh, Clear and Close only re-emit signals for the owner to handle.
 */
#include "recovery/VoucherFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "deals/DealFormParts.h"
#include "masterdata/FormParts.h"
#include "recovery/RecoveryDeals.h"
#include "recovery/RecoveryRights.h"
#include "recovery/VoucherEntry.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// A form box with its text right-aligned, used for every money figure on the panel.
QLineEdit* AmountBox(QWidget* parent, const char* name) {
    QLineEdit* box = FormBox(parent, name);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

VoucherFrame::VoucherFrame(AppContext& ctx, QWidget* parent)
    : QGroupBox(QStringLiteral("Accounts"), parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Frame1"));
    voucher_ = ValueLabel(this, "LbVcNo");
    installment_ = ValueLabel(this, "Label40");
    month_ = ValueLabel(this, "Label41");
    // The voucher, installment and month values are centred and bold so they read as headings
    // rather than inputs.
    for (QLabel* number : {voucher_, installment_, month_}) {
        number->setAlignment(Qt::AlignCenter);
        QFont bold = number->font();
        bold.setBold(true);
        number->setFont(bold);
    }
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("DTPRec"));
    SetupDatePicker(date_);
    // The previous balance comes only from ShowDeal, ShowNoDeal or RestartAmounts, so it is
    // read-only and locked against typing.
    previous_ = AmountBox(this, "txtCB");
    previous_->setReadOnly(true);
    SetLocked(previous_, true);
    cash_ = AmountBox(this, "txtCR");
    words_ = new QLabel(this);
    words_->setObjectName(QStringLiteral("LbNmTx"));
    words_->setWordWrap(true);
    QFont italic = words_->font();
    italic.setItalic(true);
    words_->setFont(italic);
    credit_ = AmountBox(this, "txtAC");
    // The net balance is only ever written by Recompute.
    net_ = AmountBox(this, "txtNB");
    net_->setReadOnly(true);
    SetLocked(net_, true);
    QFont bold = net_->font();
    bold.setBold(true);
    net_->setFont(bold);
    remarks_ = FormBox(this, "txtRem");
    payMethod_ = new QComboBox(this);  // chosen from, never typed into
    payMethod_->setObjectName(QStringLiteral("Combo1"));
    bank_ = ValueLabel(this, "Label21");
    accountNo_ = ValueLabel(this, "Label22");
    accountTitle_ = ValueLabel(this, "Label23");
    save_ = FormButton(this, "cmdSave", "Save");
    auto* refresh = FormButton(this, "cmdRefresh", "Refresh");
    auto* clear = FormButton(this, "cmdClear", "Clear");
    auto* close = FormButton(this, "cmdClose", "Close");
    auto* caution =
        new QLabel(QStringLiteral("Caution! : Edit of a Transaction is not Allowed."), this);
    caution->setObjectName(QStringLiteral("LbCaution"));
    caution->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));

    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(5);
    AddRow(grid, 0, 0, QStringLiteral("Voucher #"), voucher_);
    AddRow(grid, 0, 2, QStringLiteral("Installment #"), installment_);
    AddRow(grid, 1, 0, QStringLiteral("Month:"), month_);
    AddRow(grid, 1, 2, QStringLiteral("Dated:"), date_);
    AddRow(grid, 2, 0, QStringLiteral("Prev. Balance:"), previous_);
    AddRow(grid, 3, 0, QStringLiteral("Cash Received:"), cash_);
    AddRow(grid, 3, 2, QStringLiteral("Amount Credit"), credit_);
    grid->addWidget(words_, 4, 1, 1, 3);
    AddRow(grid, 5, 0, QStringLiteral("Remarks:"), remarks_);
    AddRow(grid, 5, 2, QStringLiteral("Net Balance:"), net_);
    AddRow(grid, 6, 0, QStringLiteral("Pay Method:"), payMethod_);
    AddRow(grid, 6, 2, QStringLiteral("Bank Name:"), bank_);
    AddRow(grid, 7, 0, QStringLiteral("Acc.No:"), accountNo_);
    AddRow(grid, 7, 2, QStringLiteral("Acc. Title:"), accountTitle_);
    grid->addLayout(ButtonRow({save_, refresh, clear, close}), 8, 0, 1, 4);
    grid->addWidget(caution, 9, 0, 1, 4, Qt::AlignCenter);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Cash and credit take digit keys only, and their whole text is selected on focus, so a typed
    // amount replaces the 0 placed there.
    ApplyKeyFilter(cash_, KeyFilter::DigitsOnly);
    ApplyKeyFilter(credit_, KeyFilter::DigitsOnly);
    SelectAllOnFocus(cash_);
    SelectAllOnFocus(credit_);
    // Enter steps from cash to credit to the pay method, and from there to Save.
    EnterMovesNext({cash_, credit_, payMethod_}, save_);
    EnterClicks(save_);
    EnterClicks(clear);

    // Each keystroke in an amount box rewrites the remark and recomputes the balance; a new pay
    // method refreshes the bank labels.
    connect(cash_, &QLineEdit::textChanged, this, &VoucherFrame::CashChanged);
    connect(credit_, &QLineEdit::textChanged, this, &VoucherFrame::CreditChanged);
    connect(payMethod_, &QComboBox::currentIndexChanged, this, &VoucherFrame::PayMethodChosen);
    // The buttons do no work here; the owning screen answers these signals.
    connect(save_, &QPushButton::clicked, this, &VoucherFrame::saveClicked);
    connect(refresh, &QPushButton::clicked, this, &VoucherFrame::refreshClicked);
    connect(clear, &QPushButton::clicked, this, &VoucherFrame::clearClicked);
    connect(close, &QPushButton::clicked, this, &VoucherFrame::closeClicked);
}

// The inner block blocks the amount boxes' signals while they are emptied, so clearing them does
// not run CashChanged or CreditChanged and rewrite the remark; the blockers end with the block.
void VoucherFrame::Reset() {
    {
        const QSignalBlocker quietCash(cash_);
        const QSignalBlocker quietCredit(credit_);
        for (QLineEdit* box : {previous_, cash_, credit_, net_, remarks_}) box->clear();
    }
    for (QLabel* label : {voucher_, installment_, words_, bank_, accountNo_, accountTitle_})
        label->clear();
    const QDate today = QDate::currentDate();
    month_->setText(FormatMonthYear(today));
    date_->setDate(today);
    // If the database fails, the error is shown, the voucher number stays blank, and the combo
    // keeps its old entries; the bank labels and balance below are still refreshed.
    try {
        voucher_->setText(QString::number(NextVoucherNumber(ctx_.db)));
        // Signals are blocked while the combo is refilled, so PayMethodChosen runs once,
        // afterwards, for whichever entry ends up current.
        const QSignalBlocker quiet(payMethod_);
        FillCombo(payMethod_, PayMethodChoices(ctx_.db));
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Clear"), e.text());
    }
    PayMethodChosen();
    Recompute();
}

// RestartAmounts runs Recompute, which may turn Save on, so disabling Save has to come after it.
void VoucherFrame::ShowDeal(const RecoveryPanel& panel) {
    voucher_->setText(QString::number(panel.nextVoucher));
    installment_->setText(QString::number(panel.nextInstallment));
    remarks_->clear();
    RestartAmounts(panel.balance.FormatWhole());
    save_->setEnabled(false);
}

void VoucherFrame::ShowNoDeal(qint64 nextVoucher, int nextInstallment) {
    voucher_->setText(QString::number(nextVoucher));
    installment_->setText(QString::number(nextInstallment));
    remarks_->clear();
    RestartAmounts(QStringLiteral("0"));
    save_->setEnabled(false);
}

void VoucherFrame::ShowInstallment(int nextInstallment) {
    installment_->setText(QString::number(nextInstallment));
}

// Blocking both boxes stops setting them to 0 from rewriting the remark through CashChanged and
// CreditChanged; the words for the cash amount and the balance are therefore refreshed here
// directly.
void VoucherFrame::RestartAmounts(const QString& balanceText) {
    previous_->setText(balanceText);
    const QSignalBlocker quietCash(cash_);
    const QSignalBlocker quietCredit(credit_);
    cash_->setText(QStringLiteral("0"));
    credit_->setText(QStringLiteral("0"));
    words_->setText(CashInWords(cash_->text()));
    Recompute();
}

// Save goes on for a running list when the session has the save right, whatever the figures; the
// next Recompute checks them again.
void VoucherFrame::SetRunningList(bool running) {
    runningList_ = running;
    save_->setEnabled(running && CanSaveVoucher(ctx_.session));
}

void VoucherFrame::ApplyRights() {
    save_->setEnabled(runningList_ && CanSaveVoucher(ctx_.session));
}

// The amounts go out as raw box text; the pay method is turned from the combo's text into a number
// by PayMethodOfEntry.
VoucherInput VoucherFrame::Input(qint64 deal, qint64 customer) const {
    VoucherInput in;
    in.deal = deal;
    in.customer = customer;
    in.date = date_->date();
    in.cashReceived = cash_->text();
    in.amountCredit = credit_->text();
    in.remarks = remarks_->text();
    in.payMethod = PayMethodOfEntry(payMethod_->currentText());
    return in;
}

void VoucherFrame::Saved() {
    save_->setEnabled(false);
}

// The new remark is derived from the cash text and the current remark, and the cash amount is
// shown again in words.
void VoucherFrame::CashChanged() {
    remarks_->setText(RemarkAfterCashChange(cash_->text(), remarks_->text()));
    words_->setText(CashInWords(cash_->text()));
    Recompute();
}

// The credit's remark rule is also given the cash text.
void VoucherFrame::CreditChanged() {
    remarks_->setText(RemarkAfterCreditChange(cash_->text(), remarks_->text()));
    Recompute();
}

// WorkOutEntry works out the figures from the session and the three box texts. A net balance is
// painted red only when it is known and below zero. Otherwise the application's normal text colour
// for the box is put back, so the red goes away once the balance is 0 or more again.
void VoucherFrame::Recompute() {
    const EntryFigures figures =
        WorkOutEntry(ctx_.session, previous_->text(), cash_->text(), credit_->text());
    net_->setText(figures.netText);
    // A balance the voucher would take below 0 is shown in red, and cannot be saved.
    QPalette palette = net_->palette();
    palette.setColor(QPalette::Text, figures.known && figures.net < Money()
                                         ? QColor(0xc0, 0, 0)
                                         : QApplication::palette(net_).color(QPalette::Text));
    net_->setPalette(palette);
    // Save also needs the running list: a finished deal's list never enables it.
    save_->setEnabled(runningList_ && figures.saveEnabled);
}

// Only a method number above 0 is looked up; for any other entry, or a failed lookup, the
// default-constructed details leave the three bank labels empty.
void VoucherFrame::PayMethodChosen() {
    PayMethodDetails details;
    const qint64 method = PayMethodOfEntry(payMethod_->currentText());
    if (method > 0) {
        try {
            details = LoadPayMethodDetails(ctx_.db, method);
        } catch (const DbError& e) {
            Messages::Error(this, QStringLiteral("Pay Method"), e.text());
        }
    }
    bank_->setText(details.bankName);
    accountNo_->setText(details.accountNo);
    accountTitle_->setText(details.accountTitle);
}

}  // namespace vantora
