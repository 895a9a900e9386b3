#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vantora {

// "Affirmation Statement": edits the affirmation of the customer or of a guarantor of the deal on
// screen. "Save" hands the text back and closes; the deal's save stores it.
class frmAffirm : public QDialog {
    Q_OBJECT
  public:
    // slot: 1 the customer, 2 the first guarantor, 3 the second.
    frmAffirm(int slot, const QString& agreement, const QString& dealNumber, const QString& text,
              QWidget* parent = nullptr);

    int slot() const { return slot_; }
    // The text as edited.
    QString text() const;

  private:
    int slot_;
    QPlainTextEdit* text_;
};

}  // namespace vantora
