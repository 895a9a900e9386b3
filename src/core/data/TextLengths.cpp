/*
 * Refuses the first field whose text is longer than its column's length, looked up from the
 * schema, with a message that names the field's caption and the limit.
 */
#include "data/TextLengths.h"

#include "data/Schema.h"

namespace vantora {

QString TooLongText(const QString& caption, int length) {
    return QStringLiteral("%1 can hold at most %2 characters. Shorten it, please.").arg(caption).arg(length);
}

std::optional<Refusal> CheckTextLengths(std::initializer_list<FieldText> fields) {
    for (const FieldText& field : fields) {
        const int length = ColumnTextLength(QLatin1String(field.table), QLatin1String(field.column));
        // A length of zero or less means no limit, so such a column never refuses text.
        if (length > 0 && field.text.size() > length)
            return Refusal{Icon::Warning, QLatin1String(field.caption), TooLongText(QLatin1String(field.caption), length),
                           QLatin1String(field.focus)};
    }
    return std::nullopt;
}

}  // namespace vantora
