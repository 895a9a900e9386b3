#pragma once

#include <QGroupBox>

#include "data/Statement.h"

namespace vantora {

class Database;
class Grid;

// The "Search" panel of the invoice screen: the customers a typed text found, to choose one from
// with Enter or a double-click; Escape gives up. Hidden until there is a choice to make.
class CustomerPicker : public QGroupBox {
    Q_OBJECT
  public:
    explicit CustomerPicker(QWidget* parent = nullptr);

    // Shows the customers of the statement (ID, Name, Address, Contact) with the first one current.
    // Throws DbError.
    void Offer(Database& db, const Statement& customers);
    Grid* grid() const { return grid_; }

  signals:
    void chosen(qint64 cid);
    void cancelled();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Choose(int row);

    Grid* grid_;
};

}  // namespace vantora
