/*
 * Exercises the invoice screen's logic against a test database: line checks and rounding, each
 * workstation's scratch lines in TempInv, saving into InvM and Invoice, loading back, customer
 * eligibility, navigation and the narrow print. The fixture types lines through ValidateLine,
 * MakeLine and WriteLine into a scratch keyed by computer name and invoice number, and SaveInvoice
 * then writes the header and those lines into the stored tables. Helpers build an InvoiceInput
 * numbered one past HighestInvoiceNumber and read stored lines back as "SNO:item:total" text, so
 * whole invoices compare as lists. Threaded tests give each workstation its own connection to show
 * that simultaneous saves keep their numbers and lines apart.
 */
#include <QSet>
#include <QSqlQuery>
#include <mutex>
#include <thread>

#include "app/Session.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "invoices/InvoiceLines.h"
#include "invoices/InvoicePrint.h"
#include "invoices/Invoices.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Every test starts with a session for workstation "[ WS-A ]", user 7 and a limit of one running
// deal per customer; the eligibility tests raise and lower that limit in place.
class Invoices : public DbTest {
  protected:
    void SetUp() override {
        // The base fixture prepares the database before the session is filled in.
        DbTest::SetUp();
        session_.computerName = QStringLiteral("[ WS-A ]");
        session_.currentUserId = 7;
        // A limit of 1 is what makes a customer who already has one running deal refused in the
        // customer-choice tests.
        session_.maxRunningDeals = 1;
    }
    // Lines typed on a workstation: item, rate, quantity.
    static void Type(Database& db, const Scratch& s,
                     const QList<std::tuple<const char*, const char*, const char*>>& lines) {
        // Each WriteLine returns the serial the next new line will take, so typed lines get
        // consecutive serials; four lines become 1 to 4.
        int sno = NextSerial(db, s);
        for (const auto& [item, rate, qty] : lines) {
            const LineInput in{sno, QLatin1String(item), QString(), QLatin1String(rate),
                               QLatin1String(qty)};
            // A fatal assertion inside this void helper only returns from the helper, so the
            // calling test carries on, but the failure is still recorded.
            ASSERT_FALSE(ValidateLine(in));
            sno = WriteLine(db, s, MakeLine(in));
        }
    }
    InvoiceInput NewInvoice(qint64 cid, const char* discount = "0") {
        InvoiceInput in;
        // One past the highest saved number, so the first invoice of a fresh database gets 1,
        // which the tests expect.
        in.number = HighestInvoiceNumber(db()) + 1;
        // The customer code is passed as typed text; ValidateInvoice parses it, which is why "Ali"
        // is refused in SaveChecksInOrder.
        in.customer = QString::number(cid);
        in.customerName = QStringLiteral("Customer");
        in.discount = QLatin1String(discount);
        return in;
    }
    // The stored lines of an invoice as "SNO:item:total".
    QStringList Lines(const QString& table, qint64 invNo, const QString& compN = QString()) {
        // The table name is spliced in with arg because placeholders can bind only values; the
        // invoice number and CompN go through bound parameters.
        QString sql =
            QStringLiteral("SELECT SNO, ItemName, Total FROM %1 WHERE InvNo=?").arg(table);
        QVariantList params{invNo};
        // With no CompN the lines of every workstation under that invoice number are returned,
        // which is only meaningful while a single workstation has typed lines.
        if (!compN.isEmpty()) {
            sql += QStringLiteral(" AND CompN=?");
            params << compN;
        }
        QSqlQuery q = db().Exec(sql + QStringLiteral(" ORDER BY SNO"), params);
        QStringList out;
        // Totals come back from the stored column through Money::FromDb, so a line of 3500 × 2
        // reads "7000".
        while (q.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            Money::FromDb(q.value(2)).FormatPlain());
        return out;
    }
    // The scratch of this session's workstation, for invoice 1 by default: the number NewInvoice
    // predicts on an empty database.
    Scratch Here(qint64 invNo = 1) const { return {session_.computerName, invNo}; }

    Session session_;
};

