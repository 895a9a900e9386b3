#include "reports/Workbook.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace vantora {

namespace {

// The figure a cell's text stands for, with the number format that shows it as it stood.
struct Figure {
    bool isNumber = false;
    double value = 0;
    QString format;
};

Figure ReadFigure(const QString& text) {
    // Whole or decimal figures, with or without thousands separators. A leading 0 before another
    // digit (phone numbers, codes) and figures too long for a spreadsheet's exact range stay text.
    static const QRegularExpression plain(QStringLiteral(R"(^-?(0|[1-9]\d{0,14})(\.(\d{1,6}))?$)"));
    static const QRegularExpression grouped(
        QStringLiteral(R"(^-?[1-9]\d{0,2}(,\d{3}){1,4}(\.(\d{1,6}))?$)"));
    Figure figure;
    QRegularExpressionMatch match = plain.match(text);
    bool thousands = false;
    if (!match.hasMatch()) {
        match = grouped.match(text);
        thousands = true;
    }
    if (!match.hasMatch()) return figure;
    const QString decimals = match.captured(3);
    bool ok = false;
    figure.value = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok) return figure;
    figure.isNumber = true;
    figure.format =
        (thousands ? QStringLiteral("#,##0") : QStringLiteral("0")) +
        (decimals.isEmpty() ? QString()
                            : QStringLiteral(".") + QString(decimals.size(), QLatin1Char('0')));
    return figure;
}

uint8_t AlignmentOf(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter) return LXW_ALIGN_CENTER;
    if (alignment & Qt::AlignRight) return LXW_ALIGN_RIGHT;
    if (alignment & Qt::AlignLeft) return LXW_ALIGN_LEFT;
    return LXW_ALIGN_NONE;
}

// The formats of a workbook, made once for each mix of boldness, alignment and number format.
class Formats {
  public:
    explicit Formats(lxw_workbook* book) : book_(book) {}

    lxw_format* Get(bool bold, uint8_t alignment, const QString& numberFormat) {
        const QString key = QStringLiteral("%1|%2|%3").arg(bold).arg(alignment).arg(numberFormat);
        auto found = formats_.find(key);
        if (found != formats_.end()) return found.value();
        lxw_format* format = workbook_add_format(book_);
        if (bold) format_set_bold(format);
        format_set_border(format, LXW_BORDER_THIN);
        if (alignment != LXW_ALIGN_NONE) format_set_align(format, alignment);
        if (!numberFormat.isEmpty())
            format_set_num_format(format, numberFormat.toUtf8().constData());
        formats_.insert(key, format);
        return format;
    }

  private:
    lxw_workbook* book_;
    QMap<QString, lxw_format*> formats_;
};

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw WorkbookError(int(error), QString::fromUtf8(lxw_strerror(error)));
}

// Sheet names may not hold []:*?/\ and are at most 31 characters long.
QString SheetNameOf(const QString& name) {
    QString sheet = name;
    sheet.replace(QRegularExpression(QStringLiteral(R"([\[\]:*?/\\])")), QStringLiteral(" "));
    sheet = sheet.trimmed().left(31);
    return sheet.isEmpty() ? QStringLiteral("Sheet1") : sheet;
}

}  // namespace

void WriteWorkbook(const QString& path, const QString& sheetName,
                   const std::vector<SheetColumn>& columns, const std::vector<QStringList>& rows,
                   const WorkbookProgress& progress) {
    if (columns.empty()) throw WorkbookError(0, QStringLiteral("There are no columns to write."));
    if (columns.size() > LXW_COL_MAX)
        throw WorkbookError(0, QStringLiteral("Too many columns for one sheet."));
    if (rows.size() + 1 > LXW_ROW_MAX)
        throw WorkbookError(0, QStringLiteral("Too many rows for one sheet."));

    // The rows are written in order, so the writer may keep only the current row in memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray file = QFile::encodeName(path);
    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> book(
        workbook_new_opt(file.constData(), &options), [](lxw_workbook* b) {
            if (b) lxw_workbook_free(b);
        });
    if (!book)
        throw WorkbookError(int(LXW_ERROR_CREATING_XLSX_FILE),
                            QStringLiteral("The workbook could not be made."));
    const QByteArray sheetUtf8 = SheetNameOf(sheetName).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), sheetUtf8.constData());
    Formats formats(book.get());

    const auto columnCount = lxw_col_t(columns.size());
    std::vector<int> widths(columnCount, 0);
    std::vector<uint8_t> alignments(columnCount);
    for (lxw_col_t c = 0; c < columnCount; ++c) {
        alignments[c] = AlignmentOf(columns[c].alignment);
        widths[c] = int(columns[c].heading.size());
    }
    for (const QStringList& row : rows)
        for (lxw_col_t c = 0; c < columnCount && c < lxw_col_t(row.size()); ++c)
            widths[c] = std::max(widths[c], int(row[c].size()));
    // Widths go before any cell in this mode; a little room beyond the longest text, as fitting a
    // column in a spreadsheet leaves.
    for (lxw_col_t c = 0; c < columnCount; ++c)
        Check(worksheet_set_column(sheet, c, c, std::min(widths[c] + 2, 100), nullptr));

    for (lxw_col_t c = 0; c < columnCount; ++c) {
        const QByteArray heading = columns[c].heading.toUtf8();
        Check(worksheet_write_string(sheet, 0, c, heading.constData(),
                                     formats.Get(true, alignments[c], {})));
    }
    const qint64 total = qint64(rows.size()) * columnCount;
    qint64 done = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        const auto sheetRow = lxw_row_t(r + 1);
        for (lxw_col_t c = 0; c < columnCount; ++c) {
            const QString text = c < lxw_col_t(row.size()) ? row[c] : QString();
            const Figure figure = ReadFigure(text);
            if (figure.isNumber) {
                Check(worksheet_write_number(sheet, sheetRow, c, figure.value,
                                             formats.Get(false, alignments[c], figure.format)));
            } else if (text.isEmpty()) {
                Check(worksheet_write_blank(sheet, sheetRow, c,
                                            formats.Get(false, alignments[c], {})));
            } else {
                const QByteArray utf8 = text.toUtf8();
                Check(worksheet_write_string(sheet, sheetRow, c, utf8.constData(),
                                             formats.Get(false, alignments[c], {})));
            }
        }
        done += columnCount;
        if (progress && !progress(done, total)) {
            // Closing would still write the file: take it away again.
            book.reset();
            QFile::remove(path);
            throw WorkbookError(0, QStringLiteral("The export was stopped."));
        }
    }
    lxw_workbook* raw = book.release();
    Check(workbook_close(raw));
}

}  // namespace vantora
