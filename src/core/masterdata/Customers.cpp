/*
 * Keeps the customer and guarantor registers: for each there are checks, a save, a load, a delete
 * guard, a delete and a paged search statement. The checks return the first failure as a Refusal
 * naming the box to focus, with column lengths checked last. Saving inserts a bare row under the
 * next free key when the record does not exist yet, then writes every field with one UPDATE in the
 * same transaction. Loading fills the same input struct the screen edits, with isNew false so the
 * next save updates in place. The delete functions check nothing themselves; the deletable checks
 * are separate calls.
 */
#include "masterdata/Customers.h"

#include <QSqlQuery>

#include "common/TextNumbers.h"
#include "common/TypedAmounts.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Keys.h"
#include "data/TextLengths.h"
#include "data/TextSearch.h"

namespace vantora {
namespace {

// Every refusal made here is a warning. The text comes before the title, while Refusal takes the
// title first.
Refusal Warn(const char* text, const char* title, const char* focus) {
    return Refusal{Icon::Warning, QLatin1String(title), QLatin1String(text), QLatin1String(focus)};
}

// Blank or all-space optional text is stored as the placeholder. Anything else is stored trimmed,
// so "  x " gives "x".
QString OrDots(const QString& text, const char* dots) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QLatin1String(dots) : t;
}

// A leading number with a point binds as a double, otherwise as an integer. For example, "25000"
// binds 25000 and "2500.5" binds 2500.5.
QVariant Number(const QString& typed) {
    const QString number = LeadingNumberText(typed);
    return number.contains(QLatin1Char('.')) ? QVariant(number.toDouble()) : QVariant(number.toLongLong());
}

// The search of a register: the trimmed text at the start of the name or anywhere in the other
// columns; nothing when the text is blank.
void AddSearch(Statement& s, const Dialect& d, const QString& text, const QString& name, const QStringList& anywhere) {
    // Blank text adds no condition, leaving the register unfiltered.
    const QString typed = text.trimmed();
    if (typed.isEmpty()) return;
    QStringList terms;
    // The name matches from its start only, while the other columns match anywhere.
    const TextMatch start = MatchText(d, name, typed, false);
    terms << start.sql;
    s.params << start.params;
    for (const QString& column : anywhere) {
        const TextMatch inside = MatchText(d, column, typed, true);
        terms << inside.sql;
        s.params << inside.params;
    }
    // The terms are ORed inside one parenthesised AND, so they cannot widen WHERE 1=1 or the
    // filters appended later. For example, "ali" with Add1 and Contact gives AND (name starts with
    // ali OR Add1 contains it OR Contact contains it).
    s.sql += QStringLiteral(" AND (%1)").arg(terms.join(QStringLiteral(" OR ")));
}

}  // namespace

