/*
 * Manages users and their rights in the USR and UserRights tables, and changes passwords; only
 * hashes are stored. SaveUser validates the input and hashes outside the transaction, then inserts
 * or updates depending on whether the number still exists when it saves. DeleteUser and
 * SaveUserRights each run inside one transaction. SaveUserRights rewrites all of a user's rows and
 * keeps grants for keys the screen did not show.
 */
#include "app/Users.h"

#include <QSqlQuery>

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/RightKeys.h"
#include "app/Session.h"
#include "common/TextNumbers.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/TextLengths.h"

namespace vantora {

Statement UsersGridSql(UserFilter filter) {
    QString where;
    // Act holds -1 for active users and 0 for inactive ones; any other filter adds no WHERE
    // clause.
    if (filter == UserFilter::ActiveOnly) where = QStringLiteral(" WHERE Act=-1 ");
    if (filter == UserFilter::NonActive) where = QStringLiteral(" WHERE Act=0 ");
    return {QStringLiteral("SELECT UID, UName, Act FROM USR") + where + QStringLiteral(" ORDER BY UID"),
            {},
            {ColumnKind::Count, ColumnKind::Text, ColumnKind::YesNo}};
}

QString ActiveUsersListSql() { return QStringLiteral("SELECT UName, UID FROM USR WHERE Act=-1 ORDER BY UID"); }

std::optional<Refusal> SaveUser(Database& db, const UserInput& input, SavedUser* saved) {
    // The length check runs before the blank check, so a name that is too long is refused first;
    // both checks use the trimmed name.
    if (auto tooLong = CheckTextLengths({{input.name.trimmed(), "USR", "UName", "User Name", "Text3"}})) return tooLong;
    const QString name = input.name.trimmed();
    if (name.isEmpty()) return Refusal{Icon::Error, QStringLiteral("Name"), QStringLiteral("Enter User Name Please"), QStringLiteral("Text3")};
    qint64 uid = LeadingInt(input.number);
    // Hashing takes a moment: it is done before the save, so that no other workstation waits for it.
    QString hash;
    // A new user always gets a hash, even of an empty password. An existing user with a blank
    // password entry keeps the stored hash.
    if (uid <= 0 || !input.password.isEmpty()) hash = HashPassword(input.password);
    Transaction tx(db);
    // The existence check runs inside the transaction, so the choice between insert and update
    // matches what gets committed.
    const bool known = uid > 0 && db.Scalar(QStringLiteral("SELECT 1 FROM USR WHERE UID=?"), {uid}).isValid();
    if (!known) {
        if (hash.isNull()) hash = HashPassword(input.password);  // removed meanwhile: saved as a new user
        // A new user takes the next number at the moment of saving.
        uid = InsertWithNextKey(db, QStringLiteral("USR"), QStringLiteral("UID"), [&](qint64 key) {
            db.Exec(QStringLiteral("INSERT INTO USR (UID, UName, PW, Act) VALUES (?, ?, ?, ?)"),
                    {key, name, hash, input.active});
        });
    } else if (input.password.isEmpty()) {
        db.Exec(QStringLiteral("UPDATE USR SET UName=?, Act=? WHERE UID=?"), {name, input.active, uid});
    } else {
        db.Exec(QStringLiteral("UPDATE USR SET UName=?, PW=?, Act=? WHERE UID=?"), {name, hash, input.active, uid});
    }
    tx.Commit();
    // saved may be null when the caller does not need the number.
    if (saved) saved->uid = uid;
    return std::nullopt;
}

void DeleteUser(Database& db, qint64 uid) {
    Transaction tx(db);
    db.Exec(QStringLiteral("DELETE FROM UserRights WHERE UID=?"), {uid});
    db.Exec(QStringLiteral("DELETE FROM USR WHERE UID=?"), {uid});
    tx.Commit();
}

QStringList UserRightKeys(Database& db, qint64 uid) {
    QSqlQuery rows = db.Exec(QStringLiteral("SELECT RightKey FROM UserRights WHERE UID=? AND Allowed<>0"), {uid});
    QStringList keys;
    while (rows.next()) keys << rows.value(0).toString().trimmed();
    return keys;
}

void SaveUserRights(Database& db, qint64 uid, const QStringList& shownKeys, const QStringList& tickedKeys) {
    Transaction tx(db);
    QStringList granted;
    // Stored keys the screen did not show, such as those in a hidden branch, are carried over
    // unchanged.
    for (const QString& key : UserRightKeys(db, uid))
        if (!shownKeys.contains(key, Qt::CaseInsensitive) && !granted.contains(key, Qt::CaseInsensitive)) granted << key;
    for (const QString& key : tickedKeys)
        if (IsLeafRight(key) && shownKeys.contains(key, Qt::CaseInsensitive) && !granted.contains(key, Qt::CaseInsensitive)) granted << key;
    // Rights are rewritten by deleting every row and inserting the granted set, each with Allowed
    // -1.
    db.Exec(QStringLiteral("DELETE FROM UserRights WHERE UID=?"), {uid});
    QSqlQuery insert = db.Prepare(QStringLiteral("INSERT INTO UserRights (UID, RightKey, Allowed) VALUES (?, ?, -1)"));
    for (const QString& key : granted) db.Run(insert, {uid, key});
    tx.Commit();
}

std::optional<Refusal> ChangeAdminPassword(Database& db, const QString& previous, const QString& fresh,
                                           const QString& confirm) {
    // The previous password is checked first, so a wrong one is reported even when the new pair
    // also differs.
    if (!VerifyAdministratorPassword(db, previous))
        return Refusal{Icon::Error, QStringLiteral("Invalid"), QStringLiteral("Previous password is  invalid. Can't Change."), QStringLiteral("Text7")};
    if (fresh != confirm)
        return Refusal{Icon::Error, QStringLiteral("Password"), QStringLiteral("Confirm password does not match. Retry it please"), QStringLiteral("Text9")};
    if (auto refusal = SetAdministratorPassword(db, fresh)) {
        // The refusal text from SetAdministratorPassword is kept, and only the focus moves to
        // Text8.
        refusal->focus = QStringLiteral("Text8");
        return refusal;
    }
    return std::nullopt;
}

std::optional<Refusal> ChangeOwnPassword(Database& db, const Session& session, const QString& old, const QString& fresh,
                                         const QString& confirm) {
    const QString hash = db.Scalar(QStringLiteral("SELECT PW FROM USR WHERE UID=?"), {session.currentUserId}).toString();
    // The old password is accepted as typed or trimmed. A missing user gives an empty hash, which
    // VerifyPassword always refuses.
    if (!VerifyPassword(hash, old) && !VerifyPassword(hash, old.trimmed()))
        return Refusal{Icon::Error, QStringLiteral("Invalid Password"), QStringLiteral("Previous Password incorrect"), QStringLiteral("Text1")};
    if (fresh != confirm)
        return Refusal{Icon::Error, QStringLiteral("Invalid Password"),
                       QStringLiteral("Confirm Password does not match the new password"), QStringLiteral("Text2")};
    // The new password is hashed exactly as entered; it is not trimmed.
    db.Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=?"), {HashPassword(fresh), session.currentUserId});
    return std::nullopt;
}

}  // namespace vantora
