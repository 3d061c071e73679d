// The ingredient statement of an ingredient list.

#include "nutrition/IList.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/TextDictionary.h"
#include "nutrition/AllergenKeywordModule.h"
#include "nutrition/CalcFunctions.h"

#include <QStringList>

#include <cmath>

namespace {

// The derived nutrient that reads exactly Yes when any allergen is present.
constexpr int32_t kAllergenPresent = 1121;
constexpr float kYes = -1.0f;

bool IsKnown(float v)
{
    return !CalcFunctions::IsUnknown(v);
}

using GlobalX::SameText;

// Whether the map names the entry: as it is, with a plural "s", or without
// the "s" it ends in.
bool IsCharacterising(const TextDictionary& map, const QString& plain)
{
    // The singular or plural may stand on either side: "Egg" is found under "Eggs" here, and
    // "Eggs" under "Egg" by the test below. Just one "s" is added or dropped, so "Tomatoes" is
    // looked up as "Tomatoe" and does not find "Tomato".
    if (map.Exists(plain) || map.Exists(plain + QLatin1Char('s')))
        return true;
    return plain.endsWith(QLatin1Char('s'), Qt::CaseInsensitive) && map.Exists(plain.chopped(1));
}

// An additive's statement that lists codes: the codes of text not yet in
// the statement are added, so "102, 110" and "110, 133" give "102, 110, 133".
void AppendCodes(QString& statement, const QString& text)
{
    // Spaces are removed from a copy; the statement itself keeps its ", " separators. The copy is
    // made once, before the loop, so pieces of text are compared with the statement as it was on
    // entry.
    const QString seen = QLatin1Char(',') + QString(statement).remove(QLatin1Char(' ')) + QLatin1Char(',');
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString piece = part.trimmed();
        // An empty piece, as after a trailing comma, counts as contained and is dropped here too.
        if (seen.contains(piece, Qt::CaseInsensitive))
            continue;
        statement = statement.isEmpty() ? piece : statement + QStringLiteral(", ") + piece;
    }
}

}  // namespace

QString IList::CompoundText(float startPercent) const
{
    const QString& lt5 = m_fields.compoundLT5;
    // An unknown share takes the text for 5 % or more, and so does a small share without a short
    // text of its own. With the short text "milk", a share of 3 gives "Contains milk" and a share
    // of 5 gives compoundGE5.
    if (startPercent < 5.0f && IsKnown(startPercent) && !lt5.isEmpty()) {
        // A leading dash suppresses the text without falling back to compoundGE5: the empty result
        // makes listing go on to the entries.
        if (lt5.startsWith(QLatin1Char('-')))
            return QString();
        return lt5.startsWith(QLatin1String("Contains "), Qt::CaseInsensitive) ? lt5 : QStringLiteral("Contains ") + lt5;
    }
    return m_fields.compoundGE5;
}

