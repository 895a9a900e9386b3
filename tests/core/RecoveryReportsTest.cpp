/*
 * Builds a receipt, a deal ledger and an installment schedule from deals and vouchers saved
 * through the test fixture, and checks the report each one produces. The fixture helpers flatten a
 * Report into plain string lists: field captions with values, printed cells, column headings and
 * column totals. Whole reports can therefore be compared with one expectation each. The receipt's
 * QR image is checked by running the external zbarimg reader on the written file, so that test
 * needs the tool on the path.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>

#include "core/RecoveryFixture.h"
#include "data/Settings.h"
#include "recovery/AccountHistory.h"
#include "recovery/DealLedger.h"
#include "recovery/InstallmentSchedule.h"
#include "recovery/Receipt.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class RecoveryReports : public RecoveryTest {
  protected:
    // "caption value" of each field of a report.
    static QStringList Fields(const Report& r) {
        QStringList fields;
        for (const ReportField& f : r.fields) fields << f.caption + u' ' + f.value;
        return fields;
    }
    // Each row of a report as its cells print.
    static QStringList Printed(const Report& r) {
        QStringList rows;
        for (const QVariantList& row : r.rows) {
            QStringList cells;
            for (int c = 0; c < r.columns.size(); ++c)
                cells << FormatCell(row.value(c), r.columns[c].format);
            rows << cells.join(u'|');
        }
        return rows;
    }
    static QStringList Headings(const Report& r) {
        QStringList headings;
        for (const ReportColumn& c : r.columns) headings << c.heading;
        return headings;
    }
    static QStringList Totals(const Report& r) {
        QStringList totals;
        for (int c = 0; c < r.columns.size(); ++c) totals << ColumnTotalText(r, c);
        return totals;
    }
    QString Decode(const QString& path) {
        const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        // The missing tool is returned as the decoded text, so the comparison fails with this
        // message instead of silently passing.
        if (zbar.isEmpty())
            return QStringLiteral("zbarimg (zbar-tools) is needed to read QR codes");
        QProcess reader;
        reader.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), path});
        // The reader is given 30 seconds. A hang becomes a mismatching string rather than a stuck
        // test.
        if (!reader.waitForFinished(30000)) return QStringLiteral("the reader did not finish");
        QString decoded = QString::fromUtf8(reader.readAllStandardOutput());
        if (decoded.endsWith(u'\n'))
            decoded.chop(1);  // the reader ends its answer with a line feed
        return decoded;
    }
};

// The receipt of a voucher: its QR code, read back by a real QR reader, gives exactly the four
// lines; the amounts are those of the voucher; the layout follows the receipt size setting.
TEST_F(RecoveryReports, ReceiptWithAQrCodeAReaderDecodes) {
    // An apostrophe and Arabic letters in the name check that quoting and UTF-8 survive the
    // database, the QR text and the reader.
    db().Exec(QStringLiteral("UPDATE Customers SET CName=? WHERE CID=1"),
              {QStringLiteral("D'Souza علی")});
    const qint64 deal = MakeDeal(1, QDate(2025, 3, 1));
    Pay(deal, QStringLiteral("4667"), QStringLiteral("0"), QDate(2025, 3, 4));
    // After the 4667 recovery the balance is 51333. Paying 5000 with a 333 credit leaves 51333 −
    // 5000 + 333 = 46666, which is the printed row.
    VoucherInput in = Entry(deal, QStringLiteral("5000"), QStringLiteral("333"), QDate(2025, 3, 5),
                            QTime(14, 7, 9));
    in.remarks = QStringLiteral("Paid at the shop");
    const qint64 voucher = SaveVoucher(db(), session_, in).voucher;

    const Receipt roll = TransactionReceipt(db(), session_, DataDir(), voucher);
    const QString expected =
        QStringLiteral(
            "V.No : %1\r\nDeal # : AGR-2025-00001\r\nDate: 05-Mar-2025\r\nCustomer : D'Souza علی")
            .arg(voucher);
    EXPECT_EQ(roll.qrText, expected);
    EXPECT_EQ(roll.qrPath, QDir(DataDir()).filePath(QStringLiteral("Database/QRCode.bmp")));
    EXPECT_EQ(Decode(roll.qrPath), expected);
    EXPECT_EQ(roll.layout, ReceiptLayout::ReceiptPrinter);
    EXPECT_EQ(roll.report.paperWidthMm, 80);
    EXPECT_EQ(roll.report.title, QStringLiteral("TRANSACTION RECEIPT"));
    EXPECT_TRUE(roll.report.showHeader);
    EXPECT_EQ(Headings(roll.report),
              (QStringList{QStringLiteral("Previous Balance:"), QStringLiteral("Amount Received:"),
                           QStringLiteral("Amout Adjusted:"), QStringLiteral("Net Balance"),
                           QStringLiteral("Remarks:")}));
    EXPECT_EQ(Printed(roll.report),
              QStringList{QStringLiteral("51,333|5,000|333|46,666|Paid at the shop")});
    EXPECT_EQ(Fields(roll.report), (QStringList{QStringLiteral("Deal ID: AGR-2025-00001"),
                                                QStringLiteral("Voucher# %1").arg(voucher),
                                                QStringLiteral("Date: 05-Mar-2025, 02:07:09 PM"),
                                                QStringLiteral("Customer: D'Souza علی"),
                                                QStringLiteral("F.Name: Father"),
                                                QStringLiteral("Contact# 0300-1234567")}));
    ASSERT_EQ(roll.report.pictures.size(), 1);
    EXPECT_EQ(roll.report.pictures[0].path, roll.qrPath);

    // Switching this setting to 1 gives the full-page layout with no fixed paper width. Only the
    // father's name and contact captions change, and the printed amounts stay the same.
    SetSetting(db(), 3, QStringLiteral("Valu2"), QStringLiteral("1"));
    const Receipt page = TransactionReceipt(db(), session_, DataDir(), voucher);
    EXPECT_EQ(page.layout, ReceiptLayout::FullPage);
    EXPECT_EQ(page.report.paperWidthMm, 0);
    EXPECT_EQ(Fields(page.report).mid(4), (QStringList{QStringLiteral("F. Name: Father"),
                                                       QStringLiteral("Contact # 0300-1234567")}));
    EXPECT_EQ(Printed(page.report), Printed(roll.report));
}

// A receipt asked for before a line is picked is refused rather than printed empty; a voucher that
// is no longer there prints with empty amounts.
TEST_F(RecoveryReports, ReceiptWithoutAPickedLine) {
    // Voucher number 0 stands for no line picked and is refused with a warning.
    const std::optional<Refusal> none = CheckReceipt(session_, 0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text, QStringLiteral("Select a transaction first and then try."));
    EXPECT_EQ(none->icon, Icon::Warning);
    // The check looks only at the session and the number, so any nonzero voucher passes while the
    // right is held.
    EXPECT_FALSE(CheckReceipt(session_, 7));
    Session clerk = session_;
    // Without the DLS_CL right the same voucher is refused under User Rights.
    clerk.userRightsSet.remove(QStringLiteral("DLS_CL"));
    ASSERT_TRUE(CheckReceipt(clerk, 7));
    EXPECT_EQ(CheckReceipt(clerk, 7)->title, QStringLiteral("User Rights"));

    // Voucher 99 does not exist: the receipt is still built, with no rows, and its QR text still
    // opens with the number asked for.
    const Receipt gone = TransactionReceipt(db(), session_, DataDir(), 99);
    EXPECT_TRUE(gone.report.rows.isEmpty());
    EXPECT_TRUE(gone.qrText.startsWith(QStringLiteral("V.No : 99\r\n")));
}

// The deal ledger from either tab: the heading of that tab, the figures of the deal and every line
// in voucher order with their totals.
TEST_F(RecoveryReports, DealLedgerFromBothTabs) {
    const qint64 deal = MakeDeal();
    // Fixing the opening line's moment makes its printed date and time predictable.
    db().Exec(QStringLiteral("UPDATE CustAcc SET VDate=? WHERE DLID=?"),
              {QDateTime(QDate(2025, 3, 5), QTime(9, 30)), deal});
    Pay(deal, QStringLiteral("4667"), QStringLiteral("0"), QDate(2025, 4, 5), QTime(15, 0));
    // A 250 credit after the 4667 recovery takes the balance to 56000 − 4667 + 250 = 51583, which
    // is the figure passed to the reports.
    Pay(deal, QStringLiteral("0"), QStringLiteral("250"), QDate(2025, 4, 20));

    const Report r = rptCustAcc(db(), session_, DataDir(), LedgerTab::Recovery, deal, M("51583"));
    EXPECT_EQ(r.title, QStringLiteral("Customer Deal Ledger"));
    EXPECT_EQ(r.headingLines,
              (QStringList{QStringLiteral("Deal ID : AGR-2025-00001"),
                           QStringLiteral("Customer : Ali Raza         F.Name : Father"),
                           QStringLiteral("Contact # 0300-1234567")}));
    EXPECT_EQ(
        Fields(r),
        (QStringList{
            QStringLiteral("Total Amount: 66,000 /-"), QStringLiteral("Down Payment: 10,000 /-"),
            QStringLiteral("Total Recverable : 56,000 /-"),
            QStringLiteral("Total Received: 4,667 /-"), QStringLiteral("Total Returned: 250 /-"),
            QStringLiteral("Net Balance: 51,583 /-"), QStringLiteral("Plan Date: 05-Mar-2025"),
            QStringLiteral("Month of Payment Plan: 12"),
            QStringLiteral("Monthly Installment: 4,667"),
            QStringLiteral("Last Installment Date: 05-Mar-2026")}));
    EXPECT_EQ(Headings(r), (QStringList{QStringLiteral("V.No."), QStringLiteral("Date & Time"),
                                        QStringLiteral("Details"), QStringLiteral("Amount Due"),
                                        QStringLiteral("Amount Received"),
                                        QStringLiteral("Balance"), QStringLiteral("Month")}));
    EXPECT_EQ(
        Printed(r),
        (QStringList{
            QStringLiteral(
                "1|05-Mar-2025, 09:30:00 AM|Fridge total purchase amount|56,000|0|56,000|Mar-2025"),
            QStringLiteral(
                "2|05-Apr-2025, 03:00:00 PM|Installament Recovery|0|4,667|51,333|Apr-2025"),
            QStringLiteral("3|20-Apr-2025, 10:00:00 AM|Cash Adjustment|250|0|51,583|Apr-2025")}));
    // Only the due and received columns are totalled: 56000 + 250 = 56,250 due and 4,667 received.
    EXPECT_EQ(Totals(r),
              (QStringList{{}, {}, {}, QStringLiteral("56,250"), QStringLiteral("4,667"), {}, {}}));
    EXPECT_TRUE(r.showRecordCount);

    // The History tab prints the same rows under a shorter heading with the customer number.
    const Report h = rptCustAcc(db(), session_, DataDir(), LedgerTab::History, deal, M("51583"));
    EXPECT_EQ(h.headingLines, (QStringList{QStringLiteral("Deal ID : AGR-2025-00001"),
                                           QStringLiteral("Customer : 1 / Ali Raza")}));
    EXPECT_EQ(Printed(h), Printed(r));

    const std::optional<Refusal> none = CheckDealLedger(session_, LedgerTab::Recovery, 0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->title, QStringLiteral("Deal?"));
    EXPECT_EQ(none->text, QStringLiteral("Select a deal first and then try."));
    // Each tab reports a print failure under its own title.
    EXPECT_EQ(DealLedgerFailure(LedgerTab::Recovery, QStringLiteral("x")).title,
              QStringLiteral("A4 Page Printer Required"));
    EXPECT_EQ(DealLedgerFailure(LedgerTab::History, QStringLiteral("x")).title,
              QStringLiteral("A4 Printer"));
    Session reader = session_;
    // A session holding only DLS_REP may print from History but is refused from Recovery.
    reader.userRightsSet = {QStringLiteral("DLS_REP")};
    EXPECT_FALSE(CheckDealLedger(reader, LedgerTab::History, deal));
    EXPECT_TRUE(CheckDealLedger(reader, LedgerTab::Recovery, deal));
}

// The installment schedule: due on the 5th of each month after the deal's, the last installment
// what the plan leaves, payments (less credits) set against the installments in turn, and totals
// that come to the total to recover, what was paid and the balance.
TEST_F(RecoveryReports, InstallmentScheduleWithItsTotals) {
    const qint64 deal = MakeDeal(1, QDate(2025, 11, 20));
    Pay(deal, QStringLiteral("4667"), QStringLiteral("0"), QDate(2025, 12, 5));
    // The 500 credit is set against the 2000 paid, so 1500 counts as paid. The total paid is 4667
    // + 1500 = 6167, and 56000 − 6167 = 49833 is still due.
    Pay(deal, QStringLiteral("2000"), QStringLiteral("500"), QDate(2026, 1, 6));

    const std::optional<InstallmentSchedule> s = LoadInstallmentSchedule(db(), deal);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->lines.size(), 12);
    // The deal is dated 20 November, so the first installment falls due on the 5th of the month
    // after.
    EXPECT_EQ(s->lines[0].due, QDate(2025, 12, 5));
    EXPECT_EQ(s->lines[1].due, QDate(2026, 1, 5));
    EXPECT_EQ(s->lines[11].due, QDate(2026, 11, 5));
    EXPECT_EQ(s->lines[11].amount, M("4663"));  // 56000 - 11 x 4667
    EXPECT_EQ(s->totalAmount, M("56000"));
    EXPECT_EQ(s->totalPaid, M("6167"));
    EXPECT_EQ(s->totalStillDue, M("49833"));
    EXPECT_EQ(s->totalStillDue, s->balance);

    const Report r = rptInstallmentSchedule(session_, DataDir(), *s);
    EXPECT_EQ(r.title, QStringLiteral("Installment Schedule"));
    EXPECT_EQ(Headings(r), (QStringList{QStringLiteral("Inst. #"), QStringLiteral("Due Date"),
                                        QStringLiteral("Amount"), QStringLiteral("Paid"),
                                        QStringLiteral("Still Due")}));
    const QStringList rows = Printed(r);
    EXPECT_EQ(rows.mid(0, 3), (QStringList{QStringLiteral("1|05-Dec-2025|4,667|4,667|0"),
                                           QStringLiteral("2|05-Jan-2026|4,667|1,500|3,167"),
                                           QStringLiteral("3|05-Feb-2026|4,667|0|4,667")}));
    EXPECT_EQ(rows.last(), QStringLiteral("12|05-Nov-2026|4,663|0|4,663"));
    EXPECT_EQ(
        Totals(r),
        (QStringList{
            {}, {}, QStringLiteral("56,000"), QStringLiteral("6,167"), QStringLiteral("49,833")}));
    // A deal number with no deal gives no schedule.
    EXPECT_FALSE(LoadInstallmentSchedule(db(), 404));
}

}  // namespace
