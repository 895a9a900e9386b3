#pragma once

#include "deals/DealEntry.h"
#include "deals/DealTab.h"

class QPushButton;

namespace vantora {

class CalculatorsFrame;
class CustomerFrame;
class GuarantorSlot;
class PlanFrame;
class ProductFrame;
class SearchPopup;

// "New Deal": the customer and guarantors, the invoice and product, the plan with its two
// calculators and the agreement picture; saving, deleting and printing the deal on screen. A deal
// opened from the lists is shown here for correction, or only for viewing and printing when it is
// locked.
class NewDealTab : public DealTab {
    Q_OBJECT
  public:
    explicit NewDealTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override {}
    QWidget* FirstBox() const override;

    // Shows a saved deal for correction. False when there is no such deal (the user was told).
    bool OpenDeal(qint64 deal);

    void Save();
    void Delete();
    void Print();

  private:
    void ReloadRights();
    void SearchCustomer();
    void ChooseCustomer(qint64 customer);
    void SearchGuarantor(int slot);
    void ChooseGuarantor(int slot, qint64 guarantor);
    void ChooseFromPopup(qint64 number);
    void EditAffirmation(int slot);
    void ShowSaved(qint64 deal);
    DealInput Input() const;
    qint64 DealShown() const;

    CustomerFrame* customer_;
    GuarantorSlot* guarantor1_;
    GuarantorSlot* guarantor2_;
    ProductFrame* product_;
    PlanFrame* plan_;
    CalculatorsFrame* calculators_;
    SearchPopup* popup_;
    QPushButton* save_;
    QPushButton* clear_;
    QPushButton* delete_;
    QPushButton* print_;
    QPushButton* close_;

    DealFormDefaults defaults_;
    qint64 deal_ = 0;       // the deal shown once saved or opened; 0 for a new one
    bool editing_ = false;  // opened from the lists
    bool locked_ = false;   // opened, but no longer open for correction
    int activeSearch_ = 0;  // which search filled the pop-up: 0 customer, 1 or 2 a guarantor
};

}  // namespace vantora
