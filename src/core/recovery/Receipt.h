#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "common/Refusal.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// A voucher's QR code: "V.No : 12", "Deal # : AGR-2025-00001", "Date: 05-Mar-2025" and
// "Customer : Ali Raza", joined by a carriage return and a line feed, none after the last.
QString ReceiptQrText(qint64 voucher, const QString& agreementNo, const QDateTime& voucherDate,
                      const QString& customerName);

// Before printing the receipt of the line picked in MSTrans: the right to print (DLS_CL), then a
// line picked at all (voucher 0: "Select a transaction first and then try.", titled
// "Transaction?", rather than a receipt with nothing on it).
std::optional<Refusal> CheckReceipt(const Session& session, qint64 voucher);

// The receipt's layout by the setting "Receipt Print size:" (settings row 3, Valu2): "Small Size"
// (0) prints on the receipt printer's roll (rptRecpTh), "Large Size" (any other number) on a full
// page (rptRecpFull).
enum class ReceiptLayout { ReceiptPrinter, FullPage };
ReceiptLayout ReceiptLayoutSetting(Database& db);

struct Receipt {
    ReceiptLayout layout = ReceiptLayout::ReceiptPrinter;
    QString qrText;
    QString qrPath;  // <dataDir>/Database/QRCode.bmp; empty when it could not be written
    Report report;
};
// "TRANSACTION RECEIPT" of one voucher, with the business header: "Deal ID:", "Voucher#",
// "Date:" (05-Mar-2025, 02:07:09 PM), "Customer:", the father's name and the contact number
// ("F.Name:"/"Contact#" on the roll, "F. Name:"/"Contact #" on a page), then "Previous Balance:",
// "Amount Received:", "Amout Adjusted:", "Net Balance" and "Remarks:", the QR code, and the
// signature lines. The QR code is written to QRCode.bmp first; when it cannot be written the
// receipt prints without one. A voucher that is not there gives a receipt with empty amounts.
Receipt TransactionReceipt(Database& db, const Session& session, const QString& dataDir,
                           qint64 voucher);

}  // namespace vantora
