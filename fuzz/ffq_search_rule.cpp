// The food frequency search rules: any keyword, terms and descriptions, as
// an FFQ database made elsewhere may hold them, match or not without a
// crash; a description with a "DK" or "Other" term is never linked, and a
// rule never links a food it would not link with fewer terms.
//
// The input's lines: the keyword, Term1 to Term4, NOTTerm1 to NOTTerm4, then
// one food description a line.

#include "FuzzSupport.h"
#include "postprocessing/FFQSearchRule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = Fuzz::Text(data, size).split(QLatin1Char('\n'));
    FFQSearchRule rule;
    rule.keyword = lines.value(0);
    for (int i = 1; i <= 4; ++i) {
        rule.terms << lines.value(i);
        rule.notTerms << lines.value(4 + i);
    }
    FFQSearchRule keywordOnly;
    keywordOnly.keyword = rule.keyword;
    for (qsizetype i = 9; i < lines.size(); ++i) {
        const QString text = FFQSearchRule::TestText(lines.at(i));
        const bool links = rule.Links(text);
        if (links && (text.contains(QStringLiteral(",dk,"), Qt::CaseInsensitive) ||
                      text.contains(QStringLiteral(",other,"), Qt::CaseInsensitive)))
            Fuzz::Violated("a DK or other food was linked", lines.at(i));
        if (links && !keywordOnly.Links(text))
            Fuzz::Violated("terms linked a food the keyword alone does not", lines.at(i));
    }
    return 0;
}
