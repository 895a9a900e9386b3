/*
 * Tests reopening a saved deal through LoadDeal and saving it again. It covers the display texts
 * and input a load produces, and the capital check that adds the deal's own investment back to the
 * pool when editing. It also covers clearing the second guarantor and the locks from a recovery,
 * an adjustment or a status other than running. The rights that gate saving and deleting differ
 * for a fresh form and for a deal opened from the lists, and moving a deal to another customer's
 * invoice must carry its balance across. Opened() reloads a deal's input for each edit.
 */
#include "core/DealFixture.h"
#include "deals/DealDelete.h"
#include "deals/DealEdit.h"
#include "deals/DealParties.h"
#include "deals/DealRights.h"
#include "shareholders/Figures.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Adds to the DealTest business one unused invoice of customer 1, plus a helper that reopens a
// deal's input.
class DealEdit : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        Business();
        invoice_ = Invoice(1);
    }
    // Returns a default DealInput after a failed expectation, so a missing deal fails the test
    // instead of dereferencing an empty result.
    DealInput Opened(qint64 deal) {
        const auto loaded = LoadDeal(db(), deal);
        EXPECT_TRUE(loaded);
        return loaded ? loaded->input : DealInput{};
    }
    qint64 invoice_ = 0;
};

}  // namespace

TEST_F(DealEdit, LoadShowsTheStoredDealOpenForCorrection) {
    DealInput in = NewDeal(1, invoice_);
    in.guarantor2 = 2;
    in.guarantor2Affirmation = QStringLiteral("Me too.");
    const qint64 deal = SaveDeal(db(), session_, in);
    const auto loaded = LoadDeal(db(), deal);
    ASSERT_TRUE(loaded);
    // Deal numbers are shown zero-padded to five digits.
    EXPECT_EQ(loaded->dealNumberText, QStringLiteral("00001"));
    EXPECT_EQ(loaded->agreementPrefix, QStringLiteral("AGR-2025-"));
    EXPECT_EQ(loaded->formulaText, QStringLiteral("1    Markup over the whole term"));
    // From NewDeal: 60000 - 10000 = 50000 financed, plus 12% markup of 6000 gives 56000, and 56000
    // / 12 = 4666.67, shown as 4667.
    EXPECT_EQ(QStringList({loaded->financedText, loaded->totalText, loaded->installmentText}),
              QStringList({"50000", "56000", "4667"}));
    EXPECT_EQ(loaded->statusText, QStringLiteral("Running"));
    EXPECT_FALSE(loaded->locked);
    EXPECT_FALSE(loaded->hasPicture);
    const DealInput& back = loaded->input;
    // The loaded input is flagged as editing, which the rights checks treat as a deal opened from
    // the lists.
    EXPECT_TRUE(back.editing);
    EXPECT_EQ(back.deal, deal);
    EXPECT_EQ(back.date, QDate(2025, 3, 5));
    EXPECT_EQ(QStringList({back.price, back.downPayment, back.months, back.markup}),
              QStringList({"60000", "10000", "12", "12"}));
    EXPECT_EQ(back.guarantor2, 2);
    EXPECT_EQ(back.invoiceText,
              QStringLiteral("%1      , Dated : 05-Mar-2025,  Amount :60000").arg(invoice_));
    EXPECT_EQ(back.guarantor2Affirmation, QStringLiteral("Me too."));
    // Saved again as loaded, it is the same deal.
    EXPECT_FALSE(ValidateDeal(db(), session_, back));
    // The input carries the deal id, so the save updates that row and the counts below stay at
    // one.
    EXPECT_EQ(SaveDeal(db(), session_, back), deal);
    EXPECT_EQ(Count("Deals"), 1);
    EXPECT_EQ(Count("CustAcc"), 1);
    // An unknown id gives an empty result rather than throwing.
    EXPECT_FALSE(LoadDeal(db(), 99));
}

