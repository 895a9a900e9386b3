#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

#include "common/Refusal.h"
#include "data/Statement.h"

namespace vantora {

class Database;

// The customer form as typed. An empty number, or isNew, makes a new customer.
struct CustomerInput {
    qint64 number = 0;
    bool isNew = true;
    QString name, fatherName, cnic, contact, whatsapp, alternate, email, occupation, monthlyIncome;
    QString presentAddress, permanentAddress;
    bool active = true;
};

// The checks of a customer save, in order; the refusal names the field to focus. After the blank
// fields: a monthly income larger than a box takes, then a text longer than its column holds.
std::optional<Refusal> ValidateCustomer(const CustomerInput& input);
// Saves in one transaction and returns the customer number: a new customer takes the next free
// number at the moment of saving, with RDate now and Balance 0; a loaded one is updated.
qint64 SaveCustomer(Database& db, const CustomerInput& input);
// The stored customer, or nothing.
std::optional<CustomerInput> LoadCustomer(Database& db, qint64 number);
// Refused while a deal or an account line refers to the customer.
std::optional<Refusal> CheckCustomerDeletable(Database& db, qint64 number);
void DeleteCustomer(Database& db, qint64 number);

enum class StatusFilter { Active, NonActive, All };
// The search grid: name from its start, addresses, contact and WhatsApp anywhere, letters in any
// case (MatchText); "%", "_" and quotes match only themselves. Largest balance first (no balance
// last), then by name (its letters in any case), then by number; read a page at a time.
Statement CustomerSearch(const class Dialect& dialect, const QString& text, StatusFilter filter);

// Guarantors, the same way.
struct GuarantorInput {
    qint64 number = 0;
    bool isNew = true;
    QString name, fatherName, cnic, contact, whatsapp, occupation, address;
};
// Blank fields, then a text longer than its column holds.
std::optional<Refusal> ValidateGuarantor(const GuarantorInput& input);
qint64 SaveGuarantor(Database& db, const GuarantorInput& input);
std::optional<GuarantorInput> LoadGuarantor(Database& db, qint64 number);
// Refused while a deal names the guarantor first or second.
std::optional<Refusal> CheckGuarantorDeletable(Database& db, qint64 number);
void DeleteGuarantor(Database& db, qint64 number);
// By name (its letters in any case), then by number.
Statement GuarantorSearch(const class Dialect& dialect, const QString& text);

}  // namespace vantora
