/*
 * Helpers and a gtest fixture for driving the workers module's Qt screens against a test database.
 * FindRow, ClickCell and TabText read grids and tab widgets, or click them with real mouse events.
 * WorkerScreenTest grants the four worker rights, builds an AppContext over the fixture's database
 * and session, and opens one screen at a time, which it owns until TearDown. Message boxes the
 * screens show are collected in shown_ and answered from a queue the test fills beforehand.
 * ExpectBox then checks what was shown and clears it.
 */
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <memory>

#include "app/AppContext.h"
#include "app/Session.h"
#include "fixtures/WorkerBusiness.h"
#include "fixtures/UserActions.h"
#include "reports/ReportPreview.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "workers/Advances.h"
#include "workers/Attendance.h"
#include "workers/Payments.h"

namespace vantora::test {

// The row of the grid that shows the text in the column; -1 when none does.
inline int FindRow(Grid* grid, int column, const QString& text) {
    // Rows are scanned from the top with an exact text comparison, so when several rows match, the
    // first one wins.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->Cell(row, column) == text) return row;
    return -1;
}

inline void ClickCell(Grid* grid, int row, int column = 1, bool twice = false) {
    // The cell is scrolled into view first, because visualRect of a scrolled-out index would not
    // land on the cell. With twice set, a single click is still sent before the double click.
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

inline QString TabText(QTabWidget* tabs) {
    return tabs->tabText(tabs->currentIndex());
}

// A database with the workers module's screens; today is the real day, as the screens see it.
class WorkerScreenTest : public WorkerBusinessTest {
  protected:
    void SetUp() override {
        WorkerBusinessTest::SetUp();
        session_.softwareId = 1;
        // All four rights are granted here. A test that needs fewer replaces the set before
        // calling Open, as SummaryNeedsTheReportRight does.
        for (const char* right : {"ACC_WR_S", "ACC_WR_E", "ACC_WR_D", "ACC_WR_R"})
            session_.userRightsSet.insert(QLatin1String(right));
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        // Read once per test, so every date a test builds from today_ agrees with the others even
        // across midnight.
        today_ = QDate::currentDate();
    }
    void TearDown() override {
        // The screen is reset before the base teardown, so it goes while the database it was given
        // still exists.
        screen_.reset();
        DbTest::TearDown();
    }

    // The screen as the main window shows it, on screen and active.
    template <typename Screen>
    Screen* Open() {
        auto* screen = new Screen(*ctx_);
        // Taking ownership deletes any screen opened earlier, so only one screen is alive at a
        // time.
        screen_.reset(screen);
        screen->resize(1500, 900);
        screen->show();
        screen->activateWindow();
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        return screen;
    }
    void ShowTab(const char* caption) {
        // Works only after Open, and only on screens whose tab widget is named SSTab1.
        SelectTab(screen_->findChild<QTabWidget*>(QStringLiteral("SSTab1")), caption);
    }

    qint64 Pay(qint64 wid, const char* cash, const char* installment = nullptr) {
        PaymentInput in;
        in.worker = wid;
        in.date = today_;
        in.paid = QLatin1String(cash);
        // Passing an installment is what turns on the deduction; without one, deduct stays false
        // and installment stays empty.
        in.deduct = installment != nullptr;
        in.installment = installment ? QLatin1String(installment) : QString();
        return SavePayment(db(), session_, in, today_);
    }
    qint64 Count(const char* table, const char* condition = "1=1",
                 const QVariantList& params = {}) {
        // Table and condition are pasted into the SQL text, and params bind only the placeholders
        // in the condition.
        return db()
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                        .arg(QLatin1String(table), QLatin1String(condition)),
                    params)
            .toLongLong();
    }
    Money Amount(const char* sql, const QVariantList& params = {}) {
        return Money::FromDb(db().Scalar(QLatin1String(sql), params));
    }
    // The one box shown since the last look, its text and title.
    void ExpectBox(const char* text, const char* title, Icon icon = Icon::Warning) {
        // On failure, the message shows the last box's text, or "no box" when nothing was shown.
        ASSERT_EQ(boxes_.size(), 1u)
            << (boxes_.empty() ? std::string("no box") : boxes_.back().text.toStdString());
        EXPECT_EQ(boxes_[0].text, QLatin1String(text));
        EXPECT_EQ(boxes_[0].title, QLatin1String(title));
        EXPECT_EQ(boxes_[0].icon, icon);
        // Cleared so the next ExpectBox sees only boxes shown after this one.
        boxes_.clear();
    }

    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<QWidget> screen_;
    BoxAnswers shown_;  // every message box, answered as the test lines up
    // These references bind to shown_'s members, which works because shown_ is declared, and so
    // built, before them.
    std::vector<MessageRequest>& boxes_ = shown_.boxes;
    std::deque<Answer>& answers_ = shown_.answers;
};

}  // namespace vantora::test
