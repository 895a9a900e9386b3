/*
 * Produces the printed profile of one share holder. ShareHolderProfileStatement selects the single
 * row by SHID, with a column kind for each field. rptSHProfile turns that row into a record-style
 * report with one labelled column per selected field, then adds the header and title. It finally
 * appends whichever of the three stored pictures could be written out. The labels passed to
 * ReportFromStatement must stay in the same order as the SELECT's fields.
 */
#include "data/Database.h"
#include "masterdata/Pictures.h"
#include "shareholders/ShareHolders.h"

namespace vantora {
namespace {

// Every profile column is left-aligned; only the heading and the cell format vary.
ReportColumn Col(const char* heading, CellFormat format = CellFormat::Text) {
    return ReportColumn{QLatin1String(heading), format, CellAlign::Left, false};
}

}  // namespace

Statement ShareHolderProfileStatement(qint64 shid) {
    using K = ColumnKind;
    // The fifteen kinds line up one to one with the fifteen selected fields: SHID as a count,
    // JoinDate (as Dated) as a date and time, and the rest as text.
    return {
        QStringLiteral(
            "SELECT SHID, SHName, JoinDate AS Dated, FName, CNIC, Contact, WAPN, Occupation, Add1, "
            "Add2, "
            "Remarks, Nominee, NomRelation, NomCNIC, NomContact FROM ShareHolders WHERE SHID=?"),
        {shid},
        {K::Count, K::Text, K::DateTime, K::Text, K::Text, K::Text, K::Text, K::Text, K::Text,
         K::Text, K::Text, K::Text, K::Text, K::Text, K::Text}};
}

std::optional<Report> rptSHProfile(Database& db, const Session& session, const QString& dataDir,
                                   qint64 shid) {
    Report report = ReportFromStatement(
        db, ShareHolderProfileStatement(shid),
        {Col("ID:", CellFormat::Integer), Col("Name:"), Col("Reg. Date:", CellFormat::DateTime),
         Col("F. Name:"), Col("CNIC #"), Col("Contact #"), Col("Whatsapp #"), Col("Occupation:"),
         Col("Address 1:"), Col("Address 2:"), Col("Remarks:"), Col("Nominee:"),
         Col("Relationship:"), Col("Nominee CNIC #"), Col("Nominee Contact #")});
    // An unknown SHID yields no rows, so nothing is printed and no picture files are written.
    if (report.rows.isEmpty()) return std::nullopt;
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("SHARE HOLDER FROFILE");
    report.body = ReportBody::Record;
    // The photo, then both sides of the identity card; a picture not stored is left out.
    const struct {
        int kind;
        const char* caption;
    } pictures[] = {{kShareHolderPhoto, ""},
                    {kShareHolderCnicFront, "CNIC Front"},
                    {kShareHolderCnicBack, "CNIC Back"}};
    for (const auto& picture : pictures) {
        const QString path = WriteReportPicture(db, picture.kind, shid, dataDir);
        if (!path.isEmpty()) report.pictures << ReportPicture{path, QLatin1String(picture.caption)};
    }
    return report;
}

}  // namespace vantora
