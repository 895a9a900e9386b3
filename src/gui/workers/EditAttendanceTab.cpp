/*
 * Provides a form for correcting or deleting one recorded attendance day. Load fills it from the
 * stored row. The worker combo gets that worker as its only item, and the row number goes into a
 * hidden label that SaveDay and DeleteDay read back. A save here always rewrites the existing row.
 * After a save or delete the form is cleared, and recordsChanged then done are emitted so the
 * screen can return to the list. Choosing Absent sets wages to 0; choosing Present looks up the
 * worker's current daily wage again.
 */
#include "workers/EditAttendanceTab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Messages.h"
#include "workers/Attendance.h"
#include "workers/WorkerCommon.h"

namespace vantora {

EditAttendanceTab::EditAttendanceTab(AppContext& ctx, QWidget* parent) : WorkerTab(ctx, parent) {
    setObjectName(QStringLiteral("tabEditAttendance"));
    auto* frame = new QGroupBox(QStringLiteral("Edit Attendance"), this);
    worker_ = ChoiceList(frame, "Combo5");
    worker_->setEnabled(false);  // the day's worker is not changed here
    date_ = DateBox(frame, "DTPE", WorkersToday());
    status_ = ChoiceList(frame, "Combo4");
    status_->addItems({kPresent, kAbsent});
    wages_ = FormBox(frame, "Text2");
    wages_->setReadOnly(true);
    wages_->setAlignment(Qt::AlignRight);
    remarks_ = FormBox(frame, "Text6");
    // The hidden label carries the row number from Load to save and delete. When it is empty,
    // QString::toLongLong gives 0.
    number_ = new QLabel(frame);
    number_->setObjectName(QStringLiteral("LbAttID"));
    number_->hide();
    save_ = FormButton(frame, "cmdSave", "Save");
    delete_ = FormButton(frame, "cmdDel", "Delete");
    auto* close = FormButton(frame, "WanButton3", "Close");

    auto* fields = new QGridLayout(frame);
    const char* captions[] = {"Worker Name", "Date", "Attendance", "Salary/Wages", "Remarks"};
    QWidget* boxes[] = {worker_, date_, status_, wages_, remarks_};
    // Each caption sits in column 0 beside its box in column 1, one row per field; the count 5
    // must match both arrays.
    for (int i = 0; i < 5; ++i) {
        fields->addWidget(new QLabel(QLatin1String(captions[i]), frame), i, 0);
        fields->addWidget(boxes[i], i, 1);
    }
    fields->addLayout(ButtonRow({save_, delete_, close}), 5, 1);
    fields->addWidget(number_, 5, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addStretch(1);

    EnterMovesNext({date_, status_, remarks_}, save_);
    connect(status_, &QComboBox::currentIndexChanged, this, &EditAttendanceTab::StatusChosen);
    connect(save_, &QPushButton::clicked, this, &EditAttendanceTab::SaveDay);
    connect(delete_, &QPushButton::clicked, this, &EditAttendanceTab::DeleteDay);
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
}

void EditAttendanceTab::Clear() {
    // After Clear the number label is empty, so save and delete read number 0 until the next Load.
    worker_->clear();
    number_->clear();
    date_->setDate(WorkersToday());
    wages_->clear();
    remarks_->clear();
}

void EditAttendanceTab::ApplyRights() {
    save_->setEnabled(Can("Acc_WR_S"));
    delete_->setEnabled(Can("Acc_WR_D"));
}

QWidget* EditAttendanceTab::FirstBox() const {
    return date_;
}

void EditAttendanceTab::Load(qint64 attendance) {
    Guard(QStringLiteral("Edit"), [&] {
        const std::optional<AttendanceInput> loaded = LoadAttendance(ctx_.db, attendance);
        // A row that no longer loads leaves the form as it was.
        if (!loaded) return;
        // The combo holds only the loaded worker and is disabled, so SaveDay always sends that
        // worker.
        worker_->clear();
        worker_->addItem(WorkerItem(ctx_.db, loaded->worker, true));
        number_->setText(QString::number(attendance));
        date_->setDate(loaded->date);
        {
            // Blocked so that the loaded status does not trigger StatusChosen and replace the
            // stored wages.
            const QSignalBlocker quiet(status_);
            status_->setCurrentText(loaded->status);
        }
        wages_->setText(loaded->wages);
        remarks_->setText(loaded->remarks);
    });
}

void EditAttendanceTab::StatusChosen() {
    if (status_->currentText() == kAbsent) {
        wages_->setText(QStringLiteral("0"));
        return;
    }
    // Present again: the worker's daily wage as the register holds it.
    Guard(QStringLiteral("Wages"), [this] {
        // The worker is read from the combo's single item with the same true flag used when the
        // item was built.
        const qint64 worker = WorkerOfItem(worker_->currentText(), true);
        // A worker with no stored wage gets a default Money.
        wages_->setText(WorkerDailyWage(ctx_.db, worker).value_or(Money()).FormatPlain());
    });
}

void EditAttendanceTab::SaveDay() {
    AttendanceInput in;
    in.number = number_->text().toLongLong();
    // The edit form never adds a row; it rewrites the loaded number.
    in.isNew = false;
    in.worker = WorkerOfItem(worker_->currentText(), true);
    in.date = date_->date();
    in.status = status_->currentText();
    in.wages = wages_->text();
    in.remarks = remarks_->text();
    const QDate today = WorkersToday();
    // Validation and save both use the Edit form kind; if either fails, the form keeps the entered
    // values.
    if (!Passes(QStringLiteral("Save"),
                [&] { return ValidateAttendance(ctx_.db, in, today, AttendanceForm::Edit); }))
        return;
    if (!Save(QStringLiteral("Save"),
              [&] { SaveAttendance(ctx_.db, in, today, AttendanceForm::Edit); }))
        return;
    StatusNote(this, QStringLiteral("Attendance %1 saved").arg(in.number));
    // The form is cleared before done is emitted, so a later Load starts from empty boxes.
    Clear();
    emit recordsChanged();
    emit done();
}

void EditAttendanceTab::DeleteDay() {
    const qint64 number = number_->text().toLongLong();
    const QDate today = WorkersToday();
    AttendanceDeletion deletion;
    // Nothing happens if the check fails or the row is gone, for example after a Clear when the
    // number reads 0.
    if (!Guard(QStringLiteral("Delete"),
               [&] { deletion = CheckAttendanceDeletable(ctx_.db, number, today); }) ||
        !deletion.exists)
        return;
    // A refusal is shown with its reason and nothing is deleted.
    if (deletion.refusal) {
        Messages::Refuse(this, *deletion.refusal);
        return;
    }
    const Refusal question = DeleteAttendanceQuestion();
    // Declining the confirmation leaves the row and the form unchanged.
    if (!Messages::Ask(this, question.title, question.text)) return;
    if (!Save(QStringLiteral("Delete"), [&] { DeleteAttendance(ctx_.db, number, today); })) return;
    StatusNote(this, QStringLiteral("Attendance %1 deleted").arg(number));
    Clear();
    emit recordsChanged();
    emit done();
}

}  // namespace vantora