// Each case is either refused, with the message and the field to focus checked, or accepted and
// turned by MakeLine into a line whose stored remarks, quantity and total are checked.
TEST_F(Invoices, LineRulesOfTheEntryRow) {
    struct Case {
        const char* item;
        const char* remarks;
        const char* rate;
        const char* qty;
        const char* refusal;  // the message, or nothing
        const char* focus;
        const char* storedRemarks;
        const char* storedQty;
        const char* net;
    };
    // Accepted cases show the stored forms: empty remarks become "...", an empty or zero quantity
    // becomes 1, and 333 × 1.5 = 499.5 is stored as 500. The last case has a rate exactly at the
    // largest amount, but the product 1,999,999,999,998 is past it.
    const Case cases[] = {
        {"Fridge", "", "45000", "2", nullptr, "", "...", "2", "90000"},
        {"Fan", "white", "3500", "", nullptr, "", "white", "1", "3500"},
        {"Fan", "", "3500", "0", nullptr, "", "...", "1", "3500"},  // quantity left at 0 is 1
        {"Cable", "", "333", "1.5", nullptr, "", "...", "1.5",
         "500"},  // 499.5 rounds away from zero
        {"  ", "", "100", "1", "Enter Item Name Please.", "Text9", "", "", ""},
        {"Fan", "", "0", "1", "Enter a valid item rate Please.", "Text10", "", "", ""},
        {"Fan", "", "", "1", "Enter a valid item rate Please.", "Text10", "", "", ""},
        {"Fan", "", "abc", "1", "Enter a valid item rate Please.", "Text10", "", "", ""},
        {"Gold", "", "999999999999", "2",
         "The amount is too large. The largest amount the program takes is 999,999,999,999.",
         "Text11", "", "", ""},
    };
    for (const Case& c : cases) {
        // The trace labels any failure with the case's item, rate and quantity.
        SCOPED_TRACE(std::string(c.item) + " / " + c.rate + " / " + c.qty);
        const LineInput in{1, QLatin1String(c.item), QLatin1String(c.remarks),
                           QLatin1String(c.rate), QLatin1String(c.qty)};
        const auto refusal = ValidateLine(in);
        // MakeLine is only called on input that ValidateLine accepted.
        if (c.refusal) {
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->text, QLatin1String(c.refusal));
            EXPECT_EQ(refusal->focus, QLatin1String(c.focus));
            continue;
        }
        // The streamed message is only built when the assertion fails, so refusal is dereferenced
        // only when it holds a value.
        ASSERT_FALSE(refusal) << refusal->text.toStdString();
        const InvoiceLine line = MakeLine(in);
        EXPECT_EQ(line.remarks, QLatin1String(c.storedRemarks));
        EXPECT_EQ(line.qty.FormatPlain(), QLatin1String(c.storedQty));
        EXPECT_EQ(line.total.FormatPlain(), QLatin1String(c.net));
    }
}

// Serials are per workstation and invoice: overwriting keeps the count, and deleting shifts every
// later line down by one.
TEST_F(Invoices, LinesAreChangedByTheirSerialAndRenumberedAfterADelete) {
    const Scratch here = Here();
    Type(db(), here,
         {{"Fridge", "45000", "1"},
          {"Fan", "3500", "2"},
          {"Iron", "2500", "1"},
          {"Kettle", "1800", "1"}});
    // Fan at 3500 × 2 is stored as 7000; the other lines have quantity 1.
    EXPECT_EQ(Lines(QStringLiteral("TempInv"), 1),
              (QStringList{"1:Fridge:45000", "2:Fan:7000", "3:Iron:2500", "4:Kettle:1800"}));

    // The line picked from the grid is written over, not added.
    auto picked = ReadLine(db(), here, 2);
    ASSERT_TRUE(picked);
    // ReadLine gives back the line as it was stored, so the grid can refill the entry row from it.
    EXPECT_EQ(picked->qty.FormatPlain(), QStringLiteral("2"));
    // Writing with an existing serial replaces that line; with four lines still present, 5 is
    // returned as the next serial.
    EXPECT_EQ(WriteLine(db(), here,
                        MakeLine({2, QStringLiteral("Ceiling Fan"), QString(),
                                  QStringLiteral("4000"), QStringLiteral("3")})),
              5);
    // 45000 + 4000 × 3 + 2500 + 1800 = 61300.
    EXPECT_EQ(ScratchTotal(db(), here), M("61300"));

    // Another workstation's lines with the same numbers stay as they are.
    const Scratch there{QStringLiteral("[ WS-B ]"), 1};
    // WS-B's lines use the same invoice number 1 and serials 1 to 3 as WS-A.
    Type(db(), there, {{"Bed", "30000", "1"}, {"Sofa", "50000", "1"}, {"Table", "9000", "1"}});

    // Deleting serial 2 leaves three lines renumbered 1 to 3, and returns 4 as the next serial;
    // the two later deletes return 3 and 2 in the same way.
    EXPECT_EQ(DeleteLine(db(), here, 2), 4);
    EXPECT_EQ(Lines(QStringLiteral("TempInv"), 1, here.compN),
              (QStringList{"1:Fridge:45000", "2:Iron:2500", "3:Kettle:1800"}));
    EXPECT_EQ(DeleteLine(db(), here, 1), 3);
    EXPECT_EQ(Lines(QStringLiteral("TempInv"), 1, here.compN),
              (QStringList{"1:Iron:2500", "2:Kettle:1800"}));
    EXPECT_EQ(DeleteLine(db(), here, 2), 2);
    EXPECT_EQ(Lines(QStringLiteral("TempInv"), 1, here.compN), (QStringList{"1:Iron:2500"}));
    // Renumbering after WS-A's deletes only touched rows of WS-A's CompN.
    EXPECT_EQ(Lines(QStringLiteral("TempInv"), 1, there.compN),
              (QStringList{"1:Bed:30000", "2:Sofa:50000", "3:Table:9000"}));
    // 30000 + 50000 + 9000 = 89000.
    EXPECT_EQ(ScratchTotal(db(), there), M("89000"));
}

