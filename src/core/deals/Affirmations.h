#pragma once

#include <QString>

namespace vantora {

class Database;

// The affirmation statements of a deal: slot 1 the customer's (CAff), 2 and 3 the guarantors'
// (G1Aff, G2Aff). They reach the database only with the deal's save, where a blank one is kept
// as ".".

// The heading of frmAffirm ("Affirmation Statement") for the slot: "Customer Affirmation" or
// "Guarantor Affirmation".
QString AffirmationHeading(int slot);
// The default text of the slot (CRef, G1Ref, G2Ref): settings row 1 Valu6 for the customer, row 2
// Valu6 for both guarantors.
QString DefaultAffirmation(Database& db, int slot);

}  // namespace vantora
