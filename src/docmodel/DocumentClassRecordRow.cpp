// The Documents row, first stretch: the record columns (name, folder,
// stamps, read-only mark, food group, method, description), the columns
// that describe the document as an ingredient of other products, the user
// ids, shelf life, country of origin, net weight, ingredient list and
// notes, and the publishing bookkeeping.

#include "docmodel/DocumentClass.h"

#include "core/Clock.h"
#include "core/GlobalX.h"
#include "core/KvNumerics.h"
#include "core/VariantConvert.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/StoredValues.h"
#include "nutrition/IList.h"

using namespace GlobalDBFunctions;

namespace {

// The columns whose text is the named value's, in the order they are read.
struct TextColumn {
    // The column is the name in the Documents table and the value is the name of the document's
    // property. The two can differ in letter case or altogether, as sourceid and UserID do, so
    // they must not be swapped.
    const char16_t* column;
    const char16_t* value;
};
// This table drives the load alone. The save writes the same columns one by one, because
// SaveIngredientStatementColumns blanks some of them depending on the ingredient type.
constexpr TextColumn kStatementTexts[] = {
    {u"method", u"Method"},
    {u"Description", u"Description"},
    {u"ilistname", u"IlistName"},
    {u"IlistAdditiveCodeNumber", u"IListAdditiveCodeNumber"},
    {u"ilistsubingredientstatement", u"IListSubIngredientStatement"},
    {u"ilistsubingredientstatementLT5", u"IListSubIngredientStatementLT5"},
};
// Load and save both walk this table, so a user id added here is read and written without further
// changes.
constexpr TextColumn kUserIds[] = {
    {u"sourceid", u"UserID"},
    {u"SourceID2", u"UserID2"},
    {u"SourceID3", u"UserID3"},
    {u"SourceID4", u"UserID4"},
};
// Whole numbers that may be missing, held with the missing-integer
// sentinel. Databases of the standard edition have no label date and
// origin columns; a document there has none of these values.
constexpr TextColumn kSentinelNumbers[] = {
    {u"ShelfLifeType", u"ShelfLifeType"},
    {u"ShelfLifeDays", u"ShelfLifeDays"},
    {u"SecondaryShelfLifeDays", u"SecondaryShelfLifeDays"},
    {u"CountryOfOriginStatementType", u"CountryOfOriginStatementType"},
};

using StoredValues::Name;
using StoredValues::Column;
using StoredValues::HasColumn;

}  // namespace

// ---- Load ------------------------------------------------------------------------------

QDateTime DocumentClass::DateZero()
{
    // Day number 0 is the fallback for a date column without a value, so the date properties hold
    // a real date after a load and their getters do not raise an error.
    return DaoType::FromDayNumber(0);
}

void DocumentClass::LoadText(MyRecordset& rs, const QString& column, const QString& value)
{
    SetDataProperty(value, ReadStrField(Column(rs, column), QString()));
}

void DocumentClass::LoadStampColumns(MyRecordset& rs)
{
    // The name and folder are kept in members, not in the named values, and SaveRecordColumns
    // writes them back from there.
    mDocName = ReadStrField(Column(rs, QStringLiteral("Name")), QString());
    mFolderID = ReadLngField(Column(rs, QStringLiteral("folderid")), 0);
    ReadBackStamps(rs);
    // The read-only mark lives in the IsSuperceded column. SavePublishingColumns resets both the
    // column and this value to false.
    SetDataProperty(QStringLiteral("IsReadOnly"), ReadBoolField(Column(rs, QStringLiteral("IsSuperceded")), false));
}

// Used by the load and again at the end of SaveStampColumns, so after a save the properties hold
// what the row holds and not a separately computed time or name.
void DocumentClass::ReadBackStamps(MyRecordset& rs)
{
    SetDataProperty(QStringLiteral("DateCreated"), ReadDateField(Column(rs, QStringLiteral("DateCreated")), DateZero()));
    SetDataProperty(QStringLiteral("DateLastModified"),
                    ReadDateField(Column(rs, QStringLiteral("DateLastModified")), DateZero()));
    SetDataProperty(QStringLiteral("UserName"), ReadStrField(Column(rs, QStringLiteral("UserName")), QString()));
}

