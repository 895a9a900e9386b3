/*
 * Drives the master-data register tabs through their widgets, the way a user would, and checks the
 * message boxes they raise and what their grids show. The fixture installs a message handler that
 * records every box, grants four master-data rights and builds the app context over the test
 * database. Open builds a single tab and runs Clear, ApplyRights, Refresh and show in that order,
 * as the master-data screen does. The last test instead builds every tab under one parent through
 * CreateRegisterTabs with a smaller set of rights. Widgets are looked up by object name through
 * Child, which also records a failure when a name is not found.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "app/Session.h"
#include "fixtures/DbFixture.h"
#include "masterdata/FormulaTab.h"
#include "masterdata/RegisterTabs.h"
#include "masterdata/SuppliersTab.h"
#include "masterdata/WorkersTab.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class RegisterTabsTest : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Each request is stored so tests can check its icon, title, text and default button.
        // Yes/No boxes are answered Yes and every other box Ok, so save and delete confirmations
        // always go ahead.
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return box.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        });
        // With all four rights every button starts enabled. TabsComeInOrderAndFollowTheRights
        // overwrites this set before it builds its tabs.
        session_.userRightsSet = {QStringLiteral("MST_SAVE"), QStringLiteral("MST_DEL"),
                                  QStringLiteral("MST_EDIT"), QStringLiteral("MST_REP")};
        // The context takes db(), so it can only be built after DbTest::SetUp. The optional lets
        // the fixture hold it until then without a default AppContext.
        ctx_.emplace(AppContext{db(), session_, DataDir()});
    }
    void TearDown() override {
        // The handler lambda captures this, so it is removed before the fixture goes away.
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    // A tab as the master-data screen opens it.
    template <typename Tab>
    std::unique_ptr<Tab> Open() {
        // The steps run in the same order as on the master-data screen, so rights and the
        // refreshed grid apply to a cleared form.
        auto tab = std::make_unique<Tab>(*ctx_);
        tab->Clear();
        tab->ApplyRights();
        tab->Refresh();
        tab->show();
        return tab;
    }

    Session session_;
    std::optional<AppContext> ctx_;
    std::vector<MessageRequest> boxes_;
};

template <typename T>
T* Child(QWidget* parent, const char* name) {
    // findChild searches all descendants by object name. A missing widget is reported with its
    // name as a non-fatal failure, and nullptr is returned to the caller.
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Leave(QWidget* box) {
    // Sending FocusOut straight to the box runs its leave handling without a real focus change or
    // an active window.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Typing 95 and leaving the markup box raises a single warning and cuts the value to 90. Leaving
// again at 90 raises nothing. Up stays at the maximum, and Down steps to 89.
TEST_F(RegisterTabsTest, MarkupAbove90IsCutWhenTheBoxIsLeft) {
    auto tab = Open<FormulaTab>();
    auto* text3 = Child<QLineEdit>(tab.get(), "Text3");
    text3->setText(QStringLiteral("95"));
    Leave(text3);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, Icon::Warning);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Max Limit"));
    EXPECT_EQ(boxes_[0].text,
              QStringLiteral("Maximum Markup rate is : 90. Can not exceed from that."));
    EXPECT_EQ(text3->text(), QStringLiteral("90"));
    Leave(text3);  // 90 itself is allowed
    EXPECT_EQ(boxes_.size(), 1u);
    // The arrows beside the box step the markup within its limits.
    auto* arrows = Child<QWidget>(tab.get(), "UpDown1");
    // At 90 the value is already at the maximum, so Up leaves it unchanged.
    QTest::mouseClick(arrows->findChild<QAbstractButton*>(QStringLiteral("Up")), Qt::LeftButton);
    EXPECT_EQ(text3->text(), QStringLiteral("90"));
    QTest::mouseClick(arrows->findChild<QAbstractButton*>(QStringLiteral("Down")), Qt::LeftButton);
    EXPECT_EQ(text3->text(), QStringLiteral("89"));
}

TEST_F(RegisterTabsTest, FormulaDrawingFollowsTheClickedRowAndNoFormulaIsAdded) {
    auto tab = Open<FormulaTab>();
    auto* details = Child<QGroupBox>(tab.get(), "fraFormula");
    auto* grid = Child<Grid>(tab.get(), "MSFR");
    auto* numerator = Child<QLabel>(tab.get(), "lblMarkupNumerator");
    EXPECT_TRUE(details->isHidden());
    // Row 1 is clicked and then row 0, so the second pass checks that the numerator label is
    // replaced with the clicked row's formula. Each click also shows the hidden details group.
    for (const auto& [row, expected] : {std::pair{1, "F x M x N"}, std::pair{0, "F x M"}}) {
        emit grid->clicked(grid->model()->index(row, 1));
        EXPECT_FALSE(details->isHidden());
        EXPECT_EQ(numerator->text(), QLatin1String(expected));
    }
    // After Clear the number box holds the next formula number, which does not exist.
    EXPECT_EQ(Child<QLineEdit>(tab.get(), "Text1")->text(), QStringLiteral("3"));
    Child<QLineEdit>(tab.get(), "Text2")->setText(QStringLiteral("Weekly"));
    Child<QLineEdit>(tab.get(), "Text3")->setText(QStringLiteral("4"));
    // The form holds number 3, which is not in the grid. Saving it is refused with one error box,
    // and the grid keeps its two rows.
    Child<QPushButton>(tab.get(), "cmdSave5")->click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, Icon::Error);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("New Formula?"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Net Formula adding is not allowed."));
    EXPECT_EQ(grid->gridModel()->rowCount(), 2);
}

// On an empty supplier table the code box starts at 1. Saving asks a Yes/No question, which the
// handler answers Yes.
TEST_F(RegisterTabsTest, SupplierSavedThroughTheTabAppearsInTheGrid) {
    auto tab = Open<SuppliersTab>();
    EXPECT_EQ(Child<QLineEdit>(tab.get(), "Text16")->text(), QStringLiteral("1"));
    Child<QLineEdit>(tab.get(), "Text10")->setText(QStringLiteral("O'Hara Traders"));
    Child<QPushButton>(tab.get(), "WanButton1")->click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Save"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to save this record?"));

    auto* grid = Child<Grid>(tab.get(), "MSSupp");
    ASSERT_EQ(grid->gridModel()->rowCount(), 1);
    // Column 0 is hidden, so the visible values are read from columns 1 to 5. The untouched fields
    // show "000", "..." and "0".
    EXPECT_TRUE(grid->isColumnHidden(0));
    const QStringList row = {grid->Cell(0, 1), grid->Cell(0, 2), grid->Cell(0, 3), grid->Cell(0, 4),
                             grid->Cell(0, 5)};
    EXPECT_EQ(row, (QStringList{"1", "O'Hara Traders", "000", "...", "0"}));

    // Saved again from the form, the same supplier is updated, not added.
    Child<QCheckBox>(tab.get(), "Check2")->setChecked(false);
    Child<QPushButton>(tab.get(), "WanButton1")->click();
    ASSERT_EQ(grid->gridModel()->rowCount(), 1);
    // Column 6 shows the checkbox state as the text False once the same code is saved again.
    EXPECT_EQ(grid->Cell(0, 6), QStringLiteral("False"));

    // Delete asks with No preselected, then the grid empties.
    boxes_.clear();
    // No is the preselected button, but the handler still answers Yes, so the delete goes ahead
    // and the grid empties.
    Child<QPushButton>(tab.get(), "WanButton2")->click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to delete this Supplier?"));
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    EXPECT_EQ(grid->gridModel()->rowCount(), 0);
}

// A saved worker appears in the grid. After Clear, a double-click loads that worker back into the
// form.
TEST_F(RegisterTabsTest, WorkersGridShowsTheHireDateAndDoubleClickLoadsTheWorker) {
    auto tab = Open<WorkersTab>();
    Child<QLineEdit>(tab.get(), "Text9")->setText(QStringLiteral("Aslam"));
    Child<QLineEdit>(tab.get(), "Text5")->setText(QStringLiteral("0300-1112223"));
    Child<QLineEdit>(tab.get(), "Text8")->setText(QStringLiteral("750"));
    Child<QDateEdit>(tab.get(), "DTP")->setDate(QDate(2024, 3, 5));
    Child<QPushButton>(tab.get(), "cmdSave4")->click();
    auto* grid = Child<Grid>(tab.get(), "MSWR");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // Column 7 shows the picked hire date as day, abbreviated month and year. Column 4 shows the
    // masked form of a number box that was left blank.
    EXPECT_EQ(grid->model()->index(0, 7).data().toString(), QStringLiteral("05-Mar-2024"));
    EXPECT_EQ(grid->model()->index(0, 4).data().toString(), QStringLiteral("00000-0000000-0"));

    Child<QPushButton>(tab.get(), "WanButton3")->click();  // Clear
    // After Clear the number box offers the next free number, 2. The double-click then brings back
    // worker 1 with its saved fields.
    EXPECT_EQ(Child<QLineEdit>(tab.get(), "Text4")->text(), QStringLiteral("2"));
    emit grid->doubleClicked(grid->model()->index(0, 2));
    EXPECT_EQ(Child<QLineEdit>(tab.get(), "Text4")->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QLineEdit>(tab.get(), "Text9")->text(), QStringLiteral("Aslam"));
    EXPECT_EQ(Child<QLineEdit>(tab.get(), "Text8")->text(), QStringLiteral("750"));
    EXPECT_EQ(Child<QDateEdit>(tab.get(), "DTP")->date(), QDate(2024, 3, 5));
}

TEST_F(RegisterTabsTest, TabsComeInOrderAndFollowTheRights) {
    // Only the delete right is kept. This turns off every save and report button, and without the
    // edit right a grid double-click loads nothing.
    session_.userRightsSet = {QStringLiteral("MST_DEL")};
    QWidget parent;
    // All four tabs are children of one parent, so Child searches across every tab at once. This
    // only works because their object names differ.
    const auto tabs = CreateRegisterTabs(*ctx_, &parent);
    QStringList captions;
    for (const auto& [tab, caption] : tabs) {
        captions << caption;
        // Each tab gets the same Clear, ApplyRights and Refresh sequence as Open, just without
        // show.
        tab->Clear();
        tab->ApplyRights();
        tab->Refresh();
    }
    EXPECT_EQ(captions, (QStringList{"Payment Types", "Formula", "Workers", "Suppliers"}));
    // Each entry names a button and whether it should be enabled under the delete right alone.
    // Only the three delete buttons stay on.
    const struct {
        const char* button;
        bool enabled;
    } buttons[] = {{"cmdSave3", false},   {"cmdDel3", true},    {"cmdSave5", false},
                   {"cmdSave4", false},   {"cmdDel4", true},    {"cmdRep3", false},
                   {"WanButton1", false}, {"WanButton2", true}, {"cmdReport", false}};
    for (const auto& b : buttons)
        EXPECT_EQ(Child<QPushButton>(&parent, b.button)->isEnabled(), b.enabled) << b.button;

    // Without the edit right a double-click loads nothing.
    auto* grid = Child<Grid>(&parent, "MSFG");
    ASSERT_EQ(grid->gridModel()->rowCount(), 2);
    // Row 1 of grid MSFG is double-clicked. Text14 stays empty and Text13 keeps the cleared next
    // number, 2, so nothing was loaded.
    emit grid->doubleClicked(grid->model()->index(1, 1));
    EXPECT_EQ(Child<QLineEdit>(&parent, "Text14")->text(), QString());
    EXPECT_EQ(Child<QLineEdit>(&parent, "Text13")->text(), QStringLiteral("2"));
}

}  // namespace