TEST_F(Invoices, SaveWritesHeaderAndLinesTogetherAndLoadBringsThemBack) {
    AddCustomer(3, QStringLiteral("Ali Raza"));
    Type(db(), Here(), {{"Fridge", "45000", "1"}, {"Fan", "3500", "2"}});
    InvoiceInput in = NewInvoice(3, "500");
    ASSERT_FALSE(ValidateInvoice(db(), session_, in, Here()));
    // SaveInvoice returns the number the invoice was saved under.
    EXPECT_EQ(SaveInvoice(db(), session_, in, Here()), 1);

    QSqlQuery head = db().Exec(QStringLiteral(
        "SELECT CID, Disc, DLID, SID, UID, CompN, dat, INVTIME FROM InvM WHERE InvNo=1"));
    ASSERT_TRUE(head.next());
    EXPECT_EQ(head.value(0).toLongLong(), 3);
    EXPECT_EQ(Money::FromDb(head.value(1)), M("500"));
    // DLID stays 0 for an invoice not yet tied to a deal; another test sets it to a deal's id.
    EXPECT_EQ(head.value(2).toLongLong(), 0);
    EXPECT_EQ(head.value(3).toLongLong(), 0);
    // UID and CompN come from the session, not from the input.
    EXPECT_EQ(head.value(4).toLongLong(), 7);
    EXPECT_EQ(head.value(5).toString(), QStringLiteral("[ WS-A ]"));
    // Releases the open result set before further statements run on the same connection.
    head.finish();
    EXPECT_EQ(Lines(QStringLiteral("Invoice"), 1), (QStringList{"1:Fridge:45000", "2:Fan:7000"}));
    // The view's net total is 45000 + 7000 − 500 = 51500, compared in raw units because the view
    // returns the stored integer.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT NTotal FROM QInvoice WHERE InvNo=1")).toLongLong(),
              M("51500").raw());

    // Loaded on another workstation, changed there and saved again: the same invoice, its lines
    // replaced.
    const QString other = QStringLiteral("[ WS-B ]");
    // Loading copies the stored lines into the loading workstation's scratch, under the invoice's
    // number.
    const auto loaded = LoadInvoice(db(), other, 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->customer.name, QStringLiteral("Ali Raza"));
    EXPECT_EQ(loaded->discount, M("500"));
    // An invoice without a deal is never locked.
    EXPECT_FALSE(loaded->locked);
    EXPECT_EQ(Lines(QStringLiteral("TempInv"), 1, other),
              (QStringList{"1:Fridge:45000", "2:Fan:7000"}));
    // Deleting serial 1 from WS-B's copy leaves one line and returns 2 as the next serial.
    EXPECT_EQ(DeleteLine(db(), {other, 1}, 1), 2);
    session_.computerName = other;
    // With isNew false the save rewrites invoice 1 rather than adding a header, and its stored
    // lines become the scratch's lines.
    in.isNew = false;
    in.discount = QStringLiteral("0");
    EXPECT_EQ(SaveInvoice(db(), session_, in, {other, 1}), 1);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("InvM"), QString()), 1);
    EXPECT_EQ(Lines(QStringLiteral("Invoice"), 1), (QStringList{"1:Fan:7000"}));

    // A number nobody has loads nothing and leaves no scratch line behind.
    EXPECT_FALSE(LoadInvoice(db(), other, 9));
    EXPECT_EQ(CountRecords(db(), QStringLiteral("TempInv"), QStringLiteral("CompN=?"), {other}), 0);
}

