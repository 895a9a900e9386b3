#pragma once

#include <QWidget>

#include "app/AppContext.h"
#include "reminders/MessageLogList.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace vantora {

class Grid;

// "Whatsapp Log": the reminders sent (and skipped), filtered by date, customer and kind, listed in
// MSLog and printed as rptWA_Log.
class frmWA_Log : public QWidget {
    Q_OBJECT
  public:
    explicit frmWA_Log(AppContext& ctx, QWidget* parent = nullptr);

  private:
    MessageLogFilter ReadFilter() const;
    void FillCustomers();
    void ShowList();
    void ShowReportPreview();

    AppContext& ctx_;
    QCheckBox* check1_;
    QDateEdit* dtp1_;
    QDateEdit* dtp2_;
    QLabel* lblFrom_;
    QLabel* lblTo_;
    QCheckBox* check2_;
    QLineEdit* text1_;
    QComboBox* combo1_;
    QCheckBox* check3_;
    QCheckBox* check4_;
    QCheckBox* check5_;
    QCheckBox* check6_;
    Grid* grid_;
};

}  // namespace vantora
