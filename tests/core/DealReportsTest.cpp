/*
 * Tests the deal list, the deal search grid, the deals-list report and the printed agreement,
 * using deals saved through SaveDeal. SetUp adds the business record and a second customer whose
 * father's name, address and CNIC give the list search more than a name to match. Column runs a
 * statement and formats one column by its declared kind, and Cell reads a report's first row by
 * heading. The agreement test stores pictures in the data directory. It then reads the saved QR
 * code back with the external zbarimg tool and checks its text.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include "core/DealFixture.h"
#include "deals/Agreement.h"
#include "deals/DealReports.h"
#include "deals/DealSearch.h"
#include "deals/DealStatus.h"
#include "masterdata/Pictures.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class DealReports : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        Business();
        Customer(2, QStringLiteral("Zahid"));
        // These fields of customer 2 are the ones the list search below reaches with "KARIM",
        // "garden" and "1111111".
        db().Exec(
            QStringLiteral("UPDATE Customers SET FName='Karim', Add1='House 5 Garden Town', "
                           "CNIC='35201-1111111-1' WHERE CID=2"));
    }
    // A deal of the customer on the day, with the product; returns its number.
    qint64 Deal(qint64 cid, const QDate& date, const QString& product = QStringLiteral("Fridge")) {
        // Each deal gets a fresh invoice of its own customer, so no two deals share an invoice.
        DealInput in = NewDeal(cid, Invoice(cid));
        in.date = date;
        in.product = product;
        return SaveDeal(db(), session_, in);
    }
    QStringList Column(const Statement& s, int column = 0) {
        // Checks that the statement declares one kind per returned column, then runs it again to
        // read the values.
        CheckColumnKinds(s, db().Exec(s.sql, s.params).record().count());
        QStringList values;
        QSqlQuery q = db().Exec(s.sql, s.params);
        while (q.next()) values << ColumnText(q.value(column), s.kinds[column]);
        return values;
    }
    // nth counts matches of the heading from 1, so repeated headings such as "Affirmation:" can be
    // told apart. "<no column>" is returned when the heading occurs fewer than nth times, which
    // tests use to see that a part is hidden.
    QString Cell(const Report& r, const char* heading, int nth = 1) {
        for (int c = 0; c < r.columns.size(); ++c) {
            if (r.columns[c].heading == QLatin1String(heading) && --nth == 0)
                return FormatCell(r.rows.value(0).value(c), r.columns[c].format);
        }
        return QStringLiteral("<no column>");
    }
    // A small picture stored as the record's picture of the kind.
    void Photo(int kind, qint64 key, QRgb colour) {
        // A 24x16 image of one colour is saved as a PNG in the data directory. StorePicture is
        // expected to return a false value on success.
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(colour);
        const QString path =
            QDir(DataDir()).filePath(QStringLiteral("photo%1_%2.png").arg(kind).arg(key));
        ASSERT_TRUE(image.save(path));
        ASSERT_FALSE(StorePicture(db(), kind, key, path));
    }
};

}  // namespace

TEST_F(DealReports, ListOfDealsByDatesAndSearchTextNewestFirst) {
    const qint64 d1 = Deal(1, QDate(2025, 1, 31), QStringLiteral("Fridge"));
    const qint64 d2 = Deal(2, QDate(2025, 2, 1), QStringLiteral("LED 50% off"));
    const qint64 d3 = Deal(1, QDate(2025, 3, 31), QStringLiteral("Washing machine"));
    // The default range is 1 Jan to 31 Mar 2025, which takes in all three deals.
    const auto list = [&](const char* text, QDate from = QDate(2025, 1, 1),
                          QDate to = QDate(2025, 3, 31)) {
        return Column(DealList(db().dialect(), from, to, QLatin1String(text)));
    };
    EXPECT_EQ(list(""),
              QStringList({QString::number(d3), QString::number(d2), QString::number(d1)}));
    // A one-day range finds the deal made on that day, so both ends of the range are included.
    EXPECT_EQ(list("", QDate(2025, 2, 1), QDate(2025, 2, 1)), QStringList({QString::number(d2)}));
    EXPECT_EQ(list("", QDate(2025, 1, 31), QDate(2025, 1, 31)), QStringList({QString::number(d1)}));
    EXPECT_EQ(list("zah"), QStringList({QString::number(d2)}));      // name from its start
    EXPECT_EQ(list("KARIM"), QStringList({QString::number(d2)}));    // father's name
    EXPECT_EQ(list("ahid"), QStringList());                          // not inside the name
    EXPECT_EQ(list("garden"), QStringList({QString::number(d2)}));   // address anywhere
    EXPECT_EQ(list("1111111"), QStringList({QString::number(d2)}));  // CNIC anywhere
    EXPECT_EQ(list("machine"), QStringList({QString::number(d3)}));  // product anywhere
    EXPECT_EQ(list("50%"), QStringList({QString::number(d2)}));
    // "%" is matched literally, so only the product "LED 50% off" contains it.
    EXPECT_EQ(list("%"), QStringList({QString::number(d2)}));  // taken literally
    const Statement s = DealList(db().dialect(), QDate(2025, 1, 1), QDate(2025, 3, 31), QString());
    // Column 1 is the date as dd-MMM-yyyy, and column 17 holds the status text, "Running" for a
    // new deal.
    EXPECT_EQ(Column(s, 1).first(), QStringLiteral("31-Mar-2025"));
    EXPECT_EQ(Column(s, 17).first(), QStringLiteral("Running"));
    // For 17 Mar 2025 the list starts on 1 Dec 2024.
    EXPECT_EQ(DealListStart(QDate(2025, 3, 17)), QDate(2024, 12, 1));
}

TEST_F(DealReports, SearchAndReportFiltersByCustomerAndStatus) {
    const qint64 d1 = Deal(1, QDate(2025, 1, 10));
    const qint64 d2 = Deal(2, QDate(2025, 1, 11));
    const qint64 d3 = Deal(1, QDate(2025, 1, 12));
    const qint64 d4 = Deal(2, QDate(2025, 1, 13));
    ChangeDealStatus(db(), session_, d1, kCancelled);
    ChangeDealStatus(db(), session_, d2, kDefaulted);
    // The status is set directly to 2, which the Completed filter picks up.
    db().Exec(QStringLiteral("UPDATE Deals SET Status=2 WHERE DLID=?"), {d3});
    // Customer 0 means every customer, and both ends of January are included.
    const auto ids = [&](qint64 customer, DealStatusFilter status) {
        return Column(DealSearchGrid({QDate(2025, 1, 1), QDate(2025, 1, 31), customer, status}))
            .join(QLatin1Char(' '));
    };
    const auto n = [](qint64 a) { return QString::number(a); };
    EXPECT_EQ(ids(0, DealStatusFilter::All),
              QStringList({n(d4), n(d3), n(d2), n(d1)}).join(QLatin1Char(' ')));
    EXPECT_EQ(ids(0, DealStatusFilter::Running), n(d4));
    EXPECT_EQ(ids(0, DealStatusFilter::Completed), n(d3));
    EXPECT_EQ(ids(0, DealStatusFilter::Defaulted), n(d2));
    EXPECT_EQ(ids(0, DealStatusFilter::Cancelled), n(d1));
    EXPECT_EQ(ids(1, DealStatusFilter::All), n(d3) + QLatin1Char(' ') + n(d1));
    EXPECT_EQ(ids(2, DealStatusFilter::Defaulted), n(d2));

    const QStringList choices = DealCustomerChoices(db(), QStringLiteral("z"));
    // A blank entry comes first, then the name padded and the customer number. CustomerOfChoice
    // reads that number back, and 0 from the blank entry.
    EXPECT_EQ(choices, QStringList({"        ", "Zahid      2"}));
    EXPECT_EQ(CustomerOfChoice(choices[1]), 2);
    EXPECT_EQ(CustomerOfChoice(choices[0]), 0);
    // Empty text lists the blank entry and both customers.
    EXPECT_EQ(DealCustomerChoices(db(), QString()).size(), 3);

    Report r =
        rptDealsList(db(), session_, DataDir(),
                     {QDate(2025, 1, 1), QDate(2025, 1, 31), 2, DealStatusFilter::All}, choices[1]);
    EXPECT_EQ(r.title, QStringLiteral("List of Deals"));
    EXPECT_EQ(r.headingLines, QStringList({"From Date : 01-Jan-2025 To Date : 31-Jan-2025",
                                           "Customer : Zahid      2", "Status : ALL Type"}));
    ASSERT_EQ(r.rows.size(), 2);
    QStringList headings;
    for (const ReportColumn& c : r.columns) headings << c.heading;
    EXPECT_EQ(headings, QStringList({"DLID", "Date", "CID", "Customer", "Contact", "Product",
                                     "Price", "DP", "Monthly", "Mnths", "Status"}));
    EXPECT_EQ(FormatCell(r.rows[0][10], r.columns[10].format), QStringLiteral("Running"));
    EXPECT_EQ(FormatCell(r.rows[1][10], r.columns[10].format), QStringLiteral("Defaulted"));
    // Two deals of customer 2 at 60000 give a price total of 120,000, and two installments of 4667
    // give 9,334.
    EXPECT_EQ(ColumnTotalText(r, 6), QStringLiteral("120,000"));
    EXPECT_EQ(ColumnTotalText(r, 8), QStringLiteral("9,334"));
    EXPECT_TRUE(RenderHtml(r).contains(QStringLiteral("TOTAL")));
    r = rptDealsList(db(), session_, DataDir(),
                     {QDate(2025, 1, 1), QDate(2025, 1, 31), 0, DealStatusFilter::Cancelled},
                     QStringLiteral("        "));
    // Customer 0 with the blank entry heads the report as all customers.
    EXPECT_EQ(r.headingLines.mid(1), QStringList({"Customers : ALL", "Status : Cancelled"}));
    EXPECT_EQ(r.rows.size(), 1);
}

TEST_F(DealReports, AgreementWithPhotographsAffirmationsAndAQrCodeAReaderDecodes) {
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // The test needs zbarimg on the path and fails without it.
    ASSERT_FALSE(zbar.isEmpty()) << "zbarimg (zbar-tools) is needed to read the QR code back";
    // An apostrophe and Arabic-script letters check that quoting and UTF-8 survive the QR code and
    // the HTML.
    db().Exec(QStringLiteral("UPDATE Customers SET CName=? WHERE CID=1"),
              {QStringLiteral("D'Souza علی")});
    // Kinds 1 and 5 are the picture kinds the agreement reads for the customer and the second
    // guarantor, as the photo checks below show.
    Photo(1, 1, qRgb(200, 0, 0));
    Photo(5, 2, qRgb(0, 0, 200));
    // 60500 less 500 discount gives the invoice amount of 60,000.
    DealInput in = NewDeal(1, Invoice(1, "60500", "500"));
    in.guarantor2 = 2;
    in.guarantor2Affirmation = QStringLiteral("Second says yes.");
    const qint64 deal = SaveDeal(db(), session_, in);

    // The customer's affirmation is typed; the empty guarantor texts fall back to what the deal
    // stored.
    AgreementInput print{deal, QStringLiteral("Typed on the form."), QString(), QString()};
    const auto a = rptDeal(db(), session_, DataDir(), print);
    ASSERT_TRUE(a);
    // Lines of the QR text are joined by CR LF.
    const QString expected = QStringLiteral(
        "Deal # : AGR-2025-00001\r\nDate: 05-Mar-2025\r\nCustomer: 1/D'Souza علی\r\nCNIC : "
        "35202-1234567-1");
    EXPECT_EQ(a->qrText, expected);
    EXPECT_EQ(a->qrPath, QDir(DataDir()).filePath(QStringLiteral("Database/QRCode.bmp")));
    ASSERT_TRUE(QFileInfo(a->qrPath).isFile());
    QProcess reader;
    reader.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), a->qrPath});
    ASSERT_TRUE(reader.waitForFinished(30000));
    QString decoded = QString::fromUtf8(reader.readAllStandardOutput());
    ASSERT_TRUE(
        decoded.endsWith(QLatin1Char('\n')));  // the reader ends its answer with a line feed
    decoded.chop(1);
    EXPECT_EQ(decoded, expected);

    // Photographs of the customer and the second guarantor; the first guarantor has none.
    EXPECT_TRUE(QFileInfo(a->customerPhoto).isFile());
    EXPECT_TRUE(a->guarantor1Photo.isEmpty());
    EXPECT_TRUE(QFileInfo(a->guarantor2Photo).isFile());
    // The copied photo is the blue one stored for guarantor 2.
    EXPECT_EQ(QImage(a->guarantor2Photo).pixel(3, 3), qRgb(0, 0, 200));
    EXPECT_EQ(a->report.pictures.size(), 3);  // two photographs and the QR code
    // The form's text, else the stored one; the second guarantor's shown.
    EXPECT_EQ(a->customerAffirmation, QStringLiteral("Typed on the form."));
    EXPECT_EQ(a->guarantor1Affirmation, QStringLiteral("I guarantee."));
    EXPECT_TRUE(a->showGuarantor2Affirmation);
    EXPECT_EQ(Cell(a->report, "Affirmation:", 3), QStringLiteral("Second says yes."));

    const Report& r = a->report;
    EXPECT_EQ(r.title, QStringLiteral("DEAL AGREEMENT"));
    EXPECT_EQ(r.body, ReportBody::Record);
    EXPECT_EQ(Cell(r, "Deal ID:"), QStringLiteral("AGR-2025-00001"));
    EXPECT_EQ(Cell(r, "Deal Date:"), QStringLiteral("05-Mar-2025"));
    EXPECT_EQ(Cell(r, "Invoice Amount:"), QStringLiteral("60,000"));
    EXPECT_EQ(Cell(r, "Financed Amount:"), QStringLiteral("50,000"));
    EXPECT_EQ(Cell(r, "Total To Pay:"), QStringLiteral("56,000"));
    EXPECT_EQ(Cell(r, "Monthly Istallment:"), QStringLiteral("4,667"));
    EXPECT_EQ(Cell(r, "Installment Due Day"), QStringLiteral("Every 5th of each Month"));
    // From a deal dated 5 Mar 2025 with 12 months, installments fall on the 5th, from 5 Apr 2025
    // to 5 Mar 2026.
    EXPECT_EQ(Cell(r, "First Installment Date:"), QStringLiteral("05-Apr-2025"));
    EXPECT_EQ(Cell(r, "Last Installment Date:"), QStringLiteral("05-Mar-2026"));
    EXPECT_EQ(Cell(r, "Name:", 2), QStringLiteral("Hamid"));
    EXPECT_TRUE(RenderHtml(r).contains(QStringLiteral("D'Souza علی")));

    // Without a second guarantor the third affirmation is hidden.
    DealInput edit = NewDeal(1, in.invoice);
    edit.deal = deal;
    edit.editing = true;
    SaveDeal(db(), session_, edit);
    const auto without =
        rptDeal(db(), session_, DataDir(), {deal, QString(), QString(), QString()});
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->showGuarantor2Affirmation);
    EXPECT_TRUE(without->guarantor2Photo.isEmpty());
    EXPECT_EQ(Cell(without->report, "Affirmation:", 3), QStringLiteral("<no column>"));
    // An unknown deal number gives no agreement.
    EXPECT_FALSE(rptDeal(db(), session_, DataDir(), {99, {}, {}, {}}));
    EXPECT_EQ(NoDealToPrint().text, QStringLiteral("No deal to Print."));
}
