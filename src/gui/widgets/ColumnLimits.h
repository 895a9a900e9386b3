#pragma once

#include <QList>
#include <utility>

class QLineEdit;

namespace vantora {

// Lets an entry box hold at most what the column that stores its text holds; a memo column sets
// no limit. The core refuses longer text all the same: this only stops it being typed.
void LimitToColumn(QLineEdit* box, const char* table, const char* column);
// The same for several boxes of one table.
void LimitToColumns(const char* table, const QList<std::pair<QLineEdit*, const char*>>& boxes);

}  // namespace vantora
