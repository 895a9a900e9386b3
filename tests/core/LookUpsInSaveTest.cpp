/*
 * Checks that GetFieldValue, CountRecords and NextNumberWhere give their empty answer (a null
 * variant or zero) when their query cannot run, and that the Transaction around them still
 * commits. Each look-up runs twice: once directly in the outer Transaction and once inside a
 * nested one. Each run writes its own customer row, and after the commit the test checks that the
 * transaction depth is back to 0 and that the update made after the look-up was kept.
 */
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

class LookUpsInSave : public DbTest {};

// A look-up that fails answers with its empty result; the save around it goes on and commits
// whole, at the top level and inside a nested unit of work.
TEST_F(LookUpsInSave, FailedLookUpLeavesTheSaveWhole) {
    // Each lambda returns true only when its look-up gave the empty answer: a null variant for a
    // field, or 0 for a count or next number.
    const struct {
        const char* what;
        std::function<bool(Database&)> failsQuietly;
    } lookUps[] = {
        {"field of a missing table",
         [](Database& d) {
             return GetFieldValue(d, QStringLiteral("NoSuchTable"), QStringLiteral("x"), QStringLiteral("1=1")).isNull();
         }},
        {"field with a value of the wrong kind",
         [](Database& d) {
             // The bound text "not a number" is compared with the CID column.
             return GetFieldValue(d, QStringLiteral("Customers"), QStringLiteral("CName"), QStringLiteral("CID=?"),
                                  {QStringLiteral("not a number")})
                 .isNull();
         }},
        {"count of a missing table",
         [](Database& d) { return CountRecords(d, QStringLiteral("NoSuchTable"), QString()) == 0; }},
        {"next number of a missing column",
         [](Database& d) {
             return NextNumberWhere(d, QStringLiteral("Customers"), QStringLiteral("NoSuchColumn"), QString()) == 0;
         }},
    };
    // cid goes up on every run, giving 8 separate customers (4 look-ups × 2 modes), so no run sees
    // the row of another.
    qint64 cid = 0;
    for (const auto& lookUp : lookUps) {
        for (const bool nested : {false, true}) {
            SCOPED_TRACE(std::string(lookUp.what) + (nested ? " (nested)" : ""));
            ++cid;
            try {
                Transaction save(db());
                AddCustomer(cid, QStringLiteral("before"));
                {
                    // The optional holds an inner Transaction only in nested mode. The inner one
                    // commits and closes at the closing brace, before the outer save commits.
                    std::optional<Transaction> inner;
                    if (nested) inner.emplace(db());
                    EXPECT_TRUE(lookUp.failsQuietly(db()));
                    // This update must still go through after the failed look-up. A DbError from
                    // any step lands in the catch and fails only this run.
                    db().Exec(QStringLiteral("UPDATE Customers SET CName='after' WHERE CID=?"), {cid});
                    if (inner) inner->Commit();
                }
                save.Commit();
            } catch (const DbError& e) {
                ADD_FAILURE() << e.text().toStdString();
            }
            // A depth of 0 shows that every Transaction was closed. Reading "after" back shows
            // that the commit kept the update.
            EXPECT_EQ(db().transactionDepth(), 0);
            EXPECT_EQ(GetFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("CName"), QStringLiteral("CID=?"), {cid})
                          .toString(),
                      QStringLiteral("after"));
        }
    }
}
