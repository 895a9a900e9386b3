/*
 * Tests the recovery screen's helpers: loading a deal's panel figures and listing deals by option
 * and search text. It also covers the live entry figures and remarks, the payment method choices
 * and the screen's rights. Deals come from the shared recovery fixture, which saves them as the
 * deal screen does and posts vouchers against them.
 */
#include <QSqlQuery>

#include "core/RecoveryFixture.h"
#include "recovery/RecoveryDeals.h"
#include "recovery/RecoveryRights.h"
#include "recovery/VoucherEntry.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class RecoveryPanel : public RecoveryTest {
  protected:
    // Keeps only the first column, the deal number, in the order the statement returns.
    QList<qint64> Listed(RecoveryDealOption option, const QString& search = QString()) {
        const Statement s = RecoveryDealList(db().dialect(), option, search);
        QSqlQuery q = db().Exec(s.sql, s.params);
        QList<qint64> deals;
        while (q.next()) deals << q.value(0).toLongLong();
        return deals;
    }
};

// Selecting a deal fills the deal panel and the entry panel's figures.
TEST_F(RecoveryPanel, SelectingADealShowsItsFigures) {
    const qint64 deal = MakeDeal();
    const qint64 invoice =
        db().Scalar(QStringLiteral("SELECT InvNo FROM Deals WHERE DLID=?"), {deal}).toLongLong();
    // The later credit of 300 adds to what is owed, so the balance is 56000 + 300 − 4667 = 51633.
    Pay(deal, QStringLiteral("4667"));
    Pay(deal, QStringLiteral("0"), QStringLiteral("300"), QDate(2025, 4, 9));
    const std::optional<vantora::RecoveryPanel> p = LoadRecoveryPanel(db(), deal);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->agreementNo, QStringLiteral("AGR-2025-00001"));
    EXPECT_EQ(p->dealDate, QDate(2025, 3, 5));
    EXPECT_EQ(p->customer, 1);
    EXPECT_EQ(p->customerName, QStringLiteral("Ali Raza"));
    EXPECT_EQ(p->fatherName, QStringLiteral("Father"));
    EXPECT_EQ(p->contact, QStringLiteral("0300-1234567"));
    EXPECT_EQ(p->dealer, QStringLiteral("Main Market Dealer"));
    EXPECT_EQ(p->product, QStringLiteral("Fridge"));
    EXPECT_EQ(p->totalToRecover, M("56000"));
    EXPECT_EQ(p->installment, M("4667"));
    EXPECT_EQ(p->financed, M("50000"));
    EXPECT_EQ(p->months, 12);
    EXPECT_EQ(p->invoiceText,
              QStringLiteral("%1 :Dated : 05-Mar-2025,  Amount : 60,000").arg(invoice));
    EXPECT_EQ(p->recovered, M("4667"));
    EXPECT_EQ(p->adjusted, M("300"));
    EXPECT_EQ(p->balance, M("51633"));
    // After the installment and the credit, the next voucher is 4 and the next installment 2.
    EXPECT_EQ(p->nextVoucher, 4);
    EXPECT_EQ(p->nextInstallment, 2);
    // An unknown deal gives no panel at all.
    EXPECT_FALSE(LoadRecoveryPanel(db(), 404));
}

