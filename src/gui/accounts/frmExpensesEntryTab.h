#pragma once

#include "widgets/ScreenTab.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantora {

class Grid;
struct ExpenseInput;

// "Add Expenses": an expense under a head with its details and amount, saved, loaded for editing
// or deleted; the expenses since the From Date in MSGrd with their total.
class ExpenseEntryTab : public ScreenTab {
    Q_OBJECT
  public:
    explicit ExpenseEntryTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;
    // The head list read again, keeping the head chosen.
    void ReloadHeads();

  signals:
    // No head is chosen: the heads are kept on another tab.
    void headsWanted();
    void reportWanted();
    void expensesChanged();

  private:
    void FillHeads();
    bool ChooseHead(const QString& item);
    void ShowNextNumber();
    void Save();
    void EditSelected();
    void Delete();

    QLineEdit* number_;        // Text1
    QDateEdit* date_;          // DTP
    QLineEdit* headSearch_;    // Text6
    QComboBox* head_;          // Combo3
    QPlainTextEdit* details_;  // Text4
    QLineEdit* amount_;        // Text5
    QPushButton* save_;
    QPushButton* clear_;
    QPushButton* edit_;
    QPushButton* delete_;
    QPushButton* report_;
    QDateEdit* from_;  // DTS
    Grid* grid_;       // MSGrd
    QLabel* total_;    // Label3
    bool isNew_ = true;
};

}  // namespace vantora
