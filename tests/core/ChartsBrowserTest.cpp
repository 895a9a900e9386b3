// The chart pages opened by a real browser (headless Chromium, when installed): each draws its
// chart with the library beside the database, without a script error; a page without the library
// is caught failing, so the check can tell.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "common/DateFormats.h"
#include "deals/Balances.h"
#include "fixtures/DbFixture.h"
#include "reports/ChartFiles.h"
#include "reports/InstallmentsDue.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Looks up the three names on the path in this order and returns the first found; an empty string
// makes SetUp skip the test.
QString Chromium() {
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty()) return found;
    }
    return {};
}

// The console keeps only the browser's log lines marked ":CONSOLE", so it stays empty when the
// page wrote nothing; the picture stays null when no screenshot was taken.
struct Rendered {
    QString console;  // what the page wrote to its console
    QImage picture;
};

// Opens the page in the browser, lets its animations run, and takes a picture of it.
Rendered Render(const QString& browser, const QString& page) {
    // The temporary directory serves as both the browser profile and the screenshot's folder; it
    // is removed when this function returns, after the picture has been loaded into memory.
    QTemporaryDir profile;
    const QString shot = QDir(profile.path()).filePath(QStringLiteral("page.png"));
    QProcess process;
    // Standard error is kept apart from standard output because the console lines are read from
    // standard error alone, where the logging flag sends them.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(
        browser,
        {QStringLiteral("--headless"), QStringLiteral("--disable-gpu"),
         QStringLiteral("--no-sandbox"), QStringLiteral("--enable-logging=stderr"),
         QStringLiteral("--v=0"), QStringLiteral("--user-data-dir=") + profile.path(),
         QStringLiteral("--window-size=900,600"), QStringLiteral("--virtual-time-budget=3000"),
         QStringLiteral("--screenshot=") + shot, QUrl::fromLocalFile(page).toString()});
    // The wait is at most two minutes; if it times out, the check fails but whatever the browser
    // wrote so far is still read.
    EXPECT_TRUE(process.waitForFinished(120000)) << page.toStdString();
    Rendered rendered;
    for (const QString& line :
         QString::fromLocal8Bit(process.readAllStandardError()).split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral(":CONSOLE"))) rendered.console += line + QLatin1Char('\n');
    // A missing or unreadable file leaves the picture null, which the caller asserts against.
    rendered.picture.load(shot);
    return rendered;
}

// Pixels of the picture within a small distance of the colour.
int Pixels(const QImage& picture, QRgb colour) {
    // Counts pixels whose summed channel differences are at most 12: against (84,112,198), a pixel
    // (88,108,200) gives 4+4+2=10 and counts, while (100,112,198) gives 16 and does not.
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                    std::abs(qBlue(p) - qBlue(colour)) <=
                12)
                ++count;
        }
    return count;
}

class ChartsInBrowser : public DbTest {
  protected:
    void SetUp() override {
        // Both skips come before DbTest::SetUp, so a skipped test prepares no database.
        if (qgetenv("VANTORA_TEST_BACKEND") == "postgresql")
            GTEST_SKIP() << "the pages are the same whichever database their figures come from";
        browser_ = Chromium();
        if (browser_.isEmpty()) GTEST_SKIP() << "no Chromium installed";
        DbTest::SetUp();
    }
    QString browser_;
};

TEST_F(ChartsInBrowser, EveryPageDrawsWithoutScriptErrors) {
    for (int h = 1; h <= 3; ++h) {
        // Holders 1 to 3 deposit 100000, 200000 and 300000 on 1 January 2025; their names hold
        // quotes and a closing script tag, so the pages must carry such text without breaking
        // their script.
        db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, Status) "
                                 "VALUES (?, ?, 2, 30, 1)"),
                  {h, QStringLiteral("Holder \"%1\" </script>").arg(h)});
        db().Exec(
            QStringLiteral(
                "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, ?, ?, 0)"),
            {QDateTime(QDate(2025, 1, 1), QTime(9, 0)), h, Money::FromWhole(100000 * h).ToDb()});
    }
    // The customer's name holds a non-ASCII letter and angle brackets.
    AddCustomer(1, QStringLiteral("Zoë <Khan>"));
    AddDeal(1, 1, 1);
    // An opening line of 11200, then four receipts of 933 on the 6th of February to May; the month
    // is padded to two digits, so 2 gives "02".
    AddLine(1, 1, 0, M("11200"), Money(), QStringLiteral("2025-01-03 09:00:00"));
    for (int m = 2; m <= 5; ++m)
        AddLine(1, 1, 2, Money(), M("933"),
                QStringLiteral("2025-%1-06 10:00:00").arg(m, 2, 10, QLatin1Char('0')));
    UpdateDealBalance(db(), 1, 1);
    db().Exec(QStringLiteral("INSERT INTO Expenses (dat, HID, Details, Amount, UID, RefNo) VALUES "
                             "(?, 0, 'Rent', ?, 1, 0)"),
              {QDateTime(QDate(2025, 3, 1), QTime(10, 0)), M("40").ToDb()});
    // An empty string is taken as success.
    ASSERT_EQ(InstallChartLibrary(DataDir()), QString());

    struct Page {
        QString file;
        std::vector<QRgb> colours;  // each drawn somewhere on the page
    };
    // Each page is paired with colours that must each cover more than 400 pixels of its picture.
    const Page pages[] = {
        {WriteMonthlyProfitChart(db(), DataDir(), QStringLiteral("bar"), 2025),
         {qRgb(0x54, 0x70, 0xc6), qRgb(0xee, 0x66, 0x66), qRgb(0x3b, 0xa2, 0x72)}},
        {WriteCapitalChart(db(), DataDir(), QDate(2025, 6, 1)),
         {qRgb(0x54, 0x70, 0xc6), qRgb(0xfa, 0xc8, 0x58), qRgb(0xee, 0x66, 0x66)}},
        // The deals' colour at three quarters over the page's background.
        {WriteMonthlyDealsChart(db(), DataDir(), 2025), {qRgb(71, 177, 157)}},
        {WriteDuePayments(DataDir(), BuildDefaultReport(db(), QDate(2025, 9, 10))),
         {qRgb(0x0d, 0x99, 0x7f)}},
    };
    for (const Page& page : pages) {
        const Rendered rendered = Render(browser_, page.file);
        // Any console line, error or not, fails the page.
        EXPECT_EQ(rendered.console, QString()) << page.file.toStdString();
        ASSERT_FALSE(rendered.picture.isNull()) << page.file.toStdString();
        for (const QRgb colour : page.colours)
            EXPECT_GT(Pixels(rendered.picture, colour), 400)
                << page.file.toStdString() << " colour " << std::hex << colour;
    }

    // The same page where the library cannot be found fails, and the check sees it.
    QTemporaryDir elsewhere;
    QDir(elsewhere.path()).mkpath(QStringLiteral("Charts"));
    const QString orphan = QDir(elsewhere.path()).filePath(QStringLiteral("Charts/page.htm"));
    // The first page is copied into an unrelated folder where no library sits beside it; it must
    // report "Chart is not defined" and show none of its bar colour.
    ASSERT_TRUE(QFile::copy(pages[0].file, orphan));
    const Rendered broken = Render(browser_, orphan);
    EXPECT_TRUE(broken.console.contains(QStringLiteral("Chart is not defined")))
        << broken.console.toStdString();
    EXPECT_EQ(Pixels(broken.picture, qRgb(0x54, 0x70, 0xc6)), 0);
}

}  // namespace
