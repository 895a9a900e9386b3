#pragma once

#include <QString>
#include <QVariantList>

namespace vantora {

class Dialect;

// A condition of a search with its bound values.
struct TextMatch {
    QString sql;
    QVariantList params;
};

// The condition that typed text is found in a text column: at the column's start, or anywhere
// in it. The text is taken literally ("%", "_", "*", quotes and backslashes are characters like
// any other). A letter matches in any of its cases, in every alphabet (its small, capital and
// title forms); every other character matches only itself. Both engines give the same rows.
TextMatch MatchText(const Dialect& dialect, const QString& column, const QString& text,
                    bool anywhere);

}  // namespace vantora
