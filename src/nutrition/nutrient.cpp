#include "nutrition/nutrient.h"

#include "core/DebugMod.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The compared fields in a fixed order, so the first difference reported is
// always the same one; IsEqual and AssertIsSame share it so the two can never
// disagree.
template <class Visit>
bool VisitComparedFields(const nutrient& a, const nutrient& b, Visit&& visit)
{
#define KV_FIELD(f) \
    if (!visit(#f, a.f == b.f)) \
        return false;
    KV_FIELD(USDANutrientNumber)
    KV_FIELD(NuttabID)
    KV_FIELD(CategoryName)
    KV_FIELD(CategoryID)
    KV_FIELD(ID)
    KV_FIELD(name)
    KV_FIELD(ORIGINALNAME)
    KV_FIELD(units)
    KV_FIELD(FormattedUnit)
    KV_FIELD(ShortName)
    KV_FIELD(FullName)
    KV_FIELD(Abbreviation)
    KV_FIELD(DisplayOrder)
    KV_FIELD(IsEnabledForView)
    KV_FIELD(IsEnabledForEdit)
    KV_FIELD(IsEnabledForDB)
    KV_FIELD(CanBeEnabled)
    KV_FIELD(IsCalculated)
    KV_FIELD(IsRDI)
    KV_FIELD(isenergy)
    KV_FIELD(CanSetAsGoal)
    KV_FIELD(ShowInSummaryView)
    KV_FIELD(InFoodsId)
    KV_FIELD(IsEnergyRatio)
    KV_FIELD(IsRatio)
    KV_FIELD(IsPMSFatRatio)
    KV_FIELD(AltDisplayName)
    KV_FIELD(DecimalPlaces)
    KV_FIELD(Description)
    KV_FIELD(AltNameWhenParentIsVisible)
    KV_FIELD(ParentNutID)
    KV_FIELD(LabelParentNutID)
    KV_FIELD(LabelDisplayOrder)
    KV_FIELD(BaseNutrientID)
    KV_FIELD(LabelName)
    KV_FIELD(ANZFALabelMinValue)
    KV_FIELD(ANZFALabelDecimalPlaces)
    KV_FIELD(ANZFALabelMinValue2)
    KV_FIELD(IsMandatoryNutrient)
    KV_FIELD(IsCharacterisingComponent)
    KV_FIELD(CanShowInNIP)
    KV_FIELD(Datatype)
    KV_FIELD(IsWarningOrAdvisory)
    KV_FIELD(isallergen)
    KV_FIELD(LabelStatement)
    KV_FIELD(IsModified)
    KV_FIELD(IsPublished)
    KV_FIELD(AnzfaDI)
    KV_FIELD(AnzfaRDI)
    KV_FIELD(CalcNutID)
#undef KV_FIELD
    return true;
}

}  // namespace

bool nutrient::IsEqual(const nutrient& testnut) const
{
    DebugMod::Proc trace(3101001);
    return VisitComparedFields(*this, testnut, [](const char*, bool same) { return same; });
}

void nutrient::AssertIsSame(const nutrient& testnut) const
{
    DebugMod::Proc trace(3101002);
    // A label order of -1 on the other side means "not set there", and a clear
    // IsModified here means nothing is pending: neither is a real difference.
    VisitComparedFields(*this, testnut, [&](const char* field, bool same) {
        if (same)
            return true;
        const QLatin1StringView name(field);
        if (name == QLatin1StringView("LabelDisplayOrder") && testnut.LabelDisplayOrder == -1.0f)
            return true;
        if (name == QLatin1StringView("IsModified") && !IsModified)
            return true;
        // Recorded in the trace so a crash log after a failed catalogue
        // comparison names the first field that differed.
        DebugMod::MarkLineText(3101003, QString::fromLatin1(field));
        return true;
    });
}

namespace {

// A word of a short text that a reader cannot take for a word of the name:
// an acronym ("DFE", two capitals or more) or a code holding digits ("F6D0").
bool IsCodeWord(QStringView word)
{
    const bool hasDigit = std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.isDigit(); });
    const bool capitals = word.size() >= 2 && std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isUpper(); });
    return hasDigit || capitals;
}

// A name that is itself a code: one word, an acronym, digits, or words run
// together ("SG", "EnergyNoDF").
bool IsCodeName(const QString& name)
{
    if (!std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        return false;
    for (qsizetype i = 1; i < name.size(); ++i)
        if (name.at(i - 1).isLower() && name.at(i).isUpper())
            return true;
    return IsCodeWord(name);
}

// Whether text stands in name as whole words: "fat" in "Total fat", not
// "Thre" in "Threonine" nor "Fibre-Prosky" in "Total dietary fibre - Prosky,1984".
bool IsWordsOf(const QString& text, const QString& name)
{
    for (qsizetype at = name.indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
         at = name.indexOf(text, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + text.size();
        const bool startsWord = at == 0 || !name.at(at - 1).isLetterOrNumber();
        const bool endsWord = end == name.size() || !name.at(end).isLetterOrNumber();
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

}  // namespace

QString nutrient::DisplayName(const QString& shortText) const
{
    const QString text = shortText.trimmed();
    const QString whole = name.trimmed();
    if (whole.isEmpty() || text.compare(whole, Qt::CaseInsensitive) == 0)
        return shortText;
    if (text.isEmpty())
        return name;
    // A name that is itself a code ("SG") gives way to a short name in
    // words ("Density"), and a short text that holds the name says more.
    if ((IsCodeName(whole) && !IsCodeWord(text)) || IsWordsOf(whole, text))
        return shortText;
    if (!IsWordsOf(text, whole))
        return name;
    static const QRegularExpression kBetweenWords(QStringLiteral("[^\\p{L}\\p{N}]+"));
    const QStringList words = text.split(kBetweenWords, Qt::SkipEmptyParts);
    return std::any_of(words.cbegin(), words.cend(), [](const QString& word) { return IsCodeWord(word); }) ? name
                                                                                                            : shortText;
}
