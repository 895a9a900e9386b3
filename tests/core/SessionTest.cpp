/*
 * Checks first-start setup, login, session settings and the rights tree on a DbTest database.
 * First start answers each bad input with a refusal naming the field to focus and stores nothing;
 * once all pass, the passwords are kept only as argon2id hashes. Login takes the user name trimmed
 * and in any case but the password exactly. It gives the same refusal for an unknown name, a wrong
 * password or an inactive user, and loads the user's rights as trimmed upper-case keys. Missing
 * business rows load as placeholder texts.
 */
#include <QSqlQuery>

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/RightKeys.h"
#include "app/Session.h"
#include "data/DataAccess.h"
#include "data/Settings.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

class SessionCore : public DbTest {
protected:
    // Stores HashPassword's output, never the text itself, so LGN has a hash to verify.
    void AddUser(qint64 uid, const QString& name, const QString& password, bool active = true) {
        db().Exec(QStringLiteral("INSERT INTO USR (UID, UName, PW, Act) VALUES (?, ?, ?, ?)"),
                  {uid, name, HashPassword(password), active});
    }
};

TEST_F(SessionCore, FirstStartSetsBothPasswordsAsHashesOnly) {
    EXPECT_TRUE(NeedsFirstStartSetup(db()));
    FirstStartInput in{QStringLiteral("Al-Noor Traders"), QStringLiteral("Nadeem"), QStringLiteral("s3cret!"),
                       QStringLiteral("s3cret!"), QStringLiteral("boss"), QStringLiteral("bos")};
    // The administrator password and its second copy differ (boss, bos), so the refusal points at
    // the second box.
    auto refusal = CompleteFirstStart(db(), in);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->focus, QStringLiteral("txtAdminPW2"));
    EXPECT_TRUE(NeedsFirstStartSetup(db()));  // nothing stored
    // Spaces alone count as an empty password.
    in.adminPassword = QStringLiteral("   ");
    in.adminPasswordAgain = in.adminPassword;
    EXPECT_TRUE(CompleteFirstStart(db(), in));  // an empty administrator password is refused
    in.adminPassword = in.adminPasswordAgain = QStringLiteral("boss");
    // The owner is needed as on the business information screen; the address and contact not.
    in.ownerName = QStringLiteral("  ");
    refusal = CompleteFirstStart(db(), in);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Enter Owner Name please."));
    EXPECT_EQ(refusal->focus, QStringLiteral("txtOwner"));
    in.ownerName = QStringLiteral("Nadeem");
    // The spaces around the address are trimmed before it is shown, as the load below proves.
    in.address = QStringLiteral(" 12 Mall Road, Lahore ");
    EXPECT_FALSE(CompleteFirstStart(db(), in));
    EXPECT_FALSE(NeedsFirstStartSetup(db()));
    // The stored PW of UID 1 begins with the argon2id hash prefix and does not contain the
    // password that was typed.
    const QString stored = GetFieldValue(db(), QStringLiteral("USR"), QStringLiteral("PW"), QStringLiteral("UID=1")).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    // The administrator password is checked case-sensitively against its hash: boss passes, BOSS
    // fails.
    EXPECT_TRUE(VerifyAdministratorPassword(db(), QStringLiteral("boss")));
    EXPECT_FALSE(VerifyAdministratorPassword(db(), QStringLiteral("BOSS")));
    EXPECT_EQ(SettingText(db(), 1, QStringLiteral("Valu2")), QStringLiteral("Al-Noor Traders"));
    // The report header shows what was typed, a blank contact as blank: never a placeholder.
    Session session;
    LoadBusinessInfo(db(), session);
    EXPECT_EQ(session.businessOwner, QStringLiteral("Nadeem"));
    EXPECT_EQ(session.businessAddress, QStringLiteral("12 Mall Road, Lahore"));
    EXPECT_EQ(session.businessContact, QString());
    // LGN returns an empty refusal on success; the name typed in lower case still finds Admin.
    EXPECT_FALSE(LGN(db(), session, QStringLiteral("admin"), QStringLiteral("s3cret!")));
    EXPECT_TRUE(session.isLoggedIn);
    EXPECT_EQ(session.currentUserName, QStringLiteral("Admin"));
    EXPECT_TRUE(session.HasRight(QStringLiteral("rpt_shr")));
}

