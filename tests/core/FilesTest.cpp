/*
 * Tests two file helpers. TempFileName must return distinct names that already exist on disk and
 * start with "per". ReplaceInFileNames must put the named source file's contents under the target
 * name, remove the source and leave other files alone. It must also return false for a missing
 * folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/Files.h"

using namespace vantora;

namespace {
// Returns void so that ASSERT_TRUE can end the current test early when the file cannot be opened
// for writing.
void Touch(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}
QByteArray Read(const QString& path) {
    QFile file(path);
    // A failed open yields empty bytes, so a missing file fails the comparison instead of stopping
    // the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

TEST(Files, TempFileNamesAreNewAndUnique) {
    const QString a = TempFileName();
    const QString b = TempFileName();
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith(QStringLiteral("per")));
    EXPECT_TRUE(QFile::exists(a));
    // Both names are removed, since the check above shows the helper leaves the file on disk.
    QFile::remove(a);
    QFile::remove(b);
}

TEST(Files, ReplaceInFileNamesSwapsTheLogo) {
    QTemporaryDir dir;
    Touch(dir.filePath(QStringLiteral("VantoraMono.jpg")), "old");
    Touch(dir.filePath(QStringLiteral("NewLogo.jpg")), "new");
    Touch(dir.filePath(QStringLiteral("other.txt")), "keep");
    ASSERT_TRUE(ReplaceInFileNames(dir.path(), QStringLiteral("NewLogo"), QStringLiteral("VantoraMono")));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("VantoraMono.jpg"))), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("NewLogo.jpg"))));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("other.txt"))), QByteArray("keep"));
    // With no .jpg, the .jpeg goes.
    Touch(dir.filePath(QStringLiteral("Next.jpeg")), "next");
    // With the .jpg target gone, only VantoraMono.jpeg is left to take Next.jpeg's contents.
    QFile::remove(dir.filePath(QStringLiteral("VantoraMono.jpg")));
    Touch(dir.filePath(QStringLiteral("VantoraMono.jpeg")), "older");
    ASSERT_TRUE(ReplaceInFileNames(dir.path(), QStringLiteral("Next"), QStringLiteral("VantoraMono")));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("VantoraMono.jpeg"))), QByteArray("next"));
    // A folder that does not exist makes the call return false.
    EXPECT_FALSE(ReplaceInFileNames(dir.filePath(QStringLiteral("missing")), QStringLiteral("a"), QStringLiteral("b")));
}
