/*
 * Checks that every form field that stores text refuses text one character longer than its column
 * and stores text that exactly fits. Cases pairs each field with its validate and save calls, its
 * refusal title and focus, and a query that reads stored rows back. Submit follows the screen:
 * validate, then save only if accepted. Text builds strings of an exact character count from
 * two-byte letters, so limits are counted in characters, not bytes. Other tests cover a too-long
 * backup folder and the column lengths the data model reports.
 */
#include <QSqlQuery>
#include <functional>

#include "app/Login.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/Users.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/TextLengths.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Customers.h"
#include "masterdata/Registers.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// One field of a form: how the screen validates and saves a form holding the text, and where the
// text is stored. A text one character longer than the column must be refused with a message that
// names the field, with nothing written, on every backend; one that just fits is stored intact.
struct FieldCase {
    const char* name;
    int limit;
    const char* title;
    const char* focus;
    // For users, the first start and options, this call itself saves and returns any refusal, so
    // those cases have no save.
    std::function<std::optional<Refusal>(Database&, const QString&)> validate;  // nothing: accepted
    std::function<void(Database&, const QString&)> save;
    const char* storedSql;  // reads the stored text back
};

// Each builder fills the other fields with "x" or a valid number, so only the field under test can
// be refused.
std::vector<FieldCase> Cases() {
    auto customer = [](const QString& name) {
        CustomerInput in;
        in.name = name;
        in.fatherName = in.cnic = in.contact = in.whatsapp = in.occupation = in.permanentAddress = QStringLiteral("x");
        in.monthlyIncome = QStringLiteral("25000");
        return in;
    };
    auto guarantor = [](const QString& address) {
        GuarantorInput in;
        in.name = in.fatherName = in.cnic = in.contact = in.whatsapp = in.occupation = QStringLiteral("x");
        in.address = address;
        return in;
    };
    auto payMethod = [](const QString& title) {
        PayMethodInput in;
        in.type = in.reference = in.accountNo = QStringLiteral("x");
        in.accountTitle = title;
        return in;
    };
    auto worker = [](const QString& contact) {
        WorkerInput in;
        in.name = QStringLiteral("x");
        in.contact = contact;
        in.wages = QStringLiteral("750");
        return in;
    };
    auto supplier = [](const QString& name) {
        SupplierInput in;
        in.name = name;
        return in;
    };
    auto user = [](const QString& name) { return UserInput{QString(), name, QStringLiteral("pw"), true}; };
    auto business = [](const QString& address) {
        return BusinessInfoInput{QStringLiteral("Owner"), QStringLiteral("Shop"), address, QStringLiteral("042")};
    };
    auto firstStart = [](const QString& name) {
        return FirstStartInput{name, QStringLiteral("Owner"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"),
                               QStringLiteral("b")};
    };
    auto options = [](const QString& folder) {
        OptionsValues values;
        values.backupFolder = folder;
        values.daysBefore = 9;
        return values;
    };
    // Every limit is 255 except the supplier name, which is 200. Each storedSql finds rows only
    // through the "/vtbk/" prefix that Text writes.
    return {
        {"customer name", 255, "Name", "txtName",
         [=](Database&, const QString& t) { return ValidateCustomer(customer(t)); },
         [=](Database& db, const QString& t) { SaveCustomer(db, customer(t)); }, "SELECT CName FROM Customers WHERE CName LIKE '/vtbk/%'"},
        {"guarantor address", 255, "Address", "txtGAdd",
         [=](Database&, const QString& t) { return ValidateGuarantor(guarantor(t)); },
         [=](Database& db, const QString& t) { SaveGuarantor(db, guarantor(t)); }, "SELECT \"Add\" FROM Guarantors WHERE \"Add\" LIKE '/vtbk/%'"},
        {"account title", 255, "Account Title", "Text15",
         [=](Database&, const QString& t) { return ValidatePayMethod(payMethod(t)); },
         [=](Database& db, const QString& t) { SavePayMethod(db, payMethod(t)); },
         "SELECT AccTitle FROM PayMethods WHERE AccTitle LIKE '/vtbk/%'"},
        {"formula name", 255, "Formula Name", "Text2",
         [](Database& db, const QString& t) { return ValidateFormula(db, {1, t, QStringLiteral("12")}); },
         [](Database& db, const QString& t) { SaveFormula(db, {1, t, QStringLiteral("12")}); },
         "SELECT FName FROM Formula WHERE FName LIKE '/vtbk/%'"},
        {"worker contact", 255, "Contact #", "Text5",
         [=](Database&, const QString& t) { return ValidateWorker(worker(t)); },
         [=](Database& db, const QString& t) { SaveWorker(db, worker(t)); }, "SELECT Contact FROM Workers WHERE Contact LIKE '/vtbk/%'"},
        {"supplier name", 200, "Name", "Text10",
         [=](Database&, const QString& t) { return ValidateSupplier(supplier(t)); },
         [=](Database& db, const QString& t) { SaveSupplier(db, supplier(t)); }, "SELECT SName FROM Suppliers WHERE SName LIKE '/vtbk/%'"},
        {"user name", 255, "User Name", "Text3",
         [=](Database& db, const QString& t) { return SaveUser(db, user(t)); }, nullptr,
         "SELECT UName FROM USR WHERE UName LIKE '/vtbk/%'"},
        {"business address", 255, "Business Address", "txtAdd",
         [=](Database&, const QString& t) { return ValidateBusinessInfo(business(t)); },
         [=](Database& db, const QString& t) {
             Session session;
             SaveBusinessInfo(db, session, business(t));
         },
         "SELECT Valu3 FROM Sysop WHERE Valu3 LIKE '/vtbk/%'"},
        {"business name at the first start", 255, "Business Name", "txtBusiness",
         [=](Database& db, const QString& t) { return CompleteFirstStart(db, firstStart(t)); }, nullptr,
         "SELECT Valu2 FROM Sysop WHERE NBR=1 AND Valu2 LIKE '/vtbk/%'"},
        {"backup folder", 255, "Backup Location", "txtLoc",
         [=](Database& db, const QString& t) {
             Session session;
             return SaveOptions(db, session, options(t));
         },
         nullptr, "SELECT Valu2 FROM Sysop WHERE NBR=4 AND Valu2 LIKE '/vtbk/%'"},
    };
}

class TextLength : public DbTest {
protected:
    // The screen's flow: validate, and save only what was accepted.
    std::optional<Refusal> Submit(const FieldCase& c, const QString& text) {
        std::optional<Refusal> refusal = c.validate(db(), text);
        // Nothing is saved after a refusal, and cases without a save rely on validate having
        // written.
        if (!refusal && c.save) c.save(db(), text);
        return refusal;
    }
    QStringList Stored(const FieldCase& c) {
        QSqlQuery rows = db().Exec(QLatin1String(c.storedSql));
        QStringList texts;
        while (rows.next()) texts << rows.value(0).toString();
        return texts;
    }
};

// Text that is long in characters and longer still in bytes; it reads as a folder too.
QString Text(int length) {
    // The prefix marks the test's rows for the LIKE queries. For example, Text(256) is the 6
    // prefix characters plus 250 letters, or 506 bytes in UTF-8.
    QString text = QStringLiteral("/vtbk/");
    while (text.size() < length) text += QChar(0x0646);  // an Urdu letter, two bytes in UTF-8
    return text;
}

TEST_F(TextLength, TextLongerThanItsColumnIsRefusedNamingTheFieldAndTextThatFitsIsStoredIntact) {
    for (const FieldCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::optional<Refusal> refusal = Submit(c, Text(c.limit + 1));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->title, QLatin1String(c.title));
        EXPECT_EQ(refusal->text, QStringLiteral("%1 can hold at most %2 characters. Shorten it, please.")
                                     .arg(QLatin1String(c.title))
                                     .arg(c.limit));
        EXPECT_EQ(refusal->focus, QLatin1String(c.focus));
        // A refusal must leave nothing stored.
        EXPECT_EQ(Stored(c), QStringList());

        const QString fits = Text(c.limit);
        // The second Submit in the message runs only if the assertion fails, to show the refusal
        // text.
        ASSERT_FALSE(Submit(c, fits)) << Submit(c, fits)->text.toStdString();
        EXPECT_EQ(Stored(c), QStringList{fits});
    }
}

