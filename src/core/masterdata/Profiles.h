#pragma once

#include <QString>
#include <optional>

#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The printed profile of a customer or a guarantor: the business header, the record's fields and
// its photo and identity card pictures (written under <dataDir>/Temp for the report to show).
// Nothing when the record does not exist.
std::optional<Report> CustomerProfile(Database& db, const Session& session, const QString& dataDir, qint64 cid);
std::optional<Report> GuarantorProfile(Database& db, const Session& session, const QString& dataDir, qint64 gnid);
// The statements the profiles print.
Statement CustomerProfileStatement(qint64 cid);
Statement GuarantorProfileStatement(qint64 gnid);

}  // namespace vantora
