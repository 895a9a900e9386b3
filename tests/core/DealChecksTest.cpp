/*
 * Exercises ValidateDeal's refusals and DealFiguresOf's arithmetic on top of the DealTest fixture.
 * SetUp calls Business(), adds customer 2 and creates two invoices. Each case starts from NewDeal
 * for customer 1 and invoice_, and expects a refusal caused only by its own change. Refusals are
 * compared on title, text and focus control. Further tests cover defaults for blank figures,
 * reading leading numbers, share-capital checks before the invoice check, user rights and customer
 * eligibility.
 */
#include <functional>

#include "core/DealFixture.h"
#include "deals/DealEntry.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class DealChecks : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        Business();
        Customer(2, QStringLiteral("Other"));
        // otherInvoice_ is used as an invoice not belonging to customer 1.
        invoice_ = Invoice(1);
        otherInvoice_ = Invoice(2);
    }
    qint64 invoice_ = 0, otherInvoice_ = 0;
};

struct Expected {
    const char* title;
    QString text;
    const char* focus;
};

// Each failed expectation is tagged with the case name. ASSERT_TRUE returns only from this helper,
// so the caller's loop goes on to the next case.
void ExpectRefusal(const std::optional<Refusal>& refusal, const Expected& e, const char* name) {
    ASSERT_TRUE(refusal) << name;
    EXPECT_EQ(refusal->title, QLatin1String(e.title)) << name;
    EXPECT_EQ(refusal->text, e.text) << name;
    EXPECT_EQ(refusal->focus, QLatin1String(e.focus)) << name;
}

}  // namespace

