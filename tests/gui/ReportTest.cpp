/*
 * Tests the report layer: saving a Report as PDF, rendering it to HTML, formatting single cells,
 * filling the header from the session and data folder, opening the preview window, and binding a
 * SQL result to report columns. PDF tests run the external pdftotext program and search its layout
 * text, so that tool must be on the path. SampleReport supplies a six-column ledger that several
 * tests reuse. It has amounts held as Money and as raw qlonglong, dates as QDateTime and as
 * strings, and text with quotes, markup characters and right-to-left script. The statement tests
 * run on the database fixture and check that columns bind by position and that totals are added
 * before rounding.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolBar>

#include "app/Session.h"
#include "common/Money.h"
#include "fixtures/DbFixture.h"
#include "reports/Report.h"
#include "reports/ReportPreview.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// The quotes, angle brackets and ampersand exercise escaping in both the PDF and the HTML output.
const QString kApostropheText = QStringLiteral("O'Neil's \"Deluxe\" <2> & co");
// This right-to-left text is checked word by word, because extractors may return it in either
// direction.
const QString kUrduText = QStringLiteral("سلیم احمد قسط");

// A fixed moment keeps the printed-date footer text predictable, so it can be matched exactly.
QDateTime PrintMoment() {
    return QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9));
}

// What pdftotext reads from the file, laid out as printed.
QString PdfText(const QString& pdfPath) {
    QProcess process;
    // -layout keeps each table row on one text line, and "-" sends the text to standard output.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // Failing to finish within 30 seconds, or a non-zero exit code, gives an empty string.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

void WriteImage(const QString& path, Qt::GlobalColor color) {
    // Creates missing folders such as Mono under the temporary directory, so the save that follows
    // can succeed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(color);
    // ASSERT in a void helper returns only from the helper; the calling test keeps running.
    ASSERT_TRUE(image.save(path));
}

QList<ReportColumn> LedgerColumns() {
    // The trailing CellAlign::Auto and true on the two amount columns mark them for a total. The
    // HTML test shows the totals row filling columns 3 and 4 but not Balance.
    return {{QStringLiteral("V.No."), CellFormat::Integer},
            {QStringLiteral("Date & Time"), CellFormat::DateTime},
            {QStringLiteral("Details"), CellFormat::Text},
            {QStringLiteral("Amount Due"), CellFormat::MoneyWhole, CellAlign::Auto, true},
            {QStringLiteral("Amount Received"), CellFormat::MoneyWhole, CellAlign::Auto, true},
            {QStringLiteral("Balance"), CellFormat::Money2}};
}

Report SampleReport(const QString& logoPath) {
    Report report;
    report.showHeader = true;
    report.header = {QStringLiteral("Al-Noor Traders & Sons"),
                     QStringLiteral("12 Mall Road, Lahore"), QStringLiteral("0300-1234567"),
                     logoPath};
    report.title = QStringLiteral("Customer Deal Ledger");
    report.headingLines = {QStringLiteral("Deal ID : 1044"),
                           QStringLiteral("Customer : Saleem Ahmed")};
    report.columns = LedgerColumns();
    // Column 1 mixes a QDateTime with date-time strings. Column 4 mixes a Money with qlonglong
    // 93335000, which is in ten-thousandths and so is also 9333.5. The two received amounts
    // therefore add to 18667.
    report.rows = {
        {7, QDateTime(QDate(2025, 1, 10), QTime(10, 0)), QStringLiteral("Deal Amount"),
         QVariant::fromValue(Money::FromWhole(112000)), QVariant(),
         QVariant::fromValue(Money::FromWhole(112000))},
        {8, QStringLiteral("2025-02-05 16:30:00"), kApostropheText, QVariant(),
         QVariant::fromValue(M("9333.5")), QVariant::fromValue(M("102666.5"))},
        {9, QStringLiteral("2025-03-05 09:15:00"), kUrduText, QVariant(), qlonglong(93335000),
         QVariant::fromValue(M("93333"))},
    };
    report.showRecordCount = true;
    report.printedAt = PrintMoment();
    return report;
}

}  // namespace

TEST(ReportPdf, HoldsHeaderHeadingsRowsAndTotals) {
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("Mono/VantoraMono.jpg"));
    WriteImage(logo, Qt::darkBlue);
    const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
    QString error;
    // On failure SaveReportPdf returns false and fills error, which is added to the assertion
    // message.
    ASSERT_TRUE(SaveReportPdf(SampleReport(logo), pdf, &error)) << error.toStdString();
    const QString text = PdfText(pdf);
    ASSERT_FALSE(text.isEmpty());
    // MoneyWhole rounds to whole units with thousands separators, so 9333.5 prints as 9,334.
    // Money2 prints two decimals without separators, for example 102666.50. Times print in 12-hour
    // form with AM/PM.
    for (const QString& expected :
         {QStringLiteral("Al-Noor Traders & Sons"), QStringLiteral("12 Mall Road, Lahore"),
          QStringLiteral("0300-1234567"), QStringLiteral("Customer Deal Ledger"),
          QStringLiteral("Deal ID : 1044"), QStringLiteral("Customer : Saleem Ahmed"),
          QStringLiteral("Amount Received"), QStringLiteral("10-Jan-2025, 10:00:00 AM"),
          QStringLiteral("112,000"), QStringLiteral("112000.00"),
          QStringLiteral("05-Feb-2025, 04:30:00 PM"), kApostropheText, QStringLiteral("9,334"),
          QStringLiteral("102666.50"), QStringLiteral("9,334"), QStringLiteral("93333.00"),
          // 9333.5 + 9333.5 added exactly, then rounded once
          QStringLiteral("18,667"), QStringLiteral("TOTAL"), QStringLiteral("Records: 3"),
          QStringLiteral("Printing Date: 05-Mar-2025, 02:07:09 PM"),
          QStringLiteral("Page 1 of 1")}) {
        // On a miss the whole extracted text is printed, so the layout can be inspected.
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n--- in ---\n"
                                             << text.toStdString();
    }
    // Right-to-left words come back in reading order or mirrored, depending on the extractor.
    const QString plain = text.normalized(QString::NormalizationForm_KC);
    for (const QString& word : kUrduText.split(QLatin1Char(' '))) {
        QString mirrored = word;
        // The reversed copy covers extractors that emit right-to-left letters in visual order.
        std::reverse(mirrored.begin(), mirrored.end());
        EXPECT_TRUE(plain.contains(word) || plain.contains(mirrored)) << word.toStdString() << "\n"
                                                                      << text.toStdString();
    }
}

// 180 rows force at least three pages. Every page must carry its page number, the printed date and
// the repeated heading, and each row must appear exactly once.
TEST(ReportPdf, LongReportKeepsEveryRowOnceAndNumbersItsPages) {
    Report report;
    report.title = QStringLiteral("Deal Transactions");
    report.columns = {{QStringLiteral("Details"), CellFormat::Text},
                      {QStringLiteral("Amt Rec"), CellFormat::MoneyWhole, CellAlign::Auto, true}};
    // Line numbers are zero-padded to three digits. Each amount is 10000 × i ten-thousandths,
    // which is i whole units.
    for (int i = 1; i <= 180; ++i)
        report.rows << QVariantList{
            QStringLiteral("Line %1 of the ledger").arg(i, 3, 10, QLatin1Char('0')),
            qlonglong(10000) * i};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(SaveReportPdf(report, pdf, nullptr));
    const QString text = PdfText(pdf);
    // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty piece after the
    // last one, so the list size equals the page count.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    const int count = static_cast<int>(pages.size());
    ASSERT_GE(count, 3);
    for (int page = 1; page <= count; ++page) {
        // PageNumberText builds the same page label the report prints, such as "Page 1 of 1" in
        // the first PDF test.
        EXPECT_TRUE(pages[page - 1].contains(PageNumberText(page, count))) << page;
        EXPECT_TRUE(pages[page - 1].contains(QStringLiteral("Printing Date: "))) << page;
        EXPECT_TRUE(pages[page - 1].contains(QStringLiteral("Amt Rec")))
            << "heading repeats on page " << page;
    }
    // Counting each line over the whole text catches rows dropped or repeated at page breaks.
    for (int i = 1; i <= 180; ++i) {
        EXPECT_EQ(
            text.count(QStringLiteral("Line %1 of the ledger").arg(i, 3, 10, QLatin1Char('0'))), 1)
            << i;
    }
    // 180 × 181 / 2 = 16290 whole units, and this total is expected on the last page.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("16,290")));  // 1 + 2 + ... + 180
}

// A Record body prints each column heading followed by the first row's value for that column.
TEST(ReportPdf, RecordBodyPrintsEachValueBesideItsHeading) {
    Report receipt;
    receipt.title = QStringLiteral("TRANSACTION RECEIPT");
    receipt.body = ReportBody::Record;
    receipt.columns = {{QStringLiteral("Previous Balance:"), CellFormat::MoneyWhole},
                       {QStringLiteral("Amount Received:"), CellFormat::MoneyWhole},
                       {QStringLiteral("Remarks:"), CellFormat::Text}};
    // 1120000000 ten-thousandths is 112,000 whole units. M("9333.5") rounds to 9,334.
    receipt.rows = {{qlonglong(1120000000), QVariant::fromValue(M("9333.5")), kApostropheText}};
    receipt.footerLines = {QStringLiteral("Manager Sign: ________")};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
    ASSERT_TRUE(SaveReportPdf(receipt, pdf, nullptr));
    QStringList lines = PdfText(pdf).split(QLatin1Char('\n'));
    // simplified collapses the layout spacing, so each line compares as "heading value" with
    // single spaces.
    for (QString& line : lines) line = line.simplified();
    for (const QString& expected :
         {QStringLiteral("Previous Balance: 112,000"), QStringLiteral("Amount Received: 9,334"),
          QStringLiteral("Remarks: ") + kApostropheText,
          QStringLiteral("Manager Sign: ________")}) {
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n"
                                              << lines.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(ReportPdf, UnwritablePathIsReported) {
    QTemporaryDir dir;
    // The missing and folder directories are never created, so the save must fail.
    const QString pdf = dir.filePath(QStringLiteral("missing/folder/report.pdf"));
    QString error;
    EXPECT_FALSE(SaveReportPdf(SampleReport(QString()), pdf, &error));
    // The error text must name the file that could not be written.
    EXPECT_TRUE(error.contains(QStringLiteral("report.pdf"))) << error.toStdString();
}

TEST(ReportHtml, ShowsEveryTextAsTyped) {
    Report report = SampleReport(QString());
    report.title = QStringLiteral("<b>Bold</b> & 'quoted' \"title\"");
    report.headingLines = {QStringLiteral("<img src=x> ") + kUrduText};
    report.fields = {{QStringLiteral("Remarks:"), QStringLiteral("first line\nsecond <line>")}};
    const QString html = RenderHtml(report);
    // The raw tags must not survive into the HTML; they should appear only escaped.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Bold</b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<img src=x>")));
    QTextDocument document;
    // Parsing the HTML back with QTextDocument gives the displayed text, where every typed string
    // must appear unchanged.
    document.setHtml(html);
    const QString shown = document.toPlainText();
    for (const QString& typed :
         {report.title, report.headingLines[0], kApostropheText, kUrduText,
          QStringLiteral("Al-Noor Traders & Sons"), QStringLiteral("second <line>")}) {
        EXPECT_TRUE(shown.contains(typed)) << typed.toStdString() << "\n" << shown.toStdString();
    }
    // A line break inside a value is kept as a break.
    EXPECT_TRUE(shown.contains(QStringLiteral("first line\nsecond <line>"))) << shown.toStdString();
}

TEST(ReportHtml, AmountsRightAlignedUnderABoldHeadingWithATotalsLine) {
    QTemporaryDir dir;
    const QString qr = dir.filePath(QStringLiteral("pics/QR code.bmp"));
    WriteImage(qr, Qt::black);
    Report report = SampleReport(QString());
    report.pictures = {{qr, QStringLiteral("Scan me")},
                       {dir.filePath(QStringLiteral("absent.jpg")), QStringLiteral("Gone")}};
    const QString html = RenderHtml(report);
    QTextDocument document;
    document.setHtml(html);
    QTextTable* grid = nullptr;
    // Among the root frame's children, the last six-column table is taken as the ledger grid.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame); table && table->columns() == 6)
            grid = table;
    }
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rows(), 5);                     // heading, three rows, totals
    EXPECT_EQ(grid->format().headerRowCount(), 1);  // the heading repeats on every page
    // Selects a cell's whole content, so selectedText gives its text and blockFormat its
    // alignment.
    const auto cell = [&](int row, int column) {
        const QTextTableCell c = grid->cellAt(row, column);
        QTextCursor cursor = c.firstCursorPosition();
        cursor.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor;
    };
    // Only the horizontal flags are kept, so vertical alignment bits cannot spoil the comparisons.
    const Qt::Alignment kSides = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter;
    const auto bold = [&](int row, int column) {
        QTextCursor cursor = cell(row, column);
        // charFormat reports the character before the cursor, so the cursor is moved one past the
        // cell start to read the first character.
        cursor.setPosition(cursor.selectionStart() + 1);
        return cursor.charFormat().fontWeight() >= QFont::Bold;
    };
    EXPECT_EQ(cell(0, 3).selectedText(), QStringLiteral("Amount Due"));
    EXPECT_TRUE(bold(0, 3));
    EXPECT_EQ(cell(2, 4).selectedText(), QStringLiteral("9,334"));
    // Money cells and their heading are right-aligned, while the text column stays left-aligned.
    EXPECT_EQ(cell(2, 4).blockFormat().alignment() & kSides, Qt::AlignRight);
    EXPECT_EQ(cell(0, 4).blockFormat().alignment() & kSides, Qt::AlignRight);
    EXPECT_EQ(cell(2, 2).blockFormat().alignment() & kSides, Qt::AlignLeft);
    EXPECT_FALSE(bold(2, 4));
    EXPECT_EQ(cell(4, 2).selectedText(), QStringLiteral("TOTAL"));  // just left of the first total
    EXPECT_EQ(cell(4, 3).selectedText(), QStringLiteral("112,000"));
    EXPECT_EQ(cell(4, 4).selectedText(), QStringLiteral("18,667"));
    EXPECT_EQ(cell(4, 5).selectedText(), QString());  // no total asked for
    EXPECT_TRUE(bold(4, 4));

    // The picture is referenced as a fully encoded file URL, so the space in its file name is
    // escaped.
    EXPECT_TRUE(html.contains(QUrl::fromLocalFile(qr).toString(QUrl::FullyEncoded)));
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("Scan me")));
    EXPECT_FALSE(html.contains(QStringLiteral("Gone")));  // a missing picture is left out
}

// Each case gives a value, a format and the text expected from FormatCell.
TEST(ReportCells, FormatsAsTheBooksPrintThem) {
    struct Case {
        QVariant value;
        CellFormat format;
        const char* shown;
    };
    // A qlonglong is read as ten-thousandths: 12345678 is 1234.5678, giving 1,235 whole or 1234.57
    // with two decimals. Halves round away from zero, so -1234567.5 gives -1,234,568 and 0.005
    // gives 0.01. A string that does not parse as a date is returned as typed, and both null
    // values print empty.
    const Case cases[] = {
        {qlonglong(12345678), CellFormat::MoneyWhole,
         "1,235"},  // ten-thousandths from the database
        {qlonglong(12345678), CellFormat::Money2, "1234.57"},
        {QVariant::fromValue(M("-1234567.5")), CellFormat::MoneyWhole, "-1,234,568"},
        {QVariant::fromValue(M("0.005")), CellFormat::Money2, "0.01"},
        {QStringLiteral("12.5"), CellFormat::Number2, "12.50"},
        {33.333333, CellFormat::Number2, "33.33"},
        {qlonglong(1044), CellFormat::Integer, "1044"},
        {QStringLiteral("2025-03-05 14:07:09"), CellFormat::DateTime, "05-Mar-2025, 02:07:09 PM"},
        {QDate(2025, 12, 31), CellFormat::Date, "31-Dec-2025"},
        {QDateTime(QDate(2025, 2, 1), QTime(0, 0)), CellFormat::MonthYear, "Feb-2025"},
        {QStringLiteral("not a date"), CellFormat::Date, "not a date"},
        {QVariant(), CellFormat::MoneyWhole, ""},
        {QVariant(QMetaType(QMetaType::QString)), CellFormat::Text, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCell(c.value, c.format), QString::fromUtf8(c.shown)) << c.shown;
    }
}

// The logo is looked up under Mono and the QR picture under Database, both inside the data folder
// passed in.
TEST(ReportHeaderFiles, LogoPrefersJpgThenJpegAndQrOnlyWhenAsked) {
    QTemporaryDir dir;
    Session session;
    session.businessName = QStringLiteral("Qadri's Electronics");
    session.businessAddress = QStringLiteral("Main Bazar");
    session.businessContact = QStringLiteral("042-111");
    Report report;
    // The last argument asks for the QR picture. With no files present, both the logo path and the
    // picture list stay empty.
    SetReportHeader(report, session, dir.path(), true);
    EXPECT_TRUE(report.showHeader);
    EXPECT_EQ(report.header.businessName, session.businessName);
    EXPECT_EQ(report.header.address, session.businessAddress);
    EXPECT_EQ(report.header.phone, session.businessContact);
    EXPECT_TRUE(report.header.logoPath.isEmpty());
    EXPECT_TRUE(report.pictures.isEmpty());  // no QR file yet

    const QString jpeg = dir.filePath(QStringLiteral("Mono/VantoraMono.jpeg"));
    const QString jpg = dir.filePath(QStringLiteral("Mono/VantoraMono.jpg"));
    const QString qr = dir.filePath(QStringLiteral("Database/QRCode.bmp"));
    WriteImage(jpeg, Qt::red);
    WriteImage(qr, Qt::black);
    report = Report();
    // Only the .jpeg exists, so it becomes the logo. The QR file is present but not asked for, so
    // no picture is added.
    SetReportHeader(report, session, dir.path(), false);
    EXPECT_EQ(report.header.logoPath, jpeg);
    EXPECT_TRUE(report.pictures.isEmpty());
    // Once both files exist, the .jpg is chosen over the .jpeg.
    WriteImage(jpg, Qt::green);
    report = Report();
    SetReportHeader(report, session, dir.path(), true);
    EXPECT_EQ(report.header.logoPath, jpg);
    ASSERT_EQ(report.pictures.size(), 1);
    EXPECT_EQ(report.pictures[0].path, qr);
}

TEST(ReportWindow, ShowReportOpensAPreviewThatSavesPdf) {
    Report report = SampleReport(QString());
    // With a null parent the preview is a top-level window, so it is found among the visible
    // topLevelWidgets.
    ShowReport(nullptr, report);
    ReportPreview* preview = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ReportPreview*>(widget); found && found->isVisible())
            preview = found;
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), report.title);
    auto* toolbar = preview->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    bool hasSave = false;
    // The save action is identified by its object name, not its caption.
    for (QAction* action : toolbar->actions())
        hasSave = hasSave || action->objectName() == QStringLiteral("actSavePdf");
    EXPECT_TRUE(hasSave);
    preview->close();
    // Runs pending events so the close is handled before the test ends.
    QApplication::processEvents();
}

// Adds nothing to DbTest; it groups the tests that bind statements over the fixture database.
class ReportStatement : public DbTest {};

TEST_F(ReportStatement, BindsColumnsByPositionWithExactAmounts) {
    // AddLine takes the deal, customer, a code, due, received and a date-time string, and returns
    // the new VNo. Lines with code 2 are the ones the LOC=2 query later sums, per deal.
    AddCustomer(1, QStringLiteral("Saleem"));
    AddLine(5, 1, 0, M("112000"), Money(), QStringLiteral("2025-01-10 10:00:00"));
    const qint64 v2 = AddLine(5, 1, 2, Money(), M("9333.5"), QStringLiteral("2025-02-05 16:30:00"));
    AddLine(5, 1, 2, Money(), M("9333.5"), QStringLiteral("2025-03-05 09:15:00"));
    AddLine(6, 1, 2, Money(), M("1"), QStringLiteral("2025-03-06 09:15:00"));  // another deal
    // Puts the quoted text into the second line's Details, so binding keeps it exactly.
    db().Exec(QStringLiteral("UPDATE CustAcc SET Details=? WHERE VNo=?"), {kApostropheText, v2});

    // The statement's names differ from the headings and it has one column more than the report
    // shows: only the order counts.
    using K = ColumnKind;
    const QList<ColumnKind> ledgerKinds = {K::Count, K::DateTime, K::Text,
                                           K::Money, K::Money,    K::Money};
    // The statement returns seven columns, with AmtRec twice and CID last. The kinds list has
    // seven entries to match, but the report has six columns, so CID is not bound.
    const Report report =
        ReportFromStatement(db(),
                            {QStringLiteral("SELECT VNo AS a, VDate AS b, Details AS c, AmtDue AS "
                                            "d, AmtRec AS e, AmtRec AS f, CID "
                                            "FROM CustAcc WHERE DLID=? ORDER BY VNo"),
                             {5},
                             ledgerKinds + QList<ColumnKind>{K::Count}},
                            LedgerColumns());
    ASSERT_EQ(report.rows.size(), 3);
    EXPECT_EQ(report.columns.size(), 6);
    const QVariantList& second = report.rows[1];
    ASSERT_EQ(second.size(), 6);
    // Column 0 holds the VNo that AddLine returned for the second line.
    EXPECT_EQ(FormatCell(second[0], CellFormat::Integer), QString::number(v2));
    EXPECT_EQ(FormatCell(second[1], CellFormat::DateTime),
              QStringLiteral("05-Feb-2025, 04:30:00 PM"));
    EXPECT_EQ(second[2].toString(), kApostropheText);
    // Received amounts come back as exact Money, not as a float.
    EXPECT_EQ(second[4].value<Money>(), M("9333.5"));
    EXPECT_EQ(FormatCell(second[5], CellFormat::Money2), QStringLiteral("9333.50"));
    EXPECT_EQ(ColumnTotalText(report, 3), QStringLiteral("112,000"));
    EXPECT_EQ(ColumnTotalText(report, 4), QStringLiteral("18,667"));  // rounded once, after adding
    EXPECT_EQ(ColumnTotalText(report, 5), QString());                 // no total asked for

    // A sum comes back as a decimal from one engine and an integer from the other.
    const Report sums = ReportFromStatement(
        db(),
        {QStringLiteral(
             "SELECT DLID, SUM(AmtRec) FROM CustAcc WHERE LOC=? GROUP BY DLID ORDER BY DLID"),
         {2},
         {K::Count, K::Money}},
        {{QStringLiteral("Deal"), CellFormat::Integer},
         {QStringLiteral("Recovered"), CellFormat::Money2}});
    // Deal 5 sums 9333.5 + 9333.5 = 18667, and deal 6 sums 1.
    ASSERT_EQ(sums.rows.size(), 2);
    EXPECT_EQ(sums.rows[0][1].value<Money>(), M("18667"));
    EXPECT_EQ(sums.rows[1][1].value<Money>(), M("1"));
}

TEST_F(ReportStatement, MoreReportColumnsThanTheStatementGivesFails) {
    QList<ReportColumn> columns = LedgerColumns();
    using K = ColumnKind;
    const QList<ColumnKind> kinds = {K::Count, K::DateTime, K::Text, K::Money, K::Money, K::Money};
    // A try block is used instead of EXPECT_THROW so the message can be checked for the column
    // count 6.
    try {
        ReportFromStatement(
            db(),
            {QStringLiteral("SELECT VNo, VDate, Details, AmtDue, AmtRec FROM CustAcc"),
             {},
             kinds.mid(0, 5)},
            columns);
        FAIL() << "six report columns over a statement of five";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("6"))) << error.what();
    }
    // An unknown column name in the SQL also raises DbError.
    EXPECT_THROW(
        ReportFromStatement(db(), {QStringLiteral("SELECT Nope FROM CustAcc"), {}, kinds.mid(0, 1)},
                            columns.mid(0, 1)),
        DbError);
    // An empty result still binds: the layout prints with no lines.
    const Report empty = ReportFromStatement(
        db(),
        {QStringLiteral(
             "SELECT VNo, VDate, Details, AmtDue, AmtRec, RBalance FROM CustAcc WHERE DLID=?"),
         {99},
         kinds},
        columns);
    EXPECT_TRUE(empty.rows.isEmpty());
    // An empty result gives a total of 0 rather than an empty string.
    EXPECT_EQ(ColumnTotalText(empty, 3), QStringLiteral("0"));
}
