/*
 * Exercises the supplier account. It covers entries saved through SaveSupplierEntry, the refusals
 * of ValidateSupplierEntry, per-supplier recomputation of running balances, concurrent saves from
 * several connections, the supplier picker query, and the ledger grid and report. Helpers insert
 * suppliers and raw SuppAcc rows straight into the tables, build a SupplierEntryInput with a fixed
 * date, and read stored balances back. Raw rows carry a stored Balance of 12345, so a recomputed
 * balance can be told from an untouched one.
 */
#include <QSqlQuery>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "accounts/SupplierAccount.h"
#include "accounts/SupplierLedger.h"
#include "app/Session.h"
#include "common/DateFormats.h"
#include "data/DataAccess.h"
#include "data/GridModel.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class SupplierAccount : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Tests check that this id, 7, is written as the UID of saved and edited entries.
        session_.currentUserId = 7;
    }
    void Supplier(qint64 sid, const QString& name, bool active = true,
                  const QString& address = QStringLiteral("Road")) {
        db().Exec(
            QStringLiteral("INSERT INTO Suppliers (SID, SName, Address, Contact, Balance, Act) "
                           "VALUES (?, ?, ?, '000', 0, ?)"),
            {sid, name, address, active});
    }
    // An entry as another part of the program writes it: straight into the table.
    qint64 RawEntry(qint64 sid, const QVariant& due, const QVariant& paid, int loc = 1,
                    qint64 invoice = 0, const QString& details = QStringLiteral("raw")) {
        // Each raw row has a fixed VDate and UID 1. LOC defaults to 1 and InvNo to 0; an invoice's
        // entry is made with LOC 0 and a nonzero invoice.
        db().Exec(QStringLiteral("INSERT INTO SuppAcc (InvNo, VDate, SID, Details, AmtDue, "
                                 "AmtPaid, Balance, LOC, UID) "
                                 "VALUES (?, '2025-02-01 10:00:00', ?, ?, ?, ?, ?, ?, 1)"),
                  {invoice, sid, details, due, paid, M("12345").ToDb(), loc});
        // Returns the new row's VID as the largest VID, so it relies on VIDs increasing with each
        // insert.
        return db().Scalar(QStringLiteral("SELECT MAX(VID) FROM SuppAcc")).toLongLong();
    }
    // An entry of 0 means a new entry. The date set here is what a new entry stores, while an edit
    // keeps its stored date.
    qint64 Save(qint64 sid, const char* due, const char* paid, qint64 entry = 0,
                const QString& details = QStringLiteral("Amount Paid ")) {
        SupplierEntryInput in;
        in.supplier = sid;
        in.entry = entry;
        in.isNew = entry == 0;
        in.date = QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9));
        in.details = details;
        in.amountDue = QLatin1String(due);
        in.amountPaid = QLatin1String(paid);
        return SaveSupplierEntry(db(), session_, in);
    }
    Money EntryBalance(qint64 vid) {
        return Money::FromDb(
            db().Scalar(QStringLiteral("SELECT Balance FROM SuppAcc WHERE VID=?"), {vid}));
    }
    Money SupplierBalance(qint64 sid) {
        return Money::FromDb(
            db().Scalar(QStringLiteral("SELECT Balance FROM Suppliers WHERE SID=?"), {sid}));
    }
    // Each column is rendered through ColumnText with the statement's column kinds, so rows
    // compare as display text.
    std::vector<QStringList> Rows(const Statement& s) {
        QSqlQuery q = db().Exec(s.sql, s.params);
        std::vector<QStringList> rows;
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < s.kinds.size(); ++c) row << ColumnText(q.value(c), s.kinds[c]);
            rows.push_back(row);
        }
        return rows;
    }

    Session session_;
};

