/*
 * Reads and writes the Options screen, the business information and the logo. Settings are text in
 * Sysop rows keyed by NBR, in columns Valu1 to Valu6. WriteOptionDefaults fills blank settings,
 * LoadOptions parses them into OptionsValues, and SaveOptions writes them back and mirrors some
 * into the session. The logo lives twice: as a file in the Mono folder and as bytes with their
 * length in Sysop row 1. SaveLogo writes both under one transaction, and RestoreLogoFile rebuilds
 * the file from the stored bytes when no file is on disk.
 */
#include "app/Options.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/TextNumbers.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "data/TextLengths.h"
#include "reminders/ReminderSettings.h"

namespace vantora {
namespace {
// The column name is spliced in with arg because a column cannot be bound, and arg fills all three
// %1 places. Only a null or empty value is replaced, so a setting already chosen survives.
void DefaultWhenEmpty(Database& db, int group, const char* column, const QString& value) {
    db.Exec(QStringLiteral("UPDATE Sysop SET %1=? WHERE NBR=? AND (%1 IS NULL OR %1='')").arg(QLatin1String(column)), {value, group});
}
// Flags are stored as "1" or "0". LoadOptions treats any nonzero leading number as on.
QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
std::optional<Refusal> CheckBackupFolderLength(const QString& folder) {
    return CheckTextLengths({{folder, "Sysop", "Valu2", "Backup Location", "txtLoc"}});
}
}  // namespace

// All defaults go in one transaction. LoadOptions reads row 10 Valu4 "3" and Valu5 "2" as the days
// before and after. Row 11 holds the sending window as 12-hour text, here 02:00:00 PM to 03:00:00
// PM.
void WriteOptionDefaults(Database& db, const QString& defaultBackupFolder) {
    Transaction tx(db);
    DefaultWhenEmpty(db, 3, "Valu2", QStringLiteral("0"));
    DefaultWhenEmpty(db, 4, "Valu1", QStringLiteral("2"));
    DefaultWhenEmpty(db, 4, "Valu2", defaultBackupFolder);
    DefaultWhenEmpty(db, 10, "Valu1", QStringLiteral("0"));
    DefaultWhenEmpty(db, 10, "Valu2", QStringLiteral("0"));
    DefaultWhenEmpty(db, 10, "Valu3", QStringLiteral("0"));
    DefaultWhenEmpty(db, 10, "Valu4", QStringLiteral("3"));
    DefaultWhenEmpty(db, 10, "Valu5", QStringLiteral("2"));
    DefaultWhenEmpty(db, 11, "Valu1", QStringLiteral("02:00:00 PM"));
    DefaultWhenEmpty(db, 11, "Valu2", QStringLiteral("03:00:00 PM"));
    tx.Commit();
}

// Numbers and flags are parsed with LeadingInt from the stored text. An empty software id reads as
// "0".
OptionsValues LoadOptions(Database& db) {
    OptionsValues v;
    auto text = [&db](int group, const char* column) { return SettingText(db, group, QLatin1String(column)); };
    v.customerAffirmation = text(1, "Valu6");
    v.guarantorAffirmation = text(2, "Valu6");
    v.maxRunningDeals = static_cast<int>(LeadingInt(text(2, "Valu5")));
    v.softwareId = text(2, "Valu3").isEmpty() ? QStringLiteral("0") : text(2, "Valu3");
    v.largeReceipt = LeadingInt(text(3, "Valu2")) != 0;
    v.sideMenuGroup = static_cast<int>(LeadingInt(text(4, "Valu1")));
    v.backupFolder = text(4, "Valu2");
    v.remindBefore = LeadingInt(text(10, "Valu1")) != 0;
    v.remindOnDue = LeadingInt(text(10, "Valu2")) != 0;
    v.remindAfter = LeadingInt(text(10, "Valu3")) != 0;
    v.daysBefore = static_cast<int>(LeadingInt(text(10, "Valu4")));
    v.daysAfter = static_cast<int>(LeadingInt(text(10, "Valu5")));
    const QTime from = ParseTimeOfDay(text(11, "Valu1"));
    const QTime to = ParseTimeOfDay(text(11, "Valu2"));
    // A time that does not parse leaves the default already held in OptionsValues.
    if (from.isValid()) v.sendFrom = from;
    if (to.isValid()) v.sendTo = to;
    const ReminderSettings reminders = LoadReminderSettings(db);
    v.remindGuarantor = reminders.guarantor;
    v.guarantorDays = reminders.guarantorDays;
    return v;
}

// The folder length is checked before the transaction starts, so a too-long folder writes nothing.
// A blank software id or blank backup folder keeps the stored value, and in the software id's case
// also keeps the session's copy.
std::optional<Refusal> SaveOptions(Database& db, Session& session, const OptionsValues& v) {
    if (auto tooLong = CheckBackupFolderLength(v.backupFolder)) return tooLong;
    Transaction tx(db);
    if (!v.softwareId.trimmed().isEmpty()) {
        const qint64 id = LeadingInt(v.softwareId);
        SetSetting(db, 2, QStringLiteral("Valu3"), QString::number(id));
        // The session copies are set as each value is written, ahead of the commit.
        session.softwareId = static_cast<int>(id);
    }
    SetSetting(db, 2, QStringLiteral("Valu5"), QString::number(v.maxRunningDeals));
    session.maxRunningDeals = v.maxRunningDeals;
    SetSetting(db, 3, QStringLiteral("Valu2"), Flag(v.largeReceipt));
    SetSetting(db, 4, QStringLiteral("Valu1"), QString::number(v.sideMenuGroup));
    if (!v.backupFolder.isEmpty()) SetSetting(db, 4, QStringLiteral("Valu2"), v.backupFolder);
    SetSetting(db, 10, QStringLiteral("Valu1"), Flag(v.remindBefore));
    SetSetting(db, 10, QStringLiteral("Valu2"), Flag(v.remindOnDue));
    SetSetting(db, 10, QStringLiteral("Valu3"), Flag(v.remindAfter));
    SetSetting(db, 10, QStringLiteral("Valu4"), QString::number(v.daysBefore));
    SetSetting(db, 10, QStringLiteral("Valu5"), QString::number(v.daysAfter));
    SaveGuarantorReminder(db, v.remindGuarantor, v.guarantorDays);
    std::optional<Refusal> refusal;
    // A start time later than the end time keeps only the two stored times. Every other setting is
    // still written and committed, and the refusal comes back after the commit.
    if (v.sendFrom > v.sendTo) {
        refusal = Refusal{Icon::Error, QStringLiteral("Timing ??"),
                          QStringLiteral("Staring time is later than Ending Time. Correct it Please."), QStringLiteral("DTP1")};
    } else {
        SetSetting(db, 11, QStringLiteral("Valu1"), FormatTime12(v.sendFrom));
        SetSetting(db, 11, QStringLiteral("Valu2"), FormatTime12(v.sendTo));
    }
    tx.Commit();
    return refusal;
}

// The customer text goes to row 1 Valu6 and the guarantor text to row 2 Valu6. A blank is refused
// with focus on its box, while other text is stored untrimmed.
std::optional<Refusal> SaveAffirmation(Database& db, Affirmation which, const QString& text) {
    const bool customer = which == Affirmation::Customer;
    if (text.trimmed().isEmpty())
        return Refusal{Icon::Warning, QStringLiteral("Blank?"), QStringLiteral("Blank text can not be saved."),
                       customer ? QStringLiteral("txtCAff") : QStringLiteral("txtGAff")};
    SetSetting(db, customer ? 1 : 2, QStringLiteral("Valu6"), text);
    return std::nullopt;
}

// Returns the absolute folder of the file in native separators, always ending in exactly one
// separator. For example, "/home/u/pics/a.jpg" gives "/home/u/pics/" on Linux.
QString FolderOfPickedFile(const QString& filePath) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(filePath).absolutePath());
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

