/*
 * Tests DeleteDeal on deals saved through SaveDeal. Deleting a deal must return the share holders'
 * capital figures, the capital pool, the customer's balance and the invoice link to how they were
 * before the save. A save, edit, delete and new save must end as if only the last save had
 * happened. Deletion is refused, changing nothing, for a user without the needed right or for a
 * deal with a recovery line. Each test starts from the standard business plus one unused invoice
 * of customer 1.
 */
#include "core/DealFixture.h"
#include "deals/DealDelete.h"
#include "deals/DealEdit.h"
#include "deals/DealParties.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/Figures.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Adds to the DealTest business one unused invoice of customer 1, whose number invoice_ keeps for
// the tests.
class DealDelete : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        Business();
        invoice_ = Invoice(1);
    }
    qint64 invoice_ = 0;
};

}  // namespace

TEST_F(DealDelete, LeavesEverythingAsIfTheDealHadNeverBeenMade) {
    Customer(2);
    // A second deal is saved first so the test can check that deletion leaves it alone; the
    // snapshots below are taken after it, so they are the state the deleted deal must return to.
    const qint64 other = SaveDeal(db(), session_, NewDeal(2, Invoice(2)));
    const QStringList capital = CapitalLog();
    const Money pool = TotalCurrentCapital(db());
    DealInput in = NewDeal(1, invoice_);
    in.guarantor2 = 2;
    const qint64 deal = SaveDeal(db(), session_, in);
    // A message log row keyed by the deal's DLID checks that deletion also clears that table.
    db().Exec(QStringLiteral("INSERT INTO WhatsAppLog (DLID, CID, InstNo, MsgType, MsgDate, UID) "
                             "VALUES (?, 1, 1, 1, ?, 1)"),
              {deal, QDateTime(QDate(2025, 4, 2), QTime(14, 0))});
    // Guards the test: the save must move the capital figures, or the equality after deletion
    // would prove nothing.
    EXPECT_NE(CapitalLog(), capital);

    DeleteDeal(db(), session_, deal, true);
    EXPECT_EQ(CapitalLog(), capital);
    EXPECT_EQ(TotalCurrentCapital(db()), pool);
    // The table name is streamed into each expectation so a failure names the table still holding
    // the deal.
    for (const char* table :
         {"Deals", "CustAcc", "DealBalance", "DealInvestors", "DealInvestorLedger", "WhatsAppLog"})
        EXPECT_EQ(Count(table, QStringLiteral("DLID=?"), {deal}), 0) << table;
    // DLID 0 is how the fixture marks an unused invoice, so the invoice is free again.
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT DLID FROM InvM WHERE InvNo=?"), {invoice_}).toLongLong(),
        0);
    // Customer() inserts a zero balance, so the deal's total must be taken off completely.
    EXPECT_EQ(
        Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM Customers WHERE CID=1"))),
        Money());
    // The other deal is untouched, and the invoice can start another deal for the same customer.
    EXPECT_EQ(Count("CustAcc", QStringLiteral("DLID=?"), {other}), 1);
    // Deal 0 with 50000 financed asks for a new deal; the freed invoice is offered again for
    // customer 1.
    const DealCustomerChoice again = ChooseDealCustomer(db(), session_, 1, 0, M("50000"));
    ASSERT_FALSE(again.refusal);
    EXPECT_EQ(again.invoice->number, invoice_);
    EXPECT_THROW(DeleteDeal(db(), session_, deal, true), DealRefused);  // gone already
}

TEST_F(DealDelete, SavedEditedDeletedAndSavedAgainIsAsIfOnlyTheLastSaveHappened) {
    const QStringList start = CapitalLog();
    DealInput last = NewDeal(1, invoice_);
    last.price = QStringLiteral("45000");
    last.downPayment = QStringLiteral("5000");
    last.formula = 2;
    last.markup = QStringLiteral("2");
    // What the share holders' figures are when only the last save happens.
    const qint64 only = SaveDeal(db(), session_, last);
    const QStringList expected = CapitalLog();
    // Passed false, as for a deal still on the form that saved it; the log must then equal the
    // start so the replay below begins clean.
    DeleteDeal(db(), session_, only, false);
    ASSERT_EQ(CapitalLog(), start);

    DealInput first = NewDeal(1, invoice_);
    first.deal = SaveDeal(db(), session_, first);
    // The reloaded input carries the saved deal's id, so the save below updates that deal rather
    // than adding one.
    DealInput edited = LoadDeal(db(), first.deal)->input;
    edited.price = QStringLiteral("90000");
    edited.months = QStringLiteral("24");
    SaveDeal(db(), session_, edited);
    DeleteDeal(db(), session_, first.deal, true);
    SaveDeal(db(), session_, last);
    EXPECT_EQ(CapitalLog(), expected);
    // One ledger row per share holder of the business for the surviving deal; the edited and
    // deleted deal left none behind.
    EXPECT_EQ(Count("DealInvestorLedger"), 2);
    // A saved deal writes one CustAcc row, as the locked-deal test below shows before its recovery
    // line.
    EXPECT_EQ(Count("CustAcc"), 1);
}

TEST_F(DealDelete, RefusedWithoutTheRightOrForALockedDeal) {
    const qint64 deal = SaveDeal(db(), session_, NewDeal(1, invoice_));
    // Holds DLS_ADD only, without DLS_DEL.
    Session clerk;
    clerk.userRightsSet = {QStringLiteral("DLS_ADD")};
    // A refusal arrives as a DealRefused exception whose refusal() carries the title shown to the
    // user.
    try {
        DeleteDeal(db(), clerk, deal, false);
        FAIL();
    } catch (const DealRefused& e) {
        EXPECT_EQ(e.refusal().title, QStringLiteral("User Rights"));
    }
    // Line kind 2 with 4667 received is the recovery that the lock test in DealEditTest uses to
    // lock a deal.
    AddLine(deal, 1, 2, Money(), M("4667"));
    const QStringList capital = CapitalLog();
    try {
        DeleteDeal(db(), session_, deal, false);
        FAIL();
    } catch (const DealRefused& e) {
        EXPECT_EQ(e.refusal().title, QStringLiteral("Deal Locked"));
    }
    // Nothing is removed: the deal, both CustAcc rows and the capital figures stay as they were.
    EXPECT_EQ(Count("Deals"), 1);
    EXPECT_EQ(Count("CustAcc"), 2);
    EXPECT_EQ(CapitalLog(), capital);
    EXPECT_EQ(DealDeleteQuestion().text, QStringLiteral("Do you want to delete this deal?"));
}