// Trace: the first entry is 1000 due, giving a balance of 1000. The second is 400 paid, giving
// 1000 - 400 = 600. Editing the first to 900 gives 900, then 900 - 400 = 500.
TEST_F(SupplierAccount, RunningBalanceFollowsEntriesAndAnEditOfTheFirst) {
    Supplier(1, QStringLiteral("Ali Traders"));
    const qint64 first = Save(1, "1000", "0");
    EXPECT_EQ(EntryBalance(first), M("1000"));
    EXPECT_EQ(SupplierBalance(1), M("1000"));
    const qint64 second = Save(1, "0", "400");
    EXPECT_EQ(EntryBalance(second), M("600"));
    EXPECT_EQ(SupplierBalance(1), M("600"));

    // The first entry goes down to 900: the later balance and the supplier's follow.
    db().Exec(QStringLiteral("UPDATE SuppAcc SET VDate='2024-12-31 09:00:00' WHERE VID=?"),
              {first});
    // The date was moved back before the edit, so the test can see that saving keeps 2024-12-31
    // rather than the input's 2025-03-05. The edit returns the same VID.
    EXPECT_EQ(Save(1, "900", "0", first, QStringLiteral("  Purchase  ")), first);
    EXPECT_EQ(EntryBalance(first), M("900"));
    EXPECT_EQ(EntryBalance(second), M("500"));
    EXPECT_EQ(SupplierBalance(1), M("500"));
    // An edit updates the row in place and adds none.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("SuppAcc"), QStringLiteral("1=1")), 2);

    // An edited entry keeps its date and origin; its details are trimmed; the user is the editor.
    const std::optional<SupplierEntry> loaded = LoadSupplierEntry(db(), first);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->date, QDateTime(QDate(2024, 12, 31), QTime(9, 0)));
    EXPECT_EQ(loaded->details, QStringLiteral("Purchase"));
    EXPECT_EQ(loaded->amountDue, M("900"));
    EXPECT_EQ(loaded->balance, M("900"));
    // previousBalance is the balance before the entry: 0 for the first entry, and the first's 900
    // for the second.
    EXPECT_EQ(loaded->previousBalance, M("0"));
    EXPECT_EQ(LoadSupplierEntry(db(), second)->previousBalance, M("900"));
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT UID FROM SuppAcc WHERE VID=?"), {first}).toLongLong(),
        7);
}

// The number predicted before saving is the VID the save assigns. "2500rs" reads as 2500. Details
// of only spaces are stored as "...". The balance is 2500 - 1000 = 1500. LOC is 1 and InvNo is 0.
TEST_F(SupplierAccount, NewEntryTakesItsFieldsAndBothAmountsInOneLine) {
    Supplier(1, QStringLiteral("Ali Traders"));
    const qint64 predicted = NextSupplierEntryNumber(db());
    const qint64 vid = Save(1, "2500rs", "1000", 0, QStringLiteral("   "));
    EXPECT_EQ(vid, predicted);
    QSqlQuery q = db().Exec(QStringLiteral("SELECT InvNo, VDate, Details, AmtDue, AmtPaid, "
                                           "Balance, LOC, UID FROM SuppAcc WHERE VID=?"),
                            {vid});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 0);
    EXPECT_EQ(DateTimeFromDb(q.value(1)), QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("..."));
    EXPECT_EQ(Money::FromDb(q.value(3)), M("2500"));
    EXPECT_EQ(Money::FromDb(q.value(4)), M("1000"));
    EXPECT_EQ(Money::FromDb(q.value(5)), M("1500"));
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toLongLong(), 7);
    // Releases the result set before the next save writes.
    q.finish();

    // Saving the loaded entry again updates it rather than adding a second.
    EXPECT_EQ(Save(1, "2500", "2000", vid), vid);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("SuppAcc"), QStringLiteral("1=1")), 1);
    EXPECT_EQ(SupplierBalance(1), M("500"));
}