// The order matters. The statement texts, AdditiveClassName and IsShowInIngredientStatement must
// be in place before InferIngredientType runs, since it decides from them and may overwrite two of
// the texts.
void DocumentClass::LoadRecordColumns(MyRecordset& rs)
{
    // Where the column does not exist the value is still set, to an empty variant, so that nothing
    // from an earlier load stays behind.
    if (HasColumn(rs, QStringLiteral("FoodGroup")))
        LoadText(rs, QStringLiteral("FoodGroup"), QStringLiteral("FoodGroup"));
    else
        SetDataProperty(QStringLiteral("FoodGroup"), QVariant());
    for (const TextColumn& c : kStatementTexts)
        LoadText(rs, Name(c.column), Name(c.value));
    SetDataProperty(QStringLiteral("IngredientType"),
                    QVariant::fromValue<int16_t>(ReadIntField(Column(rs, QStringLiteral("IngredientType")), 0)));
    LoadText(rs, QStringLiteral("AdditiveClassName"), QStringLiteral("AdditiveClassName"));
    SetDataProperty(QStringLiteral("ReconstitutionRatio"), ReadAmountField(Column(rs, QStringLiteral("ReconstitutionRatio"))));
    LoadText(rs, QStringLiteral("DeclarationGroup"), QStringLiteral("DeclarationGroup"));
    LoadText(rs, QStringLiteral("IngredientGroups"), QStringLiteral("IngredientGroups"));
    // The column says "do not show" and the property says "show", so the flag is turned round here
    // and turned back by Negation in SaveRecordColumns. With the fallback false, a row without a
    // value counts as shown.
    SetDataProperty(QStringLiteral("IsShowInIngredientStatement"),
                    !ReadBoolField(Column(rs, QStringLiteral("DoNotShowInIngredientStatement")), false));
    // Zero means that no type is stored. A Null column also arrives here as 0 through the fallback
    // above, so both cases are inferred.
    if (VariantConvert::ToLong(DataProperty(u"IngredientType")) == 0)
        InferIngredientType();

    SetDataProperty(QStringLiteral("IListCalculationMethod"),
                    ReadLngField(Column(rs, QStringLiteral("IListCalculationMethod")), 0));
    for (const TextColumn& c : kUserIds)
        LoadText(rs, Name(c.column), Name(c.value));
    LoadLabelDateAndOrigin(rs);
    LoadText(rs, QStringLiteral("IngredientList"), QStringLiteral("IngredientList"));
    LoadText(rs, QStringLiteral("notes"), QStringLiteral("Notes"));
}

// Unlike FoodGroup, a value whose column does not exist is left untouched here, so it stays unset
// or keeps what it had.
void DocumentClass::LoadLabelDateAndOrigin(MyRecordset& rs)
{
    for (const TextColumn& c : kSentinelNumbers) {
        // The raw column value is passed on, Null included, because VariantToLong is the step that
        // turns Null into the missing-integer sentinel. A plain read with fallback 0 would make a
        // missing number look like a real zero.
        if (HasColumn(rs, Name(c.column)))
            SetDataProperty(Name(c.value), KvNumerics::VariantToLong(Column(rs, Name(c.column)).value()));
    }
    if (HasColumn(rs, QStringLiteral("CountryOfOrigin")))
        LoadText(rs, QStringLiteral("CountryOfOrigin"), QStringLiteral("CountryOfOrigin"));
    if (HasColumn(rs, QStringLiteral("NetWeight")))
        SetDataProperty(QStringLiteral("NetWeight"), ReadAmountField(Column(rs, QStringLiteral("NetWeight"))));
}