TEST_F(DealEdit, CapitalCheckCountsTheDealsOwnInvestment) {
    // 50000 in all: exactly the first deal's financed amount.
    db().Exec(QStringLiteral("UPDATE ShareCapital SET Deposit=? WHERE SHID=1"),
              {M("20000").ToDb()});
    db().Exec(QStringLiteral("UPDATE ShareCapital SET Deposit=? WHERE SHID=2"),
              {M("30000").ToDb()});
    const qint64 deal = SaveDeal(db(), session_, NewDeal(1, invoice_));
    EXPECT_EQ(TotalCurrentCapital(db()), Money());

    // Although the pool is empty, the unchanged edit passes because the check adds back the 50000
    // this deal already holds.
    DealInput edit = Opened(deal);
    edit.details = QStringLiteral("Delivered on the 6th");
    EXPECT_FALSE(ValidateDeal(db(), session_, edit));
    EXPECT_EQ(SaveDeal(db(), session_, edit), deal);
    EXPECT_FALSE(ChooseDealCustomer(db(), session_, 1, deal, M("50000")).refusal);
    // A price of 60001 finances 50001, one more than the 50000 that can be counted.
    edit.price = QStringLiteral("60001");
    EXPECT_EQ(ValidateDeal(db(), session_, edit)->title, QStringLiteral("Insufficient Capital"));
    EXPECT_EQ(ChooseDealCustomer(db(), session_, 1, deal, M("50001")).refusal->title,
              QStringLiteral("Insufficient Capital"));
    // A share holder no longer active takes no part in the pool, nor in the deal's part of it.
    db().Exec(QStringLiteral("UPDATE ShareHolders SET Status=0 WHERE SHID=1"));
    edit.price = QStringLiteral("40000");
    EXPECT_FALSE(ValidateDeal(db(), session_, edit));
    edit.price = QStringLiteral("40001");
    EXPECT_EQ(ValidateDeal(db(), session_, edit)->title, QStringLiteral("Insufficient Capital"));
    // Another deal finds nothing left.
    Customer(2);
    DealInput other = NewDeal(2, Invoice(2));
    other.price = QStringLiteral("10001");
    EXPECT_EQ(ValidateDeal(db(), session_, other)->title, QStringLiteral("Insufficient Capital"));
}

TEST_F(DealEdit, ClearingTheSecondGuarantorClearsGND2) {
    DealInput in = NewDeal(1, invoice_);
    in.guarantor2 = 2;
    in.guarantor2Affirmation = QStringLiteral("Me too.");
    const qint64 deal = SaveDeal(db(), session_, in);
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT GND2 FROM Deals WHERE DLID=?"), {deal}).toLongLong(), 2);
    DealInput edit = Opened(deal);
    edit.guarantor2 = 0;
    edit.guarantor2Affirmation.clear();
    // With guarantor2 at 0, GND2 is stored as NULL and the cleared affirmation as a single dot;
    // reloading maps the NULL back to 0.
    SaveDeal(db(), session_, edit);
    EXPECT_TRUE(
        db().Scalar(QStringLiteral("SELECT GND2 FROM Deals WHERE DLID=?"), {deal}).isNull());
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT G2Aff FROM Deals WHERE DLID=?"), {deal}).toString(),
        QStringLiteral("."));
    EXPECT_EQ(Opened(deal).guarantor2, 0);
}

TEST_F(DealEdit, ADealWithARecoveryOrNotRunningIsLocked) {
    const qint64 deal = SaveDeal(db(), session_, NewDeal(1, invoice_));
    // Captured before any lock, so the same input is retried against each locked state.
    const DealInput edit = Opened(deal);
    // Each pass applies one cause of locking, checks that every gate refuses, then undoes it so
    // the next cause is tested alone.
    for (const char* change : {"recovery", "adjustment", "defaulted", "cancelled"}) {
        const QString kind = QLatin1String(change);
        // Kind 2 posts a recovery of one installment, and kind 3 an adjustment of 100.
        if (kind == QLatin1String("recovery")) AddLine(deal, 1, 2, Money(), M("4667"));
        if (kind == QLatin1String("adjustment")) AddLine(deal, 1, 3, M("100"), Money());
        // Status 3 is the defaulted case and 0 the cancelled one; status 1 is the running state
        // the loop restores.
        if (kind == QLatin1String("defaulted"))
            db().Exec(QStringLiteral("UPDATE Deals SET Status=3"));
        if (kind == QLatin1String("cancelled"))
            db().Exec(QStringLiteral("UPDATE Deals SET Status=0"));
        const auto loaded = LoadDeal(db(), deal);
        EXPECT_TRUE(loaded->locked) << change;
        // A locked deal's opened form keeps only printing and the status change.
        const DealFormRights rights = OpenedDealFormRights(session_, loaded->locked);
        EXPECT_FALSE(rights.save || rights.del || rights.searches || rights.figures ||
                     rights.affirmations)
            << change;
        EXPECT_TRUE(rights.print && rights.changeStatus) << change;
        EXPECT_EQ(ValidateDeal(db(), session_, edit)->title, QStringLiteral("Deal Locked"))
            << change;
        EXPECT_EQ(CheckDealDeletable(db(), session_, deal, true)->title,
                  QStringLiteral("Deal Locked"))
            << change;
        EXPECT_THROW(SaveDeal(db(), session_, edit), DealRefused) << change;
        EXPECT_THROW(DeleteDeal(db(), session_, deal, true), DealRefused) << change;
        // Deleting CustAcc rows with LOC above 1 removes the line added in this pass and keeps the
        // row the save wrote, so the final load is unlocked again.
        db().Exec(QStringLiteral("DELETE FROM CustAcc WHERE LOC>1"));
        db().Exec(QStringLiteral("UPDATE Deals SET Status=1"));
    }
    EXPECT_FALSE(LoadDeal(db(), deal)->locked);
}

