#include <QSqlQuery>
#include <atomic>
#include <set>
#include <thread>
#include <tuple>

#include "common/DateFormats.h"
#include "data/Settings.h"
#include "deals/Balances.h"
#include "fixtures/DbFixture.h"
#include "reminders/MessageLog.h"
#include "reminders/MessageSender.h"
#include "reminders/Mod_Messages.h"
#include "reminders/ReminderClock.h"
#include "reminders/ReminderScheduler.h"
#include "reminders/ReminderSettings.h"

namespace vantora::test {
namespace {

const QDate kToday(2025, 4, 3);
const Money kInst =
    Money::FromWhole(933);  // the fixture's monthly installment; first one due 05-Feb-2025

// A small business on 3 April 2025 with the window 14:00-15:00 and every kind of reminder on.
class RemindersTest : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        for (const char* col : {"Valu1", "Valu2", "Valu3"})
            SetSetting(db(), 10, QLatin1String(col), QStringLiteral("1"));
        SetSetting(db(), 4, QStringLiteral("Valu3"), kToday.toString(Qt::ISODate));
        SaveGuarantorReminder(db(), true, 7);
        db().Exec(QStringLiteral(
            "INSERT INTO Guarantors (GNID, GName, WAPN) VALUES (1, 'Bashir', '0321 3333333')"));
        // Two installments paid: the third is due on 05-Apr, in two days.
        Deal(1, QStringLiteral("Ali D'Souza"), QStringLiteral("0300-1111111"), kInst * 2);
        // One paid: the second fell due on 05-Mar.
        Deal(2, QStringLiteral("محمد علی"), QStringLiteral("+92 300 2222222"), kInst);
        // One and a half paid: still the second.
        Deal(3, QStringLiteral("Tom & Jerry #2\r\nJr."), QStringLiteral("3004444444"),
             kInst + Money::FromWhole(466));
        // Paid through, and a completed deal: nothing.
        Deal(4, QStringLiteral("Paid Up"), QStringLiteral("03005555555"), kInst * 12);
        Deal(6, QStringLiteral("Closed"), QStringLiteral("03006666666"), Money(), 2);
        // A number nobody can be reached at: skipped and logged as skipped; the guarantor is told.
        Deal(5, QStringLiteral("Bad Number"), QStringLiteral("12345"), Money());
    }

    void Deal(qint64 id, const QString& name, const QString& wa, Money paid, int status = 1) {
        AddCustomer(id, name);
        db().Exec(QStringLiteral("UPDATE Customers SET WAPN=? WHERE CID=?"), {wa, id});
        AddDeal(id, id, status);
        AddLine(id, id, 0, Money::FromWhole(11200), Money());
        if (paid != Money()) AddLine(id, id, 2, Money(), paid);
        UpdateDealBalance(db(), id, id);
    }

    MessagingContext Context(RecordingSender& sender, ReminderClock& clock, Connectivity& net,
                             Database* on = nullptr) {
        return MessagingContext{on ? *on : db(), 1,      QStringLiteral("Vantora Traders"),
                                clock,           sender, net};
    }

    // "DLID/InstNo/MsgType" of the log, sent or skipped.
    std::multiset<QString> Log(bool skipped) {
        std::multiset<QString> rows;
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT DLID, InstNo, MsgType FROM WhatsAppLog WHERE Skipped IS %1 NULL")
                .arg(skipped ? QStringLiteral("NOT") : QString()));
        while (q.next())
            rows.insert(
                QStringLiteral("%1/%2/%3")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()));
        return rows;
    }

    // Ticks every 6 seconds from one moment to another.
    static void RunClock(ReminderScheduler& s, FixedClock& clock, QTime from, QTime to,
                         QDate day = kToday) {
        for (clock.Set(QDateTime(day, from)); clock.Now().time() <= to && clock.Now().date() == day;
             clock.Advance(6))
            s.Tick();
    }

    FixedConnectivity net_;
};

