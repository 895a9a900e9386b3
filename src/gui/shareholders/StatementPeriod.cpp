/*
 * A modal dialog that asks for a date range and hands it back only when the user accepts. The From
 * picker sets the lowest date the To picker allows, so the range cannot be chosen backwards.
 * Choose builds the dialog on the stack, runs it, and reads both pickers before the dialog is
 * destroyed.
 */
#include "shareholders/StatementPeriod.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "masterdata/FormParts.h"
#include "widgets/EntryHelpers.h"

namespace vantora {

StatementPeriod::StatementPeriod(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStatementPeriod"));
    setWindowTitle(QStringLiteral("Share Holder Statement"));
    const QDate today = QDate::currentDate();
    from_ = new QDateEdit(QDate(today.year(), 1, 1), this);
    from_->setObjectName(QStringLiteral("DTPFrom"));
    to_ = new QDateEdit(today, this);
    to_->setObjectName(QStringLiteral("DTPTo"));
    SetupDatePicker(from_);
    SetupDatePicker(to_);
    // The limit is set here as well as in the handler below, because the signal fires only for
    // later edits. QDateEdit raises a To date that is below a new minimum up to that minimum.
    to_->setMinimumDate(from_->date());
    connect(from_, &QDateEdit::dateChanged, this,
            [this](QDate date) { to_->setMinimumDate(date); });

    auto* show = FormButton(this, "cmdShow", "Show");
    show->setDefault(true);
    auto* cancel = FormButton(this, "cmdCancel", "Cancel");
    connect(show, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("From Date:"), from_);
    form->addRow(QStringLiteral("To  Date:"), to_);
    form->addRow(ButtonRow({show, cancel}));
}

QDate StatementPeriod::From() const {
    return from_->date();
}
QDate StatementPeriod::To() const {
    return to_->date();
}

std::optional<std::pair<QDate, QDate>> StatementPeriod::Choose(QWidget* parent) {
    StatementPeriod dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return std::pair{dialog.From(), dialog.To()};
}

}  // namespace vantora
