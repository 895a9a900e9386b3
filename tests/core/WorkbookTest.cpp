/*
 * Checks WriteWorkbook by reading the written file back through ReadWorkbook. Headings and rows
 * must land cell for cell with their bold, border and alignment, and figures must become numbers
 * with a matching format while codes stay text. The tests also cover more than 26 columns, and
 * check that a stopped or impossible write throws WorkbookError without leaving a file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "fixtures/WorkbookReader.h"
#include "reports/Workbook.h"

using namespace vantora;
using namespace vantora::test;

namespace {

TEST(Workbook, HoldsHeadingsAndRowsCellForCellAsAReaderSeesThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    // Each column carries its own alignment; the last column has no alignment flags at all.
    const std::vector<SheetColumn> columns{
        {QStringLiteral("NBR"), Qt::AlignHCenter},
        {QStringLiteral("Details"), Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Amount"), Qt::AlignRight},
        {QStringLiteral("Phone"), {}}};
    const std::vector<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("Rent for March's shop & store"),
         QStringLiteral("1,234"), QStringLiteral("03001234567")},
        {QStringLiteral("2"), QStringLiteral("قسط نمبر 3"), QStringLiteral("-200"),
         QStringLiteral("0300-1234567")},
        {QStringLiteral("3"), QString(), QStringLiteral("12.50"),
         QStringLiteral("12345678901234567890")},
    };
    // The progress callback keeps the last figures it was given, and returns true so the write
    // goes on.
    qint64 lastDone = 0, lastTotal = 0;
    WriteWorkbook(path, QStringLiteral("Bank: Statement [1]"), columns, rows,
                  [&](qint64 done, qint64 total) {
                      lastDone = done;
                      lastTotal = total;
                      return true;
                  });
    // Three rows of four cells give 12, so progress counts data cells and ends with done equal to
    // total.
    EXPECT_EQ(lastDone, 12);
    EXPECT_EQ(lastTotal, 12);

    QString sheet;
    const auto read = ReadWorkbook(path, &sheet);
    // A colon and brackets cannot appear in a sheet name: ':' and '[' each become a space, and the
    // closing ']' leaves nothing.
    EXPECT_EQ(sheet, QStringLiteral("Bank  Statement  1"));
    // One heading row plus the three data rows.
    ASSERT_EQ(read.size(), 4u);
    const QStringList headings{QStringLiteral("NBR"), QStringLiteral("Details"),
                               QStringLiteral("Amount"), QStringLiteral("Phone")};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(read[0][c].value.toString(), headings[c]);
        EXPECT_TRUE(read[0][c].bold);
        EXPECT_EQ(read[0][c].border, QStringLiteral("thin"));
    }
    // Figures are numbers shown as they stood; codes and phone numbers stay text.
    EXPECT_EQ(read[1][0].value.toDouble(), 1.0);
    EXPECT_EQ(read[1][1].value.toString(), rows[0][1]);
    // "1,234" is stored as the number 1234 with a thousands format, so it still shows as it was
    // typed.
    EXPECT_EQ(read[1][2].value.toDouble(), 1234.0);
    EXPECT_EQ(read[1][2].numberFormat, QStringLiteral("#,##0"));
    // Phone numbers, with or without a dash, stay text, which keeps the leading zero.
    EXPECT_EQ(read[1][3].value.toString(), QStringLiteral("03001234567"));
    EXPECT_EQ(read[2][1].value.toString(), rows[1][1]);
    EXPECT_EQ(read[2][2].value.toDouble(), -200.0);
    EXPECT_EQ(read[2][3].value.toString(), QStringLiteral("0300-1234567"));
    // An empty QString writes a cell with no value.
    EXPECT_TRUE(read[3][1].value.isNull());
    EXPECT_EQ(read[3][2].value.toDouble(), 12.5);
    // "12.50" becomes 12.5 with a two-decimal format, so the trailing zero still shows.
    EXPECT_EQ(read[3][2].numberFormat, QStringLiteral("0.00"));
    // Twenty digits stay text, where a number could not hold every digit.
    EXPECT_EQ(read[3][3].value.toString(), QStringLiteral("12345678901234567890"));
    for (size_t r = 1; r < read.size(); ++r) {
        EXPECT_FALSE(read[r][0].bold);
        EXPECT_EQ(read[r][0].border, QStringLiteral("thin"));
        EXPECT_EQ(read[r][0].alignment, QStringLiteral("center"));
        EXPECT_EQ(read[r][1].alignment, QStringLiteral("left"));
        EXPECT_EQ(read[r][2].alignment, QStringLiteral("right"));
        // A column without alignment flags writes no alignment.
        EXPECT_EQ(read[r][3].alignment, QString());
    }
}

// Thirty columns run past Z, so the writer must name columns with two letters.
TEST(Workbook, MoreThanTwentySixColumnsAreWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.xlsx"));
    std::vector<SheetColumn> columns;
    QStringList row;
    for (int c = 0; c < 30; ++c) {
        columns.push_back({QStringLiteral("C%1").arg(c), {}});
        row << QStringLiteral("v%1").arg(c);
    }
    WriteWorkbook(path, QStringLiteral("Wide"), columns, {row});
    const auto read = ReadWorkbook(path);
    ASSERT_EQ(read.size(), 2u);
    ASSERT_EQ(read[1].size(), 30u);
    EXPECT_EQ(read[0][29].value.toString(), QStringLiteral("C29"));
    EXPECT_EQ(read[1][29].value.toString(), QStringLiteral("v29"));
}

TEST(Workbook, AStoppedOrImpossibleWriteLeavesNoFileAndSaysSo) {
    QTemporaryDir dir;
    const QString stopped = dir.filePath(QStringLiteral("stopped.xlsx"));
    const std::vector<SheetColumn> columns{{QStringLiteral("A"), {}}};
    // A callback that returns false stops the write with WorkbookError, and the partly written
    // file must not remain.
    EXPECT_THROW(WriteWorkbook(stopped, QStringLiteral("S"), columns,
                               {{QStringLiteral("1")}, {QStringLiteral("2")}},
                               [](qint64, qint64) { return false; }),
                 WorkbookError);
    EXPECT_FALSE(QFile::exists(stopped));

    // The missing folder is not created: the write fails with a non-zero code and some text.
    const QString nowhere = dir.filePath(QStringLiteral("no such folder/list.xlsx"));
    try {
        WriteWorkbook(nowhere, QStringLiteral("S"), columns, {{QStringLiteral("1")}});
        FAIL() << "a workbook in a missing folder was reported written";
    } catch (const WorkbookError& e) {
        EXPECT_NE(e.code(), 0);
        EXPECT_FALSE(e.text().isEmpty());
    }
}

}  // namespace