// An empty folder passes the length check and leaves the stored folder unchanged.
std::optional<Refusal> SaveBackupFolder(Database& db, const QString& folder) {
    if (auto tooLong = CheckBackupFolderLength(folder)) return tooLong;
    if (!folder.isEmpty()) SetSetting(db, 4, QStringLiteral("Valu2"), folder);
    return std::nullopt;
}

// A missing row gives an empty input. Valu1 to Valu4 fill the fields in order: owner, name,
// address, contact.
BusinessInfoInput LoadBusinessInfoInput(Database& db) {
    QSqlQuery row = db.Exec(QStringLiteral("SELECT Valu1, Valu2, Valu3, Valu4 FROM Sysop WHERE NBR=1"));
    if (!row.next()) return {};
    return {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(), row.value(3).toString()};
}

// All four fields must be filled. They are checked in the order owner, name, address, contact, and
// the first blank one is refused. Lengths are checked only once all four are present.
std::optional<Refusal> ValidateBusinessInfo(const BusinessInfoInput& in) {
    struct Check { const QString* value; const char* text; const char* title; const char* focus; };
    const Check checks[] = {
        {&in.owner, "Enter Owner Name please.", "Owner Name", "txtOwner"},
        {&in.name, "Enter Business Name please.", "Business Name", "txtBName"},
        {&in.address, "Enter Address please.", "Business Address", "txtAdd"},
        {&in.contact, "Enter Contact please.", "Contact", "txtContact"},
    };
    for (const Check& c : checks) {
        if (c.value->trimmed().isEmpty())
            return Refusal{Icon::Warning, QLatin1String(c.title), QLatin1String(c.text), QLatin1String(c.focus)};
    }
    return CheckTextLengths({{in.owner, "Sysop", "Valu1", "Owner Name", "txtOwner"},
                             {in.name, "Sysop", "Valu2", "Business Name", "txtBName"},
                             {in.address, "Sysop", "Valu3", "Business Address", "txtAdd"},
                             {in.contact, "Sysop", "Valu4", "Contact", "txtContact"}});
}