TEST_F(RemindersTest, OneDayInTheWindowSendsEachInstallmentOncePerKindAndARestartSendsNothing) {
    RecordingSender sender;
    FixedClock clock(QDateTime(kToday, QTime(13, 59)));
    {
        ReminderScheduler scheduler(Context(sender, clock, net_));
        RunClock(scheduler, clock, QTime(13, 0), QTime(13, 59, 59));
        EXPECT_TRUE(sender.sent.isEmpty());
        EXPECT_EQ(MessageStage(db()), 0);
        RunClock(scheduler, clock, QTime(14, 0), QTime(15, 0, 30));
    }
    EXPECT_EQ(MessageStage(db()), kStageDone);
    EXPECT_EQ(Log(false), (std::multiset<QString>{"1/3/1", "2/2/2", "3/2/2", "2/2/3", "3/2/3",
                                                  "2/2/4", "3/2/4", "5/1/4"}));
    EXPECT_EQ(Log(true), (std::multiset<QString>{"5/1/2", "5/1/3"}));
    ASSERT_EQ(sender.sent.size(), 8);
    // The batches in their order; the customers by name within each; guarantors at their own
    // number.
    EXPECT_EQ(sender.sent[0].number, QStringLiteral("923001111111"));
    EXPECT_EQ(sender.sent[1].number,
              QStringLiteral("923004444444"));  // "Tom ..." before the Urdu name
    EXPECT_EQ(sender.sent[2].number, QStringLiteral("923002222222"));
    for (int i = 5; i < 8; ++i) EXPECT_EQ(sender.sent[i].number, QStringLiteral("923213333333"));

    // The log row keeps the number as stored and the text as composed, with its due date and user.
    QSqlQuery row = db().Exec(
        QStringLiteral("SELECT Mobile, MessageText, DueDate, UID, MsgDate, CID FROM WhatsAppLog "
                       "WHERE DLID=1"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("0300-1111111"));
    EXPECT_EQ(row.value(1).toString(), sender.sent[0].text);
    EXPECT_TRUE(row.value(1).toString().startsWith(QStringLiteral("Dear Ali D'Souza,\r\n")));
    EXPECT_TRUE(row.value(1).toString().contains(QStringLiteral("Rs. 933 is due on 05-Apr-2025.")));
    EXPECT_EQ(DateFromDb(row.value(2)), QDate(2025, 4, 5));
    EXPECT_EQ(row.value(3).toLongLong(), 1);
    EXPECT_EQ(DateTimeFromDb(row.value(4)).date(), kToday);
    EXPECT_EQ(row.value(5).toLongLong(), 1);

    // A restart the same day, and even a stage set back by hand, send nothing again.
    Restart();
    RecordingSender again;
    ReminderScheduler restarted(Context(again, clock, net_));
    RunClock(restarted, clock, QTime(14, 10), QTime(14, 12));
    SetSetting(db(), 11, QStringLiteral("Valu3"), QStringLiteral("0"));
    RunClock(restarted, clock, QTime(14, 20), QTime(14, 22));
    EXPECT_TRUE(again.sent.isEmpty());
    EXPECT_EQ(MessageStage(db()), kStageDone);
    EXPECT_EQ(Log(false).size() + Log(true).size(), 10u);
}

TEST_F(RemindersTest, ABatchSwitchedOffMovesTheDayOnAndNoConnectionHoldsIt) {
    SetSetting(db(), 10, QStringLiteral("Valu1"), QStringLiteral("0"));
    SetSetting(db(), 10, QStringLiteral("Valu2"), QStringLiteral("0"));
    SaveGuarantorReminder(db(), false, 7);
    RecordingSender sender;
    FixedClock clock(QDateTime(kToday, QTime(14, 30)));
    ReminderScheduler scheduler(Context(sender, clock, net_));
    QList<BatchResult> finished;
    QObject::connect(&scheduler, &ReminderScheduler::batchFinished,
                     [&](int, const BatchResult& r) { finished << r; });
    net_.connected = false;
    scheduler.Tick();
    scheduler.Tick();
    EXPECT_EQ(MessageStage(db()), kStageAfterDue);  // two kinds switched off: passed over
    scheduler.Tick();
    EXPECT_EQ(MessageStage(db()), kStageAfterDue);  // no connection: the stage waits
    EXPECT_TRUE(sender.sent.isEmpty());
    net_.connected = true;
    scheduler.Tick();
    EXPECT_EQ(MessageStage(db()), kStageDone);
    EXPECT_EQ(Log(false), (std::multiset<QString>{"2/2/3", "3/2/3"}));
    ASSERT_EQ(finished.size(), 4);
    EXPECT_EQ(finished[2].outcome, BatchResult::Outcome::NotConnected);

    // Outside the window nothing runs, whatever the stage.
    SetSetting(db(), 11, QStringLiteral("Valu3"), QStringLiteral("2"));
    clock.Set(QDateTime(kToday, QTime(15, 0, 1)));
    scheduler.Tick();
    EXPECT_EQ(MessageStage(db()), kStageAfterDue);
}

TEST_F(RemindersTest, BeforeDueGoesInTheDaysBeforeOnlyAndASenderFailureIsLogged) {
    // Due 05-Apr with 3 days before: not on 1 April, on 2 April, and not again on 4 April.
    struct Day {
        QDate day;
        int sent;
    };
    RecordingSender sender;
    FixedClock clock(QDateTime(QDate(2025, 4, 1), QTime(14, 30)));
    MessagingContext ctx = Context(sender, clock, net_);
    for (const Day& d :
         {Day{QDate(2025, 4, 1), 0}, Day{QDate(2025, 4, 2), 1}, Day{QDate(2025, 4, 4), 1}}) {
        clock.Set(QDateTime(d.day, QTime(14, 30)));
        RunBeforeDueBatch(ctx, {});
        EXPECT_EQ(sender.sent.size(), d.sent) << d.day.toString().toStdString();
    }
    // On the due date it is the on-due message's turn; a sender that cannot hand it on leaves a
    // skipped row, and the installment is not tried again.
    clock.Set(QDateTime(QDate(2025, 4, 5), QTime(14, 30)));
    sender.failure = QStringLiteral("the link could not be opened");
    BatchResult result;
    RunDueDateBatch(ctx, [&](const BatchResult& r) { result = r; });
    EXPECT_EQ(result.outcome, BatchResult::Outcome::Ran);
    EXPECT_EQ(result.sent, 0);
    EXPECT_EQ(result.skipped, 4);  // deals 1, 2, 3 and the bad number of 5
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT Skipped FROM WhatsAppLog WHERE DLID=1 AND MsgType=2"))
            .toString(),
        sender.failure);
    EXPECT_TRUE(IsMessageLogged(db(), 1, 3, MessageType::OnDue));
    EXPECT_FALSE(IsMessageLogged(db(), 1, 3, MessageType::AfterDue));
    EXPECT_FALSE(IsMessageLogged(db(), 1, 2, MessageType::OnDue));
}

