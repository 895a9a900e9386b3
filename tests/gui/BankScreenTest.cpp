// The bank screen driven as a user drives it: banks added on the register, deposits and
// withdrawals typed and saved, loaded back and changed, the grids and the current balance read as
// shown, the report list exported to a workbook.
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "accounts/BankEntries.h"
#include "accounts/BankRegister.h"
#include "accounts/frmBank.h"
#include "app/Session.h"
#include "common/DateFormats.h"
#include "fixtures/DbFixture.h"
#include "fixtures/UserActions.h"
#include "fixtures/WorkbookReader.h"
#include "widgets/Grid.h"
#include "widgets/GridExport.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// The grid's rows as shown, "S.NO" left out.
QList<QStringList> Rows(Grid* grid) {
    QList<QStringList> rows;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid->model()->columnCount(); ++c) cells << grid->Cell(r, c);
        rows << cells;
    }
    return rows;
}

// Fixture for the bank screen. It runs as user 1 holding all four ACC_B_ rights, and it redirects
// grid exports into a folder under the data directory, where a recorder notes each file that would
// have been opened.
class BankScreen : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Exports are written under DataDir()/Exports. The opener only appends the path to
        // opened_, which is how the export test finds the workbook and counts exports without
        // launching anything.
        GridExport::SetFolder(QDir(DataDir()).filePath(QStringLiteral("Exports")));
        GridExport::SetOpener([this](const QString& path) { opened_ << path; });
        session_.currentUserId = 1;
        for (const char* right : {"ACC_B_S", "ACC_B_E", "ACC_B_D", "ACC_B_R"})
            session_.userRightsSet.insert(QLatin1String(right));
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
    }
    void TearDown() override {
        // The screen is destroyed first, so its widgets are gone before the opener is reset and
        // before DbTest tears down the database the screen was built on.
        screen_.reset();
        GridExport::SetOpener([](const QString&) {});
        DbTest::TearDown();
    }

    QWidget* Open() {
        // Each call builds a fresh frmBank and drops any earlier one, so a reopen resets
        // per-opening state such as a Save already used. Pointers to the old screen's children
        // dangle after this.
        screen_ = std::make_unique<frmBank>(*ctx_);
        screen_->resize(1400, 900);
        screen_->show();
        screen_->activateWindow();
        // The window must be active for typed keys to land and for hasFocus checks to hold, so the
        // test waits for activation rather than just showing the window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        return screen_.get();
    }
    void ShowTab(const char* caption) {
        QTabWidget* tabs = screen_->tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String(caption)) {
                // The tab bar is clicked at the tab's centre, as a user would click it, rather
                // than setting the index directly. An unknown caption falls through to ADD_FAILURE
                // instead of being silently ignored.
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << caption;
    }
    QString LastBox() const {
        // An empty string when no box has been raised yet, so a check against a message fails
        // plainly rather than reading past the list.
        return answers_.boxes.empty() ? QString() : answers_.boxes.back().text;
    }
    // Types an entry on the Deposit or Withdrawal tab and clicks its Save.
    void Enter(const char* detail, const char* amount, const char* detailBox, const char* amountBox,
               const char* save) {
        Type(Child<QPlainTextEdit>(screen_.get(), detailBox), QLatin1String(detail));
        Retype(Child<QLineEdit>(screen_.get(), amountBox), QLatin1String(amount));
        Click(Child<QPushButton>(screen_.get(), save));
    }

    Session session_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmBank> screen_;
    BoxAnswers answers_;
    QStringList opened_;
};