QString IList::listing(int32_t sortNut, bool isShowPercent, const TextDictionary* characterising, float startPercent,
                       const QString& parentName)
{
    DebugMod::Proc trace(22102001);
    SortOn(sortNut);
    const QString compound = CompoundText(startPercent);
    if (!compound.isEmpty())
        return compound;

    QString statement;
    // The local variable hides the member function of the same name, hence this->. The sum covers
    // the entries skipped below as well, so leaving one out does not raise the shares of the
    // others.
    const float total = this->total(sortNut);
    for (int32_t i = 0; i < Count(); ++i) {
        const CompositionRef& entry = ItemComposition(i);
        // The share is of the whole food, not of this list: an entry of 30 in a total of 120, in a
        // list that makes up 50 % of the food, gets 12.5. Passed down as startPercent, it keeps
        // the 5 % limit relative to the food at every depth.
        float pct = CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(iNutVal(i, sortNut), total), startPercent);
        QString name = iname(i);
        // Without the test for an empty name, an unnamed entry would match the empty parentName
        // that nested calls pass, and would vanish instead of showing as "?unknown?".
        if (!name.isEmpty() && SameText(name, parentName))
            continue;
        // Water of unknown share stays in the statement, since it cannot be shown to be under the
        // limit.
        if (SameText(name, QStringLiteral("Water")) && IsKnown(pct) && CalcFunctions::ComparableValue(pct) < 5.0f)
            continue;
        if (name.isEmpty())
            name = QStringLiteral("?unknown?");
        const int32_t type = entry->IList()->IngredientType();
        const bool allergen = entry->nutrient(kAllergenPresent) == kYes;
        if ((type == kProcessingAid || type == kInedibleComponent) && !allergen)
            continue;

        // Nested statements go by weight whatever sortNut is, and get false for isShowPercent, so
        // characterising shares can appear inside the brackets even when this level shows none.
        QString sub = entry->IList()->listing(0, false, characterising, pct, QString());
        // Avoids a name repeated in its own brackets, as in "Sugar (Sugar)". The comparison has to
        // come before the emphasis marks and brackets are added, as either would make the texts
        // differ.
        if (SameText(sub, name))
            sub.clear();
        if (allergen) {
            if (!sub.isEmpty())
                AllergenKeywordModule::MarkEmphasis(sub, false);
            else
                AllergenKeywordModule::MarkEmphasis(name, true);
        }
        if (!sub.isEmpty())
            sub = QStringLiteral(" (") + sub + QLatin1Char(')');
        // The name may carry emphasis marks by now, and the characterising names are looked up
        // without them.
        QString plain = name;
        AllergenKeywordModule::RemoveEmphasisMarks(plain);

        QString text = name + sub;
        // FormatIngredientPercent rounds pct in place, so this has to follow the nested listing
        // call, which needs the unrounded share.
        if (characterising && !isShowPercent && !name.isEmpty() && IsCharacterising(*characterising, plain))
            text = name + QStringLiteral(" (") + FormatIngredientPercent(pct) + QStringLiteral("%)") + sub;
        if (!IsKnown(pct))
            text = QStringLiteral("{?") + text + QStringLiteral("?}");

        // Joined without a separator because it is only searched for characters. In an additive's
        // list, "102" then "110" holds no comma and is appended the ordinary way; a following
        // "110, 133" does, and AppendCodes adds only 133. Texts with brackets are kept whole,
        // since splitting at commas would tear them apart.
        const QString joined = statement + text;
        if (m_fields.ingredientType == kAdditive && joined.contains(QLatin1Char(',')) &&
            !joined.contains(QLatin1Char('[')) && !joined.contains(QLatin1Char('(')))
            AppendCodes(statement, text);
        else
            statement = statement.isEmpty() ? text : statement + QStringLiteral(", ") + text;
    }
    return statement;
}

QString IList::iName2(int32_t position, const TextDictionary* characterising)
{
    DebugMod::Proc trace(22102002);
    const CompositionRef& entry = ItemComposition(position);
    ::IList& own = *entry->IList();
    QString s = own.DeclarationName();
    if (own.Count() > 0)
        s += QStringLiteral(" (") + own.listing(0, false, characterising, 100.0f, QString()) + QLatin1Char(')');
    s = s.trimmed();
    if (!s.contains(QLatin1Char(',')))
        return s;
    // Every comma is treated alike, inside the brackets or out, so "a ,b" becomes "a, b".
    QStringList parts = s.split(QLatin1Char(','));
    for (QString& part : parts)
        part = part.trimmed();
    return parts.join(QStringLiteral(", "));
}

void IList::CollectDeclarationNames(TextDictionary& names)
{
    SortOn(0);
    for (int32_t i = 0; i < Count(); ++i) {
        ::IList& entry = *ItemComposition(i)->IList();
        const int32_t type = entry.IngredientType();
        // Types outside this set are passed over together with their entries, so nothing inside a
        // sub-recipe is collected.
        if (type != kSimpleIngredient && type != kCompoundFromIngredients && type != kCompoundFromOverrides &&
            type != kReconstituted && type != kDeclarationGroupEntry)
            continue;
        if (!names.Exists(entry.DeclarationName()))
            names.Add(entry.DeclarationName(), QString());
        // Entries are visited even when the name was already present. Compounds from overrides and
        // reconstituted ingredients give only their own name.
        if ((type == kCompoundFromIngredients || type == kDeclarationGroupEntry) && entry.Count() > 0)
            entry.CollectDeclarationNames(names);
    }
}

TextDictionary IList::Listing3()
{
    DebugMod::Proc trace(22102003);
    TextDictionary names(TextDictionary::Compare::Text);
    CollectDeclarationNames(names);
    return names;
}

TextDictionary IList::LabelGroups()
{
    DebugMod::Proc trace(22102004);
    TextDictionary groups(TextDictionary::Compare::Text);
    // A group takes its place from its heaviest entry, not from the sum of its entries.
    SortOn(0);
    for (int32_t i = 0; i < Count(); ++i) {
        const QString group = IGroup(i);
        // The names are the keys here, whereas ApplyGroupingTransform reads group names from the
        // values, so this result cannot be handed to it as it is.
        if (!group.isEmpty() && !groups.Exists(group))
            groups.Add(group, QString());
    }
    return groups;
}

