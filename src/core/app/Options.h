#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

#include "common/Refusal.h"

namespace vantora {

class Database;
struct Session;

// The settings of the Options screen.
struct OptionsValues {
    QString softwareId;        // row 2 Valu3; blank leaves it as it is
    int maxRunningDeals = 1;   // row 2 Valu5
    bool largeReceipt = false; // row 3 Valu2
    int sideMenuGroup = 2;     // row 4 Valu1: 0 Main .. 5 Reports
    QString backupFolder;      // row 4 Valu2
    bool remindBefore = false, remindOnDue = false, remindAfter = false;  // row 10 Valu1..3
    int daysBefore = 3, daysAfter = 2;                                    // row 10 Valu4, Valu5
    QTime sendFrom = QTime(14, 0), sendTo = QTime(15, 0);                // row 11 Valu1, Valu2
    bool remindGuarantor = false;  // the first guarantor told of an installment overdue by more than
    int guarantorDays = 7;         // this many days (row 12 Valu1, Valu2)
    QString customerAffirmation, guarantorAffirmation;                    // rows 1 and 2 Valu6
};

// Writes the defaults of the settings that are empty (what opening the screen does).
void WriteOptionDefaults(Database& db, const QString& defaultBackupFolder);
OptionsValues LoadOptions(Database& db);

// Saves the first tab; a backup folder longer than its setting holds is refused before anything is
// written. Every setting is saved; the sending times only when the start is not later
// than the end, otherwise the refusal is returned and the times stay as they were. The session
// takes the new workers switch and running-deal limit.
std::optional<Refusal> SaveOptions(Database& db, Session& session, const OptionsValues& values);
// An affirmation text; blank text is refused.
enum class Affirmation { Customer, Guarantor };
std::optional<Refusal> SaveAffirmation(Database& db, Affirmation which, const QString& text);
// The folder of a file picked with "Set Location", with its trailing separator.
QString FolderOfPickedFile(const QString& filePath);
// "Set Location" keeps the new backup folder at once (row 4 Valu2); a folder longer than the
// setting holds is refused and the old one kept.
std::optional<Refusal> SaveBackupFolder(Database& db, const QString& folder);

// Business information of settings row 1.
struct BusinessInfoInput {
    QString owner, name, address, contact;
};
// The four values of settings row 1; empty when the row is missing.
BusinessInfoInput LoadBusinessInfoInput(Database& db);
// Blank fields, then a text longer than its setting holds.
std::optional<Refusal> ValidateBusinessInfo(const BusinessInfoInput& input);
void SaveBusinessInfo(Database& db, Session& session, const BusinessInfoInput& input);

// The logo: its bytes kept in settings row 1, appended in chunks of 10000 bytes, and the file the
// report header shows, VantoraMono.jpg or VantoraMono.jpeg in the logo folder.
QList<int> LogoChunkSizes(qsizetype size);
void StoreLogo(Database& db, const QByteArray& bytes);
QString MonoFolder(const QString& dataDir);   // C:\Mono on Windows, <data dir>/Mono elsewhere
// The logo file, its extension in any letter case; when both a .jpg and a .jpeg are there, the newer.
// Empty when there is none.
QString LogoFile(const QString& dataDir);
// Makes the picked picture the logo: its bytes go into settings row 1 and the logo file is
// replaced in one step (the old file stays until the new one takes its name), named VantoraMono
// with the picked file's extension in lower case. Either both change or neither: false with the
// system's reason in *error when the file could not be written. Throws DbError.
bool SaveLogo(Database& db, const QString& dataDir, const QByteArray& bytes, const QString& pickedName, QString* error);
// The logo file; when it is missing, first written again from the copy in settings row 1. Empty
// when there is no logo. Throws DbError.
QString RestoreLogoFile(Database& db, const QString& dataDir);

}  // namespace vantora
