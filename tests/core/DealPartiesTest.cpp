/*
 * Tests the search for a deal's customers and guarantors and the checks made when a customer is
 * chosen, on a database filled by the DealTest fixture. Each test first adds customers,
 * guarantors, shareholders or invoices through fixture helpers. It then calls the search or choose
 * function and compares the match count, the single matched number and the rows the returned grid
 * statement yields. The choice test adds one missing piece at a time, so each refusal is met in
 * the order the checks run.
 */
#include <QSqlQuery>

#include "core/DealFixture.h"
#include "deals/DealParties.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class DealParties : public DealTest {
  protected:
    // Runs the statement with its bound parameters and renders each row as its first two columns
    // joined by a space, for example "2 ali khan"; any further columns are ignored.
    QStringList Rows(const Statement& s) {
        QStringList rows;
        QSqlQuery q = db().Exec(s.sql, s.params);
        while (q.next()) rows << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return rows;
    }
};

}  // namespace

TEST_F(DealParties, SearchesFindByNumberOrNameStart) {
    Customer(1, QStringLiteral("Ali Raza"));
    Customer(2, QStringLiteral("ali khan"));
    Customer(3, QStringLiteral("Alina"), 0);  // not active
    Customer(4, QStringLiteral("Bali"));
    Customer(5, QStringLiteral("50% Traders"));
    Guarantor(1, QStringLiteral("Bilal"));
    Guarantor(2, QStringLiteral("Bilawal"));

    // The text is trimmed and matched case-insensitively against the start of the name. "Ali Raza"
    // and "ali khan" match, "Bali" does not because "ali" is inside it, and "Alina" is left out
    // because it is inactive.
    PartySearch s = SearchDealCustomers(db(), QStringLiteral(" ALI "));
    EXPECT_EQ(s.matches, 2);
    // With two matches there is no single customer to take, so single stays 0.
    EXPECT_EQ(s.single, 0);
    EXPECT_EQ(Rows(s.grid), QStringList({"2 ali khan", "1 Ali Raza"}));
    // A number alone finds customer 4 by its number, and single carries that number.
    s = SearchDealCustomers(db(), QStringLiteral("4"));
    EXPECT_EQ(s.matches, 1);
    EXPECT_EQ(s.single, 4);
    EXPECT_EQ(SearchDealCustomers(db(), QStringLiteral("3")).matches, 0);  // only active customers
    EXPECT_EQ(SearchDealCustomers(db(), QStringLiteral("5")).single, 5);
    EXPECT_EQ(SearchDealCustomers(db(), QStringLiteral("50%")).single, 5);
    // The "%" is compared as a character, not as a wildcard; no name starts with it.
    EXPECT_EQ(SearchDealCustomers(db(), QStringLiteral("%")).matches, 0);  // taken literally
    EXPECT_EQ(SearchDealCustomers(db(), QStringLiteral("  ")).matches, 0);

    // Guarantors are searched the same way, by the start of the name.
    s = SearchDealGuarantors(db(), QStringLiteral("bila"));
    EXPECT_EQ(s.matches, 2);
    EXPECT_EQ(Rows(s.grid), QStringList({"1 Bilal", "2 Bilawal"}));
    EXPECT_EQ(SearchDealGuarantors(db(), QStringLiteral("bilaw")).single, 2);
    const auto card = LoadDealGuarantor(db(), 2);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->name, QStringLiteral("Bilawal"));
    EXPECT_EQ(card->address, QStringLiteral("Guarantor Street"));
}

TEST_F(DealParties, ChoosingACustomerChecksInOrderAndTakesHisFirstUnusedInvoice) {
    Customer(1, QStringLiteral("Ali Raza"));
    // Chooses customer 1 and returns the refusal's title, or an empty string when there is none.
    // Every refusal must send focus back to the "txtCSrch" box.
    const auto refusalTitle = [&](qint64 editing = 0, const char* financed = "0") {
        const DealCustomerChoice c = ChooseDealCustomer(db(), session_, 1, editing, M(financed));
        EXPECT_TRUE(!c.refusal || c.refusal->focus == QStringLiteral("txtCSrch"));
        return c.refusal ? c.refusal->title : QString();
    };
    // With no shareholders the very first check refuses.
    EXPECT_EQ(refusalTitle(), QStringLiteral("Share Holders"));
    TwoHolders("1000");
    // After TwoHolders("1000"), 2001 financed is refused for capital while 2000 passes on to the
    // invoice check, which refuses because the customer has no invoice yet.
    EXPECT_EQ(refusalTitle(0, "2001"), QStringLiteral("Insufficient Capital"));
    EXPECT_EQ(refusalTitle(0, "2000"), QStringLiteral("Invoice??"));
    // The first invoice is 60000 less 500 discount, so its net 59500 shows in the combo and price
    // texts; the second invoice is passed over.
    const qint64 first = Invoice(1, "60000", "500");
    Invoice(1, "1000");
    const DealCustomerChoice choice = ChooseDealCustomer(db(), session_, 1, 0, Money());
    ASSERT_FALSE(choice.refusal);
    EXPECT_EQ(choice.invoice->number, first);
    EXPECT_EQ(choice.invoice->comboText,
              QStringLiteral("%1      , Dated : 05-Mar-2025,  Amount :59500").arg(first));
    EXPECT_EQ(choice.invoice->priceText, QStringLiteral("59500"));
    EXPECT_EQ(choice.customer->name, QStringLiteral("Ali Raza"));
    EXPECT_EQ(choice.customer->whatsapp, QStringLiteral("0300-7654321"));
    EXPECT_EQ(InvoiceTotalsText(db(), first),
              QStringLiteral("Invoice Total : 60,000,   Disc : 500,   Net Amount : 59,500"));
    EXPECT_EQ(Rows(DealInvoiceLines(first)), QStringList({"1 Fridge"}));

    // A defaulter is refused a new deal, but his deal can still be opened with its own invoice.
    AddDeal(9, 1, 3);
    // Linking the invoice to deal 9 marks it as used by that deal.
    db().Exec(QStringLiteral("UPDATE InvM SET DLID=9 WHERE InvNo=?"), {first});
    EXPECT_EQ(refusalTitle(), QStringLiteral("Defaulter"));
    // Editing deal 9 skips the defaulter refusal and takes the invoice already linked to that
    // deal.
    const DealCustomerChoice opened = ChooseDealCustomer(db(), session_, 1, 9, Money());
    ASSERT_FALSE(opened.refusal);
    EXPECT_EQ(opened.invoice->number, first);
    // A customer no longer active shows no card.
    db().Exec(QStringLiteral("UPDATE Customers SET Status=0"));
    EXPECT_FALSE(ChooseDealCustomer(db(), session_, 1, 9, Money()).customer);
}
