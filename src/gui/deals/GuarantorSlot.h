#pragma once

#include <QGroupBox>

#include "app/AppContext.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantora {

struct GuarantorCard;

// "Guarantor No.1" or "Guarantor No.2" of a deal: the search box, the chosen guarantor's labels
// and photo, and his affirmation with its reset and editor buttons.
class GuarantorSlot : public QGroupBox {
    Q_OBJECT
  public:
    // slot 1 or 2; the controls take the names of that slot (txtG1Srch, lbG1ID, G1Aff, ...).
    GuarantorSlot(int slot, QWidget* parent = nullptr);

    QLineEdit* search() const { return search_; }
    QPlainTextEdit* affirmation() const { return affirmation_; }
    // The guarantor shown, 0 when the slot is empty.
    qint64 number() const { return number_; }

    // Empties the labels and photo (the search box and affirmation stay).
    void ClearCard();
    void ShowCard(const GuarantorCard& card);
    void SetRights(bool search, bool affirmations);

  signals:
    // Enter in the search box.
    void searchRequested();
    // The affirmation's reset button, and its editor button.
    void resetRequested();
    void editRequested();

  private:
    QLineEdit* search_;
    QLabel* id_;
    QLabel* name_;
    QLabel* cnic_;
    QLabel* contact_;
    QLabel* address_;
    QLabel* photo_;
    QPlainTextEdit* affirmation_;
    QPushButton* reset_;
    QPushButton* edit_;
    qint64 number_ = 0;
};

}  // namespace vantora
