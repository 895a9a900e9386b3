/*
 * Builds the About screen as a card of fixed width near the top: the program icon, the program
 * name, the version text and the business name from the session, with a Close button styled as an
 * underlined link.
 */
#include "app/frmAboutUs.h"

#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Session.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Icons.h"

namespace vantora {
namespace {
// Makes a centred label whose font is the label's default size plus extraPoints, for example 8
// points larger for the program name and 1 for the version.
QLabel* Caption(const char* name, const QString& text, int extraPoints, bool bold) {
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + extraPoints);
    font.setBold(bold);
    label->setFont(font);
    return label;
}
}  // namespace

frmAboutUs::frmAboutUs(AppContext& ctx, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAboutUs"));
    setWindowTitle(QStringLiteral("About Us"));

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("Frame1"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setFixedWidth(460);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Label9"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("color: #17365d; text-decoration: underline;"));
    connect(close, &QPushButton::clicked, this, &frmAboutUs::CloseScreen);

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(24, 24, 24, 16);
    auto* logo = new QLabel;
    logo->setObjectName(QStringLiteral("imgIcon"));
    logo->setPixmap(AppIcon().pixmap(96, 96));
    cardLayout->addWidget(logo, 0, Qt::AlignHCenter);
    cardLayout->addWidget(Caption("Label1", QStringLiteral("VANTORA SYSTEM"), 8, true));
    cardLayout->addWidget(Caption("LbVer", ProgramVersionText(), 1, false));
    cardLayout->addSpacing(16);
    cardLayout->addWidget(Caption("Label5", ctx.session.businessName, 4, true));
    cardLayout->addSpacing(16);
    cardLayout->addWidget(close, 0, Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(60);
    layout->addWidget(card, 0, Qt::AlignHCenter);
    // The 60-pixel space above and the stretch below keep the card at the top instead of centred
    // vertically.
    layout->addStretch();
}

// Qualified because the member CloseScreen hides the free function of the same name; an
// unqualified call here would find the member, which takes no argument.
void frmAboutUs::CloseScreen() { vantora::CloseScreen(this); }

}  // namespace vantora
