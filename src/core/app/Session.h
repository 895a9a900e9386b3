#pragma once

#include <QSet>
#include <QString>

namespace vantora {

class Database;

// Who is signed in and the settings every screen reads, for the life of the program.
struct Session {
    qint64 currentUserId = 0;
    QString currentUserName;
    QSet<QString> userRightsSet;  // upper case, trimmed
    bool isLoggedIn = false;
    QString businessOwner = QStringLiteral("Owner Name");
    QString businessName = QStringLiteral("Business Name");
    QString businessAddress = QStringLiteral("Your Address");
    QString businessContact = QStringLiteral("Contact #");
    int softwareId = 0;        // 1 switches the workers module on
    int maxRunningDeals = 1;
    QString computerName;      // "[ name ]"
    int messageStage = 0;

    // True when the signed-in user holds the right; the key is compared trimmed, in any case.
    bool HasRight(const QString& key) const;
};

// Refills the rights of the signed-in user.
void LoadUserRights(Database& db, Session& session);
// Business name, owner, address and phone from settings row 1, or the defaults.
void LoadBusinessInfo(Database& db, Session& session);
// The workers switch, the running-deal limit, the computer name and today's reminder stage.
void LoadSessionSettings(Database& db, Session& session);

QString ProgramVersionText();  // "Version   : 1.00"

// The user name that last signed in on this computer, "Admin" until someone has.
QString RememberedUserName();
void RememberUserName(const QString& name);

}  // namespace vantora
