#include <QSet>
#include <QSqlQuery>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "common/DateFormats.h"
#include "common/TypedAmounts.h"
#include "core/RecoveryFixture.h"
#include "recovery/RecoveryDeals.h"
#include "recovery/VoucherDate.h"
#include "shareholders/Rebalance.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class RecoveryVoucher : public RecoveryTest {
  protected:
    qint64 Lines() { return Count("CustAcc"); }
    // "LOC due received balance method details principal profit" of every line of the deal.
    QStringList LinesOf(qint64 deal) {
        QStringList lines;
        QSqlQuery q =
            db().Exec(QStringLiteral(
                          "SELECT LOC, AmtDue, AmtRec, RBalance, PyMID, Details, Principal, Profit "
                          "FROM CustAcc WHERE DLID=? ORDER BY VNo"),
                      {deal});
        while (q.next()) {
            QString line = q.value(0).toString();
            for (int i : {1, 2, 3}) line += u' ' + Money::FromDb(q.value(i)).FormatPlain();
            line += u' ' + q.value(4).toString() + u' ' + q.value(5).toString();
            for (int i : {6, 7})
                line += u' ' + (q.value(i).isNull() ? QStringLiteral("-")
                                                    : Money::FromDb(q.value(i)).FormatPlain());
            lines << line;
        }
        return lines;
    }
    QStringList Percentages() {
        QStringList rows;
        QSqlQuery q =
            db().Exec(QStringLiteral("SELECT SHID, ProfitPct FROM ShareHolders ORDER BY SHID"));
        while (q.next())
            rows << q.value(0).toString() + u' ' + StoredPercent(q.value(1)).FormatPlain();
        return rows;
    }
};

// Every check of the save, in order, refuses before anything is written, the same way whether the
// screen asks first or the save is reached directly; the first failing check is the one reported.
TEST_F(RecoveryVoucher, RefusalsComeInOrderAndWriteNothing) {
    const qint64 deal = MakeDeal();
    Customer(2, QStringLiteral("Other"));
    const qint64 defaulted = MakeDeal(2);
    db().Exec(QStringLiteral("UPDATE Deals SET Status=3 WHERE DLID=?"), {defaulted});
    db().Exec(QStringLiteral("UPDATE CustAcc SET VDate=? WHERE DLID=?"),
              {QDateTime(QDate(2025, 3, 5), QTime(9, 0)), deal});
    struct Case {
        const char* name;
        std::function<void(VoucherInput&, Session&)> change;
        Icon icon;
        QString title, text, focus;
    };
    const QString dateText =
        QStringLiteral("Voucher date cannot be earlier than last voucher (05-Mar-2025).");
    const QString notRunning = QStringLiteral(
        "The Deal is not RUNNING. if you want a cancelled or dafualted deal to open for "
        "transaction,  Change its status to running and then try for transactions.");
    const std::vector<Case> cases = {
        {"without the right to save",
         [](VoucherInput&, Session& s) { s.userRightsSet.remove(QStringLiteral("DLS_REC")); },
         Icon::Warning,
         QStringLiteral("User Rights"),
         QStringLiteral("User Rights Restrictions. Can't procedd."),
         {}},
        {"no deal selected",
         [](VoucherInput& in, Session&) {
             in.deal = 0;
             in.customer = 0;
         },
         Icon::Error,
         QStringLiteral("Deal?"),
         QStringLiteral("The Deal with ID : 0 for the customer ID : 0 does not exist."),
         {}},
        {"the deal of another customer",
         [](VoucherInput& in, Session&) { in.customer = 2; },
         Icon::Error,
         QStringLiteral("Deal?"),
         QStringLiteral("The Deal with ID : 1 for the customer ID : 2 does not exist."),
         {}},
        {"a defaulted deal",
         [&](VoucherInput& in, Session&) {
             in.deal = defaulted;
             in.customer = 2;
             in.cashReceived = QString();
         },
         Icon::Error,
         QStringLiteral("NOT Running"),
         notRunning,
         {}},
        {"no amount",
         [](VoucherInput& in, Session&) {
             in.cashReceived = QString();
             in.amountCredit = QStringLiteral("abc");
         },
         Icon::Warning, QStringLiteral("Amount?"),
         QStringLiteral("Enter Credit or Debit Amount please."), QStringLiteral("txtCR")},
        {"more than the balance",
         [](VoucherInput& in, Session&) { in.cashReceived = QStringLiteral("56000.01"); },
         Icon::Warning, QStringLiteral("Recovery Mistake"),
         QStringLiteral("Correct the amount entries please."), QStringLiteral("txtCR")},
        {"a credit too large for a box",
         [](VoucherInput& in, Session&) { in.amountCredit = QStringLiteral("1000000000000"); },
         Icon::Warning, QStringLiteral("Amount?"), AmountTooLargeText(), QStringLiteral("txtAC")},
        {"before the deal's own line",
         [](VoucherInput& in, Session&) {
             in.date = QDate(2025, 3, 5);
             in.time = QTime(8, 59, 59);
         },
         Icon::Warning, QString(), dateText, QStringLiteral("DTPRec")},
        {"no payment method", [](VoucherInput& in, Session&) { in.payMethod = 0; }, Icon::Warning,
         QStringLiteral("Payment Method"), QStringLiteral("Select a payment method please."),
         QStringLiteral("Combo1")},
        {"a payment method that is gone", [](VoucherInput& in, Session&) { in.payMethod = 77; },
         Icon::Warning, QStringLiteral("Payment Method"),
         QStringLiteral("Select a payment method please."), QStringLiteral("Combo1")},
    };
    const qint64 lines = Lines();
    const QStringList ledger = Ledger(deal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoucherInput in = Entry(deal, QStringLiteral("1000"));
        Session session = session_;
        c.change(in, session);
        const std::optional<Refusal> refusal = ValidateVoucher(db(), session, in);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->icon, c.icon);
        EXPECT_EQ(refusal->title, c.title);
        EXPECT_EQ(refusal->text, c.text);
        EXPECT_EQ(refusal->focus, c.focus);
        try {
            SaveVoucher(db(), session, in);
            ADD_FAILURE() << "saved";
        } catch (const VoucherRefused& e) {
            EXPECT_EQ(e.refusal().text, c.text);
        }
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(Ledger(deal), ledger);
    }
    // The same voucher with nothing wrong passes.
    EXPECT_FALSE(ValidateVoucher(db(), session_, Entry(deal, QStringLiteral("1000"))));
}

