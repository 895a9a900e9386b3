#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Statement.h"
#include "invoices/InvoiceLines.h"

namespace vantora {

class Database;
class Dialect;
struct Session;

// Sale invoices: a header in InvM and its lines in Invoice. An invoice is open while no deal uses
// it (DLID 0); the deal screen takes a customer's open invoice as the price of the deal.

// ---- Choosing the customer -------------------------------------------------------------------

struct InvoiceCustomer {
    qint64 cid = 0;
    QString name, contact, address;
};

// The customers a typed text finds: its name starts with the text (letters in any case, "%" and "_"
// taken literally), or its number is the text's leading number. Columns ID, Name, Address, Contact
// in name order; read a page at a time.
Statement InvoiceCustomerSearch(const Dialect& dialect, const QString& typed);

// What Enter in the customer box found: nobody, one customer, or several to choose from.
struct CustomerLookup {
    int found = 0;             // 0, 1, or 2 for several
    InvoiceCustomer customer;  // the one customer found
};
CustomerLookup LookUpInvoiceCustomer(Database& db, const QString& typed);
std::optional<InvoiceCustomer> InvoiceCustomerById(Database& db, qint64 cid);

// What choosing a customer shows besides his details: the refusal of a customer who may start no
// deal (a defaulter, or one with as many running deals as allowed), or else the note and the box
// about an open invoice he already has (one other than the invoice on the screen).
struct CustomerChoice {
    std::optional<Refusal> refusal;
    std::optional<qint64> openInvoice;
    QString openInvoiceNote;  // "Customer Open Invoice : 12"
    std::optional<Refusal> openInvoiceBox;
};
CustomerChoice ChooseInvoiceCustomer(Database& db, const Session& session, qint64 cid,
                                     qint64 currentInvoice);

// ---- Numbers ---------------------------------------------------------------------------------

// The largest invoice number, 0 when there is none; a new invoice shows this + 1 until it is saved.
qint64 HighestInvoiceNumber(Database& db);
// The invoice "<< Prev" and "Next >>" load: nothing before invoice 1 or past the highest.
std::optional<qint64> PreviousInvoiceNumber(qint64 current);
std::optional<qint64> NextInvoiceNumber(qint64 current, qint64 highest);

// ---- Save --------------------------------------------------------------------------------------

struct InvoiceInput {
    qint64 number = 0;  // the number shown; a new invoice takes the database's number at saving
    bool isNew = true;
    QString customer;  // the customer box: the customer's number once chosen
    QString customerName;
    QString discount;
};

// True when the invoice belongs to a deal on which an installment has been received: it can be
// shown and printed but no longer changed.
bool InvoiceDealHasRecovery(Database& db, qint64 invNo);

// The checks of a save, in order: an invoice whose deal has had a recovery, a blank customer, a
// customer number nobody has, the customer's eligibility for a deal (not asked again for the
// invoice of his own deal), no line, a blank customer name, a discount larger than a box takes,
// below 0 or more than the total. The refusal names the box to focus.
std::optional<Refusal> ValidateInvoice(Database& db, const Session& session,
                                       const InvoiceInput& input, const Scratch& scratch);

// Saves the header and copies this workstation's scratch lines into the invoice's lines, in one
// transaction. A new invoice takes the next number at that moment (another workstation may have
// taken the one shown), the scratch lines follow it; a loaded one is updated in place. Returns the
// number saved under. Throws DbError, leaving the database as it was.
qint64 SaveInvoice(Database& db, const Session& session, const InvoiceInput& input,
                   const Scratch& scratch);

// ---- Load --------------------------------------------------------------------------------------

struct LoadedInvoice {
    qint64 number = 0;
    InvoiceCustomer customer;
    QDateTime date, time;
    Money discount;
    qint64 dealId = 0;
    bool locked = false;  // its deal has had a recovery
};

// Empties this workstation's scratch lines, then, when the invoice exists, copies its lines there
// under its number and returns it. One transaction.
std::optional<LoadedInvoice> LoadInvoice(Database& db, const QString& compN, qint64 number);

}  // namespace vantora
