/*
 * Builds printable reports and draws them as HTML. ReportFromStatement runs a Statement, checks
 * each declared column kind against the format of the report column at the same position, and
 * stores converted values row by row. SetReportHeader adds the business header and optional QR
 * picture. RenderHtml then lays out the header, title, heading lines, printing date, fields, the
 * table or record body, the record count, pictures and footer lines, in that order. FormatCell,
 * ColumnTotalText and ColumnAlignment are shared by the HTML body and the totals line, so each
 * cell is formatted and aligned the same way wherever it appears.
 */
#include "reports/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include "app/Options.h"
#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/Money.h"
#include "data/Database.h"

namespace vantora {
namespace {

bool IsMoneyFormat(CellFormat format) {
    return format == CellFormat::MoneyWhole || format == CellFormat::Money2;
}

// These four formats are the only ones that can carry a total and the only ones that align right
// under CellAlign::Auto.
bool IsNumberFormat(CellFormat format) {
    return IsMoneyFormat(format) || format == CellFormat::Number2 || format == CellFormat::Integer;
}

bool IsEmptyValue(const QVariant& value) {
    // Both an invalid and a null QVariant count as empty: they print as nothing and are skipped in
    // money totals.
    return !value.isValid() || value.isNull();
}

// An amount held as Money, or as ten-thousandths the way the database stores it.
Money AsMoney(const QVariant& value) {
    return Money::FromDb(value);
}

// A plain decimal number, exactly.
Money AsNumber(const QVariant& value) {
    // A Money already held in the variant is used as is; any other value is read as a decimal
    // number.
    if (value.typeId() == qMetaTypeId<Money>()) return value.value<Money>();
    return Money::FromDecimal(value);
}

QString FormatMoney(Money amount, CellFormat format) {
    // Any format other than MoneyWhole gets two decimals; callers pass only the two money formats.
    return format == CellFormat::MoneyWhole ? amount.FormatWhole() : amount.FormatFixed2();
}

// Text as typed, safe inside HTML; line breaks are kept.
QString Escape(const QString& text) {
    // Escaping runs first so the inserted br tags are not escaped. "\r\n" is replaced before "\n"
    // so a CRLF break becomes one br and leaves no stray carriage return.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return escaped;
}

QString AlignAttribute(Qt::Alignment alignment) {
    // Right is tested before centre, and anything else, justify included, falls back to left.
    if (alignment & Qt::AlignRight) return QStringLiteral(" align=\"right\"");
    if (alignment & Qt::AlignHCenter) return QStringLiteral(" align=\"center\"");
    return QStringLiteral(" align=\"left\"");
}

// The attributes of a detail cell: its alignment, and no wrapping of amounts and dates.
QString CellAttributes(const ReportColumn& column) {
    QString attributes = AlignAttribute(ColumnAlignment(column));
    // Every non-text format, dates and numbers alike, is kept on one line.
    if (column.format != CellFormat::Text)
        attributes += QStringLiteral(" style=\"white-space:nowrap\"");
    return attributes;
}

QString ImageTag(const QString& path, int height) {
    // The path is made absolute and fully encoded as a file URL so spaces and non-ASCII characters
    // survive, then escaped again to sit inside the attribute quotes.
    const QString url =
        QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    return QStringLiteral("<img src=\"%1\" height=\"%2\"/>")
        .arg(url.toHtmlEscaped(), QString::number(height));
}

bool PictureExists(const QString& path) {
    // The empty check comes first, and a directory at the path does not count as a picture.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void RenderHeader(const Report& report, QString& html) {
    const ReportHeader& h = report.header;
    // The rule under the header is the bottom border of its cells.
    const QString cell =
        QStringLiteral("<td valign=\"middle\" style=\"border-bottom:1px solid #808080\"");
    html += QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" "
        "style=\"border-collapse:collapse\"><tr>");
    // The logo takes a 90-wide cell on the left and an equally wide empty cell on the right, so
    // both exist or neither does.
    const bool logo = PictureExists(h.logoPath);
    if (logo) html += cell + QStringLiteral(" width=\"90\">%1</td>").arg(ImageTag(h.logoPath, 64));
    html += cell + QStringLiteral(" align=\"center\">");
    html += QStringLiteral(
                "<p align=\"center\" style=\"font-size:16pt; font-weight:bold; margin:0\">%1</p>")
                .arg(Escape(h.businessName));
    // The address and phone each get a line only when non-empty, so a missing one leaves no blank
    // line.
    for (const QString& line : {h.address, h.phone}) {
        if (!line.isEmpty())
            html +=
                QStringLiteral("<p align=\"center\" style=\"margin:0\">%1</p>").arg(Escape(line));
    }
    html += QStringLiteral("</td>");
    if (logo)
        html += cell + QStringLiteral(" width=\"90\"></td>");  // keeps the name centred on the page
    html += QStringLiteral("</tr></table>");
}

void RenderFields(const Report& report, QString& html) {
    if (report.fields.isEmpty()) return;
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
    // Example: five fields on A4 give three rows, and the last row is padded with an empty caption
    // and value cell.
    const int perLine = report.paperWidthMm > 0 ? 1 : 2;  // a receipt's roll is narrow
    for (int i = 0; i < report.fields.size(); i += perLine) {
        html += QStringLiteral("<tr>");
        for (int j = i; j < i + perLine; ++j) {
            if (j < report.fields.size()) {
                html += QStringLiteral("<td><b>%1</b></td><td>%2</td>")
                            .arg(Escape(report.fields[j].caption), Escape(report.fields[j].value));
            } else {
                html += QStringLiteral("<td></td><td></td>");
            }
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
}

// The table and record bodies share these grid borders.
const char* const kGridTable =
    "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
    "style=\"border-collapse:collapse; border-color:#808080; border-style:solid\">";

void RenderTable(const Report& report, QString& html) {
    html += QLatin1String(kGridTable);
    html += QStringLiteral("<thead><tr bgcolor=\"#e6e6e6\">");
    for (const ReportColumn& column : report.columns) {
        html += QStringLiteral("<th%1><b>%2</b></th>")
                    .arg(AlignAttribute(ColumnAlignment(column)), Escape(column.heading));
    }
    html += QStringLiteral("</tr></thead><tbody>");
    for (const QVariantList& row : report.rows) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < report.columns.size(); ++c) {
            // A row shorter than the column list prints its missing cells as empty.
            const QVariant value = c < row.size() ? row[c] : QVariant();
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(CellAttributes(report.columns[c]),
                             Escape(FormatCell(value, report.columns[c].format)));
        }
        html += QStringLiteral("</tr>");
    }
    // HasTotals guarantees at least one total number column, so the search below stops before
    // running past the columns.
    if (HasTotals(report)) {
        // The label sits just left of the first total.
        int firstTotal = 0;
        while (!report.columns[firstTotal].total ||
               !IsNumberFormat(report.columns[firstTotal].format))
            ++firstTotal;
        html += QStringLiteral("<tr bgcolor=\"#f2f2f2\">");
        int c = 0;
        // Otherwise, on A4 or when the first total is column 0, each column gets its own cell.
        if (report.paperWidthMm > 0 && firstTotal > 0) {
            // On a receipt's narrow roll the label takes the room of every column before the
            // first total, so that no column grows to hold it.
            html += QStringLiteral("<td colspan=\"%1\" align=\"right\"><b>%2</b></td>")
                        .arg(firstTotal)
                        .arg(Escape(report.totalsLabel));
            c = firstTotal;
        }
        for (; c < report.columns.size(); ++c) {
            QString text = ColumnTotalText(report, c);
            // On A4 the column just left of the first total shows the label instead of its own
            // total, which is empty because that column is not a total. With MovementColumns the
            // first total is column 5, so the label lands in "Details". When the first total is
            // column 0, no column is at index -1 and no label is shown.
            if (c == firstTotal - 1) text = report.totalsLabel;
            html += QStringLiteral("<td%1><b>%2</b></td>")
                        .arg(CellAttributes(report.columns[c]), Escape(text));
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</tbody></table>");
}

void RenderRecords(const Report& report, QString& html) {
    // Each row becomes its own bordered two-column table of heading and value, followed by an
    // empty paragraph as spacing.
    for (const QVariantList& row : report.rows) {
        html += QLatin1String(kGridTable);
        for (int c = 0; c < report.columns.size(); ++c) {
            const QVariant value = c < row.size() ? row[c] : QVariant();
            html += QStringLiteral("<tr><td width=\"35%\"><b>%1</b></td><td%2>%3</td></tr>")
                        .arg(Escape(report.columns[c].heading),
                             AlignAttribute(ColumnAlignment(report.columns[c])),
                             Escape(FormatCell(value, report.columns[c].format)));
        }
        html += QStringLiteral("</table><p></p>");
    }
}

// Pictures whose file is missing are skipped, the rest sit side by side in one row, and when none
// remain nothing is written.
void RenderPictures(const Report& report, QString& html) {
    QStringList cells;
    for (const ReportPicture& picture : report.pictures) {
        if (!PictureExists(picture.path)) continue;
        QString cell =
            QStringLiteral("<td align=\"center\" valign=\"bottom\">") + ImageTag(picture.path, 120);
        if (!picture.caption.isEmpty()) cell += QStringLiteral("<br/>") + Escape(picture.caption);
        cells << cell + QStringLiteral("</td>");
    }
    if (cells.isEmpty()) return;
    html += QStringLiteral("<table cellspacing=\"8\" cellpadding=\"0\"><tr>") +
            cells.join(QString()) + QStringLiteral("</tr></table>");
}

}  // namespace

namespace {

// Text can show any kind. The three number formats take Money or Number, Integer takes only Count,
// and the date formats take Date or DateTime. A value outside the listed formats is rejected.
bool FormatShowsKind(CellFormat format, ColumnKind kind) {
    switch (format) {
        case CellFormat::MoneyWhole:
        case CellFormat::Money2:
        case CellFormat::Number2:
            return kind == ColumnKind::Money || kind == ColumnKind::Number;
        case CellFormat::Integer:
            return kind == ColumnKind::Count;
        case CellFormat::Date:
        case CellFormat::DateTime:
        case CellFormat::MonthYear:
            return kind == ColumnKind::Date || kind == ColumnKind::DateTime;
        case CellFormat::Text:
            return true;
    }
    return false;
}

}  // namespace

Report ReportFromStatement(Database& db, const Statement& statement,
                           const QList<ReportColumn>& columns) {
    QSqlQuery query = db.Exec(statement.sql, statement.params);
    // This is the number of columns the result really has. Extra columns beyond the report's are
    // allowed and ignored.
    const int available = query.record().count();
    if (available < columns.size()) {
        throw DbError(
            QStringLiteral(
                "The report has %1 detail fields but the statement returns only %2 columns.")
                .arg(columns.size())
                .arg(available));
    }
    // This runs before statement.kinds[c] is read below, which relies on the statement declaring a
    // kind for each column.
    CheckColumnKinds(statement, available);
    for (int c = 0; c < columns.size(); ++c) {
        // Example: a Money kind under an Integer column, or a Count kind under a MoneyWhole
        // column, throws here before any row is read.
        if (!FormatShowsKind(columns[c].format, statement.kinds[c]))
            throw DbError(
                QStringLiteral("The report column \"%1\" cannot show column %2 of its statement.")
                    .arg(columns[c].heading)
                    .arg(c + 1));
    }
    Report report;
    report.columns = columns;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant stored = query.value(c);
            const ColumnKind kind = statement.kinds[c];
            // Empty values stay null so FormatCell prints nothing and money totals skip them. A
            // text column holding another kind stores ColumnText's text; every other cell stores
            // ColumnValue's value for its kind.
            if (IsEmptyValue(stored))
                row << QVariant();
            else if (columns[c].format == CellFormat::Text && kind != ColumnKind::Text)
                row << ColumnText(stored, kind);
            else
                row << ColumnValue(stored, kind);
        }
        report.rows << row;
    }
    return report;
}

