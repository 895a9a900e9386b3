#pragma once

#include <QIcon>
#include <QString>

namespace vantora {

// The program's own icon, at every size the window system asks for.
QIcon AppIcon();
// One icon of the program's set (the PNG files under icons/ by name, e.g. "building-bank"), all of
// one size; a null icon for a name the set does not hold.
QIcon SetIcon(const QString& name);
// The size the toolbar shows them at.
constexpr int kToolIconSize = 32;

}  // namespace vantora