// The session takes the new values only after the commit.
void SaveBusinessInfo(Database& db, Session& session, const BusinessInfoInput& in) {
    Transaction tx(db);
    if (!db.Scalar(QStringLiteral("SELECT 1 FROM Sysop WHERE NBR=1")).isValid())
        db.Exec(QStringLiteral("INSERT INTO Sysop (NBR) VALUES (1)"));
    db.Exec(QStringLiteral("UPDATE Sysop SET Valu1=?, Valu2=?, Valu3=?, Valu4=? WHERE NBR=1"),
            {in.owner, in.name, in.address, in.contact});
    tx.Commit();
    session.businessOwner = in.owner;
    session.businessName = in.name;
    session.businessAddress = in.address;
    session.businessContact = in.contact;
}

// Splits a size into pieces of at most 10000. For example, 25000 gives 10000, 10000, 5000, and
// zero or less gives no pieces.
QList<int> LogoChunkSizes(qsizetype size) {
    QList<int> chunks;
    for (qsizetype left = size; left > 0; left -= 10000) chunks << static_cast<int>(qMin<qsizetype>(left, 10000));
    return chunks;
}

// Appending each piece in turn rebuilds the whole input. ImgLn stores its size as text so
// RestoreLogoFile can tell a whole copy from a partial one. Empty input writes nothing.
void StoreLogo(Database& db, const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    QByteArray stored;
    qsizetype at = 0;
    for (int chunk : LogoChunkSizes(bytes.size())) {
        stored.append(bytes.mid(at, chunk));
        at += chunk;
    }
    Transaction tx(db);
    if (!db.Scalar(QStringLiteral("SELECT 1 FROM Sysop WHERE NBR=1")).isValid())
        db.Exec(QStringLiteral("INSERT INTO Sysop (NBR) VALUES (1)"));
    db.Exec(QStringLiteral("UPDATE Sysop SET ImgLn=?, Img=? WHERE NBR=1"), {QString::number(bytes.size()), stored});
    tx.Commit();
}

// On Windows the folder is fixed and dataDir is ignored; elsewhere it is "Mono" under the data
// folder.
QString MonoFolder(const QString& dataDir) {
#ifdef Q_OS_WIN
    Q_UNUSED(dataDir);
    return QStringLiteral("C:/Mono");
#else
    return QDir(dataDir).filePath(QStringLiteral("Mono"));
#endif
}

