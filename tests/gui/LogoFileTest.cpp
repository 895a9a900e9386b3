// The business logo picked on the Business Information screen: the file the report header shows
// and the copy kept in the settings.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <atomic>
#include <memory>
#include <thread>

#include "app/Options.h"
#include "app/Session.h"
#include "app/frmInfo.h"
#include "app/frmMD.h"
#include "fixtures/DbFixture.h"
#include "widgets/Messages.h"

namespace vantora::test {
namespace {

// Fixture for the logo tests: each test gets a fresh context built from the fixture's database,
// session and data folder. Every message box is recorded in boxes_ and answered Ok when Ok is its
// only button and Yes otherwise, so nothing waits on a user.
class LogoPicture : public DbTest {
  protected:
    // The base SetUp must run first, because db() and DataDir() are needed to build ctx_.
    void SetUp() override {
        DbTest::SetUp();
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return box.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
        });
    }
    // The handler is cleared before the base teardown, so no later box can reach a lambda that
    // captures this fixture.
    void TearDown() override {
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    // A picture file in the data folder under the given name; its bytes are returned.
    QByteArray Picture(const QString& name, int shade) {
        // The shade makes each picture's colour differ. For example, shade 70 fills with (70, 185,
        // 234), since (70*7)%256 = 234. The bytes are read back from disk, so comparisons use
        // exactly what the JPEG save wrote.
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(qRgb(shade, 255 - shade, (shade * 7) % 256));
        const QString path = Picked(name);
        EXPECT_TRUE(picture.save(path, "JPG"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QString Picked(const QString& name) const { return QDir(DataDir()).filePath(name); }
    // With no name this gives the logo folder itself; with a name it gives a file inside that
    // folder.
    QString Mono(const QString& name = QString()) const {
        return QDir(MonoFolder(DataDir())).filePath(name);
    }
    // Returns an empty array when the file can't be opened, so a missing file never equals a real
    // picture's bytes.
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The copy of the logo kept in the settings: column Img of Sysop row NBR=1.
    QByteArray Stored() {
        return db().Scalar(QStringLiteral("SELECT Img FROM Sysop WHERE NBR=1")).toByteArray();
    }
    // Directories are listed as well as files, so anything named VantoraMono* in the folder is
    // counted, sorted by name.
    QStringList LogoNamesInFolder() const {
        return QDir(Mono()).entryList({QStringLiteral("VantoraMono*")},
                                      QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // True only when the ImgMono label exists and holds a non-null pixmap.
    static bool Shows(frmInfo& screen) {
        const QLabel* logo = screen.findChild<QLabel*>(QStringLiteral("ImgMono"));
        return logo && !logo->pixmap().isNull();
    }

    Session session_;
    std::unique_ptr<AppContext> ctx_;
    // Every message request the screens raised, in order.
    std::vector<MessageRequest> boxes_;
};

TEST_F(LogoPicture, PickedInAnyCaseItIsInstalledUnderALowerCaseExtensionAndFound) {
    const struct {
        const char* picked;
        const char* installed;
    } cases[] = {
        {"LOGO.JPG", "VantoraMono.jpg"},
        {"Shop Logo.Jpeg", "VantoraMono.jpeg"},  // the .jpg logo before it gives way
        {"new.logo.jpg", "VantoraMono.jpg"},
    };
    // The shade += 60 step gives 70, 130 and 190, so each picture differs from the logo it
    // replaces.
    int shade = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        const QByteArray bytes = Picture(QLatin1String(c.picked), shade += 60);
        frmInfo screen(*ctx_);
        EXPECT_TRUE(screen.UseLogoFile(Picked(QLatin1String(c.picked))));
        // If this check fails, the first box's text is printed to explain why.
        EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].text.toStdString());
        EXPECT_EQ(LogoFile(DataDir()).toStdString(),
                  Mono(QLatin1String(c.installed)).toStdString());
        EXPECT_EQ(Bytes(Mono(QLatin1String(c.installed))), bytes);
        // The folder must hold only the new name. After the second case, for instance, the earlier
        // VantoraMono.jpg must be gone and only VantoraMono.jpeg left.
        EXPECT_EQ(LogoNamesInFolder().join(QLatin1Char(' ')).toStdString(), c.installed);
        EXPECT_EQ(Stored(), bytes);
        EXPECT_TRUE(Shows(screen));
    }
    // A logo an older version left with an upper-case extension is found too.
    ASSERT_TRUE(QFile::rename(Mono(QStringLiteral("VantoraMono.jpg")),
                              Mono(QStringLiteral("VantoraMono.JPG"))));
    // The last case installed VantoraMono.jpg; after the rename above, LogoFile must still return
    // the upper-case file.
    EXPECT_EQ(LogoFile(DataDir()).toStdString(),
              Mono(QStringLiteral("VantoraMono.JPG")).toStdString());
}

TEST_F(LogoPicture, AMissingFileIsRebuiltFromTheStoredCopy) {
    const QByteArray bytes = Picture(QStringLiteral("logo.jpg"), 90);
    {
        frmInfo screen(*ctx_);
        // The inner scope ends this screen's life before the file is deleted, so the next screen
        // looks the logo up afresh.
        ASSERT_TRUE(screen.UseLogoFile(Picked(QStringLiteral("logo.jpg"))));
    }
    // Looked up on the Business Information screen.
    ASSERT_TRUE(QFile::remove(Mono(QStringLiteral("VantoraMono.jpg"))));
    {
        frmInfo screen(*ctx_);
        EXPECT_TRUE(Shows(screen));
        EXPECT_EQ(Bytes(LogoFile(DataDir())), bytes);
    }
    // At start, when the main window loads the business information.
    ASSERT_TRUE(QDir(Mono()).removeRecursively());
    frmMD main(*ctx_);
    EXPECT_EQ(Bytes(LogoFile(DataDir())), bytes);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(LogoPicture, AFailedReplacementLeavesTheOldLogoAndItsStoredCopy) {
    const QByteArray old = Picture(QStringLiteral("old.jpg"), 40);
    Picture(QStringLiteral("new.jpeg"), 200);
    frmInfo screen(*ctx_);
    ASSERT_TRUE(screen.UseLogoFile(Picked(QStringLiteral("old.jpg"))));
    // Something in the way of the new file: a folder under its name.
    ASSERT_TRUE(QDir(Mono()).mkpath(QStringLiteral("VantoraMono.jpeg/inside")));

    // The folder VantoraMono.jpeg is not empty, so no file can be written under that name and
    // UseLogoFile must return false.
    EXPECT_FALSE(screen.UseLogoFile(Picked(QStringLiteral("new.jpeg"))));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, Icon::Error);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Monogram"));
    EXPECT_TRUE(boxes_[0].text.contains(QStringLiteral("VantoraMono.jpeg")))
        << boxes_[0].text.toStdString();
    // The old file, the lookup result and the stored copy are all unchanged, so nothing was
    // switched before the new file was in place.
    EXPECT_EQ(Bytes(Mono(QStringLiteral("VantoraMono.jpg"))), old);
    EXPECT_EQ(LogoFile(DataDir()).toStdString(),
              Mono(QStringLiteral("VantoraMono.jpg")).toStdString());
    EXPECT_EQ(Stored(), old);
}

TEST_F(LogoPicture, ReplacingItNeverLeavesAMomentWithoutOne) {
    const QStringList names = {QStringLiteral("one.jpg"), QStringLiteral("two.jpg"),
                               QStringLiteral("three.jpeg")};
    int shade = 0;
    // Shades 70, 140 and 210.
    for (const QString& name : names) Picture(name, shade += 70);
    frmInfo screen(*ctx_);
    ASSERT_TRUE(screen.UseLogoFile(Picked(names[0])));

    // A report being printed meanwhile looks the logo up again and again.
    std::atomic<bool> done{false};
    std::atomic<int> missing{0};
    // The reader polls LogoFile without pause on its own thread and counts every empty answer.
    std::thread reader([&] {
        while (!done)
            if (LogoFile(DataDir()).isEmpty()) ++missing;
    });
    // Since i % 3 cycles 1, 2, 0, the picks run two.jpg, three.jpeg, one.jpg and repeat. That is
    // 90 replacements, and many of them change the extension, so the old name is removed while the
    // new one appears.
    for (int i = 1; i <= 90; ++i) screen.UseLogoFile(Picked(names[i % names.size()]));
    done = true;
    // Joining before reading missing makes the count final.
    reader.join();
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace vantora::test