TEST_F(DealEdit, RightsOfAFreshFormAndOfAnOpenedDeal) {
    const qint64 deal = SaveDeal(db(), session_, NewDeal(1, invoice_));
    DealInput edit = Opened(deal);
    Session adder;
    // Holds the add and delete rights but not DLS_EDIT.
    adder.userRightsSet = {QStringLiteral("DLS_ADD"), QStringLiteral("DLS_DEL")};
    // Opened from the lists, a deal needs DLS_Edit; the form that has just saved it needs DLS_Add.
    EXPECT_EQ(ValidateDeal(db(), adder, edit)->title, QStringLiteral("User Rights"));
    EXPECT_EQ(CheckDealDeletable(db(), adder, deal, true)->title, QStringLiteral("User Rights"));
    // Editing false is the form that has just saved the deal; the adder then passes both the save
    // and the delete check.
    edit.editing = false;
    EXPECT_FALSE(ValidateDeal(db(), adder, edit));
    EXPECT_FALSE(CheckDealDeletable(db(), adder, deal, false));
    Session editor;
    // Holds DLS_EDIT alone; with editing true it passes even the delete check without DLS_DEL.
    editor.userRightsSet = {QStringLiteral("DLS_EDIT")};
    EXPECT_EQ(ValidateDeal(db(), editor, edit)->title, QStringLiteral("User Rights"));
    EXPECT_EQ(CheckDealDeletable(db(), editor, deal, false)->title, QStringLiteral("User Rights"));
    edit.editing = true;
    EXPECT_FALSE(ValidateDeal(db(), editor, edit));
    EXPECT_FALSE(CheckDealDeletable(db(), editor, deal, true));

    // Fresh-form rights come from the session alone; opened-form rights also take the deal's
    // locked flag.
    const DealFormRights fresh = FreshDealFormRights(adder);
    EXPECT_TRUE(fresh.save && fresh.searches && fresh.affirmations && fresh.del);
    EXPECT_FALSE(fresh.print || fresh.lists || fresh.changeStatus || fresh.openForEdit);
    const DealFormRights opened = OpenedDealFormRights(editor, false);
    EXPECT_TRUE(opened.save && opened.searches && opened.del && opened.figures &&
                opened.changeStatus);
    // The adder lacks DLS_EDIT, so an opened deal cannot be saved from its form.
    EXPECT_FALSE(OpenedDealFormRights(adder, false).save);
}

TEST_F(DealEdit, MovingADealToAnotherCustomerAndInvoiceMovesItsBalance) {
    const qint64 deal = SaveDeal(db(), session_, NewDeal(1, invoice_));
    Customer(2);
    const qint64 second = Invoice(2);
    DealInput edit = Opened(deal);
    edit.customer = 2;
    // The deal's invoice still belongs to customer 1, so the move is refused until an invoice of
    // customer 2 is chosen.
    EXPECT_EQ(ValidateDeal(db(), session_, edit)->title,
              QStringLiteral("Invoice??"));  // customer 1's invoice
    edit.invoice = second;
    SaveDeal(db(), session_, edit);
    // On save the old invoice's DLID goes back to 0 and the new invoice points at the deal, while
    // the deal keeps one CustAcc row, now under customer 2, and one DealBalance row.
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT DLID FROM InvM WHERE InvNo=?"), {invoice_}).toLongLong(),
        0);
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT DLID FROM InvM WHERE InvNo=?"), {second}).toLongLong(),
        deal);
    EXPECT_EQ(Count("CustAcc", QStringLiteral("CID=2")), 1);
    EXPECT_EQ(Count("DealBalance"), 1);
    // The 56000 total leaves customer 1's balance and appears on customer 2's.
    EXPECT_EQ(
        Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM Customers WHERE CID=1"))),
        Money());
    EXPECT_EQ(
        Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM Customers WHERE CID=2"))),
        M("56000"));
}
