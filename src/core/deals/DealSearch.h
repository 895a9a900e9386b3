#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "data/Statement.h"

namespace vantora {

class Database;
class Dialect;

// The deal lists of the "List of Deals" and "Search and Report" tabs, read from QDealsAll. Dates
// run from the first moment of the first day to the last moment of the last; newest deal first.
// Stats is the status as text: "Cancelled", "Running", "Completed" or "Defaulted".

// The first day of the month three months back: where both lists start by default.
QDate DealListStart(const QDate& today);

// "List of Deals" (MsDeals): DLID, DealDate, CID, CName, CContact, CWAPN, GND1 (hidden), G1Name,
// G1Contact, Dealer, Product, InvNo, MPrice, DWNPay, Months, Markup, M_Inst, Stats, Details,
// Status. A search text matches the customer's name or father's name from their start, or the
// addresses, CNIC, contact, WhatsApp number or product anywhere, in any case and taken literally.
Statement DealList(const Dialect& dialect, const QDate& from, const QDate& to,
                   const QString& search);

enum class DealStatusFilter {
    All,
    Running,
    Completed,
    Defaulted,
    Cancelled
};  // Option5, 1, 2, 3, 4
struct DealFilter {
    QDate from, to;
    qint64 customer = 0;  // 0: every customer (Combo2 blank)
    DealStatusFilter status = DealStatusFilter::All;
};
// "Search and Report" (MSDeal2): DLID, DealDate, CID, CName, CContact, Dealer, Product, MPrice,
// DWNPay, Months, M_Inst, Stats, Status (hidden).
Statement DealSearchGrid(const DealFilter& filter);
// The rows of the deal list report: DLID, DealDate, CID, CName, CContact, Product, MPrice, DWNPay,
// M_Inst, Months, Stats.
Statement DealReportRows(const DealFilter& filter);

// Combo2 after a change of Text1: a blank entry, then "CName      CID" of each customer whose
// name starts with the text, by name.
QStringList DealCustomerChoices(Database& db, const QString& typed);
// The customer number of a Combo2 entry; 0 for the blank one.
qint64 CustomerOfChoice(const QString& entry);

}  // namespace vantora