std::optional<Refusal> ValidateCustomer(const CustomerInput& in) {
    // Required fields are checked in screen order and the first blank one wins. Alternate, email
    // and present address are not required.
    if (in.name.trimmed().isEmpty()) return Warn("Enter Customer name please", "Name", "txtName");
    if (in.fatherName.trimmed().isEmpty()) return Warn("Enter Customer Father name please", "F.Name", "txtFName");
    if (in.cnic.trimmed().isEmpty()) return Warn("Enter Customer CNIC please", "CNIC", "txtCNIC");
    if (in.contact.trimmed().isEmpty()) return Warn("Enter Customer Contact please", "Contact #", "txtContact");
    if (in.whatsapp.trimmed().isEmpty()) return Warn("Enter Customer Whatsapp Number please", "Whatsapp", "txtWA");
    if (in.occupation.trimmed().isEmpty()) return Warn("Enter Customer Occupation please", "Occupation", "txtOccup");
    if (in.monthlyIncome.trimmed().isEmpty()) return Warn("Enter Customer Monthly Income please", "Monthly Income", "txtMInc");
    if (in.permanentAddress.trimmed().isEmpty()) return Warn("Enter Customer Address please", "Address", "txtAdd2");
    // The size of the monthly income is checked only after every required field is present.
    if (!TypedAmount(in.monthlyIncome)) return AmountTooLarge(QStringLiteral("Monthly Income"), QStringLiteral("txtMInc"));
    // Lengths are measured on the trimmed text, which is what gets stored. Optional fields are
    // included, so an over-long alternate number or email is still refused.
    return CheckTextLengths({{in.name.trimmed(), "Customers", "CName", "Name", "txtName"},
                             {in.fatherName.trimmed(), "Customers", "FName", "F.Name", "txtFName"},
                             {in.cnic.trimmed(), "Customers", "CNIC", "CNIC #", "txtCNIC"},
                             {in.contact.trimmed(), "Customers", "Contact", "Contact #", "txtContact"},
                             {in.whatsapp.trimmed(), "Customers", "WAPN", "Whatsapp #", "txtWA"},
                             {in.alternate.trimmed(), "Customers", "Alternate", "Alternate #", "txtalter"},
                             {in.email.trimmed(), "Customers", "email", "Email", "txtemail"},
                             {in.occupation.trimmed(), "Customers", "Occupation", "Occupation", "txtOccup"},
                             {in.presentAddress.trimmed(), "Customers", "Add1", "Present Address", "txtAdd1"},
                             {in.permanentAddress.trimmed(), "Customers", "Add2", "Permanent Address", "txtAdd2"}});
}

qint64 SaveCustomer(Database& db, const CustomerInput& in) {
    // These values must stay in the same order as the placeholders in columns. Email and present
    // address fall back to "...", and the income binds as a number.
    const QVariantList values = {in.name.trimmed(), in.fatherName.trimmed(), in.cnic.trimmed(), in.contact.trimmed(),
                                 in.whatsapp.trimmed(), in.alternate.trimmed(), OrDots(in.email, "..."),
                                 in.occupation.trimmed(), Number(in.monthlyIncome), OrDots(in.presentAddress, "..."),
                                 in.permanentAddress.trimmed(), in.active ? 1 : 0};
    const QString columns = QStringLiteral("CName=?, FName=?, CNIC=?, Contact=?, WAPN=?, Alternate=?, email=?, "
                                           "Occupation=?, MInc=?, Add1=?, Add2=?, Status=?");
    Transaction tx(db);
    qint64 number = in.number;
    // A loaded number whose row has since been deleted is saved as a new customer.
    const bool exists = !in.isNew && db.Scalar(QStringLiteral("SELECT 1 FROM Customers WHERE CID=?"), {number}).isValid();
    if (!exists) {
        // InsertWithNextKey chooses the key and runs this insert. The bare row gets only the name,
        // the registration date and a Balance of 0, and the UPDATE below writes the rest, so new
        // and existing customers share one write. RDate is set only here.
        number = InsertWithNextKey(db, QStringLiteral("Customers"), QStringLiteral("CID"), [&](qint64 key) {
            db.Exec(QStringLiteral("INSERT INTO Customers (CID, CName, RDate, Balance) VALUES (?, ?, ?, 0)"),
                    {key, in.name.trimmed(), QDateTime::currentDateTime()});
        });
    }
    // The CID is appended last to bind the WHERE placeholder.
    QVariantList params = values;
    params << number;
    db.Exec(QStringLiteral("UPDATE Customers SET %1 WHERE CID=?").arg(columns), params);
    tx.Commit();
    return number;
}

std::optional<CustomerInput> LoadCustomer(Database& db, qint64 number) {
    QSqlQuery q = db.Exec(QStringLiteral("SELECT CID, CName, FName, CNIC, Contact, WAPN, Alternate, email, Occupation, "
                                         "MInc, Add1, Add2, Status FROM Customers WHERE CID=?"),
                          {number});
    if (!q.next()) return std::nullopt;
    CustomerInput c;
    c.number = q.value(0).toLongLong();
    c.isNew = false;
    c.name = q.value(1).toString();
    c.fatherName = q.value(2).toString();
    c.cnic = q.value(3).toString();
    c.contact = q.value(4).toString();
    c.whatsapp = q.value(5).toString();
    c.alternate = q.value(6).toString();
    c.email = q.value(7).toString();
    c.occupation = q.value(8).toString();
    // With 15 significant digits, a stored 25000 shows as "25000" rather than with decimals. A
    // null income shows as a blank box.
    c.monthlyIncome = q.value(9).isNull() ? QString() : QString::number(q.value(9).toDouble(), 'g', 15);
    c.presentAddress = q.value(10).toString();
    c.permanentAddress = q.value(11).toString();
    // Only Status 1 loads as active; any other value loads as inactive.
    c.active = q.value(12).toInt() == 1;
    return c;
}