TextDictionary IList::AdditiveClassNames() const
{
    DebugMod::Proc trace(22102005);
    TextDictionary classes(TextDictionary::Compare::Text);
    // Only fields are read: merges waiting to be summed may go on waiting.
    for (const Entry& e : m_entries) {
        const Fields& f = FieldsOf(e);
        // The class is stored as the value too because ApplyAdditiveGroupingTransform walks the
        // values. It works from this separate dictionary while grouping removes entries from the
        // list.
        if (f.ingredientType == kAdditive && !f.additiveClass.isEmpty() && !classes.Exists(f.additiveClass))
            classes.Add(f.additiveClass, f.additiveClass);
    }
    return classes;
}

// The statement as an older caller wants it: "Contains " before every short
// text but "-", sub-lists of additives in round brackets and of all others in
// square ones, "?" around an entry of unknown share, and no emphasis, hidden
// components or merged additive codes.
QString IList::Listing0(QString& statement, TextDictionary& used, const QVariant& unused, int32_t sortNut,
                        bool isShowPercent, const TextDictionary* characterising, float startPercent,
                        const QString& parentName)
{
    DebugMod::Proc trace(22102006);
    Q_UNUSED(unused);
    SortOn(sortNut);
    statement.clear();
    const QString& lt5 = m_fields.compoundLT5;
    QString compound;
    if (startPercent < 5.0f && IsKnown(startPercent) && !lt5.isEmpty()) {
        // Only a text that is exactly "-" is suppressed, unlike in CompoundText, where a leading
        // dash is enough. The compound then stays empty and the entries are listed.
        if (lt5 != QLatin1String("-"))
            compound = QStringLiteral("Contains ") + lt5;
    } else {
        compound = m_fields.compoundGE5;
    }
    if (!compound.isEmpty()) {
        const QString usedKey = QLatin1Char('#') + compound;
        // The share noted is that of the first use; a later use of the same text leaves it
        // unchanged.
        if (!used.Exists(usedKey))
            used.Add(usedKey, startPercent);
        statement = compound;
        return QString();
    }
    const float total = this->total(sortNut);
    for (int32_t i = 0; i < Count(); ++i) {
        const CompositionRef& entry = ItemComposition(i);
        float pct = CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(iNutVal(i, sortNut), total), startPercent);
        const QString name = iname(i);
        if (!name.isEmpty() && SameText(name, parentName))
            continue;
        if (SameText(name, QStringLiteral("Water")) && IsKnown(pct) && CalcFunctions::ComparableValue(pct) < 5.0f)
            continue;
        // The nested statement comes from listing, so its rules hold below this level, and
        // compound texts used there are not noted in used.
        QString sub = entry->IList()->listing(0, false, characterising, pct, QString());
        if (SameText(sub, name))
            sub.clear();
        if (!sub.isEmpty()) {
            sub = entry->IList()->AdditiveCode().isEmpty() ? QStringLiteral(" [") + sub + QLatin1Char(']')
                                                           : QStringLiteral(" (") + sub + QLatin1Char(')');
        }
        QString text = name + sub;
        if (characterising && !isShowPercent && !name.isEmpty() && IsCharacterising(*characterising, name))
            text = name + QStringLiteral(" (") + FormatIngredientPercent(pct) + QStringLiteral("%)") + sub;
        if (!IsKnown(pct))
            text = QLatin1Char('?') + text + QLatin1Char('?');
        statement = statement.isEmpty() ? text : statement + QStringLiteral(", ") + text;
    }
    return QString();
}

QString IList::FormatIngredientPercent(float& share)
{
    int16_t decimals = 0;
    const float comparable = CalcFunctions::ComparableValue(share);
    // Only known shares under 5 are rounded here: 3.2 becomes 3, both 3.25 and 3.75 become 3.5,
    // and 3.8 becomes 4. From 5 upwards share is left unchanged and goes to the formatter with no
    // decimals.
    if (comparable < 5.0f && IsKnown(share)) {
        const float whole = std::floor(comparable);
        const float fraction = CalcFunctions::SubtractValues(share, whole);
        if (fraction < 0.25f) {
            share = whole;
        } else if (fraction <= 0.75f) {
            share = whole + 0.5f;
            // Only a half needs a decimal; the whole numbers are formatted without one.
            decimals = 1;
        } else {
            share = whole + 1.0f;
        }
    }
    return CalcFunctions::FormatValueDP(share, QStringLiteral("?"), decimals, -1);
}