void SetReportHeader(Report& report, const Session& session, const QString& dataDir, bool withQr) {
    // This sets showHeader as well as filling the header, so a report printed without calling this
    // shows no business header.
    report.showHeader = true;
    report.header.businessName = session.businessName;
    report.header.address = session.businessAddress;
    report.header.phone = session.businessContact;
    report.header.logoPath = LogoFile(dataDir);
    if (withQr) {
        // The QR picture is added only when the file exists and has no caption; RenderPictures
        // checks the file again when drawing.
        const QString qr = QDir(dataDir).filePath(QStringLiteral("Database/QRCode.bmp"));
        if (QFileInfo(qr).isFile()) report.pictures << ReportPicture{qr, QString()};
    }
}

QString FormatCell(const QVariant& value, CellFormat format) {
    // The date formats and Integer fall back to the value's own text when it cannot be read as a
    // date or a whole number.
    if (IsEmptyValue(value)) return {};
    switch (format) {
        case CellFormat::MoneyWhole:
        case CellFormat::Money2:
            return FormatMoney(AsMoney(value), format);
        case CellFormat::Number2:
            return AsNumber(value).FormatFixed2();
        case CellFormat::Integer: {
            bool ok = false;
            const qlonglong number = value.toLongLong(&ok);
            return ok ? QString::number(number) : value.toString();
        }
        case CellFormat::Date:
        case CellFormat::DateTime:
        case CellFormat::MonthYear: {
            const QDateTime moment = DateTimeFromDb(value);
            if (!moment.isValid()) return value.toString();
            if (format == CellFormat::Date) return FormatDate(moment.date());
            if (format == CellFormat::MonthYear) return FormatMonthYear(moment.date());
            return FormatDateTimeLong(moment);
        }
        case CellFormat::Text:
            break;
    }
    // Text columns print Money plainly and any other value as its string.
    if (value.typeId() == qMetaTypeId<Money>()) return value.value<Money>().FormatPlain();
    return value.toString();
}