TEST_F(RemindersTest, PastMidnightTheRunningProgramStartsTheNewDayOnce) {
    SetSetting(db(), 11, QStringLiteral("Valu3"), QStringLiteral("3"));
    RecordingSender sender;
    FixedClock clock(QDateTime(kToday, QTime(23, 59, 57)));
    ReminderScheduler first(Context(sender, clock, net_));
    ReminderScheduler second(Context(sender, clock, net_));  // another workstation on the same data
    QList<QDate> started1, started2;
    QObject::connect(&first, &ReminderScheduler::dayStarted,
                     [&](const QDate& d) { started1 << d; });
    QObject::connect(&second, &ReminderScheduler::dayStarted,
                     [&](const QDate& d) { started2 << d; });
    first.Tick();
    second.Tick();
    EXPECT_EQ(started1.size() + started2.size(), 0);
    clock.Advance(6);
    first.Tick();
    second.Tick();
    first.Tick();
    ASSERT_EQ(started1.size(), 1);
    EXPECT_EQ(started1[0], kToday.addDays(1));
    EXPECT_EQ(started2.size(), 0);
    EXPECT_EQ(MessageStage(db()), 0);
    EXPECT_EQ(DateFromDb(SettingValue(db(), 4, QStringLiteral("Valu3"))), kToday.addDays(1));
}

TEST_F(RemindersTest, TwoWorkstationsRunningTheSameBatchSendEachMessageOnce) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        db().Exec(QStringLiteral("DELETE FROM WhatsAppLog"));
        RecordingSender senders[2];
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        QString errors[2];
        auto work = [&](int i) {
            try {
                auto own = Database::Open(connection_);
                FixedClock clock(QDateTime(kToday, QTime(14, 30)));
                FixedConnectivity net;
                MessagingContext ctx = Context(senders[i], clock, net, own.get());
                ++ready;
                while (!go) std::this_thread::yield();
                RunAfterDueBatch(ctx, [&](const BatchResult& r) { errors[i] = r.error; });
            } catch (const DbError& e) {
                errors[i] = e.text();
            }
        };
        std::thread a(work, 0), b(work, 1);
        while (ready < 2) std::this_thread::yield();
        go = true;
        a.join();
        b.join();
        EXPECT_EQ(errors[0] + errors[1], QString());
        EXPECT_EQ(senders[0].sent.size() + senders[1].sent.size(), 5);
        EXPECT_EQ(Log(false),
                  (std::multiset<QString>{"2/2/3", "3/2/3", "2/2/4", "3/2/4", "5/1/4"}));
    }
}

}  // namespace
}  // namespace vantora::test
