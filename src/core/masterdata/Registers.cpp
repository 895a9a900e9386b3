/*
 * Keeps the small master lists of payment methods, financing formulas, workers and suppliers, each
 * built the same way. Each has a next-number query and a validator that returns the first Refusal
 * with the form field to focus. It also has a save inside one Transaction, a loader, a delete
 * check against the tables that refer to the record, and list or report statements. Validators
 * check blanks first, then amounts, then CheckTextLengths on the same trimmed text the save
 * writes. Saves get their key from KeyForSave and then write every field with one UPDATE, so new
 * and loaded records share one path; formulas can only be updated.
 */
#include "masterdata/Registers.h"

#include <QSqlQuery>
#include <functional>

#include "common/DateFormats.h"
#include "common/Money.h"
#include "common/TextNumbers.h"
#include "common/TypedAmounts.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Keys.h"
#include "data/TextLengths.h"

namespace vantora {
namespace {

// The argument order is message text first, then title, then the field to focus; an empty focus
// names no field.
Refusal Warn(const char* text, const char* title, const char* focus) {
    return Refusal{Icon::Warning, QLatin1String(title), QLatin1String(text), QLatin1String(focus)};
}

// Trims the text and returns the fallback when it is blank, so optional fields are stored with a
// placeholder rather than left empty.
QString OrDefault(const QString& text, const char* fallback) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QLatin1String(fallback) : t;
}

bool Blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// Any valid scalar counts as found, so the SQL only has to return something for a matching row.
bool Exists(Database& db, const char* sql, qint64 number) {
    return db.Scalar(QLatin1String(sql), {number}).isValid();
}

// Inserts a new record under the next free number, or keeps the number of a record that is still
// there; then the caller's update writes the fields. Runs inside the caller's transaction.
qint64 KeyForSave(Database& db, bool isNew, qint64 number, const char* existsSql,
                  const QString& table, const QString& key,
                  const std::function<void(qint64)>& insert) {
    // A loaded record keeps its number. A new record, or a loaded one deleted in the meantime, is
    // inserted under a fresh number, so the returned number can differ from the one passed in.
    if (!isNew && Exists(db, existsSql, number)) return number;
    return InsertWithNextKey(db, table, key, insert);
}

const char* const kInUse = "Unable to delete the record because it is in use.";

}  // namespace

// ---- Payment methods -------------------------------------------------------------------------

qint64 NextPayMethodNumber(Database& db) {
    // Gives a number for the form to show. A new method's number is picked by InsertWithNextKey at
    // save time, not taken from the input.
    return NextNumber(db, QStringLiteral("PayMethods"), QStringLiteral("PyMID"));
}

// Type, reference and account number are required. The account title is optional and saved as
// "..." when blank.
std::optional<Refusal> ValidatePayMethod(const PayMethodInput& in) {
    if (Blank(in.type)) return Warn("Enter Payment Type", "Type", "Text14");
    if (Blank(in.reference)) return Warn("Enter Payment Reference Name", "Reference", "Text14");
    if (Blank(in.accountNo)) return Warn("Enter Account Number ", "Acount", "Text14");
    // Lengths are checked on the trimmed text, which is the same text SavePayMethod writes.
    return CheckTextLengths({{in.type.trimmed(), "PayMethods", "PayMethod", "Payment Type", "Text14"},
                             {in.reference.trimmed(), "PayMethods", "RefName", "Bank Name", "Text12"},
                             {in.accountNo.trimmed(), "PayMethods", "AccNo", "Account No.", "Text11"},
                             {in.accountTitle.trimmed(), "PayMethods", "AccTitle", "Account Title", "Text15"}});
}

qint64 SavePayMethod(Database& db, const PayMethodInput& in) {
    Transaction tx(db);
    const qint64 number =
        KeyForSave(db, in.isNew, in.number, "SELECT 1 FROM PayMethods WHERE PyMID=?",
                   QStringLiteral("PayMethods"), QStringLiteral("PyMID"), [&](qint64 key) {
                       // The insert writes only the key; the UPDATE below fills every field for
                       // new and loaded methods alike.
                       db.Exec(QStringLiteral("INSERT INTO PayMethods (PyMID) VALUES (?)"), {key});
                   });
    db.Exec(QStringLiteral(
                "UPDATE PayMethods SET PayMethod=?, RefName=?, AccNo=?, AccTitle=? WHERE PyMID=?"),
            {in.type.trimmed(), in.reference.trimmed(), in.accountNo.trimmed(),
             OrDefault(in.accountTitle, "..."), number});
    // Commit is reached only after both the key step and the UPDATE have run.
    tx.Commit();
    return number;
}

