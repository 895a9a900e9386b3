/*
 * Fills the shared Session from the database and keeps the last user name in per-user QSettings.
 * Rights are stored as a trimmed upper-case set, so HasRight matches keys whatever their case or
 * spacing. Business details come from Sysop row 1, with placeholders when that row is missing. The
 * workers switch, the running-deal limit and the reminder stage come from numbered settings rows.
 */
#include "app/Session.h"

#include <QSysInfo>
#include <QSettings>
#include <QSqlQuery>

#include "common/TextNumbers.h"
#include "data/Database.h"
#include "data/Settings.h"

namespace vantora {
namespace {
QSettings UserStore() { return QSettings(QStringLiteral("Qorm"), QStringLiteral("SoftUser")); }
const QString kUserKey = QStringLiteral("QormUser");
}  // namespace

bool Session::HasRight(const QString& key) const { return userRightsSet.contains(key.trimmed().toUpper()); }

void LoadUserRights(Database& db, Session& session) {
    session.userRightsSet.clear();
    // The set is cleared first, so loading another user replaces the old rights. Every stored row
    // counts here, whatever its Allowed column holds.
    QSqlQuery rows = db.Exec(QStringLiteral("SELECT RightKey FROM UserRights WHERE UID=?"), {session.currentUserId});
    while (rows.next()) session.userRightsSet.insert(rows.value(0).toString().trimmed().toUpper());
}

void LoadBusinessInfo(Database& db, Session& session) {
    QSqlQuery row = db.Exec(QStringLiteral("SELECT Valu1, Valu2, Valu3, Valu4 FROM Sysop WHERE NBR=1"));
    // Without row 1, all four fields go back to the placeholders the struct starts with, so a
    // business loaded earlier does not linger.
    if (!row.next()) {
        session.businessOwner = QStringLiteral("Owner Name");
        session.businessName = QStringLiteral("Business Name");
        session.businessAddress = QStringLiteral("Your Address");
        session.businessContact = QStringLiteral("Contact #");
        return;
    }
    session.businessOwner = row.value(0).toString();
    session.businessName = row.value(1).toString();
    session.businessAddress = row.value(2).toString();
    session.businessContact = row.value(3).toString();
}

void LoadSessionSettings(Database& db, Session& session) {
    session.computerName = QStringLiteral("[ ") + QSysInfo::machineHostName() + QStringLiteral(" ]");
    session.softwareId = static_cast<int>(LeadingInt(SettingText(db, 2, QStringLiteral("Valu3"))));
    // Only the low byte of the leading number is kept: a stored 300 becomes 44.
    session.maxRunningDeals = static_cast<int>(LeadingInt(SettingText(db, 2, QStringLiteral("Valu5"))) & 0xFF);
    session.messageStage = static_cast<int>(LeadingInt(SettingText(db, 11, QStringLiteral("Valu3"))));
}

QString ProgramVersionText() {
    // Minor and revision are joined without a dot, and missing parts count as 0, so "1.0.0" shows
    // as "1.00" and "2" as "2.00".
    const QStringList parts = QStringLiteral(VANTORA_VERSION).split(QLatin1Char('.'));
    const QString minor = parts.size() > 1 ? parts[1] : QStringLiteral("0");
    const QString revision = parts.size() > 2 ? parts[2] : QStringLiteral("0");
    return QStringLiteral("Version   : ") + parts.value(0) + QLatin1Char('.') + minor + revision;
}

QString RememberedUserName() {
    QSettings store = UserStore();
    const QString name = store.value(kUserKey).toString();
    // On the first call on a computer, "Admin" is written to the store so later calls find a
    // stored name.
    if (!name.isEmpty()) return name;
    store.setValue(kUserKey, QStringLiteral("Admin"));
    return QStringLiteral("Admin");
}

void RememberUserName(const QString& name) { UserStore().setValue(kUserKey, name); }

}  // namespace vantora
