#include "masterdata/Profiles.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "data/Database.h"

namespace vantora {
namespace {

ReportColumn Col(const char* heading, CellFormat format = CellFormat::Text) {
    return ReportColumn{QLatin1String(heading), format, CellAlign::Left, false};
}

// A stored picture written out for the report, or nothing when there is none.
QString PictureFile(Database& db, const QString& dataDir, const QString& table, const QString& keyColumn, qint64 key,
                    const QString& column) {
    const QByteArray bytes = db.Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(column, table, keyColumn), {key}).toByteArray();
    if (bytes.isEmpty()) return {};
    const QDir temp(QDir(dataDir).filePath(QStringLiteral("Temp")));
    if (!QDir().mkpath(temp.path())) return {};
    QFile file(temp.filePath(column + QStringLiteral(".jpg")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return file.fileName();
}

std::optional<Report> Profile(Database& db, const Session& session, const QString& dataDir, const QString& title,
                              const QString& sql, qint64 key, const QList<ReportColumn>& columns, const QString& table,
                              const QString& keyColumn, const QStringList& pictureColumns) {
    Report report = ReportFromStatement(db, sql, {key}, columns);
    if (report.rows.isEmpty()) return std::nullopt;
    SetReportHeader(report, session, dataDir, false);
    report.title = title;
    report.body = ReportBody::Record;
    const QStringList captions = {QString(), QStringLiteral("CNIC Front"), QStringLiteral("CNIC Back")};
    for (int i = 0; i < pictureColumns.size(); ++i) {
        const QString path = PictureFile(db, dataDir, table, keyColumn, key, pictureColumns[i]);
        if (!path.isEmpty()) report.pictures << ReportPicture{path, captions.value(i)};
    }
    return report;
}

}  // namespace

std::optional<Report> CustomerProfile(Database& db, const Session& session, const QString& dataDir, qint64 cid) {
    return Profile(db, session, dataDir, QStringLiteral("CUSTOMER FROFILE"),
                   QStringLiteral("SELECT CID, CName, RDate, FName, CNIC, Contact, WAPN, Alternate, email, Occupation, MInc, "
                                  "Add1, Add2 FROM Customers WHERE CID=?"),
                   cid,
                   {Col("ID:", CellFormat::Integer), Col("Name:"), Col("Reg. Date:", CellFormat::DateTime), Col("F. Name:"),
                    Col("CNIC #"), Col("Contact #"), Col("Whatsapp #"), Col("Alternate #"), Col("Email Address:"),
                    Col("Occupation:"), Col("Monthly Income:"), Col("Address 1:"), Col("Address 2:")},
                   QStringLiteral("Customers"), QStringLiteral("CID"),
                   {QStringLiteral("CPhoto"), QStringLiteral("CNIC_F"), QStringLiteral("CNIC_B")});
}

std::optional<Report> GuarantorProfile(Database& db, const Session& session, const QString& dataDir, qint64 gnid) {
    return Profile(db, session, dataDir, QStringLiteral("GUARANTOR FROFILE"),
                   QStringLiteral("SELECT GNID, GName, RDate, FName, CNIC, Contact, WAPN, Occupation, \"Add\" FROM Guarantors "
                                  "WHERE GNID=?"),
                   gnid,
                   {Col("ID:", CellFormat::Integer), Col("Name:"), Col("Reg. Date:", CellFormat::DateTime), Col("F. Name:"),
                    Col("CNIC #"), Col("Contact #"), Col("Whatsapp #"), Col("Occupation:"), Col("Address:")},
                   QStringLiteral("Guarantors"), QStringLiteral("GNID"),
                   {QStringLiteral("GPhoto"), QStringLiteral("GCNIC_F"), QStringLiteral("GCNIC_B")});
}

}  // namespace vantora
