/*
 * Checks that recovery lines posted without a principal/profit split get exactly the split
 * SplitRecovery computes, both when the QDealProfit view works it out and when the schema upgrade
 * stores it. AddRecoveries builds deals with edge-case and random plans, a deal with no plan, and
 * lines pointing at a missing deal. It then inserts thousands of recovery lines with LOC 2.
 * Expected recomputes every split in C++ from the same joined rows. Stored and Shown read the
 * database's figures, and Differences compares them exactly. The last test makes the upgrade's
 * fill fail once and checks that it is retried.
 */
#include <QRandomGenerator>
#include <QSqlQuery>
#include <map>

#include "data/DataAccess.h"
#include "data/Schema.h"
#include "fixtures/DbFixture.h"
#include "recovery/RecoverySplit.h"

using namespace vantora;
using namespace vantora::test;

// Recoveries posted without their split: the view works it out and the upgrade stores it, both
// exactly as SplitRecovery does for a voucher being posted.
class Splits : public DbTest {
protected:
    // Equality is exact on both Money parts, so a split that is off by one raw unit counts as a
    // difference.
    struct Split {
        Money principal;
        Money profit;
        bool operator==(const Split& o) const { return principal == o.principal && profit == o.profit; }
    };
    using ByVoucher = std::map<qint64, Split>;

    // Deals with every kind of plan, and recovery lines against them without a stored split. The
    // voucher number is also the line's remark, so that views without it can be matched.
    void AddRecoveries(int lines) {
        // A fixed seed makes the same plans and lines on every run, so a reported voucher can be
        // reproduced.
        QRandomGenerator rng(20260705);
        AddCustomer(1);
        struct Plan {
            qint64 fin, inst;
            int months;
        };
        std::vector<Plan> plans = {
            // In ten-thousandths: 10000 financed, 12 installments of 933.
            {100000000, 9330000, 12},
            {1, 2, 1},                             // lines of this deal split at exactly half a cent
            {1000000000000LL, 95000000000LL, 12},  // a hundred million financed
            {50000000, 5000000, 0},                // no months
            {50000000, 0, 10},                     // no installment
            {-50000000, 5000000, 10},              // negative amounts in the plan
            {50000000, -5000000, 10},
            {1LL << 54, 1LL << 50, 3},  // near the largest plan the database works out
        };
        // Forty random plans: financed amount from 1 to 10^12 raw, 1 to 36 months, and an
        // installment of fin × a factor in [0.8, 2.0) / months, plus 1. For example, fin 1200000
        // over 12 months at factor 1.0 gives 100001.
        for (int i = 0; i < 40; ++i) {
            const qint64 fin = 1 + static_cast<qint64>(rng.bounded(1000000000000.0));
            const int months = 1 + static_cast<int>(rng.bounded(36));
            const qint64 inst = static_cast<qint64>(static_cast<double>(fin) * (0.8 + rng.bounded(1.2)) / months) + 1;
            plans.push_back({fin, inst, months});
        }
        qint64 dlid = 0;
        for (const Plan& p : plans) {
            AddDeal(++dlid, 1, 1, Money(), Money::FromRaw(p.fin), Money::FromRaw(p.inst), p.months);
        }
        // Deal ids run 1 to 48 for the plans above. This one comes after them, and its plan
        // columns are set to NULL after AddDeal.
        const qint64 noPlan = ++dlid;  // a deal whose plan was never filled in
        AddDeal(noPlan, 1, 1);
        db().Exec(QStringLiteral("UPDATE Deals SET FinAmt=NULL, M_Inst=NULL, Months=NULL WHERE DLID=?"), {noPlan});
        // 1000 past the last deal id, so no Deals row exists and the LEFT JOIN yields NULL plan
        // values.
        const qint64 gone = dlid + 1000;  // lines whose deal row is gone

        // All lines go in under one transaction and one prepared insert.
        Transaction tx(db());
        QSqlQuery insert = db().Prepare(QStringLiteral(
            "INSERT INTO CustAcc (VNo, DLID, CID, VDate, Details, AmtDue, AmtRec, PyMID, LOC, UID) "
            "VALUES (?, ?, 1, '2025-03-01 10:00:00', ?, 0, ?, 1, 2, 1)"));
        // Random amounts are drawn below one of four magnitudes, from 10^4 to 10^16 raw, and one
        // in ten is negated.
        static const double kSizes[] = {1e4, 1e8, 1e12, 1e16};
        for (qint64 vno = 1; vno <= lines; ++vno) {
            // Picks deal ids 1 to dlid, which includes the plan-less deal. Every 97th voucher is
            // sent to the missing deal instead.
            qint64 deal = 1 + rng.bounded(static_cast<int>(dlid));
            if (vno % 97 == 0) deal = gone;
            QVariant received;
            // Deal 2 is the {1, 2, 1} plan. Its amounts are odd multiples of 100, negated on even
            // voucher numbers.
            if (deal == 2) {
                received = (vno % 2 ? 1 : -1) * 100 * (2 * (vno % 50) + 1);  // x.xx5 exactly
            } else if (vno % 211 != 0) {  // now and then no amount at all
                qint64 amount = static_cast<qint64>(rng.bounded(kSizes[rng.bounded(4)]));
                if (rng.bounded(10) == 0) amount = -amount;
                received = amount;
            }
            // An unset received stays a null QVariant, so every 211th line outside deal 2 has a
            // NULL AmtRec.
            db().Run(insert, {vno, deal, QString::number(vno), received});
        }
        tx.Commit();
    }

