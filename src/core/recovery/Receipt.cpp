/*
 * Prepares one voucher's transaction receipt. CheckReceipt refuses when the user lacks DLS_CL or
 * no voucher is picked. TransactionReceipt then reads the layout setting and the deal and customer
 * behind the voucher, and writes the QR code built by ReceiptQrText to a file. It fills a
 * one-record report whose labels and paper width follow the layout.
 */
#include "recovery/Receipt.h"

#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/TextNumbers.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "deals/DealRights.h"
#include "invoices/InvoicePrint.h"
#include "recovery/RecoveryRights.h"
#include "reports/QrCode.h"

namespace vantora {

QString ReceiptQrText(qint64 voucher, const QString& agreementNo, const QDateTime& voucherDate,
                      const QString& customerName) {
    // Lines are joined by CR LF with none after the last; an invalid date leaves "Date: " empty.
    return QStringLiteral("V.No : %1\r\nDeal # : %2\r\nDate: %3\r\nCustomer : %4")
        .arg(QString::number(voucher), agreementNo,
             voucherDate.isValid() ? FormatDate(voucherDate.date()) : QString(), customerName);
}

std::optional<Refusal> CheckReceipt(const Session& session, qint64 voucher) {
    // The right is checked before the voucher. The refusal for a missing voucher also carries the
    // name MSTrans.
    if (!CanPrintReceipts(session)) return NoDealRight();
    if (voucher <= 0) {
        return Refusal{Icon::Warning, QStringLiteral("Transaction?"),
                       QStringLiteral("Select a transaction first and then try."),
                       QStringLiteral("MSTrans")};
    }
    return std::nullopt;
}

ReceiptLayout ReceiptLayoutSetting(Database& db) {
    // Any non-zero leading number in row 3's Valu2 selects the full page; zero selects the roll.
    return LeadingDouble(SettingText(db, 3, QStringLiteral("Valu2"))) != 0
               ? ReceiptLayout::FullPage
               : ReceiptLayout::ReceiptPrinter;
}

Receipt TransactionReceipt(Database& db, const Session& session, const QString& dataDir,
                           qint64 voucher) {
    Receipt r;
    r.layout = ReceiptLayoutSetting(db);
    // The layout is read first because two field labels and the paper width depend on it.
    const bool page = r.layout == ReceiptLayout::FullPage;

    QString agreementNo, name, fatherName, contact;
    QDateTime when;
    // The LEFT JOINs keep the voucher's date when its deal or customer is gone. When no row is
    // found, all five values stay empty.
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT A.VDate, Q.AgreementNo, Q.CName, C.FName, C.Contact "
                               "FROM (CustAcc A LEFT JOIN QDealsAll Q ON Q.DLID = A.DLID) "
                               "LEFT JOIN Customers C ON C.CID = Q.CID WHERE A.VNo = ?"),
                {voucher});
    if (q.next()) {
        when = DateTimeFromDb(q.value(0));
        agreementNo = q.value(1).toString();
        name = q.value(2).toString();
        fatherName = q.value(3).toString();
        contact = q.value(4).toString();
    }
    q.finish();

    r.qrText = ReceiptQrText(voucher, agreementNo, when, name);
    const QString qr = QrCodeFile(dataDir);
    // qrPath is set only when the file was written, so the picture is added only then and the
    // receipt still prints without it.
    if (WriteQrCode(qr, r.qrText, 1, 4)) r.qrPath = qr;

    const CellFormat money = CellFormat::MoneyWhole;
    r.report = ReportFromStatement(
        db,
        Statement{QStringLiteral("SELECT COALESCE(RBalance, 0) + COALESCE(AmtRec, 0) - "
                                 "COALESCE(AmtDue, 0) AS CBal, AmtRec, AmtDue, RBalance, Details "
                                 "FROM CustAcc WHERE VNo = ?"),
                  {voucher},
                  {ColumnKind::Money, ColumnKind::Money, ColumnKind::Money, ColumnKind::Money,
                   ColumnKind::Text}},
        {{QStringLiteral("Previous Balance:"), money},
         {QStringLiteral("Amount Received:"), money},
         {QStringLiteral("Amout Adjusted:"), money},
         {QStringLiteral("Net Balance"), money},
         {QStringLiteral("Remarks:"), CellFormat::Text}});
    SetReportHeader(r.report, session, dataDir, false);
    r.report.title = QStringLiteral("TRANSACTION RECEIPT");
    r.report.body = ReportBody::Record;
    r.report.fields = {
        {QStringLiteral("Deal ID:"), agreementNo},
        {QStringLiteral("Voucher#"), QString::number(voucher)},
        {QStringLiteral("Date:"), when.isValid() ? FormatDateTimeLong(when) : QString()},
        {QStringLiteral("Customer:"), name},
        {page ? QStringLiteral("F. Name:") : QStringLiteral("F.Name:"), fatherName},
        {page ? QStringLiteral("Contact #") : QStringLiteral("Contact#"), contact}};
    if (!r.qrPath.isEmpty()) r.report.pictures << ReportPicture{r.qrPath, QString()};
    r.report.footerLines = {QStringLiteral("Manager Sign: ______________________"),
                            QStringLiteral("Dated: ______________________")};
    // Stamps the moment the receipt is built.
    r.report.printedAt = QDateTime::currentDateTime();
    // Only the roll layout gets a fixed paper width.
    if (!page) r.report.paperWidthMm = kReceiptRollMm;
    return r;
}

}  // namespace vantora
