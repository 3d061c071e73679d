/*
 * Edits label text in place, adding or stripping the braces that mark emphasis; both functions
 * return early when there is nothing to do.
 */
#include "nutrition/AllergenKeywordModule.h"

#include "core/GlobalX.h"

#include <QStringList>

namespace AllergenKeywordModule {

void MarkEmphasis(QString& text, bool firstWordOnly)
{
    if (text.trimmed().isEmpty() || text.contains(QLatin1Char('{')))
        return;
    if (!firstWordOnly) {
        text = QLatin1Char('{') + text + QLatin1Char('}');
        return;
    }
    // The split keeps empty parts, so a double blank survives the join: "soy  milk" becomes "{soy}
    // milk".
    QStringList words = text.split(QLatin1Char(' '));
    words[0] = QLatin1Char('{') + words[0] + QLatin1Char('}');
    text = words.join(QLatin1Char(' '));
}

void RemoveEmphasisMarks(QString& text)
{
    if (!text.contains(QLatin1Char('}')) || !text.contains(QLatin1Char('{')))
        return;
    text = GlobalX::ReplaceText(text, QStringLiteral("{"), QString());
    text = GlobalX::ReplaceText(text, QStringLiteral("}"), QString());
}

}  // namespace AllergenKeywordModule