QString ColumnTotalText(const Report& report, int column) {
    // Out-of-range columns and columns that are not total number columns give empty text, so the
    // totals line leaves them blank.
    if (column < 0 || column >= report.columns.size()) return {};
    const ReportColumn& col = report.columns[column];
    if (!col.total || !IsNumberFormat(col.format)) return {};
    if (col.format == CellFormat::Integer) {
        // A null or non-numeric cell adds 0 through toLongLong.
        qlonglong sum = 0;
        for (const QVariantList& row : report.rows) {
            if (column < row.size()) sum += row[column].toLongLong();
        }
        return QString::number(sum);
    }
    Money sum;
    for (const QVariantList& row : report.rows) {
        if (column >= row.size() || IsEmptyValue(row[column])) continue;
        // Example: MoneyWhole cells 1200 and 300.50 sum exactly to 1500.50 in Money, which is then
        // printed with FormatWhole.
        sum += col.format == CellFormat::Number2 ? AsNumber(row[column]) : AsMoney(row[column]);
    }
    return col.format == CellFormat::Number2 ? sum.FormatFixed2() : FormatMoney(sum, col.format);
}

bool HasTotals(const Report& report) {
    for (const ReportColumn& column : report.columns) {
        if (column.total && IsNumberFormat(column.format)) return true;
    }
    return false;
}

