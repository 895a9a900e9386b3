/*
 * Caps an entry box's length at the text length the schema reports for its table and column. A
 * length of zero or less leaves the box unlimited.
 */
#include "widgets/ColumnLimits.h"

#include <QLineEdit>

#include "data/Schema.h"

namespace vantora {

void LimitToColumn(QLineEdit* box, const char* table, const char* column) {
    const int length = ColumnTextLength(QLatin1String(table), QLatin1String(column));
    if (length > 0) box->setMaxLength(length);
}

void LimitToColumns(const char* table, const QList<std::pair<QLineEdit*, const char*>>& boxes) {
    for (const auto& [box, column] : boxes) LimitToColumn(box, table, column);
}

}  // namespace vantora
