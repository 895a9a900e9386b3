/*
 * Builds one guarantor group box from its slot number. Control names are made by putting the slot
 * into fixed patterns. The fields sit in a grid with the photo on the right, and the affirmation
 * with its Default and Edit buttons sits below. The slot itself only shows cards and emits signals
 * for Enter, reset and edit; the deal tab does the searching and fills in the texts. number_ holds
 * the guarantor shown, and ClearCard sets it back to zero.
 */
#include "deals/GuarantorSlot.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "deals/DealFormParts.h"
#include "deals/DealParties.h"

namespace vantora {
namespace {

// Puts the slot into %1; for example, "fraG%1" with slot 2 gives "fraG2". The byte array's
// constData serves as the const char* name, and the temporary lives until the end of the call's
// full expression, where the factory copies it into the object name.
QByteArray Name(const char* pattern, int slot) {
    return QString::fromLatin1(pattern).arg(slot).toLatin1();
}

}  // namespace

GuarantorSlot::GuarantorSlot(int slot, QWidget* parent)
    : QGroupBox(QStringLiteral("Guarantor No.%1").arg(slot), parent) {
    setObjectName(QString::fromLatin1(Name("fraG%1", slot)));
    search_ = new QLineEdit(this);
    search_->setObjectName(QString::fromLatin1(Name("txtG%1Srch", slot)));
    search_->setPlaceholderText(QStringLiteral("GID or name"));
    // The first slot's label was named in lower case.
    id_ = ValueLabel(this, slot == 1 ? "lbG1ID" : "LbG2ID");
    name_ = ValueLabel(this, Name("LbG%1Name", slot).constData());
    cnic_ = ValueLabel(this, Name("LbG%1CNIC", slot).constData());
    contact_ = ValueLabel(this, Name("LbG%1Contact", slot).constData());
    address_ = ValueLabel(this, Name("LbG%1Add", slot).constData());
    photo_ = PhotoLabel(this, Name("G%1Photo", slot).constData());
    // Replaces PhotoLabel's 110 by 130 size with a smaller box. ShowPhoto scales to the box's
    // current contents, so photos fit this size.
    photo_->setFixedSize(96, 116);
    affirmation_ = AffirmationBox(this, Name("G%1Aff", slot).constData());
    reset_ = SmallButton(this, Name("G%1Ref", slot).constData(), QStringLiteral("Default"),
                         QStringLiteral("The default guarantor affirmation"));
    // These names do not follow the slot pattern: slot 1 gets cmdAdd2 and any other slot gets
    // cmdAdd3.
    edit_ = SmallButton(this, slot == 1 ? "cmdAdd2" : "cmdAdd3", QStringLiteral("Edit..."),
                        QStringLiteral("Edit the affirmation statement"));

    auto* fields = new QGridLayout;
    AddRow(fields, 0, 0, QStringLiteral("Search:"), search_);
    AddRow(fields, 1, 0, QStringLiteral("GID:"), id_);
    AddRow(fields, 2, 0, QStringLiteral("Name:"), name_);
    AddRow(fields, 3, 0, QStringLiteral("CNIC:"), cnic_);
    AddRow(fields, 4, 0, QStringLiteral("Contact:"), contact_);
    AddRow(fields, 5, 0, QStringLiteral("Address:"), address_);
    // The photo spans rows 0 to 5 of column 2 and sits at the top.
    fields->addWidget(photo_, 0, 2, 6, 1, Qt::AlignTop);
    // Only the column of value boxes takes extra width.
    fields->setColumnStretch(1, 1);

    auto* affirmationRow = new QHBoxLayout;
    affirmationRow->addWidget(new QLabel(QStringLiteral("Affermation:"), this));
    affirmationRow->addWidget(affirmation_, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(reset_);
    buttons->addWidget(edit_);
    affirmationRow->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(affirmationRow);

    // Enter emits searchRequested and does not reach the line edit.
    OnEnter(search_, [this] { emit searchRequested(); });
    connect(reset_, &QPushButton::clicked, this, &GuarantorSlot::resetRequested);
    connect(edit_, &QPushButton::clicked, this, &GuarantorSlot::editRequested);
}

void GuarantorSlot::ClearCard() {
    // Reset first, so number() reports an empty slot. The search text and the affirmation are left
    // as they are.
    number_ = 0;
    for (QLabel* label : {id_, name_, cnic_, contact_, address_}) label->clear();
    photo_->clear();
}

void GuarantorSlot::ShowCard(const GuarantorCard& card) {
    number_ = card.number;
    // The GID label shows the guarantor number itself.
    id_->setText(QString::number(card.number));
    name_->setText(card.name);
    cnic_->setText(card.cnic);
    contact_->setText(card.contact);
    address_->setText(card.address);
    ShowPhoto(photo_, card.photo);
}

void GuarantorSlot::SetRights(bool search, bool affirmations) {
    // The search box follows the search right. The affirmation box and both of its buttons follow
    // the affirmation right together.
    SetLocked(search_, !search);
    reset_->setEnabled(affirmations);
    edit_->setEnabled(affirmations);
    SetLocked(affirmation_, !affirmations);
}

}  // namespace vantora