    // What posting each line would have stored.
    ByVoucher Expected() {
        ByVoucher splits;
        QSqlQuery rows = db().Exec(QStringLiteral(
            "SELECT A.VNo, A.AmtRec, D.FinAmt, D.M_Inst, D.Months FROM CustAcc A LEFT JOIN Deals D ON D.DLID = A.DLID "
            "WHERE A.LOC = 2"));
        while (rows.next()) {
            const RecoverySplit s = SplitRecovery(Money::FromDb(rows.value(1)), Money::FromDb(rows.value(2)),
                                                  Money::FromDb(rows.value(3)), rows.value(4).toInt());
            splits[rows.value(0).toLongLong()] = {s.principal, s.profit};
        }
        return splits;
    }

    // Keys each row by its first column read as a number, so the view's Details text, which holds
    // the voucher number, lines up with VNo.
    ByVoucher Read(const QString& sql) {
        ByVoucher splits;
        QSqlQuery rows = db().Exec(sql);
        while (rows.next()) splits[rows.value(0).toLongLong()] = {Money::FromDb(rows.value(1)), Money::FromDb(rows.value(2))};
        return splits;
    }
    ByVoucher Stored() { return Read(QStringLiteral("SELECT VNo, Principal, Profit FROM CustAcc WHERE LOC = 2")); }
    ByVoucher Shown() { return Read(QStringLiteral("SELECT Details, Principal, Profit FROM QDealProfit")); }

    // Counts expected vouchers that are missing or split differently, and describes the first one
    // in *first. One more is added if actual holds extra rows, so stray rows also fail the test.
    static int Differences(const ByVoucher& actual, const ByVoucher& expected, std::string* first) {
        int count = 0;
        for (const auto& [vno, want] : expected) {
            const auto found = actual.find(vno);
            if (found != actual.end() && found->second == want) continue;
            if (count++ == 0) {
                *first = "voucher " + std::to_string(vno) + ": wanted " + want.principal.FormatPlain().toStdString() +
                         " / " + want.profit.FormatPlain().toStdString() + ", got " +
                         (found == actual.end() ? std::string("nothing")
                                                : found->second.principal.FormatPlain().toStdString() + " / " +
                                                      found->second.profit.FormatPlain().toStdString());
            }
        }
        return count + static_cast<int>(actual.size() > expected.size());
    }
};

TEST_F(Splits, ProfitViewWorksOutAMissingSplitAndShowsAStoredOne) {
    AddRecoveries(5200);
    // Some vouchers were posted with their split; those figures stay what the view shows.
    db().Exec(QStringLiteral("UPDATE CustAcc SET Principal = 7, Profit = VNo WHERE VNo % 7 = 0"));
    ByVoucher expected = Expected();
    for (auto& [vno, split] : expected)
        if (vno % 7 == 0) split = {Money::FromRaw(7), Money::FromRaw(vno)};
    std::string first;
    EXPECT_EQ(Differences(Shown(), expected, &first), 0) << first;
}

TEST_F(Splits, UpgradeStoresEveryMissingSplitExactly) {
    AddRecoveries(5200);
    const ByVoucher expected = Expected();
    // Winding the schema version back to 1 makes Restart run the upgrade steps again. The report
    // lists which steps were done and which failed.
    db().Exec(QStringLiteral("UPDATE SchemaVersion SET Version=1"));
    const UpgradeReport report = Restart();
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(report.done.contains(QStringLiteral("recovery split and deal summaries")));
    std::string first;
    EXPECT_EQ(Differences(Stored(), expected, &first), 0) << first;
    EXPECT_EQ(Differences(Shown(), expected, &first), 0) << first;
}

// One recovery line and no stored split. A trigger rejects every CustAcc update, so the upgrade's
// fill must fail.
TEST_F(Splits, FailedFillIsTriedAgainAtTheNextStart) {
    AddCustomer(1);
    AddDeal(1, 1, 1);
    const qint64 line = AddLine(1, 1, 2, Money(), M("933"));
    db().Exec(QStringLiteral("UPDATE SchemaVersion SET Version=1"));
    // The database refuses every change to the account lines for a while.
    if (IsPostgres()) {
        db().Exec(QStringLiteral("CREATE FUNCTION refuse_change() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$ BEGIN RAISE EXCEPTION 'the disk is full'; END $$"));
        db().Exec(QStringLiteral("CREATE TRIGGER refuse_change BEFORE UPDATE ON CustAcc FOR EACH ROW "
                                 "EXECUTE FUNCTION refuse_change()"));
    } else {
        db().Exec(QStringLiteral("CREATE TRIGGER refuse_change BEFORE UPDATE ON CustAcc "
                                 "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    }
    const UpgradeReport failed = Restart();
    // The failed step is reported under "recovery split" with the database's message, the version
    // stays at 1, and Principal is still NULL, so nothing of the fill was kept.
    ASSERT_FALSE(failed.failed.filter(QStringLiteral("recovery split")).isEmpty()) << failed.failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failed.failed.filter(QStringLiteral("recovery split")).first().contains(QStringLiteral("the disk is full")));
    EXPECT_EQ(failed.versionAfter, 1);
    EXPECT_TRUE(GetFieldValue(db(), QStringLiteral("CustAcc"), QStringLiteral("Principal"), QStringLiteral("VNo=?"), {line}).isNull());

    db().Exec(IsPostgres() ? QStringLiteral("DROP TRIGGER refuse_change ON CustAcc") : QStringLiteral("DROP TRIGGER refuse_change"));
    // With the trigger dropped, the next start runs the fill again, reaches kSchemaVersion and
    // stores the principal.
    const UpgradeReport retried = Restart();
    EXPECT_TRUE(retried.failed.isEmpty()) << retried.failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(retried.versionAfter, kSchemaVersion);
    EXPECT_EQ(Money::FromDb(GetFieldValue(db(), QStringLiteral("CustAcc"), QStringLiteral("Principal"), QStringLiteral("VNo=?"), {line})),
              M("833.33"));
}
