#include <QAction>
#include <QApplication>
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

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/frmMD.h"
#include "common/DateFormats.h"
#include "core/DealFixture.h"
#include "recovery/Vouchers.h"
#include "recovery/frmCustAcc.h"
#include "reports/ReportPreview.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

template <typename T>
T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Types text key by key, as a keyboard would.
void Type(QWidget* box, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces what a box holds by typing over it.
void Retype(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    Type(box, text);
}

void Click(QAbstractButton* button) {
    QPoint where = button->rect().center();
    if (qobject_cast<QRadioButton*>(button))
        where = QPoint(button->height() / 2, button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {}, where);
}

// Clicks the grid's row that shows the text in the column; the row's index, or -1.
int ClickRow(Grid* grid, int column, const QString& text) {
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (grid->Cell(row, column) != text) continue;
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        return row;
    }
    ADD_FAILURE() << "no row shows " << text.toStdString();
    return -1;
}

class RecoveryScreen : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            if (box.buttons != Buttons::YesNo) return Answer::Ok;
            if (answers_.empty()) return Answer::Yes;
            const Answer answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
        session_.userRightsSet += {QStringLiteral("DLS_REC"), QStringLiteral("DLS_CL")};
        Business();
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
    }
    void TearDown() override {
        screen_.reset();
        Messages::ClearHandler();
        DealTest::TearDown();
    }

    // The screen as the main window opens it, on the tab asked for, active and on screen.
    frmCustAcc* Open(const char* tab = "Installment Recovery") {
        screen_ = std::make_unique<frmCustAcc>(*ctx_);
        QTabWidget* tabs = screen_->tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String(tab)) tabs->setCurrentIndex(i);
        screen_->resize(1500, 950);
        screen_->show();
        screen_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        return screen_.get();
    }
    QString Text(const char* name) {
        QWidget* w = screen_->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
        return QString();
    }
    // The usual deal (56000 to recover over 12 months), saved through the core on 5 March 2025.
    qint64 MakeDeal() { return SaveDeal(db(), session_, NewDeal(1, Invoice(1))); }
    // Chooses the deal in the recovery tab's list.
    void ChooseDeal(QWidget* w, qint64 deal) {
        ASSERT_GE(ClickRow(Child<Grid>(w, "MSDL1"), 1, QString::number(deal)), 0);
    }
    qint64 Status(qint64 deal) {
        return db()
            .Scalar(QStringLiteral("SELECT Status FROM Deals WHERE DLID=?"), {deal})
            .toLongLong();
    }

    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmCustAcc> screen_;
    std::vector<MessageRequest> boxes_;
    std::deque<Answer> answers_;
};

TEST_F(RecoveryScreen, ARecoveryOfTheWholeBalanceCompletesTheDealAndCannotBePostedTwice) {
    const qint64 deal = MakeDeal();
    QWidget* w = Open();
    ChooseDeal(w, deal);
    EXPECT_EQ(Text("LbDealID"),
              db().Scalar(QStringLiteral("SELECT AgreementNo FROM QDealsAll WHERE DLID=?"), {deal})
                  .toString());
    EXPECT_EQ(Text("LbTotal"), QStringLiteral("56,000"));
    EXPECT_EQ(Text("LbInstallment"), QStringLiteral("4,667"));
    EXPECT_EQ(Text("LbVcNo"), QStringLiteral("2"));  // the deal amount line is voucher 1
    EXPECT_EQ(Text("Label40"), QStringLiteral("1"));
    EXPECT_EQ(Text("txtCB"), QStringLiteral("56,000"));
    EXPECT_EQ(Text("Combo1"), QStringLiteral("1      Cash Payments"));
    auto* save = Child<QPushButton>(w, "cmdSave");

    // The figures follow the typing; letters never reach the amount box.
    Retype(Child<QLineEdit>(w, "txtCR"), QStringLiteral("56x000"));
    EXPECT_EQ(Text("txtCR"), QStringLiteral("56000"));
    EXPECT_EQ(Text("txtNB"), QStringLiteral("0"));
    EXPECT_EQ(Text("LbNmTx"), QStringLiteral("Fifty Six Thousand "));
    EXPECT_EQ(Text("txtRem"), QStringLiteral("Installament Recovery"));
    EXPECT_TRUE(save->isEnabled());

    answers_ = {Answer::No};  // nothing is written before the question is answered Yes
    Click(save);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Save"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to save this transaction?"));
    EXPECT_EQ(Count("CustAcc", QStringLiteral("DLID=? AND LOC=2"), {deal}), 0);

    boxes_.clear();
    Click(save);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(Count("CustAcc", QStringLiteral("DLID=? AND LOC=2 AND VNo=2"), {deal}), 1);
    EXPECT_EQ(Status(deal), 2);
    EXPECT_TRUE(
        Money::FromDb(
            db().Scalar(QStringLiteral("SELECT Balance FROM DealBalance WHERE DLID=?"), {deal}))
            .IsZero());

    // The panel shows the deal as the voucher left it, and the next voucher to come.
    EXPECT_EQ(Text("LbVcNo"), QStringLiteral("3"));
    EXPECT_EQ(Text("LbBalance"), QStringLiteral("0"));
    EXPECT_EQ(Text("txtCB"), QStringLiteral("0"));
    EXPECT_EQ(Text("LbRecovered"), QStringLiteral("56,000"));
    EXPECT_EQ(Text("Label40"), QStringLiteral("2"));
    auto* lines = Child<Grid>(w, "MSTrans");
    ASSERT_EQ(lines->model()->rowCount(), 2);
    EXPECT_EQ(lines->Cell(0, 1), QStringLiteral("2"));  // newest first
    EXPECT_EQ(lines->Cell(0, 10), QStringLiteral("Installment Recovery"));

    // A second click posts nothing.
    boxes_.clear();
    EXPECT_FALSE(save->isEnabled());
    Click(save);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(Count("CustAcc", QStringLiteral("DLID=?"), {deal}), 2);
    EXPECT_EQ(Count("DealInvestorLedger", QStringLiteral("DLID=? AND Recovered > 0"), {deal}), 2);
}