// An amount reads as the number it starts with: a thousands separator ends it, letters after it
// are ignored, text that is no number is 0.
TEST_F(RecoveryVoucher, AmountsReadByTheirLeadingNumber) {
    const qint64 deal = MakeDeal();
    struct Case {
        const char *cash, *credit, *line;
    };
    const Case cases[] = {
        {"1,500", "0", "2 0 1 55999 1 Installament Recovery 0.89 0.11"},
        {"2500 rupees", "", "2 0 2500 53499 1 Installament Recovery 2231.98 268.02"},
        {"abc", "300x", "3 300 0 53799 1 Cash Adjustment - -"},
        {" 12.5", "0", "2 0 12.5 53786.5 1 Installament Recovery 11.16 1.34"},
    };
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        Pay(deal, QLatin1String(c.cash), QLatin1String(c.credit), QDate(2025, 4, day++));
        EXPECT_EQ(LinesOf(deal).last(), QLatin1String(c.line));
    }
}

// A recovery stores its principal and profit beside the voucher, and the investors get exactly
// their shares of the same split, to the even cent; the deal's summary follows.
TEST_F(RecoveryVoucher, RecoveryStoresItsSplitAndPostsItToTheInvestors) {
    const qint64 deal = MakeDeal();
    const SavedVoucher saved = Pay(deal, QStringLiteral("4667"));
    EXPECT_EQ(saved.kind, 2);
    EXPECT_EQ(saved.balance, M("51333"));
    EXPECT_FALSE(saved.completed);
    EXPECT_EQ(
        LinesOf(deal),
        (QStringList{QStringLiteral("0 56000 0 56000 0 Fridge total purchase amount - -"),
                     QStringLiteral("2 0 4667 51333 1 Installament Recovery 4166.67 500.33")}));
    EXPECT_EQ(Ledger(deal), (QStringList{QStringLiteral("1 20000 1666.67 200.13 18333.33"),
                                         QStringLiteral("2 30000 2500 300.2 27500")}));
    QSqlQuery summary = db().Exec(
        QStringLiteral("SELECT Balance, Recovered, LastRecDate FROM DealBalance WHERE DLID=?"),
        {deal});
    ASSERT_TRUE(summary.next());
    EXPECT_EQ(Money::FromDb(summary.value(0)), M("51333"));
    EXPECT_EQ(Money::FromDb(summary.value(1)), M("4667"));
    EXPECT_EQ(DateTimeFromDb(summary.value(2)), QDateTime(QDate(2025, 4, 5), QTime(10, 0)));
    EXPECT_EQ(
        Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM Customers WHERE CID=1"))),
        M("51333"));
    QSqlQuery profit =
        db().Exec(QStringLiteral("SELECT Recovery, Principal, Profit FROM QDealProfit"));
    ASSERT_TRUE(profit.next());
    EXPECT_EQ(Money::FromDb(profit.value(1)), M("4166.67"));
    EXPECT_EQ(Money::FromDb(profit.value(2)), M("500.33"));
    EXPECT_FALSE(profit.next());
}

