#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vantora {

// One node of the rights tree: a parent group (no key stored) or a leaf whose key is granted.
struct RightNode {
    const char* parent;   // key of the parent node; "" for a top-level group
    const char* key;      // node key; leaves are the right keys stored in UserRights
    const char* caption;
    int order;
    bool workersOnly;     // shown only when the workers module is switched on
};

// The rights tree in the order the rights screen shows it.
const std::vector<RightNode>& RightTree();
// Every leaf key of the tree, and the keys granted outside it (RPT_SHR): what the first user holds.
QStringList AllRightKeys();
bool IsLeafRight(const QString& key);

}  // namespace vantora
