// The first start of a new database as a user meets it: the business with its address and
// contact, the owner needed as on the business information screen, and both passwords.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/Login.h"
#include "app/Session.h"
#include "app/frmFirstStart.h"
#include "data/Settings.h"
#include "fixtures/DbFixture.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Each message box the form raises is recorded in boxes_ and answered Ok, so a test can check what
// the user was told without a dialog waiting for a click.
class FirstStart : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return Answer::Ok;
        });
    }
    void TearDown() override {
        // The handler captures this, so it is cleared before the fixture goes away.
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    // Finds the line edit by object name, clears it and types key by key, so the form handles the
    // text as it would a user's; a missing box fails with its name, though ASSERT_NE here returns
    // only from this helper.
    static void TypeInto(QWidget* form, const char* name, const QString& text) {
        auto* box = form->findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        box->clear();
        QTest::keyClicks(box, text);
    }

    Session session_;
    std::vector<MessageRequest> boxes_;
};

TEST_F(FirstStart, TakesTheBusinessWithItsAddressAndThePasswords) {
    ASSERT_TRUE(NeedsFirstStartSetup(db()));
    AppContext ctx{db(), session_, DataDir()};
    frmFirstStart form(ctx);
    form.show();
    TypeInto(&form, "txtBusiness", QStringLiteral("Al-Noor Traders"));
    TypeInto(&form, "txtAdd", QStringLiteral("12 Mall Road"));
    TypeInto(&form, "txtUserPW", QStringLiteral("first"));
    TypeInto(&form, "txtUserPW2", QStringLiteral("first"));
    TypeInto(&form, "txtAdminPW", QStringLiteral("boss"));
    TypeInto(&form, "txtAdminPW2", QStringLiteral("boss"));
    auto* save = form.findChild<QPushButton*>(QStringLiteral("cmdSave"));
    QTest::mouseClick(save, Qt::LeftButton);
    // The first Save stops at the owner check: one box, focus moved to the owner box, and the
    // database still wanting setup.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Enter Owner Name please."));
    EXPECT_EQ(form.focusWidget()->objectName(), QStringLiteral("txtOwner"));
    EXPECT_TRUE(NeedsFirstStartSetup(db()));

    TypeInto(&form, "txtOwner", QStringLiteral("Nadeem"));
    QTest::mouseClick(save, Qt::LeftButton);
    // Still one box: the second Save raised no message.
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(NeedsFirstStartSetup(db()));
    // The address lands in the Valu3 field of setting 1 and is copied into the session.
    EXPECT_EQ(SettingText(db(), 1, QStringLiteral("Valu3")), QStringLiteral("12 Mall Road"));
    EXPECT_EQ(session_.businessAddress, QStringLiteral("12 Mall Road"));
    EXPECT_EQ(session_.businessContact, QString());  // left blank: no "Contact #" on a report
    Session user;
    EXPECT_FALSE(LGN(db(), user, QStringLiteral("Admin"), QStringLiteral("first")));
}

}  // namespace
