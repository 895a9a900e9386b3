#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "data/Statement.h"

namespace vantora {

class Database;
struct Session;

// How a report column shows its values.
enum class CellFormat {
    Text,
    MoneyWhole,  // "#,##0": 1,234 (cells hold Money, or BIGINT ten-thousandths)
    Money2,      // "0.00": 1234.50
    Number2,     // "0.00" of a plain decimal number, such as a percentage
    Integer,     // 1234, no groups (voucher and deal numbers)
    Date,        // 05-Mar-2025
    DateTime,    // 05-Mar-2025, 02:07:09 PM
    MonthYear,   // Mar-2025
};

enum class CellAlign { Auto, Left, Center, Right };  // Auto: numbers right, the rest left

struct ReportColumn {
    QString heading;
    CellFormat format = CellFormat::Text;
    CellAlign align = CellAlign::Auto;
    bool total = false;  // the totals line shows the sum of this column (number formats only)
};

// The page header of a business's reports.
struct ReportHeader {
    QString businessName;
    QString address;
    QString phone;
    QString logoPath;  // empty: no logo
};

// A caption and its value printed above the detail lines ("Deal ID :", "Total Amount:").
struct ReportField {
    QString caption;
    QString value;
};

struct ReportPicture {
    QString path;  // an empty path or a missing file leaves the picture out
    QString caption;
};

// How the detail rows are laid out: a table with one line per row, or, for a single record such
// as a receipt or a profile, one "heading  value" line per column.
enum class ReportBody { Table, Record };

// What a printed report shows, independent of how it is drawn. Cells are bound to the columns by
// position: the n-th value of a row is shown under the n-th column.
struct Report {
    bool showHeader = false;  // the business header is shown when set
    ReportHeader header;
    QString title;
    QStringList headingLines;
    QList<ReportField> fields;
    ReportBody body = ReportBody::Table;
    QList<ReportColumn> columns;
    QList<QVariantList> rows;
    QString totalsLabel = QStringLiteral("TOTAL");
    bool showRecordCount = false;
    QString recordCountLabel = QStringLiteral("Records:");
    QList<ReportPicture> pictures;
    QStringList footerLines;  // signature lines and the like, after the detail
    QDateTime printedAt;      // the moment of printing; now when not set
    bool landscape = false;   // wide reports print across the page
    int paperWidthMm = 0;     // a receipt printer's roll of this width; 0 prints on A4
};

// Runs the statement and fills the report's rows: the n-th column of the statement fills the n-th
// report column, whatever the names; columns of the statement beyond the report's are not shown.
// Each value is read by the kind the statement declares for its column (amounts exactly); a text
// column of the report shows a value of another kind as a grid does. Throws DbError when the
// statement fails, returns fewer columns than the report has, does not declare the kind of each
// column, or a column's format cannot show its kind (an amount printed as a count, or a count as
// an amount).
Report ReportFromStatement(Database& db, const Statement& statement,
                           const QList<ReportColumn>& columns);
// The columns of a list of dated money movements: "Date", the kind, "Ref #", "Reference",
// "Details", then the amounts in and out in whole figures, each totalled.
QList<ReportColumn> MovementColumns(const QString& kind, const QString& in, const QString& out);

// The business header of a report: the name, address and phone of the session, and the logo
// "<dataDir>/Mono/VantoraMono.jpg" (else ".jpeg", else none). With withQr the picture
// "<dataDir>/Database/QRCode.bmp" is added when that file exists.
void SetReportHeader(Report& report, const Session& session, const QString& dataDir, bool withQr);

// A cell as printed; Null prints as nothing.
QString FormatCell(const QVariant& value, CellFormat format);
// The exact sum of a column over the rows, printed in the column's format; empty for a column
// that has no total or is not a number.
QString ColumnTotalText(const Report& report, int column);
bool HasTotals(const Report& report);
Qt::Alignment ColumnAlignment(const ReportColumn& column);

// "Printing Date: 05-Mar-2025, 02:07:09 PM", at the report's moment of printing.
QString PrintingDateText(const Report& report);
// The page footer: "Page 2 of 5".
QString PageNumberText(int page, int pageCount);

// The whole report as one self-contained HTML page: pictures are referenced by file URL and every
// text is escaped, so it shows exactly as typed.
QString RenderHtml(const Report& report);

}  // namespace vantora