// A row without a stored type gets one worked out from its other
// ingredient-statement values; the first rule that holds decides.
void DocumentClass::InferIngredientType()
{
    const auto isEmpty = [this](QStringView name) { return TextValue(name).isEmpty(); };
    // This is the result when none of the rules below holds: a shown row with no additive code and
    // no sub-ingredient text.
    int32_t type = IList::kSubRecipe;
    if (!VariantConvert::ToBoolean(DataProperty(u"IsShowInIngredientStatement"))) {
        // This rule comes first, so a row hidden from the statement is a processing aid even when
        // it also has an additive code.
        type = IList::kProcessingAid;
    } else if (!isEmpty(u"IListAdditiveCodeNumber")) {
        // For an additive the declared name is really the class name, so it moves across. A row
        // with code "330" and name "Acidity regulator" ends with that text in AdditiveClassName
        // and an empty IlistName.
        type = IList::kAdditive;
        // The copy must come before IlistName is cleared on the next line, or the name would be
        // lost.
        SetDataProperty(QStringLiteral("AdditiveClassName"), TextValue(u"IlistName"));
        SetDataProperty(QStringLiteral("IlistName"), QString());
    } else if (!isEmpty(u"IListSubIngredientStatement") ||
               (!isEmpty(u"IListSubIngredientStatementLT5") && TextValue(u"IListSubIngredientStatementLT5") != u"-")) {
        // Either override text makes the row a compound, but a "-" in the LT5 text counts as no
        // text. "-" alone therefore leaves the type at kSubRecipe.
        type = IList::kCompoundFromOverrides;
    }
    // This changes the property and not the row. The inferred type reaches the table when
    // SaveIngredientStatementColumns next runs.
    SetDataProperty(QStringLiteral("IngredientType"), type);
}

// ---- Save ------------------------------------------------------------------------------

void DocumentClass::SaveText(MyRecordset& rs, const QString& column, QStringView value)
{
    SetStrField(Column(rs, column), TextValue(value));
}

// Stamps the row with the current time and the login name. DateCreated is not written here, just
// read back with the others.
void DocumentClass::SaveStampColumns(MyRecordset& rs)
{
    SetDateField(Column(rs, QStringLiteral("DateLastModified")), Clock::Current());
    if (HasColumn(rs, QStringLiteral("UserName")))
        SetStrField(Column(rs, QStringLiteral("UserName")), Win32API::GetLoginName());
    ReadBackStamps(rs);
}

// Fills the record columns of the current row from the members and named values. Edit and Update
// are left to the caller, and mDB must be set because the templates folder is looked up through
// it.
void DocumentClass::SaveRecordColumns(MyRecordset& rs)
{
    SetStrField(Column(rs, QStringLiteral("Name")), mDocName);
    Column(rs, QStringLiteral("folderid")).SetValue(mFolderID);
    SaveCalculationColumns(rs);
    // Where this column exists, a save clears it to Null whatever it held before.
    if (HasColumn(rs, QStringLiteral("cobj")))
        Column(rs, QStringLiteral("cobj")).SetValue(QVariant());
    if (HasColumn(rs, QStringLiteral("FoodGroup")))
        SaveText(rs, QStringLiteral("FoodGroup"), u"FoodGroup");
    SaveText(rs, QStringLiteral("method"), u"Method");
    SaveText(rs, QStringLiteral("Description"), u"Description");
    SaveIngredientStatementColumns(rs);
    SaveText(rs, QStringLiteral("IngredientGroups"), u"IngredientGroups");
    // Negation passes a Null through, so an unset flag is stored as Null and not as a definite yes
    // or no.
    WriteBooleanValue(Column(rs, QStringLiteral("DoNotShowInIngredientStatement")),
                      Negation(DataProperty(u"IsShowInIngredientStatement")));
    // The engine reads the number from the text; empty text stores Null.
    const QString calculation = TextValue(u"IListCalculationMethod");
    Column(rs, QStringLiteral("IListCalculationMethod")).SetValue(calculation.isEmpty() ? QVariant() : QVariant(calculation));
    for (const TextColumn& c : kUserIds)
        SaveText(rs, Name(c.column), Name(c.value));
    SaveLabelDateAndOrigin(rs);
    // Just a template's own row keeps the user-id configuration. Other documents get theirs from
    // the template's row in LoadTemplateColumns, so a copy in their rows would not be read.
    if (mFolderID == mDB->templatesfolderid())
        SaveText(rs, QStringLiteral("SourceIDConfig"), u"UserIDConfig");
    SaveText(rs, QStringLiteral("notes"), u"Notes");
    SaveText(rs, QStringLiteral("IngredientList"), u"IngredientList");
}

