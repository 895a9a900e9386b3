/*
 * A Grid that stays hidden until Open fills it from a statement and places it just below an anchor
 * widget inside its parent. It is sized to its visible columns and up to eight rows. Enter or a
 * double click reads the number in column 1 of the current row, hides the grid and emits chosen.
 * Escape hides it and emits escaped, and losing focus hides it with no signal.
 */
#include "deals/SearchPopup.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "common/TextNumbers.h"

namespace vantora {

SearchPopup::SearchPopup(QWidget* parent) : Grid(parent) {
    setObjectName(QStringLiteral("MSSrch"));
    setFrameShape(QFrame::Box);
    hide();
    connect(this, &QAbstractItemView::doubleClicked, this, &SearchPopup::Choose);
}

void SearchPopup::Open(Database& db, const Statement& statement, QWidget* anchor) {
    Fill(db, statement);
    SetColumnWidthsTwips({0, 570, 2400, 2000, 1300, 2000, 1500, 2600});
    QWidget* area = parentWidget();
    // The anchor's bottom-left corner, in the parent's coordinates.
    const QPoint below = anchor->mapTo(area, QPoint(0, anchor->height()));
    // As wide as its columns and as high as its rows, within the tab.
    int wanted = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c)) wanted += columnWidth(c);
    // Height is reckoned for at most eight rows and at least two. With 20 rows that gives 8; with
    // none it still leaves room for 2.
    const int rows = std::min(model()->rowCount(), 8);
    const int tall = horizontalHeader()->sizeHint().height() + 2 * frameWidth() +
                     std::max(rows, 2) * verticalHeader()->defaultSectionSize() + 4;
    // Width and height are clipped to the space right of and below the anchor, but the 300 by 80
    // minimums win over that clip.
    const int width = std::min(area->width() - below.x(), wanted);
    const int height = std::min(area->height() - below.y(), tall);
    setGeometry(below.x(), below.y(), std::max(width, 300), std::max(height, 80));
    show();
    raise();
    // Starts on the first row at column 1, the column Choose reads.
    if (model()->rowCount() > 0) setCurrentIndex(model()->index(0, 1));
    setFocus();
}

void SearchPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Choose();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        hide();
        emit escaped();
        return;
    }
    Grid::keyPressEvent(event);
}

void SearchPopup::focusOutEvent(QFocusEvent* event) {
    Grid::focusOutEvent(event);
    hide();
}

void SearchPopup::Choose() {
    const int row = currentIndex().row();
    // With no current row nothing is chosen and the popup stays open.
    if (row < 0) return;
    const qint64 number = LeadingInt(Cell(row, 1));
    // The grid is hidden before chosen is emitted, so a handler can move focus or reopen it.
    hide();
    emit chosen(number);
}

}  // namespace vantora
