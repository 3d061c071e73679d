// The labelling values: label texts, the nutrition information panel's
// switches, net weight, shelf lives, country of origin, how the food is
// declared as an ingredient, its label groups, and the name variants of
// characterising ingredients.

#include "docmodel/DocumentClass.h"

#include "core/KvNumerics.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "nutrition/IList.h"

namespace {

// Gives typed access to the labelling values in the document's named data properties, and derives
// further forms of ingredient names. Only the property name ties a getter to its setter, so both
// must spell it alike; several differ from the method's name, as LabelNetWeight does, which uses
// "NetWeight". The getter's helper decides how a stored value is read, while the setters pass
// theirs on as given. Ingredient groups are kept as one text, each name followed by the separator
// returned here. The name variants work on the caller's dictionary and touch no document state.
const QString& GroupSeparator()
{
    static const QString separator = QStringLiteral(";");
    return separator;
}

// Key and item are the same text. AddNameVariants relies on this, reading keys in its first pass
// and items in its second. A name already present keeps its entry.
void AddIfMissing(TextDictionary& names, const QString& name)
{
    if (!names.Exists(name))
        names.Add(name, name);
}

// The singular or plural of an upper-case name, and the "Y"/"IES" forms.
void AddNumberForms(TextDictionary& names, const QString& upper)
{
    // A single letter gets no forms; dropping the S from "S" would leave an empty name. Otherwise
    // "EGG" gives "EGGS" and "PEAS" gives "PEA". The rule looks at the last letter alone, so the
    // result need not be a real word.
    if (upper.size() > 1) {
        if (!upper.endsWith(QLatin1Char('S')))
            AddIfMissing(names, upper + QLatin1Char('S'));
        else
            AddIfMissing(names, upper.left(upper.size() - 1));
        // Comes on top of the plain S: "BERRY" gives both "BERRYS" and "BERRIES".
        if (upper.endsWith(QLatin1Char('Y')))
            AddIfMissing(names, upper.left(upper.size() - 1) + QStringLiteral("IES"));
    }
    // Also an addition: "BERRIES" has already given "BERRIE" and now gives "BERRY". The length
    // limit keeps four-letter words out, so "PIES" gives "PIE" but not "PY".
    if (upper.size() > 4 && upper.endsWith(QStringLiteral("IES")))
        AddIfMissing(names, upper.left(upper.size() - 3) + QLatin1Char('Y'));
}

}  // namespace

QString DocumentClass::ServingSizeDescription() const { return TextValue(u"ServingSizeDescription"); }
void DocumentClass::SetServingSizeDescription(const QString& v) { SetDataProperty(QStringLiteral("ServingSizeDescription"), v); }
QString DocumentClass::LabelName() const { return TextValue(u"LabelName"); }
void DocumentClass::SetLabelName(const QString& v) { SetDataProperty(QStringLiteral("LabelName"), v); }
QString DocumentClass::StorageInstructions() const { return TextValue(u"StorageInstructions"); }
void DocumentClass::SetStorageInstructions(const QString& v) { SetDataProperty(QStringLiteral("StorageInstructions"), v); }
QString DocumentClass::PreparationInstructions() const { return TextValue(u"PreparationInstructions"); }
void DocumentClass::SetPreparationInstructions(const QString& v) { SetDataProperty(QStringLiteral("PreparationInstructions"), v); }
QString DocumentClass::LabelFootnotes() const { return TextValue(u"LabelFootnotes"); }
void DocumentClass::SetLabelFootnotes(const QString& v) { SetDataProperty(QStringLiteral("LabelFootnotes"), v); }
QString DocumentClass::LabelDescription() const { return TextValue(u"LabelDescription"); }
void DocumentClass::SetLabelDescription(const QString& v) { SetDataProperty(QStringLiteral("LabelDescription"), v); }
QString DocumentClass::IngredientStatementOverride() const { return TextValue(u"IngredientStatementOverride"); }
void DocumentClass::SetIngredientStatementOverride(const QString& v) { SetDataProperty(QStringLiteral("IngredientStatementOverride"), v); }
QString DocumentClass::CountryOfOrigin() const { return TextValue(u"CountryOfOrigin"); }
void DocumentClass::SetCountryOfOrigin(const QString& v) { SetDataProperty(QStringLiteral("CountryOfOrigin"), v); }
// Has no setter beside it: SetIListInfo stores this property when the document takes over a food's
// declaration.
QString DocumentClass::DeclarationName() const { return TextValue(u"IListName"); }

// The statement for 5 % or more is the one stored as the compound
// statement; nothing stores a value of its own for it.
QString DocumentClass::CompoundIngredientStatementGE5() const { return TextValue(u"IListSubIngredientStatement"); }