// The three lists and the search: name and father's name anywhere, the contact from its start,
// the deal by its number; newest first.
TEST_F(RecoveryPanel, DealListOptionsAndSearch) {
    const qint64 running = MakeDeal();
    Customer(2, QStringLiteral("Zaheer Abbas"));
    db().Exec(QStringLiteral(
        "UPDATE Customers SET FName='Naveed 50%', Contact='0311-5550000' WHERE CID=2"));
    const qint64 second = MakeDeal(2);
    Customer(3, QStringLiteral("Cancelled Man"));
    const qint64 cancelled = MakeDeal(3);
    db().Exec(QStringLiteral("UPDATE Deals SET Status=0 WHERE DLID=?"), {cancelled});
    Customer(4, QStringLiteral("Defaulter"));
    const qint64 defaulted = MakeDeal(4);
    db().Exec(QStringLiteral("UPDATE Deals SET Status=3 WHERE DLID=?"), {defaulted});
    Pay(second, QStringLiteral("56000"));

    // Paying the full 56000 moves the second deal to Completed. Other holds the defaulted and
    // cancelled deals, newest first.
    EXPECT_EQ(Listed(RecoveryDealOption::Running), QList<qint64>{running});
    EXPECT_EQ(Listed(RecoveryDealOption::Completed), QList<qint64>{second});
    EXPECT_EQ(Listed(RecoveryDealOption::Other), (QList<qint64>{defaulted, cancelled}));
    struct Case {
        const char* text;
        QList<qint64> deals;
    };
    // "0%" finds only "Naveed 50%", so the percent sign is matched as itself. "5550000" finds
    // nothing because contacts match from their start. "2 rupees" finds the same deal as "2". Only
    // the Running and Completed lists are searched here.
    const Case cases[] = {{"raz", {running}}, {"ABBAS", {second}}, {"naveed", {second}},
                          {"50%", {second}},  {"0%", {second}},    {"5550000", {}},
                          {"0311", {second}}, {"2", {second}},     {"2 rupees", {second}},
                          {"nobody", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QList<qint64> found = Listed(RecoveryDealOption::Running, QLatin1String(c.text));
        found += Listed(RecoveryDealOption::Completed, QLatin1String(c.text));
        EXPECT_EQ(found, c.deals);
    }
}

// The entry panel's live figures: the net balance from the three boxes read by their leading
// numbers, Save only at 0 or more and with the right, the remark and the words.
TEST_F(RecoveryPanel, LiveFiguresOfTheEntryPanel) {
    struct Case {
        const char *before, *cash, *credit;
        bool known;
        const char* net;
        bool save;
    };
    // Each box is read by its leading number, so "abc" is 0, "200x" is 200 and "1,500" is 1. Cash
    // lowers the balance and credit raises it: 1,000 + 200 gives 1,200, and 1,000 − 1 gives 999. A
    // net below 0 turns Save off. The huge cash makes the figures unknown, with no net text.
    const Case cases[] = {
        {"51,333", "4667", "0", true, "46,666", true},
        {"1,000", "1000", "", true, "0", true},
        {"1,000", "1500", "0", true, "-500", false},
        {"1,000", "abc", "200x", true, "1,200", true},
        {"1,000", "1,500", "0", true, "999", true},
        {"", "", "", true, "0", true},
        {"1,000", "1000000000000", "0", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        const EntryFigures f = WorkOutEntry(session_, QLatin1String(c.before),
                                            QLatin1String(c.cash), QLatin1String(c.credit));
        EXPECT_EQ(f.known, c.known);
        EXPECT_EQ(f.netText, QLatin1String(c.net));
        EXPECT_EQ(f.saveEnabled, c.save);
    }
    Session clerk = session_;
    // Without DLS_REC, Save stays off even for figures that would allow it.
    clerk.userRightsSet.remove(QStringLiteral("DLS_REC"));
    EXPECT_FALSE(
        WorkOutEntry(clerk, QStringLiteral("100"), QStringLiteral("10"), QString()).saveEnabled);

    // Positive cash replaces the typed remark with the installment text, while zero or negative
    // cash keeps it. A blank credit gives "Cash Adjustment", and a credit of 10 keeps the typed
    // remark.
    EXPECT_EQ(RemarkAfterCashChange(QStringLiteral("500"), QStringLiteral("typed")),
              QStringLiteral("Installament Recovery"));
    EXPECT_EQ(RemarkAfterCashChange(QStringLiteral("0"), QStringLiteral("typed")),
              QStringLiteral("typed"));
    EXPECT_EQ(RemarkAfterCashChange(QStringLiteral("-5"), QStringLiteral("typed")),
              QStringLiteral("typed"));
    EXPECT_EQ(RemarkAfterCreditChange(QStringLiteral(""), QStringLiteral("typed")),
              QStringLiteral("Cash Adjustment"));
    EXPECT_EQ(RemarkAfterCreditChange(QStringLiteral("10"), QStringLiteral("typed")),
              QStringLiteral("typed"));
    // The words come from the leading number, so "250,000" is read as 250, and each word is
    // followed by a space.
    EXPECT_EQ(CashInWords(QStringLiteral("1500")), QStringLiteral("One Thousand Five Hundred "));
    EXPECT_EQ(CashInWords(QStringLiteral("250,000")), QStringLiteral("Two Hundred Fifty "));
}

// The payment methods above 0, by number, and the details of the one chosen.
TEST_F(RecoveryPanel, PaymentMethods) {
    db().Exec(
        QStringLiteral("INSERT INTO PayMethods (PyMID, PayMethod, RefName, AccNo, AccTitle) VALUES "
                       "(12, 'Bank Transfer', 'City Bank', '0102-44', 'Business Account')"));
    // Each choice is the method number, six spaces and the name; PayMethodOfEntry reads the number
    // back, and an empty entry gives 0.
    const QStringList choices = PayMethodChoices(db());
    EXPECT_EQ(choices, (QStringList{QStringLiteral("1      Cash Payments"),
                                    QStringLiteral("12      Bank Transfer")}));
    EXPECT_EQ(PayMethodOfEntry(choices[1]), 12);
    EXPECT_EQ(PayMethodOfEntry(QString()), 0);
    const PayMethodDetails bank = LoadPayMethodDetails(db(), 12);
    EXPECT_EQ(bank.bankName, QStringLiteral("City Bank"));
    EXPECT_EQ(bank.accountNo, QStringLiteral("0102-44"));
    EXPECT_EQ(bank.accountTitle, QStringLiteral("Business Account"));
    // An unknown method gives empty details instead of a failure.
    EXPECT_TRUE(LoadPayMethodDetails(db(), 77).bankName.isEmpty());
}

TEST_F(RecoveryPanel, RightsOfTheScreen) {
    Session s;
    s.userRightsSet = {QStringLiteral("DLS_REP")};
    // DLS_REP alone grants account lines and history but neither saving nor receipts.
    RecoveryFormRights r = RecoveryRights(s);
    EXPECT_FALSE(r.save);
    EXPECT_FALSE(r.receipt);
    EXPECT_TRUE(r.accountLines);
    EXPECT_TRUE(r.history);
    EXPECT_FALSE(r.transactionList);  // the list itself also needs DLS_CL
    s.userRightsSet = {QStringLiteral("DLS_REC"), QStringLiteral("DLS_CL"),
                       QStringLiteral("DLS_REP")};
    // With DLS_REC, DLS_CL and DLS_REP together, every right checked is granted.
    r = RecoveryRights(s);
    EXPECT_TRUE(r.save && r.receipt && r.ledger && r.accountLines && r.history &&
                r.transactionTab && r.transactionList);
}

}  // namespace