// Walks the register through adding two banks, a refused delete with nothing chosen, a refused
// delete of a used bank, and the delete of the unused one.
TEST_F(BankScreen, BanksAreAddedOnTheRegisterAndDeletedOnlyWhenChosenAndUnused) {
    QWidget* w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Bank and Transactions"));
    EXPECT_EQ(screen_->tabs()->tabText(screen_->tabs()->currentIndex()),
              QStringLiteral("Add / Remove Bank"));
    auto* code = Child<QLineEdit>(w, "Text1");
    // On an empty register the read-only code box offers 1 as the code of the next bank.
    EXPECT_EQ(code->text(), QStringLiteral("1"));
    EXPECT_TRUE(code->isReadOnly());

    // Save stops at the first empty box and puts the cursor there.
    Type(Child<QLineEdit>(w, "Text2"), QStringLiteral("Habib Bank"));
    Click(Child<QPushButton>(w, "Command1"));
    // The name box is already filled, so the first empty box is the account number, Text3. The box
    // carries that field's caption as its title.
    EXPECT_EQ(LastBox(), QStringLiteral("Enter the Box please"));
    EXPECT_EQ(answers_.boxes.back().title, QStringLiteral("Ac/No"));
    EXPECT_TRUE(Child<QLineEdit>(w, "Text3")->hasFocus());
    Type(Child<QLineEdit>(w, "Text3"), QStringLiteral("0012-345678"));
    Type(Child<QLineEdit>(w, "Text11"), QStringLiteral("Qasim O'Brien"));
    Type(Child<QLineEdit>(w, "Text4"), QStringLiteral("042-1234567"));
    Click(Child<QPushButton>(w, "Command1"));
    // The confirmation is answered to add, so the bank appears in the grid. The grid's last column
    // is the balance, which is 0 for a bank with no entries.
    EXPECT_EQ(LastBox(), QStringLiteral("Do you want to add this Bank?"));
    auto* grid = Child<Grid>(w, "GRDs");
    EXPECT_EQ(Rows(grid), (QList<QStringList>{{"1", "Habib Bank", "0012-345678", "Qasim O'Brien",
                                               "042-1234567", "0"}}));

    // Command2 starts a new bank: the code advances to 2 and the boxes are emptied.
    Click(Child<QPushButton>(w, "Command2"));
    EXPECT_EQ(code->text(), QStringLiteral("2"));
    EXPECT_TRUE(Child<QLineEdit>(w, "Text2")->text().isEmpty());
    for (const auto& [box, text] : {std::pair{"Text2", "Meezan Bank"}, std::pair{"Text3", "99"},
                                    std::pair{"Text11", "Qasim"}, std::pair{"Text4", "0300"}})
        Type(Child<QLineEdit>(w, box), QLatin1String(text));
    Click(Child<QPushButton>(w, "Command1"));
    // This is an ASSERT because the delete checks below rely on both banks being present.
    ASSERT_EQ(grid->model()->rowCount(), 2);

    // Nothing chosen yet (the Deposit tab's list shows its first bank by itself): Delete names no
    // bank, and never falls back on the first.
    Click(Child<QPushButton>(w, "Command2"));
    ShowTab("Deposit");
    EXPECT_EQ(Child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("1      Habib Bank"));
    ShowTab("Add / Remove Bank");
    Click(Child<QPushButton>(w, "Command3"));
    EXPECT_EQ(LastBox(), QStringLiteral("Enter a valid Bank  please"));
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // An entry written straight to the database makes bank 1 a used bank without going through the
    // Deposit tab.
    BankEntryInput used;
    used.bank = 1;
    used.number = QStringLiteral("1");
    used.detail = QStringLiteral("Opening");
    used.amount = QStringLiteral("100");
    used.date = QDate::currentDate();
    SaveBankEntry(db(), used);
    // A bank picked on the Deposit tab is the current bank too.
    ShowTab("Deposit");
    // Bank 2 is picked first so that returning to bank 1 is a real change of selection. Picking
    // the entry already shown would change nothing.
    Choose(Child<QComboBox>(w, "Combo1"), QStringLiteral("2      Meezan Bank"));
    Choose(Child<QComboBox>(w, "Combo1"), QStringLiteral("1      Habib Bank"));
    ShowTab("Add / Remove Bank");
    // The delete now targets bank 1, chosen on the Deposit tab, and is refused because bank 1 has
    // an entry.
    Click(Child<QPushButton>(w, "Command3"));
    EXPECT_EQ(LastBox(),
              QStringLiteral("Bank Can not be deleted. Some records are attached to the Bank."));
    // The list is cleared so the next LastBox can only match a box raised by the following delete.
    answers_.boxes.clear();
    // Clicking a register row loads that bank into the boxes, its code and contact included.
    ClickRow(grid, 2, QStringLiteral("Habib Bank"), true);
    EXPECT_EQ(code->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QLineEdit>(w, "Text11")->text(), QStringLiteral("Qasim O'Brien"));
    Click(Child<QPushButton>(w, "Command3"));
    EXPECT_EQ(LastBox(),
              QStringLiteral("Bank Can not be deleted. Some records are attached to the Bank."));
    // Bank 2 has no entries, so its delete goes through.
    ClickRow(grid, 2, QStringLiteral("Meezan Bank"), true);
    const size_t before = answers_.boxes.size();
    Click(Child<QPushButton>(w, "Command3"));
    EXPECT_EQ(answers_.boxes.size(), before);  // deleted without a question
    // One bank remains, and the code box offers 2 again.
    EXPECT_EQ(Rows(grid).size(), 1);
    EXPECT_EQ(Rows(grid)[0][1], QStringLiteral("Habib Bank"));
    EXPECT_EQ(code->text(), QStringLiteral("2"));
}

