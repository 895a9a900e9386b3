// The bank register: codes, the checks of a save, updates, deletion and the bank list report.
#include <QSqlQuery>

#include "app/Session.h"
#include "core/BankFixture.h"
#include "data/DataAccess.h"
#include "reports/Report.h"

using namespace vantora;
using namespace vantora::test;

namespace {

using BankRegister = BankTest;

// Only the first box left blank is reported, so the loop can show that the checks run in the order
// of the form.
TEST_F(BankRegister, SaveChecksEveryBoxInTheOrderOfTheForm) {
    BankInput full;
    full.code = QStringLiteral("1");
    full.name = QStringLiteral("Habib Bank");
    full.accountNo = QStringLiteral("0012");
    full.accountTitle = QStringLiteral("Qasim");
    full.contact = QStringLiteral("042");
    struct Case {
        // A member pointer lets one loop blank any of the five text boxes.
        QString BankInput::*box;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {{&BankInput::code, "SNO", "Text1"},
                          {&BankInput::name, "Name", "Text2"},
                          {&BankInput::accountNo, "Ac/No", "Text3"},
                          {&BankInput::accountTitle, "Title", "Text11"},
                          {&BankInput::contact, "Contact", "Text4"}};
    // Each box blank in turn, and every box after it blank as well: the first one is named.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].title);
        BankInput in = full;
        // Blanking box i and every box after it, with the earlier boxes full, makes box i the
        // first blank one, so its title and focus are expected. Two spaces count as blank.
        for (size_t j = i; j < std::size(cases); ++j) in.*cases[j].box = QStringLiteral("  ");
        const auto refusal = ValidateBank(in);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->icon, Icon::Error);
        EXPECT_EQ(refusal->text, QStringLiteral("Enter the Box please"));
        EXPECT_EQ(refusal->title, QLatin1String(cases[i].title));
        EXPECT_EQ(refusal->focus, QLatin1String(cases[i].focus));
    }
    EXPECT_FALSE(ValidateBank(full));
    // A 256-character name is refused with the focus on the name box, even though it is not blank.
    BankInput tooLong = full;
    tooLong.name = QString(256, u'x');
    ASSERT_TRUE(ValidateBank(tooLong));
    EXPECT_EQ(ValidateBank(tooLong)->focus, QStringLiteral("Text2"));
}

TEST_F(BankRegister, NewBanksTakeTheNextCodeAndLoadedOnesAreUpdated) {
    // An empty table starts codes at 1, and each AddBank returns the code it saved.
    EXPECT_EQ(NextBankCode(db()), 1);
    EXPECT_EQ(AddBank(QStringLiteral("Habib Bank")), 1);
    // The apostrophe checks that a quote in the name is stored and read back as typed.
    EXPECT_EQ(AddBank(QStringLiteral("Meezan O'Bank")), 2);

    // A form that still shows a code another workstation has taken meanwhile adds a new bank.
    BankInput stale = *LoadBank(db(), 2);
    // With isNew set, the save takes the next free code, 3, instead of writing over bank 2, whose
    // code the form still shows.
    stale.isNew = true;
    stale.name = QStringLiteral("Allied Bank");
    EXPECT_EQ(SaveBank(db(), stale), 3);

    BankInput loaded = *LoadBank(db(), 2);
    EXPECT_EQ(loaded.name, QStringLiteral("Meezan O'Bank"));
    loaded.name = QStringLiteral("Meezan Bank");
    // The surrounding spaces are dropped on save. A box left unchanged, such as the title, keeps
    // its stored value.
    loaded.contact = QStringLiteral(" 0300-1111111 ");
    EXPECT_EQ(SaveBank(db(), loaded), 2);
    const BankInput again = *LoadBank(db(), 2);
    EXPECT_EQ(again.name, QStringLiteral("Meezan Bank"));
    EXPECT_EQ(again.contact, QStringLiteral("0300-1111111"));
    EXPECT_EQ(again.accountTitle, QStringLiteral("Qasim Electronics"));
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Bank"), QStringLiteral("1=1")), 3);

    // List items are ordered by code, with code and name joined by six spaces. BankFromItem reads
    // the leading code back and gives 0 for an empty item.
    EXPECT_EQ(BankListItems(db()), (QStringList{QStringLiteral("1      Habib Bank"),
                                                QStringLiteral("2      Meezan Bank"),
                                                QStringLiteral("3      Allied Bank")}));
    EXPECT_EQ(BankFromItem(QStringLiteral("12345      Big Bank")), 12345);
    EXPECT_EQ(BankFromItem(QString()), 0);
}

