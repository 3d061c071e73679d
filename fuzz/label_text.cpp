// The label's text cleaning and case styles over any typed or imported
// text: the cleaned text holds no line break and no blank at either end,
// and no style or word emphasis ends the program.

#include "FuzzSupport.h"
#include "labelmodel/LabelSpec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    const QString cleaned = LabelSpec::FormatLabelStr(text);
    if (cleaned.contains(QLatin1Char('\r')) || cleaned.contains(QLatin1Char('\n')))
        Fuzz::Violated("a line break left in the cleaned text", text);
    if (cleaned.startsWith(QLatin1Char(' ')) || cleaned.endsWith(QLatin1Char(' ')))
        Fuzz::Violated("a blank left at an end of the cleaned text", text);
    for (int32_t style = -1; style <= 5; ++style) {
        QString styled = text;
        LabelSpec::ApplyCaseStyle(styled, style);
    }
    const QString word = text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    const QString emphasised = LabelSpec::UpperCaseWord(text, word);
    if (word.isEmpty() && emphasised != text)
        Fuzz::Violated("an empty word changed the text", text);
    return 0;
}
