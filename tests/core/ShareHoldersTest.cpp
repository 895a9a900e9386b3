/*
 * Tests the share-holder register against a real database: the order and wording of form refusals,
 * saving new and loaded holders, the one-manager rule, delete refusal while other tables name a
 * holder, literal search, list items with the numbers parsed back out of them, and the profile
 * report. The ShareHolderRegister fixture keeps a session with user 7, so every save can be
 * checked for the UID it writes. Its helpers Save, Field and SearchNames wrap the data-access
 * calls. Holder builds an input that passes every check, and each test blanks or overrides parts
 * of it.
 */
#include <QBuffer>
#include <QImage>
#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "shareholders/Rebalance.h"
#include "shareholders/ShareHolders.h"

using namespace vantora;
using namespace vantora::test;

namespace {

ShareHolderInput Holder(const QString& name, int role = kInvestorRole) {
    ShareHolderInput h;
    h.name = name;
    h.fatherName = QStringLiteral("Father");
    h.cnic = QStringLiteral("35202-1234567-1");
    h.contact = QStringLiteral("0300-1234567");
    h.whatsapp = QStringLiteral("03001234567");
    h.occupation = QStringLiteral("Trader");
    h.address1 = QStringLiteral("Street 1");
    h.nominee = QStringLiteral("Son");
    h.nomineeRelation = QStringLiteral("Son");
    h.role = role;
    return h;
}

class ShareHolderRegister : public DbTest {
  protected:
    // User 7 differs from the UID=1 written directly in the edit test, so a save that rewrites UID
    // can be told apart from one that keeps it.
    Session session_ = [] {
        Session s;
        s.currentUserId = 7;
        return s;
    }();

    // Returns the SHID the save assigned or reused. Tests compare it against
    // NextShareHolderNumber.
    qint64 Save(const ShareHolderInput& in) { return SaveShareHolder(db(), session_, in); }
    // Reads one column of one ShareHolders row by SHID, so tests can check columns the loaded
    // input does not expose, such as UID, ProfitPct and JoinDate.
    QVariant Field(qint64 shid, const char* column) {
        return GetFieldValue(db(), QStringLiteral("ShareHolders"), QLatin1String(column),
                             QStringLiteral("SHID=?"), {shid});
    }
    // Runs the statement ShareHolderSearch builds for the database's dialect and keeps column 1 of
    // each row in the order returned. Tests treat that column as the holder's name and compare
    // whole ordered lists.
    QStringList SearchNames(const QString& text, StatusFilter filter = StatusFilter::All) {
        const Statement s = ShareHolderSearch(db().dialect(), text, filter);
        QSqlQuery q = db().Exec(s.sql, s.params);
        QStringList names;
        while (q.next()) names << q.value(1).toString();
        return names;
    }
};

// Each case empties one required field and expects the refusal to name that field's text, title
// and focus control. The table follows the order the checks run in.
TEST_F(ShareHolderRegister, ChecksComeInOrderAndNameTheField) {
    struct Case {
        // A plain function pointer is enough because every lambda in the table captures nothing.
        void (*blank)(ShareHolderInput&);
        const char* text;
        const char* title;
        const char* focus;
    };
    // The CNIC and contact cases use both space-filled and underscore-filled masks, so a mask with
    // no digits typed must count as blank either way.
    const Case cases[] = {
        {[](ShareHolderInput& h) { h.name = QStringLiteral("  "); },
         "Enter ShareHolders name please", "Name", "txtName"},
        {[](ShareHolderInput& h) { h.fatherName.clear(); }, "Enter ShareHolders Father name please",
         "F.Name", "txtFName"},
        {[](ShareHolderInput& h) { h.cnic = QStringLiteral("     -       - "); },
         "Enter ShareHolders CNIC please", "CNIC", "txtCNIC"},
        {[](ShareHolderInput& h) { h.cnic = QStringLiteral("_____-_______-_"); },
         "Enter ShareHolders CNIC please", "CNIC", "txtCNIC"},
        {[](ShareHolderInput& h) { h.contact = QStringLiteral("03  -        "); },
         "Enter ShareHolders Contact please", "Contact #", "txtContact"},
        {[](ShareHolderInput& h) { h.contact = QStringLiteral("03__-________"); },
         "Enter ShareHolders Contact please", "Contact #", "txtContact"},
        {[](ShareHolderInput& h) { h.whatsapp.clear(); },
         "Enter ShareHolders Whatsapp Number please", "Whatsapp", "txtWA"},
        {[](ShareHolderInput& h) { h.occupation.clear(); }, "Enter ShareHolders Occupation please",
         "Occupation", "txtOccup"},
        {[](ShareHolderInput& h) { h.address1.clear(); }, "Enter ShareHolders Address please",
         "Address", "txtAdd1"},
        {[](ShareHolderInput& h) { h.nominee.clear(); }, "Enter ShareHolders Nominee Name please",
         "Name of Nominee", "txtNom"},
        {[](ShareHolderInput& h) { h.nomineeRelation.clear(); },
         "Enter ShareHolders Nominee Relationship please", "Relashion of Nominee", "txtNomRel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShareHolderInput in = Holder(QStringLiteral("Ali"));
        c.blank(in);
        // A blank of every later field too: only the first failure is shown.
        in.nomineeRelation.clear();
        in.address2.clear();  // optional fields never refuse
        in.remarks.clear();
        // Empty nominee masks are present in every case, yet the refusal always names an earlier
        // field, so these two fields are never what gets reported.
        in.nomineeCnic = QStringLiteral("     -       - ");
        in.nomineeContact = QStringLiteral("03  -        ");
        const auto refusal = ValidateShareHolder(db(), in);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QLatin1String(c.text));
        EXPECT_EQ(refusal->title, QLatin1String(c.title));
        EXPECT_EQ(refusal->focus, QLatin1String(c.focus));
        // Every one of these field refusals carries the warning icon.
        EXPECT_EQ(refusal->icon, Icon::Warning);
    }
    // An empty optional means no refusal, which is how the tests tell valid input apart.
    EXPECT_FALSE(ValidateShareHolder(db(), Holder(QStringLiteral("Ali"))));
    ShareHolderInput tooLong = Holder(QStringLiteral("Ali"));
    // 300 characters of remarks are refused with focus on the remarks box, so the limit on remarks
    // lies at or below 300.
    tooLong.remarks = QString(300, QLatin1Char('r'));
    const auto refusal = ValidateShareHolder(db(), tooLong);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->focus, QStringLiteral("txtRem"));
}

