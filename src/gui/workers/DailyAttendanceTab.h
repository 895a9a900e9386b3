#pragma once

#include "common/Money.h"
#include "workers/WorkerTab.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Daily Attendance": a worker's day marked present or absent, today's list with the day's wages,
// and the chosen worker's running account.
class DailyAttendanceTab : public WorkerTab {
    Q_OBJECT
  public:
    explicit DailyAttendanceTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

  private:
    void FillWorkers();
    void WorkerChosen();
    void StatusChosen();
    void ShowHistory();
    void SaveDay();
    void LoadRow(int row);
    void PrintReport();
    qint64 Worker() const;

    QLineEdit* search_;
    QComboBox* worker_;
    QDateEdit* date_;
    QComboBox* status_;
    QLineEdit* wages_;
    QLineEdit* remarks_;
    QPushButton* save_;
    QPushButton* report_;
    Grid* todayList_;
    QLabel* dailyWages_;
    Grid* history_;
    QList<QLabel*> totals_;  // wages, received, total, paid, balance
    Money wage_;             // the chosen worker's daily wage
    qint64 number_ = 0;      // the row the next save writes to
    bool isNew_ = true;
};

}  // namespace vantora
