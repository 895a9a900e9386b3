/*
 * Builds the one-record printed profiles of customers and guarantors. Each public function pairs a
 * keyed SELECT with a heading list in the same column order and a list of picture kinds, and
 * passes them to Profile. Profile fills the report and stops if no row came back. It then sets the
 * header, title and record layout, and copies each stored picture into Temp under dataDir.
 */
#include "masterdata/Profiles.h"


#include "data/Database.h"
#include "masterdata/Pictures.h"

namespace vantora {
namespace {

// Every profile cell is left-aligned and shown as text unless a format is given.
ReportColumn Col(const char* heading, CellFormat format = CellFormat::Text) {
    return ReportColumn{QLatin1String(heading), format, CellAlign::Left, false};
}

std::optional<Report> Profile(Database& db, const Session& session, const QString& dataDir, const QString& title,
                              const Statement& statement, qint64 key, const QList<ReportColumn>& columns,
                              const QList<int>& pictureKinds) {
    Report report = ReportFromStatement(db, statement, columns);
    if (report.rows.isEmpty()) return std::nullopt;
    SetReportHeader(report, session, dataDir, false);
    report.title = title;
    report.body = ReportBody::Record;
    const QStringList captions = {QString(), QStringLiteral("CNIC Front"), QStringLiteral("CNIC Back")};
    // Captions follow the position in pictureKinds, not which pictures exist: the first kind gets
    // no caption, the second "CNIC Front" and the third "CNIC Back". value() gives an empty
    // caption past the third. A kind with no stored picture is skipped without shifting the
    // captions of the others.
    for (int i = 0; i < pictureKinds.size(); ++i) {
        const QString path = WriteReportPicture(db, pictureKinds[i], key, dataDir);
        if (!path.isEmpty()) report.pictures << ReportPicture{path, captions.value(i)};
    }
    return report;
}

}  // namespace

// Selects thirteen columns in the order of CustomerProfile's thirteen headings; the key is bound,
// not spliced into the SQL.
Statement CustomerProfileStatement(qint64 cid) {
    using K = ColumnKind;
    return {QStringLiteral("SELECT CID, CName, RDate, FName, CNIC, Contact, WAPN, Alternate, email, Occupation, MInc, "
                           "Add1, Add2 FROM Customers WHERE CID=?"),
            {cid},
            {K::Count, K::Text, K::DateTime, K::Text, K::Text, K::Text, K::Text, K::Text, K::Text, K::Text, K::Number,
             K::Text, K::Text}};
}

Statement GuarantorProfileStatement(qint64 gnid) {
    using K = ColumnKind;
    // Add is quoted as an identifier because it is an SQL keyword. The nine columns match
    // GuarantorProfile's nine headings.
    return {QStringLiteral("SELECT GNID, GName, RDate, FName, CNIC, Contact, WAPN, Occupation, \"Add\" FROM Guarantors "
                           "WHERE GNID=?"),
            {gnid},
            {K::Count, K::Text, K::DateTime, K::Text, K::Text, K::Text, K::Text, K::Text, K::Text}};
}

// Kinds 1 to 3 are the customer photo and the two CNIC sides; the utility bill, kind 4, is not
// printed.
std::optional<Report> CustomerProfile(Database& db, const Session& session, const QString& dataDir, qint64 cid) {
    return Profile(db, session, dataDir, QStringLiteral("CUSTOMER FROFILE"),
                   CustomerProfileStatement(cid), cid,
                   {Col("ID:", CellFormat::Integer), Col("Name:"), Col("Reg. Date:", CellFormat::DateTime), Col("F. Name:"),
                    Col("CNIC #"), Col("Contact #"), Col("Whatsapp #"), Col("Alternate #"), Col("Email Address:"),
                    Col("Occupation:"), Col("Monthly Income:"), Col("Address 1:"), Col("Address 2:")},
                   {1, 2, 3});
}

// Kinds 5 to 7 are the guarantor photo and the two CNIC sides.
std::optional<Report> GuarantorProfile(Database& db, const Session& session, const QString& dataDir, qint64 gnid) {
    return Profile(db, session, dataDir, QStringLiteral("GUARANTOR FROFILE"),
                   GuarantorProfileStatement(gnid), gnid,
                   {Col("ID:", CellFormat::Integer), Col("Name:"), Col("Reg. Date:", CellFormat::DateTime), Col("F. Name:"),
                    Col("CNIC #"), Col("Contact #"), Col("Whatsapp #"), Col("Occupation:"), Col("Address:")},
                   {5, 6, 7});
}

}  // namespace vantora