TEST_F(RecoveryScreen, ASaveThatWouldLeaveLessThanNothingOrPrecedeTheLastVoucherIsRefused) {
    const qint64 deal = MakeDeal();
    QWidget* w = Open();
    ChooseDeal(w, deal);
    auto* save = Child<QPushButton>(w, "cmdSave");
    auto* cash = Child<QLineEdit>(w, "txtCR");

    // More than is owed: the net balance shows below 0 and Save is off.
    Retype(cash, QStringLiteral("60000"));
    EXPECT_EQ(Text("txtNB"), QStringLiteral("-4,000"));
    EXPECT_FALSE(save->isEnabled());
    Click(save);
    EXPECT_TRUE(boxes_.empty());

    // Another workstation's voucher lowers the balance after the panel was filled: what the
    // screen shows is not what counts.
    VoucherInput other;
    other.deal = deal;
    other.customer = 1;
    other.date = QDate::currentDate();
    other.cashReceived = QStringLiteral("10000");
    other.payMethod = 1;
    SaveVoucher(db(), session_, other);
    Retype(cash, QStringLiteral("50000"));
    EXPECT_EQ(Text("txtNB"), QStringLiteral("6,000"));
    ASSERT_TRUE(save->isEnabled());
    Click(save);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Recovery Mistake"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Correct the amount entries please."));
    EXPECT_EQ(QApplication::focusWidget(), cash);

    // A date before the deal's last voucher.
    boxes_.clear();
    Click(Child<QPushButton>(w, "cmdRefresh"));
    EXPECT_EQ(Text("txtCB"), QStringLiteral("46,000"));
    Child<QDateEdit>(w, "DTPRec")->setDate(QDate(2025, 3, 1));
    Retype(cash, QStringLiteral("1000"));
    Click(save);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, Icon::Warning);
    EXPECT_EQ(boxes_[0].title, QString());
    EXPECT_EQ(boxes_[0].text,
              QStringLiteral("Voucher date cannot be earlier than last voucher (%1).")
                  .arg(FormatDate(QDate::currentDate())));

    // Every refusal left the data and the entries as they were.
    EXPECT_EQ(Count("CustAcc", QStringLiteral("DLID=?"), {deal}), 2);
    EXPECT_EQ(Text("txtCR"), QStringLiteral("1000"));
    EXPECT_EQ(Status(deal), 1);
}

TEST_F(RecoveryScreen, MenusToolbarAndSideMenuOpenTheScreenOnTheirTab) {
    RegisterScreens();
    db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
              {HashPassword(QStringLiteral("admin pw"))});
    frmMD main(*ctx_);
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    auto currentTab = [&main] {
        auto* screen = main.findChild<frmCustAcc*>(QStringLiteral("frmCustAcc"));
        return screen ? screen->tabs()->tabText(screen->tabs()->currentIndex()) : QString();
    };
    main.MenuAction(QStringLiteral("Accounts"), QStringLiteral("Installment Recovery"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Installment Recovery"));
    main.ToolbarAction(QStringLiteral("4a"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Installment Recovery"));
    main.SideMenuClicked(4, 1);
    EXPECT_EQ(currentTab(), QStringLiteral("Installment Recovery"));
    EXPECT_EQ(main.findChildren<frmCustAcc*>().size(), 1);  // one window, brought to the front
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
