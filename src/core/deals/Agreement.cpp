/*
 * Builds the printable deal agreement: a one-record report whose lines come from the kFields
 * layout, plus affirmation texts, photos, a QR code and signature lines. AgreementStatement turns
 * kFields into a SELECT over QDealRep joined to QInvoice and both guarantors. rptDeal reads the
 * deal's key values, writes the pictures and the QR file under dataDir, and then fills the report
 * from that statement. The two Refusal helpers give the warnings for a print with no deal and for
 * a failed print.
 */
#include "deals/Agreement.h"

#include <QSqlQuery>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "masterdata/Pictures.h"
#include "reports/QrCode.h"

namespace vantora {
namespace {

using K = ColumnKind;

// Picture kinds handed to WriteReportPicture; both guarantors use the same one.
constexpr int kCustomerPhoto = 1;
constexpr int kGuarantorPhoto = 5;

// Every column is left-aligned with its last flag false; only the heading and the format vary.
ReportColumn Col(const char* heading, CellFormat format = CellFormat::Text) {
    return ReportColumn{QLatin1String(heading), format, CellAlign::Left, false};
}

// The layout: each line's caption, format, the statement's expression and its kind.
struct Field {
    const char* caption;
    CellFormat format;
    const char* expr;
    ColumnKind kind;
};

// The entries' order is the order of both the SELECT columns and the report columns, so each
// caption lines up with its expression by position; entries whose expression is '' are section
// headings with an empty value.
const Field kFields[] = {
    {"CUSTOMER  and Deal DETAILS", CellFormat::Text, "''", K::Text},
    {"Deal ID:", CellFormat::Text, "Q.AgreementNo", K::Text},
    {"Deal Date:", CellFormat::Date, "Q.DlDate", K::Date},
    {"Customer Name:", CellFormat::Text, "Q.CName", K::Text},
    {"F. Name:", CellFormat::Text, "Q.FName", K::Text},
    {"CNIC #", CellFormat::Text, "Q.CCNIC", K::Text},
    {"Contact #", CellFormat::Text, "Q.CContact", K::Text},
    {"Whatsapp #", CellFormat::Text, "Q.CWAPN", K::Text},
    {"Address 1:", CellFormat::Text, "Q.Add1", K::Text},
    {"Address 2:", CellFormat::Text, "Q.Add2", K::Text},
    {"PRODUCT DETAILS", CellFormat::Text, "''", K::Text},
    {"Invoice  No.", CellFormat::Integer, "Q.InvNo", K::Count},
    {"Invoice Amount:", CellFormat::MoneyWhole, "I.NTotal", K::Money},
    {"Market Price:", CellFormat::MoneyWhole, "Q.MPrice", K::Money},
    {"Dealer Name\"", CellFormat::Text, "Q.Dealer", K::Text},
    {"Products Details:", CellFormat::Text, "Q.Product", K::Text},
    {"Details:", CellFormat::Text, "Q.Details", K::Text},
    {"Down Payment:", CellFormat::MoneyWhole, "Q.DwnPay", K::Money},
    {"Financed Amount:", CellFormat::MoneyWhole, "Q.FinAmt", K::Money},
    {"Markup:", CellFormat::Text, "Q.Markup", K::Number},
    {"Total To Pay:", CellFormat::MoneyWhole, "Q.RecAMT", K::Money},
    {"Months:", CellFormat::Integer, "Q.Months", K::Count},
    {"Monthly Istallment:", CellFormat::MoneyWhole, "Q.M_Inst", K::Money},
    {"Installment Due Day", CellFormat::Text, "'Every 5th of each Month'", K::Text},
    {"First Installment Date:", CellFormat::Date, "Q.FirstInstDate", K::Date},
    {"Last Installment Date:", CellFormat::Date, "Q.LastInstDate", K::Date},
    {"Guarantor", CellFormat::Text, "''", K::Text},
    {"ID:", CellFormat::Integer, "Q.GND1", K::Count},
    {"Name:", CellFormat::Text, "Q.G1Name", K::Text},
    {"CNIC #", CellFormat::Text, "Q.G1CNIC", K::Text},
    {"Contact#", CellFormat::Text, "Q.G1Contact", K::Text},
    {"Address:", CellFormat::Text, "Q.G1Add", K::Text},
    {"Whatsapp #", CellFormat::Text, "G1.WAPN", K::Text},
    {"Guarantor", CellFormat::Text, "''", K::Text},
    {"ID:", CellFormat::Integer, "Q.GND2", K::Count},
    {"Name:", CellFormat::Text, "Q.G2Name", K::Text},
    {"CNIC #", CellFormat::Text, "Q.G2CNIC", K::Text},
    {"Contact#", CellFormat::Text, "Q.G2Contact", K::Text},
    {"Address:", CellFormat::Text, "Q.G2Add", K::Text},
    {"Whatsapp #", CellFormat::Text, "G2.WAPN", K::Text},
};

// Appended as footer lines, in this order.
const char* const kSignatures[] = {
    "Customer Sign: ______________________    Dated: ______________",
    "Manager Sign: ______________________    Dated: ______________",
    "Guarantor  Signatue: ______________________    Dated: ______________",
    "Thumb Impression: ____________    Thumb Impression: ____________    Thumb Impression: "
    "____________",
    "Wittness  1:    Name: ______________    CNIC # ______________    Sign: ______________",
    "Wittness  2:    Name: ______________    CNIC # ______________    Sign: ______________",
};

}  // namespace

// Four lines joined with CRLF; for agreement A-12 and customer 7 with name N it gives "Deal # :
// A-12", "Date: " plus the formatted date, "Customer: 7/N" and "CNIC : " plus the CNIC.
QString AgreementQrText(const QString& agreementNo, const QDate& dealDate, qint64 customer,
                        const QString& customerName, const QString& cnic) {
    return QStringList({QStringLiteral("Deal # : ") + agreementNo,
                        QStringLiteral("Date: ") + FormatDate(dealDate),
                        QStringLiteral("Customer: %1/%2").arg(customer).arg(customerName),
                        QStringLiteral("CNIC : ") + cnic})
        .join(QStringLiteral("\r\n"));
}

Statement AgreementStatement(qint64 deal) {
    Statement s;
    QStringList columns;
    for (const Field& f : kFields) {
        columns << QLatin1String(f.expr);
        // kinds grows in step with columns, one entry per field, so each value kind matches its
        // column by position.
        s.kinds << f.kind;
    }
    // I, G1 and G2 are left joins, so a deal with no invoice or guarantor still yields its row,
    // with NULLs in those columns.
    s.sql = QStringLiteral(
                "SELECT %1 FROM ((QDealRep Q LEFT JOIN QInvoice I ON I.InvNo = Q.InvNo) "
                "LEFT JOIN Guarantors G1 ON G1.GNID = Q.GND1) LEFT JOIN Guarantors G2 ON G2.GNID = "
                "Q.GND2 "
                "WHERE Q.DLID = ?")
                .arg(columns.join(QStringLiteral(", ")));
    s.params = {deal};
    return s;
}

std::optional<Agreement> rptDeal(Database& db, const Session& session, const QString& dataDir,
                                 const AgreementInput& in) {
    QSqlQuery q =
        db.Exec(QStringLiteral(
                    "SELECT AgreementNo, DlDate, CID, CName, CCNIC, GND1, GND2, CAff, G1Aff, G2Aff "
                    "FROM QDealRep WHERE DLID = ?"),
                {in.deal});
    // No agreement is made when the deal is not in QDealRep.
    if (!q.next()) return std::nullopt;
    Agreement a;
    const qint64 customer = q.value(2).toLongLong();
    const qint64 guarantor1 = q.value(5).toLongLong();
    // A NULL or zero GND2 counts as no second guarantor; that guarantor then gets no photo and no
    // affirmation column.
    const bool secondGuarantor = !q.value(6).isNull() && q.value(6).toLongLong() != 0;
    const qint64 guarantor2 = q.value(6).toLongLong();
    a.qrText = AgreementQrText(q.value(0).toString(), DateFromDb(q.value(1)), customer,
                               q.value(3).toString(), q.value(4).toString());
    // A null input string takes the stored affirmation; any non-null one, even an empty one,
    // replaces it for this print only.
    a.customerAffirmation =
        in.customerAffirmation.isNull() ? q.value(7).toString() : in.customerAffirmation;
    a.guarantor1Affirmation =
        in.guarantor1Affirmation.isNull() ? q.value(8).toString() : in.guarantor1Affirmation;
    a.guarantor2Affirmation =
        in.guarantor2Affirmation.isNull() ? q.value(9).toString() : in.guarantor2Affirmation;
    a.showGuarantor2Affirmation = secondGuarantor;
    // The query's results are released before the picture writes and the report query run on the
    // same db.
    q.finish();

    a.customerPhoto = WriteReportPicture(db, kCustomerPhoto, customer, dataDir);
    a.guarantor1Photo = WriteReportPicture(db, kGuarantorPhoto, guarantor1, dataDir);
    if (secondGuarantor)
        a.guarantor2Photo = WriteReportPicture(db, kGuarantorPhoto, guarantor2, dataDir);
    const QString qr = QrCodeFile(dataDir);
    // qrPath stays empty when the QR file could not be written, and the QR picture is then left
    // out.
    if (WriteQrCode(qr, a.qrText)) a.qrPath = qr;

    QList<ReportColumn> columns;
    for (const Field& f : kFields) columns << Col(f.caption, f.format);
    a.report = ReportFromStatement(db, AgreementStatement(in.deal), columns);
    SetReportHeader(a.report, session, dataDir, false);
    a.report.title = QStringLiteral("DEAL AGREEMENT");
    a.report.body = ReportBody::Record;
    // Each affirmation becomes another "Affirmation:" column after the kFields columns, with its
    // text added to every row: two columns, or three with a second guarantor.
    QStringList affirmations = {a.customerAffirmation, a.guarantor1Affirmation};
    if (a.showGuarantor2Affirmation) affirmations << a.guarantor2Affirmation;
    for (const QString& text : affirmations) {
        a.report.columns << Col("Affirmation:");
        for (QVariantList& row : a.report.rows) row << text;
    }
    const QList<std::pair<QString, const char*>> photos = {{a.customerPhoto, "Customer"},
                                                           {a.guarantor1Photo, "Guarantor No.1"},
                                                           {a.guarantor2Photo, "Guarantor No.2"}};
    for (const auto& [path, caption] : photos) {
        // Photos whose path came back empty are skipped; the QR picture goes last, with no
        // caption.
        if (!path.isEmpty()) a.report.pictures << ReportPicture{path, QLatin1String(caption)};
    }
    if (!a.qrPath.isEmpty()) a.report.pictures << ReportPicture{a.qrPath, QString()};
    for (const char* line : kSignatures) a.report.footerLines << QLatin1String(line);
    return a;
}

// The warning for a print asked for when there is no deal.
Refusal NoDealToPrint() {
    return Refusal{
        Icon::Warning, QStringLiteral("No Record"), QStringLiteral("No deal to Print."), {}};
}

// The warning for a failed print, titled about page size, carrying the caller's description.
Refusal AgreementPrintFailed(const QString& description) {
    return Refusal{Icon::Warning, QStringLiteral("Printer Page Size"), description, {}};
}

}  // namespace vantora
