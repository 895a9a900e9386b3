#include "app/Options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/Files.h"
#include "common/TextNumbers.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "data/TextLengths.h"

namespace vantora {
namespace {
void DefaultWhenEmpty(Database& db, int group, const char* column, const QString& value) {
    db.Exec(QStringLiteral("UPDATE Sysop SET %1=? WHERE NBR=? AND (%1 IS NULL OR %1='')").arg(QLatin1String(column)), {value, group});
}
QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
std::optional<Refusal> CheckBackupFolderLength(const QString& folder) {
    return CheckTextLengths({{folder, "Sysop", "Valu2", "Backup Location", "txtLoc"}});
}
}  // namespace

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
    if (from.isValid()) v.sendFrom = from;
    if (to.isValid()) v.sendTo = to;
    return v;
}

std::optional<Refusal> SaveOptions(Database& db, Session& session, const OptionsValues& v) {
    if (auto tooLong = CheckBackupFolderLength(v.backupFolder)) return tooLong;
    Transaction tx(db);
    if (!v.softwareId.trimmed().isEmpty()) {
        const qint64 id = LeadingInt(v.softwareId);
        SetSetting(db, 2, QStringLiteral("Valu3"), QString::number(id));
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
    std::optional<Refusal> refusal;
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

std::optional<Refusal> SaveAffirmation(Database& db, Affirmation which, const QString& text) {
    const bool customer = which == Affirmation::Customer;
    if (text.trimmed().isEmpty())
        return Refusal{Icon::Warning, QStringLiteral("Blank?"), QStringLiteral("Blank text can not be saved."),
                       customer ? QStringLiteral("txtCAff") : QStringLiteral("txtGAff")};
    SetSetting(db, customer ? 1 : 2, QStringLiteral("Valu6"), text);
    return std::nullopt;
}

QString FolderOfPickedFile(const QString& filePath) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(filePath).absolutePath());
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

std::optional<Refusal> SaveBackupFolder(Database& db, const QString& folder) {
    if (auto tooLong = CheckBackupFolderLength(folder)) return tooLong;
    if (!folder.isEmpty()) SetSetting(db, 4, QStringLiteral("Valu2"), folder);
    return std::nullopt;
}

BusinessInfoInput LoadBusinessInfoInput(Database& db) {
    QSqlQuery row = db.Exec(QStringLiteral("SELECT Valu1, Valu2, Valu3, Valu4 FROM Sysop WHERE NBR=1"));
    if (!row.next()) return {};
    return {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(), row.value(3).toString()};
}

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

QList<int> LogoChunkSizes(qsizetype size) {
    QList<int> chunks;
    for (qsizetype left = size; left > 0; left -= 10000) chunks << static_cast<int>(qMin<qsizetype>(left, 10000));
    return chunks;
}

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

QString MonoFolder(const QString& dataDir) {
#ifdef Q_OS_WIN
    Q_UNUSED(dataDir);
    return QStringLiteral("C:/Mono");
#else
    return QDir(dataDir).filePath(QStringLiteral("Mono"));
#endif
}

QString LogoFile(const QString& dataDir) {
    const QDir mono(MonoFolder(dataDir));
    for (const char* name : {"VantoraMono.jpg", "VantoraMono.jpeg"})
        if (mono.exists(QLatin1String(name))) return mono.filePath(QLatin1String(name));
    return {};
}

bool InstallLogoFile(const QString& sourcePath, const QString& dataDir) {
    const QString folder = MonoFolder(dataDir);
    if (!QDir().mkpath(folder)) return false;
    const QFileInfo source(sourcePath);
    const QString target = QDir(folder).filePath(source.fileName());
    if (QFileInfo(target) != source) {
        QFile::remove(target);
        if (!QFile::copy(sourcePath, target)) return false;
    }
    const QString stem = source.fileName().section(QLatin1Char('.'), 0, 0);
    if (stem == QLatin1String("VantoraMono")) return true;
    return ReplaceInFileNames(folder, stem, QStringLiteral("VantoraMono"));
}

}  // namespace vantora
