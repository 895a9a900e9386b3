/*
 * Tests for the Options, Business Information and About screens. Each test builds a screen on the
 * fixture's context, drives controls found by object name, and checks three things: the message
 * boxes captured by the handler, the settings read back with SettingText by row number and column,
 * and the session fields and signals. Controls are looked up through Get, which throws when a name
 * is missing.
 */
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/Options.h"
#include "app/Session.h"
#include "app/frmAboutUs.h"
#include "app/frmInfo.h"
#include "app/frmOptions.h"
#include "data/Settings.h"
#include "fixtures/DbFixture.h"
#include "widgets/Messages.h"

namespace vantora::test {
namespace {

// Throws std::runtime_error naming the control, so a missing or renamed control ends the test with
// that message.
template <typename T>
T* Get(QWidget* screen, const char* name) {
    auto* widget = screen->findChild<T*>(QLatin1String(name));
    if (!widget) throw std::runtime_error(std::string("no control named ") + name);
    return widget;
}

void Click(QWidget* screen, const char* name) {
    Get<QPushButton>(screen, name)->click();
}

// Every message box is recorded and answered Yes (or Ok).
class ScreenTest : public DbTest {
  protected:
    // Same arrangement as the other fixtures: a context on the fixture's database, session and
    // data folder, with every box answered Ok when Ok is its only button and Yes otherwise.
    void SetUp() override {
        DbTest::SetUp();
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return box.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
        });
    }
    void TearDown() override {
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    // Text of one column in the settings row given by group, e.g. row 1, Valu1 for the owner name.
    QString Setting(int group, const char* column) {
        return SettingText(db(), group, QLatin1String(column));
    }
    // One "title: text" entry per box in order, e.g. "No Change: No Changes to save.".
    QStringList Texts() const {
        QStringList texts;
        for (const MessageRequest& box : boxes_)
            texts << box.title + QStringLiteral(": ") + box.text;
        return texts;
    }
    // The colour the frame around "Save" paints, or none when it lets the background show.
    std::optional<QColor> FrameColour(QWidget* screen) {
        auto* frame = Get<QWidget>(screen, "fraSave");
        // Without autoFillBackground the palette colour is not painted, so no colour is reported.
        if (!frame->autoFillBackground()) return std::nullopt;
        return frame->palette().color(QPalette::Window);
    }

    AppContext& ctx() { return *ctx_; }

    Session session_;
    std::unique_ptr<AppContext> ctx_;
    std::vector<MessageRequest> boxes_;
};

// A local event loop lets screen timers such as the frame's flashing run; a plain sleep would
// block them.
void WaitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

using OptionsScreen = ScreenTest;

TEST_F(OptionsScreen, OpeningFillsAndKeepsTheReminderDefaultsOfAnEmptyRow) {
    // Row 10 is blanked with both empty strings and NULLs to check both are treated as empty.
    db().Exec(QStringLiteral(
        "UPDATE Sysop SET Valu1='', Valu2='', Valu3=NULL, Valu4=NULL, Valu5='' WHERE NBR=10"));
    frmOptions screen(ctx());
    for (const char* check : {"Check1", "Check2", "Check3"})
        EXPECT_FALSE(Get<QCheckBox>(&screen, check)->isChecked()) << check;
    EXPECT_EQ(Get<QSpinBox>(&screen, "txtBdays")->value(), 3);
    EXPECT_EQ(Get<QSpinBox>(&screen, "txtADays")->value(), 2);
    EXPECT_FALSE(Get<QSpinBox>(&screen, "txtBdays")->isEnabled());
    // Opening wrote the defaults back: 0, 0 and 0 for the three boxes, 3 and 2 for the two day
    // counts.
    EXPECT_EQ((QStringList{Setting(10, "Valu1"), Setting(10, "Valu2"), Setting(10, "Valu3"),
                           Setting(10, "Valu4"), Setting(10, "Valu5")}),
              (QStringList{"0", "0", "0", "3", "2"}));
    // The defaults written on opening don't count as the user's change.
    EXPECT_FALSE(screen.HasUnsavedChanges());
    EXPECT_TRUE(boxes_.empty()) << Texts().join('\n').toStdString();
}

TEST_F(OptionsScreen, SavingWithoutChangesSaysSo) {
    frmOptions screen(ctx());
    Click(&screen, "cmdSave");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, Icon::Information);
    EXPECT_EQ(Texts(), QStringList{"No Change: No Changes to save."});
}