TEST_F(BankScreen, TheLastBankDeletedStaysInTheListUntilTheScreenIsOpenedAgain) {
    BankInput bank;
    bank.code = QStringLiteral("0");
    bank.name = QStringLiteral("Habib Bank");
    bank.accountNo = bank.accountTitle = bank.contact = QStringLiteral("x");
    SaveBank(db(), bank);
    QWidget* w = Open();
    auto* grid = Child<Grid>(w, "GRDs");
    ClickRow(grid, 2, QStringLiteral("Habib Bank"), true);
    // The only bank is deleted from the database (BankListItems comes back empty), but the
    // register grid keeps its row until the screen is built again by Open.
    Click(Child<QPushButton>(w, "Command3"));
    EXPECT_TRUE(BankListItems(db()).isEmpty());
    ASSERT_EQ(Rows(grid).size(), 1);
    EXPECT_EQ(Rows(grid)[0][1], QStringLiteral("Habib Bank"));
    w = Open();
    EXPECT_TRUE(Rows(Child<Grid>(w, "GRDs")).isEmpty());
}

TEST_F(BankScreen, EntriesShowTheirRunningBalancesAndTheCurrentBalance) {
    // Two banks are created so that the entries can go on the second one rather than on the bank
    // the lists start on.
    for (const char* name : {"Habib Bank", "Meezan Bank"}) {
        BankInput bank;
        bank.code = QStringLiteral("0");
        bank.name = QLatin1String(name);
        bank.accountNo = bank.accountTitle = bank.contact = QStringLiteral("x");
        SaveBank(db(), bank);
    }
    QWidget* w = Open();
    const QString today = FormatDate(QDate::currentDate());
    const QString meezan = QStringLiteral("2      Meezan Bank");

    ShowTab("Deposit");
    auto* combo1 = Child<QComboBox>(w, "Combo1");
    EXPECT_EQ(combo1->currentText(), QStringLiteral("1      Habib Bank"));
    // Text5 holds the next entry number, which is 1 before any entry exists.
    EXPECT_EQ(Child<QLineEdit>(w, "Text5")->text(), QStringLiteral("1"));
    Choose(combo1, meezan);
    // Label2 echoes the chosen bank and Label10 shows its current balance. That balance is a plain
    // 0 before any entry and carries two decimals once there is one.
    EXPECT_EQ(Child<QLabel>(w, "Label2")->text(), meezan);
    EXPECT_EQ(Child<QLabel>(w, "Label10")->text(), QStringLiteral("0"));
    // Letters never reach the amount box; a blank amount is refused.
    Enter("Salary", "", "Text6", "Text7", "Command6");
    EXPECT_EQ(LastBox(), QStringLiteral("Enter the Amount, please"));
    EXPECT_TRUE(Child<QLineEdit>(w, "Text7")->hasFocus());
    // Typed letters are dropped, so "5a0x0" arrives in the box as 500.
    Type(Child<QLineEdit>(w, "Text7"), QStringLiteral("5a0x0"));
    EXPECT_EQ(Child<QLineEdit>(w, "Text7")->text(), QStringLiteral("500"));
    Click(Child<QPushButton>(w, "Command6"));
    auto* msd = Child<Grid>(w, "MSD");
    // The grid columns are number, date, detail, amount and running balance: 0 + 500 = 500.
    EXPECT_EQ(Rows(msd), (QList<QStringList>{{"1", today, "Salary", "500", "500"}}));
    EXPECT_EQ(Child<QLabel>(w, "Label10")->text(), QStringLiteral("500.00"));
    // One save per opening of the screen: neither Clear nor a row loaded turns Save on again.
    EXPECT_FALSE(Child<QPushButton>(w, "Command6")->isEnabled());
    Click(Child<QPushButton>(w, "Command8"));
    EXPECT_FALSE(Child<QPushButton>(w, "Command6")->isEnabled());

    ShowTab("Withdrawal");
    auto* combo2 = Child<QComboBox>(w, "Combo2");
    // Deposits and withdrawals share one numbering. The deposit took number 1, so the Withdrawal
    // tab offers 2.
    EXPECT_EQ(Child<QLineEdit>(w, "Text10")->text(), QStringLiteral("2"));
    Choose(combo2, meezan);
    Enter("Rent", "800", "Text9", "Text8", "Command11");  // above the balance: taken
    auto* msw = Child<Grid>(w, "MSW");
    // The running balance is 500 − 800 = −300, and Label11 shows the same figure as the current
    // balance.
    EXPECT_EQ(Rows(msw), (QList<QStringList>{{"2", today, "Rent", "800", "-300"}}));
    EXPECT_EQ(Child<QLabel>(w, "Label11")->text(), QStringLiteral("-300.00"));

    // The deposit loaded back and raised to 900 lifts the later balance with it (the screen
    // opened again, as its Save was used).
    w = Open();
    // Open replaced the screen, so every child pointer is looked up again.
    msd = Child<Grid>(w, "MSD");
    combo1 = Child<QComboBox>(w, "Combo1");
    combo2 = Child<QComboBox>(w, "Combo2");
    msw = Child<Grid>(w, "MSW");
    ShowTab("Deposit");
    Choose(combo1, meezan);
    // Loading the deposit row fills its detail and amount and turns Save on for this opening.
    ClickRow(msd, 1, QStringLiteral("1"), true);
    EXPECT_EQ(Child<QLineEdit>(w, "Text7")->text(), QStringLiteral("500"));
    EXPECT_EQ(Child<QPlainTextEdit>(w, "Text6")->toPlainText(), QStringLiteral("Salary"));
    ASSERT_TRUE(Child<QPushButton>(w, "Command6")->isEnabled());
    Retype(Child<QLineEdit>(w, "Text7"), QStringLiteral("900"));
    Click(Child<QPushButton>(w, "Command6"));
    // The deposit's own running balance becomes 900, and the current balance becomes 900 − 800 =
    // 100.
    EXPECT_EQ(Rows(msd), (QList<QStringList>{{"1", today, "Salary", "900", "900"}}));
    EXPECT_EQ(Child<QLabel>(w, "Label10")->text(), QStringLiteral("100.00"));

    // Deleting the deposit leaves the withdrawal's balance below zero.
    Click(Child<QPushButton>(w, "Command7"));
    // The confirmation is answered so the entry is deleted. The current balance drops to 0 − 800.
    EXPECT_EQ(LastBox(), QStringLiteral("Are you sure to delete the Entry?"));
    EXPECT_TRUE(Rows(msd).isEmpty());
    EXPECT_EQ(Child<QLabel>(w, "Label10")->text(), QStringLiteral("-800.00"));
    ShowTab("Withdrawal");
    // Bank 2 is chosen again on the Withdrawal tab before its grid is read. There the withdrawal,
    // with no deposit before it, now carries a running balance of −800 instead of −300.
    Choose(combo2, meezan);
    EXPECT_EQ(Rows(msw), (QList<QStringList>{{"2", today, "Rent", "800", "-800"}}));
    ShowTab("Add / Remove Bank");
    // Bank 2's register row, the second row, shows the same −800 as its balance.
    EXPECT_EQ(Rows(Child<Grid>(w, "GRDs"))[1].last(), QStringLiteral("-800"));
}