TEST_F(SupplierAccount, RefusalsOfAnEntry) {
    Supplier(1, QStringLiteral("Ali Traders"));
    // LOC 0 and invoice 31 make this the entry of an invoice, which the screen may not edit.
    const qint64 fromInvoice = RawEntry(1, M("5000").ToDb(), 0, 0, 31);
    struct Case {
        qint64 supplier;
        const char* due;
        const char* paid;
        qint64 edited;  // 0: a new entry
        const char* text;
        const char* focus;
    };
    // Each case must be refused with its text and focus widget. Supplier 9 does not exist. 0.9 is
    // refused like an empty amount. A negative amount focuses txtARc. 1,000,000,000,000 is one
    // more than the largest amount taken. An invoice's entry and the missing entry 999 are refused
    // with no focus.
    const Case cases[] = {
        {0, "100", "0", 0, "Select a supplier please.", "Text1"},
        {9, "100", "0", 0, "Select a supplier please.", "Text1"},
        {1, "", "", 0, "Enter transaction amount please.", "txtAMP"},
        {1, "0", "0", 0, "Enter transaction amount please.", "txtAMP"},
        {1, "abc", "rupees", 0, "Enter transaction amount please.", "txtAMP"},
        {1, "0.9", "0", 0, "Enter transaction amount please.", "txtAMP"},
        {1, "-100", "0", 0, "Enter transaction amount please.", "txtARc"},
        {1, "1000000000000", "0", 0,
         "The amount is too large. The largest amount the program takes is 999,999,999,999.",
         "txtARc"},
        {1, "100", "0", fromInvoice, "This entry can't be edited here.", ""},
        {1, "100", "0", 999, "This entry can't be edited here.", ""},
    };
    for (const Case& c : cases) {
        SupplierEntryInput in;
        in.supplier = c.supplier;
        in.entry = c.edited;
        in.isNew = c.edited == 0;
        in.amountDue = QLatin1String(c.due);
        in.amountPaid = QLatin1String(c.paid);
        const std::optional<Refusal> refusal = ValidateSupplierEntry(db(), in);
        ASSERT_TRUE(refusal) << c.due << "/" << c.paid;
        EXPECT_EQ(refusal->text, QLatin1String(c.text)) << c.due;
        EXPECT_EQ(refusal->focus, QLatin1String(c.focus)) << c.due;
        // The save refuses the same input by throwing, so the rules hold even without the screen's
        // validation.
        EXPECT_THROW(SaveSupplierEntry(db(), session_, in), DbError);
    }
    // Only the invoice entry remains, with its amount unchanged.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("SuppAcc"), QStringLiteral("1=1")), 1);
    EXPECT_EQ(Money::FromDb(db().Scalar(QStringLiteral("SELECT AmtDue FROM SuppAcc WHERE VID=?"),
                                        {fromInvoice})),
              M("5000"));
    // An invoice's entry is not loaded for editing.
    EXPECT_FALSE(LoadSupplierEntry(db(), fromInvoice));
    // Letters after the number are dropped, and one amount may be 0.
    EXPECT_EQ(SupplierNetBalance(M("100"), QStringLiteral("30abc"), QStringLiteral("x")), M("70"));
}

// The seeded generator makes the 300 rows the same on every run. kind(random) == 0 hits about one
// draw in ten, so roughly that share of amounts is Null and of rows has LOC 0. pick only yields
// suppliers 1 to 5.
TEST_F(SupplierAccount, RecomputationEqualsTheRowByRowRunningSum) {
    std::mt19937 random(20250305);
    std::uniform_int_distribution<int> amount(0, 5000), pick(1, 5), kind(0, 9);
    for (qint64 sid = 1; sid <= 6; ++sid) Supplier(sid, QStringLiteral("Supplier %1").arg(sid));
    // Interleaved entries of the suppliers, some amounts Null, the stored balances wrong.
    for (int i = 0; i < 300; ++i) {
        const qint64 sid = pick(random);
        const auto some = [&] {
            return kind(random) == 0 ? QVariant() : Money::FromWhole(amount(random)).ToDb();
        };
        const QVariant due = some();
        const QVariant paid = some();
        RawEntry(sid, due, paid, kind(random) == 0 ? 0 : 1);
    }
    // 777 is wrong for every supplier, so each balance below must come from recomputation.
    db().Exec(QStringLiteral("UPDATE Suppliers SET Balance = 777"));
    for (qint64 sid = 1; sid <= 6; ++sid) RecomputeSupplierBalance(db(), sid);

    std::map<qint64, Money> running;
    QSqlQuery q = db().Exec(
        QStringLiteral("SELECT VID, SID, AmtDue, AmtPaid, Balance FROM SuppAcc ORDER BY VID"));
    int checked = 0;
    while (q.next()) {
        // Running totals are kept per supplier in VID order; a default Money starts at zero. Each
        // stored row balance must equal its supplier's total so far.
        Money& balance = running[q.value(1).toLongLong()];
        balance += Money::FromDb(q.value(2)) - Money::FromDb(q.value(3));
        EXPECT_EQ(Money::FromDb(q.value(4)), balance) << "VID " << q.value(0).toLongLong();
        ++checked;
    }
    EXPECT_EQ(checked, 300);
    for (qint64 sid = 1; sid <= 6; ++sid) EXPECT_EQ(SupplierBalance(sid), running[sid]) << sid;
    // Supplier 6 has no entries: his balance is 0.
    EXPECT_EQ(SupplierBalance(6), Money());
}

