#pragma once

#include <QGroupBox>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantora {

struct CustomerCard;

// "Basic Information" of a deal: its agreement and deal numbers and date, the customer search with
// the chosen customer's labels and photo, and his affirmation.
class CustomerFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit CustomerFrame(QWidget* parent = nullptr);

    QLineEdit* agreement() const { return agreement_; }
    QLineEdit* dealNumber() const { return dealNumber_; }
    QDateEdit* date() const { return date_; }
    QLineEdit* search() const { return search_; }
    QPlainTextEdit* affirmation() const { return affirmation_; }
    // The customer shown, 0 when none.
    qint64 number() const { return number_; }
    QString name() const;

    void ClearCard();
    void ShowCard(const CustomerCard& card);
    void SetRights(bool search, bool affirmations);

  signals:
    void searchRequested();
    void resetRequested();
    void editRequested();

  private:
    QLineEdit* agreement_;
    QLineEdit* dealNumber_;
    QDateEdit* date_;
    QLineEdit* search_;
    QLabel* id_;
    QLabel* name_;
    QLabel* fatherName_;
    QLabel* cnic_;
    QLabel* contact_;
    QLabel* whatsapp_;
    QLabel* address1_;
    QLabel* address2_;
    QLabel* photo_;
    QPlainTextEdit* affirmation_;
    QPushButton* reset_;
    QPushButton* edit_;
    qint64 number_ = 0;
};

}  // namespace vantora
