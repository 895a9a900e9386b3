/*
 * Displays one deal's RecoveryPanel in a two-pair-per-row grid of captions and value labels. Show
 * copies each panel field into its label, formatting money with FormatWhole and the date with
 * FormatDate. Clear blanks the value labels again. BalanceText hands back the balance exactly as
 * displayed, and InstallmentRecoveryTab passes that text to the voucher frame when its amounts
 * restart.
 */
#include "recovery/DealInfoFrame.h"

#include <QGridLayout>
#include <QLabel>

#include "common/DateFormats.h"
#include "deals/DealFormParts.h"
#include "recovery/RecoveryDeals.h"

namespace vantora {

DealInfoFrame::DealInfoFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("Deal Information"), parent) {
    setObjectName(QStringLiteral("fraDealInfo"));
    agreement_ = ValueLabel(this, "LbDealID");
    date_ = ValueLabel(this, "LbDealDate");
    customer_ = ValueLabel(this, "LbCustomer");
    contact_ = ValueLabel(this, "LbContact");
    dealer_ = ValueLabel(this, "LbDealer");
    product_ = ValueLabel(this, "LbProduct");
    total_ = ValueLabel(this, "LbTotal");
    installment_ = ValueLabel(this, "LbInstallment");
    financed_ = ValueLabel(this, "LbFinanced");
    months_ = ValueLabel(this, "LbMonths");
    invoice_ = ValueLabel(this, "LbInvoice");
    recovered_ = ValueLabel(this, "LbRecovered");
    adjusted_ = ValueLabel(this, "LbAdjusted");
    balance_ = ValueLabel(this, "LbBalance");
    // All the numeric values, including months, are right-aligned so their digits line up in the
    // columns.
    for (QLabel* amount :
         {total_, installment_, financed_, months_, recovered_, adjusted_, balance_})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the balance is shown in bold.
    QFont bold = balance_->font();
    bold.setBold(true);
    balance_->setFont(bold);

    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(4);
    AddRow(grid, 0, 0, QStringLiteral("Deal ID:"), agreement_);
    AddRow(grid, 0, 2, QStringLiteral("Deal Date:"), date_);
    AddRow(grid, 1, 0, QStringLiteral("Customer:"), customer_);
    AddRow(grid, 1, 2, QStringLiteral("Contact #"), contact_);
    AddRow(grid, 2, 0, QStringLiteral("Dealer:"), dealer_);
    AddRow(grid, 2, 2, QStringLiteral("Product:"), product_);
    AddRow(grid, 3, 0, QStringLiteral("Total To Recover:"), total_);
    AddRow(grid, 3, 2, QStringLiteral("Installment:"), installment_);
    AddRow(grid, 4, 0, QStringLiteral("Financed"), financed_);
    AddRow(grid, 4, 2, QStringLiteral("Months:"), months_);
    AddRow(grid, 5, 0, QStringLiteral("Invoice :"), invoice_, 3);
    AddRow(grid, 6, 0, QStringLiteral("Recovered:"), recovered_);
    AddRow(grid, 6, 2, QStringLiteral("Adjusted:"), adjusted_);
    AddRow(grid, 7, 2, QStringLiteral("Balance:"), balance_);
    // Columns 1 and 3 hold the values, so they take the extra width and the caption columns 0 and
    // 2 keep theirs.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void DealInfoFrame::Show(const RecoveryPanel& p) {
    agreement_->setText(p.agreementNo);
    // An invalid date is shown as empty text, not passed to FormatDate.
    date_->setText(p.dealDate.isValid() ? FormatDate(p.dealDate) : QString());
    customer_->setText(p.customerName);
    contact_->setText(p.contact);
    dealer_->setText(p.dealer);
    product_->setText(p.product);
    total_->setText(p.totalToRecover.FormatWhole());
    installment_->setText(p.installment.FormatWhole());
    financed_->setText(p.financed.FormatWhole());
    // Months is a count, so it is shown as a plain number, not with FormatWhole.
    months_->setText(QString::number(p.months));
    invoice_->setText(p.invoiceText);
    recovered_->setText(p.recovered.FormatWhole());
    adjusted_->setText(p.adjusted.FormatWhole());
    balance_->setText(p.balance.FormatWhole());
}

void DealInfoFrame::Clear() {
    // Labels with an empty object name are left alone, so captions without a name keep their text.
    for (QLabel* value : findChildren<QLabel*>())
        if (!value->objectName().isEmpty()) value->clear();
}

// The text, not a Money value, is returned; it stays empty after Clear until the next Show.
QString DealInfoFrame::BalanceText() const {
    return balance_->text();
}

}  // namespace vantora
