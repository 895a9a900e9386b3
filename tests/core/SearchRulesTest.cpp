// The customer and guarantor searches over a table of names and addresses, on both engines: the
// name from its start, the other columns anywhere, letters in any case and in any alphabet, every
// other character literally; the order of the rows; the status filter.
#include <QSqlQuery>

#include "fixtures/DbFixture.h"
#include "masterdata/Customers.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// One row of fixture data for either table. A nullptr text column is stored as NULL through Text,
// balance is decimal text read by M, and status is 1 or 0.
struct Row {
    qint64 id;
    const char* name;
    const char* add1;  // nullptr: Null
    const char* add2;
    const char* contact;
    const char* wapn;
    const char* balance;  // nullptr: Null
    int status;
};

// CIDs 3 and 9 have the same name but for case, and 1, 2, 3 and 9 the same balance.
const Row kCustomers[] = {
    {1, "Ali Raza", "House 5, Model Town", "Lahore", "0300-1234567", "923001234567", "500", 1},
    {2, "ALINA", "Street 9", "Multan", "0321-7654321", "923217654321", "500", 1},
    {3, "ali", "Street 1", "Lahore", "0333-0000001", "923330000001", "500", 1},
    {4, "Bilal", "Kot Ali Khan", "Sialkot", "0345-0000002", "923450000002", "900", 1},
    {5, "Kamali", "Street 2", "Karachi", "0300-9999999", "923009999999", "100", 1},
    {6, "Zed 100%", "100% Road", "Quetta", "0311-0000003", "923110000003", "0", 0},
    {7, "50_50 Traders", "Block_7", "Peshawar", "0312-0000004", "923120000004", "0", 1},
    {8, "O'Brien", "Shop \"Star\"", "Gujrat", "0313-0000005", "923130000005", "0", 1},
    {9, "ALI", "C:\\Lane", "Lahore", "0314-0000006", "923140000006", "500", 0},
    {10, "علی رضا", "گلی 4، ماڈل ٹاؤن", "لاہور", "0315-0000007", "923150000007", "300", 1},
    {11, "احمد", "مکان علی", "لاہور", "0316-0000008", "923160000008", "200", 1},
    {12, "Émile Zola", "Rue de Paris", "Paris", "0317-0000009", "923170000009", "0", 1},
    {13, "Σοφία", "Οδός 1", "Αθήνα", "0318-0000010", "923180000010", "0", 1},
    {14, "Zara", "Street 3", "Alipur", "0319-0000011", "923190000011", "50", 1},
    {15, "Nadia", nullptr, nullptr, "0300-5555555", "923205555555", "0", 1},
    {16, "% Sale", "Street 4", "Lahore", "0320-0000012", "923200000012", "0", 1},
    {17, "50x50 Mart", "Street 5", "Lahore", "0322-0000013", "923220000013", "0", 1},
    {18, "Omar", "Street 6", "Lahore", "0323-0000014", "923230000014", nullptr, 1},
    {19, "Hamid", "Street 7", "Lahore", "0324-0000015", "923240000015", "-100", 1},
    {20, "Ég?t [1]*", "Street 8", "Lahore", "0325-0000016", "923250000016", "0", 1},
};

// Only id, name, add1 (written to the Add column), contact and wapn of these rows are inserted;
// the other fields are never read.
const Row kGuarantors[] = {
    {1, "Saleem", "Model Town", nullptr, "0301-0000001", "923010000001", nullptr, 0},
    {2, "Town Crier", "Elsewhere", nullptr, "0301-0000002", "923010000002", nullptr, 0},
    {3, "town", "Street 8", nullptr, "0301-0000003", "923010000003", nullptr, 0},
    {4, "Nadeem", "Near Town Hall", nullptr, "0301-0000004", "923010000004", nullptr, 0},
    {5, "A_B", "Street 9", nullptr, "0301-0000005", "923010000005", nullptr, 0},
    {6, "AxB", "Street 10", nullptr, "0301-0000006", "923010000006", nullptr, 0},
    {7, "Kashif", "Street 11", nullptr, "0300-1112223", "923001112223", nullptr, 0},
    {8, "شاہد", "چوک علی", nullptr, "0301-0000008", "923010000008", nullptr, 0},
};

// A null pointer becomes a NULL of string type, not an empty string. Other text is read as UTF-8,
// so the Urdu, Greek and accented names arrive intact.
QVariant Text(const char* text) {
    return text ? QVariant(QString::fromUtf8(text)) : QVariant(QMetaType(QMetaType::QString));
}

