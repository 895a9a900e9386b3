#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/Refusal.h"
#include "data/Statement.h"

namespace vantora {

class Database;
struct Session;

enum class UserFilter { ActiveOnly, NonActive, All };
// The users grid: UID, UName and Act (a yes/no) in user order.
Statement UsersGridSql(UserFilter filter);
// The user list of the rights tab: active users as name, six spaces, number.
QString ActiveUsersListSql();

struct UserInput {
    QString number;    // empty for a new user
    QString name;
    QString password;  // empty keeps a saved user's password
    bool active = true;
};
struct SavedUser {
    qint64 uid = 0;
};
// Saves a user: a new number inserts, a known one updates. Passwords are stored as hashes. A blank
// name, or a name longer than its column holds, is refused and nothing is written.
std::optional<Refusal> SaveUser(Database& db, const UserInput& input, SavedUser* saved = nullptr);
// Removes the user and his rights rows together.
void DeleteUser(Database& db, qint64 uid);

// The right keys granted to a user, trimmed.
QStringList UserRightKeys(Database& db, qint64 uid);
// Replaces the user's rights among the shown keys (the leaves the rights tree offers) with the
// ticked ones that are leaves; rights outside the shown keys are kept as they are.
void SaveUserRights(Database& db, qint64 uid, const QStringList& shownKeys, const QStringList& tickedKeys);

std::optional<Refusal> ChangeAdminPassword(Database& db, const QString& previous, const QString& fresh,
                                           const QString& confirm);
std::optional<Refusal> ChangeOwnPassword(Database& db, const Session& session, const QString& old,
                                         const QString& fresh, const QString& confirm);

}  // namespace vantora
