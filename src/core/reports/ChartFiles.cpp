/*
 * Writes the dashboard chart pages, and the chart library they load, into the data folder. Each
 * Write function reads its figures through ChartData, picks a file name from the year or day,
 * builds the page with ChartPages and hands it to WritePage. WritePage replaces the file through
 * QSaveFile, so a failed write leaves the previous file in place. The capital and deals charts
 * turn a database error into their no-data page, while the profit chart lets the error pass to its
 * caller.
 */
#include "reports/ChartFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/Files.h"
#include "data/Database.h"
#include "reports/ChartData.h"
#include "reports/ChartPages.h"
#include "reports/InstallmentsDue.h"

namespace vantora {
namespace {

// A Qt resource path. When the resource is not built in, opening it fails and InstallChartLibrary
// returns the reason.
const char* const kLibraryResource = ":/vantora/Chart.bundle.min.js";

// Writes the page as one line and a line break, replacing the file whole, and returns its path.
// The Charts folder is made when it has gone missing.
QString WritePage(const QString& dataDir, const QString& name, const QString& page) {
    const QString folder = ChartsFolder(dataDir);
    // The folder is made only when it is missing. If MakePrivateFolder fails, a DbError carrying
    // the native path is thrown.
    if (!QDir(folder).exists() && !MakePrivateFolder(folder))
        throw DbError(
            QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder)));
    const QString path = QDir(folder).filePath(name);
    QSaveFile file(path);
    // The page is written as Latin-1 bytes, which is why the page builders escape typed text to
    // ASCII first. commit replaces the target only after every byte has been written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) ||
        file.write(page.toLatin1() + '\n') < 0 || !file.commit())
        throw DbError(QStringLiteral("Cannot write the chart page %1: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
    return path;
}

}  // namespace

QString ChartsFolder(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("Database/Charts"));
}

QString InstallChartLibrary(const QString& dataDir) {
    QFile built(QString::fromLatin1(kLibraryResource));
    if (!built.open(QIODevice::ReadOnly))
        return QStringLiteral("This program was built without its chart library.");
    const QByteArray library = built.readAll();
    const QString path = QDir(dataDir).filePath(QStringLiteral("Database/Chart.bundle.min.js"));
    {
        QFile present(path);
        // The installed copy is left as it is when its size and bytes both match. Comparing the
        // size first rejects most differing files without reading them.
        if (present.size() == library.size() && present.open(QIODevice::ReadOnly) &&
            present.readAll() == library)
            return {};
    }
    // mkpath's result is not checked here. A folder that cannot be made shows up as the QSaveFile
    // failure that follows, with its error string.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(library) != library.size() || !file.commit())
        return QStringLiteral("Cannot write %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

QString WriteMonthlyProfitChart(Database& db, const QString& dataDir, const QString& kind,
                                int year) {
    Q_UNUSED(kind);
    const std::vector<ProfitMonth> months = ReadMonthlyProfit(db, year);
    // The no-data file name has no underscore and takes the year as given, so a year of 0 gives
    // "MonthlyProfit0.htm".
    if (months.empty())
        return WritePage(dataDir, QStringLiteral("MonthlyProfit%1.htm").arg(year),
                         MonthlyProfitNoDataPage(year));
    const QString name = year > 0 ? QStringLiteral("MonthlyProfit_%1.htm").arg(year)
                                  : QStringLiteral("MonthlyProfit_All.htm");
    return WritePage(dataDir, name, MonthlyProfitPage(months));
}

QString WriteCapitalChart(Database& db, const QString& dataDir, const QDate& today) {
    std::vector<CapitalSlice> slices;
    // A read failure is treated like having no share holder with capital: the no-data page is
    // written instead of an error being thrown.
    try {
        slices = ReadCapitalSlices(db);
    } catch (const DbError&) {
        slices.clear();
    }
    if (slices.empty())
        return WritePage(dataDir, QStringLiteral("PieChart_%1.htm").arg(today.year()),
                         CapitalNoDataPage());
    // The file name carries the year and the two-digit month, so March 2025 gives
    // "PieChart_2025_03.htm".
    return WritePage(dataDir,
                     QStringLiteral("PieChart_%1_%2.htm")
                         .arg(today.year())
                         .arg(today.month(), 2, 10, QLatin1Char('0')),
                     CapitalPage(slices));
}

QString WriteMonthlyDealsChart(Database& db, const QString& dataDir, int year) {
    std::array<qint64, 12> counts{};
    try {
        counts = ReadMonthlyDeals(db, year);
    } catch (const DbError&) {
        counts = {};
    }
    bool any = false;
    // Any nonzero month counts as data. With all twelve months at zero, the no-data page is
    // written under a name that does not carry the year.
    for (const qint64 count : counts) any = any || count != 0;
    if (!any)
        return WritePage(dataDir, QStringLiteral("SaleHorizontalBar.htm"),
                         MonthlyDealsNoDataPage(year));
    return WritePage(dataDir, QStringLiteral("DealsChart%1.htm").arg(year),
                     MonthlyDealsPage(year, counts));
}

QString WriteDuePayments(const QString& dataDir, const std::vector<DueRow>& rows, size_t maxItems) {
    return WritePage(dataDir, QStringLiteral("Defaulters.htm"), DuePaymentsPage(rows, maxItems));
}

// Every row of the head is shown, and its total is passed as the listed count. The page then adds
// a "more" line for the rows that were counted but are not in head.rows.
QString WriteDuePayments(const QString& dataDir, const DueListHead& head) {
    return WritePage(dataDir, QStringLiteral("Defaulters.htm"),
                     DuePaymentsPage(head.rows, head.rows.size(), head.total));
}

}  // namespace vantora