// Each ingredient type declares some of the statement fields; the others
// are stored blank, and the document's own values stay as they are.
void DocumentClass::SaveIngredientStatementColumns(MyRecordset& rs)
{
    const QVariant stored = DataProperty(u"IngredientType");
    WriteIntegerValue(Column(rs, QStringLiteral("IngredientType")), stored);
    // The type column is written from the stored value itself. The number here, -1 when the type
    // is Null, serves only to choose which fields are shown.
    const int32_t type = GlobalX::NullToInteger(stored, -1);
    // A field hidden for this type is blank in the row while the open document still has its text.
    // Switching the type back and saving restores it, but after a reopen the text is gone, because
    // the load reads the blank column.
    const auto textOrBlank = [&](const QString& column, QStringView value, bool shown) {
        SetStrField(Column(rs, column), shown ? TextValue(value) : QString());
    };
    textOrBlank(QStringLiteral("ilistname"), u"IlistName", IList::ShowDN(type));
    textOrBlank(QStringLiteral("DeclarationGroup"), u"DeclarationGroup", IList::ShowDG(type));
    const bool compound = IList::ShowCI(type);
    textOrBlank(QStringLiteral("ilistsubingredientstatement"), u"IListSubIngredientStatement", compound);
    textOrBlank(QStringLiteral("ilistsubingredientstatementLT5"), u"IListSubIngredientStatementLT5", compound);
    // This is an amount, so its blank form is UnknownAmount and not empty text. A zero would read
    // as a real ratio.
    WriteAmountValue(Column(rs, QStringLiteral("ReconstitutionRatio")),
                     IList::ShowRR(type) ? DataProperty(u"ReconstitutionRatio") : QVariant(UnknownAmount));
    const bool additive = IList::ShowAdd(type);
    textOrBlank(QStringLiteral("IlistAdditiveCodeNumber"), u"IListAdditiveCodeNumber", additive);
    textOrBlank(QStringLiteral("AdditiveClassName"), u"AdditiveClassName", additive);
}

// Mirrors LoadLabelDateAndOrigin with the same column tests. LongToVariant undoes the sentinel, so
// a number that was Null at load is written as Null again.
void DocumentClass::SaveLabelDateAndOrigin(MyRecordset& rs)
{
    for (const TextColumn& c : kSentinelNumbers) {
        if (HasColumn(rs, Name(c.column)))
            Column(rs, Name(c.column)).SetValue(KvNumerics::LongToVariant(SentinelLongValue(Name(c.value))));
    }
    if (HasColumn(rs, QStringLiteral("CountryOfOrigin")))
        SaveText(rs, QStringLiteral("CountryOfOrigin"), u"CountryOfOrigin");
    if (HasColumn(rs, QStringLiteral("NetWeight")))
        SetAmountField(Column(rs, QStringLiteral("NetWeight")), AmountValue(u"NetWeight"));
}

void DocumentClass::SavePublishingColumns(MyRecordset& rs)
{
    // Takes the published mark the row holds at this moment, not a document property. A row with
    // IsPublished true gets IsIncrementalPublish true; if the value cannot be used, IfError gives
    // false.
    SetBoolField(Column(rs, QStringLiteral("IsIncrementalPublish")),
                 GlobalX::IfError(Column(rs, QStringLiteral("IsPublished")).value(), false));
    WriteBooleanValue(Column(rs, QStringLiteral("IsSuperceded")), false);
    // The property follows the column at once, so the open document agrees with its row without
    // being loaded again.
    SetDataProperty(QStringLiteral("IsReadOnly"), false);
}

// Has three outcomes: true gives false, false gives true, and Null stays Null. The Null test must
// come first, because a plain negation has no way to express "not set".
QVariant DocumentClass::Negation(const QVariant& value)
{
    return value.isNull() ? QVariant() : QVariant(!VariantConvert::ToBoolean(value));
}