// Header and lines are written together: a failure writing the lines must undo the header already
// written.
TEST_F(Invoices, AFailedSaveLeavesNeitherHeaderNorLines) {
    AddCustomer(3);
    Type(db(), Here(), {{"Fridge", "45000", "1"}});
    // The lines cannot be written: the header must not stay behind either.
    db().Exec(QStringLiteral("ALTER TABLE Invoice RENAME TO InvoiceAway"));
    // With the Invoice table renamed away, the line insert fails and the DbError reaches the
    // caller.
    EXPECT_THROW(SaveInvoice(db(), session_, NewInvoice(3), Here()), DbError);
    // Renamed back so the checks below, the retry and the teardown find the table.
    db().Exec(QStringLiteral("ALTER TABLE InvoiceAway RENAME TO Invoice"));
    EXPECT_EQ(CountRecords(db(), QStringLiteral("InvM"), QString()), 0);
    // The scratch still holds the typed line, so the user can try again without typing it.
    EXPECT_EQ(Lines(QStringLiteral("TempInv"), 1), (QStringList{"1:Fridge:45000"}));
    // The retry gets number 1, so the failed save did not use up the number.
    EXPECT_EQ(SaveInvoice(db(), session_, NewInvoice(3), Here()), 1);
}

// Two workstations prepare invoices under the same predicted number and save at the same moment.
TEST_F(Invoices, WorkstationsSavingAtOnceGetTheirOwnNumbersAndLines) {
    // Both workstations predict the same next number in each round, and each saves eight invoices.
    AddCustomer(1);
    AddCustomer(2);
    constexpr int kEach = 8;
    QStringList errors;
    std::mutex guard;
    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w) {
        threads.emplace_back([&, w] {
            try {
                // Each thread opens its own connection, since a Qt database connection is used
                // only from the thread that created it.
                auto own = Database::Open(connection_);
                Session s = session_;
                s.computerName = QStringLiteral("[ WS-%1 ]").arg(w);
                // Raised so that the running-deals limit plays no part in the repeated saves.
                s.maxRunningDeals = 99;
                for (int i = 0; i < kEach; ++i) {
                    // The prediction is taken before the save, so both threads may build their
                    // scratch under the same number.
                    const qint64 predicted = HighestInvoiceNumber(*own) + 1;
                    const Scratch scratch{s.computerName, predicted};
                    // Empties this workstation's scratch so that each round starts with exactly
                    // its own two lines.
                    ClearScratch(*own, s.computerName);
                    // Item names carry the workstation and round, and rates are 100 × (w + 1), so
                    // each stored invoice shows who saved it.
                    for (int line = 1; line <= 2; ++line)
                        WriteLine(
                            *own, scratch,
                            MakeLine({line, QStringLiteral("w%1 i%2").arg(w).arg(i), QString(),
                                      QString::number(100 * (w + 1)), QStringLiteral("1")}));
                    InvoiceInput in;
                    in.number = predicted;
                    in.customer = QString::number(w + 1);
                    in.customerName = QStringLiteral("C");
                    // When another workstation has already taken the predicted number, the saved
                    // invoice must still carry the lines of this scratch, which the checks below
                    // look for.
                    SaveInvoice(*own, s, in, scratch);
                }
            } catch (const DbError& e) {
                // Both threads may append to the shared list, so appends are serialized.
                std::lock_guard<std::mutex> lock(guard);
                errors << e.text();
            }
        });
    }
    for (auto& t : threads) t.join();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(CountRecords(db(), QStringLiteral("InvM"), QString()), 2 * kEach);
    // Sixteen headers whose highest number is sixteen.
    EXPECT_EQ(HighestInvoiceNumber(db()), 2 * kEach);
    // Every invoice holds exactly the two lines of the workstation and round that saved it.
    QSqlQuery q = db().Exec(
        QStringLiteral("SELECT M.InvNo, M.CID, COUNT(L.SNO), MIN(L.ItemName), MAX(L.ItemName), "
                       "SUM(L.Total) FROM InvM M LEFT JOIN Invoice L ON L.InvNo = M.InvNo "
                       "GROUP BY M.InvNo, M.CID"));
    QSet<QString> rounds;
    while (q.next()) {
        SCOPED_TRACE(q.value(0).toLongLong());
        // Customer w + 1 was used by workstation w, so the customer code gives back the
        // workstation.
        const int w = q.value(1).toInt() - 1;
        EXPECT_EQ(q.value(2).toInt(), 2);
        // Equal MIN and MAX item names mean both lines come from one round.
        EXPECT_EQ(q.value(3).toString(), q.value(4).toString());
        EXPECT_TRUE(q.value(3).toString().startsWith(QStringLiteral("w%1 ").arg(w)));
        // Two lines at 100 × (w + 1) each: 200 for workstation 0 and 400 for workstation 1.
        EXPECT_EQ(Money::FromDb(q.value(5)), Money::FromWhole(200 * (w + 1)));
        rounds.insert(q.value(3).toString());
    }
    // Sixteen distinct round names over sixteen invoices means no round's lines were lost or split
    // across two invoices.
    EXPECT_EQ(rounds.size(), 2 * kEach);
}