// Cash and a credit on one voucher: one installment line; the investors first receive the split of
// the cash, then lose the split of the credit.
TEST_F(RecoveryVoucher, CashAndCreditTogetherPostThenTakeBack) {
    const qint64 deal = MakeDeal();
    Pay(deal, QStringLiteral("1000"), QStringLiteral("200"));
    EXPECT_EQ(LinesOf(deal).last(),
              QStringLiteral("2 200 1000 55200 1 Installament Recovery 892.79 107.21"));
    // 892.79/107.21 in, 178.56/21.44 out: 357.12 - 71.42 and 42.88 - 8.58 for the manager,
    // 535.67 - 107.14 and 64.33 - 12.86 for the investor.
    EXPECT_EQ(Ledger(deal), (QStringList{QStringLiteral("1 20000 285.7 34.3 19714.3"),
                                         QStringLiteral("2 30000 428.53 51.47 29571.47")}));
}

// A credit alone adds to what is owed and takes its split back from the investors; a negative cash
// figure is an adjustment that grows the balance and touches no investor.
TEST_F(RecoveryVoucher, CreditsAndNegativeCashAreAdjustments) {
    const qint64 deal = MakeDeal();
    Pay(deal, QStringLiteral("0"), QStringLiteral("500"));
    EXPECT_EQ(LinesOf(deal).last(), QStringLiteral("3 500 0 56500 1 Cash Adjustment - -"));
    // 446.4/53.6 taken back: 178.56/21.44 and 267.84/32.16.
    EXPECT_EQ(Ledger(deal), (QStringList{QStringLiteral("1 20000 -178.56 -21.44 20178.56"),
                                         QStringLiteral("2 30000 -267.84 -32.16 30267.84")}));
    const QStringList ledger = Ledger(deal);
    const SavedVoucher saved = Pay(deal, QStringLiteral("-300"), QString(), QDate(2025, 4, 6));
    EXPECT_EQ(saved.kind, 3);
    EXPECT_EQ(LinesOf(deal).last(), QStringLiteral("3 0 -300 56800 1  - -"));
    EXPECT_EQ(Ledger(deal), ledger);
    EXPECT_EQ(DealBalanceOf(deal), M("56800"));
}

// Posting an amount and then crediting the same amount leaves every ledger row and every
// percentage as it was.
TEST_F(RecoveryVoucher, PostingThenReversingTheSameAmountLeavesTheInvestorsAsTheyWere) {
    Holder(3, 2, "0", "250000");
    RebalanceInvestorPercentages(db());
    const qint64 deal = MakeDeal();
    const QStringList ledger = Ledger(deal);
    const QStringList percentages = Percentages();
    Pay(deal, QStringLiteral("4667"));
    EXPECT_NE(Ledger(deal), ledger);
    Pay(deal, QStringLiteral("0"), QStringLiteral("4667"), QDate(2025, 4, 6));
    EXPECT_EQ(Ledger(deal), ledger);
    EXPECT_EQ(Percentages(), percentages);
    EXPECT_EQ(DealBalanceOf(deal), M("56000"));
}

