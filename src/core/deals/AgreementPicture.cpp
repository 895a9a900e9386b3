/*
 * Supplies the folder, the file name and the delete confirmation for a deal's scanned agreement
 * picture. Only the name reads the database; the folder and the question are fixed.
 */
#include "deals/AgreementPicture.h"

#include "data/Database.h"

namespace vantora {

QString AgreementPictureFolder() {
    return QStringLiteral("Deals Images");
}

QString AgreementPictureName(Database& db, qint64 deal) {
    const QString name = db.Scalar(QStringLiteral("SELECT C.CName FROM Deals D LEFT JOIN Customers "
                                                  "C ON C.CID = D.CID WHERE D.DLID=?"),
                                   {deal})
                             .toString();
    // The name is trimmed but the deal number is not padded: deal 7 with customer name " X " gives
    // "7-X  Agreement". A deal whose customer row is missing gets a null name through the LEFT
    // JOIN, giving "7-  Agreement".
    return QStringLiteral("%1-%2  Agreement").arg(deal).arg(name.trimmed());
}

Refusal DeleteAgreementPictureQuestion() {
    return Refusal{Icon::Question,
                   QStringLiteral("Delete?"),
                   QStringLiteral("Are you sure to delete this Agreement picture?"),
                   {}};
}

}  // namespace vantora