// Supplier 1 gets 80 - 30 = 50. Supplier 2's entry keeps the 12345 written by RawEntry, and its
// supplier balance stays at the 0 Supplier inserted.
TEST_F(SupplierAccount, RecomputationTouchesOnlyItsSupplier) {
    Supplier(1, QStringLiteral("One"));
    Supplier(2, QStringLiteral("Two"));
    const qint64 other = RawEntry(2, M("50").ToDb(), 0);
    RawEntry(1, M("80").ToDb(), M("30").ToDb());
    RecomputeSupplierBalance(db(), 1);
    EXPECT_EQ(SupplierBalance(1), M("50"));
    EXPECT_EQ(EntryBalance(other), M("12345"));
    EXPECT_EQ(SupplierBalance(2), Money());
}

// The trigger makes every update of Suppliers fail. The save must throw and leave no SuppAcc row,
// so the entry insert is undone together with the failed balance update. The server needs a
// separate trigger function, while the embedded engine raises inline.
TEST_F(SupplierAccount, AFailedRecomputationLeavesNoEntry) {
    Supplier(1, QStringLiteral("Ali Traders"));
    if (IsPostgres()) {
        db().Exec(
            QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'update refused'; END $$"));
        db().Exec(
            QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON Suppliers FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_update()"));
    } else {
        db().Exec(
            QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON Suppliers "
                           "BEGIN SELECT RAISE(ABORT, 'update refused'); END"));
    }
    EXPECT_THROW(Save(1, "1000", "0"), DbError);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("SuppAcc"), QStringLiteral("1=1")), 0);
}

// Four entries of 100 are saved first. Workstations 0 to 3 each edit their own entry ten times,
// ending at 100 + 10 * w + 10. Workstation 4 adds ten new entries of 1. Each thread opens its own
// connection and records errors under the mutex. Afterwards every stored balance must equal the
// cumulative sum in VID order.
TEST_F(SupplierAccount, WorkstationsSavingForOneSupplierAtOnceKeepHisBalancesRight) {
    Supplier(1, QStringLiteral("Ali Traders"));
    std::vector<qint64> entries;
    for (int w = 0; w < 4; ++w) entries.push_back(Save(1, "100", "0"));
    // Each workstation edits its own entry again and again while another adds new ones.
    QStringList errors;
    std::mutex guard;
    std::vector<std::thread> workstations;
    for (int w = 0; w < 5; ++w) {
        workstations.emplace_back([&, w] {
            try {
                auto own = Database::Open(connection_);
                Session session;
                for (int i = 1; i <= 10; ++i) {
                    SupplierEntryInput in;
                    in.supplier = 1;
                    in.isNew = w == 4;
                    in.entry = w == 4 ? 0 : entries[static_cast<size_t>(w)];
                    in.amountDue = QString::number(w == 4 ? 1 : 100 + 10 * w + i);
                    in.amountPaid = QStringLiteral("0");
                    SaveSupplierEntry(*own, session, in);
                }
            } catch (const DbError& e) {
                std::lock_guard<std::mutex> lock(guard);
                errors << e.text();
            }
        });
    }
    for (auto& w : workstations) w.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    QSqlQuery q = db().Exec(QStringLiteral("SELECT AmtDue, Balance FROM SuppAcc ORDER BY VID"));
    Money expected;
    while (q.next()) {
        expected += Money::FromDb(q.value(0));
        EXPECT_EQ(Money::FromDb(q.value(1)), expected);
    }
    EXPECT_EQ(expected, M("510"));  // 110 + 120 + 130 + 140 + 10 x 1
    EXPECT_EQ(SupplierBalance(1), M("510"));
}

