/*
 * Builds the small widgets the deal frames share: value labels, photo boxes, affirmation boxes and
 * small buttons, each created under the given parent and named from the given C string. It also
 * provides helpers that show photo bytes in a box, lock or unlock a text box, lay out caption and
 * box rows in a grid, and run an action on Enter. OnEnter works through a private event filter
 * object that the watched widget owns.
 */
#include "deals/DealFormParts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantora {
namespace {

// An event filter that swallows Return and Enter key presses and runs the stored action for them;
// every other event goes on to the base filter.
class EnterAction : public QObject {
  public:
    EnterAction(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                // Returning true consumes the key, so the watched widget never sees Enter.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> action_;
};

}  // namespace

QLabel* ValueLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(60);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

QLabel* PhotoLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(110, 130);
    return label;
}

void ShowPhoto(QLabel* box, const QByteArray& bytes) {
    // Empty bytes skip decoding. Bytes that do not decode also give a null image, so both cases
    // end with an empty box.
    const QImage image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    if (image.isNull()) {
        box->clear();
        return;
    }
    // The image is scaled to the inside of the frame and keeps its aspect ratio, so a wide photo
    // fills the width and leaves space above and below.
    box->setPixmap(QPixmap::fromImage(image).scaled(box->contentsRect().size(), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
}

QPlainTextEdit* AffirmationBox(QWidget* parent, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setTabChangesFocus(true);
    const int line = QFontMetrics(box->font()).lineSpacing();
    // Two text lines plus 12 pixels for the frame and margins; with a 16-pixel line spacing the
    // box is 44 pixels high.
    box->setFixedHeight(line * 2 + 12);
    return box;
}

QPushButton* SmallButton(QWidget* parent, const char* name, const QString& caption,
                         const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    // Keeps the button from becoming a dialog's default button, which Enter would press.
    button->setAutoDefault(false);
    // The caption's width plus 18 pixels of padding; a caption 50 pixels wide gives a 68-pixel
    // button.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 18);
    return button;
}

void OnEnter(QWidget* widget, std::function<void()> action) {
    // The filter is parented to the widget and is deleted with it. Filters installed later run
    // first, so if this is called twice on one widget only the newest action runs on Enter.
    widget->installEventFilter(new EnterAction(widget, std::move(action)));
}

void SetLocked(QWidget* box, bool locked) {
    // Only line edits and plain text edits become read-only; any other widget only changes colour.
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setReadOnly(locked);
    if (auto* text = qobject_cast<QPlainTextEdit*>(box)) text->setReadOnly(locked);
    QPalette palette = box->palette();
    // A locked box uses its own Window colour as Base. Unlocking restores the application
    // palette's Base for that widget, which undoes an earlier lock.
    palette.setColor(QPalette::Base, locked ? palette.color(QPalette::Window)
                                            : QApplication::palette(box).color(QPalette::Base));
    box->setPalette(palette);
}

void AddRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* box,
            int span) {
    // The caption label is created without a parent; the grid reparents it. The box starts in the
    // next column and spans `span` columns.
    grid->addWidget(new QLabel(caption), row, column);
    grid->addWidget(box, row, column + 1, 1, span);
}

}  // namespace vantora
