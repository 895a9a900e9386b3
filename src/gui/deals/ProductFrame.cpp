/*
 * Builds the "Product to Purchase" group box. It holds dealer and product boxes, a single-entry
 * invoice combo, a digits-only price box echoed in words, a details editor, a status label, and a
 * grid of invoice lines with a totals label under it. The chosen invoice number lives in a hidden
 * label and is read back through invoice(). Both ShowInvoice overloads load one entry into the
 * combo, record the number and refill the grid and totals from the database; ClearInvoice does the
 * same for invoice 0.
 */
#include "deals/ProductFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/TextNumbers.h"
#include "data/Database.h"
#include "deals/DealFormParts.h"
#include "deals/DealParties.h"
#include "recovery/AmountInWords.h"
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"

namespace vantora {

ProductFrame::ProductFrame(AppContext& ctx, QWidget* parent)
    : QGroupBox(QStringLiteral("Product to Purchase"), parent), ctx_(ctx) {
    setObjectName(QStringLiteral("fraProduct"));
    dealer_ = new QLineEdit(this);
    dealer_->setObjectName(QStringLiteral("txtDealer"));
    product_ = new QLineEdit(this);
    product_->setObjectName(QStringLiteral("txtProduct"));
    // The dealer and product boxes are limited by the Deals table's Dealer and Product columns.
    LimitToColumns("Deals", {{dealer_, "Dealer"}, {product_, "Product"}});
    invoiceBox_ = new QComboBox(this);  // the one invoice the customer has open; never typed
    invoiceBox_->setObjectName(QStringLiteral("Combo4"));
    price_ = new QLineEdit(this);
    price_->setObjectName(QStringLiteral("txtMPrice"));
    price_->setAlignment(Qt::AlignRight);
    ApplyKeyFilter(price_, KeyFilter::DigitsOnly);
    SelectAllOnFocus(price_);
    words_ = ValueLabel(this, "LbWords");
    words_->setWordWrap(true);
    details_ = new QPlainTextEdit(this);
    details_->setObjectName(QStringLiteral("txtDetails"));
    details_->setTabChangesFocus(true);
    // Three text lines plus 12 pixels for frame and margins; with a 16-pixel line spacing the box
    // is 60 pixels high.
    details_->setFixedHeight(QFontMetrics(details_->font()).lineSpacing() * 3 + 12);
    status_ = ValueLabel(this, "LbStatus");
    // Holds the invoice number as text, hidden from view; "0" means no invoice.
    invoiceNumber_ = new QLabel(QStringLiteral("0"), this);
    invoiceNumber_->setObjectName(QStringLiteral("LbInvNo"));
    invoiceNumber_->hide();
    lines_ = new Grid(this);
    lines_->setObjectName(QStringLiteral("MsInv"));
    // Widths for seven columns in twips, the second given zero width; the last section also
    // stretches to fill the grid.
    lines_->SetColumnWidthsTwips({600, 0, 3000, 1400, 1100, 500, 1100});
    lines_->horizontalHeader()->setStretchLastSection(true);
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("Label14"));
    QFont bold = totals_->font();
    bold.setBold(true);
    totals_->setFont(bold);

    auto* fields = new QGridLayout;
    AddRow(fields, 0, 0, QStringLiteral("Dealer:"), dealer_, 3);
    AddRow(fields, 1, 0, QStringLiteral("Products :"), product_, 3);
    AddRow(fields, 2, 0, QStringLiteral("Select Invoice:"), invoiceBox_, 3);
    AddRow(fields, 3, 0, QStringLiteral("Invoice Amt:"), price_);
    AddRow(fields, 3, 2, QStringLiteral("Status:"), status_);
    AddRow(fields, 4, 0, QStringLiteral("In Words:"), words_, 3);
    AddRow(fields, 5, 0, QStringLiteral("Details:"), details_, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* heading = new QLabel(QStringLiteral("Customer Invoice"), this);
    heading->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(heading);
    layout->addWidget(lines_, 1);
    layout->addWidget(totals_);

    EnterMovesNext({dealer_, product_});
    // The words label follows every price change, including the setText calls made by ClearInvoice
    // and ShowInvoice.
    connect(price_, &QLineEdit::textChanged, this,
            [this](const QString& text) { words_->setText(NumberToText(text)); });
}

// LeadingInt of the hidden label's text, so the initial "0" reads as 0.
qint64 ProductFrame::invoice() const {
    return LeadingInt(invoiceNumber_->text());
}

// ClearInvoice also resets the price to "0", which in turn refreshes the words label.
void ProductFrame::Clear() {
    dealer_->clear();
    product_->clear();
    details_->clear();
    status_->clear();
    ClearInvoice();
}

void ProductFrame::ClearInvoice() {
    invoiceBox_->clear();
    price_->setText(QStringLiteral("0"));
    invoiceNumber_->setText(QStringLiteral("0"));
    totals_->clear();
    // The grid is filled from the same lines statement used for a real invoice, run for number 0.
    lines_->Fill(ctx_.db, DealInvoiceLines(0));
}

void ProductFrame::ShowInvoice(const DealInvoice& invoice, bool withPrice) {
    invoiceBox_->clear();
    invoiceBox_->addItem(invoice.comboText);
    invoiceBox_->setCurrentIndex(0);
    invoiceNumber_->setText(QString::number(invoice.number));
    // Without withPrice the price box keeps whatever it already held.
    if (withPrice) price_->setText(invoice.priceText);
    ShowLines(invoice.number);
}

// This overload never touches the price, so a loaded deal keeps the price it was given elsewhere.
void ProductFrame::ShowInvoice(qint64 number, const QString& text) {
    invoiceBox_->clear();
    invoiceBox_->addItem(text);
    invoiceBox_->setCurrentIndex(0);
    invoiceNumber_->setText(QString::number(number));
    ShowLines(number);
}

void ProductFrame::ShowLines(qint64 invoice) {
    lines_->Fill(ctx_.db, DealInvoiceLines(invoice));
    totals_->setText(InvoiceTotalsText(ctx_.db, invoice));
}

// The invoice combo is not affected here. partiesAndProduct governs the dealer and product boxes;
// figures governs the price and details.
void ProductFrame::SetRights(bool partiesAndProduct, bool figures) {
    SetLocked(dealer_, !partiesAndProduct);
    SetLocked(product_, !partiesAndProduct);
    SetLocked(price_, !figures);
    SetLocked(details_, !figures);
}

}  // namespace vantora