TEST_F(DealChecks, EachCheckRefusesWithItsMessageAndFocus) {
    const QString large = QStringLiteral(
        "The amount is too large. The largest amount the program takes is 999,999,999,999.");
    const QString months =
        QStringLiteral("Installment Months should be from 1 to 999. A deal can not have 0 months.");
    const QString lessThanPrice = QStringLiteral("Down Payment should be less than Market Price ");
    struct Case {
        const char* name;
        std::function<void(DealInput&)> change;
        Expected expected;
    };
    // Copied to a local so that one case's lambda can capture it by value.
    const qint64 other = otherInvoice_;
    // A price with no leading number ends in the down-payment-below-price refusal, while a down
    // payment typed as text or negative gets its own message. Formula 7 is refused like no formula
    // at all. Markup 70.5 exceeds the 70 allowed by the formula NewDeal uses.
    const Case cases[] = {
        {"no customer",
         [](DealInput& in) { in.customer = 0; },
         {"Customer", "Select Customer please", "txtCSrch"}},
        {"unknown customer",
         [](DealInput& in) { in.customer = 9; },
         {"Customer", "Customer with ID : 9 does not exist.", "txtCSrch"}},
        {"no invoice",
         [](DealInput& in) { in.invoice = 0; },
         {"Invoice?", "Save an invoice against the customer and then try to save deal.",
          "txtCSrch"}},
        {"another customer's invoice",
         [other](DealInput& in) { in.invoice = other; },
         {"Invoice??",
          "First to save an in invoice against the selected customer, please and then try to save "
          "the deal.",
          "txtCSrch"}},
        {"no guarantor",
         [](DealInput& in) { in.guarantor1 = 0; },
         {"Guarantor", "Select Guarantor please", "txtG1Srch"}},
        {"unknown guarantor",
         [](DealInput& in) { in.guarantor1 = 99; },
         {"Guarantor", "Guarantor with ID : 99 does not exist.", "txtG1Srch"}},
        {"blank dealer",
         [](DealInput& in) { in.dealer = QStringLiteral("  "); },
         {"Dealer", "Enter Dealer Name and address", "txtDealer"}},
        {"blank product",
         [](DealInput& in) { in.product.clear(); },
         {"Product", "Enter Product Name ", "txtProduct"}},
        {"no invoice text",
         [](DealInput& in) { in.invoiceText.clear(); },
         {"Invoice", "Enter an Invoice and then proceed", "Combo4"}},
        {"blank price",
         [](DealInput& in) { in.price.clear(); },
         {"Market Price", "Enter Product Market Price or Create an invoice against the customer. ",
          "txtMPrice"}},
        {"price too large",
         [](DealInput& in) { in.price = QStringLiteral("1000000000000"); },
         {"Market Price", large, "txtMPrice"}},
        {"down payment too large",
         [](DealInput& in) { in.downPayment = QStringLiteral("1000000000000"); },
         {"Down Payment", large, "txtDP"}},
        {"price typed as text",
         [](DealInput& in) { in.price = QStringLiteral("sixty thousand"); },
         {"Down Payment", lessThanPrice, "txtDP"}},
        {"down payment typed as text",
         [](DealInput& in) { in.downPayment = QStringLiteral("ten"); },
         {"Down Payment", "Enter a valid Down Payment amount please.", "txtDP"}},
        {"negative down payment",
         [](DealInput& in) { in.downPayment = QStringLiteral("-500"); },
         {"Down Payment", "Enter a valid Down Payment amount please.", "txtDP"}},
        {"down payment equal to the price",
         [](DealInput& in) { in.downPayment = QStringLiteral("60000"); },
         {"Down Payment", lessThanPrice, "txtDP"}},
        {"down payment above the price",
         [](DealInput& in) { in.downPayment = QStringLiteral("60000.5"); },
         {"Down Payment", lessThanPrice, "txtDP"}},
        {"months 0",
         [](DealInput& in) { in.months = QStringLiteral("0"); },
         {"Installment Months", months, "txtMonths"}},
        {"months typed as text",
         [](DealInput& in) { in.months = QStringLiteral("twelve"); },
         {"Installment Months", months, "txtMonths"}},
        {"months beyond 999",
         [](DealInput& in) { in.months = QStringLiteral("1000"); },
         {"Installment Months", months, "txtMonths"}},
        {"no formula",
         [](DealInput& in) { in.formula = 0; },
         {"Formula", "Select a Financing Formula. ", "Combo1"}},
        {"unknown formula",
         [](DealInput& in) { in.formula = 7; },
         {"Formula", "Select a Financing Formula. ", "Combo1"}},
        {"markup above 70",
         [](DealInput& in) { in.markup = QStringLiteral("70.5"); },
         {"Max Limit", "Maximum Markup rate in this formula is : 70. Can not exceed from that.",
          "txtMarkup"}},
        {"installment of 0",
         [](DealInput& in) {
             // A price of 10 with no down payment over 36 months gives an installment of 0, which
             // is refused.
             in.price = QStringLiteral("10");
             in.downPayment = QStringLiteral("0");
             in.months = QStringLiteral("36");
         },
         {"Monthly Installment",
          "The monthly installment of this deal comes to 0. Check the price, down payment, months "
          "and formula, please.",
          "txtMonths"}},
        {"blank details",
         [](DealInput& in) { in.details = QStringLiteral("\n"); },
         {"Details", "Enter Details Please. ", "txtDetails"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh deal, so only its own change is wrong.
        DealInput in = NewDeal(1, invoice_);
        c.change(in);
        ExpectRefusal(ValidateDeal(db(), session_, in), c.expected, c.name);
    }
    // Several faults at once: the first check speaks.
    DealInput in = NewDeal(1, invoice_);
    in.dealer.clear();
    in.months = QStringLiteral("0");
    in.details.clear();
    ExpectRefusal(ValidateDeal(db(), session_, in),
                  {"Dealer", "Enter Dealer Name and address", "txtDealer"}, "several");
    // An empty DealInput stops at the customer check.
    ExpectRefusal(ValidateDeal(db(), session_, DealInput{}),
                  {"Customer", "Select Customer please", "txtCSrch"}, "empty form");
}

TEST_F(DealChecks, BlanksTakeTheirDefaultsAndLeadingNumbersAreRead) {
    DealInput in = NewDeal(1, invoice_);
    // Whitespace or empty down payment, months and markup become 0, 12 and the formula's default
    // markup.
    in.downPayment = QStringLiteral(" ");
    in.months.clear();
    in.markup.clear();
    EXPECT_FALSE(ValidateDeal(db(), session_, in));
    DealFigures f = DealFiguresOf(db(), in);
    EXPECT_EQ(f.downPayment, Money());
    EXPECT_EQ(f.months, 12);
    EXPECT_EQ(f.markup, M("12"));  // formula 1's default
    // With 12% markup, 60000 grows to 60000 + 7200 = 67200.
    EXPECT_EQ(f.plan.total, M("67200"));

    in = NewDeal(1, invoice_);
    // Only the leading number is read: "60000 rupees" is 60000 and "10 months" is 10.
    in.price = QStringLiteral("60000 rupees");
    in.downPayment = QStringLiteral("0");
    in.months = QStringLiteral("10 months");
    in.formula = 2;
    in.markup = QStringLiteral("2.5");
    EXPECT_FALSE(ValidateDeal(db(), session_, in));
    f = DealFiguresOf(db(), in);
    EXPECT_EQ(f.financed, M("60000"));
    EXPECT_EQ(f.months, 10);
    // The figures fit 60000 × (1 + 2.5% × 10) = 75000, and 75000 / 10 months = 7500.
    EXPECT_EQ(f.plan.total, M("75000"));
    EXPECT_EQ(f.plan.installment, M("7500"));
}

TEST_F(DealChecks, ShareHoldersAndCapitalComeBeforeTheInvoice) {
    DealInput in = NewDeal(1, invoice_);
    in.invoice = 0;
    // Deposits of 20000 + 29999 = 49999 are one short of 50000. Capital is checked before the
    // invoice, so the capital refusal comes first.
    db().Exec(QStringLiteral("UPDATE ShareCapital SET Deposit=? WHERE SHID=1"),
              {M("20000").ToDb()});
    db().Exec(QStringLiteral("UPDATE ShareCapital SET Deposit=? WHERE SHID=2"),
              {M("29999").ToDb()});
    ExpectRefusal(ValidateDeal(db(), session_, in),
                  {"Insufficient Capital",
                   "Total Current Capital is not sufficient for the deal. Add some capital for "
                   "share horders and then "
                   "try.",
                   "txtCSrch"},
                  "one short of 50000");
    // At exactly 50000 the capital check passes, and the missing invoice is reported next.
    db().Exec(QStringLiteral("UPDATE ShareCapital SET Deposit=? WHERE SHID=2"),
              {M("30000").ToDb()});
    ExpectRefusal(
        ValidateDeal(db(), session_, in),
        {"Invoice?", "Save an invoice against the customer and then try to save deal.", "txtCSrch"},
        "exactly enough");
    // With no share holders at all, a different refusal comes ahead of the capital one.
    db().Exec(QStringLiteral("DELETE FROM ShareCapital"));
    db().Exec(QStringLiteral("DELETE FROM ShareHolders"));
    ExpectRefusal(ValidateDeal(db(), session_, in),
                  {"Share Holders",
                   "First to save Share Holder and then add investment more than the deal amount.",
                   "txtCSrch"},
                  "no share holder");
}

TEST_F(DealChecks, RightsAndEligibilityOfANewDeal) {
    DealInput in = NewDeal(1, invoice_);
    Session clerk = session_;
    // Without DLS_ADD in the rights set the refusal carries an empty focus.
    clerk.userRightsSet.remove(QStringLiteral("DLS_ADD"));
    ExpectRefusal(ValidateDeal(db(), clerk, in),
                  {"User Rights", "User Rights Restrictions. Can't procedd.", ""}, "no DLS_Add");

    AddDeal(50, 1, 3);  // a defaulted deal
    // Customer 1's deal 50 in status 3 leads to the Defaulter refusal. Only its title and focus
    // are checked.
    const std::optional<Refusal> refusal = ValidateDeal(db(), session_, in);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("Defaulter"));
    EXPECT_EQ(refusal->focus, QStringLiteral("txtCSrch"));

    // With every deal at status 1 and at most one running deal allowed, the new deal is refused on
    // the running-deal limit.
    db().Exec(QStringLiteral("UPDATE Deals SET Status=1"));
    session_.maxRunningDeals = 1;
    EXPECT_EQ(ValidateDeal(db(), session_, in)->title, QStringLiteral("Running deals"));
}