// The start time of 16:00 is later than the end time of 15:00, while the software ID and txtMD are
// also changed.
TEST_F(OptionsScreen, StartLaterThanEndSavesTheRestButNotTheTimesAndKeepsFlashing) {
    frmOptions screen(ctx());
    QList<int> announced;
    QObject::connect(&screen, &frmOptions::softwareIdChanged,
                     [&announced](int id) { announced << id; });
    Get<QLineEdit>(&screen, "txtSoftID")->setText(QStringLiteral("1"));
    Get<QSpinBox>(&screen, "txtMD")->setValue(4);
    Get<QTimeEdit>(&screen, "DTP1")->setTime(QTime(16, 0));
    Get<QTimeEdit>(&screen, "DTP2")->setTime(QTime(15, 0));
    EXPECT_TRUE(screen.HasUnsavedChanges());

    Click(&screen, "cmdSave");
    // The confirmation defaults to No but is answered Yes by the handler; the timing error follows
    // it.
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].icon, Icon::Question);
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    EXPECT_EQ(Texts()[0], "Save?: Do you want to save these changes?");
    EXPECT_EQ(boxes_[1].icon, Icon::Error);
    EXPECT_EQ(Texts()[1], "Timing ??: Staring time is later than Ending Time. Correct it Please.");
    // The other fields are saved and announced even though the times were refused.
    EXPECT_EQ(Setting(2, "Valu5"), "4");
    EXPECT_EQ(Setting(2, "Valu3"), "1");
    EXPECT_EQ(session_.maxRunningDeals, 4);
    EXPECT_EQ(announced, QList<int>{1});
    // Row 11 still holds its earlier times, stored in 12-hour form with seconds.
    EXPECT_EQ(Setting(11, "Valu1"), "02:00:00 PM");
    EXPECT_EQ(Setting(11, "Valu2"), "03:00:00 PM");
    EXPECT_TRUE(screen.HasUnsavedChanges());
    auto* start = Get<QTimeEdit>(&screen, "DTP1");
    // Focus may rest on a child inside the time edit, hence the ancestor test.
    EXPECT_TRUE(screen.focusWidget() == start || start->isAncestorOf(screen.focusWidget()));
    // After 1100 ms the frame has flashed, painting a colour different from the window background.
    WaitMs(1100);
    const std::optional<QColor> flashed = FrameColour(&screen);
    ASSERT_TRUE(flashed.has_value());
    EXPECT_NE(*flashed, screen.palette().color(QPalette::Window));

    // Once the start is corrected the times are saved and the frame calms down.
    boxes_.clear();
    // 14:30 is before 15:00 and is stored as "02:30:00 PM".
    Get<QTimeEdit>(&screen, "DTP1")->setTime(QTime(14, 30));
    Click(&screen, "cmdSave");
    EXPECT_EQ(Texts(), QStringList{"Save?: Do you want to save these changes?"});
    EXPECT_EQ(Setting(11, "Valu1"), "02:30:00 PM");
    EXPECT_EQ(Setting(11, "Valu2"), "03:00:00 PM");
    EXPECT_FALSE(screen.HasUnsavedChanges());
    EXPECT_FALSE(FrameColour(&screen).has_value());
}

// SetLocation saves at once, with no Save click, and announces the folder through
// backupFolderChanged.
TEST_F(OptionsScreen, SetLocationKeepsTheFolderWithItsSeparatorAtOnce) {
    frmOptions screen(ctx());
    QStringList announced;
    QObject::connect(&screen, &frmOptions::backupFolderChanged,
                     [&announced](const QString& f) { announced << f; });
    const QString folder = QDir(DataDir()).filePath(QStringLiteral("Backups"));
    screen.SetLocation(folder);
    // Native separators, with one separator appended to the end of the folder path.
    const QString expected = QDir::toNativeSeparators(folder) + QDir::separator();
    EXPECT_EQ(Setting(4, "Valu2"), expected);
    EXPECT_EQ(Get<QLineEdit>(&screen, "txtLoc")->text(), expected);
    EXPECT_EQ(announced, QStringList{expected});
}

TEST_F(OptionsScreen, AffirmationsRefuseBlankTextAndSaveTheRestAsTyped) {
    struct Case {
        const char* box;
        const char* save;
        int row;
    };
    // Each case gets a fresh screen.
    for (const Case& c : {Case{"txtCAff", "cmdSave1", 1}, Case{"txtGAff", "cmdSave2", 2}}) {
        SCOPED_TRACE(c.box);
        frmOptions screen(ctx());
        auto* box = Get<QPlainTextEdit>(&screen, c.box);
        // Empty, spaces only, and spaces with a newline and a tab are all treated as blank, and
        // the stored ".." stays.
        for (const char* blank : {"", "   ", " \n\t "}) {
            boxes_.clear();
            box->setPlainText(QLatin1String(blank));
            Click(&screen, c.save);
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].icon, Icon::Warning);
            EXPECT_EQ(Texts(), QStringList{"Blank?: Blank text can not be saved."});
            EXPECT_EQ(Setting(c.row, "Valu6"), "..");
        }
        boxes_.clear();
        // The apostrophe, quotes, semicolon and newline must be stored exactly as typed.
        box->setPlainText(QStringLiteral("I'll pay \"on time\";\nsigned"));
        Click(&screen, c.save);
        EXPECT_TRUE(boxes_.empty());
        EXPECT_EQ(Setting(c.row, "Valu6"), "I'll pay \"on time\";\nsigned");
    }
}

