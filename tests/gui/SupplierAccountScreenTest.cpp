/*
 * Tests the supplier account screen, frmSuppAcc, which records amounts due to and paid to a
 * supplier with a running balance. The fixture grants three rights in upper case and adds two
 * active suppliers and one inactive supplier. Open builds and activates the screen. The helpers
 * read the supplier list MSSP1 and the account grid MSSA_Det by column, and BoxAnswers records
 * each box and supplies queued answers. The tests cover saving, re-editing and balance
 * carry-forward, refusals, the ledger report, and rights gating of buttons and editing.
 */
#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <memory>

#include "accounts/frmSuppAcc.h"
#include "app/Session.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "fixtures/UserActions.h"
#include "reports/ReportPreview.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class SupplierAccountScreen : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        session_.currentUserId = 1;
        for (const char* right : {"Acc_SP_S", "Acc_SP_E", "Acc_SP_R"})
            session_.userRightsSet.insert(QString::fromLatin1(right).toUpper());
        // Built here because db() is only usable after DbTest::SetUp.
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        Supplier(1, QStringLiteral("Zafar & Sons"), true);
        Supplier(2, QStringLiteral("Ali Traders"), true);
        Supplier(3, QStringLiteral("Akram Inactive"), false);
    }
    void TearDown() override {
        // The screen is destroyed before the database it reads is torn down.
        screen_.reset();
        DbTest::TearDown();
    }
    void Supplier(qint64 sid, const QString& name, bool active) {
        db().Exec(
            QStringLiteral("INSERT INTO Suppliers (SID, SName, Address, Contact, Balance, Act) "
                           "VALUES (?, ?, 'Main Bazar', '000', 0, ?)"),
            {sid, name, active});
    }
    frmSuppAcc* Open() {
        screen_ = std::make_unique<frmSuppAcc>(*ctx_);
        screen_->resize(1500, 900);
        screen_->show();
        screen_->activateWindow();
        // The screen must be the active window so that typed keys and focus checks reach it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        return screen_.get();
    }
    template <typename T>
    T* Get(const char* name) {
        T* child = screen_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Text(const char* name) { return Get<QLineEdit>(name)->text(); }
    void Click(const char* button) { vantora::test::Click(screen_.get(), button); }
    void ClickSupplier(const QString& name) { ClickRow(Get<Grid>("MSSP1"), 2, name); }
    // The entry of that number in the account grid, double-clicked.
    void DoubleClickEntry(const QString& vid) { ClickRow(Get<Grid>("MSSA_Det"), 1, vid, true); }
    // The row of the supplier list that shows the name; -1 when none does.
    int SupplierRow(const QString& name) {
        Grid* list = Get<Grid>("MSSP1");
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->Cell(row, 2) == name) return row;
        return -1;
    }
    // The account grid as shown: VID, Details, AmtDue, AmtPaid, Balance of each row, newest first.
    QStringList Account() {
        Grid* account = Get<Grid>("MSSA_Det");
        QStringList rows;
        // Column 2 is skipped; 1 is the entry number and 3 to 6 are details, due, paid and
        // balance.
        for (int r = 0; r < account->model()->rowCount(); ++r)
            rows << QStringList{account->Cell(r, 1), account->Cell(r, 3), account->Cell(r, 4),
                                account->Cell(r, 5), account->Cell(r, 6)}
                        .join(QLatin1Char('|'));
        return rows;
    }
    Session session_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmSuppAcc> screen_;
    BoxAnswers answers_;
    // Declared after answers_, so it binds to answers_.boxes once that member exists.
    std::vector<MessageRequest>& boxes_ = answers_.boxes;
};