TEST_F(BankRegister, OnlyAChosenBankWithoutTransactionsIsDeleted) {
    const qint64 used = AddBank(QStringLiteral("Habib Bank"));
    const qint64 free = AddBank(QStringLiteral("Meezan Bank"));
    Deposit(used, QStringLiteral("500"));
    const struct {
        qint64 code;
        const char* text;
        const char* focus;
    } refused[] = {
        {0, "Enter a valid Bank  please", "Text2"},  // nothing chosen: never a bank by default
        {7, "Enter a valid Bank  please", "Text2"},
        {used, "Bank Can not be deleted. Some records are attached to the Bank.", ""},
    };
    // Code 0 and an unknown code are refused as no valid bank, with the focus on the name box. A
    // bank with a transaction is refused with no focus. DeleteBank throws for each of these too,
    // so the delete makes its own check rather than relying on the caller.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.code);
        const auto refusal = CheckBankDeletable(db(), c.code);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QLatin1String(c.text));
        EXPECT_EQ(refusal->title, QStringLiteral("Bank"));
        EXPECT_EQ(refusal->focus, QLatin1String(c.focus));
        EXPECT_THROW(DeleteBank(db(), c.code), DbError);
    }
    // Only the bank without entries is removed. The used bank can still be loaded afterwards.
    EXPECT_FALSE(CheckBankDeletable(db(), free));
    DeleteBank(db(), free);
    EXPECT_FALSE(LoadBank(db(), free));
    EXPECT_TRUE(LoadBank(db(), used));
}

TEST_F(BankRegister, BankListReportTotalsTheBalances) {
    const qint64 habib = AddBank(QStringLiteral("Habib Bank"));
    const qint64 meezan = AddBank(QStringLiteral("Meezan Bank"));
    AddBank(QStringLiteral("Empty Bank"));
    Deposit(habib, QStringLiteral("1500"));
    Deposit(meezan, QStringLiteral("250"));
    // Balances come to 1500, 250 - 1000 = -750, and 0 for the bank with no entries. The Balance
    // total is 1500 - 750 = 750.
    Withdraw(meezan, QStringLiteral("1000"));
    Session session;
    session.businessName = QStringLiteral("Qasim Electronics");
    const Report report = rptBank(db(), session, DataDir());
    EXPECT_EQ(report.title, QStringLiteral("BANK  LIST"));
    EXPECT_TRUE(report.showHeader);
    EXPECT_EQ(report.header.businessName, QStringLiteral("Qasim Electronics"));
    QStringList headings;
    for (const ReportColumn& column : report.columns) headings << column.heading;
    EXPECT_EQ(headings,
              (QStringList{"Code", "Name", "Account No.", "Title", "Contact", "Balance"}));
    const QList<QStringList> expected = {
        {"1", "Habib Bank", "0012-345678", "Qasim Electronics", "042-1234567", "1,500"},
        {"2", "Meezan Bank", "0012-345678", "Qasim Electronics", "042-1234567", "-750"},
        {"3", "Empty Bank", "0012-345678", "Qasim Electronics", "042-1234567", "0"}};
    ASSERT_EQ(report.rows.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < report.columns.size(); ++c)
            cells << FormatCell(report.rows[r][c], report.columns[c].format);
        EXPECT_EQ(cells, expected[r]);
    }
    EXPECT_EQ(ColumnTotalText(report, 5), QStringLiteral("750"));
    // The Code column is not totalled.
    EXPECT_TRUE(ColumnTotalText(report, 0).isEmpty());
}

}  // namespace
