/*
 * Builds a frameless login window, 620 by 380, with rounded corners: a dark side panel with a
 * clickable X and captions, and a form with user name, password, an admin icon button and Login.
 * Login passes both boxes to LGN. A refusal or a database error keeps the window as it is, while
 * success remembers the user name and emits loggedIn. The window never closes itself: closing, the
 * admin request and the next step after login fall to whoever connects closeRequested,
 * adminRequested and loggedIn. With no frame to grab, mouse press and move drag the window.
 */
#include "app/frmLogin.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Login.h"
#include "app/Session.h"
#include "data/Database.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Icons.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// A label that acts like a button when clicked.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The click fires on the release of the left button only; other buttons are ignored, and an
    // empty function is never called.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// color is put into a style sheet rule as is, so it must be a valid CSS colour, such as "white" or
// "#17365d".
QLabel* Caption(const QString& text, QWidget* parent, int points, bool bold, const char* color) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(points);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    return label;
}

}  // namespace

// The Window flag keeps the login a top-level window even when it has a parent, and
// FramelessWindowHint removes the title bar and borders.
frmLogin::frmLogin(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), ctx_(ctx) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("VANTORA SYSTEM"));
    setFixedSize(620, 380);
    // The sheet set on the window also applies to every child: the id rules colour the background,
    // the side panel and the Login button, and the other rules style all boxes and tool tips.
    setStyleSheet(QStringLiteral(
        "#frmLogin { background: #f4f6fa; } #Frame2 { background: #17365d; }"
        "QLineEdit { padding: 4px; font-size: 11pt; }"
        "#Command1 { background: #17365d; color: white; padding: 6px 24px; font-weight: bold; }"
        "QToolTip { color: #17365d; background: #ffffff; border: 1px solid #17365d; }"));

    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("Frame2"));
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground set; without
    // it the side panel would stay light.
    side->setAttribute(Qt::WA_StyledBackground);
    side->setFixedWidth(230);
    auto* sideLayout = new QVBoxLayout(side);
    // The X only emits closeRequested and does not close the window itself.
    auto* close = new ClickLabel(QStringLiteral("X"), side, [this] { emit closeRequested(); });
    close->setObjectName(QStringLiteral("Label7"));
    close->setToolTip(QStringLiteral("Close"));
    // The label's own colours only: its tool tip keeps the window's readable ones.
    close->setStyleSheet(
        QStringLiteral("#Label7 { color: white; font-weight: bold; font-size: 12pt; }"));
    sideLayout->addWidget(close, 0, Qt::AlignLeft);
    sideLayout->addStretch();
    sideLayout->addWidget(Caption(QStringLiteral("VANTORA SYSTEM"), side, 13, true, "white"), 0, Qt::AlignHCenter);
    sideLayout->addStretch();
    auto* footer = new QGridLayout;
    const QStringList words = {QStringLiteral("SECURE"), QStringLiteral("RELIABLE"), QStringLiteral("EFFICIENT"), QStringLiteral("SUPPORT")};
    // i / 2 and i % 2 lay the four words out in a 2 by 2 grid: 0 at (0,0), 1 at (0,1), 2 at (1,0)
    // and 3 at (1,1).
    for (int i = 0; i < words.size(); ++i) footer->addWidget(Caption(words[i], side, 8, true, "#9fc5f8"), i / 2, i % 2, Qt::AlignHCenter);
    sideLayout->addLayout(footer);

    auto* form = new QWidget(this);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(36, 24, 36, 18);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Caption(QStringLiteral("USER"), form, 18, false, "#17365d"));
    heading->addWidget(Caption(QStringLiteral("LOGIN"), form, 18, true, "#17365d"));
    heading->addStretch();
    auto* admin = new QPushButton(form);
    admin->setObjectName(QStringLiteral("Command888"));
    admin->setToolTip(QStringLiteral("Admin"));
    admin->setIcon(SetIcon(QStringLiteral("user-shield")));
    admin->setIconSize(QSize(kToolIconSize, kToolIconSize));
    admin->setFlat(true);
    heading->addWidget(admin);
    formLayout->addLayout(heading);
    formLayout->addSpacing(16);
    formLayout->addWidget(Caption(QStringLiteral("User Name:"), form, 10, false, "#333"));
    user_ = new QLineEdit(form);
    user_->setObjectName(QStringLiteral("txtUname"));
    formLayout->addWidget(user_);
    formLayout->addWidget(Caption(QStringLiteral("Password:"), form, 10, false, "#333"));
    password_ = new QLineEdit(form);
    password_->setObjectName(QStringLiteral("TXTPW"));
    password_->setEchoMode(QLineEdit::Password);
    formLayout->addWidget(password_);
    formLayout->addSpacing(12);
    auto* login = new QPushButton(QStringLiteral("Login"), form);
    login->setObjectName(QStringLiteral("Command1"));
    EnterClicks(login);
    formLayout->addWidget(login, 0, Qt::AlignRight);
    formLayout->addStretch();
    auto* version = new QLabel(ProgramVersionText(), form);
    version->setObjectName(QStringLiteral("Label10"));
    formLayout->addWidget(version, 0, Qt::AlignRight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(side);
    layout->addWidget(form);

    SelectAllOnFocus(user_);
    SelectAllOnFocus(password_);
    EnterMovesNext({user_}, password_);
    // Enter in the user box moves to the password box, and Enter in the password box starts Login.
    connect(password_, &QLineEdit::returnPressed, this, &frmLogin::Login);
    connect(login, &QPushButton::clicked, this, &frmLogin::Login);
    connect(admin, &QPushButton::clicked, this, &frmLogin::adminRequested);

    // The name from the last successful login is filled in, and focus goes to the password, so a
    // returning user only types the password.
    user_->setText(RememberedUserName());
    // The session is marked logged out each time a login window is built.
    ctx_.session.isLoggedIn = false;
    setTabOrder(user_, password_);
    setTabOrder(password_, login);
    password_->setFocus();
    // The window is centred on the free area of the primary screen. With no screen reported, it
    // keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmLogin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is brought to the front and activated, so that it has keyboard focus as soon as
    // it appears.
    activateWindow();
    raise();
}

bool frmLogin::Login() {
    std::optional<Refusal> refusal;
    try {
        // An engaged optional means the login was refused. A database error is reported separately
        // and also leaves the window open.
        refusal = LGN(ctx_.db, ctx_.session, user_->text(), password_->text());
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Login Error"), e.text());
        return false;
    }
    if (refusal) {
        Messages::Refuse(this, *refusal);
        // After a refusal the user name stays, and the password is selected, so typing replaces
        // it.
        password_->setFocus();
        password_->selectAll();
        return false;
    }
    // The user name is stored only after a successful login.
    RememberUserName(user_->text());
    emit loggedIn();
    return true;
}

void frmLogin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(rect(), 20, 20);  // a 40 by 40 corner ellipse
    // The mask clips both painting and mouse input to the rounded shape. It is rebuilt on every
    // resize, though the fixed size makes that happen only when the window first gets its size.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void frmLogin::mousePressEvent(QMouseEvent* event) {
    // Stores the cursor's offset from the window's top-left corner. This happens for any button,
    // but only a left-button move uses it.
    dragFrom_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void frmLogin::mouseMoveEvent(QMouseEvent* event) {
    // The window keeps that offset under the cursor. For example, with the window at (400,200) and
    // a press at (500,300), the offset is (100,100), and moving the cursor to (520,310) puts the
    // window at (420,210).
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragFrom_);
}

}  // namespace vantora