namespace {
// Index 0 is used for .jpg and any other suffix, and index 1 only for .jpeg.
const QLatin1String kLogoNames[] = {QLatin1String("VantoraMono.jpg"), QLatin1String("VantoraMono.jpeg")};

// Writes the logo under its name in the folder through a temporary file that then takes the name,
// so the old file is replaced at once and never removed first. Not yet committed: the caller
// commits it, or drops it by letting it go.
bool OpenLogoWrite(QSaveFile& file, const QByteArray& bytes, QString* error) {
    // A short write counts as failure. cancelWriting drops the temporary file, so the target is
    // left as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) return true;
    *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
    file.cancelWriting();
    return false;
}

// Commit moves the written temporary file into the target name. On failure the error names the
// target and the reason.
bool CommitLogoWrite(QSaveFile& file, QString* error) {
    if (file.commit()) return true;
    *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
    return false;
}

// With the new logo in place, the logo files under the other names go.
void RemoveOtherLogoFiles(const QString& folder, const QString& kept) {
    // A file matches when it equals either logo name in any letter case. QFileInfo comparison
    // keeps the just-written target and removes every other match.
    QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        bool logo = false;
        for (const QLatin1String& name : kLogoNames) logo = logo || entry.compare(name, Qt::CaseInsensitive) == 0;
        if (logo && QFileInfo(dir.filePath(entry)) != QFileInfo(kept)) dir.remove(entry);
    }
}
}  // namespace

// When both exact names exist, the newer one wins. If neither exists, any letter case of either
// name is accepted, otherwise the result is empty.
QString LogoFile(const QString& dataDir) {
    const QDir mono(MonoFolder(dataDir));
    // The names the program writes, each looked at in one step; a replacement in progress leaves
    // the old or the new one, and the newer is the logo.
    QString found;
    QDateTime foundTime;
    for (const QLatin1String& name : kLogoNames) {
        const QFileInfo file(mono.filePath(name));
        if (!file.isFile()) continue;
        const QDateTime time = file.lastModified();
        if (found.isEmpty() || time > foundTime) {
            found = file.filePath();
            foundTime = time;
        }
    }
    if (!found.isEmpty()) return found;
    // A name in other letter cases, as an older version could leave it.
    const QStringList entries = mono.entryList(QDir::Files | QDir::Hidden);
    for (const QLatin1String& name : kLogoNames)
        for (const QString& entry : entries)
            if (entry.compare(name, Qt::CaseInsensitive) == 0) return mono.filePath(entry);
    return {};
}

// The steps run in order: write the temporary file, store the bytes inside a transaction, move the
// file into place, then commit. If the file step fails, returning without Commit drops the stored
// copy. The other logo names are removed only after both steps succeed.
bool SaveLogo(Database& db, const QString& dataDir, const QByteArray& bytes, const QString& pickedName, QString* error) {
    if (bytes.isEmpty()) {
        *error = QStringLiteral("%1: the picture is empty.").arg(QDir::toNativeSeparators(pickedName));
        return false;
    }
    const QString folder = MonoFolder(dataDir);
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("The logo folder %1 could not be created.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // For example, "logo.JPEG" is saved as VantoraMono.jpeg and "logo.png" as VantoraMono.jpg. The
    // bytes themselves are written unchanged.
    const bool jpeg = QFileInfo(pickedName).suffix().compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
    const QString target = QDir(folder).filePath(kLogoNames[jpeg ? 1 : 0]);
    QSaveFile file(target);
    if (!OpenLogoWrite(file, bytes, error)) return false;
    Transaction tx(db);
    StoreLogo(db, bytes);
    if (!CommitLogoWrite(file, error)) return false;  // the stored copy rolls back with it
    tx.Commit();
    RemoveOtherLogoFiles(folder, target);
    return true;
}

// A logo file already on disk wins over the stored copy and is returned as found. Any failure
// returns an empty path.
QString RestoreLogoFile(Database& db, const QString& dataDir) {
    const QString present = LogoFile(dataDir);
    if (!present.isEmpty()) return present;
    QSqlQuery row = db.Exec(QStringLiteral("SELECT ImgLn, Img FROM Sysop WHERE NBR=1"));
    if (!row.next()) return {};
    const QByteArray bytes = row.value(1).toByteArray();
    // Only a whole copy is written back.
    if (bytes.isEmpty() || LeadingInt(row.value(0).toString()) != bytes.size()) return {};
    if (!QDir().mkpath(MonoFolder(dataDir))) return {};
    QSaveFile file(QDir(MonoFolder(dataDir)).filePath(kLogoNames[0]));
    QString error;
    if (!OpenLogoWrite(file, bytes, &error) || !CommitLogoWrite(file, &error)) return {};
    // The path is looked up again through LogoFile, so it is the same one later calls will find.
    return LogoFile(dataDir);
}

}  // namespace vantora
