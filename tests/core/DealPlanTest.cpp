/*
 * Tests the calculations behind a deal's plan without touching a database. ComputePlan is checked
 * for both formulas, its half-away-from-zero rounding and its refusals. The box, leave and
 * calculator functions take the raw texts of a form and return the texts to show. M builds Money
 * from text, and table-driven cases stream their inputs when an expectation fails.
 */
#include <gtest/gtest.h>

#include "deals/Calculators.h"
#include "deals/Plan.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

// Formula 1 adds the markup once: total = financed x (1 + markup/100). Formula 2 multiplies the
// rate by the months: 10000 x (1 + 2.5 x 12/100) = 13000. The installment is the rounded total
// over the months, so 5 at 10% gives 5.5, rounded to 6, and 6/12 = 0.5, rounded to 1.
TEST(DealPlan, TotalAndInstallmentFollowBothFormulasRoundingHalvesAwayFromZero) {
    struct Case {
        int formula;
        const char* financed;
        const char* markup;
        int months;
        const char* total;
        const char* installment;
    };
    // Fields in order: formula, financed, markup, months, expected total, expected installment.
    const Case cases[] = {
        {1, "10000", "12", 12, "11200",
         "933"},  // 933 x 12 = 11196: the installments need not add up
        {2, "10000", "2.5", 12, "13000", "1083"},  // rate 2.5 x 12 = 30
        {2, "50000", "3", 10, "65000", "6500"},
        {1, "1250", "10", 2, "1375", "688"},          // 687.5 rounds up
        {1, "5", "10", 12, "6", "1"},                 // 5.5 and 0.5 round up
        {2, "10", "2.5", 2, "11", "6"},               // 10.5 and 5.5 round up
        {1, "999.5", "0", 3, "1000", "333"},          // a financed amount with decimals
        {2, "1000", "1.25", 12, "1150", "96"},        // 95.83
        {1, "50000", "0.0001", 1, "50000", "50000"},  // 50000.05
        {2, "999999999999", "70", 36, "26199999999974", "727777777777"},
        {1, "-100", "10", 4, "-110", "-28"},  // -27.5 rounds away from zero
    };
    for (const Case& c : cases) {
        const auto plan = ComputePlan(c.formula, M(c.financed), M(c.markup), c.months);
        ASSERT_TRUE(plan) << c.financed;
        EXPECT_EQ(plan->total, M(c.total)) << c.financed << " " << c.markup;
        EXPECT_EQ(plan->installment, M(c.installment)) << c.financed << " " << c.markup;
    }
    // No plan for formulas outside 1 and 2, for zero or negative months, or for a total beyond
    // what Money can hold.
    EXPECT_FALSE(ComputePlan(3, M("100"), M("1"), 12));
    EXPECT_FALSE(ComputePlan(0, M("100"), M("1"), 12));
    EXPECT_FALSE(ComputePlan(1, M("100"), M("1"), 0));
    EXPECT_FALSE(ComputePlan(2, M("100"), M("1"), -3));
    EXPECT_FALSE(
        ComputePlan(2, M("999999999999"), M("9999999"), 999));  // beyond what an amount holds
}

TEST(DealPlan, BoxesShowTheFinancedAmountAlwaysAndThePlanOnlyWithMonths) {
    // Inputs in order: price, down payment, months, markup, formula. Financed is 60000 - 10000 =
    // 50000, and the total is 50000 x 1.12 = 56000. The installment is 56000/12 = 4666.67, shown
    // as 4667.
    PlanBoxes boxes = ComputePlanBoxes({QStringLiteral("60000"), QStringLiteral("10000"),
                                        QStringLiteral("12"), QStringLiteral("12"), 1});
    EXPECT_EQ(boxes.financedText, QStringLiteral("50000"));
    EXPECT_EQ(boxes.totalText, QStringLiteral("56000"));
    EXPECT_EQ(boxes.installmentText, QStringLiteral("4667"));
    EXPECT_EQ(boxes.priceInWords, QStringLiteral("Sixty  Thousand "));

    // Empty, zero or non-numeric months still give the financed amount, 1500.5 - 0.25 = 1500.25,
    // but no plan and an empty total.
    for (const char* months : {"", "0", "abc"}) {
        boxes = ComputePlanBoxes({QStringLiteral("1500.5"), QStringLiteral("0.25"),
                                  QLatin1String(months), QStringLiteral("12"), 1});
        EXPECT_EQ(boxes.financedText, QStringLiteral("1500.25"));
        EXPECT_FALSE(boxes.plan) << months;
        EXPECT_TRUE(boxes.totalText.isEmpty());
    }
    // Text reads by its leading number: "60000 rupees" is 60000, "abc" is 0.
    boxes = ComputePlanBoxes({QStringLiteral("60000 rupees"), QStringLiteral("abc"),
                              QStringLiteral("10 months"), QStringLiteral("3"), 2});
    EXPECT_EQ(boxes.financedText, QStringLiteral("60000"));
    EXPECT_EQ(boxes.totalText, QStringLiteral("78000"));
    EXPECT_EQ(boxes.installmentText, QStringLiteral("7800"));
    // Formula 4 is not one ComputePlan accepts, so no plan.
    EXPECT_FALSE(ComputePlanBoxes({QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("12"),
                                   QStringLiteral("5"), 4})
                     .plan);
}

