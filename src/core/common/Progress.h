#pragma once

#include <QString>
#include <functional>

namespace vantora {

// How far a long job has come: what it is doing now, and the part done in percent (-1 while the
// part cannot be told). An empty function reports nowhere.
using ProgressFn = std::function<void(const QString& what, int percent)>;

}  // namespace vantora
