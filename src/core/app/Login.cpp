/*
 * Handles sign-in and the first-start setup. LGN matches the user by name and checks the password
 * against the stored hash with VerifyPassword, then fills the session. NeedsFirstStartSetup
 * decides whether CompleteFirstStart must run. CompleteFirstStart validates the form, then in one
 * transaction stores the first user's hash, the administrator hash in settings row 6 Valu2, and
 * the business fields in Sysop row 1. Passwords reach the database only as HashPassword output.
 */
#include "app/Login.h"

#include <QSqlQuery>

#include "app/Passwords.h"
#include "app/Session.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "data/TextLengths.h"

namespace vantora {
namespace {
// One refusal serves every failed login, so the box never tells whether the name exists. Focus
// goes to the password box TXTPW.
Refusal LoginRefused() {
    return Refusal{Icon::Error, QStringLiteral("Login"), QStringLiteral("User name or Password is incorrect. Can not login."),
                   QStringLiteral("TXTPW")};
}
}  // namespace

// Several users may match the name without regard to case. They are tried in UID order, and the
// first whose hash verifies decides the result, so an inactive match refuses even if a later row
// would pass.
std::optional<Refusal> LGN(Database& db, Session& session, const QString& userName, const QString& password) {
    QSqlQuery users = db.Exec(
        QStringLiteral("SELECT UID, UName, PW, Act FROM USR WHERE %1 ORDER BY UID").arg(db.dialect().EqualsCI(QStringLiteral("UName"))),
        {userName.trimmed()});
    while (users.next()) {
        if (!VerifyPassword(users.value(2).toString(), password)) continue;
        if (users.value(3).toInt() == 0) return LoginRefused();  // a deactivated user cannot sign in
        session.currentUserId = users.value(0).toLongLong();
        session.currentUserName = users.value(1).toString();
        // Rights are loaded before isLoggedIn turns true, so a session marked logged in already
        // has its rights.
        LoadUserRights(db, session);
        session.isLoggedIn = true;
        return std::nullopt;
    }
    return LoginRefused();
}

// Either lack is enough to require setup: no user with a non-empty stored password, or an empty
// administrator hash.
bool NeedsFirstStartSetup(Database& db) {
    const bool noUserPassword =
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM USR WHERE PW IS NOT NULL AND PW <> ''")).toLongLong() == 0;
    const bool noAdminPassword = SettingText(db, 6, QStringLiteral("Valu2")).isEmpty();
    return noUserPassword || noAdminPassword;
}

// The hash is taken of the trimmed text, and VerifyAdministratorPassword trims too, so "pw " and
// "pw" are the same password.
std::optional<Refusal> SetAdministratorPassword(Database& db, const QString& password) {
    if (password.trimmed().isEmpty())
        return Refusal{Icon::Error, QStringLiteral("Password"), QStringLiteral("The administrator password cannot be empty."), {}};
    SetSetting(db, 6, QStringLiteral("Valu2"), HashPassword(password.trimmed()));
    return std::nullopt;
}

bool VerifyAdministratorPassword(Database& db, const QString& password) {
    return VerifyPassword(SettingText(db, 6, QStringLiteral("Valu2")), password.trimmed());
}

// The user password is hashed exactly as given, with no trimming.
void SetUserPassword(Database& db, qint64 userId, const QString& password) {
    db.Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=?"), {HashPassword(password), userId});
}

// Checks run in screen order and the first failure returns with the box to focus. Nothing is
// written until every check passes.
std::optional<Refusal> CompleteFirstStart(Database& db, const FirstStartInput& in) {
    if (in.businessName.trimmed().isEmpty())
        return Refusal{Icon::Error, QStringLiteral("Name"), QStringLiteral("Enter the business name please."), QStringLiteral("txtBusiness")};
    if (in.ownerName.trimmed().isEmpty())
        return Refusal{Icon::Warning, QStringLiteral("Owner Name"),
                       QStringLiteral("Enter Owner Name please."), QStringLiteral("txtOwner")};
    // Lengths are checked on the trimmed values, which are what the UPDATE below stores.
    if (auto tooLong = CheckTextLengths(
            {{in.businessName.trimmed(), "Sysop", "Valu2", "Business Name", "txtBusiness"},
             {in.ownerName.trimmed(), "Sysop", "Valu1", "Owner Name", "txtOwner"},
             {in.address.trimmed(), "Sysop", "Valu3", "Business Address", "txtAdd"},
             {in.contact.trimmed(), "Sysop", "Valu4", "Contact", "txtContact"}}))
        return tooLong;
    if (in.userPassword.isEmpty())
        return Refusal{Icon::Error, QStringLiteral("Password"), QStringLiteral("Enter the password of user Admin please."), QStringLiteral("txtUserPW")};
    if (in.userPassword != in.userPasswordAgain)
        return Refusal{Icon::Error, QStringLiteral("Password"), QStringLiteral("Confirm password does not match. Retry it please"), QStringLiteral("txtUserPW2")};
    if (in.adminPassword.trimmed().isEmpty())
        return Refusal{Icon::Error, QStringLiteral("Password"), QStringLiteral("The administrator password cannot be empty."), QStringLiteral("txtAdminPW")};
    if (in.adminPassword != in.adminPasswordAgain)
        return Refusal{Icon::Error, QStringLiteral("Password"), QStringLiteral("Confirm password does not match. Retry it please"), QStringLiteral("txtAdminPW2")};
    Transaction tx(db);
    // The first user is the one with the lowest UID, read inside the transaction.
    const qint64 firstUser = db.Scalar(QStringLiteral("SELECT MIN(UID) FROM USR")).toLongLong();
    SetUserPassword(db, firstUser, in.userPassword);
    // Its refusal cannot occur here because adminPassword was already checked not blank.
    SetAdministratorPassword(db, in.adminPassword);
    // Row 1 is inserted when missing so the UPDATE always has a row to change.
    if (!db.Scalar(QStringLiteral("SELECT 1 FROM Sysop WHERE NBR=1")).isValid())
        db.Exec(QStringLiteral("INSERT INTO Sysop (NBR) VALUES (1)"));
    db.Exec(QStringLiteral("UPDATE Sysop SET Valu1=?, Valu2=?, Valu3=?, Valu4=? WHERE NBR=1"),
            {in.ownerName.trimmed(), in.businessName.trimmed(), in.address.trimmed(),
             in.contact.trimmed()});
    tx.Commit();
    return std::nullopt;
}

}  // namespace vantora
