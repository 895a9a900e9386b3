/*
 * Drives the administration form: it logs in with the administrator password set in SetUp, saves
 * an inactive user, and checks how the users grid shows the Active column as True or False under
 * each status option.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/Login.h"
#include "app/Session.h"
#include "app/frmAdmin.h"
#include "fixtures/DbFixture.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class UsersGrid : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Every Yes/No question is answered Yes and every other box Ok, so any question the form
        // asks while saving goes ahead without a person.
        Messages::SetHandler([](const MessageRequest& box) {
            return box.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        });
        SetAdministratorPassword(db(), QStringLiteral("boss"));
    }
    void TearDown() override {
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    Session session_;
};

// Finds a named child widget of the given type and throws, naming it, when there is none, so a
// renamed control fails the test at once instead of crashing on a null pointer.
template <typename T>
T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child) throw std::runtime_error(std::string("no control named ") + name);
    return child;
}

// Gives each row as its columns 1 to 3 joined by '|', for example "1|Admin|True"; column 0 is not
// read.
QStringList Rows(Grid* grid) {
    QStringList rows;
    for (int r = 0; r < grid->gridModel()->rowCount(); ++r)
        rows << QStringList{grid->Cell(r, 1), grid->Cell(r, 2), grid->Cell(r, 3)}.join(
            QLatin1Char('|'));
    return rows;
}

TEST_F(UsersGrid, ActiveShowsAsTrueOrFalseLikeTheOtherGrids) {
    AppContext ctx{db(), session_, DataDir()};
    frmAdmin admin(ctx);
    admin.show();
    Child<QLineEdit>(&admin, "Text1")->setText(QStringLiteral("boss"));
    Child<QPushButton>(&admin, "cmdLogin")->click();
    auto* grid = Child<Grid>(&admin, "GRD");
    EXPECT_EQ(Rows(grid), QStringList{QStringLiteral("1|Admin|True")});

    // A user saved inactive is listed under "Non Active" and "All Status" as False.
    Child<QLineEdit>(&admin, "Text3")->setText(QStringLiteral("Clerk"));
    Child<QLineEdit>(&admin, "Text6")->setText(QStringLiteral("clerk pw"));
    Child<QCheckBox>(&admin, "Check1")->setChecked(false);
    Child<QPushButton>(&admin, "Command3")->click();
    Child<QRadioButton>(&admin, "Option2")->click();
    EXPECT_EQ(Rows(grid), QStringList{QStringLiteral("2|Clerk|False")});
    Child<QRadioButton>(&admin, "Option3")->click();
    EXPECT_EQ(Rows(grid),
              (QStringList{QStringLiteral("1|Admin|True"), QStringLiteral("2|Clerk|False")}));
}

}  // namespace
