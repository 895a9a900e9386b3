#pragma once

#include <QWidget>

#include "app/AppContext.h"
#include "common/Money.h"

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;
class TypingPause;

// "Supplier Account": a supplier chosen from the list of active ones, an entry of an amount due to
// him or paid to him with the balance before and after it, the supplier's account in MSSA_Det
// (newest first, an entry loaded for editing by a double click) and his ledger rptSuppAcc.
class frmSuppAcc : public QWidget {
    Q_OBJECT
  public:
    explicit frmSuppAcc(AppContext& ctx, QWidget* parent = nullptr);

    // Empties the boxes, sets both amounts to 0 and the date to now, refills the supplier list,
    // shows the next entry number and enables the buttons by the user's rights.
    void ClearAll();

  private:
    bool Can(const char* right) const;
    void FillSuppliers();
    void SupplierChosen(int row);
    void ShowAccount();
    void EntryChosen(int row);
    void Recompute();
    void ShowNextNumber();
    void Save();
    void ShowLedger();

    AppContext& ctx_;
    QLineEdit* search_;  // Text1
    TypingPause* typing_;
    Grid* suppliers_;  // MSSP1
    QLineEdit* sid_;
    QLineEdit* name_;
    QLineEdit* address_;
    QLineEdit* details_;   // txtRem
    QDateTimeEdit* date_;  // DTP
    QLineEdit* previous_;  // txtPBal
    QLineEdit* paid_;      // txtAMP
    QLineEdit* due_;       // txtARc
    QLineEdit* net_;       // txtNBal
    QLabel* number_;       // LbSN
    QPushButton* save_;
    QPushButton* report_;
    Grid* account_;  // MSSA_Det
    Money previousBalance_;
    bool isNew_ = true;
};

}  // namespace vantora