// A truthy result from SaveOptions or SaveBackupFolder is a refusal. daysBefore is raised by 5,
// yet setting 10 keeps its old value, so a too-long folder stops the whole options save.
// SaveBackupFolder likewise keeps the old folder, and stores "/backups/" once it accepts it.
TEST_F(TextLength, AFolderTooLongWritesNoSettingAndKeepsTheOldFolder) {
    const QString before = SettingText(db(), 10, QStringLiteral("Valu4"));
    const QString folder = SettingText(db(), 4, QStringLiteral("Valu2"));
    OptionsValues values;
    values.backupFolder = Text(256);
    values.daysBefore = before.toInt() + 5;
    Session session;
    ASSERT_TRUE(SaveOptions(db(), session, values));
    EXPECT_EQ(SettingText(db(), 10, QStringLiteral("Valu4")), before);
    ASSERT_TRUE(SaveBackupFolder(db(), Text(256)));
    EXPECT_EQ(SettingText(db(), 4, QStringLiteral("Valu2")), folder);
    EXPECT_FALSE(SaveBackupFolder(db(), QStringLiteral("/backups/")));
    EXPECT_EQ(SettingText(db(), 4, QStringLiteral("Valu2")), QStringLiteral("/backups/"));
}

// Lookups ignore case in table and column names. A memo column or one without a text length, such
// as MInc, reports 0, and an unknown column throws DbError.
TEST(ColumnLengths, FollowTheDataModel) {
    EXPECT_EQ(ColumnTextLength(QStringLiteral("customers"), QStringLiteral("cname")), 255);
    EXPECT_EQ(ColumnTextLength(QStringLiteral("Suppliers"), QStringLiteral("Contact")), 100);
    EXPECT_EQ(ColumnTextLength(QStringLiteral("Guarantors"), QStringLiteral("Add")), 255);
    EXPECT_EQ(ColumnTextLength(QStringLiteral("Sysop"), QStringLiteral("Valu6")), 0);  // a memo
    EXPECT_EQ(ColumnTextLength(QStringLiteral("Customers"), QStringLiteral("MInc")), 0);
    EXPECT_THROW(ColumnTextLength(QStringLiteral("Customers"), QStringLiteral("Nope")), DbError);
}

}  // namespace
