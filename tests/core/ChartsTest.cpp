// The dashboard's chart pages: the figures each reads, the file each writes (and its "no data"
// page), typed names that stay text, and the chart library put beside the database.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "common/DateFormats.h"
#include "deals/Balances.h"
#include "fixtures/DbFixture.h"
#include "recovery/RecoverySplit.h"
#include "reports/ChartData.h"
#include "reports/ChartFiles.h"
#include "reports/ChartPages.h"
#include "reports/InstallmentsDue.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Fails the test without stopping it when the file cannot be opened, then returns whatever could
// be read. Latin-1 is enough because every page is checked to be plain ASCII.
QString Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromLatin1(file.readAll());
}

// The values of a dataset of the page: "label: 'Expenses',data: [1,2]" gives "1,2".
QString Dataset(const QString& page, const QString& label) {
    // The label is escaped so that its quotes and spaces match literally. The group takes
    // everything up to the first closing bracket, and with no match the captured text is empty.
    const QRegularExpression data(QRegularExpression::escape(label) +
                                  QStringLiteral(",\\s*data:\\s*\\[([^\\]]*)\\]"));
    return data.match(page).captured(1);
}

// The first "labels: [...]" list of the page without its brackets, so "labels: [\"Jan\",\"Feb\"]"
// gives "\"Jan\",\"Feb\"".
QString Labels(const QString& page) {
    static const QRegularExpression labels(QStringLiteral("labels:\\s*\\[([^\\]]*)\\]"));
    return labels.match(page).captured(1);
}

TEST(ChartPages, MonthLabelsAndOnePlainLine) {
    // A month outside 1 to 12, or text that is not a year and month, comes back as given:
    // "2025-13" gives "13" and "x" stays "x".
    const std::pair<const char*, const char*> cases[] = {{"2025-01", "Jan"}, {"2025-09", "Sep"},
                                                         {"2024-12", "Dec"}, {"2025-13", "13"},
                                                         {"2025-00", "00"},  {"x", "x"}};
    for (const auto& c : cases)
        EXPECT_EQ(MonthLabel(QLatin1String(c.first)), QLatin1String(c.second)) << c.first;

    // Every page is one line of plain ASCII, whatever the names in it.
    DueRow row;
    // The name holds a non-ASCII letter, quotes, markup and a line break, and each must come out
    // as an entity so that the page stays one ASCII line.
    row.name = QStringLiteral("Zoë \"Z\" <b>Khan</b>\n");
    row.contact = QStringLiteral("0300 & 0301");
    row.outstanding = M("12345.6");
    row.monthsDue = 3;
    const QString due = DuePaymentsPage({row});
    // The no-data pages go through the same one-line ASCII check as the pages with figures.
    for (const QString& page :
         {due, CapitalPage({{row.name, M("10")}}), MonthlyDealsPage(2025, {}),
          MonthlyProfitNoDataPage(2025), CapitalNoDataPage(), MonthlyDealsNoDataPage(2024)}) {
        EXPECT_FALSE(page.contains(QLatin1Char('\n')));
        // ASSERT ends the test at the first character at or above 0x7f, so a bad page is reported
        // once rather than once per character.
        for (const QChar c : page) ASSERT_LT(c.unicode(), 0x7f);
    }
    // The letter becomes its code point &#235;, the quotes and angle brackets become named
    // entities, and the trailing line break becomes &#10;.
    EXPECT_TRUE(due.contains(QStringLiteral(
        "<span class='name'>Zo&#235; &quot;Z&quot; &lt;b&gt;Khan&lt;/b&gt;&#10;</span>")));
    // 12345.6 is shown rounded to whole rupees with a thousands comma, "Rs. 12,346", and the
    // ampersand of the contact is escaped.
    EXPECT_TRUE(
        due.contains(QStringLiteral("<span class='amt'>Rs. 12,346</span><br><span "
                                    "class='contact'>0300 &amp; 0301</span><br>")));
    EXPECT_TRUE(due.contains(QStringLiteral("Last Recovery : Never<br>Due Months : 3</div>")));
}

