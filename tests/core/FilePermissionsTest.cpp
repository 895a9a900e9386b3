/*
 * Tests that the folders the program creates are rwx------ and that its files carry no group or
 * other bits. This covers the data folder, the database folders, the report picture's folder and
 * the mono logo folder, plus the SQLite files, the report picture and the logo. The temporary home
 * is first opened to group and others, so the owner-only modes must be set by the program itself.
 * On SQLite, a write is made before the database file and its -wal and -shm companions are
 * checked. On Postgres, the test drops its schema at the end.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "app/Options.h"
#include "app/Startup.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Pictures.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// The six group and other bits; a file passes when none of them is set.
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;

// The mode bits as "rwx------".
std::string Mode(const QString& path) {
    const QFile::Permissions p = QFileInfo(path).permissions();
    std::string text;
    // Owner, group and other in that order; each bit that is set gives its letter, and each one
    // that is not gives "-".
    for (auto [bit, c] : {std::pair{QFile::ReadOwner, 'r'}, {QFile::WriteOwner, 'w'}, {QFile::ExeOwner, 'x'},
                          {QFile::ReadGroup, 'r'}, {QFile::WriteGroup, 'w'}, {QFile::ExeGroup, 'x'},
                          {QFile::ReadOther, 'r'}, {QFile::WriteOther, 'w'}, {QFile::ExeOther, 'x'}})
        text += (p & bit) ? c : '-';
    return text;
}

}  // namespace

// Identity-card pictures live in these files: nobody but the account that runs the program may
// read them.
TEST(OwnerOnlyFiles, TheDatabaseAndTheFoldersTheProgramMakesAreTheOwnersOnly) {
    QTemporaryDir home;
    ASSERT_TRUE(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QString dataDir = QDir(home.path()).filePath(QStringLiteral("Vantora"));
    const ConnectionSpec connection = TestConnection(dataDir);
    StartupResult start = OpenAndUpgrade(connection, dataDir);
    Database& db = *start.db;

    QStringList folders = {dataDir, QDir(dataDir).filePath(QStringLiteral("Database")),
                           QDir(dataDir).filePath(QStringLiteral("Database/Charts"))};
    QStringList files;
    if (connection.backend == Backend::Sqlite) {
        db.Exec(QStringLiteral("INSERT INTO ExpHD (HID, HName) VALUES (?, ?)"), {7, QStringLiteral("Rent")});
        files << connection.sqliteFile << connection.sqliteFile + QStringLiteral("-wal") << connection.sqliteFile + QStringLiteral("-shm");
    }

    // A picture shown in a report, and the logo.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString jpg = QDir(home.path()).filePath(QStringLiteral("card.jpg"));
    ASSERT_TRUE(picture.save(jpg));
    db.Exec(QStringLiteral("INSERT INTO Customers (CID, CName, Balance, Status) VALUES (1, 'A', 0, 1)"));
    // An empty optional means the picture was stored for customer 1.
    ASSERT_FALSE(StorePicture(db, 1, 1, jpg).has_value());
    // The picture is written out for a report; an empty path would mean nothing was written. The
    // file and its folder are both checked.
    const QString shown = WriteReportPicture(db, 1, 1, dataDir);
    ASSERT_FALSE(shown.isEmpty());
    files << shown;
    folders << QFileInfo(shown).absolutePath();
    QFile picked(jpg);
    ASSERT_TRUE(picked.open(QIODevice::ReadOnly));
    QString error;
    // The logo is saved from the same JPEG bytes, and on failure the error text is shown.
    ASSERT_TRUE(SaveLogo(db, dataDir, picked.readAll(), QStringLiteral("card.jpg"), &error)) << error.toStdString();
    folders << MonoFolder(dataDir);
    files << LogoFile(dataDir);

    for (const QString& folder : folders) {
        ASSERT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        // Folders must match the mode exactly.
        EXPECT_EQ(Mode(folder), "rwx------") << folder.toStdString();
    }
    for (const QString& file : files) {
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        // Files are checked only for the absence of group and other bits, so any owner bits are
        // accepted.
        EXPECT_EQ(QFileInfo(file).permissions() & kOthers, QFile::Permissions()) << file.toStdString() << " " << Mode(file);
    }
    if (connection.backend == Backend::Postgres)
        db.Exec(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(connection.schema));
}
