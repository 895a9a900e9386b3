/*
 * Checks that each listed text box on the master-data and settings screens stops taking characters
 * at its column's length. SetUp gives the session save and edit rights, installs an automatic
 * message-box answer and builds the context. The test then opens each screen, and for each named
 * box it clears, focuses and double-clicks the box, types three keys past the limit and expects
 * exactly the limit's worth of 'k's. TearDown removes the message-box handler.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <optional>

#include "app/Session.h"
#include "app/frmAdmin.h"
#include "app/frmFirstStart.h"
#include "app/frmInfo.h"
#include "app/frmOptions.h"
#include "fixtures/DbFixture.h"
#include "masterdata/CustomersTab.h"
#include "masterdata/FormulaTab.h"
#include "masterdata/GuarantorsTab.h"
#include "masterdata/PayTypesTab.h"
#include "masterdata/SuppliersTab.h"
#include "masterdata/WorkersTab.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class EntryLimits : public DbTest {
  protected:
    // The base SetUp runs first because the context below is built from db().
    void SetUp() override {
        DbTest::SetUp();
        // A Yes/No box gets Yes and any other box gets Ok, so no box waits for a click while a
        // screen opens.
        Messages::SetHandler([](const MessageRequest& box) {
            return box.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        });
        // The rights are set before the context is built from session_.
        session_.userRightsSet = {QStringLiteral("MST_SAVE"), QStringLiteral("MST_EDIT")};
        ctx_.emplace(AppContext{db(), session_, DataDir()});
    }
    void TearDown() override {
        // The handler is removed before the database fixture goes, so it does not outlive this
        // test.
        Messages::ClearHandler();
        DbTest::TearDown();
    }

    Session session_;
    // Held in an optional so that the context can be built in SetUp, after the database exists.
    std::optional<AppContext> ctx_;
};

// Types the text into the box key by key, as a user does.
void Type(QLineEdit* box, int keys) {
    // Each pass sends one press with the text "k", so a box with a limit of 255 gets 258 presses.
    for (int i = 0; i < keys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
        QApplication::sendEvent(box, &press);
    }
}

void DoubleClick(QWidget* box) {
    // Clicks the box's centre in its own coordinates, with mapToGlobal giving the matching screen
    // position.
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    QMouseEvent click(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &click);
}

TEST_F(EntryLimits, EveryTextBoxHoldsAtMostWhatItsColumnHolds) {
    // Each row holds a label for failure traces, a factory that opens the screen, and its boxes'
    // object names with their limits.
    const struct {
        const char* screen;
        std::function<QWidget*(AppContext&)> open;
        QList<std::pair<const char*, int>> boxes;
    } screens[] = {
        {"customers",
         [](AppContext& c) { return new CustomersTab(c); },
         {{"txtName", 255},
          {"txtFName", 255},
          {"txtWA", 255},
          {"txtalter", 255},
          {"txtemail", 255},
          {"txtOccup", 255},
          {"txtAdd1", 255},
          {"txtAdd2", 255}}},
        {"guarantors",
         [](AppContext& c) { return new GuarantorsTab(c); },
         {{"txtGName", 255},
          {"txtGFName", 255},
          {"txtGWA", 255},
          {"txtGOccup", 255},
          {"txtGAdd", 255}}},
        {"payment types",
         [](AppContext& c) { return new PayTypesTab(c); },
         {{"Text14", 255}, {"Text12", 255}, {"Text11", 255}, {"Text15", 255}}},
        {"formulas", [](AppContext& c) { return new FormulaTab(c); }, {{"Text2", 255}}},
        {"workers",
         [](AppContext& c) { return new WorkersTab(c); },
         {{"Text9", 255}, {"Text5", 255}, {"Text6", 255}, {"Text7", 255}}},
        {"suppliers",
         [](AppContext& c) { return new SuppliersTab(c); },
         {{"Text10", 200}, {"Text17", 100}, {"Text18", 200}}},
        {"users", [](AppContext& c) { return new frmAdmin(c); }, {{"Text3", 255}}},
        {"business information",
         [](AppContext& c) { return new frmInfo(c); },
         {{"txtOwner", 255}, {"txtBName", 255}, {"txtAdd", 255}, {"txtContact", 255}}},
        {"first start",
         [](AppContext& c) { return new frmFirstStart(c); },
         {{"txtBusiness", 255}, {"txtOwner", 255}, {"txtAdd", 255}, {"txtContact", 255}}},
        {"options", [](AppContext& c) { return new frmOptions(c); }, {{"txtSoftID", 255}}},
    };
    for (const auto& s : screens) {
        // The unique_ptr deletes each screen at the end of its pass.
        std::unique_ptr<QWidget> screen(s.open(*ctx_));
        screen->show();
        for (const auto& [name, limit] : s.boxes) {
            SCOPED_TRACE(std::string(s.screen) + " " + name);
            auto* box = screen->findChild<QLineEdit*>(QLatin1String(name));
            ASSERT_NE(box, nullptr);
            // Clearing first keeps any text the screen loaded out of the count.
            box->clear();
            box->setFocus();
            DoubleClick(box);  // the formula name opens for typing on a double-click
            ASSERT_FALSE(box->isReadOnly());
            // With the suppliers box "Text17" the limit is 100, so 103 keys are sent and exactly
            // 100 'k's must remain.
            Type(box, limit + 3);
            EXPECT_EQ(box->text(), QString(limit, QLatin1Char('k')));
        }
    }
}

}  // namespace
