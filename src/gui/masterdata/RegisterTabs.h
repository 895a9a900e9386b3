#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "app/AppContext.h"

class QWidget;

namespace vantora {

class MasterTab;

// The tabs after customers and guarantors, in order: "Payment Types", "Formula", "Workers",
// "Suppliers".
QList<QPair<MasterTab*, QString>> CreateRegisterTabs(AppContext& ctx, QWidget* parent);

}  // namespace vantora
