#pragma once

#include "workers/AttendanceLists.h"
#include "workers/WorkerTab.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;

// "Attendance Report": attendance by period or by worker, its wages and its report; a double click
// sends a row to the edit tab.
class AttendanceReportTab : public WorkerTab {
    Q_OBJECT
  public:
    explicit AttendanceReportTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  signals:
    void editRequested(qint64 attendance);

  private:
    AttendanceCriteria Criteria() const;
    void ScopeChosen();
    void PrintReport();

    QRadioButton* byDate_;
    QRadioButton* byWorker_;
    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* worker_;
    Grid* grid_;
    QLabel* total_;
    QPushButton* report_;
};

}  // namespace vantora