TEST_F(SupplierAccountScreen, DueThenPaymentThenTheFirstEditedCarryTheBalances) {
    Open();
    EXPECT_EQ(screen_->windowTitle(), QStringLiteral("Supplier Account"));
    // The first active supplier by name is chosen on opening; the inactive one is not listed.
    EXPECT_EQ(Text("txtSID"), QStringLiteral("2"));
    EXPECT_EQ(Text("txtSName"), QStringLiteral("Ali Traders"));
    // The default remark ends with a space, but the saved row shows "Amount Paid" trimmed.
    EXPECT_EQ(Text("txtRem"), QStringLiteral("Amount Paid "));
    EXPECT_EQ(SupplierRow(QStringLiteral("Akram Inactive")), -1);

    // A search narrows the list; a click chooses the supplier.
    Type(Get<QLineEdit>("Text1"), QStringLiteral("zaf"));
    Grid* suppliers = Get<Grid>("MSSP1");
    // The list filters only after typing pauses, so the test waits for the single match.
    ASSERT_TRUE(QTest::qWaitFor(
        [suppliers] { return suppliers->model()->rowCount() == 1; }));  // once the typing pauses
    ClickSupplier(QStringLiteral("Zafar & Sons"));
    EXPECT_EQ(Text("txtSID"), QStringLiteral("1"));
    EXPECT_EQ(Text("txtAdd"), QStringLiteral("Main Bazar"));
    EXPECT_EQ(Text("txtPBal"), QStringLiteral("0"));
    // LbSN shows the number the new entry will get; it is kept to find that entry later.
    const QString first = Get<QLabel>("LbSN")->text();

    Retype(Get<QLineEdit>("txtRem"), QStringLiteral("Purchase of fans"));
    Retype(Get<QLineEdit>("txtARc"), QStringLiteral("1000"));
    // New balance is previous 0 plus due 1000 minus paid 0, giving 1000.
    EXPECT_EQ(Text("txtNBal"), QStringLiteral("1000"));
    Click("cmdSave");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to save this transaction?"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Save?"));
    EXPECT_EQ(Account(), QStringList{first + QStringLiteral("|Purchase of fans|1000|0|1000")});
    // A second Save before choosing again updates the same entry.
    Click("cmdSave");
    EXPECT_EQ(Account().size(), 1);
    EXPECT_EQ(Get<QLabel>("LbSN")->text(), first);

    // Choosing the supplier again starts a new entry from his balance as it now stands.
    ClickSupplier(QStringLiteral("Zafar & Sons"));
    EXPECT_EQ(Text("txtPBal"), QStringLiteral("1000"));
    EXPECT_NE(Get<QLabel>("LbSN")->text(), first);
    Retype(Get<QLineEdit>("txtAMP"), QStringLiteral("400"));
    // Previous balance 1000 minus payment 400 gives 600.
    EXPECT_EQ(Text("txtNBal"), QStringLiteral("600"));
    Click("cmdSave");
    ASSERT_EQ(Account().size(), 2);
    EXPECT_TRUE(Account()[0].endsWith(QStringLiteral("|Amount Paid|0|400|600")));

    // The first entry, loaded by a double click and changed to 900, moves the later balance too.
    DoubleClickEntry(first);
    EXPECT_EQ(Get<QLabel>("LbSN")->text(), first);
    EXPECT_EQ(Text("txtARc"), QStringLiteral("1000"));
    EXPECT_EQ(Text("txtPBal"), QStringLiteral("0"));
    EXPECT_EQ(Text("txtNBal"), QStringLiteral("1000"));
    Retype(Get<QLineEdit>("txtARc"), QStringLiteral("900"));
    EXPECT_EQ(Text("txtNBal"), QStringLiteral("900"));
    Click("cmdSave");
    EXPECT_EQ(Account()[1], first + QStringLiteral("|Purchase of fans|900|0|900"));
    // The later entry is recomputed from the new base: 900 minus its payment of 400 leaves 500.
    // The supplier's stored balance and the list column follow it.
    EXPECT_TRUE(Account()[0].endsWith(QStringLiteral("|500")));
    EXPECT_EQ(
        Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM Suppliers WHERE SID=1"))),
        M("500"));
    Grid* list = Get<Grid>("MSSP1");
    EXPECT_EQ(list->Cell(SupplierRow(QStringLiteral("Zafar & Sons")), 4), QStringLiteral("500"));
    EXPECT_EQ(CountRecords(db(), QStringLiteral("SuppAcc"), QStringLiteral("1=1")), 2);
}

