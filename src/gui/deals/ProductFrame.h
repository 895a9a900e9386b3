#pragma once

#include <QGroupBox>

#include "app/AppContext.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vantora {

class Grid;
struct DealInvoice;

// "Product to Purchase": dealer and products, the customer's invoice with its lines and totals,
// the price (the invoice's net total, in words beside it), the details and the deal's status.
class ProductFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit ProductFrame(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* dealer() const { return dealer_; }
    QLineEdit* product() const { return product_; }
    QComboBox* invoiceBox() const { return invoiceBox_; }
    QLineEdit* price() const { return price_; }
    QPlainTextEdit* details() const { return details_; }
    QLabel* status() const { return status_; }
    // LbInvNo: the chosen invoice, 0 when none.
    qint64 invoice() const;

    // Everything emptied, the price 0 and no invoice.
    void Clear();
    // The invoice box, price, lines and totals of no invoice (a customer being chosen again).
    void ClearInvoice();
    // The invoice the deal takes: the box's single entry, its number, lines and totals; with
    // withPrice the price becomes its net total. Throws DbError.
    void ShowInvoice(const DealInvoice& invoice, bool withPrice);
    // An invoice as a loaded deal shows it: the entry text and number as stored. Throws DbError.
    void ShowInvoice(qint64 number, const QString& text);
    void SetRights(bool partiesAndProduct, bool figures);

  private:
    void ShowLines(qint64 invoice);

    AppContext& ctx_;
    QLineEdit* dealer_;
    QLineEdit* product_;
    QComboBox* invoiceBox_;
    QLineEdit* price_;
    QLabel* words_;
    QPlainTextEdit* details_;
    QLabel* status_;
    Grid* lines_;
    QLabel* totals_;
    QLabel* invoiceNumber_;
};

}  // namespace vantora