// Checks what a first save of a fresh form stores: number 1 on an empty table, trimmed text, "..."
// placeholders for empty optional fields, the typed role and active flag, the session user and the
// join time.
TEST_F(ShareHolderRegister, NewShareHolderTakesNumberDefaultsAndRole) {
    EXPECT_EQ(NextShareHolderNumber(db()), 1);
    // Quotes, a percent sign and an underscore must survive the save unchanged, while the outer
    // spaces are trimmed.
    ShareHolderInput in = Holder(QStringLiteral("  O'Brien \"Khan\" 50%_off  "), kManagerRole);
    in.fatherName = QStringLiteral(" عبد الله ");
    in.nomineeCnic = QStringLiteral("     -       - ");
    in.nomineeContact = QStringLiteral("03  -        ");
    in.active = false;
    // Taken one second early so a join time stored to whole seconds still compares as not earlier.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(Save(in), 1);
    EXPECT_EQ(NextShareHolderNumber(db()), 2);
    const auto loaded = LoadShareHolder(db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->isNew);
    EXPECT_EQ(loaded->name, QStringLiteral("O'Brien \"Khan\" 50%_off"));
    EXPECT_EQ(loaded->fatherName, QStringLiteral("عبد الله"));
    // Blank address2 and remarks, and digit-less nominee CNIC and contact masks, are all stored as
    // "...".
    for (const QString& dots :
         {loaded->address2, loaded->remarks, loaded->nomineeCnic, loaded->nomineeContact})
        EXPECT_EQ(dots, QStringLiteral("..."));
    EXPECT_FALSE(loaded->active);
    EXPECT_EQ(loaded->role, kManagerRole);
    EXPECT_EQ(Field(1, "UID").toLongLong(), 7);
    // A new holder has no profit percentage until something else sets one.
    EXPECT_TRUE(Field(1, "ProfitPct").isNull());
    EXPECT_GE(DateTimeFromDb(Field(1, "JoinDate")), before);

    // A typed nominee card and number are kept.
    ShareHolderInput second = Holder(QStringLiteral("Bilal"));
    second.nomineeCnic = QStringLiteral("35202-7654321-3");
    second.nomineeContact = QStringLiteral("0321-7654321");
    ASSERT_EQ(Save(second), 2);
    EXPECT_EQ(Field(2, "NomCNIC").toString(), QStringLiteral("35202-7654321-3"));
    EXPECT_EQ(Field(2, "NomContact").toString(), QStringLiteral("0321-7654321"));
    // Holder's default role is stored as RID, so a new record keeps the role from the form.
    EXPECT_EQ(Field(2, "RID").toInt(), kInvestorRole);
}

