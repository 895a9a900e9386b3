/*
 * Builds the modal affirmation dialog: the agreement and deal number in locked boxes, a heading
 * picked by the slot, and a text area preloaded with the current statement. Save accepts the
 * dialog and Close rejects it, while Clear only empties the text area. The caller therefore reads
 * text() after an accepted run and decides what to keep.
 */
#include "deals/frmAffirm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "deals/Affirmations.h"
#include "deals/DealFormParts.h"

namespace vantora {
namespace {

QLineEdit* ShownBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    SetLocked(box, true);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    // With auto-default off, a button does not become the dialog's default just by taking the
    // focus, so Enter does not press Save or Close that way.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

frmAffirm::frmAffirm(int slot, const QString& agreement, const QString& dealNumber,
                     const QString& text, QWidget* parent)
    : QDialog(parent), slot_(slot) {
    setObjectName(QStringLiteral("frmAffirm"));
    setWindowTitle(QStringLiteral("Affirmation Statement"));
    setModal(true);

    auto* deal = new QHBoxLayout;
    deal->addWidget(ShownBox(this, "txtAgr", agreement));
    deal->addWidget(ShownBox(this, "txtDLID", dealNumber));
    deal->addStretch(1);

    auto* heading = new QLabel(AffirmationHeading(slot), this);
    heading->setObjectName(QStringLiteral("LbHead"));
    QFont bold = heading->font();
    bold.setBold(true);
    // The heading is one fifth larger than the dialog's font; for example, 9 pt becomes 10.8 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);

    text_ = new QPlainTextEdit(text, this);
    text_->setObjectName(QStringLiteral("txtAff"));

    auto* save = Button(this, "cmdSave", "Save");
    auto* clear = Button(this, "cmdClear", "Clear");
    auto* close = Button(this, "cmdClose", "Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(clear);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(deal);
    layout->addWidget(heading);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    resize(560, 320);

    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    // Clear empties the editor without closing; the dialog still has to be accepted for the
    // emptied text to be handed back.
    connect(clear, &QPushButton::clicked, text_, &QPlainTextEdit::clear);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The text area starts with the focus, so typing goes straight into the statement.
    text_->setFocus();
}

QString frmAffirm::text() const {
    return text_->toPlainText();
}

}  // namespace vantora
