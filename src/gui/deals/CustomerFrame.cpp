/*
 * Lays out a deal's identifying boxes, a customer search box, the chosen customer's details and
 * photo, and the affirmation text with its two buttons. The frame does no lookup itself: Enter in
 * the search box and the two buttons only emit signals, and the owner answers with ShowCard or
 * ClearCard. number_ holds the shown customer's number, 0 when none is shown.
 */
#include "deals/CustomerFrame.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "deals/DealFormParts.h"
#include "deals/DealParties.h"
#include "widgets/EntryHelpers.h"

namespace vantora {

CustomerFrame::CustomerFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("Basic Information"), parent) {
    setObjectName(QStringLiteral("fraBasic"));
    agreement_ = new QLineEdit(this);
    agreement_->setObjectName(QStringLiteral("txtAgr"));
    SetLocked(agreement_, true);
    // The width fits the sample text in the current font plus 16 pixels for the frame and margins.
    agreement_->setFixedWidth(
        agreement_->fontMetrics().horizontalAdvance(QStringLiteral("AGR-2025-")) + 16);
    dealNumber_ = new QLineEdit(this);
    dealNumber_->setObjectName(QStringLiteral("txtDLID"));
    SetLocked(dealNumber_, true);
    dealNumber_->setFixedWidth(
        dealNumber_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("DtDL"));
    SetupDatePicker(date_);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("txtCSrch"));
    search_->setPlaceholderText(QStringLiteral("CID or name"));
    id_ = ValueLabel(this, "LbCID");
    name_ = ValueLabel(this, "LbCName");
    fatherName_ = ValueLabel(this, "LbFName");
    cnic_ = ValueLabel(this, "LbCNIC");
    contact_ = ValueLabel(this, "LbContact");
    whatsapp_ = ValueLabel(this, "LbWA");
    address1_ = ValueLabel(this, "LbAdd1");
    address2_ = ValueLabel(this, "LbAdd2");
    photo_ = PhotoLabel(this, "CstImg");
    affirmation_ = AffirmationBox(this, "CAff");
    // Both buttons only forward their click, as resetRequested and editRequested.
    reset_ = SmallButton(this, "CRef", QStringLiteral("Default"),
                         QStringLiteral("The default customer affirmation"));
    edit_ = SmallButton(this, "cmdAdd1", QStringLiteral("Edit..."),
                        QStringLiteral("Edit the affirmation statement"));

    auto* deal = new QHBoxLayout;
    deal->addWidget(new QLabel(QStringLiteral("Deal ID:"), this));
    deal->addWidget(agreement_);
    deal->addWidget(dealNumber_);
    deal->addSpacing(12);
    deal->addWidget(new QLabel(QStringLiteral("Date of Deal:"), this));
    deal->addWidget(date_);
    deal->addStretch(1);

    auto* fields = new QGridLayout;
    AddRow(fields, 0, 0, QStringLiteral("Search:"), search_);
    AddRow(fields, 1, 0, QStringLiteral("CID:"), id_);
    AddRow(fields, 2, 0, QStringLiteral("Name:"), name_);
    AddRow(fields, 3, 0, QStringLiteral("F.Name:"), fatherName_);
    AddRow(fields, 4, 0, QStringLiteral("CNIC:"), cnic_);
    AddRow(fields, 1, 2, QStringLiteral("Contact:"), contact_);
    AddRow(fields, 2, 2, QStringLiteral("Whatsapp #"), whatsapp_);
    AddRow(fields, 3, 2, QStringLiteral("Address 1:"), address1_);
    AddRow(fields, 4, 2, QStringLiteral("Address 2:"), address2_);
    // The photo spans all five field rows in column 4, beside both label columns.
    fields->addWidget(photo_, 0, 4, 5, 1, Qt::AlignTop);
    // Columns 1 and 3 hold the values, so they take the extra width.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* affirmationRow = new QHBoxLayout;
    affirmationRow->addWidget(new QLabel(QStringLiteral("Affermation:"), this));
    affirmationRow->addWidget(affirmation_, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(reset_);
    buttons->addWidget(edit_);
    affirmationRow->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(deal);
    layout->addLayout(fields);
    layout->addLayout(affirmationRow);

    OnEnter(search_, [this] { emit searchRequested(); });
    connect(reset_, &QPushButton::clicked, this, &CustomerFrame::resetRequested);
    connect(edit_, &QPushButton::clicked, this, &CustomerFrame::editRequested);
}

QString CustomerFrame::name() const {
    return name_->text();
}

void CustomerFrame::ClearCard() {
    // Only the customer's details are cleared; the deal boxes, date, search text and affirmation
    // are kept.
    number_ = 0;
    for (QLabel* label :
         {id_, name_, fatherName_, cnic_, contact_, whatsapp_, address1_, address2_})
        label->clear();
    photo_->clear();
}

void CustomerFrame::ShowCard(const CustomerCard& card) {
    // ShowCard replaces every detail label and the photo, so a card's empty field clears what an
    // earlier card showed there.
    number_ = card.number;
    // The CID label shows the same number that number_ keeps.
    id_->setText(QString::number(card.number));
    name_->setText(card.name);
    fatherName_->setText(card.fatherName);
    cnic_->setText(card.cnic);
    contact_->setText(card.contact);
    whatsapp_->setText(card.whatsapp);
    address1_->setText(card.address1);
    address2_->setText(card.address2);
    ShowPhoto(photo_, card.photo);
}

void CustomerFrame::SetRights(bool search, bool affirmations) {
    // Without the search right the search box is locked; without the affirmation right the
    // affirmation box is locked and both its buttons are disabled.
    SetLocked(search_, !search);
    reset_->setEnabled(affirmations);
    edit_->setEnabled(affirmations);
    SetLocked(affirmation_, !affirmations);
}

}  // namespace vantora
