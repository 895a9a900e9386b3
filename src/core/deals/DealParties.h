#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Statement.h"

namespace vantora {

class Database;
struct Session;

// The customer, guarantors and invoice of the "New Deal" tab.

// A search box of the tab after Enter: how many records match, the one to take when exactly one
// does, and the pop-up grid (MSSrch) to choose from when several do. Nothing matches blank text.
struct PartySearch {
    qint64 matches = 0;
    qint64 single = 0;
    Statement grid;
};
// Active customers whose number is the text's leading number or whose name starts with the text
// (any case, taken literally). The grid lists the active customers whose name starts with it, by
// name: CID, CName, FName, Dated (registration day), CNIC, Contact, Add2.
PartySearch SearchDealCustomers(Database& db, const QString& typed);
// The same over every guarantor; the grid: GNID, GName, FName, Dated, CNIC, Contact, Add.
PartySearch SearchDealGuarantors(Database& db, const QString& typed);

// The labels and photo of a chosen customer or guarantor.
struct CustomerCard {
    qint64 number = 0;
    QString name, fatherName, cnic, contact, whatsapp, address1, address2;
    QByteArray photo;  // empty when none
};
struct GuarantorCard {
    qint64 number = 0;
    QString name, cnic, contact, address;
    QByteArray photo;
};
// An active customer's card; nothing for an inactive or missing one.
std::optional<CustomerCard> LoadDealCustomer(Database& db, qint64 customer);
// Any guarantor's card; nothing for a missing one.
std::optional<GuarantorCard> LoadDealGuarantor(Database& db, qint64 guarantor);

// The invoice a deal takes: the customer's first unused invoice (by number), or for a deal
// already saved the invoice linked to it.
struct DealInvoice {
    qint64 number = 0;
    QDateTime date;
    Money netTotal;
    QString comboText;  // Combo4: "12      , Dated : 05-Mar-2025,  Amount :15000"
    QString priceText;  // txtMPrice: the net total, format "0"
};

// Choosing the customer of a deal, with the checks in order: for a new deal his eligibility; a
// share holder must exist and the financed amount shown must fit the share holders' capital (for
// a deal already saved, counting its own investment); for a new deal an unused invoice of his, for
// a saved one the invoice linked to it. The refusal names the box to show and focuses txtCSrch.
// formDeal is the deal the form shows (opened from the lists or just saved), 0 for a new deal.
struct DealCustomerChoice {
    std::optional<Refusal> refusal;
    std::optional<DealInvoice> invoice;
    std::optional<CustomerCard> customer;  // nothing for a customer who is not active
};
DealCustomerChoice ChooseDealCustomer(Database& db, const Session& session, qint64 customer,
                                      qint64 formDeal, Money financedShown);
// The "Invoice??" warning of a customer with no invoice to take.
Refusal NoOpenInvoice();
// The invoice a deal takes, as above; nothing when there is none.
std::optional<DealInvoice> InvoiceForDeal(Database& db, qint64 customer, qint64 formDeal);

// The invoice's lines for MsInv (SNO hidden, ItemName, Remarks, Rate, Qty, Total), by line.
Statement DealInvoiceLines(qint64 invoice);
// Label14: "Invoice Total : 15,500,   Disc : 500,   Net Amount : 15,000".
QString InvoiceTotalsText(Database& db, qint64 invoice);

}  // namespace vantora