std::optional<PayMethodInput> LoadPayMethod(Database& db, qint64 number) {
    QSqlQuery q = db.Exec(
        QStringLiteral(
            "SELECT PyMID, PayMethod, RefName, AccNo, AccTitle FROM PayMethods WHERE PyMID=?"),
        {number});
    // No row means the method was deleted or never existed.
    if (!q.next()) return std::nullopt;
    PayMethodInput p;
    p.number = q.value(0).toLongLong();
    p.isNew = false;
    p.type = q.value(1).toString();
    p.reference = q.value(2).toString();
    p.accountNo = q.value(3).toString();
    p.accountTitle = q.value(4).toString();
    return p;
}

bool PayMethodExists(Database& db, qint64 number) {
    return Exists(db, "SELECT 1 FROM PayMethods WHERE PyMID=?", number);
}

std::optional<Refusal> CheckPayMethodDeletable(Database& db, qint64 number) {
    // Only customer account lines are checked for references to a payment method; LIMIT 1 stops at
    // the first one found.
    if (Exists(db, "SELECT 1 FROM CustAcc WHERE PyMID=? LIMIT 1", number))
        return Warn(kInUse, "Delete", "");
    return std::nullopt;
}

// Runs no reference check itself; call CheckPayMethodDeletable first.
void DeletePayMethod(Database& db, qint64 number) {
    db.Exec(QStringLiteral("DELETE FROM PayMethods WHERE PyMID=?"), {number});
}

// Orders by number and shows RefName under the heading Bank.
Statement PayMethodList() {
    return {QStringLiteral("SELECT PyMID, PayMethod, RefName AS Bank, AccNo, AccTitle FROM "
                           "PayMethods ORDER BY PyMID"),
            {},
            {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text,
             ColumnKind::Text}};
}

// ---- Financing formulas ----------------------------------------------------------------------

qint64 NextFormulaNumber(Database& db) {
    return NextNumber(db, QStringLiteral("Formula"), QStringLiteral("FID"));
}

namespace {
Refusal MaxMarkupRefusal(const char* focus) {
    return Warn("Maximum Markup rate is : 90. Can not exceed from that.", "Max Limit", focus);
}
}  // namespace

// Used while the markup is typed: a value above kMaxFormulaMarkup is replaced by the limit's text
// and comes with a warning that has no focus. Any other text comes back unchanged.
MarkupLimit LimitMarkup(const QString& typed) {
    if (LeadingDouble(typed) > kMaxFormulaMarkup)
        return {QString::number(kMaxFormulaMarkup), MaxMarkupRefusal("")};
    return {typed, std::nullopt};
}

// Checks in order: name, markup, markup limit, name length, then that the record exists. Only
// stored formulas can therefore be changed, and a new one is never saved.
std::optional<Refusal> ValidateFormula(Database& db, const FormulaInput& in) {
    if (Blank(in.name)) return Warn("Enter Formula Name", "Name", "Text2");
    if (Blank(in.markup)) return Warn("Enter Markup Rate", "Markup", "Text3");
    if (LeadingDouble(in.markup) > kMaxFormulaMarkup) return MaxMarkupRefusal("Text3");
    if (auto tooLong = CheckTextLengths({{in.name.trimmed(), "Formula", "FName", "Formula Name", "Text2"}}))
        return tooLong;
    if (!Exists(db, "SELECT 1 FROM Formula WHERE FID=?", in.number))
        return Refusal{Icon::Error, QStringLiteral("New Formula?"),
                       QStringLiteral("Net Formula adding is not allowed."),
                       QStringLiteral("Text2")};
    return std::nullopt;
}

void SaveFormula(Database& db, const FormulaInput& in) {
    Transaction tx(db);
    // Stores LeadingDouble of the typed markup, the same value the validator compared with the
    // limit.
    db.Exec(QStringLiteral("UPDATE Formula SET FName=?, Markup=? WHERE FID=?"),
            {in.name.trimmed(), LeadingDouble(in.markup), in.number});
    tx.Commit();
}

