/*
 * Exercises customer and guarantor master data against the DbTest database: the required-field
 * checks, numbering on save, load and update, name search, delete guards and the profile report.
 * Customer builds a record that passes every check, and each test blanks or changes one field, or
 * saves a few such records, before asserting. SearchNames runs the statement CustomerSearch builds
 * for the current dialect and collects one column per row, sorted so row order in the database
 * does not matter. Refusals are compared on text, title, focus control and icon, so any change to
 * a message string fails here.
 */
#include <QBuffer>
#include <QImage>
#include <QSqlQuery>

#include "data/DataAccess.h"
#include "masterdata/Customers.h"
#include "masterdata/Profiles.h"
#include "app/Session.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Fills every field ValidateCustomer requires, so the result passes all checks; email and present
// address are not set. The second argument goes into permanentAddress, which lets the search test
// put a word in the address rather than the name.
CustomerInput Customer(const QString& name, const QString& add2 = QStringLiteral("Street 1")) {
    CustomerInput c;
    c.name = name;
    c.fatherName = QStringLiteral("Father");
    c.cnic = QStringLiteral("35202-1234567-1");
    c.contact = QStringLiteral("0300-1234567");
    c.whatsapp = QStringLiteral("03001234567");
    c.occupation = QStringLiteral("Trader");
    c.monthlyIncome = QStringLiteral("45000");
    c.permanentAddress = add2;
    return c;
}

class MasterCustomers : public DbTest {
protected:
    // Column 1 of each row is collected as the name. QStringList::sort compares case-sensitively
    // by code point, so "ALINA" sorts before "Ali Raza" because 'L' comes before 'l'.
    QStringList SearchNames(const QString& text, StatusFilter filter = StatusFilter::All) {
        const Statement s = CustomerSearch(db().dialect(), text, filter);
        QSqlQuery q = db().Exec(s.sql, s.params);
        QStringList names;
        while (q.next()) names << q.value(1).toString();
        names.sort();
        return names;
    }
};

TEST_F(MasterCustomers, ChecksComeInOrderAndNameTheField) {
    // Each case blanks exactly one required field and keeps the others filled. The name case uses
    // two spaces, which shows that text made only of whitespace counts as blank.
    struct Case { void (*blank)(CustomerInput&); const char* text; const char* title; const char* focus; };
    const Case cases[] = {
        {[](CustomerInput& c) { c.name = QStringLiteral("  "); }, "Enter Customer name please", "Name", "txtName"},
        {[](CustomerInput& c) { c.fatherName.clear(); }, "Enter Customer Father name please", "F.Name", "txtFName"},
        {[](CustomerInput& c) { c.cnic.clear(); }, "Enter Customer CNIC please", "CNIC", "txtCNIC"},
        {[](CustomerInput& c) { c.contact.clear(); }, "Enter Customer Contact please", "Contact #", "txtContact"},
        {[](CustomerInput& c) { c.whatsapp.clear(); }, "Enter Customer Whatsapp Number please", "Whatsapp", "txtWA"},
        {[](CustomerInput& c) { c.occupation.clear(); }, "Enter Customer Occupation please", "Occupation", "txtOccup"},
        {[](CustomerInput& c) { c.monthlyIncome.clear(); }, "Enter Customer Monthly Income please", "Monthly Income", "txtMInc"},
        {[](CustomerInput& c) { c.permanentAddress.clear(); }, "Enter Customer Address please", "Address", "txtAdd2"},
    };
    for (const Case& c : cases) {
        CustomerInput in = Customer(QStringLiteral("Ali"));
        c.blank(in);
        in.email.clear();  // optional fields never refuse
        in.presentAddress.clear();
        // ValidateCustomer gives an empty optional when nothing is wrong. The ASSERT ends this
        // case when no Refusal comes back, so the dereferences below never touch an empty
        // optional.
        const auto refusal = ValidateCustomer(in);
        ASSERT_TRUE(refusal) << c.text;
        EXPECT_EQ(refusal->text, QLatin1String(c.text));
        EXPECT_EQ(refusal->title, QLatin1String(c.title));
        EXPECT_EQ(refusal->focus, QLatin1String(c.focus));
        EXPECT_EQ(refusal->icon, Icon::Warning);
    }
    // The full record passes even with email and present address unset.
    EXPECT_FALSE(ValidateCustomer(Customer(QStringLiteral("Ali"))));
}