Qt::Alignment ColumnAlignment(const ReportColumn& column) {
    // An explicit alignment always wins. Auto puts the number formats on the right and everything
    // else on the left.
    switch (column.align) {
        case CellAlign::Left:
            return Qt::AlignLeft;
        case CellAlign::Center:
            return Qt::AlignHCenter;
        case CellAlign::Right:
            return Qt::AlignRight;
        case CellAlign::Auto:
            break;
    }
    return IsNumberFormat(column.format) ? Qt::AlignRight : Qt::AlignLeft;
}

QString PrintingDateText(const Report& report) {
    // When printedAt is unset, each call reads the clock anew, so two calls can print different
    // moments.
    const QDateTime moment =
        report.printedAt.isValid() ? report.printedAt : QDateTime::currentDateTime();
    return QStringLiteral("Printing Date: ") + FormatDateTimeLong(moment);
}

QString PageNumberText(int page, int pageCount) {
    return QStringLiteral("Page %1 of %2").arg(page).arg(pageCount);
}

QString RenderHtml(const Report& report) {
    QString html;
    // pre-wrap on the body keeps runs of spaces as typed. The title is also the page title, and is
    // escaped there too.
    html += QStringLiteral(
                "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>%1</title></head>"
                "<body style=\"font-family:'DejaVu Sans','Noto Sans',sans-serif; font-size:9pt; "
                "white-space:pre-wrap\">")
                .arg(Escape(report.title));
    if (report.showHeader) RenderHeader(report, html);
    if (!report.title.isEmpty()) {
        html += QStringLiteral(
                    "<p align=\"center\" style=\"font-size:13pt; font-weight:bold; margin:4px "
                    "0\">%1</p>")
                    .arg(Escape(report.title));
    }
    for (const QString& line : report.headingLines) {
        html += QStringLiteral("<p align=\"center\" style=\"margin:0\">%1</p>").arg(Escape(line));
    }
    html += QStringLiteral("<p align=\"right\" style=\"margin:2px 0 6px 0\">%1</p>")
                .arg(Escape(PrintingDateText(report)));
    RenderFields(report, html);
    // Without columns no body is drawn, even if rows exist; the record count below still counts
    // those rows.
    if (!report.columns.isEmpty()) {
        if (report.body == ReportBody::Record)
            RenderRecords(report, html);
        else
            RenderTable(report, html);
    }
    if (report.showRecordCount) {
        html += QStringLiteral("<p style=\"margin-top:4px\"><b>%1</b> %2</p>")
                    .arg(Escape(report.recordCountLabel), QString::number(report.rows.size()));
    }
    RenderPictures(report, html);
    for (const QString& line : report.footerLines) {
        html += QStringLiteral("<p style=\"margin-top:18px\">%1</p>").arg(Escape(line));
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}

QList<ReportColumn> MovementColumns(const QString& kind, const QString& in, const QString& out) {
    // These positions must match the statement's select list, because ReportFromStatement binds
    // cells by position. Only the two amount columns are totalled, so the label falls under
    // "Details".
    return {{QStringLiteral("Date"), CellFormat::Date, CellAlign::Auto, false},
            {kind, CellFormat::Text, CellAlign::Auto, false},
            {QStringLiteral("Ref #"), CellFormat::Integer, CellAlign::Auto, false},
            {QStringLiteral("Reference"), CellFormat::Text, CellAlign::Auto, false},
            {QStringLiteral("Details"), CellFormat::Text, CellAlign::Auto, false},
            {in, CellFormat::MoneyWhole, CellAlign::Auto, true},
            {out, CellFormat::MoneyWhole, CellAlign::Auto, true}};
}

}  // namespace vantora