std::optional<FormulaInput> LoadFormula(Database& db, qint64 number) {
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT FID, FName, Markup FROM Formula WHERE FID=?"), {number});
    if (!q.next()) return std::nullopt;
    FormulaInput f;
    f.number = q.value(0).toLongLong();
    f.name = q.value(1).toString();
    // A Null markup loads as empty text. Otherwise it shows up to 15 significant digits without
    // trailing zeros, so 12.5 gives "12.5".
    f.markup = q.value(2).isNull() ? QString() : QString::number(q.value(2).toDouble(), 'g', 15);
    return f;
}

Statement FormulaList() {
    return {QStringLiteral("SELECT FID, FName, Markup FROM Formula ORDER BY FID"),
            {},
            {ColumnKind::Count, ColumnKind::Text, ColumnKind::Number}};
}

// Only formula number 2 gets the three-factor text.
QString MarkupNumerator(qint64 formulaNumber) {
    return formulaNumber == 2 ? QStringLiteral("F x M x N") : QStringLiteral("F x M");
}

// ---- Workers ---------------------------------------------------------------------------------

qint64 NextWorkerNumber(Database& db) {
    return NextNumber(db, QStringLiteral("Workers"), QStringLiteral("WID"));
}

// Wages must parse as an amount and be above zero. Text that TypedAmount cannot hold is refused as
// too large, while "0" or a negative amount is refused as missing. CNIC and address are optional.
std::optional<Refusal> ValidateWorker(const WorkerInput& in) {
    if (Blank(in.name)) return Warn("Enter Worker Name, please.", "Worker Name", "Text9");
    if (Blank(in.contact)) return Warn("Enter Worker Contact Number, please.", "Contact", "Text5");
    const std::optional<Money> wages = TypedAmount(in.wages.trimmed());
    if (!wages) return AmountTooLarge(QStringLiteral("Wages"), QStringLiteral("Text8"));
    if (*wages <= Money()) return Warn("Enter Daily wages, please.", "Wages", "Text8");
    return CheckTextLengths({{in.name.trimmed(), "Workers", "WName", "Name", "Text9"},
                             {in.contact.trimmed(), "Workers", "Contact", "Contact #", "Text5"},
                             {in.cnic.trimmed(), "Workers", "CNIC", "CNIC #", "Text6"},
                             {in.address.trimmed(), "Workers", "Address", "Address", "Text7"}});
}

qint64 SaveWorker(Database& db, const WorkerInput& in) {
    Transaction tx(db);
    const qint64 number =
        KeyForSave(db, in.isNew, in.number, "SELECT 1 FROM Workers WHERE WID=?",
                   QStringLiteral("Workers"), QStringLiteral("WID"), [&](qint64 key) {
                       // Balances are set to 0 only on insert. The UPDATE below never touches WBal
                       // or AdvBal, so a loaded worker keeps its balances.
                       db.Exec(QStringLiteral("INSERT INTO Workers (WID, WName, WBal, AdvBal) "
                                              "VALUES (?, ?, 0, 0)"),
                               {key, in.name.trimmed()});
                   });
    // An unset join date is saved as today.
    const QDate joined = in.joinDate.isValid() ? in.joinDate : QDate::currentDate();
    // Blank CNIC and address get placeholders, and Cont is reset to 0 on every save. value_or
    // matters only if this runs without ValidateWorker.
    db.Exec(
        QStringLiteral(
            "UPDATE Workers SET WName=?, Contact=?, CNIC=?, Address=?, Wages=?, JoinDate=?, Act=?, "
            "Cont=0 WHERE WID=?"),
        {in.name.trimmed(), in.contact.trimmed(), OrDefault(in.cnic, "00000-0000000-0"),
         OrDefault(in.address, ".."), TypedAmount(in.wages.trimmed()).value_or(Money()).ToDb(), joined,
         in.active, number});
    tx.Commit();
    return number;
}