TEST(DealPlan, LeavingTheBoxesRestoresDefaultsAndCutsTheMarkup) {
    struct Case {
        const char* typed;
        const char* shown;
        bool warned;
    };
    // Each case gives the typed markup, the text shown on leaving, and whether the limit warning
    // appears. Empty, zero or non-numeric input falls back to the 12 passed in, and anything above
    // 70 is cut to 70 with a warning.
    const Case cases[] = {{"", "12", false},     {"0", "12", false},  {"abc", "12", false},
                          {"2.5", "2.5", false}, {"70", "70", false}, {"70.01", "70", true},
                          {"75", "70", true}};
    for (const Case& c : cases) {
        const MarkupLeft left = LeaveMarkup(QLatin1String(c.typed), M("12"));
        EXPECT_EQ(left.text, QLatin1String(c.shown)) << c.typed;
        ASSERT_EQ(left.warning.has_value(), c.warned) << c.typed;
        if (c.warned) {
            EXPECT_EQ(left.warning->title, QStringLiteral("Max Limit"));
            EXPECT_EQ(
                left.warning->text,
                QStringLiteral(
                    "Maximum Markup rate in this formula is : 70. Can not exceed from that."));
        }
    }
    // A blank down payment becomes "0", and empty months become "12".
    EXPECT_EQ(LeaveDownPayment(QStringLiteral(" ")), QStringLiteral("0"));
    EXPECT_EQ(LeaveMonths(QString()), QStringLiteral("12"));
    EXPECT_EQ(LeaveMonths(QStringLiteral("24")), QStringLiteral("24"));
}

TEST(DealPlan, TotalCalculator) {
    // The last three inputs are 15, restored as the markup on reset, and the recoverable and
    // installment texts currently shown, 777 and 55.
    TotalCalculatorInput in{QStringLiteral("60000"),
                            QStringLiteral("10000"),
                            QStringLiteral("12"),
                            QStringLiteral("12"),
                            1,
                            QStringLiteral("15"),
                            QStringLiteral("777"),
                            QStringLiteral("55")};
    TotalCalculatorResult r = ComputeTotalCalculator(in);
    EXPECT_FALSE(r.reset);
    // Markup amount = recoverable - financed = 56000 - 50000 = 6000.
    EXPECT_EQ(QStringList({r.financed, r.recoverable, r.installment, r.markupAmount}),
              QStringList({"50000", "56000", "4667", "6000"}));
    // Another formula: only the markup amount follows what is shown.
    in.formula = 3;
    r = ComputeTotalCalculator(in);
    // The recoverable and installment stay as shown, and the markup amount is 777 - 50000 =
    // -49223.
    EXPECT_EQ(QStringList({r.financed, r.recoverable, r.installment, r.markupAmount}),
              QStringList({"50000", "777", "55", "-49223"}));
    in.months = QString();
    // Empty months reset the form: months become 12, the markup becomes 15 and every figure
    // becomes 0.
    r = ComputeTotalCalculator(in);
    EXPECT_TRUE(r.reset);
    EXPECT_EQ(
        QStringList({r.months, r.markup, r.financed, r.recoverable, r.installment, r.markupAmount}),
        QStringList({"12", "15", "0", "0", "0", "0"}));
}

TEST(DealPlan, InstallmentCalculatorWorksBackFromTheInstallment) {
    // Inputs: price, installment, months, markup, and true for a markup over the whole term.
    // Recoverable = 4667 x 12 = 56004, and the down payment is 60000 - 50003.57 = 9996.43, shown
    // as 9,996.
    InstallmentCalculatorInput in{QStringLiteral("60000"), QStringLiteral("4667"),
                                  QStringLiteral("12"), QStringLiteral("12"), true};
    InstallmentCalculatorResult r = ComputeInstallmentCalculator(in);
    // 56004 / 1.12 = 50003.5714; markup 6000.4286.
    EXPECT_EQ(r.financed, M("50003.5714"));
    EXPECT_EQ(
        QStringList({r.downPaymentText, r.financedText, r.markupAmountText, r.recoverableText}),
        QStringList({"9,996", "50,004", "6,000", "56,004"}));
    in = {QStringLiteral("60000"), QStringLiteral("4667"), QStringLiteral("10"),
          QStringLiteral("2"), false};
    r = ComputeInstallmentCalculator(in);
    // 46670 / (1 + 2 x 10 / 100) = 38891.6667; markup 7778.3333.
    EXPECT_EQ(
        QStringList({r.downPaymentText, r.financedText, r.markupAmountText, r.recoverableText}),
        QStringList({"21,108", "38,892", "7,778", "46,670"}));
}