// The second argument differs between these switches and must be kept with its property: true for
// serving size, serves per pack, per serve and per 100 g, false for the other four.
bool DocumentClass::IsShowServeSizeInNIP() const { return BooleanValue(u"IsShowServeSizeInNIP", true); }
void DocumentClass::SetIsShowServeSizeInNIP(bool v) { SetDataProperty(QStringLiteral("IsShowServeSizeInNIP"), v); }
bool DocumentClass::IsShowServesPerPackInNIP() const { return BooleanValue(u"IsShowServesPerPackInNIP", true); }
void DocumentClass::SetIsShowServesPerPackInNIP(bool v) { SetDataProperty(QStringLiteral("IsShowServesPerPackInNIP"), v); }
bool DocumentClass::IsShowPerServeInNIP() const { return BooleanValue(u"IsShowPerServeInNIP", true); }
void DocumentClass::SetIsShowPerServeInNIP(bool v) { SetDataProperty(QStringLiteral("IsShowPerServeInNIP"), v); }
bool DocumentClass::IsShowDIInNIP() const { return BooleanValue(u"IsShowDIInNIP", false); }
void DocumentClass::SetIsShowDIInNIP(bool v) { SetDataProperty(QStringLiteral("IsShowDIInNIP"), v); }
bool DocumentClass::IsShowPer100gInNIP() const { return BooleanValue(u"IsShowPer100gInNIP", true); }
void DocumentClass::SetIsShowPer100gInNIP(bool v) { SetDataProperty(QStringLiteral("IsShowPer100gInNIP"), v); }
bool DocumentClass::IsShowPer100mlInNIP() const { return BooleanValue(u"IsShowPer100mlInNIP", false); }
void DocumentClass::SetIsShowPer100mlInNIP(bool v) { SetDataProperty(QStringLiteral("IsShowPer100mlInNIP"), v); }
bool DocumentClass::IsAutoUseDocNameInCI() const { return BooleanValue(u"IsAutoUseDocNameInCI", false); }
void DocumentClass::SetIsAutoUseDocNameInCI(bool v) { SetDataProperty(QStringLiteral("IsAutoUseDocNameInCI"), v); }
bool DocumentClass::IsShowPomra() const { return BooleanValue(u"IsShowPomra", false); }
void DocumentClass::SetIsShowPomra(bool v) { SetDataProperty(QStringLiteral("IsShowPomra"), v); }

bool DocumentClass::IsShowInIngredientStatement() const
{
    // Converts the stored value directly, with no second argument as the switches above have, so
    // an unset property gives whatever ToBoolean makes of it.
    return VariantConvert::ToBoolean(DataProperty(u"IsShowInIngredientStatement"));
}

void DocumentClass::SetIsShowInIngredientStatement(bool v)
{
    SetDataProperty(QStringLiteral("IsShowInIngredientStatement"), v);
}

float DocumentClass::LabelNetWeight() const { return AmountValue(u"NetWeight"); }
void DocumentClass::SetLabelNetWeight(float v) { SetDataProperty(QStringLiteral("NetWeight"), v); }
// This and the three whole-number values below are read through SentinelLongValue, but their
// setters store the number without a range check.
int32_t DocumentClass::LabelShelfLife() const { return SentinelLongValue(u"ShelfLifeDays"); }
void DocumentClass::SetLabelShelfLife(int32_t v) { SetDataProperty(QStringLiteral("ShelfLifeDays"), v); }
int32_t DocumentClass::LabelSecondaryShelfLife() const { return SentinelLongValue(u"SecondaryShelfLifeDays"); }
void DocumentClass::SetLabelSecondaryShelfLife(int32_t v) { SetDataProperty(QStringLiteral("SecondaryShelfLifeDays"), v); }
int32_t DocumentClass::LabelShelfLifeType() const { return SentinelLongValue(u"ShelfLifeType"); }
void DocumentClass::SetLabelShelfLifeType(int32_t v) { SetDataProperty(QStringLiteral("ShelfLifeType"), v); }
int32_t DocumentClass::CountryOfOriginStatementType() const { return SentinelLongValue(u"CountryOfOriginStatementType"); }
void DocumentClass::SetCountryOfOriginStatementType(int32_t v) { SetDataProperty(QStringLiteral("CountryOfOriginStatementType"), v); }

int32_t DocumentClass::IngredientType() const
{
    // Zero counts as no type and fails the assertion, so the property must hold a type before this
    // is called.
    const int32_t type = VariantConvert::ToLong(DataProperty(u"IngredientType"));
    WER::Assert(type != 0, QStringLiteral("DocC878374"));
    return type;
}

// Parses the stored text at each call. Changes to the returned dictionary reach the document only
// through SetIngredientGroups.
TextDictionary DocumentClass::IngredientGroups() const
{
    return IList::GroupNamesToDictionary(TextValue(u"IngredientGroups"));
}

void DocumentClass::SetIngredientGroups(const TextDictionary& groups)
{
    // Joins the items, not the keys, and ends each with the separator: "Nuts" and "Seeds" become
    // "Nuts;Seeds;". Nothing is escaped, so a group name must not contain a semicolon. An empty
    // dictionary stores an empty text.
    QString text;
    for (const QVariant& item : groups.Items())
        text += item.toString() + GroupSeparator();
    SetDataProperty(QStringLiteral("IngredientGroups"), text);
}

// Extends the dictionary in place, first with number forms, then with a bracketed copy of every
// name. Starting from "Egg" alone, the first pass adds "EGGS" and the second adds "<Egg>" and
// "<EGGS>", four entries in all. The original spelling stays; only the number forms are upper
// case.
void DocumentClass::AddNameVariants(TextDictionary* names)
{
    WER::Assert(names != nullptr, QStringLiteral("DOC8374837"));
    // The count is fixed before names are added, so only the caller's names are expanded.
    // Otherwise "BERRIES", made from "BERRY", would be expanded in turn and add "BERRIE". This
    // relies on new names coming after the existing ones.
    const int firstPass = names->Count();
    for (int i = 0; i < firstPass; ++i)
        AddNumberForms(*names, names->Keys()[i].toUpper());
    // Counted again so that the number forms get brackets too, and fixed again because each
    // bracketed name is itself a new entry: a loop up to the growing count would wrap names
    // without end.
    const int secondPass = names->Count();
    for (int i = 0; i < secondPass; ++i)
        AddIfMissing(*names, QLatin1Char('<') + names->Items()[i].toString() + QLatin1Char('>'));
}
