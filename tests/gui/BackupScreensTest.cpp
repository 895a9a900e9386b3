/*
 * Drives the data-clearing screen, the restore dialog and the main window's Data menu through
 * simulated typing and clicks against a test database, then checks the message boxes shown and the
 * rows and files left. The fixture registers the screens, gives the administrator user (UID 1) the
 * login password "admin pw" and sets the separate administrator password "boss" that the screens
 * ask for. Every message box goes to answered_, which records the request and answers from the
 * answers_ queue, falling back to No when the queue is empty. Business seeds one customer with a
 * deal, its balance, an investor with a ledger row and two extra payment methods, so the clearing
 * tests can tell which tables were emptied. Each test builds its own AppContext from the shared
 * session_, so softwareId and rights set before a screen is built, or changed between triggers,
 * shape what it shows.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <deque>

#include "app/Login.h"
#include "app/Navigation.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "backup/Backup.h"
#include "backup/BackupFiles.h"
#include "backup/frmClrData.h"
#include "backup/frmRestore.h"
#include "data/Settings.h"
#include "fixtures/DbFixture.h"
#include "fixtures/UserActions.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class BackupScreens : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        RegisterScreens();
        // The administrator user gets its own login password, distinct from "boss", so the menu
        // test can log in with it while the screens check the administrator password.
        db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
                  {HashPassword(QStringLiteral("admin pw"))});
        SetAdministratorPassword(db(), QStringLiteral("boss"));
    }
    void TearDown() override {
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    // A fresh context on each call carries whatever softwareId or rights session_ holds at that
    // moment.
    AppContext Context() { return AppContext{db(), session_, DataDir()}; }
    qint64 Count(const QString& table) {
        return db().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    // Made absolute so the directory listings look in the same place the backups are written.
    QString Folder() { return QDir(BackupFolderSetting(db())).absolutePath(); }

    // Replaces any text already in the box: select all and delete, then type, then Return, which
    // is what submits the password in these screens.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void Click(QWidget* screen, const char* name) {
        QTest::mouseClick(Child<QAbstractButton>(screen, name), Qt::LeftButton);
    }
    // A click on a check box's square, where a user clicks.
    void Tick(QCheckBox* box) {
        // x = 8 lands on the indicator square at the left edge, at half the box height.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    // A little business: a customer with a deal, its balance, its investors and their ledger;
    // payment methods besides the two fixed ones.
    void Business() {
        AddCustomer(1);
        AddDeal(1, 1, 1);
        AddLine(1, 1, 0, Money::FromWhole(11200), Money());
        db().Exec(QStringLiteral("INSERT INTO DealBalance (DLID, CID, Balance) VALUES (1, 1, ?)"),
                  {Money::FromWhole(11200).ToDb()});
        db().Exec(QStringLiteral(
            "INSERT INTO ShareHolders (SHID, SHName, Status, RID) VALUES (1, 'Owner', 1, 1)"));
        db().Exec(QStringLiteral("INSERT INTO DealInvestors (DLID, SHID, InvestAmt, SharePct, "
                                 "Status) VALUES (1, 1, ?, 100, 1)"),
                  {Money::FromWhole(10000).ToDb()});
        db().Exec(QStringLiteral("INSERT INTO DealInvestorLedger (DLID, SHID, Invested, Recovered, "
                                 "Profit, Balance) VALUES (1, 1, ?, 0, 0, ?)"),
                  {Money::FromWhole(10000).ToDb(), Money::FromWhole(10000).ToDb()});
        db().Exec(QStringLiteral(
            "INSERT INTO PayMethods (PyMID, PayMethod) VALUES (2, 'Bank'), (3, 'Cheque')"));
    }

    Session session_;
    // With no queued answer every box gets No, so a confirmation declines unless a test queues Yes
    // first.
    BoxAnswers answered_{Answer::No};
    // References into answered_, so the tests can read the recorded boxes and queue answers under
    // short names.
    std::vector<MessageRequest>& boxes_ = answered_.boxes;
    std::deque<Answer>& answers_ = answered_.answers;
};

// Twelve boxes; Check11 and Check12 are shown only when softwareId is 1.
const char* const kAllBoxes[] = {"Check1", "Check2", "Check3", "Check4",  "Check5",  "Check6",
                                 "Check7", "Check8", "Check9", "Check10", "Check11", "Check12"};

TEST_F(BackupScreens, ClearDataOpensLockedAndUnlocksForTheAdministratorPasswordTypedTwice) {
    session_.softwareId = 1;
    AppContext ctx = Context();
    frmClrData screen(ctx);
    screen.show();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Data Settings"));
    EXPECT_EQ(Child<QCheckBox>(&screen, "Check1")->text(),
              QStringLiteral("Delete Customer and Guarantors"));
    // True only when the generate button and all twelve boxes are disabled together.
    const auto locked = [&] {
        bool all = !Child<QPushButton>(&screen, "cmdGen")->isEnabled();
        for (const char* name : kAllBoxes)
            all = all && !Child<QCheckBox>(&screen, name)->isEnabled();
        return all;
    };
    EXPECT_TRUE(locked());

    struct Attempt {
        const char* typed;
        bool opens;
    };
    // Per these cases the screen opens for the administrator password typed twice: "boss" once or
    // "bossbos" stays locked, spaces around "bossboss" are ignored and "BOSSboss" opens, but
    // "bossBOSX" does not.
    const Attempt attempts[] = {{"boss", false},    {"bossbos", false},     {"bossboss", true},
                                {"wrong", false},   {"  bossboss  ", true}, {"BOSSboss", true},
                                {"bossBOSX", false}};
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.typed);
        // Cleared each round so the one-box check counts only this attempt's message.
        boxes_.clear();
        Type(Child<QLineEdit>(&screen, "Text1"), QLatin1String(a.typed));
        EXPECT_EQ(locked(), !a.opens);
        if (a.opens) {
            EXPECT_TRUE(boxes_.empty());
            for (const char* name : kAllBoxes)
                EXPECT_TRUE(Child<QCheckBox>(&screen, name)->isEnabled()) << name;
        } else {
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].title, QStringLiteral("Passwrod"));
            EXPECT_EQ(boxes_[0].text, QStringLiteral("Password Invalid. Can Not Allow changes"));
            EXPECT_EQ(boxes_[0].icon, Icon::Error);
        }
    }
}

TEST_F(BackupScreens, ClearDataShowsTheWorkersBoxesOnlyWithTheWorkersModule) {
    // A new screen is built for each softwareId, since the boxes' visibility is settled when the
    // screen is created.
    for (int software : {0, 1}) {
        session_.softwareId = software;
        AppContext ctx = Context();
        frmClrData screen(ctx);
        screen.show();
        EXPECT_EQ(Child<QCheckBox>(&screen, "Check11")->isVisible(), software == 1);
        EXPECT_EQ(Child<QCheckBox>(&screen, "Check12")->isVisible(), software == 1);
        EXPECT_TRUE(Child<QCheckBox>(&screen, "Check10")->isVisible());
    }
}

TEST_F(BackupScreens, ABoxThatTakesOthersAlongTicksAndLocksThemAndClearedUnlocksThemStillTicked) {
    session_.softwareId = 1;
    AppContext ctx = Context();
    frmClrData screen(ctx);
    screen.show();
    Type(Child<QLineEdit>(&screen, "Text1"), QStringLiteral("bossboss"));
    struct Follow {
        const char* leader;
        std::vector<const char*> dependents;
    };
    // Each leader, when ticked, must tick and disable the boxes listed after it.
    const Follow follows[] = {{"Check1", {"Check2", "Check3", "Check4"}},
                              {"Check5", {"Check6"}},
                              {"Check9", {"Check10"}},
                              {"Check8", {"Check7"}},
                              {"Check12", {"Check11"}}};
    for (const Follow& f : follows) {
        SCOPED_TRACE(f.leader);
        auto* leader = Child<QCheckBox>(&screen, f.leader);
        Tick(leader);
        ASSERT_TRUE(leader->isChecked());
        for (const char* name : f.dependents) {
            EXPECT_TRUE(Child<QCheckBox>(&screen, name)->isChecked()) << name;
            EXPECT_FALSE(Child<QCheckBox>(&screen, name)->isEnabled()) << name;
        }
        // A locked box does not take a click.
        Tick(Child<QCheckBox>(&screen, f.dependents.front()));
        EXPECT_TRUE(Child<QCheckBox>(&screen, f.dependents.front())->isChecked());
        // Clearing the leader re-enables its dependents but leaves them ticked, as the loop below
        // checks.
        Tick(leader);
        ASSERT_FALSE(leader->isChecked());
        for (const char* name : f.dependents) {
            EXPECT_TRUE(Child<QCheckBox>(&screen, name)->isChecked()) << name;
            EXPECT_TRUE(Child<QCheckBox>(&screen, name)->isEnabled()) << name;
        }
    }
}

TEST_F(BackupScreens, ProceedingAsksThenClearsTheTickedRecordsCompactsAndEndsTheProgram) {
    Business();
    AppContext ctx = Context();
    frmClrData screen(ctx);
    screen.show();
    int ended = 0;
    QObject::connect(&screen, &frmClrData::programEndRequested, [&] { ++ended; });
    Type(Child<QLineEdit>(&screen, "Text1"), QStringLiteral("bossboss"));
    // Only Check3 is ticked; the checks below show it empties the deal tables while customers,
    // CustAcc and share holders stay.
    Tick(Child<QCheckBox>(&screen, "Check3"));

    // No: nothing happens.
    Click(&screen, "cmdGen");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Clear Data"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to clear the selected Records?"));
    EXPECT_EQ(boxes_[0].icon, Icon::Question);
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    EXPECT_EQ(Count(QStringLiteral("Deals")), 1);
    EXPECT_EQ(ended, 0);

    boxes_.clear();
    // One Yes for the confirmation; the completion box that follows is only informational.
    answers_ = {Answer::Yes};
    Click(&screen, "cmdGen");
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].title, QStringLiteral("Data Deletion"));
    EXPECT_EQ(boxes_[1].text, QStringLiteral("Task completed successfully"));
    EXPECT_EQ(boxes_[1].icon, Icon::Information);
    // programEndRequested fires once after a confirmed clear.
    EXPECT_EQ(ended, 1);
    for (const char* table : {"Deals", "DealBalance", "DealInvestors", "DealInvestorLedger"})
        EXPECT_EQ(Count(QLatin1String(table)), 0) << table;
    EXPECT_EQ(Count(QStringLiteral("Customers")), 1);
    EXPECT_EQ(Count(QStringLiteral("CustAcc")), 1);
    EXPECT_EQ(Count(QStringLiteral("ShareHolders")), 1);
    // Two of the four payment methods seeded remain, the two fixed ones.
    EXPECT_EQ(Count(QStringLiteral("PayMethods")), 2);
    // No modal dialog is left open after the clear.
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(BackupScreens, ProceedingWithNothingTickedStillRemovesTheOtherPaymentMethodsAndEnds) {
    Business();
    AppContext ctx = Context();
    frmClrData screen(ctx);
    screen.show();
    int ended = 0;
    QObject::connect(&screen, &frmClrData::programEndRequested, [&] { ++ended; });
    Type(Child<QLineEdit>(&screen, "Text1"), QStringLiteral("bossboss"));
    answers_ = {Answer::Yes};
    Click(&screen, "cmdGen");
    EXPECT_EQ(ended, 1);
    // The two methods left are the fixed ones with ids 0 and 1; Bank and Cheque are gone even with
    // no box ticked.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM PayMethods WHERE PyMID IN (0, 1)"))
                  .toLongLong(),
              2);
    EXPECT_EQ(Count(QStringLiteral("PayMethods")), 2);
    // Nothing ticked, so the deal and its ledger stay.
    EXPECT_EQ(Count(QStringLiteral("Deals")), 1);
    EXPECT_EQ(Count(QStringLiteral("DealInvestorLedger")), 1);
}

TEST_F(BackupScreens, RestoreListsTheBackupsBehindThePasswordAndPutsTheChosenOneBack) {
    AddCustomer(1);
    // The older backup, dated yesterday, holds one customer; today's holds two; the live data then
    // has three.
    const QString older = Data_Backup(db(), {QDate::currentDate().addDays(-1), {}});
    AddCustomer(2);
    Data_Backup(db(), {QDate::currentDate(), {}});
    AddCustomer(3);

    AppContext ctx = Context();
    frmRestore dialog(ctx);
    dialog.show();
    int restored = 0;
    QObject::connect(&dialog, &frmRestore::restored, [&] { ++restored; });
    auto* list = Child<QTableWidget>(&dialog, "grdBackups");
    // The list stays empty and restore disabled until the administrator password is accepted.
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_FALSE(Child<QPushButton>(&dialog, "cmdRestore")->isEnabled());

    // One letter too many, so it is refused with the login message and the list stays empty.
    Type(Child<QLineEdit>(&dialog, "txtAdminPW"), QStringLiteral("bosss"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Password Invalid. Can not login"));
    EXPECT_EQ(list->rowCount(), 0);

    boxes_.clear();
    Type(Child<QLineEdit>(&dialog, "txtAdminPW"), QStringLiteral("boss"));
    EXPECT_TRUE(boxes_.empty());
    ASSERT_EQ(list->rowCount(), 2);
    int olderRow = -1;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QString name = list->item(r, 2)->text();
        // Each row's third column names one of the two backups made above.
        EXPECT_TRUE(name == QFileInfo(older).fileName() ||
                    name == DatedBackupName(QDate::currentDate()))
            << name.toStdString();
        // The second column shows the size in kilobytes.
        EXPECT_TRUE(list->item(r, 1)->text().endsWith(QStringLiteral("KB")))
            << list->item(r, 1)->text().toStdString();
        if (name == QFileInfo(older).fileName()) olderRow = r;
    }
    ASSERT_GE(olderRow, 0);
    // Clicking a cell of the older backup's row selects it, which enables the restore button.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(olderRow, 0)).center());
    EXPECT_TRUE(Child<QPushButton>(&dialog, "cmdRestore")->isEnabled());

    answers_ = {Answer::Yes};
    Click(&dialog, "cmdRestore");
    // First the Restore confirmation defaulting to No, then the information box once it is done.
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Restore"));
    EXPECT_EQ(boxes_[0].icon, Icon::Question);
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    EXPECT_EQ(boxes_[1].icon, Icon::Information);
    EXPECT_EQ(restored, 1);
    // The screens' connection sees the restored data: the customers of the day before.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Customers")).toLongLong(), 1);
    // Restoring first leaves one "Before restore" copy of the current data in the backup folder.
    EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("Before restore*")}, QDir::Files).size(), 1);
}

TEST_F(BackupScreens, ADamagedBackupIsRefusedInTheRestoreDialogAndNothingChanges) {
    AddCustomer(1);
    const QString backup = Data_Backup(db(), {QDate::currentDate(), {}});
    AddCustomer(2);
    {
        QFile file(backup);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Cutting the file to half its size damages the backup while keeping it listed.
        file.resize(file.size() / 2);
    }
    AppContext ctx = Context();
    frmRestore dialog(ctx);
    dialog.show();
    int restored = 0;
    QObject::connect(&dialog, &frmRestore::restored, [&] { ++restored; });
    Type(Child<QLineEdit>(&dialog, "txtAdminPW"), QStringLiteral("boss"));
    ASSERT_EQ(Child<QTableWidget>(&dialog, "grdBackups")->rowCount(), 1);
    answers_ = {Answer::Yes};
    Click(&dialog, "cmdRestore");
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].title, QStringLiteral("Restore"));
    EXPECT_EQ(boxes_[1].icon, Icon::Error);
    // The error message names the refused backup file.
    EXPECT_TRUE(boxes_[1].text.contains(QFileInfo(backup).fileName()))
        << boxes_[1].text.toStdString();
    EXPECT_EQ(restored, 0);
    // The live data keeps both customers, and no "Before restore" copy is made when the backup is
    // refused.
    EXPECT_EQ(Count(QStringLiteral("Customers")), 2);
    EXPECT_TRUE(
        QDir(Folder()).entryList({QStringLiteral("Before restore*")}, QDir::Files).isEmpty());
}

TEST_F(BackupScreens, TheDataMenuBacksUpAndCompactsWithTheirMessagesAndGatesTheBackupByRight) {
    AddCustomer(1);
    AppContext ctx = Context();
    frmMD main(ctx);
    // Logs in as the administrator user with "admin pw"; the test expects LGN to return a false
    // value here, then calls AfterLogin as after a real login.
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    auto* backup = main.findChild<QAction*>(QStringLiteral("mnuBackupYourDatato"));
    ASSERT_NE(backup, nullptr);
    // The menu caption is derived from the Valu2 text of setting 4.
    EXPECT_EQ(backup->text(), BackupEntryCaption(SettingText(db(), 4, QStringLiteral("Valu2"))));
    backup->trigger();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Backup"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Database backup completed successfully."));
    // The backup is written under today's dated name in the backup folder.
    EXPECT_TRUE(QFile::exists(QDir(Folder()).filePath(DatedBackupName(QDate::currentDate()))));

    boxes_.clear();
    main.MenuAction(QStringLiteral("&Data"), QStringLiteral("Compact and Repair Database"))
        ->trigger();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Database Compact & Repair Completed Successfully."));
    EXPECT_EQ(boxes_[0].icon, Icon::Information);
    EXPECT_EQ(Count(QStringLiteral("Customers")), 1);  // the screens' connection is open again

    boxes_.clear();
    // Taking UTL_BD out of the session's rights makes the same menu entry refuse with the User
    // Rights message.
    session_.userRightsSet.remove(QStringLiteral("UTL_BD"));
    backup->trigger();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("User Rights"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("User Rights Restrictions. Can't procedd."));
}

}  // namespace
