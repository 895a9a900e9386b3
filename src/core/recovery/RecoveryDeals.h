#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "data/Statement.h"

namespace vantora {

class Database;
class Dialect;

// The deal list of the recovery tab (MSDL1), by the option chosen: "Running" (Option6),
// "Completd" (Option7) or "Other" (Option8, every status but running and completed).
enum class RecoveryDealOption { Running, Completed, Other };
// DLID, CID, CName, FName, CContact, Dated, Dealer, Product, Status; newest deal first. A search
// text matches the customer's name or father's name anywhere, the contact number from its start
// (letters in any case, every other character taken literally), or the deal number its leading
// number reads as.
Statement RecoveryDealList(const Dialect& dialect, RecoveryDealOption option,
                           const QString& search);

// "Installment #": one more than the number of calendar months in which the deal received an
// installment (two in one month count once).
int NextInstallmentNumber(Database& db, qint64 deal);
// "Voucher #": the number a new voucher is expected to take (vouchers of every deal share one
// sequence). The save takes the number itself, so two workstations showing the same one both land.
qint64 NextVoucherNumber(Database& db);

// The deal panel ("Deal Information") and the figures of the entry panel for one deal.
struct RecoveryPanel {
    qint64 deal = 0;
    qint64 customer = 0;
    QString agreementNo;  // "Deal ID:"
    QDate dealDate;       // "Deal Date:"
    QString customerName, fatherName, contact, dealer, product;
    Money totalToRecover;  // "Total To Recover:"
    Money installment;     // "Installment:"
    Money financed;        // "Financed"
    int months = 0;        // "Months:"
    int status = 0;
    qint64 invoice = 0;
    // "Invoice :": "12 :Dated : 05-Mar-2025,  Amount : 60,000".
    QString invoiceText;
    Money recovered;          // "Recovered:": cash received on installment lines
    Money adjusted;           // "Adjusted:": amounts credited on cash adjustment lines
    Money balance;            // "Balance:" and "Prev. Balance:"
    qint64 nextVoucher = 0;   // LbVcNo
    int nextInstallment = 1;  // Label40
};
// Selecting a deal (a click, a move of the current row, or "Refresh"); nothing when there is no
// such deal.
std::optional<RecoveryPanel> LoadRecoveryPanel(Database& db, qint64 deal);

}  // namespace vantora
