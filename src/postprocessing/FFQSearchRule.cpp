/*
 * Decides whether a food description meets a search rule by matching wildcard patterns. Links
 * expects the text in the form TestText gives, because it finds terms by the commas around them.
 */
#include "postprocessing/FFQSearchRule.h"

#include "core/GlobalX.h"
#include "db/AccessFunctions.h"

namespace {

// Whether the term stands as a whole term of the test text.
bool HasTerm(const QString& text, const QString& term)
{
    // A comma must come before the term, so the text's first term isn't found.
    return AccessFunctions::LikeMatches(QStringLiteral("*,") + term + QStringLiteral("::*"), text) ||
           AccessFunctions::LikeMatches(QStringLiteral("*,") + term + QStringLiteral(",*"), text);
}

}  // namespace

QString FFQSearchRule::TestText(const QString& description)
{
    QString text = description + QLatin1Char(',');
    // "Milk,skim::X[200ml]" becomes "Milk,skim,X,200ml],".
    for (const char* part : {"::", "{", "["})
        text = GlobalX::ReplaceText(text, QLatin1String(part), QStringLiteral(","));
    return text;
}

bool FFQSearchRule::Links(const QString& testText) const
{
    if (!AccessFunctions::LikeMatches(keyword + QStringLiteral(",*"), testText))
        return false;
    for (const QString& term : terms)
        if (!term.isEmpty() && !HasTerm(testText, term))
            return false;
    for (const QString& term : notTerms)
        if (!term.isEmpty() && HasTerm(testText, term))
            return false;
    return !HasTerm(testText, QStringLiteral("DK")) && !HasTerm(testText, QStringLiteral("Other"));
}