std::optional<WorkerInput> LoadWorker(Database& db, qint64 number) {
    // Reads from QWorkers, the same source the search and the report use, rather than the Workers
    // table.
    QSqlQuery q =
        db.Exec(QStringLiteral(
                    "SELECT WID, WName, Contact, CNIC, Address, Wages, JoinDate, Act FROM QWorkers "
                    "WHERE WID=?"),
                {number});
    if (!q.next()) return std::nullopt;
    WorkerInput w;
    w.number = q.value(0).toLongLong();
    w.isNew = false;
    w.name = q.value(1).toString();
    w.contact = q.value(2).toString();
    w.cnic = q.value(3).toString();
    w.address = q.value(4).toString();
    // Wages come back as plain amount text for the form box.
    w.wages = Money::FromDb(q.value(5)).FormatPlain();
    w.joinDate = DateFromDb(q.value(6));
    w.active = q.value(7).toInt() != 0;
    return w;
}

std::optional<Refusal> CheckWorkerDeletable(Database& db, qint64 number) {
    // Makes one round trip: the three lookups are joined with UNION ALL and LIMIT 1, so any
    // advance, attendance or payment row marks the worker as used. The number is bound once for
    // each SELECT.
    const bool used =
        db.Scalar(QStringLiteral(
                      "SELECT 1 FROM Advances WHERE WID=? UNION ALL SELECT 1 FROM Attendance "
                      "WHERE WID=? UNION ALL SELECT 1 FROM Payments WHERE WID=? LIMIT 1"),
                  {number, number, number})
            .isValid();
    if (used) return Warn("This Worker is in use. Can't be delete.", "Delete", "");
    return std::nullopt;
}

void DeleteWorker(Database& db, qint64 number) {
    db.Exec(QStringLiteral("DELETE FROM Workers WHERE WID=?"), {number});
}

// WHERE 1=1 lets each filter append " AND ..."; All adds nothing. The typed text goes in as a
// bound pattern from Dialect::LikePattern, and the dialect builds the case-insensitive match.
Statement WorkerSearch(const Dialect& d, const QString& text, StatusFilter filter) {
    Statement s;
    s.sql = QStringLiteral(
        "SELECT WID, WName AS Name, Contact, CNIC, Address, Wages AS Salary, JoinDate AS HireDate, "
        "WBal AS GenBal, AdvBal, Act FROM QWorkers WHERE 1=1");
    s.kinds = {ColumnKind::Count, ColumnKind::Text,  ColumnKind::Text, ColumnKind::Text,
               ColumnKind::Text,  ColumnKind::Money, ColumnKind::Date, ColumnKind::Money,
               ColumnKind::Money, ColumnKind::YesNo};
    if (filter == StatusFilter::Active) s.sql += QStringLiteral(" AND Act<>0");
    if (filter == StatusFilter::NonActive) s.sql += QStringLiteral(" AND Act=0");
    const QString typed = text.trimmed();
    if (!typed.isEmpty()) {
        s.sql += QStringLiteral(" AND ") + d.LikeCI(QStringLiteral("WName"));
        s.params << Dialect::LikePattern(typed, false);
    }
    s.sql += QStringLiteral(" ORDER BY WName");
    return s;
}

Statement WorkersReportStatement() {
    // Act is turned into text for printing: nonzero gives "Active" and zero gives "N.A.".
    return {QStringLiteral("SELECT WID, WName, Contact, Address, Wages, CASE WHEN Act<>0 THEN "
                           "'Active' ELSE 'N.A.' END AS Status1 FROM QWorkers ORDER BY WName"),
            {},
            {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text,
             ColumnKind::Money, ColumnKind::Text}};
}

Report rptWorkers(Database& db, const Session& session, const QString& dataDir) {
    // The six headings pair with the statement's six columns by position, and wages print as whole
    // money.
    Report report =
        ReportFromStatement(db, WorkersReportStatement(),
                            {{QStringLiteral("ID"), CellFormat::Integer},
                             {QStringLiteral("Name"), CellFormat::Text},
                             {QStringLiteral("Contact #"), CellFormat::Text},
                             {QStringLiteral("Address"), CellFormat::Text},
                             {QStringLiteral("Wages"), CellFormat::MoneyWhole},
                             {QStringLiteral("Status"), CellFormat::Text}});
    report.title = QStringLiteral("WORKERS LIST");
    SetReportHeader(report, session, dataDir, false);
    return report;
}

// ---- Suppliers -------------------------------------------------------------------------------

qint64 NextSupplierNumber(Database& db) {
    return NextNumber(db, QStringLiteral("Suppliers"), QStringLiteral("SID"));
}