// Sets ProfitPct, JoinDate and UID behind the form's back, then edits the loaded holder. The name
// changes and UID becomes the session's 7, but role, percentage and join date keep their stored
// values.
TEST_F(ShareHolderRegister, LoadedShareHolderKeepsRolePercentageAndJoinDate) {
    const qint64 shid = Save(Holder(QStringLiteral("Ali")));
    db().Exec(QStringLiteral("UPDATE ShareHolders SET ProfitPct=?, JoinDate=?, UID=1 WHERE SHID=?"),
              {12.5, QDateTime(QDate(2020, 5, 1), QTime(10, 0)), shid});
    ShareHolderInput edit = *LoadShareHolder(db(), shid);
    edit.name = QStringLiteral("Ali Raza");
    edit.role = kManagerRole;  // a role typed into a loaded form does not count
    ASSERT_EQ(Save(edit), shid);
    // Still 2 after the save, so editing a loaded holder updated row 1 and added no row.
    EXPECT_EQ(NextShareHolderNumber(db()), 2);
    EXPECT_EQ(Field(shid, "SHName").toString(), QStringLiteral("Ali Raza"));
    EXPECT_EQ(Field(shid, "RID").toInt(), kInvestorRole);
    EXPECT_EQ(StoredPercent(Field(shid, "ProfitPct")), M("12.5"));
    EXPECT_EQ(DateTimeFromDb(Field(shid, "JoinDate")), QDateTime(QDate(2020, 5, 1), QTime(10, 0)));
    EXPECT_EQ(Field(shid, "UID").toLongLong(), 7);
}

// A second manager is refused by validation with focus on the role combo. Save itself also throws
// DbError and adds no row, so the rule holds even without validating first.
TEST_F(ShareHolderRegister, OneManagerOnlyAndAKnownRole) {
    const qint64 manager = Save(Holder(QStringLiteral("Manager"), kManagerRole));
    const ShareHolderInput second = Holder(QStringLiteral("Another"), kManagerRole);
    const auto refusal = ValidateShareHolder(db(), second);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("Role"));
    EXPECT_EQ(refusal->focus, QStringLiteral("Combo3"));
    EXPECT_THROW(Save(second), DbError);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("ShareHolders"), QStringLiteral("1=1")), 1);

    // The manager himself can be edited, and investors added.
    EXPECT_FALSE(ValidateShareHolder(db(), *LoadShareHolder(db(), manager)));
    EXPECT_FALSE(ValidateShareHolder(db(), Holder(QStringLiteral("Investor"))));
    // Role 0 is not a known role and is refused on the same combo.
    ShareHolderInput noRole = Holder(QStringLiteral("Nobody"), 0);
    ASSERT_TRUE(ValidateShareHolder(db(), noRole));
    EXPECT_EQ(ValidateShareHolder(db(), noRole)->focus, QStringLiteral("Combo3"));
}