TEST_F(MasterCustomers, NewCustomersTakeTheNextNumberAndDefaults) {
    // On an empty Customers table the next number is 1.
    EXPECT_EQ(NextNumber(db(), QStringLiteral("Customers"), QStringLiteral("CID")), 1);
    // Surrounding spaces are trimmed on save. Quotes, percent and underscore inside the name are
    // stored as typed.
    CustomerInput in = Customer(QStringLiteral("  O'Brien \"Khan\" 50%_off  "));
    const qint64 first = SaveCustomer(db(), in);
    EXPECT_EQ(first, 1);
    const auto loaded = LoadCustomer(db(), first);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, QStringLiteral("O'Brien \"Khan\" 50%_off"));
    // Optional fields left empty come back as "..." after a save.
    EXPECT_EQ(loaded->email, QStringLiteral("..."));
    EXPECT_EQ(loaded->presentAddress, QStringLiteral("..."));
    // A new customer starts with a zero Balance and a non-null RDate.
    EXPECT_EQ(Money::FromDb(GetFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("Balance"), QStringLiteral("CID=1"))), Money());
    EXPECT_TRUE(GetFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("RDate"), QStringLiteral("CID=1")).isValid());

    // The screen showed 2 after Clear, but another workstation saved customer 2 meanwhile.
    const qint64 predicted = NextNumber(db(), QStringLiteral("Customers"), QStringLiteral("CID"));
    CustomerInput other = Customer(QStringLiteral("Other workstation"));
    EXPECT_EQ(SaveCustomer(db(), other), predicted);
    CustomerInput mine = Customer(QStringLiteral("Mine"));
    // mine carries the number that the other save has already taken. SaveCustomer does not
    // overwrite customer predicted; it stores mine under the next number, predicted + 1, and
    // returns that number.
    mine.number = predicted;
    const qint64 saved = SaveCustomer(db(), mine);
    EXPECT_EQ(saved, predicted + 1);
    EXPECT_EQ(LoadCustomer(db(), predicted)->name, QStringLiteral("Other workstation"));

    // A loaded customer is updated in place.
    CustomerInput edit = *LoadCustomer(db(), saved);
    // Non-Latin text and the active flag survive an update. The count of 3 below shows that the
    // edit added no row.
    edit.name = QStringLiteral("محمد علی");
    edit.active = false;
    EXPECT_EQ(SaveCustomer(db(), edit), saved);
    EXPECT_EQ(LoadCustomer(db(), saved)->name, QStringLiteral("محمد علی"));
    EXPECT_FALSE(LoadCustomer(db(), saved)->active);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), QString()), 3);
}

TEST_F(MasterCustomers, SearchMatchesNameFromStartOtherColumnsAnywhere) {
    // Expected hits for "ali": Ali Raza and ALINA match from the start of the name in any case,
    // and Bilal matches through "Kot Ali Khan" in its address. Kamali has "ali" only inside its
    // name, so it is left out.
    SaveCustomer(db(), Customer(QStringLiteral("Ali Raza")));
    SaveCustomer(db(), Customer(QStringLiteral("ALINA")));
    SaveCustomer(db(), Customer(QStringLiteral("Bilal"), QStringLiteral("Kot Ali Khan")));
    SaveCustomer(db(), Customer(QStringLiteral("Kamali")));  // "ali" inside the name only
    CustomerInput percent = Customer(QStringLiteral("Zed 100%"));
    percent.active = false;
    SaveCustomer(db(), percent);
    EXPECT_EQ(SearchNames(QStringLiteral("ali")), (QStringList{QStringLiteral("ALINA"), QStringLiteral("Ali Raza"), QStringLiteral("Bilal")}));
    // A typed percent sign is matched literally and not as a wildcard. Since names only match from
    // their start, no name qualifies.
    EXPECT_EQ(SearchNames(QStringLiteral("%")), QStringList{});  // names only match from their start
    // Typing "zed 100%" in lower case still finds the name with its literal percent sign.
    EXPECT_EQ(SearchNames(QStringLiteral("zed 100%")), QStringList{QStringLiteral("Zed 100%")});
    // Zed 100% was saved inactive, so the Active filter hides it and NonActive shows it.
    EXPECT_EQ(SearchNames(QStringLiteral("zed"), StatusFilter::Active), QStringList{});
    EXPECT_EQ(SearchNames(QStringLiteral("zed"), StatusFilter::NonActive), QStringList{QStringLiteral("Zed 100%")});
    // An underscore is not treated as a one-character wildcard, so it matches nothing.
    EXPECT_EQ(SearchNames(QStringLiteral("_")), QStringList{});
    // Empty text with the default All filter returns all five customers, the inactive one
    // included.
    EXPECT_EQ(SearchNames(QString()).size(), 5);
}

