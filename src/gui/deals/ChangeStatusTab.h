#pragma once

#include "deals/DealTab.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vantora {

// "Change Status": sets the deal brought from "Search and Report" to Cancelled, Running or
// Defaulted.
class ChangeStatusTab : public DealTab {
    Q_OBJECT
  public:
    explicit ChangeStatusTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override {}
    QWidget* FirstBox() const override;

    // The deal's number, date, customer name, contact, dealer, product and price, and its status.
    void ShowDeal(const QStringList& row, int status);
    void Save();

  signals:
    // The status was changed: "Search and Report" is shown again.
    void statusChanged();

  private:
    QList<QLabel*> labels_;  // Label5 ... Label12
    QComboBox* status_;
    QPushButton* save_;
    qint64 deal_ = 0;
};

}  // namespace vantora
