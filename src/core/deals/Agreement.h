#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/Refusal.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The signed agreement of a deal (rptDeal, "DEAL AGREEMENT").

// The QR code's text, four lines joined by carriage return and line feed:
// "Deal # : AGR-2025-00001", "Date: 05-Mar-2025", "Customer: 1/Ali Raza", "CNIC : 35202-1234567-1".
QString AgreementQrText(const QString& agreementNo, const QDate& dealDate, qint64 customer,
                        const QString& customerName, const QString& cnic);

// The affirmation texts as the form shows them; a null text takes the one stored with the deal.
struct AgreementInput {
    qint64 deal = 0;
    QString customerAffirmation, guarantor1Affirmation, guarantor2Affirmation;
};

struct Agreement {
    Report
        report;  // ready to show: business header, the deal's record, affirmations, photos, QR code
    QString qrText;
    QString qrPath;  // Database/QRCode.bmp as written for this deal; empty when it could not be
    // The photographs placed on Cphoto, G1Photo and G2Photo (written under Temp); empty when none.
    QString customerPhoto, guarantor1Photo, guarantor2Photo;
    // lbCAff, lbG1Aff, lbG2Aff; lbG2Aff is hidden for a deal with no second guarantor.
    QString customerAffirmation, guarantor1Affirmation, guarantor2Affirmation;
    bool showGuarantor2Affirmation = false;
};

// The agreement of a deal: writes its QR code to <dataDir>/Database/QRCode.bmp (error correction
// level H) and its photographs for the report. Nothing when no deal has the number (the screen
// shows NoDealToPrint). Throws DbError.
std::optional<Agreement> rptDeal(Database& db, const Session& session, const QString& dataDir,
                                 const AgreementInput& input);
// The record the agreement prints, one row from QDealRep in the layout's order.
Statement AgreementStatement(qint64 deal);

// "No deal to Print." titled "No Record".
Refusal NoDealToPrint();
// A failure while printing the agreement: its description, titled "Printer Page Size".
Refusal AgreementPrintFailed(const QString& description);

}  // namespace vantora
