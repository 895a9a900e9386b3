// The logo file written back from the copy kept in the settings.
#include <QDir>
#include <QFile>

#include "app/Options.h"
#include "fixtures/DbFixture.h"

namespace vantora::test {
namespace {

class Logo : public DbTest {
protected:
    // Each logo path lies in the folder that MonoFolder gives for the fixture's data directory, so
    // the tests can check both the .jpg and .jpeg names in the same place.
    QString Mono(const QString& name) const { return QDir(MonoFolder(DataDir())).filePath(name); }
    // A file that is missing or cannot be opened reads as an empty array, so a comparison against
    // expected bytes fails instead of throwing.
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The parent folders are made first. A failed ASSERT here leaves only this helper, and the
    // test goes on.
    void WriteFile(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(Logo, MissingFileIsWrittenBackOnlyFromAWholeStoredCopy) {
    // Nothing stored: nothing to write.
    EXPECT_TRUE(RestoreLogoFile(db(), DataDir()).isEmpty());
    EXPECT_FALSE(QFile::exists(Mono(QStringLiteral("VantoraMono.jpg"))));

    // The 25000 bytes follow i*31 % 251, so byte 1 is 31 and byte 9 is 279 % 251 = 28. A short,
    // shifted or zero-filled write would therefore not compare equal.
    QByteArray bytes(25000, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
    StoreLogo(db(), bytes);
    // A copy shorter than its recorded length is not a logo.
    db().Exec(QStringLiteral("UPDATE Sysop SET ImgLn='30000' WHERE NBR=1"));
    EXPECT_TRUE(RestoreLogoFile(db(), DataDir()).isEmpty());
    EXPECT_FALSE(QFile::exists(Mono(QStringLiteral("VantoraMono.jpg"))));

    // Once the recorded length matches the stored bytes, the copy is written as the .jpg name and
    // that path is returned.
    db().Exec(QStringLiteral("UPDATE Sysop SET ImgLn='25000' WHERE NBR=1"));
    EXPECT_EQ(RestoreLogoFile(db(), DataDir()), Mono(QStringLiteral("VantoraMono.jpg")));
    EXPECT_EQ(Bytes(Mono(QStringLiteral("VantoraMono.jpg"))), bytes);

    // A logo file that is there wins over the stored copy.
    ASSERT_TRUE(QFile::remove(Mono(QStringLiteral("VantoraMono.jpg"))));
    // Only the .jpeg name exists here, and it is returned as it is, without the stored bytes being
    // written to a .jpg file.
    WriteFile(Mono(QStringLiteral("VantoraMono.jpeg")), QByteArray("present"));
    EXPECT_EQ(RestoreLogoFile(db(), DataDir()), Mono(QStringLiteral("VantoraMono.jpeg")));
    EXPECT_EQ(Bytes(Mono(QStringLiteral("VantoraMono.jpeg"))), QByteArray("present"));
    EXPECT_FALSE(QFile::exists(Mono(QStringLiteral("VantoraMono.jpg"))));
}

TEST_F(Logo, SavedPictureReplacesTheFileAndTheStoredCopyTogether) {
    QString error;
    // The extension comes from the source name whatever its case, so "LOGO.JPEG" gives
    // VantoraMono.jpeg.
    ASSERT_TRUE(SaveLogo(db(), DataDir(), QByteArray("first"), QStringLiteral("C:/pics/LOGO.JPEG"), &error)) << error.toStdString();
    EXPECT_EQ(LogoFile(DataDir()), Mono(QStringLiteral("VantoraMono.jpeg")));
    // Saving under a .jpg name removes the earlier .jpeg file and puts the new bytes in Sysop.Img
    // of row NBR=1.
    ASSERT_TRUE(SaveLogo(db(), DataDir(), QByteArray("second"), QStringLiteral("logo.JPG"), &error)) << error.toStdString();
    EXPECT_EQ(LogoFile(DataDir()), Mono(QStringLiteral("VantoraMono.jpg")));
    EXPECT_FALSE(QFile::exists(Mono(QStringLiteral("VantoraMono.jpeg"))));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Img FROM Sysop WHERE NBR=1")).toByteArray(), QByteArray("second"));

    // The logo folder cannot be made: nothing changes and the reason is given.
    ASSERT_TRUE(QDir(MonoFolder(DataDir())).removeRecursively());
    // A plain file in place of the folder makes the folder impossible to create.
    WriteFile(MonoFolder(DataDir()), QByteArray("a file where the folder goes"));
    EXPECT_FALSE(SaveLogo(db(), DataDir(), QByteArray("third"), QStringLiteral("logo.jpg"), &error));
    // The message names the folder with native separators, and the stored copy is still "second".
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(MonoFolder(DataDir())))) << error.toStdString();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Img FROM Sysop WHERE NBR=1")).toByteArray(), QByteArray("second"));
}

}  // namespace
}  // namespace vantora::test