TEST_F(SessionCore, LoginChecksNameAnyCasePasswordExactlyAndActiveFlag) {
    AddUser(2, QStringLiteral("O'Neil Ahmed"), QStringLiteral("pa'ss \"word\""));
    AddUser(3, QStringLiteral("سلیم"), QStringLiteral("رمز"));
    AddUser(4, QStringLiteral("Retired"), QStringLiteral("old"), false);
    // User 2's two rows differ only in spaces and case and must collapse to one key. User 3's
    // RPT_CB must not reach user 2.
    db().Exec(QStringLiteral("INSERT INTO UserRights (UID, RightKey, Allowed) VALUES (2, ' dls_add ', -1), (2, 'DLS_Add', -1), (3, 'RPT_CB', -1)"));
    struct Case { const char* name; const char* password; bool ok; };
    // The last case holds quotes and OR. It fails like any other unknown name, so both texts are
    // compared as values.
    const Case cases[] = {
        {"O'Neil Ahmed", "pa'ss \"word\"", true},
        {"  o'neil ahmed ", "pa'ss \"word\"", true},
        {"O'Neil Ahmed", "PA'SS \"WORD\"", false},
        {"O'Neil Ahmed", "pa'ss \"word\" ", false},
        {"سلیم", "رمز", true},
        {"Retired", "old", false},
        {"Nobody", "x", false},
        {"' OR '1'='1", "' OR '1'='1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        const auto refusal = LGN(db(), session, QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        EXPECT_EQ(!refusal, c.ok);
        EXPECT_EQ(session.isLoggedIn, c.ok);
        // Every refusal carries the same title, text and icon, whether the name, the password or
        // the active flag is wrong.
        if (refusal) {
            EXPECT_EQ(refusal->title, QStringLiteral("Login"));
            EXPECT_EQ(refusal->text, QStringLiteral("User name or Password is incorrect. Can not login."));
            EXPECT_EQ(refusal->icon, Icon::Error);
        }
    }
    Session session;
    ASSERT_FALSE(LGN(db(), session, QStringLiteral("o'neil ahmed"), QStringLiteral("pa'ss \"word\"")));
    EXPECT_EQ(session.currentUserId, 2);
    EXPECT_EQ(session.userRightsSet, QSet<QString>{QStringLiteral("DLS_ADD")});  // trimmed, upper case, once
    // HasRight trims and upper-cases the key it is asked for in the same way.
    EXPECT_TRUE(session.HasRight(QStringLiteral("  dls_add ")));
    EXPECT_FALSE(session.HasRight(QStringLiteral("RPT_CB")));
}

// Rows 2 (Valu3, Valu5) and 11 (Valu3) are read as integers into softwareId, maxRunningDeals and
// messageStage.
TEST_F(SessionCore, SessionSettingsAndRememberedUser) {
    SetSetting(db(), 2, QStringLiteral("Valu3"), QStringLiteral("1"));
    SetSetting(db(), 2, QStringLiteral("Valu5"), QStringLiteral("3"));
    SetSetting(db(), 11, QStringLiteral("Valu3"), QStringLiteral("2"));
    Session session;
    LoadSessionSettings(db(), session);
    LoadBusinessInfo(db(), session);
    EXPECT_EQ(session.softwareId, 1);
    EXPECT_EQ(session.maxRunningDeals, 3);
    EXPECT_EQ(session.messageStage, 2);
    EXPECT_TRUE(session.computerName.startsWith(QStringLiteral("[ ")) && session.computerName.endsWith(QStringLiteral(" ]")));
    EXPECT_EQ(session.businessName, QStringLiteral("Business Name"));
    // With the business row gone, LoadBusinessInfo replaces the old name with the placeholder
    // rather than keeping it.
    db().Exec(QStringLiteral("DELETE FROM Sysop WHERE NBR=1"));
    session.businessName = QStringLiteral("stale");
    LoadBusinessInfo(db(), session);
    EXPECT_EQ(session.businessName, QStringLiteral("Business Name"));
    EXPECT_EQ(session.businessContact, QStringLiteral("Contact #"));

    // These calls take no database, so the name lives outside the fixture. The last call puts
    // Admin back for later tests.
    EXPECT_EQ(RememberedUserName(), QStringLiteral("Admin"));
    RememberUserName(QStringLiteral("Nadia"));
    EXPECT_EQ(RememberedUserName(), QStringLiteral("Nadia"));
    RememberUserName(QStringLiteral("Admin"));
}

TEST(RightKeys, TreeOrderLeavesAndWorkersBranch) {
    const auto& tree = RightTree();
    // Orders strictly increase along the tree, so no two nodes share an order.
    for (size_t i = 1; i < tree.size(); ++i) EXPECT_LT(tree[i - 1].order, tree[i].order);
    EXPECT_FALSE(IsLeafRight(QStringLiteral("DLS")));
    EXPECT_FALSE(IsLeafRight(QStringLiteral("SHL_Cp")));
    // Leaf checks ignore case: SHL_Cp is a branch, shl_cp_s a leaf.
    EXPECT_TRUE(IsLeafRight(QStringLiteral("shl_cp_s")));
    const QStringList keys = AllRightKeys();
    EXPECT_EQ(keys.size(), 44);  // 43 leaves of the tree and RPT_SHR
    EXPECT_TRUE(keys.contains(QStringLiteral("RPT_SHR")));
    EXPECT_TRUE(keys.contains(QStringLiteral("Acc_WR_D")));
    // workersOnly must be set exactly on the keys that begin with Acc_WR, compared with case.
    for (const RightNode& node : tree) {
        const bool workers = QLatin1String(node.key).startsWith(QLatin1String("Acc_WR"));
        EXPECT_EQ(node.workersOnly, workers) << node.key;
    }
    EXPECT_EQ(ProgramVersionText(), QStringLiteral("Version   : 1.00"));
}