using InfoScreen = ScreenTest;

TEST_F(InfoScreen, EachEmptyBoxIsRefusedInTurn) {
    struct Case {
        const char* box;
        const char* title;
        const char* text;
    };
    const Case cases[] = {{"txtOwner", "Owner Name", "Enter Owner Name please."},
                          {"txtBName", "Business Name", "Enter Business Name please."},
                          {"txtAdd", "Business Address", "Enter Address please."},
                          {"txtContact", "Contact", "Enter Contact please."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        boxes_.clear();
        frmInfo screen(ctx());
        // Only one box is blanked per round; the others keep their loaded values, so the warning
        // must name this box.
        Get<QLineEdit>(&screen, c.box)->setText(QStringLiteral("   "));
        EXPECT_FALSE(screen.Save());
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].icon, Icon::Warning);
        EXPECT_EQ(Texts(), QStringList{QLatin1String(c.title) + ": " + QLatin1String(c.text)});
    }
    // No refused save wrote anything: row 1 still holds its default owner name.
    EXPECT_EQ(Setting(1, "Valu1"), "Owner Name");
}

TEST_F(InfoScreen, SavesIntoTheSettingsAndTheSessionAndTheAboutBoxShowsIt) {
    frmInfo screen(ctx());
    // The box opens on the stored business name.
    EXPECT_EQ(Get<QLineEdit>(&screen, "txtBName")->text(), "Business Name");
    const QStringList typed = {"O'Neil", "Neil's Electronics", "12 Mall Road", "0300-1234567"};
    const char* names[] = {"txtOwner", "txtBName", "txtAdd", "txtContact"};
    // The typed values contain apostrophes, which must come back unchanged from both the settings
    // and the session.
    for (int i = 0; i < 4; ++i) Get<QLineEdit>(&screen, names[i])->setText(typed[i]);
    Click(&screen, "cmdSave");
    EXPECT_EQ(Texts(), QStringList{"Save: Do you want to save these information?"});
    EXPECT_EQ((QStringList{Setting(1, "Valu1"), Setting(1, "Valu2"), Setting(1, "Valu3"),
                           Setting(1, "Valu4")}),
              typed);
    EXPECT_EQ((QStringList{session_.businessOwner, session_.businessName, session_.businessAddress,
                           session_.businessContact}),
              typed);
    // A new About screen reads the saved business name and shows the program version text.
    frmAboutUs about(ctx());
    EXPECT_EQ(Get<QLabel>(&about, "Label5")->text(), "Neil's Electronics");
    EXPECT_EQ(Get<QLabel>(&about, "LbVer")->text(), ProgramVersionText());
}

TEST_F(InfoScreen, BrowseStoresTheLogoBytesAndInstallsTheFile) {
    const QString source = QDir(DataDir()).filePath(QStringLiteral("shop logo.jpg"));
    QImage picture(300, 200, QImage::Format_RGB32);
    // A varied pattern, e.g. pixel (10, 3) = (70, 39, 30), saved at quality 95, makes the file
    // larger than 10000 bytes.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
    ASSERT_TRUE(picture.save(source, "JPG", 95));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 10000);

    frmInfo screen(ctx());
    EXPECT_TRUE(screen.UseLogoFile(source));
    EXPECT_TRUE(boxes_.empty()) << Texts().join('\n').toStdString();
    // ImgLn holds the byte count and Img the bytes themselves.
    EXPECT_EQ(Setting(1, "ImgLn"), QString::number(bytes.size()));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Img FROM Sysop WHERE NBR=1")).toByteArray(),
              bytes);
    EXPECT_EQ(LogoFile(DataDir()),
              QDir(MonoFolder(DataDir())).filePath(QStringLiteral("VantoraMono.jpg")));
    EXPECT_FALSE(Get<QLabel>(&screen, "ImgMono")->pixmap().isNull());

    // A missing source file is refused with a single error box.
    EXPECT_FALSE(screen.UseLogoFile(QDir(DataDir()).filePath(QStringLiteral("missing.jpg"))));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, Icon::Error);
}

}  // namespace
}  // namespace vantora::test