class Charts : public DbTest {
  protected:
    // Every holder gets the same role, share and status; only the opening deposit differs, dated 1
    // Jan 2025 at 9:00.
    void Holder(qint64 shid, const QString& name, const char* deposit) {
        db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, Status) "
                                 "VALUES (?, ?, 2, 50, 1)"),
                  {shid, name});
        db().Exec(
            QStringLiteral(
                "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, ?, ?, 0)"),
            {QDateTime(QDate(2025, 1, 1), QTime(9, 0)), shid, M(deposit).ToDb()});
    }
    // Each expense is stamped 10:00 on its day, so only the day decides its month and year.
    void Expense(const QDate& day, const char* amount) {
        db().Exec(QStringLiteral("INSERT INTO Expenses (dat, HID, Details, Amount, UID, RefNo) "
                                 "VALUES (?, 0, 'x', ?, 1, 0)"),
                  {QDateTime(day, QTime(10, 0)), M(amount).ToDb()});
    }
    // A recovery with its split stored, as posting writes it.
    void Recovery(qint64 dlid, const QDate& day, const char* amount) {
        // The recovery line is written first. Its split is then computed on the deal fixture's
        // terms (10000 financed, 933 a month over 12) and stored on the row whose VNo the line
        // returned.
        const qint64 vno =
            AddLine(dlid, 1, 2, Money(), M(amount), ToSqlDateTime(QDateTime(day, QTime(15, 0))));
        const RecoverySplit split = SplitRecovery(M(amount), M("10000"), M("933"), 12);
        db().Exec(QStringLiteral("UPDATE CustAcc SET Principal=?, Profit=? WHERE VNo=?"),
                  {split.principal.ToDb(), split.profit.ToDb(), vno});
    }
    // Every chart test looks for its files in the folder derived from the data directory, not in a
    // path of its own.
    QString Folder() const { return ChartsFolder(DataDir()); }
};

