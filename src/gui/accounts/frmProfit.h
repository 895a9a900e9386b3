#pragma once

#include <QWidget>

#include "app/AppContext.h"

class QDateEdit;
class QLineEdit;

namespace vantora {

class Grid;

// "Profit and Loass": the income and expense lines between the dates of DTP1 and DTP2 in the grid
// MSProf, with the gross profit, expenses and net profit below it; "Report" prints them as
// rptProfit.
class frmProfit : public QWidget {
    Q_OBJECT
  public:
    explicit frmProfit(AppContext& ctx, QWidget* parent = nullptr);

  private:
    void ShowList();
    void Report();

    AppContext& ctx_;
    QDateEdit* from_;
    QDateEdit* to_;
    Grid* grid_;
    QLineEdit* gross_;
    QLineEdit* expenses_;
    QLineEdit* net_;
};

}  // namespace vantora