TEST_F(MasterCustomers, DeleteOnlyWhileNothingRefersToTheRecord) {
    // A is referred to by a deal and B by an account line. C is referred to only by an InvM
    // invoice, which the check does not count, so only C may be deleted.
    const qint64 withDeal = SaveCustomer(db(), Customer(QStringLiteral("A")));
    const qint64 withLine = SaveCustomer(db(), Customer(QStringLiteral("B")));
    const qint64 withInvoice = SaveCustomer(db(), Customer(QStringLiteral("C")));
    AddDeal(1, withDeal, 1);
    AddLine(9, withLine, 2, Money(), M("10"));
    db().Exec(QStringLiteral("INSERT INTO InvM (CID, dat, Disc, DLID) VALUES (?, '2025-01-01 00:00:00', 0, 0)"), {withInvoice});
    for (qint64 used : {withDeal, withLine}) {
        const auto refusal = CheckCustomerDeletable(db(), used);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QStringLiteral("This customer has some records associated. Can't be delete."));
        EXPECT_EQ(refusal->title, QStringLiteral("Delete"));
    }
    EXPECT_FALSE(CheckCustomerDeletable(db(), withInvoice));
    // After the delete, LoadCustomer finds nothing for that number.
    DeleteCustomer(db(), withInvoice);
    EXPECT_FALSE(LoadCustomer(db(), withInvoice));

    // The last field is the address, as the load at the end of this test shows.
    GuarantorInput g{0, true, QStringLiteral("G"), QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("2"),
                     QStringLiteral("3"), QStringLiteral("Job"), QStringLiteral("Lane 4")};
    const qint64 first = SaveGuarantor(db(), g);
    const qint64 second = SaveGuarantor(db(), g);
    const qint64 free = SaveGuarantor(db(), g);
    // Deal 1 names first as GND1 and second as GND2, and free stays unreferenced.
    db().Exec(QStringLiteral("UPDATE Deals SET GND1=?, GND2=? WHERE DLID=1"), {first, second});
    // A non-empty result is a refusal, because first is referred to as GND1.
    EXPECT_TRUE(CheckGuarantorDeletable(db(), first));
    const auto second2 = CheckGuarantorDeletable(db(), second);  // named only as the second guarantor
    ASSERT_TRUE(second2);
    EXPECT_EQ(second2->text, QStringLiteral("This Guarantor has some records associated. Can't be delete."));
    EXPECT_FALSE(CheckGuarantorDeletable(db(), free));
    EXPECT_EQ(LoadGuarantor(db(), free)->address, QStringLiteral("Lane 4"));
}

TEST_F(MasterCustomers, GuarantorChecksAndSearch) {
    GuarantorInput g;
    // A default GuarantorInput is refused on its name first, with focus on txtGName.
    auto refusal = ValidateGuarantor(g);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Enter Guarantor name please"));
    EXPECT_EQ(refusal->focus, QStringLiteral("txtGName"));
    g = GuarantorInput{0, true, QStringLiteral("Saleem"), QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("2"),
                       QStringLiteral("3"), QStringLiteral("Job"), QString()};
    // A guarantor that lacks only the address is refused on the address.
    refusal = ValidateGuarantor(g);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Enter Guarantor Address please"));
    g.address = QStringLiteral("Model Town");
    SaveGuarantor(db(), g);
    g.name = QStringLiteral("Town Crier");
    g.address = QStringLiteral("Elsewhere");
    SaveGuarantor(db(), g);
    // "town" matches the address as well as the name: Saleem is found through Model Town, and Town
    // Crier through its name. The list is not sorted, so the statement's row order is part of what
    // this checks.
    const Statement s = GuarantorSearch(db().dialect(), QStringLiteral("town"));
    QSqlQuery q = db().Exec(s.sql, s.params);
    QStringList names;
    while (q.next()) names << q.value(1).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Saleem"), QStringLiteral("Town Crier")}));
}

TEST_F(MasterCustomers, ProfileReportHoldsTheFieldsAndPictures) {
    const qint64 cid = SaveCustomer(db(), Customer(QStringLiteral("Ayesha")));
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    // The PNG bytes go into CPhoto and their byte count into CPFL1.
    db().Exec(QStringLiteral("UPDATE Customers SET CPhoto=?, CPFL1=? WHERE CID=?"), {bytes, bytes.size(), cid});
    Session session;
    session.businessName = QStringLiteral("Al-Noor");
    // DataDir() is passed as the place for report pictures. The picture is read back from the path
    // the report gives.
    const auto report = CustomerProfile(db(), session, DataDir(), cid);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title, QStringLiteral("CUSTOMER FROFILE"));
    EXPECT_EQ(report->header.businessName, QStringLiteral("Al-Noor"));
    ASSERT_EQ(report->rows.size(), 1);
    EXPECT_EQ(report->rows[0].value(1).toString(), QStringLiteral("Ayesha"));
    // Column 4 of the report carries the CNIC heading.
    EXPECT_EQ(report->columns.value(4).heading, QStringLiteral("CNIC #"));
    ASSERT_EQ(report->pictures.size(), 1);  // only the photo is stored
    EXPECT_TRUE(QImage(report->pictures[0].path).size() == QSize(8, 8));
    // An unknown customer number gives no report.
    EXPECT_FALSE(CustomerProfile(db(), session, DataDir(), 999));
}

}  // namespace