// 105 active traders plus three special names exceed the cap of 100. Names sort so that "50
// Percent Store" comes first, because a space sorts before '%'. The inactive supplier 200 never
// appears.
TEST_F(SupplierAccount, ListShowsAtMostAHundredActiveSuppliersByNameStart) {
    for (int i = 1; i <= 105; ++i)
        Supplier(i, QStringLiteral("Trader %1").arg(i, 3, 10, QLatin1Char('0')));
    Supplier(200, QStringLiteral("Aaron Inactive"), false);
    Supplier(201, QStringLiteral("50% Off_Store"));
    Supplier(202, QStringLiteral("50 Percent Store"));
    Supplier(203, QStringLiteral("O'Brien & Sons"));
    const std::vector<QStringList> all = Rows(SupplierChoices(db().dialect(), QString()));
    ASSERT_EQ(all.size(), 100u);
    EXPECT_EQ(all.front(), (QStringList{QStringLiteral("202"), QStringLiteral("50 Percent Store"),
                                        QStringLiteral("Road"), QStringLiteral("0")}));
    for (const QStringList& row : all) EXPECT_NE(row[0], QStringLiteral("200"));

    const auto names = [this](const QString& typed) {
        QStringList found;
        for (const QStringList& row : Rows(SupplierChoices(db().dialect(), typed))) found << row[1];
        return found;
    };
    // Typed text is matched literally as a name start, ignoring case. "%" and "_" are not
    // wildcards, so "50_" finds nothing even though "50 Percent Store" would match a one-character
    // wildcard. A quote in "o'b" still matches. "trader 10" finds the six names 100 to 105.
    EXPECT_EQ(names(QStringLiteral("50%")), QStringList{QStringLiteral("50% Off_Store")});
    EXPECT_EQ(names(QStringLiteral("50_")), QStringList());
    EXPECT_EQ(names(QStringLiteral("o'b")), QStringList{QStringLiteral("O'Brien & Sons")});
    EXPECT_EQ(names(QStringLiteral("trader 10")).size(), 6);  // 100 to 105
    EXPECT_EQ(names(QStringLiteral("aaron")), QStringList());
}

// An invoice entry of 5000 (LOC 0, invoice 31) and a cash payment of 1200 leave 3800. The grid
// lists the newest first, with LOC as its last column. The invoice entry's details gain "   Inv#:
// 31".
TEST_F(SupplierAccount, InvoiceEntriesNameTheirInvoiceInTheGridAndTheLedger) {
    Supplier(1, QStringLiteral("Ali Traders"), true, QStringLiteral("Main Bazar"));
    RawEntry(1, M("5000").ToDb(), 0, 0, 31, QStringLiteral("Fridges"));
    Save(1, "0", "1200", 0, QStringLiteral("Cash paid"));
    RecomputeSupplierBalance(db(), 1);

    const std::vector<QStringList> grid = Rows(SupplierAccountLines(1));
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].mid(2),
              (QStringList{QStringLiteral("Cash paid"), QStringLiteral("0"), QStringLiteral("1200"),
                           QStringLiteral("3800"), QStringLiteral("1")}));
    EXPECT_EQ(grid[1].mid(2),
              (QStringList{QStringLiteral("Fridges   Inv#: 31"), QStringLiteral("5000"),
                           QStringLiteral("0"), QStringLiteral("5000"), QStringLiteral("0")}));

    Session session;
    session.businessName = QStringLiteral("Shop");
    // The report lists the oldest entry first. Columns 3 and 4, due and paid, get totals, while
    // column 5, the balance, gets none.
    const Report report =
        rptSuppAcc(db(), session, DataDir(),
                   {1, QStringLiteral("Ali Traders"), QStringLiteral("Main Bazar"), M("3800")});
    EXPECT_EQ(report.title, QStringLiteral("Supplier Ledger"));
    EXPECT_TRUE(report.headingLines.contains(QStringLiteral("Supplier : 1 / Ali Traders")));
    EXPECT_TRUE(report.headingLines.contains(QStringLiteral("Address : Main Bazar")));
    EXPECT_TRUE(report.footerLines.contains(QStringLiteral("Net Balance : 3,800")));
    ASSERT_EQ(report.rows.size(), 2);
    EXPECT_EQ(report.rows[0][2].toString(), QStringLiteral("Fridges   Inv#: 31"));  // oldest first
    EXPECT_EQ(FormatCell(report.rows[1][4], CellFormat::MoneyWhole), QStringLiteral("1,200"));
    EXPECT_EQ(ColumnTotalText(report, 3), QStringLiteral("5,000"));
    EXPECT_EQ(ColumnTotalText(report, 4), QStringLiteral("1,200"));
    EXPECT_EQ(ColumnTotalText(report, 5), QString());
}

}  // namespace
