#pragma once

#include "workers/WorkerTab.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantora {

// "Edit Attendance": a recorded day loaded from the report list, corrected or deleted.
class EditAttendanceTab : public WorkerTab {
    Q_OBJECT
  public:
    explicit EditAttendanceTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override {}
    QWidget* FirstBox() const override;

    // Shows the recorded day for correction.
    void Load(qint64 attendance);

  signals:
    // The day was saved or deleted: the screen goes back to the report list.
    void done();

  private:
    void StatusChosen();
    void SaveDay();
    void DeleteDay();

    QComboBox* worker_;
    QDateEdit* date_;
    QComboBox* status_;
    QLineEdit* wages_;
    QLineEdit* remarks_;
    QLabel* number_;  // the loaded row's AttID, not shown
    QPushButton* save_;
    QPushButton* delete_;
};

}  // namespace vantora