// For each table that can name a holder, one reference is enough to block deletion. The check
// refuses with the shown text, and DeleteShareHolder throws and leaves the row. A second holder
// with no references passes the check and is removed.
TEST_F(ShareHolderRegister, DeleteIsRefusedWhileAnyRowNamesHim) {
    const char* const rows[] = {
        "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES ('2025-01-01 "
        "09:00:00', ?, 10000000, 0)",
        "INSERT INTO DealInvestors (DLID, SHID, InvestAmt, SharePct, Status) VALUES (1, ?, 0, 0, "
        "1)",
        "INSERT INTO DealInvestorLedger (DLID, SHID, Invested, Recovered, Profit, Balance) VALUES "
        "(1, ?, 0, 0, 0, 0)",
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        // Fresh holders each round, so earlier rounds' references never block the holder under
        // test.
        const qint64 shid = Save(Holder(QStringLiteral("Ali")));
        const qint64 other = Save(Holder(QStringLiteral("Other")));
        db().Exec(QLatin1String(row), {shid});
        const auto refusal = CheckShareHolderDeletable(db(), shid);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(
            refusal->text,
            QStringLiteral("This Share Holder has some records associated. Can't be delete."));
        EXPECT_EQ(refusal->title, QStringLiteral("Delete"));
        EXPECT_THROW(DeleteShareHolder(db(), shid), DbError);
        EXPECT_TRUE(LoadShareHolder(db(), shid));

        EXPECT_FALSE(CheckShareHolderDeletable(db(), other));
        DeleteShareHolder(db(), other);
        EXPECT_FALSE(LoadShareHolder(db(), other));
    }
}

// Search is case-insensitive and matches a name from its start or an address anywhere. "ALI'"
// finds "Ali's" by name and "Bashir" by "Near ali's shop". "50%_" finds only "50%_Off", not "500
// Off", so % and _ are taken literally.
TEST_F(ShareHolderRegister, SearchTakesTheTextLiterallyInAnyCase) {
    const auto add = [&](const char* name, const char* add1, bool active = true) {
        ShareHolderInput h = Holder(QString::fromUtf8(name));
        h.address1 = QString::fromUtf8(add1);
        h.active = active;
        Save(h);
    };
    add("zahid", "Mall Road");
    add("Ali's", "Gulberg");
    add("50%_Off", "Model Town");
    add("500 Off", "Cantt");
    add("احمد", "Anarkali", false);
    add("Bashir", "Near ali's shop");
    EXPECT_EQ(SearchNames(QStringLiteral("ALI'")),
              (QStringList{QStringLiteral("Ali's"), QStringLiteral("Bashir")}));
    EXPECT_EQ(SearchNames(QStringLiteral("50%_")), QStringList{QStringLiteral("50%_Off")});
    EXPECT_EQ(SearchNames(QStringLiteral("road")), QStringList{QStringLiteral("zahid")});
    EXPECT_EQ(SearchNames(QStringLiteral("ahid")),
              QStringList());  // a name matches from its start only
    EXPECT_EQ(SearchNames(QStringLiteral("احم")), QStringList{QStringLiteral("احمد")});
    // Empty text lists everything that the status filter lets through. The inactive Arabic-named
    // holder appears only under NonActive.
    EXPECT_EQ(SearchNames(QString(), StatusFilter::NonActive), QStringList{QStringLiteral("احمد")});
    EXPECT_EQ(
        SearchNames(QString(), StatusFilter::Active),
        (QStringList{QStringLiteral("50%_Off"), QStringLiteral("500 Off"), QStringLiteral("Ali's"),
                     QStringLiteral("Bashir"), QStringLiteral("zahid")}));
    // The default filter, All, returns all six holders.
    EXPECT_EQ(SearchNames(QString()).size(), 6);
}

