#pragma once

#include "masterdata/MasterTab.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;
class UpDown;

// "Formula": the default markup of the two financing formulas, and a drawing of how the clicked
// formula computes a plan.
class FormulaTab : public MasterTab {
    Q_OBJECT
  public:
    explicit FormulaTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void Refresh() override;
    void ApplyRights() override;
    QWidget* FirstBox() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGroupBox* BuildDetails();
    void Save();
    void ShowDetails(int row);
    void LoadRow(int row);
    void LeaveMarkup();
    void ClearClicked();

    QLineEdit* text1_;  // FID
    QLineEdit* text2_;  // name
    QLineEdit* text3_;  // markup
    UpDown* upDown1_;   // the arrows beside the markup box
    QPushButton* cmdSave5_;
    Grid* msfr_;
    QGroupBox* fraFormula_;
    QLabel* numerator_;
    bool canEdit_ = false;
};

}  // namespace vantora