// Only the name is required. A blank contact is saved as "000" and a blank address as "...".
std::optional<Refusal> ValidateSupplier(const SupplierInput& in) {
    if (Blank(in.name)) return Warn("Enter Supplier Name", "Name", "Text10");
    return CheckTextLengths({{in.name.trimmed(), "Suppliers", "SName", "Name", "Text10"},
                             {in.contact.trimmed(), "Suppliers", "Contact", "Contact #", "Text17"},
                             {in.address.trimmed(), "Suppliers", "Address", "Address", "Text18"}});
}

qint64 SaveSupplier(Database& db, const SupplierInput& in) {
    Transaction tx(db);
    const qint64 number =
        KeyForSave(db, in.isNew, in.number, "SELECT 1 FROM Suppliers WHERE SID=?",
                   QStringLiteral("Suppliers"), QStringLiteral("SID"), [&](qint64 key) {
                       // Balance is set to 0 only on insert; the UPDATE leaves it alone
                       // afterwards.
                       db.Exec(QStringLiteral("INSERT INTO Suppliers (SID, SName, Balance) "
                                              "VALUES (?, ?, 0)"),
                               {key, in.name.trimmed()});
                   });
    db.Exec(QStringLiteral("UPDATE Suppliers SET SName=?, Contact=?, Address=?, Act=? WHERE SID=?"),
            {in.name.trimmed(), OrDefault(in.contact, "000"), OrDefault(in.address, "..."),
             in.active, number});
    tx.Commit();
    return number;
}

std::optional<SupplierInput> LoadSupplier(Database& db, qint64 number) {
    QSqlQuery q = db.Exec(
        QStringLiteral("SELECT SID, SName, Contact, Address, Act FROM Suppliers WHERE SID=?"),
        {number});
    if (!q.next()) return std::nullopt;
    SupplierInput s;
    s.number = q.value(0).toLongLong();
    s.isNew = false;
    s.name = q.value(1).toString();
    s.contact = q.value(2).toString();
    s.address = q.value(3).toString();
    s.active = q.value(4).toInt() != 0;
    return s;
}

std::optional<Refusal> CheckSupplierDeletable(Database& db, qint64 number) {
    // Account lines and invoices both point at the supplier.
    if (Exists(db, "SELECT 1 FROM SuppAcc WHERE SID=? LIMIT 1", number) ||
        Exists(db, "SELECT 1 FROM InvM WHERE SID=? LIMIT 1", number))
        return Warn(kInUse, "Delete", "");
    return std::nullopt;
}

// Runs without a reference check; call CheckSupplierDeletable first.
void DeleteSupplier(Database& db, qint64 number) {
    db.Exec(QStringLiteral("DELETE FROM Suppliers WHERE SID=?"), {number});
}

// Keeps Act as a yes/no column for the grid, while SuppliersReportStatement turns it into text.
Statement SupplierList() {
    return {QStringLiteral("SELECT SID, SName AS Name, Contact, Address, Balance, Act FROM "
                           "Suppliers ORDER BY SName"),
            {},
            {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text,
             ColumnKind::Money, ColumnKind::YesNo}};
}

Statement SuppliersReportStatement() {
    return {QStringLiteral("SELECT SID, SName, Contact, Address, Balance, CASE WHEN Act<>0 THEN "
                           "'Active' ELSE 'N.A.' END AS Status1 FROM Suppliers ORDER BY SName"),
            {},
            {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text,
             ColumnKind::Money, ColumnKind::Text}};
}

// Balances print as whole money, with the header set after the title.
Report rptSuppliers(Database& db, const Session& session, const QString& dataDir) {
    Report report =
        ReportFromStatement(db, SuppliersReportStatement(),
                            {{QStringLiteral("ID"), CellFormat::Integer},
                             {QStringLiteral("Name"), CellFormat::Text},
                             {QStringLiteral("Contact #"), CellFormat::Text},
                             {QStringLiteral("Address"), CellFormat::Text},
                             {QStringLiteral("Balance"), CellFormat::MoneyWhole},
                             {QStringLiteral("Status"), CellFormat::Text}});
    report.title = QStringLiteral("SUPPLIERS LIST");
    SetReportHeader(report, session, dataDir, false);
    return report;
}

}  // namespace vantora