// Cash equal to the balance brings it to 0: the deal is completed, leaves the running list and
// takes no further voucher.
TEST_F(RecoveryVoucher, ARecoveryOfTheWholeBalanceCompletesTheDeal) {
    const qint64 deal = MakeDeal();
    Pay(deal, QStringLiteral("4667"));
    const SavedVoucher last = Pay(deal, QStringLiteral("51333"), QString(), QDate(2025, 5, 5));
    EXPECT_TRUE(last.completed);
    EXPECT_EQ(StatusOf(deal), 2);
    EXPECT_EQ(DealBalanceOf(deal), Money());
    EXPECT_EQ(LinesOf(deal).last().section(u' ', 3, 3), QStringLiteral("0"));
    EXPECT_EQ(
        Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM Customers WHERE CID=1"))),
        Money());
    const auto listed = [&](RecoveryDealOption option) {
        const Statement s = RecoveryDealList(db().dialect(), option, QString());
        QSqlQuery q = db().Exec(s.sql, s.params);
        QList<qint64> deals;
        while (q.next()) deals << q.value(0).toLongLong();
        return deals;
    };
    EXPECT_TRUE(listed(RecoveryDealOption::Running).isEmpty());
    EXPECT_EQ(listed(RecoveryDealOption::Completed), QList<qint64>{deal});
    const std::optional<Refusal> refusal = ValidateVoucher(
        db(), session_, Entry(deal, QStringLiteral("0"), QStringLiteral("100"), QDate(2025, 6, 5)));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("NOT Running"));
}

// One sequence for every deal: the first voucher of a second deal takes the next number of the
// whole table, whatever the screen predicted.
TEST_F(RecoveryVoucher, VoucherNumbersAreSharedByEveryDeal) {
    const qint64 a = MakeDeal();
    Customer(2, QStringLiteral("Second"));
    const qint64 b = MakeDeal(2);
    const qint64 predicted = NextVoucherNumber(db());
    EXPECT_EQ(Pay(a, QStringLiteral("100")).voucher, predicted);
    EXPECT_EQ(Pay(a, QStringLiteral("100"), {}, QDate(2025, 4, 6)).voucher, predicted + 1);
    EXPECT_EQ(Pay(b, QStringLiteral("100")).voucher, predicted + 2);
    EXPECT_EQ(NextVoucherNumber(db()), predicted + 3);
}

// The installment number counts calendar months with an installment received.
TEST_F(RecoveryVoucher, InstallmentNumberCountsMonthsWithARecovery) {
    const qint64 deal = MakeDeal();
    EXPECT_EQ(NextInstallmentNumber(db(), deal), 1);
    Pay(deal, QStringLiteral("2000"), {}, QDate(2025, 4, 2));
    Pay(deal, QStringLiteral("2667"), {}, QDate(2025, 4, 28));
    EXPECT_EQ(NextInstallmentNumber(db(), deal), 2);
    Pay(deal, QStringLiteral("4667"), {}, QDate(2025, 5, 5));
    Pay(deal, QStringLiteral("0"), QStringLiteral("10"), QDate(2025, 6, 5));  // an adjustment
    EXPECT_EQ(NextInstallmentNumber(db(), deal), 3);
    Pay(deal, QStringLiteral("4667"), {}, QDate(2026, 4, 5));  // April again, of another year
    EXPECT_EQ(NextInstallmentNumber(db(), deal), 4);
}