TEST_F(Invoices, CustomerChoiceChecksEligibilityAndTellsOfAnOpenInvoice) {
    AddCustomer(1, QStringLiteral("Defaulter"));
    AddDeal(10, 1, 3);
    AddCustomer(2, QStringLiteral("Runner"));
    AddDeal(20, 2, 1);
    AddCustomer(3, QStringLiteral("Free"));

    // The last argument is the invoice number on screen, which decides whether an existing open
    // invoice counts as another one.
    auto choice = ChooseInvoiceCustomer(db(), session_, 1, 1);
    ASSERT_TRUE(choice.refusal);
    EXPECT_EQ(choice.refusal->title, QStringLiteral("Defaulter"));
    EXPECT_EQ(choice.refusal->focus, QStringLiteral("Text1"));
    // Customer 2 already has one running deal, which meets the session's limit of 1.
    choice = ChooseInvoiceCustomer(db(), session_, 2, 1);
    ASSERT_TRUE(choice.refusal);
    EXPECT_EQ(choice.refusal->text,
              QStringLiteral(
                  "The selected customer has already : 1 running deals. Can't save another deal."));
    session_.maxRunningDeals = 2;
    EXPECT_FALSE(ChooseInvoiceCustomer(db(), session_, 2, 1).refusal);
    // Restored to 1 so that the save checks below meet the same limit.
    session_.maxRunningDeals = 1;

    // The same refusals stop a save.
    Type(db(), Here(), {{"Fridge", "45000", "1"}});
    // ValidateInvoice repeats the eligibility checks, so a customer refused at choice is also
    // refused at save.
    auto refusal = ValidateInvoice(db(), session_, NewInvoice(1), Here());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("Defaulter"));
    refusal = ValidateInvoice(db(), session_, NewInvoice(2), Here());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("Running deals"));

    choice = ChooseInvoiceCustomer(db(), session_, 3, 1);
    EXPECT_FALSE(choice.refusal);
    EXPECT_FALSE(choice.openInvoice);
    EXPECT_EQ(SaveInvoice(db(), session_, NewInvoice(3), Here()), 1);
    // With invoice 2 on screen, customer 3's saved invoice 1 is reported as open.
    choice = ChooseInvoiceCustomer(db(), session_, 3, 2);
    ASSERT_TRUE(choice.openInvoiceBox);
    EXPECT_EQ(choice.openInvoiceNote, QStringLiteral("Customer Open Invoice : 1"));
    EXPECT_EQ(choice.openInvoiceBox->title, QStringLiteral("Invoice Exists"));
    EXPECT_EQ(choice.openInvoiceBox->text,
              QStringLiteral(
                  "The selected Customer has already an open invoice. Use or edit that invoice."));
    EXPECT_FALSE(ChooseInvoiceCustomer(db(), session_, 3, 1)
                     .openInvoice);  // the invoice on the screen itself
    // Setting a deal on invoice 1 means it no longer counts as open.
    db().Exec(QStringLiteral("UPDATE InvM SET DLID=5 WHERE InvNo=1"));
    EXPECT_FALSE(ChooseInvoiceCustomer(db(), session_, 3, 2).openInvoice);  // used by a deal
}