TEST_F(SupplierAccountScreen, RefusalsAndEntriesThatAreNotEditedHere) {
    db().Exec(
        QStringLiteral(
            "INSERT INTO SuppAcc (InvNo, VDate, SID, Details, AmtDue, AmtPaid, Balance, LOC, UID) "
            "VALUES (44, '2025-01-02 10:00:00', 2, 'Fridges', ?, 0, ?, 0, 1)"),
        {M("5000").ToDb(), M("5000").ToDb()});
    Open();
    // An invoice entry shows its details followed by "Inv#:" and the invoice number.
    EXPECT_EQ(Account(), QStringList{QStringLiteral("1|Fridges   Inv#: 44|5000|0|5000")});
    // An invoice's entry is not loaded by a double click.
    Retype(Get<QLineEdit>("txtAMP"), QStringLiteral("70"));
    DoubleClickEntry(QStringLiteral("1"));
    // LbSN still shows 2, the number for a new entry, and the typed 70 stays, so nothing was
    // loaded.
    EXPECT_EQ(Get<QLabel>("LbSN")->text(), QStringLiteral("2"));
    EXPECT_EQ(Text("txtAMP"), QStringLiteral("70"));

    // Both amounts 0: refused, the cursor in Amount Paid.
    Retype(Get<QLineEdit>("txtAMP"), QStringLiteral("0"));
    Click("cmdSave");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Enter transaction amount please."));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Amount?"));
    // The refusal also puts the cursor back in the Amount Paid box.
    EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>("txtAMP"));
    // Letters are not taken by the box; the answer No saves nothing.
    Retype(Get<QLineEdit>("txtAMP"), QStringLiteral("25x0"));
    // The box drops the letter and keeps the digits, so "25x0" becomes 250.
    EXPECT_EQ(Text("txtAMP"), QStringLiteral("250"));
    answers_.answers = {Answer::No};
    Click("cmdSave");
    // With No answered to the question, the count stays at the one invoice row.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("SuppAcc"), QStringLiteral("1=1")), 1);

    // After Clear no supplier is chosen: no save and no ledger.
    Click("cmdClear");
    EXPECT_EQ(Text("txtSID"), QString());
    EXPECT_EQ(Text("txtAMP"), QStringLiteral("0"));
    boxes_.clear();
    Click("cmdSave");
    Click("cmdReport");
    // Save and report each refuse with their own text when no supplier is chosen.
    EXPECT_EQ(answers_.Texts(),
              (QStringList{QStringLiteral("Select a supplier please."),
                           QStringLiteral("Select a supplier first and then try.")}));
    EXPECT_EQ(boxes_[1].title, QStringLiteral("Supplier?"));
    EXPECT_EQ(screen_->findChild<ReportPreview*>(), nullptr);
}

TEST_F(SupplierAccountScreen, LedgerShowsTheSupplierAndTheNetBalanceOnScreen) {
    db().Exec(
        QStringLiteral(
            "INSERT INTO SuppAcc (InvNo, VDate, SID, Details, AmtDue, AmtPaid, Balance, LOC, UID) "
            "VALUES (44, '2025-01-02 10:00:00', 2, 'Fridges', ?, 0, ?, 0, 1)"),
        {M("5000").ToDb(), M("5000").ToDb()});
    // The supplier balance starts at 5000, so after the 1200 payment the net shown is 3800.
    db().Exec(QStringLiteral("UPDATE Suppliers SET Balance=? WHERE SID=2"), {M("5000").ToDb()});
    Open();
    Retype(Get<QLineEdit>("txtAMP"), QStringLiteral("1200"));
    Click("cmdSave");
    Click("cmdReport");
    auto* preview = screen_->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    const Report& r = preview->report();
    EXPECT_EQ(r.title, QStringLiteral("Supplier Ledger"));
    EXPECT_TRUE(r.headingLines.contains(QStringLiteral("Supplier : 2 / Ali Traders")));
    EXPECT_TRUE(r.headingLines.contains(QStringLiteral("Address : Main Bazar")));
    EXPECT_EQ(r.footerLines, QStringList{QStringLiteral("Net Balance : 3,800")});
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("Fridges   Inv#: 44"));
    // Column 4 is the amount paid; its total covers only the 1200 payment, since the invoice row
    // paid 0.
    EXPECT_EQ(ColumnTotalText(r, 4), QStringLiteral("1,200"));
    preview->close();
}

TEST_F(SupplierAccountScreen, RightsGateSaveReportAndEditing) {
    // An entry with InvNo 0 is not an invoice entry, so it can be loaded by a double click once
    // the edit right is held.
    db().Exec(
        QStringLiteral(
            "INSERT INTO SuppAcc (InvNo, VDate, SID, Details, AmtDue, AmtPaid, Balance, LOC, UID) "
            "VALUES (0, '2025-01-02 10:00:00', 2, 'Typed', ?, 0, ?, 1, 1)"),
        {M("300").ToDb(), M("300").ToDb()});
    session_.userRightsSet = {QStringLiteral("ACC_SP_R")};
    Open();
    EXPECT_FALSE(Get<QPushButton>("cmdSave")->isEnabled());
    EXPECT_TRUE(Get<QPushButton>("cmdReport")->isEnabled());
    DoubleClickEntry(QStringLiteral("1"));
    EXPECT_EQ(Get<QLabel>("LbSN")->text(),
              QStringLiteral("2"));  // not loaded without the edit right
    // The rights are changed after opening; the double click checks them at that moment.
    session_.userRightsSet = {QStringLiteral("ACC_SP_E")};
    DoubleClickEntry(QStringLiteral("1"));
    EXPECT_EQ(Get<QLabel>("LbSN")->text(), QStringLiteral("1"));
    EXPECT_EQ(Text("txtARc"), QStringLiteral("300"));
    Click("cmdClear");
    // After Clear no supplier is chosen, so the report button is disabled, and none of these steps
    // raised a box.
    EXPECT_FALSE(Get<QPushButton>("cmdReport")->isEnabled());
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
