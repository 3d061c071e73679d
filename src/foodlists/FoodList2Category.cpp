// The food list's category matching: the whole-name tests the interview
// fill tries, strictest first, over the searched food names.

#include "foodlists/FoodList2.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "db/AccessFunctions.h"

namespace {

// The text a test compares names with: typed, so "?", "#" and "[" stand for
// themselves, and folded as the names are.
QString TypedPattern(const QString& text) { return FoodList2::TypedWordPattern(FoodList2::FoldText(text)); }

}  // namespace

// The result is 1-based, and 0 means the part does not occur. For a one-character part it is also
// the 0-based index just after the last occurrence: in "a;b;c" the last ";" is at index 3, the
// result is 4, and mid(4) gives "c".
int32_t FoodList2::LastPosition(const QString& text, const QString& part)
{
    int32_t last = 0;
    for (qsizetype at = text.indexOf(part, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(part, at + 1, Qt::CaseInsensitive))
        last = static_cast<int32_t>(at) + 1;
    return last;
}

QString FoodList2::TextAfterLast(const QString& text, const QString& separator)
{
    const int32_t at = LastPosition(text, separator);
    return at == 0 ? text : text.mid(at).trimmed();
}

// The loops here count from 1, so the first look for waiting input comes at entry 400.
bool FoodList2::CheckStopRequest(qsizetype counter) const { return counter % 400 == 0 && InputWaiting(); }

// Returns true when waiting input stopped the scan, not when something was found. Hits are
// appended to what the caller already holds, and those found before a stop stay there.
bool FoodList2::CategoryMatch(const QString& text, int32_t mode, const QStringList& names, std::vector<int32_t>& hits)
{
    QString typed = text;
    typed.replace(u'_', u' ');
    if (typed.isEmpty())
        return false;
    if (mode != 0 && mode != 1 && mode != 2 && mode != 4 && mode != 6) {
        WER::FatalError(QStringLiteral("FL438478347"), true);
        return false;
    }
    mFoldedInterview.Update(names);
    const QString folded = FoldText(typed);
    QString pattern;
    switch (mode) {
    case 1:
        pattern = TypedPattern(folded.endsWith(u',') ? folded : folded + u',') + u'*';
        break;
    case 2:
        pattern = TypedPattern(folded) + u'*';
        break;
    case 4:
        // Finds the text at the start of a later part: "chicken" gives "*,chicken*", which matches
        // "soup,chicken".
        pattern = QStringLiteral("*,") + TypedPattern(folded) + u'*';
        break;
    case 6:
        // Sharing the first two characters is the cheap test that spares most names the edit
        // distance; a slip in those two is therefore not caught.
        pattern = TypedPattern(folded.left(2)) + u'*';
        break;
    default:
        break;
    }
    // A near spelling of the keyword: within a third of the text's length.
    const qsizetype tolerance = folded.size() / 3;
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QStringView name = mFoldedInterview.At(i);
        bool hit = false;
        if (mode == 0) {
            hit = name == QStringView(folded);
        } else if (mode != 6) {
            hit = AccessFunctions::LikeMatches(QStringView(pattern), name);
        } else if (tolerance > 0 && AccessFunctions::LikeMatches(QStringView(pattern), name)) {
            const qsizetype comma = name.indexOf(u',');
            const QStringView keyword = comma < 0 ? name : name.left(comma);
            // Typed "chiken" has 6 letters and so a tolerance of 2; the keyword "chicken" differs
            // by 1 in length and by 1 edit, a hit. An equal keyword is left to mode 1. Texts under
            // 3 letters have tolerance 0 and find nothing here.
            hit = qAbs(keyword.size() - folded.size()) <= tolerance && keyword != QStringView(folded) &&
                  GlobalX::EditDistance(keyword.toString(), folded) <= tolerance;
        }
        if (hit)
            hits.push_back(static_cast<int32_t>(i));
        if (CheckStopRequest(i))
            return true;
    }
    return false;
}

// A name must begin with the path and hold each word after a comma or blank, in whatever order.
// Path "soup," with the word "chick" finds "soup,chicken"; with no words the path alone decides.
// True again means stopped by input.
bool FoodList2::PathAndWordsMatch(const QString& pattern, const QString& words, const QStringList& names,
                                  std::vector<int32_t>& hits)
{
    WER::Assert(!pattern.isEmpty(), QStringLiteral("Fl27833878734874"));
    QString path = pattern;
    path.replace(u'_', u' ');
    const QString namePattern = TypedPattern(path) + u'*';
    QStringList wordPatterns;
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts))
        wordPatterns.append(QStringLiteral("*[, ]") + TypedPattern(word) + u'*');
    mFoldedInterview.Update(names);
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QStringView name = mFoldedInterview.At(i);
        bool hit = AccessFunctions::LikeMatches(QStringView(namePattern), name);
        for (qsizetype w = 0; hit && w < wordPatterns.size(); ++w)
            hit = AccessFunctions::LikeMatches(QStringView(wordPatterns[w]), name);
        if (hit)
            hits.push_back(static_cast<int32_t>(i));
        if (CheckStopRequest(i))
            return true;
    }
    return false;
}