TEST_F(BankScreen, ReportListFollowsTheCriteriaAndGoesToAWorkbook) {
    BankInput bank;
    bank.code = QStringLiteral("1");
    bank.name = QStringLiteral("Habib Bank");
    bank.accountNo = bank.accountTitle = bank.contact = QStringLiteral("x");
    SaveBank(db(), bank);
    const QDate today = QDate::currentDate();
    // A deposit of 1500 and a withdrawal of 400, both on bank 1 and both dated today.
    for (const auto& [kind, amount] :
         {std::pair{BankEntryKind::Deposit, "1500"}, std::pair{BankEntryKind::Withdrawal, "400"}}) {
        BankEntryInput in;
        in.kind = kind;
        in.bank = 1;
        in.number = QStringLiteral("1");
        in.detail = QStringLiteral("Cash");
        in.amount = QLatin1String(amount);
        in.date = today;
        SaveBankEntry(db(), in);
    }
    QWidget* w = Open();
    ShowTab("Reports");
    // The report range defaults to the first day of the current month through today, so today's
    // two entries fall inside it.
    EXPECT_EQ(Child<QDateEdit>(w, "DT1")->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(Child<QDateEdit>(w, "DT2")->date(), today);
    auto* msr = Child<Grid>(w, "MSR");
    const QString day = FormatDate(today);
    // The columns are number, date, detail, in, out and balance. The second row's balance is 1500
    // − 400 = 1100.
    EXPECT_EQ(Rows(msr), (QList<QStringList>{{"1", day, "Cash", "1500", "0", "1500"},
                                             {"2", day, "Cash", "0", "400", "1100"}}));
    // Option3 leaves only the row with an amount out, and that row keeps the running balance of
    // 1100 from the full ledger.
    Click(Child<QRadioButton>(w, "Option3"));
    EXPECT_EQ(Rows(msr), (QList<QStringList>{{"2", day, "Cash", "0", "400", "1100"}}));

    Click(Child<QPushButton>(w, "Command19"));
    // The recorder should hold exactly one path. If it does not, the last box shown is streamed
    // into the failure message.
    ASSERT_EQ(opened_.size(), 1) << LastBox().toStdString();
    EXPECT_FALSE(Child<QProgressBar>(w, "PG")->isVisible());
    const auto sheet = ReadWorkbook(opened_[0]);
    // Only one data row reaches the workbook, so the Option3 narrowing carries into the export.
    ASSERT_EQ(sheet.size(), 2u);  // the headings in row 1, the one row in row 2
    QStringList headings, cells;
    for (const ReadCell& cell : sheet[0]) headings << cell.value.toString();
    EXPECT_EQ(headings,
              (QStringList{"NBR", "Dated", "Details", "AmountIn", "AmountOut", "Balance"}));
    EXPECT_TRUE(sheet[0][0].bold);
    // These cells are read back as numbers, not as text.
    EXPECT_EQ(sheet[1][0].value.toInt(), 2);
    EXPECT_EQ(sheet[1][4].value.toInt(), 400);
    EXPECT_EQ(sheet[1][5].value.toInt(), 1100);

    // A period before the first transaction lists nothing, and there is nothing to export.
    Child<QDateEdit>(w, "DT1")->setDate(today.addYears(-2));
    Child<QDateEdit>(w, "DT2")->setDate(today.addYears(-1));
    // The dates are set directly and Command12 lists again, a period with no entries.
    Click(Child<QPushButton>(w, "Command12"));
    EXPECT_TRUE(Rows(msr).isEmpty());
    Click(Child<QPushButton>(w, "Command19"));
    EXPECT_EQ(LastBox(), QStringLiteral("Zero records to export"));
    // The export is refused with a box, and the opener is not called a second time.
    EXPECT_EQ(opened_.size(), 1);
}

TEST_F(BankScreen, RightsGateTheButtonsTheLedgersAndEditing) {
    BankInput bank;
    bank.code = QStringLiteral("1");
    bank.name = QStringLiteral("Habib Bank");
    bank.accountNo = bank.accountTitle = bank.contact = QStringLiteral("x");
    SaveBank(db(), bank);
    BankEntryInput in;
    in.bank = 1;
    in.number = QStringLiteral("1");
    in.detail = QStringLiteral("Cash");
    in.amount = QStringLiteral("250");
    in.date = QDate::currentDate();
    SaveBankEntry(db(), in);
    // With ACC_B_E alone, every listed button across the tabs is off, the Deposit ledger shows no
    // rows although an entry exists, and its balance label stays blank.
    session_.userRightsSet = {QStringLiteral("ACC_B_E")};
    QWidget* w = Open();
    for (const char* button : {"Command1", "Command3", "Command4", "Command6", "Command7",
                               "Command11", "Command10", "Command12", "Command13", "Command19"})
        EXPECT_FALSE(Child<QPushButton>(w, button)->isEnabled()) << button;
    ShowTab("Deposit");
    EXPECT_TRUE(Rows(Child<Grid>(w, "MSD")).isEmpty());
    EXPECT_TRUE(Child<QLabel>(w, "Label10")->text().isEmpty());

    // With the report right the ledger shows; without the edit right a row is not loaded.
    session_.userRightsSet = {QStringLiteral("ACC_B_R")};
    // The old screen is destroyed before Open builds one under the narrowed rights.
    screen_.reset();
    w = Open();
    ShowTab("Deposit");
    auto* msd = Child<Grid>(w, "MSD");
    ASSERT_EQ(Rows(msd).size(), 1);
    ClickRow(msd, 1, QStringLiteral("1"), true);
    // With ACC_B_R alone the entry is listed, but clicking it leaves the amount box empty. The
    // number box offers 2, the number after the one existing entry.
    EXPECT_TRUE(Child<QLineEdit>(w, "Text7")->text().isEmpty());
    EXPECT_EQ(Child<QLineEdit>(w, "Text5")->text(), QStringLiteral("2"));
}

}  // namespace