// Role items are "id, six spaces, name". Capital items put the SHID first, and profit items put it
// last. Each list starts with a blank item: eight spaces for capital, an empty string for profit.
TEST_F(ShareHolderRegister, ListItemsAndTheNumbersTheyCarry) {
    EXPECT_EQ(RoleItems(db()),
              (QStringList{QStringLiteral("1      Manager"), QStringLiteral("2      Investor")}));
    EXPECT_EQ(RoleItem(db(), kInvestorRole), QStringLiteral("2      Investor"));
    EXPECT_EQ(CapitalListItems(db()), QStringList{QStringLiteral("        ")});
    EXPECT_EQ(ProfitListItems(db()), QStringList{QString()});

    Save(Holder(QStringLiteral("Ali 2")));
    db().Exec(QStringLiteral(
        "INSERT INTO ShareHolders (SHID, SHName, RID, Status) VALUES (12345, 'Plot 7', 2, 0)"));
    const QStringList capital = CapitalListItems(db());
    const QStringList profit = ProfitListItems(db());
    EXPECT_EQ(capital, (QStringList{QStringLiteral("        "), QStringLiteral("1      Ali 2"),
                                    QStringLiteral("12345      Plot 7")}));
    EXPECT_EQ(profit, (QStringList{QString(), QStringLiteral("Ali 2      1"),
                                   QStringLiteral("Plot 7      12345")}));

    struct Case {
        QString item;
        qint64 capital;
        qint64 profit;
    };
    // ShareHolderFromCapitalItem reads the leading number and gives 0 when the item starts with
    // text. ShareHolderFromProfitItem reads the trailing number, so "1      Ali 2" yields 2 and
    // "12345      Plot 7" yields 7.
    const Case cases[] = {
        {capital[0], 0, 0},
        {profit[0], 0, 0},
        {capital[1], 1, 2},  // a profit item's number is its last one
        {capital[2], 12345, 7},
        {profit[1], 0, 1},
        {profit[2], 0, 12345},
        {QStringLiteral("1234567      Name"), 1234567, 0},
        {QStringLiteral("Name      1234567"), 0, 1234567},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        EXPECT_EQ(ShareHolderFromCapitalItem(c.item), c.capital);
        EXPECT_EQ(ShareHolderFromProfitItem(c.item), c.profit);
    }
    // RoleFromItem and RoleItem round-trip every listed role, and an empty item gives role 0.
    for (const QString& role : RoleItems(db())) EXPECT_EQ(RoleItem(db(), RoleFromItem(role)), role);
    EXPECT_EQ(RoleFromItem(QString()), 0);
}

// Stores only a card-back image and checks that the report carries the holder's fields, the
// business name from the session, and that one picture written to a readable file.
TEST_F(ShareHolderRegister, ProfileReportHoldsTheFieldsAndPictures) {
    ShareHolderInput in = Holder(QStringLiteral("Ayesha"));
    in.remarks = QStringLiteral("Pays in cash");
    const qint64 shid = Save(in);
    // Encodes a red 8x8 PNG into bytes and stores it with its length in CNICBLen, beside
    // CNIC_Back.
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    db().Exec(QStringLiteral("UPDATE ShareHolders SET CNIC_Back=?, CNICBLen=? WHERE SHID=?"),
              {bytes, bytes.size(), shid});
    Session session;
    session.businessName = QStringLiteral("Al-Noor");
    // Takes its own session, so the header's business name comes from the session passed in, not
    // from the fixture.
    const auto report = rptSHProfile(db(), session, DataDir(), shid);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title, QStringLiteral("SHARE HOLDER FROFILE"));
    EXPECT_EQ(report->header.businessName, QStringLiteral("Al-Noor"));
    ASSERT_EQ(report->rows.size(), 1);
    ASSERT_EQ(report->columns.size(), 15);
    EXPECT_EQ(report->rows[0].value(1).toString(), QStringLiteral("Ayesha"));
    EXPECT_EQ(report->columns[2].heading, QStringLiteral("Reg. Date:"));
    EXPECT_EQ(report->rows[0].value(10).toString(), QStringLiteral("Pays in cash"));
    // Column 13 holds one of the empty optional fields, saved as "...", and the report shows it as
    // stored.
    EXPECT_EQ(report->rows[0].value(13).toString(), QStringLiteral("..."));
    ASSERT_EQ(report->pictures.size(), 1);  // only the back of the card is stored
    EXPECT_EQ(report->pictures[0].caption, QStringLiteral("CNIC Back"));
    // The picture path must point to a file that decodes back to the stored 8x8 image.
    EXPECT_TRUE(QImage(report->pictures[0].path).size() == QSize(8, 8));
    // An SHID with no row gives no report.
    EXPECT_FALSE(rptSHProfile(db(), session, DataDir(), 999));
}

}  // namespace