TEST_F(Invoices, SaveChecksInOrder) {
    AddCustomer(3);
    // One input serves every case; each case overwrites the three fields it varies.
    InvoiceInput in = NewInvoice(3);
    struct Case {
        const char* customer;
        const char* name;
        const char* discount;
        bool lines;
        const char* text;
        const char* focus;
    };
    // Each refused case breaks one rule. Codes that are blank, unknown (44) or not a number are
    // refused on the code field; a discount of 45001 is refused against a total of 45000, while
    // 45000 itself and an empty discount are accepted.
    const Case cases[] = {
        {" ", "C", "0", true, "Enter customer Code Please.", "Text1"},
        {"44", "C", "0", true, "Enter a valid customer Code Please.", "Text1"},
        {"Ali", "C", "0", true, "Enter a valid customer Code Please.", "Text1"},
        {"3", "C", "0", false, "Enter Items please.", "Text9"},
        {"3", " ", "0", true, "Enter Customer Name Please.", "Text2"},
        {"3", "C", "45001", true, "Enter a valid discount Please.", "txtDisc"},
        {"3", "C", "", true, nullptr, ""},
        {"3", "C", "45000", true, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.customer) + " / " + c.discount);
        // The scratch is cleared each time, so the no-lines case really has none and the others
        // have exactly one line.
        ClearScratch(db(), session_.computerName);
        if (c.lines) Type(db(), Here(), {{"Fridge", "45000", "1"}});
        in.customer = QLatin1String(c.customer);
        in.customerName = QLatin1String(c.name);
        in.discount = QLatin1String(c.discount);
        const auto refusal = ValidateInvoice(db(), session_, in, Here());
        if (!c.text) {
            EXPECT_FALSE(refusal) << refusal->text.toStdString();
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QLatin1String(c.text));
        EXPECT_EQ(refusal->focus, QLatin1String(c.focus));
    }
}

// An invoice whose deal has received an installment is shown but no longer saved; until then its
// customer may save it again although the deal counts among his running deals.
TEST_F(Invoices, TheInvoiceOfADealWithARecoveryIsLocked) {
    AddCustomer(3);
    Type(db(), Here(), {{"Fridge", "45000", "1"}});
    InvoiceInput in = NewInvoice(3);
    // Saved while no deal exists yet; the deal is then linked both ways, from the deal row and
    // from the header.
    EXPECT_EQ(SaveInvoice(db(), session_, in, Here()), 1);
    AddDeal(12, 3, 1);
    db().Exec(QStringLiteral("UPDATE Deals SET InvNo=1 WHERE DLID=12"));
    db().Exec(QStringLiteral("UPDATE InvM SET DLID=12 WHERE InvNo=1"));
    AddLine(12, 3, 0, M("50000"), Money());
    AddLine(12, 3, 2, Money(), Money());  // a recovery line with nothing received yet

    // The same input saved again edits invoice 1 instead of adding one.
    in.isNew = false;
    auto loaded = LoadInvoice(db(), session_.computerName, 1);
    ASSERT_TRUE(loaded);
    // A recovery line with nothing received leaves the invoice open to edits, and ValidateInvoice
    // accepts it even though customer 3 now has a running deal and the limit is 1.
    EXPECT_FALSE(loaded->locked);
    EXPECT_EQ(loaded->dealId, 12);
    EXPECT_FALSE(ValidateInvoice(db(), session_, in, Here()));

    // A recovery line with 4000 received locks the invoice, on load and on save.
    AddLine(12, 3, 2, Money(), M("4000"));
    loaded = LoadInvoice(db(), session_.computerName, 1);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->locked);
    const auto refusal = ValidateInvoice(db(), session_, in, Here());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("Invoice"));
}

