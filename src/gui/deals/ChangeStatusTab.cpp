/*
 * Shows one deal's details in read-only labels and lets the user pick a new status from a combo
 * box and save it. ShowDeal fills the labels from a row and records the deal number. Save asks for
 * confirmation, changes the status through the database and emits both signals so other screens
 * can react. Until a deal is shown, deal_ is 0 and Save does nothing.
 */
#include "deals/ChangeStatusTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/TextNumbers.h"
#include "deals/DealFormParts.h"
#include "deals/DealRights.h"
#include "deals/DealStatus.h"
#include "masterdata/FormParts.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// A list chosen from with the mouse or the arrows; typed characters are ignored.
class NoTyping : public QObject {
  public:
    using QObject::QObject;
    // Swallows key presses whose text starts with a printable character; arrows, Enter and Escape
    // carry empty or non-printable text and pass on to the combo box.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && text.at(0).isPrint()) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

ChangeStatusTab::ChangeStatusTab(AppContext& ctx, QWidget* parent) : DealTab(ctx, parent) {
    setObjectName(QStringLiteral("tabChangeStatus"));
    auto* frame = new QGroupBox(QStringLiteral("Change Status"), this);
    frame->setObjectName(QStringLiteral("fraStatus"));
    // The order of these labels is the column order ShowDeal expects in its row, from the deal
    // number first to the market price last.
    const char* fields[][2] = {{"Label5", "Deal ID:"},      {"Label6", "Date of Deal:"},
                               {"Label7", "Name:"},         {"Label8", "Contact:"},
                               {"Label10", "Dealer:"},      {"Label11", "Product:"},
                               {"Label12", "Market Price:"}};
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& field : fields) {
        QLabel* label = ValueLabel(frame, field[0]);
        labels_ << label;
        AddRow(grid, row++, 0, QLatin1String(field[1]), label);
    }
    status_ = new QComboBox(frame);
    status_->setObjectName(QStringLiteral("Combo3"));
    status_->installEventFilter(new NoTyping(status_));
    AddRow(grid, row++, 0, QStringLiteral("Status:"), status_);
    grid->setColumnMinimumWidth(1, 320);
    save_ = FormButton(frame, "cmdSave3", "Save");
    auto* close = FormButton(frame, "cmdClose4", "Close");
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(grid);
    frameLayout->addLayout(ButtonRow({save_, close}));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);

    FillCombo(status_, StatusChoices());
    connect(save_, &QPushButton::clicked, this, &ChangeStatusTab::Save);
    connect(close, &QPushButton::clicked, this, &DealTab::closeRequested);
}

void ChangeStatusTab::Clear() {
    deal_ = 0;
    for (QLabel* label : labels_) label->clear();
    // The status is chosen by its text; if findText finds no match it returns -1 and the combo
    // shows nothing selected.
    status_->setCurrentIndex(status_->findText(StatusChoice(kRunning)));
}

void ChangeStatusTab::ApplyRights() {
    save_->setEnabled(CanEditDeal(ctx_.session));
}

QWidget* ChangeStatusTab::FirstBox() const {
    return status_;
}

void ChangeStatusTab::ShowDeal(const QStringList& row, int status) {
    // A row shorter than labels_ fills only the first labels and leaves the rest as they were;
    // extra columns are ignored.
    for (int i = 0; i < labels_.size() && i < row.size(); ++i) labels_[i]->setText(row[i]);
    deal_ = LeadingInt(row.value(0));
    status_->setCurrentIndex(status_->findText(StatusChoice(status)));
}

void ChangeStatusTab::Save() {
    if (deal_ == 0) return;
    const Refusal question = StatusChangeQuestion();
    if (!Messages::Ask(this, question.title, question.text)) return;
    // The status code is the leading integer of the chosen text, so each choice's text must start
    // with its code.
    const int code = static_cast<int>(LeadingInt(status_->currentText()));
    if (!Passes(QStringLiteral("Status"),
                [&] { return ChangeDealStatus(ctx_.db, ctx_.session, deal_, code); }))
        return;
    Messages::Refuse(this, StatusChanged());
    emit dealsChanged();
    emit statusChanged();
}

}  // namespace vantora
