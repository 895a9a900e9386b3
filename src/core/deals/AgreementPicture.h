#pragma once

#include <QString>

#include "common/Refusal.h"

namespace vantora {

class Database;

// The scanned agreement of a deal is the picture kind 8 of the shared picture routines
// (masterdata/Pictures.h: StorePicture, LoadPicture, RemovePicture, ExportPicture).
inline constexpr int kAgreementPicture = 8;
// cmdDLD exports it into this folder under the program folder...
QString AgreementPictureFolder();  // "Deals Images"
// ...named from the deal number, "-", the customer's name and "  Agreement": "7-Ali Raza
// Agreement".
QString AgreementPictureName(Database& db, qint64 deal);
// cmdDelP: "Are you sure to delete this Agreement picture?" titled "Delete?" (No preselected).
Refusal DeleteAgreementPictureQuestion();

}  // namespace vantora