std::optional<Refusal> CheckCustomerDeletable(Database& db, qint64 number) {
    // A deal or an account row for the customer makes him undeletable. One row from either half of
    // the UNION ALL is enough.
    const bool used = db.Scalar(QStringLiteral("SELECT 1 FROM Deals WHERE CID=? UNION ALL SELECT 1 FROM CustAcc WHERE CID=?"),
                                {number, number}).isValid();
    if (used) return Warn("This customer has some records associated. Can't be delete.", "Delete", "");
    return std::nullopt;
}

void DeleteCustomer(Database& db, qint64 number) {
    db.Exec(QStringLiteral("DELETE FROM Customers WHERE CID=?"), {number});
}

Statement CustomerSearch(const Dialect& d, const QString& text, StatusFilter filter) {
    Statement s;
    s.sql = QStringLiteral("SELECT CID, CName, Contact, WAPN, Add2 AS Address, Balance, "
                           "CASE WHEN Status=0 THEN 'No' ELSE 'Yes' END AS IsActive FROM Customers WHERE 1=1");
    AddSearch(s, d, text, QStringLiteral("CName"),
              {QStringLiteral("Add1"), QStringLiteral("Add2"), QStringLiteral("Contact"), QStringLiteral("WAPN")});
    // Not through the status index, which holds nearly every customer under one value and would
    // lose the order the search index gives.
    const QString status = d.Unindexed(QStringLiteral("Status"));
    // Any other filter adds no status condition.
    if (filter == StatusFilter::Active) s.sql += QStringLiteral(" AND %1=1").arg(status);
    if (filter == StatusFilter::NonActive) s.sql += QStringLiteral(" AND %1=0").arg(status);
    // Largest balances come first and rows without a balance come last. Ties are broken by the
    // name search key and then by CID for a stable order.
    s.sql += QStringLiteral(" ORDER BY Balance DESC NULLS LAST, %1, CID").arg(d.SearchKey(QStringLiteral("CName")));
    s.kinds = {ColumnKind::Count, ColumnKind::Text,  ColumnKind::Text, ColumnKind::Text,
               ColumnKind::Text,  ColumnKind::Money, ColumnKind::Text};
    s.pageable = true;
    return s;
}

std::optional<Refusal> ValidateGuarantor(const GuarantorInput& in) {
    if (in.name.trimmed().isEmpty()) return Warn("Enter Guarantor name please", "Name", "txtGName");
    if (in.fatherName.trimmed().isEmpty()) return Warn("Enter Guarantor Father name please", "F.Name", "txtGFName");
    if (in.cnic.trimmed().isEmpty()) return Warn("Enter Guarantor CNIC please", "CNIC", "txtGCNIC");
    if (in.contact.trimmed().isEmpty()) return Warn("Enter Guarantor Contact please", "Contact #", "txtGContact");
    if (in.whatsapp.trimmed().isEmpty()) return Warn("Enter Guarantor Whatsapp Number please", "Whatsapp", "txtGWA");
    if (in.occupation.trimmed().isEmpty()) return Warn("Enter Guarantor Occupation please", "Occupation", "txtGOccup");
    if (in.address.trimmed().isEmpty()) return Warn("Enter Guarantor Address please", "Address", "txtGAdd");
    return CheckTextLengths({{in.name.trimmed(), "Guarantors", "GName", "Name", "txtGName"},
                             {in.fatherName.trimmed(), "Guarantors", "FName", "F.Name", "txtGFName"},
                             {in.cnic.trimmed(), "Guarantors", "CNIC", "CNIC #", "txtGCNIC"},
                             {in.contact.trimmed(), "Guarantors", "Contact", "Contact #", "txtGContact"},
                             {in.whatsapp.trimmed(), "Guarantors", "WAPN", "Whatsapp #", "txtGWA"},
                             {in.occupation.trimmed(), "Guarantors", "Occupation", "Occupation", "txtGOccup"},
                             {in.address.trimmed(), "Guarantors", "Add", "Address", "txtGAdd"}});
}

