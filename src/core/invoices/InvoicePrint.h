#pragma once

#include <QString>
#include <optional>

#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The width of a receipt printer's roll, in millimetres.
constexpr int kReceiptRollMm = 80;

// The lines an invoice prints: name, rate, quantity and net, in line order.
Statement InvoicePrintStatement(qint64 invNo);
// The narrow invoice for the receipt printer ("I N V O I C E"): the business header, the customer,
// invoice number, date, workstation and time, the lines with their total and count, then the
// discount and the grand total. Nothing when the invoice does not exist.
std::optional<Report> rptInvThermTH(Database& db, const Session& session, const QString& dataDir,
                                    qint64 invNo);

}  // namespace vantora