TEST_F(Charts, MonthlyProfitOfAYearAndOfAllYears) {
    AddCustomer(1);
    AddDeal(1, 1, 1);  // financed 10000 over 12 x 933: every 933 received carries 99.67 profit
    Recovery(1, QDate(2025, 2, 5), "933");
    Recovery(1, QDate(2025, 2, 25), "933");
    // This 2024 recovery must stay out of the 2025 chart but appear in the chart of all years.
    Recovery(1, QDate(2024, 2, 5), "933");
    // A recovery posted before its split was stored counts the same profit.
    AddLine(1, 1, 2, Money(), M("933"), QStringLiteral("2025-04-05 10:00:00"));
    // 120.4 shows as 120 in the whole-rupee datasets. The 2023 expense counts only in the
    // all-years chart.
    Expense(QDate(2025, 1, 15), "120.4");
    Expense(QDate(2025, 2, 15), "50");
    Expense(QDate(2023, 7, 1), "10");

    // A year with figures is written to "MonthlyProfit_<year>.htm", while the no-data page of the
    // same year drops the underscore.
    const QString path = WriteMonthlyProfitChart(db(), DataDir(), QStringLiteral("bar"), 2025);
    EXPECT_EQ(path, QDir(Folder()).filePath(QStringLiteral("MonthlyProfit_2025.htm")));
    const QString page = Read(path);
    // The file ends in one line break even though the page itself is a single line.
    EXPECT_TRUE(page.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(page.startsWith(QStringLiteral(
        "<html><head><meta http-equiv='X-UA-Compatible' content='IE=edge' /><style>")));
    EXPECT_TRUE(page.contains(
        QStringLiteral("<script src='../Chart.bundle.min.js'></script></head><body>")));
    // Only months with a recovery or an expense get a label: Jan has an expense only, Feb has
    // both, and Apr has a recovery only. Mar has neither and is left out.
    EXPECT_EQ(Labels(page), QStringLiteral("\"Jan\",\"Feb\",\"Apr\""));
    // The months without recoveries show a profit of 0 and a net loss.
    EXPECT_EQ(Dataset(page, QStringLiteral("'Gross Profit'")), QStringLiteral("0,199,100"));
    EXPECT_EQ(Dataset(page, QStringLiteral("'Expenses'")), QStringLiteral("120,50,0"));
    // Net is gross less expenses before rounding: Jan is 0 - 120.4, giving -120, and Feb is 199.33
    // - 50, giving 149.
    EXPECT_EQ(Dataset(page, QStringLiteral("'Net Profit'")), QStringLiteral("-120,149,100"));
    // The three dataset colours appear in the order gross profit, expenses, net profit.
    EXPECT_LT(page.indexOf(QStringLiteral("'#5470c6'")), page.indexOf(QStringLiteral("'#ee6666'")));
    EXPECT_LT(page.indexOf(QStringLiteral("'#ee6666'")), page.indexOf(QStringLiteral("'#3ba272'")));

    // The figures are read directly and compared against the split's exact profit rather than the
    // rounded chart text; index 1 is Feb and index 2 is Apr.
    const std::vector<ProfitMonth> months = ReadMonthlyProfit(db(), 2025);
    ASSERT_EQ(months.size(), 3u);
    const Money profit = SplitRecovery(M("933"), M("10000"), M("933"), 12).profit;
    EXPECT_EQ(months[1].grossProfit, profit + profit);
    EXPECT_EQ(months[2].grossProfit, profit);

    // Every year: labels repeat and run by year and month.
    const QString all = Read(WriteMonthlyProfitChart(db(), DataDir(), QStringLiteral("bar"), 0));
    EXPECT_TRUE(QFile::exists(QDir(Folder()).filePath(QStringLiteral("MonthlyProfit_All.htm"))));
    // Year 0 means every year: Jul 2023 (the expense), Feb 2024 (the recovery), then Jan, Feb and
    // Apr 2025, with no year in the labels.
    EXPECT_EQ(Labels(all), QStringLiteral("\"Jul\",\"Feb\",\"Jan\",\"Feb\",\"Apr\""));
}

TEST_F(Charts, NoDataPagesNameTheirYear) {
    // Removing the folder first proves that the no-data profit page creates it too.
    QDir(Folder()).removeRecursively();  // the profit chart makes its folder
    const QString none = WriteMonthlyProfitChart(db(), DataDir(), QStringLiteral("bar"), 2025);
    // The no-data page is "MonthlyProfit2025.htm", beside the "MonthlyProfit_2025.htm" a year with
    // figures gets rather than in its place.
    EXPECT_EQ(none, QDir(Folder()).filePath(QStringLiteral("MonthlyProfit2025.htm")));
    EXPECT_TRUE(Read(none).contains(
        QStringLiteral("<div class='title'>No Profit Data Available</div><div class='msg'>No "
                       "transactions were found for the selected "
                       "period.</div><div class='yr'>Year : 2025</div>")));
    // For every year (0), the no-data page drops its year line and is named "MonthlyProfit0.htm".
    const QString all = Read(WriteMonthlyProfitChart(db(), DataDir(), QStringLiteral("bar"), 0));
    EXPECT_FALSE(all.contains(QStringLiteral("Year :")));
    EXPECT_TRUE(QFile::exists(QDir(Folder()).filePath(QStringLiteral("MonthlyProfit0.htm"))));

    // With no share holders, the capital page is named by the year alone; with holders, as in the
    // next test, it is named by year and month.
    const QString capital = WriteCapitalChart(db(), DataDir(), QDate(2025, 3, 9));
    EXPECT_EQ(capital, QDir(Folder()).filePath(QStringLiteral("PieChart_2025.htm")));
    EXPECT_TRUE(Read(capital).contains(
        QStringLiteral("<h2>?? No Data Available</h2><p>No Share holders data found</p>")));
    // The deals no-data page has one fixed name whatever the year; the year appears only in its
    // text.
    const QString deals = WriteMonthlyDealsChart(db(), DataDir(), 2024);
    EXPECT_EQ(deals, QDir(Folder()).filePath(QStringLiteral("SaleHorizontalBar.htm")));
    EXPECT_TRUE(
        Read(deals).contains(QStringLiteral("<h2>?? No Data Available</h2><p>2024</p><p>No Deals "
                                            "data found for the selected year</p>")));
    // Neither no-data page contains a script tag.
    for (const QString& page : {Read(capital), Read(deals)})
        EXPECT_FALSE(page.contains(QStringLiteral("<script")));

    // An empty due list still writes the page, with its title and an empty ticker.
    const QString due = Read(WriteDuePayments(DataDir(), std::vector<DueRow>{}));
    EXPECT_TRUE(
        due.contains(QStringLiteral("<div class='title'>Due Payments</div><marquee direction='up' "
                                    "scrollamount='2' behavior='scroll' "
                                    "class='news'></marquee></body></html>")));
}

TEST_F(Charts, CapitalOfEveryShareHolderLargestFirst) {
    // Leading and trailing spaces are trimmed from the label, and the inner quotes are escaped
    // with backslashes.
    Holder(1, QStringLiteral("  Ali \"Bhai\" Khan "), "5000");
    Holder(2, QStringLiteral("Omar</script><script>alert(1)//"), "7000.5");
    Holder(3, QStringLiteral("Ali Khan"), "3000");
    Holder(4, QStringLiteral("Ali Khan"), "2000");  // the same name twice: two slices
    // Holder 5 deposits 1000 and then withdraws it, leaving a zero balance that gets no slice.
    Holder(5, QStringLiteral("Withdrawn"), "1000");
    db().Exec(
        QStringLiteral(
            "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, 5, 0, ?)"),
        {QDateTime(QDate(2025, 2, 1), QTime(9, 0)), M("1000").ToDb()});

    const QString path = WriteCapitalChart(db(), DataDir(), QDate(2025, 3, 9));
    // A chart with data is named by the year and month of the given day: 9 Mar 2025 gives
    // "PieChart_2025_03.htm".
    EXPECT_EQ(path, QDir(Folder()).filePath(QStringLiteral("PieChart_2025_03.htm")));
    const QString page = Read(path);
    EXPECT_EQ(Labels(page),
              QStringLiteral("\"Omar\\u003c/script\\u003e\\u003cscript\\u003ealert(1)//\","
                             "\"Ali \\\"Bhai\\\" Khan\",\"Ali Khan\",\"Ali Khan\""));
    // Slices run largest first, 7000.50, 5000.00, 3000.00 and 2000.00, each with two decimals.
    EXPECT_TRUE(page.contains(QStringLiteral("datasets:[{data:[7000.50,5000.00,3000.00,2000.00]")));
    EXPECT_TRUE(page.contains(QStringLiteral("type:'doughnut',")));
    EXPECT_TRUE(page.contains(QStringLiteral("cutoutPercentage:65,")));
    EXPECT_FALSE(page.contains(QStringLiteral("</script><script>alert")));
}

TEST_F(Charts, DealsPerMonthOfTheYear) {
    AddCustomer(1);
    // Each deal is added, then moved to its day at 18:00, so late-evening dates test the year
    // edges.
    const auto deal = [this](qint64 dlid, const QDate& day, int status) {
        AddDeal(dlid, 1, status);
        db().Exec(QStringLiteral("UPDATE Deals SET DlDate=? WHERE DLID=?"),
                  {QDateTime(day, QTime(18, 0)), dlid});
    };
    deal(1, QDate(2025, 1, 31), 1);
    deal(2, QDate(2025, 1, 1), 0);  // every status counts
    deal(3, QDate(2025, 12, 31), 2);
    // 31 Dec 2024 and 1 Jan 2026 fall just outside 2025 and must not be counted.
    deal(4, QDate(2024, 12, 31), 1);
    deal(5, QDate(2026, 1, 1), 1);

    const QString path = WriteMonthlyDealsChart(db(), DataDir(), 2025);
    // With data the file is "DealsChart<year>.htm", unlike the fixed no-data name.
    EXPECT_EQ(path, QDir(Folder()).filePath(QStringLiteral("DealsChart2025.htm")));
    const QString page = Read(path);
    EXPECT_EQ(
        Labels(page),
        QStringLiteral("\"Jan\",\"Feb\",\"Mar\",\"Apr\",\"May\",\"Jun\",\"Jul\",\"Aug\",\"Sep\","
                       "\"Oct\",\"Nov\",\"Dec\""));
    // All twelve months appear even when empty: Jan counts deals 1 and 2, and Dec counts deal 3.
    EXPECT_TRUE(page.contains(QStringLiteral("label:'Deals',data:[2,0,0,0,0,0,0,0,0,0,0,1]")));
    EXPECT_TRUE(page.contains(QStringLiteral("text:'Monthly Deals - 2025',fontSize:18")));
    // The library is loaded before the style.
    EXPECT_LT(page.indexOf(QStringLiteral("Chart.bundle.min.js")),
              page.indexOf(QStringLiteral("<style>")));
}

TEST_F(Charts, DuePaymentsListTheDueTable) {
    AddCustomer(1, QStringLiteral("Bilal"));
    AddDeal(1, 1, 1);  // first installment 5 Feb 2025, 933 a month
    // The opening line of 11200 is dated before the first installment.
    AddLine(1, 1, 0, M("11200"), Money(), QStringLiteral("2025-01-03 09:00:00"));
    // Bilal's one payment of 933 on 6 Feb lowers what he owes and sets his last recovery date.
    AddLine(1, 1, 2, Money(), M("933"), QStringLiteral("2025-02-06 10:00:00"));
    AddCustomer(2, QStringLiteral("Asad"));
    AddDeal(2, 2, 1);
    AddLine(2, 2, 0, M("11200"), Money(), QStringLiteral("2025-01-03 09:00:00"));
    db().Exec(QStringLiteral("UPDATE Customers SET Contact='0321-5556667' WHERE CID=2"));
    // The stored balances are refreshed before the report reads them.
    UpdateDealBalance(db(), 1, 1);
    UpdateDealBalance(db(), 2, 2);
    // By 5 Apr 2025 three installments of 933 are due (Feb, Mar, Apr). Asad owes 3 x 933 = 2799
    // over 3 months, and Bilal owes 2799 - 933 = 1866 over 2.
    const QString page =
        Read(WriteDuePayments(DataDir(), BuildDefaultReport(db(), QDate(2025, 4, 5))));
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<div class='item'><span class='name'>Asad</span><span class='amt'>Rs. 2,799</span><br>"
        "<span class='contact'>0321-5556667</span><br>Last Recovery : Never<br>Due Months : 3</div>"
        "<div class='item'><span class='name'>Bilal</span><span class='amt'>Rs. 1,866</span><br>"
        "<span class='contact'></span><br>Last Recovery : 06-Feb-2025<br>Due Months : "
        "2</div></marquee>")));

    // The dashboard's ticker shows the first items and says how many more the reports list.
    const QString shortened =
        Read(WriteDuePayments(DataDir(), ReadDueListHead(db(), QDate(2025, 4, 5), 1)));
    // A limit of 1 keeps Asad, the first item of the full list, and leaves Bilal to the closing
    // count.
    EXPECT_TRUE(shortened.contains(QStringLiteral("<span class='name'>Asad</span>")));
    EXPECT_FALSE(shortened.contains(QStringLiteral("<span class='name'>Bilal</span>")));
    EXPECT_TRUE(shortened.contains(QStringLiteral(
        "<div class='item'>... and 1 more: Reports, Installment Due</div></marquee>")));
}

