/*
 * Tests the WhatsApp message log screen against five logged messages for three customers, spread
 * from a year ago to late today. SetUp fills the database first and only then builds and shows the
 * screen, so the screen finds the data already there when it opens. The text of any message box is
 * collected in boxes_ and the box is answered Ok. The helpers find controls by object name, click
 * them as a user would and read the grid's message text column, which each test compares after
 * pressing cmdList or cmdReport.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/Session.h"
#include "fixtures/DbFixture.h"
#include "reminders/MessageLog.h"
#include "reminders/frmWA_Log.h"
#include "reports/ReportPreview.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora::test {
namespace {

// The log of three customers over two months, and the screen on it.
class WhatsAppLogScreenTest : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_ << box.text;
            return Answer::Ok;
        });
        AddCustomer(1, QStringLiteral("Aslam"));
        AddCustomer(2, QStringLiteral("Asif"));
        AddCustomer(12345, QStringLiteral("Bilal O'Neil"));
        // AddDeal is given the customer number twice, and Log passes that same number in the first
        // two fields of each message.
        for (qint64 c : {1, 2, 12345}) AddDeal(c, c, 1);
        const QDate today = QDate::currentDate();
        // The dates straddle the default three-month window: 40 days back and yesterday fall
        // inside it, a year back falls outside, and 23:59 today checks that the whole of today
        // counts.
        Log(1, MessageType::BeforeDue, QDateTime(today.addDays(-40), QTime(14, 1)),
            QStringLiteral("old one"));
        Log(1, MessageType::OnDue, QDateTime(today, QTime(14, 2)),
            QStringLiteral("Dear Aslam & co #1"));
        Log(2, MessageType::AfterDue, QDateTime(today, QTime(23, 59)),
            QStringLiteral("late in the day"));
        Log(12345, MessageType::Guarantor, QDateTime(today.addDays(-1), QTime(14, 3)),
            QStringLiteral("to guarantor"));
        Log(12345, MessageType::OnDue, QDateTime(today.addYears(-1), QTime(14, 3)),
            QStringLiteral("last year"));
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        screen_ = std::make_unique<frmWA_Log>(*ctx_);
        screen_->show();
    }
    void TearDown() override {
        // The screen is destroyed before the handler is cleared and the database fixture is torn
        // down, so nothing it does while closing runs without them.
        screen_.reset();
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    void Log(qint64 deal, MessageType type, const QDateTime& at, const QString& text) {
        LogWhatsAppMessage(
            db(), 1, at,
            {deal, deal, 1, at.date(), type, QStringLiteral("0300-1234567"), text, {}});
    }
    template <typename T>
    T* Get(const char* name) {
        auto* w = screen_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) { QTest::mouseClick(Get<QPushButton>(name), Qt::LeftButton); }
    void Toggle(const char* name) {
        auto* box = Get<QCheckBox>(name);
        // Clicks 6 pixels from the left at mid-height, on the indicator, so the click toggles the
        // box however wide the widget is laid out.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // The message texts the grid shows, top to bottom.
    QStringList Shown() {
        Grid* grid = Get<Grid>("MSLog");
        QStringList texts;
        // Column 9 holds the message text.
        for (int r = 0; r < grid->model()->rowCount(); ++r) texts << grid->Cell(r, 9);
        return texts;
    }

    Session session_;
    // The screen is built on *ctx_, so ctx_ is declared first and is destroyed after screen_.
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmWA_Log> screen_;
    QStringList boxes_;
};

TEST_F(WhatsAppLogScreenTest, FiltersAsTheUserSetsThem) {
    // Defaults: the last three months to today (today's whole day), every kind, all customers.
    EXPECT_TRUE(Get<QCheckBox>("Check1")->isChecked());
    EXPECT_FALSE(Get<QComboBox>("Combo1")->isEnabled());
    EXPECT_EQ(Get<QComboBox>("Combo1")->count(), 3);
    Click("cmdList");
    // The year-old message is outside the default window, so four of the five messages show.
    EXPECT_EQ(Shown(),
              (QStringList{"old one", "Dear Aslam & co #1", "late in the day", "to guarantor"}));

    // Off with the after-due and guarantor kinds.
    Toggle("Check5");
    Toggle("Check6");
    Click("cmdList");
    EXPECT_EQ(Shown(), (QStringList{"old one", "Dear Aslam & co #1"}));
    Toggle("Check3");
    Toggle("Check4");
    Click("cmdList");
    EXPECT_TRUE(Shown().isEmpty());  // no kind ticked: nothing
    // Toggling all four boxes back restores every kind before the customer filter is tried.
    for (const char* box : {"Check3", "Check4", "Check5", "Check6"}) Toggle(box);

    // One customer, chosen by typing the start of the name; a number of five digits is read whole.
    Toggle("Check2");
    EXPECT_TRUE(Get<QLineEdit>("Text1")->isEnabled());
    QTest::keyClicks(Get<QLineEdit>("Text1"), QStringLiteral("bi"));
    ASSERT_EQ(Get<QComboBox>("Combo1")->count(), 1);
    // Typing "bi" leaves only Bilal O'Neil, whose entry ends in the full five-digit number 12345.
    EXPECT_TRUE(Get<QComboBox>("Combo1")->currentText().endsWith(QStringLiteral("12345")));
    Click("cmdList");
    EXPECT_EQ(Shown(), (QStringList{"to guarantor"}));
    // Without the date filter, last year's message of that customer shows too.
    Toggle("Check1");
    EXPECT_FALSE(Get<QDateEdit>("DTP1")->isEnabled());
    Click("cmdList");
    EXPECT_EQ(Shown(), (QStringList{"to guarantor", "last year"}));
    // No message box appeared during any of the filtering.
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join(u'\n').toStdString();
}

TEST_F(WhatsAppLogScreenTest, TheReportCarriesTheCriteriaAndTheRows) {
    Toggle("Check6");
    Click("cmdReport");
    auto* preview = screen_->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    const Report& r = preview->report();
    EXPECT_EQ(r.title, QStringLiteral("Whatsapp Message Log Report"));
    ASSERT_EQ(r.headingLines.size(), 3);
    EXPECT_TRUE(r.headingLines[0].startsWith(QStringLiteral("From Date: ")));
    EXPECT_EQ(r.headingLines[1], QStringLiteral("Customers : ALL"));
    // With the guarantor kind unticked, the heading names the other three kinds and three rows
    // remain: the guarantor message and last year's message are left out.
    EXPECT_EQ(r.headingLines[2], QStringLiteral("Msg Type : Before, On Date,After Date"));
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.rows[1][6].toString(), QStringLiteral("Dear Aslam & co #1"));
    EXPECT_EQ(r.columns[2].heading, QStringLiteral("W.A. Number"));
    preview->close();
}

}  // namespace
}  // namespace vantora::test