TEST_F(Invoices, CustomerLookUpByNumberOrNameStart) {
    AddCustomer(1, QStringLiteral("Ali Raza"));
    AddCustomer(2, QStringLiteral("Alina"));
    AddCustomer(3, QStringLiteral("Bilal O'Neil"));
    AddCustomer(4, QStringLiteral("50% Traders"));
    AddCustomer(5, QStringLiteral("500 Stores"));
    struct Case {
        const char* typed;
        int found;
        qint64 cid;
    };
    // Typed text is trimmed and matched case-insensitively against the start of the name, so "ali
    // " finds both names starting with Ali. "50%" finding one customer and "_li" finding none show
    // that % and _ match literally rather than as LIKE wildcards. A quote in the text is matched
    // as a character.
    const Case cases[] = {
        {"3", 1, 3},     {"ali ", 2, 0},
        {"ALI R", 1, 1}, {"bilal o'", 1, 3},
        {"50%", 1, 4},   {"5", 2, 0},  // customer 5 by number, and both names starting with 5
        {"Zahid", 0, 0}, {"'; DROP TABLE Customers; --", 0, 0},
        {"_li", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const CustomerLookup lookup = LookUpInvoiceCustomer(db(), QLatin1String(c.typed));
        EXPECT_EQ(lookup.found, c.found);
        // The customer is only checked when exactly one was found.
        if (c.found == 1) EXPECT_EQ(lookup.customer.cid, c.cid);
    }
    // The statement-like input left the table and its five rows in place.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), QString()), 5);
}

TEST_F(Invoices, PrevAndNextStayWithinTheInvoices) {
    // Previous stops at invoice 1; there is nothing before it.
    EXPECT_FALSE(PreviousInvoiceNumber(1));
    EXPECT_FALSE(PreviousInvoiceNumber(0));
    EXPECT_EQ(PreviousInvoiceNumber(2), 1);
    // Next takes the current number and the highest saved one, and refuses to go past the highest.
    EXPECT_FALSE(NextInvoiceNumber(5, 5));
    EXPECT_FALSE(NextInvoiceNumber(6, 5));  // a new invoice is past the highest
    EXPECT_EQ(NextInvoiceNumber(4, 5), 5);
}

TEST_F(Invoices, NarrowInvoicePrintsTheSavedInvoice) {
    AddCustomer(3, QStringLiteral("Ali O'Raza"));
    db().Exec(QStringLiteral("UPDATE Customers SET Add1='Main Road' WHERE CID=3"));
    Type(db(), Here(), {{"Fridge", "45000", "1"}, {"Fan", "3500", "2"}});
    // Discount 1500 on lines of 45000 and 3500 × 2.
    const qint64 number = SaveInvoice(db(), session_, NewInvoice(3, "1500"), Here());
    // Set after the save and before the print; the business name appears in the printed header.
    session_.businessName = QStringLiteral("Al-Noor Traders");
    // Builds the report for the saved number, reading from the database and the directory
    // DataDir() gives.
    const auto report = rptInvThermTH(db(), session_, DataDir(), number);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title, QStringLiteral("I N V O I C E"));
    EXPECT_EQ(report->paperWidthMm, kReceiptRollMm);
    ASSERT_EQ(report->rows.size(), 2);
    // Row 1 is the second line; its name and quantity cells go through the column formats.
    EXPECT_EQ(FormatCell(report->rows[1][0], report->columns[0].format), QStringLiteral("Fan"));
    EXPECT_EQ(FormatCell(report->rows[1][2], report->columns[2].format), QStringLiteral("2"));
    // The line totals 45000 + 7000 = 52,000, printed with a thousands separator.
    EXPECT_EQ(ColumnTotalText(*report, 3), QStringLiteral("52,000"));
    const QString html = RenderHtml(*report);
    // The grand total is 52,000 − 1,500 = 50,500.
    for (const char* text :
         {"Al-Noor Traders", "Customer :", "Ali O'Raza", "Address: :", "Main Road",
          "Inv No:", "Comp :", "[ WS-A ]", "T O T A L :", "Items:", "Discount: 1,500",
          "Grand Total: 50,500", "Net Amount"})
        EXPECT_TRUE(html.contains(QLatin1String(text))) << text;
    // A number with no saved invoice gives no report.
    EXPECT_FALSE(rptInvThermTH(db(), session_, DataDir(), 99));
}

}  // namespace
