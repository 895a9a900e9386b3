#pragma once

#include <QDate>
#include <QSet>
#include <QWidget>
#include <functional>

#include "app/AppContext.h"

class QLabel;
class QPushButton;
class QWebEngineView;

namespace vantora {

class ChartPanel;
class ChartRunner;
class Database;
class frmMD;

// "Main", the dashboard: a panel of buttons to the most used screens on the left; on the right the
// monthly profit and loss, the share holders' capital, the deals per month and the due payments,
// each a chart page written afresh as the dashboard opens. Its load also finishes the login: the
// session settings, the backup entry's caption and, on the first start of a day, the daily backup
// and the reset of the day's reminders. It warns when the last good backup is over two days old.
class frmMain : public QWidget {
    Q_OBJECT
  public:
    // main opens what the buttons open; without it the buttons are off.
    frmMain(AppContext& ctx, frmMD* main, QWidget* parent = nullptr);
    ~frmMain() override;

    // The day the dashboard takes for today (the first start of a day, the years of the charts,
    // the installments due): the calendar's, unless another is set before the load has run.
    void SetToday(const QDate& day) { today_ = day; }

    // True once every page asked for so far is written and shown.
    bool IsDrawn() const;

  signals:
    // Every page of the load (or of the last year change) is shown.
    void drawn();

  private:
    void BuildButtons(QWidget* panel);
    void Load();
    void DailyWork();
    void ShowBackupWarning();
    void DrawProfit();
    void DrawCapital();
    void DrawDeals();
    void DrawDue();
    // Writes a page off the screen's thread and shows it in the panel; a later request for the
    // same panel wins over an earlier one still on its way.
    void Draw(ChartPanel* panel, int& sequence, std::function<QString(Database&)> work);
    void CheckDrawn();

    AppContext& ctx_;
    frmMD* main_;
    ChartRunner* runner_;
    ChartPanel* profit_;
    ChartPanel* capital_;
    ChartPanel* deals_;
    ChartPanel* due_;
    QLabel* backupWarning_;
    int profitSequence_ = 0, capitalSequence_ = 0, dealsSequence_ = 0, dueSequence_ = 0;
    QSet<QWebEngineView*> loading_;  // views that have not finished loading their page
    bool loaded_ = false;
    QDate today_;
};

}  // namespace vantora
