#include "data/TextSearch.h"

#include <QChar>
#include <QStringList>

#include "data/Dialect.h"

namespace vantora {
namespace {

// The character and its small, capital and title forms, each once.
QStringList CaseForms(char32_t c) {
    QStringList forms;
    for (char32_t form : {c, QChar::toLower(c), QChar::toUpper(c), QChar::toTitleCase(c)}) {
        const QString text = QString::fromUcs4(&form, 1);
        if (!forms.contains(text)) forms << text;
    }
    return forms;
}

}  // namespace

TextMatch MatchText(const Dialect& dialect, const QString& column, const QString& text,
                    bool anywhere) {
    // The LIKE compares the search key, which has A-Z as a-z on both engines; a letter beyond
    // ASCII that has other cases is left to one position there ("_") and checked in its cases by
    // the second condition, which only runs on the rows the LIKE lets through.
    QString like = anywhere ? QStringLiteral("%") : QString();
    QList<QStringList> places;
    bool otherCases = false;
    for (const char32_t c : text.toUcs4()) {
        const QStringList forms = CaseForms(c);
        places << forms;
        if (c >= 0x80 && forms.size() > 1) {
            like += QLatin1Char('_');
            otherCases = true;
            continue;
        }
        const QString literal = c < 0x80 ? forms.value(0).toLower() : forms.value(0);
        if (literal == QLatin1String("\\") || literal == QLatin1String("%") ||
            literal == QLatin1String("_"))
            like += QLatin1Char('\\');
        like += literal;
    }
    like += QLatin1Char('%');
    TextMatch match{QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(dialect.SearchKey(column)), {like}};
    if (otherCases) {
        match.sql =
            QStringLiteral("(%1 AND %2)").arg(match.sql, dialect.MatchesLetterClasses(column));
        match.params << dialect.LetterClassPattern(places, anywhere);
    }
    return match;
}

}  // namespace vantora