// A voucher's moment against the deal's vouchers before and after it.
TEST_F(RecoveryVoucher, VoucherDateAgainstItsNeighbours) {
    const qint64 deal = MakeDeal();
    db().Exec(QStringLiteral("UPDATE CustAcc SET VDate=? WHERE DLID=?"),
              {QDateTime(QDate(2025, 3, 5), QTime(9, 0)), deal});
    const qint64 april = Pay(deal, QStringLiteral("100")).voucher;
    const qint64 may = Pay(deal, QStringLiteral("100"), {}, QDate(2025, 5, 5)).voucher;
    struct Case {
        qint64 voucher;
        bool exists;
        QDateTime moment;
        QString text;  // empty: accepted
    };
    const Case cases[] = {
        {may + 1, false, QDateTime(QDate(2025, 5, 5), QTime(9, 59, 59)),
         QStringLiteral("Voucher date cannot be earlier than last voucher (05-May-2025).")},
        {may + 1, false, QDateTime(QDate(2025, 5, 5), QTime(10, 0)), {}},
        {may + 1, false, QDateTime(QDate(2025, 5, 5), QTime(15, 0)), {}},
        {april, true, QDateTime(QDate(2025, 3, 5), QTime(8, 0)),
         QStringLiteral("Voucher date cannot be earlier than previous voucher (05-Mar-2025).")},
        {april, true, QDateTime(QDate(2025, 5, 6), QTime(8, 0)),
         QStringLiteral("Voucher date cannot be later than next voucher (05-May-2025).")},
        {april, true, QDateTime(QDate(2025, 4, 20), QTime(8, 0)), {}},
        {may, true, QDateTime(QDate(2099, 12, 31), QTime(0, 0)), {}},
        {may, true, QDateTime(QDate(2099, 12, 31), QTime(0, 0, 1)),
         QStringLiteral("Voucher date cannot be later than next voucher (31-Dec-2099).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment.toString(Qt::ISODate).toStdString());
        const std::optional<Refusal> r =
            CheckVoucherDate(db(), deal, c.voucher, c.moment, c.exists);
        EXPECT_EQ(r ? r->text : QString(), c.text);
        if (r) EXPECT_EQ(r->focus, QStringLiteral("DTPRec"));
    }
}

// Several workstations posting to one deal at the same moment all land, each under a number of its
// own, and the deal's running balance and ledger are those of the same vouchers posted by one
// workstation in the order they got their numbers. A voucher that would overdraw the balance
// another one has just reduced is refused, whatever its screen showed.
TEST_F(RecoveryVoucher, WorkstationsPostingToOneDealAtOnceAllLand) {
    const qint64 deal = MakeDeal();
    constexpr int kStations = 2;
    constexpr int kEach = 6;
    // Each workstation's vouchers, typed before they start (the moment is taken when saving).
    std::vector<std::vector<VoucherInput>> typed(kStations);
    for (int w = 0; w < kStations; ++w)
        for (int i = 0; i < kEach; ++i)
            typed[w].push_back(Entry(deal, QString::number(1000 + 100 * w + i),
                                     i == 3 ? QStringLiteral("50") : QStringLiteral("0"),
                                     QDate::currentDate(), QTime()));
    QStringList errors;
    std::mutex guard;
    std::vector<std::thread> threads;
    for (int w = 0; w < kStations; ++w) {
        threads.emplace_back([&, w] {
            try {
                auto own = Database::Open(connection_);
                for (const VoucherInput& in : typed[w]) SaveVoucher(*own, session_, in);
            } catch (const DbError& e) {
                std::lock_guard<std::mutex> lock(guard);
                errors << e.text();
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    // The vouchers as they landed, replayed by one workstation on a twin deal.
    QSqlQuery q = db().Exec(QStringLiteral("SELECT VNo, AmtRec, AmtDue, RBalance FROM CustAcc "
                                           "WHERE DLID=? AND LOC=2 ORDER BY VNo"),
                            {deal});
    QSet<qint64> numbers;
    QList<QPair<Money, Money>> landed;
    QStringList balances;
    while (q.next()) {
        numbers << q.value(0).toLongLong();
        landed << qMakePair(Money::FromDb(q.value(1)), Money::FromDb(q.value(2)));
        balances << Money::FromDb(q.value(3)).FormatPlain();
    }
    q.finish();
    ASSERT_EQ(landed.size(), kStations * kEach);
    EXPECT_EQ(numbers.size(), kStations * kEach);
    Customer(2, QStringLiteral("Twin"));
    const qint64 twin = MakeDeal(2);
    QStringList replayed;
    for (const auto& [cash, credit] : landed)
        replayed << Pay(twin, cash.FormatPlain(), credit.FormatPlain(), QDate::currentDate(),
                        QTime())
                        .balance.FormatPlain();
    EXPECT_EQ(balances, replayed);
    EXPECT_EQ(DealBalanceOf(deal), DealBalanceOf(twin));
    QStringList ledger = Ledger(deal), twinLedger = Ledger(twin);
    EXPECT_EQ(ledger, twinLedger);

    // Both ask for the whole balance at once: one lands, the other is refused.
    const VoucherInput whole =
        Entry(deal, DealBalanceOf(deal).FormatPlain(), {}, QDate::currentDate(), QTime());
    std::vector<std::thread> last;
    std::atomic<int> refused{0}, saved{0};
    for (int w = 0; w < kStations; ++w) {
        last.emplace_back([&] {
            try {
                auto own = Database::Open(connection_);
                SaveVoucher(*own, session_, whole);
                ++saved;
            } catch (const VoucherRefused& e) {
                if (e.refusal().title == QStringLiteral("Recovery Mistake") ||
                    e.refusal().title == QStringLiteral("NOT Running"))
                    ++refused;
            } catch (const DbError&) {
            }
        });
    }
    for (auto& t : last) t.join();
    EXPECT_EQ(saved.load(), 1);
    EXPECT_EQ(refused.load(), kStations - 1);
    EXPECT_EQ(DealBalanceOf(deal), Money());
    EXPECT_EQ(StatusOf(deal), 2);
}

}  // namespace