class SearchRules : public DbTest {
  protected:
    // Inserts the rows with plain INSERTs before each test, so the searches see exactly these
    // values. A missing balance is bound as a NULL of the integer type.
    void SetUp() override {
        DbTest::SetUp();
        for (const Row& r : kCustomers)
            db().Exec(
                QStringLiteral("INSERT INTO Customers (CID, CName, Add1, Add2, Contact, WAPN, "
                               "Balance, Status) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.id, Text(r.name), Text(r.add1), Text(r.add2), Text(r.contact), Text(r.wapn),
                 r.balance ? QVariant(M(r.balance).ToDb())
                           : QVariant(QMetaType(QMetaType::LongLong)),
                 r.status});
        // The Add column is double-quoted so it is read as a column name rather than the ADD
        // keyword.
        for (const Row& r : kGuarantors)
            db().Exec(QStringLiteral("INSERT INTO Guarantors (GNID, GName, \"Add\", Contact, WAPN) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {r.id, Text(r.name), Text(r.add1), Text(r.contact), Text(r.wapn)});
    }
    // Runs the statement with its own parameters and keeps the first column in the order the rows
    // come back. Each expected list therefore checks the grid's order as well as which rows match.
    static QList<qint64> Ids(Database& db, const Statement& s) {
        QSqlQuery q = db.Exec(s.sql, s.params);
        QList<qint64> ids;
        while (q.next()) ids << q.value(0).toLongLong();
        return ids;
    }
    QList<qint64> Customers(const char* text, StatusFilter filter = StatusFilter::All) {
        return Ids(db(), CustomerSearch(db().dialect(), QString::fromUtf8(text), filter));
    }
    QList<qint64> Guarantors(const char* text) {
        return Ids(db(), GuarantorSearch(db().dialect(), QString::fromUtf8(text)));
    }
};

// The typed text is trimmed and matched as one phrase, so "ali r" finds Ali Raza but not Kot Ali
// Khan. The characters % _ * [ and quotes match only themselves: "50_5" misses 17 (50x50), and
// "ég_t" finds nothing.
TEST_F(SearchRules, CustomersByNameStartOtherColumnsAnywhere) {
    struct Case {
        const char* text;
        QList<qint64> ids;  // in the grid's order
    };
    // For "ali": 4 matches inside its address and has the largest balance, 900. Next come 3, 9, 1
    // and 2, which share 500 and sort as ali, ALI (equal, so by number), Ali Raza, ALINA. Last is
    // 14, which matches Alipur with 50. Kamali (5) has ali only inside its name and is left out.
    const Case cases[] = {
        // Largest balance first; equal balances by the name in any case, then by number.
        {"ali", {4, 3, 9, 1, 2, 14}},
        {"ALI", {4, 3, 9, 1, 2, 14}},
        {"  aLi  ", {4, 3, 9, 1, 2, 14}},
        {"ali r", {1}},
        {"kot ali", {4}},
        {"ali khan", {4}},  // anywhere in the address
        {"amali", {}},      // inside a name does not count
        {"%", {16, 6}},
        {"_", {7}},
        {"50_5", {7}},
        {"%sale", {}},
        {"o'b", {8}},
        {"\"star\"", {8}},
        {"c:\\lane", {9}},
        {"*", {}},
        {"[", {}},
        {"0300", {1, 5, 15}},
        {"923001", {1}},
        {"علی", {10, 11}},
        {"لاہور", {10, 11}},
        {"émile", {12}},
        {"ÉMILE ZOLA", {12}},
        {"zola", {}},
        {"σοφ", {13}},
        {"ΣΟΦΊΑ", {13}},
        {"αθήνα", {13}},
        {"ég?t [1]*",
         {20}},  // a letter in other cases, with characters that are patterns elsewhere
        {"ég_t", {}},
        {"é%", {}},
        {"zzz", {}},
    };
    // The text is streamed into the failure message so a mismatch names its case.
    for (const Case& c : cases) EXPECT_EQ(Customers(c.text), c.ids) << c.text;
}

// With no text every row comes back: balances from 900 down to -100, then 18, whose balance is
// NULL. Among the zero balances names run in character order, so 50_50 precedes 50x50, and Zed
// precedes the names starting with É or a Greek letter.
TEST_F(SearchRules, CustomersOrderAndStatusFilter) {
    // No balance comes after every balance, a negative one included.
    EXPECT_EQ(Customers(""), (QList<qint64>{4, 3,  9,  1, 2, 10, 11, 5,  14, 16,
                                            7, 17, 15, 8, 6, 20, 12, 13, 19, 18}));
    EXPECT_EQ(Customers("   "), Customers(""));
    // The filter only drops rows. The status 0 rows, 9 and 6, are the non-active ones, and the
    // active list is the ali list without 9.
    EXPECT_EQ(Customers("ali", StatusFilter::Active), (QList<qint64>{4, 3, 1, 2, 14}));
    EXPECT_EQ(Customers("ali", StatusFilter::NonActive), (QList<qint64>{9}));
    EXPECT_EQ(Customers("", StatusFilter::NonActive), (QList<qint64>{9, 6}));
}

TEST_F(SearchRules, GuarantorsByNameStartOtherColumnsAnywhere) {
    // Guarantors carry no balance, so the order is by name in any case: A_B, AxB, Kashif, Nadeem,
    // Saleem, town, Town Crier, and the Urdu name last.
    EXPECT_EQ(Guarantors(""), (QList<qint64>{5, 6, 7, 4, 1, 3, 2, 8}));
    // The address matches anywhere (Model Town, Near Town Hall) and the names from their start;
    // the order stays by name.
    EXPECT_EQ(Guarantors("town"), (QList<qint64>{4, 1, 3, 2}));
    EXPECT_EQ(Guarantors("TOWN C"), (QList<qint64>{2}));
    EXPECT_EQ(Guarantors("a_b"), (QList<qint64>{5}));
    EXPECT_EQ(Guarantors("0300"), (QList<qint64>{7}));
    EXPECT_EQ(Guarantors("علی"), (QList<qint64>{8}));
    EXPECT_EQ(Guarantors("%"), (QList<qint64>{}));
}

}  // namespace
