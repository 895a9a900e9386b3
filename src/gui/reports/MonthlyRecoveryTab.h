#pragma once

#include <QWidget>
#include <vector>

#include "app/AppContext.h"
#include "reports/MonthlyRecovery.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;

// "Monthly Recovery ": installments received and cash adjustments month by month between the
// dates of DTP1 and DTP2 (MSMnthSumry), their totals, and the report rptMonthly_Rec.
class MonthlyRecoveryTab : public QWidget {
    Q_OBJECT
  public:
    explicit MonthlyRecoveryTab(AppContext& ctx, QWidget* parent = nullptr);

    // Empties the totals and sets the range to the first of January of this year to today.
    void Clear();
    void ApplyRights();
    QDate from() const;
    QDate to() const;
    void Show(const std::vector<MonthlyRecoveryRow>& rows);

  signals:
    void closeRequested();

  private:
    void ShowList();
    void Report();

    AppContext& ctx_;
    QDateEdit* from_;
    QDateEdit* to_;
    Grid* grid_;
    QPushButton* show_;
    QPushButton* report_;
    QLineEdit* recovery_;
    QLineEdit* adjustment_;
    QLineEdit* net_;
};

}  // namespace vantora
