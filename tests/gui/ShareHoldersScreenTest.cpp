/*
 * GUI tests that drive the share holders screen through its real widgets against a test database.
 * They cover the register's field checks, save, update, edit and delete, deposits and withdrawals,
 * profit percentages and the manager change, the buttons and grids each right allows, the
 * statement and profit reports, and opening the screen from the main window. The fixture grants
 * rights in SetUp, seeds share holders and capital through data-layer calls, and opens the screen
 * on a named tab. Every message box shown is recorded in boxes_ and answered from answers_. Rights
 * and queued answers must therefore be set before the Open or Click they are meant to affect.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "fixtures/UserActions.h"
#include "recovery/AmountInWords.h"
#include "reports/ReportPreview.h"
#include "shareholders/Capital.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/Percentages.h"
#include "shareholders/ShareHolders.h"
#include "shareholders/frmShareH.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

QStringList Row(Grid* grid, int row) {
    QStringList cells;
    for (int c = 1; c < grid->model()->columnCount(); ++c) cells << grid->Cell(row, c);
    return cells;
}

// Each test gets a logged-in user 1 with every SHL_ right, a context over the test database, and a
// recorder that answers every message box.
class ShareHoldersScreen : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Both the user id and the rights are set before ctx_ is built from session_. Later tests
        // still change session_.userRightsSet after SetUp and expect the screen or main window to
        // follow it.
        session_.currentUserId = 1;
        for (const char* right :
             {"SHL_SAVE", "SHL_EDIT", "SHL_DEL", "SHL_REP", "SHL_CP_S", "SHL_CP_R"})
            session_.userRightsSet.insert(QLatin1String(right));
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
    }
    void TearDown() override {
        // The screen is destroyed first, while the message handler and the database it was built
        // against are still in place.
        screen_.reset();
        Messages::ClearHandler();
        DbTest::TearDown();
    }

    // The screen as the main window opens it, on the tab asked for, active and on screen.
    frmShareH* Open(const char* tab) {
        // Each call replaces any screen opened earlier. The tab is found by its exact caption, and
        // if no caption matches, the screen's default tab stays current.
        screen_ = std::make_unique<frmShareH>(*ctx_);
        QTabWidget* tabs = screen_->tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String(tab)) tabs->setCurrentIndex(i);
        screen_->resize(1400, 900);
        screen_->show();
        screen_->activateWindow();
        // Waiting for activation lets focusWidget checks and key clicks reach the screen.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        return screen_.get();
    }
    void ShowTab(const char* tab) { SelectTab(screen_->tabs(), tab); }

    // Fills every field the register insists on, so the save succeeds without questions, and
    // returns the new SHID. Holders added in order get 1, 2, 3 on a fresh database, which later
    // checks rely on. The role defaults to investor.
    qint64 AddHolder(const QString& name, int role = kInvestorRole) {
        ShareHolderInput in;
        in.name = name;
        in.fatherName = QStringLiteral("Father");
        in.cnic = QStringLiteral("35202-1234567-1");
        in.contact = QStringLiteral("0300-1234567");
        in.whatsapp = QStringLiteral("03001234567");
        in.occupation = QStringLiteral("Trader");
        in.address1 = QStringLiteral("Mall Road");
        in.nominee = QStringLiteral("Son");
        in.nomineeRelation = QStringLiteral("Son");
        in.role = role;
        return SaveShareHolder(db(), session_, in);
    }
    // Only the side named by kind gets the amount; the other side is written as "0". For example,
    // Withdrawal with "4000" stores withdrawal 4000 and deposit 0.
    void Capital(qint64 holder, CapitalKind kind, const char* amount) {
        CapitalInput in;
        in.shareHolder = holder;
        in.kind = kind;
        (kind == CapitalKind::Deposit ? in.deposit : in.withdrawal) = QLatin1String(amount);
        in.kind == CapitalKind::Deposit ? in.withdrawal = QStringLiteral("0")
                                        : in.deposit = QStringLiteral("0");
        SaveCapital(db(), in);
    }
    // Reads one ShareHolders column for the given SHID and returns it as text, so numbers compare
    // as strings such as "2".
    QString Field(const char* column, qint64 shid) {
        return GetFieldValue(db(), QStringLiteral("ShareHolders"), QLatin1String(column),
                             QStringLiteral("SHID=%1").arg(shid))
            .toString();
    }
    int CapitalRows() { return CountRecords(db(), QStringLiteral("ShareCapital"), QString()); }
    // Builds the text of a share holder entry in the capital combo: the id, six spaces, then the
    // name. For example, Item(2, "Bilal") gives "2      Bilal".
    QString Item(qint64 shid, const QString& name) {
        return QString::number(shid) + QStringLiteral("      ") + name;
    }

    Session session_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmShareH> screen_;
    // Boxes are answered Yes unless answers_ holds queued answers. The percentage test queues two
    // to answer its two questions in order. boxes_ and answers_ are references into this recorder.
    BoxAnswers answered_{Answer::Yes};
    std::vector<MessageRequest>& boxes_ = answered_.boxes;
    std::deque<Answer>& answers_ = answered_.answers;
};

// Walks the register's required-field checks one at a time, then saves, updates, and shows that a
// second manager is refused.
TEST_F(ShareHoldersScreen, RegisterSavesAfterEachCheckInTurnAndFillsTheBlanks) {
    QWidget* w = Open("Add Share Holders");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Share Holders"));
    EXPECT_EQ(Child<QLineEdit>(w, "txtSHID")->text(), QStringLiteral("1"));
    auto* role = Child<QComboBox>(w, "Combo3");
    EXPECT_EQ(role->currentText(), QStringLiteral("2      Investor"));
    EXPECT_TRUE(role->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "cmdStatement")->isEnabled());  // no saved share holder yet

    // Each Save stops at the first empty field, in order, and puts the cursor there.
    const struct {
        const char* box;
        QString typed;
        const char* message;
        const char* title;
    } steps[] = {
        {"txtName", QStringLiteral("Zainab O'Brien"), "Enter ShareHolders name please", "Name"},
        {"txtFName", QStringLiteral("عارف حسین"), "Enter ShareHolders Father name please",
         "F.Name"},
        {"txtCNIC", QStringLiteral("3520212345671"), "Enter ShareHolders CNIC please", "CNIC"},
        {"txtContact", QStringLiteral("001234567"), "Enter ShareHolders Contact please",
         "Contact #"},
        {"txtWA", QStringLiteral("03001234567"), "Enter ShareHolders Whatsapp Number please",
         "Whatsapp"},
        {"txtOccup", QStringLiteral("Trader"), "Enter ShareHolders Occupation please",
         "Occupation"},
        {"txtAdd1", QStringLiteral("Mall Road"), "Enter ShareHolders Address please", "Address"},
        {"txtNom", QStringLiteral("Hamza"), "Enter ShareHolders Nominee Name please",
         "Name of Nominee"},
        {"txtNomRel", QStringLiteral("Son"), "Enter ShareHolders Nominee Relationship please",
         "Relashion of Nominee"},
    };
    auto* save = Child<QPushButton>(w, "cmdSave");
    for (const auto& step : steps) {
        boxes_.clear();
        Click(save);
        ASSERT_EQ(boxes_.size(), 1u) << step.box;
        EXPECT_EQ(boxes_[0].icon, Icon::Warning);
        EXPECT_EQ(boxes_[0].text, QLatin1String(step.message));
        EXPECT_EQ(boxes_[0].title, QLatin1String(step.title));
        auto* box = Child<QLineEdit>(w, step.box);
        EXPECT_EQ(w->focusWidget(), box) << step.box;
        // The CNIC is typed as bare digits but is read back in dashed form after saving, as the
        // check below shows.
        Type(box, step.typed);
    }
    // Nine refusals in a row, and nothing has been written yet.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("ShareHolders"), QString()), 0);

    boxes_.clear();
    Click(save);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to save this record?"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Save"));
    EXPECT_EQ(Field("SHName", 1), QStringLiteral("Zainab O'Brien"));
    EXPECT_EQ(Field("FName", 1), QStringLiteral("عارف حسین"));
    EXPECT_EQ(Field("CNIC", 1), QStringLiteral("35202-1234567-1"));
    EXPECT_EQ(Field("Contact", 1), QStringLiteral("0300-1234567"));
    EXPECT_EQ(Field("RID", 1), QStringLiteral("2"));
    // Optional fields left empty are stored as "...", not as empty strings.
    for (const char* dots : {"Add2", "Remarks", "NomCNIC", "NomContact"})
        EXPECT_EQ(Field(dots, 1), "...") << dots;
    // The form now shows the saved share holder: the blanks as stored, the role fixed.
    EXPECT_EQ(Child<QLineEdit>(w, "txtAdd2")->text(), QStringLiteral("..."));
    EXPECT_FALSE(role->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(w, "cmdStatement")->isEnabled());
    auto* list = Child<Grid>(w, "MSShrH");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->Cell(0, 2), QStringLiteral("Zainab O'Brien"));
    // The new share holder can be chosen for capital at once.
    EXPECT_GE(Child<QComboBox>(w, "Combo1")->findText(Item(1, QStringLiteral("Zainab O'Brien"))),
              0);

    // Saved again, the same share holder is updated.
    Retype(Child<QLineEdit>(w, "txtOccup"), QStringLiteral("Teacher"));
    Click(save);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("ShareHolders"), QString()), 1);
    EXPECT_EQ(Field("Occupation", 1), QStringLiteral("Teacher"));

    // A second manager is refused on this tab: the manager changes on the percentage tab.
    AddHolder(QStringLiteral("Manager"), kManagerRole);
    Click(Child<QPushButton>(w, "cmdClear"));
    EXPECT_EQ(Child<QLineEdit>(w, "txtSHID")->text(), QStringLiteral("3"));
    EXPECT_TRUE(role->isEnabled());
    EXPECT_EQ(w->focusWidget(), Child<QLineEdit>(w, "txtName"));
    // Every required field is filled again, so the role is the only reason left for the refusal.
    for (const auto& step : steps) Type(Child<QLineEdit>(w, step.box), step.typed);
    Choose(role, QStringLiteral("1      Manager"));
    boxes_.clear();
    Click(save);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, Icon::Warning);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Role"));
    // Only Zainab and the manager exist: the refused save wrote nothing.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("ShareHolders"), QString()), 2);
}

// Loads each of two share holders through the list and Edit, then tries to delete each one.
TEST_F(ShareHoldersScreen, EditLoadsTheShareHolderAndDeleteIsRefusedWhileHeHasCapital) {
    const qint64 kept = AddHolder(QStringLiteral("Kamran"));
    const qint64 gone = AddHolder(QStringLiteral("Gulzar"));
    Capital(kept, CapitalKind::Deposit, "1000");
    QWidget* w = Open("Add Share Holders");
    auto* list = Child<Grid>(w, "MSShrH");
    ASSERT_EQ(list->model()->rowCount(), 2);

    // Kamran comes first, so his refusal is boxes_[0] and Gulzar's question is boxes_[1].
    for (const auto& [holder, name] : {std::pair{kept, "Kamran"}, std::pair{gone, "Gulzar"}}) {
        ClickRow(list, 2, QLatin1String(name));
        Click(Child<QPushButton>(w, "cmdEdit1"));
        EXPECT_EQ(Child<QLineEdit>(w, "txtSHID")->text(), QString::number(holder));
        EXPECT_EQ(Child<QLineEdit>(w, "txtName")->text(), QLatin1String(name));
        EXPECT_EQ(Child<QLineEdit>(w, "txtCNIC")->text(), QStringLiteral("35202-1234567-1"));
        EXPECT_FALSE(Child<QComboBox>(w, "Combo3")->isEnabled());
        Click(Child<QPushButton>(w, "cmdDel"));
    }
    // Kamran's deposit keeps him; Gulzar goes after the question, and the form is cleared.
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text,
              QStringLiteral("This Share Holder has some records associated. Can't be delete."));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Delete"));
    EXPECT_EQ(boxes_[0].icon, Icon::Warning);
    EXPECT_EQ(boxes_[1].text, QStringLiteral("Do you want to delete this Share Holder?"));
    EXPECT_EQ(boxes_[1].defaultButton, Answer::No);
    EXPECT_EQ(Field("SHName", kept), QStringLiteral("Kamran"));
    EXPECT_EQ(
        CountRecords(db(), QStringLiteral("ShareHolders"), QStringLiteral("SHID=%1").arg(gone)), 0);
    EXPECT_EQ(Child<QLineEdit>(w, "txtName")->text(), QString());
    EXPECT_EQ(list->model()->rowCount(), 1);
}

// Records a deposit for a share holder with no capital and checks the figures, the words, both
// grids, and that Save is blocked until Clear.
TEST_F(ShareHoldersScreen, DepositIsSavedOnceAndShownInTheGrids) {
    AddHolder(QStringLiteral("Ahmed"));
    const qint64 bilal = AddHolder(QStringLiteral("Bilal"));
    QWidget* w = Open("Investment Record");
    auto* holder = Child<QComboBox>(w, "Combo1");
    // The combo's first entry is a blank one, which Clear returns to.
    EXPECT_EQ(holder->itemText(0), QStringLiteral("        "));
    auto* present = Child<QLineEdit>(w, "txtCrCap");
    auto* deposit = Child<QLineEdit>(w, "txtNInv");
    auto* net = Child<QLineEdit>(w, "txtNC");
    auto* save = Child<QPushButton>(w, "cmdSave2");
    EXPECT_TRUE(deposit->isReadOnly());  // until Deposite is chosen
    Choose(holder, Item(bilal, QStringLiteral("Bilal")));
    EXPECT_EQ(present->text(), QStringLiteral("0"));

    Click(Child<QRadioButton>(w, "Option1"));
    EXPECT_FALSE(deposit->isReadOnly());
    EXPECT_TRUE(Child<QLineEdit>(w, "txtNW")->isReadOnly());
    // The cursor is there, its text selected.
    ASSERT_TRUE(
        QTest::qWaitFor([deposit] { return deposit->selectedText() == QLatin1String("0"); }));
    // Letters and the comma are dropped as they are typed, so "75a0,0" becomes "7500".
    Type(deposit, QStringLiteral("75a0,0"));  // digits only
    EXPECT_EQ(deposit->text(), QStringLiteral("7500"));
    // The net figure is the present capital 0 plus the deposit 7500.
    EXPECT_EQ(net->text(), QStringLiteral("7500"));
    EXPECT_EQ(Child<QLabel>(w, "LbC2")->text(), NumberToText(QStringLiteral("7500")));
    EXPECT_EQ(Child<QLabel>(w, "Lbc4")->text(), NumberToText(QStringLiteral("7500")));
    // LbC1 carries the present capital in words, and the other two labels carry the new amount.
    EXPECT_EQ(Child<QLabel>(w, "LbC1")->text(), NumberToText(QStringLiteral("0")));

    Click(save);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to save this amount?"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Capital Amount"));
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    ASSERT_EQ(CapitalRows(), 1);
    auto* grid = Child<Grid>(w, "MsCap");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->Cell(0, 1), QString::number(bilal));
    EXPECT_EQ(grid->Cell(0, 2), QStringLiteral("Bilal"));
    // Column 5 holds the deposit and column 6 the withdrawal of the saved row.
    EXPECT_EQ(grid->Cell(0, 5), QStringLiteral("7500"));
    EXPECT_EQ(grid->Cell(0, 6), QStringLiteral("0"));

    // A second click saves nothing: Save is off until Clear.
    EXPECT_FALSE(save->isEnabled());
    Click(save);
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(CapitalRows(), 1);

    // The position tab shows the new figures when it is opened.
    ShowTab("Capital Detailed Position");
    auto* position = Child<Grid>(w, "MSCapPos");
    // There is one row for each share holder, Ahmed and Bilal, in that order, with Bilal's total
    // in column 9.
    ASSERT_EQ(position->model()->rowCount(), 2);
    EXPECT_EQ(position->Cell(1, 2), QStringLiteral("Bilal"));
    EXPECT_EQ(position->Cell(1, 9), QStringLiteral("7500"));

    ShowTab("Investment Record");
    Click(Child<QPushButton>(w, "cmdClear2"));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(holder->currentIndex(), 0);
    EXPECT_EQ(present->text(), QStringLiteral("0"));
    EXPECT_FALSE(Child<QRadioButton>(w, "Option1")->isChecked());
}

// Ahmed has 5000 and Bilal 1000. A withdrawal may not take the net figure below zero.
TEST_F(ShareHoldersScreen, WithdrawalAboveThePresentCapitalCannotBeSaved) {
    const qint64 ahmed = AddHolder(QStringLiteral("Ahmed"));
    const qint64 bilal = AddHolder(QStringLiteral("Bilal"));
    Capital(ahmed, CapitalKind::Deposit, "5000");
    Capital(bilal, CapitalKind::Deposit, "1000");
    QWidget* w = Open("Investment Record");
    auto* holder = Child<QComboBox>(w, "Combo1");
    auto* withdrawal = Child<QLineEdit>(w, "txtNW");
    auto* save = Child<QPushButton>(w, "cmdSave2");
    Choose(holder, Item(ahmed, QStringLiteral("Ahmed")));
    EXPECT_EQ(Child<QLineEdit>(w, "txtCrCap")->text(), QStringLiteral("5000"));
    Click(Child<QRadioButton>(w, "Option2"));
    EXPECT_FALSE(withdrawal->isReadOnly());
    EXPECT_TRUE(Child<QLineEdit>(w, "txtNInv")->isReadOnly());

    Retype(withdrawal, QStringLiteral("6000"));
    // 5000 minus 6000 gives -1000, and Save turns off as soon as the text changes.
    EXPECT_EQ(Child<QLineEdit>(w, "txtNC")->text(), QStringLiteral("-1000"));
    EXPECT_FALSE(save->isEnabled());  // at once, before any click
    Click(save);
    Click(save);
    EXPECT_TRUE(boxes_.empty());
    // The two seeded deposits are still the only capital rows.
    EXPECT_EQ(CapitalRows(), 2);

    // Within the capital it may go; another share holder with less capital turns Save off again.
    Retype(withdrawal, QStringLiteral("4500"));
    EXPECT_TRUE(save->isEnabled());
    Choose(holder, Item(bilal, QStringLiteral("Bilal")));
    // Switching to Bilal recomputes against his 1000: 1000 minus 4500 gives -3500.
    EXPECT_EQ(Child<QLineEdit>(w, "txtNC")->text(), QStringLiteral("-3500"));
    EXPECT_FALSE(save->isEnabled());
    Click(save);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(CapitalRows(), 2);

    // Choosing Deposite sets the withdrawal back to 0, and Save comes back.
    Click(Child<QRadioButton>(w, "Option1"));
    EXPECT_EQ(withdrawal->text(), QStringLiteral("0"));
    EXPECT_TRUE(save->isEnabled());
}

// The manager holds 40 percent, and the investors share the other 60 in proportion to their
// capital of 300 and 100.
TEST_F(ShareHoldersScreen, ManagerChangeIsAskedFirstAndNoLeavesEverything) {
    const qint64 manager = AddHolder(QStringLiteral("Aslam"), kManagerRole);
    const qint64 big = AddHolder(QStringLiteral("Babar"));
    const qint64 small = AddHolder(QStringLiteral("Chaudhry"));
    SavePercentage(db(), PercentageInput{manager, kManagerRole, true, 40});
    Capital(big, CapitalKind::Deposit, "300");
    Capital(small, CapitalKind::Deposit, "100");
    QWidget* w = Open("Investor Percentage");
    auto* grid = Child<Grid>(w, "MsPercent");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // The manager first, then the investors with their equity's share of the other 60.
    EXPECT_EQ(grid->Cell(0, 1), QString::number(manager));
    // 60 × 300 / 400 = 45 for Babar, and 60 × 100 / 400 = 15 for Chaudhry.
    EXPECT_DOUBLE_EQ(grid->Cell(1, 6).toDouble(), 45.0);
    EXPECT_DOUBLE_EQ(grid->Cell(2, 6).toDouble(), 15.0);

    auto* mark = Child<QCheckBox>(w, "Check2");
    auto* upDown = Child<QSpinBox>(w, "UpDown1");
    auto* percent = Child<QLineEdit>(w, "Text2");
    // Column 1 holds the SHID, so rows are picked by id.
    ClickRow(grid, 1, QString::number(manager));
    EXPECT_TRUE(mark->isChecked());
    EXPECT_TRUE(upDown->isEnabled());
    EXPECT_EQ(percent->text(), QStringLiteral("40"));
    ClickRow(grid, 1, QString::number(big));
    EXPECT_EQ(Child<QLabel>(w, "LbSHP")->text(), QString::number(big));
    EXPECT_EQ(Child<QLabel>(w, "LbMng")->text(), QStringLiteral("2"));
    EXPECT_EQ(percent->text(), QStringLiteral("45"));
    EXPECT_FALSE(mark->isChecked());
    EXPECT_FALSE(upDown->isEnabled());

    Click(mark);
    EXPECT_TRUE(upDown->isEnabled());
    // Each Down press takes one off, so 15 presses take Babar from 45 to 30.
    for (int i = 0; i < 15; ++i) QTest::keyClick(upDown, Qt::Key_Down);
    EXPECT_EQ(percent->text(), QStringLiteral("30"));

    // The first answer passes the Save question and the second refuses the manager change.
    answers_ = {Answer::Yes, Answer::No};
    Click(Child<QPushButton>(w, "cmdSave3"));
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to save the changes?"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Save?"));
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    EXPECT_EQ(boxes_[1].text, QStringLiteral("Do you want to change the manager?"));
    EXPECT_EQ(boxes_[1].title, QStringLiteral("Change Manager"));
    EXPECT_EQ(boxes_[1].defaultButton, Answer::No);
    const struct {
        qint64 holder;
        const char* role;
        double percent;
    } unchanged[] = {{manager, "1", 40}, {big, "2", 45}, {small, "2", 15}};
    for (const auto& u : unchanged) {
        EXPECT_EQ(Field("RID", u.holder), QLatin1String(u.role)) << u.holder;
        EXPECT_NEAR(Field("ProfitPct", u.holder).toDouble(), u.percent, 1e-4) << u.holder;
    }

    // Yes: Babar is the manager at 30, Aslam an investor with no equity, Chaudhry takes the 70.
    boxes_.clear();
    // This time both questions are answered Yes.
    answers_ = {Answer::Yes, Answer::Yes};
    Click(Child<QPushButton>(w, "cmdSave3"));
    ASSERT_EQ(boxes_.size(), 2u);
    const struct {
        qint64 holder;
        const char* role;
        double percent;
    } changed[] = {{big, "1", 30}, {manager, "2", 0}, {small, "2", 70}};
    for (const auto& c : changed) {
        EXPECT_EQ(Field("RID", c.holder), QLatin1String(c.role)) << c.holder;
        EXPECT_NEAR(Field("ProfitPct", c.holder).toDouble(), c.percent, 1e-4) << c.holder;
    }
    // Exactly one share holder holds the manager role afterwards.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("ShareHolders"), QStringLiteral("RID=1")), 1);
    EXPECT_EQ(grid->Cell(0, 1), QString::number(big));  // the grid shows the new manager first
    EXPECT_DOUBLE_EQ(grid->Cell(2, 6).toDouble(), 70.0);
}

// Ticks the manager box and saves without first picking a row in the grid.
TEST_F(ShareHoldersScreen, PercentageSaveWithNoRowClickedIsRefused) {
    AddHolder(QStringLiteral("Aslam"), kManagerRole);
    QWidget* w = Open("Investor Percentage");
    Click(Child<QCheckBox>(w, "Check2"));
    Click(Child<QPushButton>(w, "cmdSave3"));
    // The first box is the Save question, answered Yes. The second is the refusal.
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].icon, Icon::Warning);
    EXPECT_EQ(boxes_[1].text, QStringLiteral("Select a share holder in the list first, please."));
    EXPECT_EQ(Field("RID", 1), QStringLiteral("1"));  // the manager was not demoted
}

// Only SHL_EDIT is granted, and it is set before Open so the screen is built with that right
// alone.
TEST_F(ShareHoldersScreen, WithoutTheRightsTheButtonsAreOffAndTheCapitalGridsEmpty) {
    const qint64 holder = AddHolder(QStringLiteral("Ahmed"));
    Capital(holder, CapitalKind::Deposit, "5000");
    session_.userRightsSet = {QStringLiteral("SHL_EDIT")};
    QWidget* w = Open("Investment Record");
    for (const char* button : {"cmdSave", "cmdDel", "cmdReport", "cmdStatement", "LDp1", "DelP2",
                               "cmdSave2", "cmdList", "cmdRep2"})
        EXPECT_FALSE(Child<QPushButton>(w, button)->isEnabled()) << button;
    EXPECT_TRUE(Child<QPushButton>(w, "cmdEdit1")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>(w, "Combo1")->isEnabled());
    EXPECT_EQ(Child<Grid>(w, "MsCap")->model()->rowCount(), 0);
    // Each capital tab is shown, so any loading it does on showing has run before its grid is
    // counted.
    for (const char* tab : {"Investor Percentage", "Capital Detailed Position", "Profit Tracking"})
        ShowTab(tab);
    for (const char* grid : {"MsPercent", "MSCapPos", "MSProfit"})
        EXPECT_EQ(Child<Grid>(w, grid)->model()->rowCount(), 0) << grid;
    ShowTab("Add Share Holders");
    // Ahmed still appears in the register, though his capital rows are hidden.
    EXPECT_EQ(Child<Grid>(w, "MSShrH")->model()->rowCount(),
              1);  // the register itself is not capital
}

// Writes the report to report.pdf in dir and extracts its text with pdftotext. The -layout option
// keeps columns on their lines, and "-" sends the text to standard output. The process gets up to
// 30 seconds. If the tool is missing or fails, the text comes back empty and the callers' contains
// checks fail, printing the text.
QString PdfText(const Report& report, const QString& dir) {
    const QString pdf = QDir(dir).filePath(QStringLiteral("report.pdf"));
    QString error;
    EXPECT_TRUE(SaveReportPdf(report, pdf, &error)) << error.toStdString();
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Opens the statement of the share holder loaded by Edit. It first asks for a period, and a second
// run cancels the dialog.
TEST_F(ShareHoldersScreen, StatementOfTheShownShareHolderForTheChosenPeriod) {
    const qint64 holder = AddHolder(QStringLiteral("Nadia Qureshi"));
    Capital(holder, CapitalKind::Deposit, "25000");
    Capital(holder, CapitalKind::Withdrawal, "4000");
    QWidget* w = Open("Add Share Holders");
    ClickRow(Child<Grid>(w, "MSShrH"), 2, QStringLiteral("Nadia Qureshi"));
    Click(Child<QPushButton>(w, "cmdEdit1"));
    auto* statement = Child<QPushButton>(w, "cmdStatement");
    ASSERT_TRUE(statement->isEnabled());

    // The period is asked first; the user keeps this year and presses Show.
    bool asked = false;
    // The statement dialog is modal, so this zero-delay timer runs inside its event loop after
    // Click(statement) below. It checks and drives the dialog from there.
    QTimer::singleShot(0, [&asked] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        asked = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Share Holder Statement"));
        // The period's start defaults to the first of January of the current year.
        EXPECT_EQ(Child<QDateEdit>(dialog, "DTPFrom")->date(),
                  QDate(QDate::currentDate().year(), 1, 1));
        Click(Child<QPushButton>(dialog, "cmdShow"));
    });
    Click(statement);
    EXPECT_TRUE(asked);
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Share Holder Statement"));
    const QString text = PdfText(preview->report(), DataDir());
    for (const char* expected :
         {"Share Holder Statement", "Nadia Qureshi", "25000.00", "4000.00", "21000.00"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
    preview->close();

    // Cancelled, no statement is shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(w->findChildren<ReportPreview*>().size(), 0);
    QTimer::singleShot(
        0, [] { Click(Child<QPushButton>(QApplication::activeModalWidget(), "cmdCancel")); });
    Click(statement);
    EXPECT_EQ(w->findChildren<ReportPreview*>().size(), 0);
}

// Ahmed, the manager at 40, has 20000 of capital and Bilal has 30000. One deal is financed from
// their capital, and one installment is posted to them.
TEST_F(ShareHoldersScreen, ProfitTrackingListsAndPrintsTheChosenShareHoldersProfit) {
    const qint64 ahmed = AddHolder(QStringLiteral("Ahmed"), kManagerRole);
    const qint64 bilal = AddHolder(QStringLiteral("Bilal"));
    SavePercentage(db(), PercentageInput{ahmed, kManagerRole, true, 40});
    Capital(ahmed, CapitalKind::Deposit, "20000");
    Capital(bilal, CapitalKind::Deposit, "30000");
    // A deal of 10000 financed over 12 months of 933 (11196 in all); one installment received.
    AddCustomer(1);
    AddDeal(1, 1, 1);
    {
        // The allocation and the posting each run inside a committed transaction.
        Transaction tx(db());
        AllocateDealInvestors(db(), 1, Money::FromWhole(10000));
        tx.Commit();
    }
    AddLine(1, 1, 2, Money(), Money::FromWhole(933),
            QDate::currentDate().toString(Qt::ISODate) + " 10:00:00");
    {
        Transaction tx(db());
        PostRecoveryToInvestors(db(), 1, Money::FromWhole(10000), Money::FromWhole(933), 12,
                                Money::FromWhole(933));
        tx.Commit();
    }
    QWidget* w = Open("Profit Tracking");
    auto* grid = Child<Grid>(w, "MSProfit");
    // By default the period runs from the first of the current month to today.
    EXPECT_EQ(Child<QDateEdit>(w, "DTPt")->date(), QDate::currentDate());
    EXPECT_EQ(Child<QDateEdit>(w, "DTPs")->date().day(), 1);
    Click(Child<QPushButton>(w, "cmdList"));
    EXPECT_EQ(grid->model()->rowCount(), 2);  // one line a share holder of the deal

    // This combo writes the name first and then the id, the reverse of Item.
    Choose(Child<QComboBox>(w, "Combo2"), QStringLiteral("Bilal      %1").arg(bilal));
    Click(Child<QPushButton>(w, "cmdList"));
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->Cell(0, 2), QStringLiteral("Bilal"));

    Click(Child<QPushButton>(w, "cmdRep2"));
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Profit of Share Holders"));
    // The printed report has the same single row as the filtered grid.
    EXPECT_EQ(preview->report().rows.size(), 1);
}

// Logs in through the main window and opens the screen from the menu, the toolbar and the side
// menu. Each checks which tab it lands on.
TEST_F(ShareHoldersScreen, MenusToolbarAndSideMenuOpenTheScreenOnTheirTab) {
    RegisterScreens();
    // Gives user 1 a known password and removes its stored rights. From then on, the rights the
    // test puts in session_ decide what the main window allows.
    db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
              {HashPassword(QStringLiteral("admin pw"))});
    db().Exec(QStringLiteral("DELETE FROM UserRights WHERE UID=1"));
    frmMD main(*ctx_);
    // LGN must report no failure for this user and password.
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    // Returns an empty string while no share holders screen is open, so a menu entry that opens
    // nothing leaves the check failing visibly.
    auto currentTab = [&main] {
        auto* screen = main.findChild<frmShareH*>(QStringLiteral("frmShareH"));
        return screen ? screen->tabs()->tabText(screen->tabs()->currentIndex()) : QString();
    };
    main.MenuAction(QStringLiteral("Share Holders"), QStringLiteral("Deposite / Withdraw Capital"))
        ->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Investment Record"));
    main.MenuAction(QStringLiteral("Share Holders"), QStringLiteral("Add Role / Share Percentage"))
        ->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Investor Percentage"));
    main.ToolbarAction(QStringLiteral("6a"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Add Share Holders"));
    // Side menu entry 5, 3 lands on the capital position tab.
    main.SideMenuClicked(5, 3);
    EXPECT_EQ(currentTab(), QStringLiteral("Capital Detailed Position"));
    // Without RPT_SHR the share holders menu's profit entry does nothing, silently.
    main.MenuAction(QStringLiteral("Share Holders"), QStringLiteral("Share Holders Profit"))
        ->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Capital Detailed Position"));
    EXPECT_TRUE(boxes_.empty());
    // The right is added after login, and the next trigger honours it.
    session_.userRightsSet.insert(QStringLiteral("RPT_SHR"));
    main.MenuAction(QStringLiteral("Share Holders"), QStringLiteral("Share Holders Profit"))
        ->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Profit Tracking"));
    // Every entry has reused the one screen rather than opening another.
    EXPECT_EQ(main.findChildren<frmShareH*>().size(), 1);  // one window, brought to the front
}

}  // namespace
