/*
 * Provides small builders shared by the register tabs: named boxes and buttons, a button row
 * packed to the left, picture boxes made from a PictureSpec, and read-only total boxes in a row
 * pushed to the right. Each builder returns a new widget or layout for the caller to place, with
 * its object name set from the Latin-1 name it is given.
 */
#include "masterdata/FormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/PictureBox.h"

namespace vantora {

const QString kCnicMask = QStringLiteral("99999-9999999-9;_");
const QString kContactMask = QStringLiteral("\\0\\399-99999999;_");

QLineEdit* FormBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* FormButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QHBoxLayout* ButtonRow(const QList<QPushButton*>& buttons) {
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons) row->addWidget(button);
    // The trailing stretch keeps the buttons packed to the left.
    row->addStretch();
    return row;
}

PictureBox* MakePictureBox(AppContext& ctx, const PictureSpec& picture, QWidget* parent) {
    return new PictureBox(ctx, picture.kind, QString::fromUtf8(picture.caption),
                          QLatin1String(picture.image), QLatin1String(picture.add),
                          QLatin1String(picture.download), QLatin1String(picture.remove), parent);
}

QLineEdit* TotalBox(QWidget* parent, const char* name) {
    QLineEdit* box = FormBox(parent, name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Column 0 takes all spare width. Captions go in row 0 and boxes in row 1, starting at column 1,
// so with two totals the boxes sit at (1,1) and (1,2), pushed to the right.
QGridLayout* TotalsRow(QWidget* parent, const QList<QPair<const char*, QLineEdit*>>& totals) {
    auto* row = new QGridLayout;
    row->setColumnStretch(0, 1);
    int column = 1;
    for (const auto& [caption, box] : totals) {
        row->addWidget(new QLabel(QLatin1String(caption), parent), 0, column, Qt::AlignHCenter);
        row->addWidget(box, 1, column++);
    }
    return row;
}

}  // namespace vantora
