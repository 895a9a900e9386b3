/*
 * Checks that both deal views build the agreement number from the year of the deal date and the
 * deal number, padded to at least five digits and never truncated.
 */
#include <QSqlQuery>

#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

class AgreementNo : public DbTest {};

// The agreement number shows the deal number with at least five digits and never cuts one.
TEST_F(AgreementNo, PadsShortDealNumbersAndKeepsLongOnesWhole) {
    AddCustomer(1);
    const struct {
        qint64 deal;
        const char* expected;
    } cases[] = {{7, "AGR-2026-00007"}, {23456, "AGR-2026-23456"}, {123456, "AGR-2026-123456"}, {99999, "AGR-2026-99999"}};
    for (const auto& c : cases) {
        AddDeal(c.deal, 1, 1);
        // Every deal gets the same date, so each expected number carries 2026; 123456 shows a
        // sixth digit kept whole.
        db().Exec(QStringLiteral("UPDATE Deals SET DlDate='2026-03-01 10:00:00' WHERE DLID=?"), {c.deal});
    }
    for (const char* view : {"QDealsAll", "QDealRep"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(view) + " " + std::to_string(c.deal));
            EXPECT_EQ(db().Scalar(QStringLiteral("SELECT AgreementNo FROM %1 WHERE DLID=?").arg(QLatin1String(view)), {c.deal})
                          .toString(),
                      QLatin1String(c.expected));
        }
    }
}
