#pragma once

#include <QString>
#include <optional>

#include "common/Refusal.h"

namespace vantora {

class Database;
struct Session;

// The login check: the user name is matched trimmed and without regard to case, the password
// against its stored hash. A wrong name, a wrong password and an inactive user all get the same
// refusal. On success the session holds the user and his rights.
std::optional<Refusal> LGN(Database& db, Session& session, const QString& userName, const QString& password);

// The first start: a new database has no password at all until these are set.
bool NeedsFirstStartSetup(Database& db);

struct FirstStartInput {
    QString businessName;
    QString ownerName;
    QString userPassword;         // of the first user, "Admin"
    QString userPasswordAgain;
    QString adminPassword;        // the administrator password of the rights screen
    QString adminPasswordAgain;
    QString address;  // optional, as the report headers show them
    QString contact;
};
// Checks the input and stores both passwords (hashes only) and the business information: the name
// and the owner are needed (as on the business information screen), the address and contact may
// stay blank.
std::optional<Refusal> CompleteFirstStart(Database& db, const FirstStartInput& input);

// The administrator password: set (never empty) and checked, as hashes only.
std::optional<Refusal> SetAdministratorPassword(Database& db, const QString& password);
bool VerifyAdministratorPassword(Database& db, const QString& password);
// A user's password, stored as its hash.
void SetUserPassword(Database& db, qint64 userId, const QString& password);

}  // namespace vantora
