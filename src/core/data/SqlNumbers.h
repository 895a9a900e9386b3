#pragma once

#include <QString>

namespace vantora {

// A number column as text with two decimals ("40.00", "-3.50"), in SQL both engines share.
QString TwoDecimalsSql(const QString& expr);

}  // namespace vantora
