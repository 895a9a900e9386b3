/*
 * Maps an affirmation slot to its heading and default settings text; slot 1 is the customer, any
 * other value a guarantor.
 */
#include "deals/Affirmations.h"

#include "data/Settings.h"

namespace vantora {

QString AffirmationHeading(int slot) {
    return slot == 1 ? QStringLiteral("Customer Affirmation")
                     : QStringLiteral("Guarantor Affirmation");
}

QString DefaultAffirmation(Database& db, int slot) {
    return SettingText(db, slot == 1 ? 1 : 2, QStringLiteral("Valu6"));
}

}  // namespace vantora
