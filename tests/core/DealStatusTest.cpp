/*
 * Tests how ChangeDealStatus moves one deal between status codes. It returns an empty optional
 * when the change is made and a refusal otherwise. SetUp saves a single deal for customer 1, and
 * every test works on that deal. Statuses reads the deal's own status and then its investor rows,
 * so one string shows both. Books takes a snapshot of the money tables, which lets a test prove
 * that a status change books nothing.
 */
#include <QSqlQuery>

#include "core/DealFixture.h"
#include "deals/Balances.h"
#include "deals/DealStatus.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class DealStatus : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        Business();
        deal_ = SaveDeal(db(), session_, NewDeal(1, Invoice(1)));
    }
    // The deal's status comes first, then each DealInvestors status in SHID order, joined by
    // spaces; "3 1 1" is a defaulted deal whose two investor rows still read 1.
    QString Statuses() {
        QStringList all{
            db().Scalar(QStringLiteral("SELECT Status FROM Deals WHERE DLID=?"), {deal_})
                .toString()};
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT Status FROM DealInvestors WHERE DLID=? ORDER BY SHID"), {deal_});
        while (q.next()) all << q.value(0).toString();
        return all.join(QLatin1Char(' '));
    }
    // Starts from the capital log and adds one "amount key" line per row of CustAcc, DealBalance
    // and Customers, so any change to dues or balances alters the list.
    QStringList Books() {
        QStringList all = CapitalLog();
        QSqlQuery q = db().Exec(QStringLiteral(
            "SELECT AmtDue, RBalance FROM CustAcc UNION ALL SELECT Balance, CID FROM "
            "DealBalance UNION ALL SELECT Balance, CID FROM Customers"));
        while (q.next()) all << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return all;
    }
    qint64 deal_ = 0;
};

}  // namespace

TEST_F(DealStatus, ChangesTheDealAndItsInvestorRowsOnly) {
    EXPECT_EQ(StatusChoices(),
              QStringList({"0     Cancelled", "1     Running", "3     Defaulted"}));
    const QStringList books = Books();
    struct Step {
        int code;
        const char* statuses;
    };
    // Cancelling (0) sets every investor row to 0 with the deal. Defaulting (3) and running (1)
    // put the investor rows back at 1, even straight after a cancel.
    for (const Step& s : {Step{0, "0 0 0"}, Step{3, "3 1 1"}, Step{0, "0 0 0"}, Step{1, "1 1 1"}}) {
        EXPECT_FALSE(ChangeDealStatus(db(), session_, deal_, s.code)) << s.code;
        EXPECT_EQ(Statuses(), QLatin1String(s.statuses));
    }
    // None of the four changes touched the capital log, the customer account or the balances.
    EXPECT_EQ(Books(), books);
    EXPECT_EQ(StatusChanged().text, QStringLiteral("Status of the deal is changed"));
}

TEST_F(DealStatus, ADefaultedDealBlocksTheCustomerUntilItRunsAgain) {
    ChangeDealStatus(db(), session_, deal_, kDefaulted);
    // While the deal is defaulted, the eligibility check refuses customer 1 with a "Defaulter"
    // refusal, whatever the running-deals limit.
    EXPECT_EQ(CheckDealEligibility(db(), 1, session_.maxRunningDeals)->title,
              QStringLiteral("Defaulter"));
    ChangeDealStatus(db(), session_, deal_, kRunning);
    EXPECT_FALSE(CheckDealEligibility(db(), 1, session_.maxRunningDeals));
}

TEST_F(DealStatus, RefusedForACompletedDealAnotherCodeOrWithoutTheRight) {
    Session clerk;
    clerk.userRightsSet = {QStringLiteral("DLS_ADD")};
    // A session holding only DLS_ADD is refused before any row changes.
    EXPECT_EQ(ChangeDealStatus(db(), clerk, deal_, kCancelled)->title,
              QStringLiteral("User Rights"));
    // Completed cannot be chosen as a code, and deal 99 does not exist; both calls are refused and
    // the rows stay "1 1 1".
    EXPECT_TRUE(ChangeDealStatus(db(), session_, deal_, kCompleted));
    EXPECT_TRUE(ChangeDealStatus(db(), session_, 99, kCancelled));
    EXPECT_EQ(Statuses(), QStringLiteral("1 1 1"));

    AddLine(deal_, 1, 2, Money(), M("56000"));
    // After this posted line and the balance update, the deal reads 2, completed, while its
    // investor rows stay at 1.
    UpdateDealBalance(db(), deal_, 1);
    ASSERT_EQ(Statuses(), QStringLiteral("2 1 1"));
    const auto refusal = ChangeDealStatus(db(), session_, deal_, kDefaulted);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("Completed"));
    EXPECT_EQ(refusal->text, QStringLiteral("The status of a deal completed cannot be changed."));
    EXPECT_EQ(refusal->icon, Icon::Information);
    EXPECT_EQ(Statuses(), QStringLiteral("2 1 1"));
    // Gives a refusal for kCompleted and none for kDefaulted.
    EXPECT_TRUE(CheckStatusChangeable(kCompleted));
    EXPECT_FALSE(CheckStatusChangeable(kDefaulted));
}
