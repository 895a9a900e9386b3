#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/Refusal.h"
#include "data/Statement.h"
#include "masterdata/Customers.h"  // StatusFilter
#include "reports/Report.h"

namespace vantora {

class Database;
class Dialect;
struct Session;

// The smaller registers of the master data: payment methods, financing formulas, workers and
// suppliers. Each form is read into an input struct; a new record (isNew) takes the next free
// number at the moment of saving, a loaded one is updated.

// ---- Payment methods -------------------------------------------------------------------------

struct PayMethodInput {
    qint64 number = 0;
    bool isNew = true;
    QString type, reference, accountNo, accountTitle;
};

qint64 NextPayMethodNumber(Database& db);
std::optional<Refusal> ValidatePayMethod(const PayMethodInput& input);
// A blank account title is stored as "...". Returns the number saved under.
qint64 SavePayMethod(Database& db, const PayMethodInput& input);
std::optional<PayMethodInput> LoadPayMethod(Database& db, qint64 number);
bool PayMethodExists(Database& db, qint64 number);
// Refused while any customer account line was paid through the method.
std::optional<Refusal> CheckPayMethodDeletable(Database& db, qint64 number);
void DeletePayMethod(Database& db, qint64 number);
Statement PayMethodList();

// ---- Financing formulas ----------------------------------------------------------------------

// The highest markup a formula may carry, in percent.
constexpr int kMaxFormulaMarkup = 90;

struct FormulaInput {
    qint64 number = 0;
    QString name;
    QString markup;  // as typed: a percentage
};

qint64 NextFormulaNumber(Database& db);
// Leaving the markup box: a rate above the maximum is refused and replaced by the maximum.
struct MarkupLimit {
    QString text;                    // what the box shows afterwards
    std::optional<Refusal> refusal;  // the warning to show, when the rate was cut
};
MarkupLimit LimitMarkup(const QString& typed);
// Blank name, blank markup, a markup above the maximum, and a formula number the database does
// not have: formulas can be changed but never added.
std::optional<Refusal> ValidateFormula(Database& db, const FormulaInput& input);
void SaveFormula(Database& db, const FormulaInput& input);
std::optional<FormulaInput> LoadFormula(Database& db, qint64 number);
Statement FormulaList();
// The numerator of the markup amount in the formula's drawing: the whole term ("F x M") or
// every month of the term ("F x M x N").
QString MarkupNumerator(qint64 formulaNumber);

// ---- Workers ---------------------------------------------------------------------------------

struct WorkerInput {
    qint64 number = 0;
    bool isNew = true;
    QString name, contact, cnic, address;
    QString wages;  // daily wages as typed
    QDate joinDate;
    bool active = true;
};

qint64 NextWorkerNumber(Database& db);
// Blank name or contact, wages larger than a box takes, no wages, then a text longer than its
// column holds.
std::optional<Refusal> ValidateWorker(const WorkerInput& input);
// A blank CNIC is stored as "00000-0000000-0", a blank address as "..". A new worker starts
// with both balances at 0; Cont is always 0.
qint64 SaveWorker(Database& db, const WorkerInput& input);
std::optional<WorkerInput> LoadWorker(Database& db, qint64 number);
// Refused while the worker has advances, attendance or payments.
std::optional<Refusal> CheckWorkerDeletable(Database& db, qint64 number);
void DeleteWorker(Database& db, qint64 number);
// The workers grid: name from its start, any case, "%" and "_" taken literally.
Statement WorkerSearch(const Dialect& dialect, const QString& text, StatusFilter filter);
// The workers list in name order, with the business header, and the statement it prints.
Statement WorkersReportStatement();
Report rptWorkers(Database& db, const Session& session, const QString& dataDir);

// ---- Suppliers -------------------------------------------------------------------------------

struct SupplierInput {
    qint64 number = 0;
    bool isNew = true;
    QString name, contact, address;
    bool active = true;
};

qint64 NextSupplierNumber(Database& db);
std::optional<Refusal> ValidateSupplier(const SupplierInput& input);
// A blank contact is stored as "000", a blank address as "...". A new supplier's balance is 0.
qint64 SaveSupplier(Database& db, const SupplierInput& input);
std::optional<SupplierInput> LoadSupplier(Database& db, qint64 number);
// Refused while the supplier has account lines or is named on an invoice.
std::optional<Refusal> CheckSupplierDeletable(Database& db, qint64 number);
void DeleteSupplier(Database& db, qint64 number);
Statement SupplierList();
// The suppliers list in name order, with the business header, and the statement it prints.
Statement SuppliersReportStatement();
Report rptSuppliers(Database& db, const Session& session, const QString& dataDir);

}  // namespace vantora
