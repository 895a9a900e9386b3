#pragma once

#include <QList>
#include <QString>

#include "app/AppContext.h"

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vantora {

class PictureBox;

// Masks of the identity card and mobile number boxes.
extern const QString kCnicMask;     // #####-#######-#
extern const QString kContactMask;  // 03##-########

QLineEdit* FormBox(QWidget* parent, const char* name);
QPushButton* FormButton(QWidget* parent, const char* name, const char* caption);
QHBoxLayout* ButtonRow(const QList<QPushButton*>& buttons);
// A read-only, right-aligned box for a total under a list.
QLineEdit* TotalBox(QWidget* parent, const char* name);
// The totals under a list: each caption over its box, pushed to the right.
QGridLayout* TotalsRow(QWidget* parent, const QList<QPair<const char*, QLineEdit*>>& totals);

// One document picture of a record: its kind and the names of its picture and three buttons.
struct PictureSpec {
    int kind;
    const char* caption;
    const char* image;
    const char* add;
    const char* download;
    const char* remove;
};
PictureBox* MakePictureBox(AppContext& ctx, const PictureSpec& picture, QWidget* parent);

}  // namespace vantora
