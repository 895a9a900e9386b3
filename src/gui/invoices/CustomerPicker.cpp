/*
 * Wraps a grid in a hidden group box that appears when a customer search has several hits. Offer
 * fills the grid and gives it the focus. An event filter on the grid turns Enter into a choice of
 * the current row and Escape into a cancel, and a double-click also chooses. Both outcomes hide
 * the panel before signalling.
 */
#include "invoices/CustomerPicker.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "widgets/Grid.h"

namespace vantora {

CustomerPicker::CustomerPicker(QWidget* parent)
    : QGroupBox(QStringLiteral("Search"), parent), grid_(new Grid(this)) {
    setObjectName(QStringLiteral("FraSearch"));
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    grid_->installEventFilter(this);
    connect(grid_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Choose(index.row()); });
    hide();
}

void CustomerPicker::Offer(Database& db, const Statement& customers) {
    grid_->Fill(db, customers);
    // Column 0 gets no width; column 1, which Choose reads as the customer number, is the first
    // one visible.
    grid_->SetColumnWidthsTwips({0, 800, 3000, 3500, 1800});
    show();
    raise();
    grid_->setFocus();
    // The first row is made current on its first visible column, so Enter right away chooses it.
    if (grid_->model()->rowCount() > 0) grid_->setCurrentIndex(grid_->model()->index(0, 1));
}

bool CustomerPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose(grid_->currentIndex().row());
            return true;
        }
        if (key == Qt::Key_Escape) {
            hide();
            emit cancelled();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void CustomerPicker::Choose(int row) {
    // With no current row, Enter does nothing and the panel stays open.
    if (row < 0) return;
    const qint64 cid = grid_->Cell(row, 1).toLongLong();
    hide();
    emit chosen(cid);
}

}  // namespace vantora
