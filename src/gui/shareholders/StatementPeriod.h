#pragma once

#include <QDate>
#include <QDialog>
#include <optional>
#include <utility>

class QDateEdit;

namespace vantora {

// Asks for the period of a share holder's statement: from 1 January of this year to today unless
// changed; the end never precedes the start.
class StatementPeriod : public QDialog {
    Q_OBJECT
  public:
    explicit StatementPeriod(QWidget* parent = nullptr);

    QDate From() const;
    QDate To() const;

    // Shows the dialog; nothing when the user cancels.
    static std::optional<std::pair<QDate, QDate>> Choose(QWidget* parent);

  private:
    QDateEdit* from_;
    QDateEdit* to_;
};

}  // namespace vantora