TEST_F(Charts, LibraryIsPutBesideTheDatabase) {
    // An empty return means the library was installed.
    ASSERT_EQ(InstallChartLibrary(DataDir()), QString());
    const QString path = QDir(DataDir()).filePath(QStringLiteral("Database/Chart.bundle.min.js"));
    QFile library(path);
    ASSERT_TRUE(library.open(QIODevice::ReadOnly));
    const QByteArray text = library.readAll();
    // The header and a size over 100000 bytes show that the full bundle was written.
    EXPECT_TRUE(text.startsWith("/*!\n * Chart.js v2.9.4")) << text.left(40).toStdString();
    EXPECT_GT(text.size(), 100000);
    library.close();
    // A damaged copy is put right; the pages find it one folder up from theirs.
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("broken");
    damaged.close();
    // Installing again replaces the six-byte damaged copy with the full library, the same size as
    // before.
    ASSERT_EQ(InstallChartLibrary(DataDir()), QString());
    EXPECT_EQ(QFileInfo(path).size(), text.size());
    // The charts folder lies directly inside the folder holding the library, so the pages'
    // "../Chart.bundle.min.js" reaches it.
    EXPECT_TRUE(
        QFileInfo(QDir(ChartsFolder(DataDir())).filePath(QStringLiteral("../Chart.bundle.min.js")))
            .isFile());
}

}  // namespace