// Works like SaveCustomer, except the bare row has no Balance and no optional fields fall back to
// "...".
qint64 SaveGuarantor(Database& db, const GuarantorInput& in) {
    Transaction tx(db);
    qint64 number = in.number;
    const bool exists = !in.isNew && db.Scalar(QStringLiteral("SELECT 1 FROM Guarantors WHERE GNID=?"), {number}).isValid();
    if (!exists) {
        number = InsertWithNextKey(db, QStringLiteral("Guarantors"), QStringLiteral("GNID"), [&](qint64 key) {
            db.Exec(QStringLiteral("INSERT INTO Guarantors (GNID, GName, RDate) VALUES (?, ?, ?)"),
                    {key, in.name.trimmed(), QDateTime::currentDateTime()});
        });
    }
    // "Add" is quoted because ADD is an SQL keyword.
    db.Exec(QStringLiteral("UPDATE Guarantors SET GName=?, FName=?, CNIC=?, Contact=?, WAPN=?, Occupation=?, \"Add\"=? "
                           "WHERE GNID=?"),
            {in.name.trimmed(), in.fatherName.trimmed(), in.cnic.trimmed(), in.contact.trimmed(), in.whatsapp.trimmed(),
             in.occupation.trimmed(), in.address.trimmed(), number});
    tx.Commit();
    return number;
}

std::optional<GuarantorInput> LoadGuarantor(Database& db, qint64 number) {
    QSqlQuery q = db.Exec(QStringLiteral("SELECT GNID, GName, FName, CNIC, Contact, WAPN, Occupation, \"Add\" FROM Guarantors "
                                         "WHERE GNID=?"),
                          {number});
    if (!q.next()) return std::nullopt;
    GuarantorInput g;
    g.number = q.value(0).toLongLong();
    g.isNew = false;
    g.name = q.value(1).toString();
    g.fatherName = q.value(2).toString();
    g.cnic = q.value(3).toString();
    g.contact = q.value(4).toString();
    g.whatsapp = q.value(5).toString();
    g.occupation = q.value(6).toString();
    g.address = q.value(7).toString();
    return g;
}

std::optional<Refusal> CheckGuarantorDeletable(Database& db, qint64 number) {
    // The guarantor is in use when he stands in either guarantor slot of any deal.
    if (db.Scalar(QStringLiteral("SELECT 1 FROM Deals WHERE GND1=? OR GND2=?"), {number, number}).isValid())
        return Warn("This Guarantor has some records associated. Can't be delete.", "Delete", "");
    return std::nullopt;
}

void DeleteGuarantor(Database& db, qint64 number) {
    db.Exec(QStringLiteral("DELETE FROM Guarantors WHERE GNID=?"), {number});
}

Statement GuarantorSearch(const Dialect& d, const QString& text) {
    Statement s;
    // There is no status filter here, and every guarantor is listed in name-key order.
    s.sql = QStringLiteral("SELECT GNID, GName, CNIC, Contact, WAPN, \"Add\" AS Address FROM Guarantors WHERE 1=1");
    AddSearch(s, d, text, QStringLiteral("GName"), {QStringLiteral("\"Add\""), QStringLiteral("Contact"), QStringLiteral("WAPN")});
    s.sql += QStringLiteral(" ORDER BY %1, GNID").arg(d.SearchKey(QStringLiteral("GName")));
    s.kinds = {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text,
               ColumnKind::Text,  ColumnKind::Text, ColumnKind::Text};
    s.pageable = true;
    return s;
}

}  // namespace vantora
