// The Documents row, second stretch: the person the document describes,
// the interview settings, the calculation method and mapped food, volume
// and density, the label texts and panel switches, serving, yield and
// moisture, and the values a document takes from its template's row.

#include "docmodel/DocumentClass.h"

#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/StoredValues.h"

using namespace GlobalDBFunctions;

namespace {

// The enum is local to this file, so SaveByKind takes the kind as an int and casts it back.
enum class Kind { Text, Amount, Boolean, ShownBoolean };

// The columns read at every open and written at every save that are a
// plain copy of one value, in the order the open reads them. A shown
// Boolean is stored as its negation in a "hide" column.
struct CopiedColumn {
    // In kPersonColumns the value name is null, because those columns fill elements of one array
    // and not named values of their own.
    const char16_t* column;
    const char16_t* value;
    Kind kind;
};
// Load and save walk this table without asking HasColumn first. A column that some databases lack
// therefore needs its own guarded code, as ShowSummary has.
constexpr CopiedColumn kLabelColumns[] = {
    {u"VolumeML", u"VolumeML", Kind::Amount},
    {u"VolumeG", u"VolumeG", Kind::Amount},
    {u"EdiblePortion", u"EdiblePortion", Kind::Amount},
    {u"DefaultMeasure", u"DefaultMeasure", Kind::Text},
    {u"IsLiquid", u"IsLiquid", Kind::Boolean},
    {u"LabelName", u"LabelName", Kind::Text},
    {u"StorageInstructions", u"StorageInstructions", Kind::Text},
    {u"PreparationInstructions", u"PreparationInstructions", Kind::Text},
    {u"LabelFootnotes", u"LabelFootnotes", Kind::Text},
    {u"LabelDescription", u"LabelDescription", Kind::Text},
    {u"ServingSizeDescription", u"ServingSizeDescription", Kind::Text},
    {u"IsShowDIInNIP", u"IsShowDIInNIP", Kind::Boolean},
    {u"IsHidePerServeInNIP", u"IsShowPerServeInNIP", Kind::ShownBoolean},
    {u"IsHidePer100gInNIP", u"IsShowPer100gInNIP", Kind::ShownBoolean},
    {u"IsShowPer100mlInNIP", u"IsShowPer100mlInNIP", Kind::Boolean},
    {u"IsAutoUseDocNameInCI", u"IsAutoUseDocNameInCI", Kind::Boolean},
    {u"IsHideServesPerPackInNIP", u"IsShowServesPerPackInNIP", Kind::ShownBoolean},
    {u"IsHideServeSizeInNIP", u"IsShowServeSizeInNIP", Kind::ShownBoolean},
};
// The open copies these as they are, and LoadMoisture then reads MoistureType and YieldValue from
// the result. The save skips yieldvalue in its loop and writes it separately.
constexpr CopiedColumn kServingColumns[] = {
    {u"ServeType", u"ServeType", Kind::Text},
    {u"ServeValue", u"ServeValue", Kind::Amount},
    {u"ServesPerPack", u"ServesPerPack", Kind::Amount},
    {u"YieldType", u"YieldType", Kind::Text},
    {u"MoistureType", u"MoistureType", Kind::Text},
    {u"yieldvalue", u"YieldValue", Kind::Amount},
};

// The person array: element k is read from and written to column k.
constexpr int32_t kPersonElements = 11;
// The position in this table is the element number, which is why entry 0 is an empty placeholder
// and the loops start at 1. The table covers elements 1 to 7; elements 8 to 10 are handled by
// hand, so an eighth column added here would collide with them.
constexpr CopiedColumn kPersonColumns[] = {
    {nullptr, nullptr, Kind::Text},
    {u"Gender", nullptr, Kind::Text},
    {u"Age", nullptr, Kind::Amount},
    {u"Weight", nullptr, Kind::Amount},
    {u"Height", nullptr, Kind::Amount},
    {u"Pregnancy", nullptr, Kind::Text},
    {u"Lactation", nullptr, Kind::Boolean},
    {u"activity", nullptr, Kind::Text},
};

using StoredValues::Name;
using StoredValues::Column;
using StoredValues::HasColumn;

// Reads one column in the form its kind asks for. The result can be stored as a named value or as
// an element of the person array.
QVariant ReadByKind(MyRecordset& rs, const QString& column, Kind kind)
{
    const MyField field = Column(rs, column);
    switch (kind) {
    case Kind::Text:
        return ReadStrField(field, QString());
    case Kind::Amount:
        return ReadAmountField(field);
    case Kind::Boolean:
        return ReadBoolField(field, false);
    case Kind::ShownBoolean:
        // The negation comes after the fallback. A "hide" column holding true gives a shown value
        // of false, and one without a value falls back to false and so counts as shown.
        return !ReadBoolField(field, false);
    }
    return QVariant();
}

const QString& InvalidTemplateMessage()
{
    static const QString text = QStringLiteral("Unable to open document: invalid template");
    return text;
}

}  // namespace

// ---- Load ------------------------------------------------------------------------------

void DocumentClass::LoadPersonInfo(MyRecordset& rs)
{
    // The array has elements 0 to 10 and starts at 0. SavePersonInfo and Gender rely on these
    // positions, so the layout cannot change in one place alone.
    VariantArray person(VariantKind::Variant, 0, QVariantList(kPersonElements));
    person.Set(0, QVariant::fromValue<int16_t>(1));
    // The table has eight entries, so k runs from 1 to 7 and the entry with the null column name
    // is not touched.
    for (int32_t k = 1; k < static_cast<int32_t>(std::size(kPersonColumns)); ++k)
        person.Set(k, ReadByKind(rs, Name(kPersonColumns[k].column), kPersonColumns[k].kind));
    // A missing measurement becomes UnknownAmount, which keeps it apart from a measured zero.
    person.Set(8, ReadSngField(Column(rs, QStringLiteral("rmrmeasured")), UnknownAmount));
    person.Set(9, QVariant::fromValue<int16_t>(ReadIntField(Column(rs, QStringLiteral("EnergyCalculationMethod")), 0)));
    person.Set(10, ReadDateField(Column(rs, QStringLiteral("DOB")), DateZero()));
    // The array is stored as one value after all its elements are filled, so no half-built person
    // can be read from the property.
    SetDataProperty(QStringLiteral("PersonInfo"), QVariant::fromValue(person));
}

// Besides filling the named values, this hands back the template id from the row. It is -1 when
// the column has no value, and CheckTemplate then decides what that means.
void DocumentClass::LoadSettingsColumns(MyRecordset& rs, int32_t& templateId)
{
    SetDataProperty(QStringLiteral("InterviewScript"),
                    QVariant::fromValue<int16_t>(ReadIntField(Column(rs, QStringLiteral("InterviewScript")), 0)));
    SetDataProperty(QStringLiteral("InterviewType"),
                    QVariant::fromValue<int16_t>(ReadIntField(Column(rs, QStringLiteral("InterviewType")), 0)));
    LoadText(rs, QStringLiteral("FirstName"), QStringLiteral("FirstName"));
    LoadText(rs, QStringLiteral("MapTo"), QStringLiteral("MapToId"));
    SetDataProperty(QStringLiteral("CalcMethod"),
                    QVariant::fromValue<int16_t>(ReadIntField(Column(rs, QStringLiteral("CalcMethod")), 0)));
    for (const CopiedColumn& c : kLabelColumns)
        SetDataProperty(Name(c.value), ReadByKind(rs, Name(c.column), c.kind));
    // Databases without the column show the analysis pane.
    SetDataProperty(QStringLiteral("ShowSummary"), HasColumn(rs, QStringLiteral("ShowSummary"))
                                                       ? ReadBoolField(Column(rs, QStringLiteral("ShowSummary")), false)
                                                       : true);
    for (const CopiedColumn& c : kServingColumns)
        SetDataProperty(Name(c.value), ReadByKind(rs, Name(c.column), c.kind));
    // Must follow the loop above, because it reads the MoistureType and YieldValue that the loop
    // has just set.
    LoadMoisture(rs);

    const MyField basedOn = Column(rs, QStringLiteral("BasedOnTemplateID"));
    templateId = ReadLngField(basedOn, -1);
    // The two missing cases differ: a database without the column gives 1, while an existing
    // column without a value gives 0.
    SetDataProperty(QStringLiteral("RecallPass"),
                    QVariant::fromValue<int16_t>(HasColumn(rs, QStringLiteral("RecallPass"))
                                                     ? ReadIntField(Column(rs, QStringLiteral("RecallPass")), 0)
                                                     : 1));
    const QVariant stored = basedOn.value();
    // The value has to be a 32-bit integer, because BasedOnTemplateID() answers -1 for other
    // types. Null is kept as Null here although templateId is already -1, so the property still
    // shows that the row named no template.
    SetDataProperty(QStringLiteral("BasedOnTemplateID"),
                    stored.isNull() ? QVariant() : QVariant::fromValue<int32_t>(VariantConvert::ToLong(stored)));
    SetDataProperty(QStringLiteral("IsShowPomra"), ReadBoolField(Column(rs, QStringLiteral("IsShowPomra")), false));
}

// Rows whose moisture type is "TRUE" hold their final moisture in the yield
// value; every document is kept in the other form from now on.
void DocumentClass::LoadMoisture(MyRecordset& rs)
{
    // The comparison ignores case, so "True" and "TRUE" are the same. A row with type "TRUE" and
    // yield value 12.5 gets Moisture 12.5, and its moisturepercent column is not read.
    const bool inYield = TextValue(u"MoistureType").compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    SetDataProperty(QStringLiteral("Moisture"),
                    inYield ? DataProperty(u"YieldValue") : QVariant(ReadAmountField(Column(rs, QStringLiteral("moisturepercent")))));
    // The change is in memory until the next save, which then writes "FALSE" together with the
    // moisture in moisturepercent. Without this line the following open would take the yield value
    // for the moisture again.
    SetDataProperty(QStringLiteral("MoistureType"), QStringLiteral("FALSE"));
}

void DocumentClass::CheckTemplate(MyRecordset& rs, int32_t& templateId, bool& success)
{
    // A document in the templates folder is its own template, whatever its BasedOnTemplateID
    // column says. A Null folder does not count as the templates folder.
    const QVariant folder = Column(rs, QStringLiteral("folderid")).value();
    if (!folder.isNull() && VariantConvert::ToLong(folder) == mDB->templatesfolderid()) {
        templateId = mDocID;
        return;
    }
    // Success is changed only on refusal, so the caller must have set it beforehand. An id other
    // than -1 passes here even if its row no longer exists; LoadTemplateColumns finds that out.
    if (templateId == -1)
        RefuseTemplate(templateId, success);
}

// The document names no template it can be shown with: it opens as its
// own template and the open reports failure.
void DocumentClass::RefuseTemplate(int32_t& templateId, bool& success)
{
    templateId = mDocID;
    success = false;
    GlobalX::ShowErrorWithDetail(InvalidTemplateMessage(), QString(), QString());
    // The property is changed too, so a later save would store the document as its own template
    // and not repeat the bad id.
    SetDataProperty(QStringLiteral("BasedOnTemplateID"), QVariant::fromValue<int32_t>(mDocID));
}

// A document always takes its template's kind, style, icon, description,
// data-source flag and user-id configuration.
void DocumentClass::LoadTemplateColumns(int32_t templateId, bool& success)
{
    // Only the columns taken here: the template's row is read for every
    // document opened, and a whole Documents row costs far more.
    const auto templateRow = [this](int32_t id) {
        // A lambda, because the same query may have to run twice: for the named template and, if
        // that row is missing, for the document itself.
        return mDB->OpenRecordset(QStringLiteral("SELECT TemplateDescription, doctype, Icon, "
                                                 "DoNotAllowFoodSelectionsFromDatasources, SourceIDConfig "
                                                 "FROM Documents WHERE Id=") +
                                      QString::number(id) + QStringLiteral(";"),
                                  DAOConst::dbOpenSnapshot);
    };
    auto rs = templateRow(templateId);
    // The second test stops a pointless retry when the missing row is the document's own. For a
    // document 7 based on a deleted template 3, the query for 3 is empty, RefuseTemplate sets the
    // id to 7, and the query runs again for 7.
    if (rs->IsEOF() && templateId != mDocID) {
        // The template's row is gone (a database changed elsewhere).
        rs->CloseRS();
        // The id was passed to this method by value, so the change made here stays local. The
        // caller learns of the refusal through success and the BasedOnTemplateID property.
        RefuseTemplate(templateId, success);
        rs = templateRow(templateId);
    }
    SetDataProperty(QStringLiteral("TemplateDescription"),
                    GlobalX::NullToEmpty(Column(*rs, QStringLiteral("TemplateDescription")).value()));
    const int16_t kind = ReadIntField(Column(*rs, QStringLiteral("doctype")), 0);
    // Style and DocType both start from the doctype column, but SaveSettingsColumns writes that
    // column from DocType alone.
    SetDataProperty(QStringLiteral("Style"), QVariant::fromValue<int16_t>(kind));
    SetDataProperty(QStringLiteral("DocType"), QVariant::fromValue<int16_t>(kind));
    SetDataProperty(QStringLiteral("Icon"), GlobalX::NullToLong(Column(*rs, QStringLiteral("Icon")).value(), 0));
    // The template's flag replaces what the document's own row says, and the sense is turned
    // round: with no value in the column, selections are allowed.
    SetDataProperty(QStringLiteral("AllowFoodSelectionsFromDataSources"),
                    !ReadBoolField(Column(*rs, QStringLiteral("DoNotAllowFoodSelectionsFromDatasources")), false));
    LoadText(*rs, QStringLiteral("SourceIDConfig"), QStringLiteral("UserIDConfig"));
    rs->CloseRS();
}

// ---- Save ------------------------------------------------------------------------------

void DocumentClass::SaveByKind(MyRecordset& rs, const QString& column, const QVariant& value, int kind)
{
    const MyField field = Column(rs, column);
    switch (static_cast<Kind>(kind)) {
    case Kind::Text:
        // An Empty value is caught before NullToEmpty, so an unset text is stored as a blank like
        // a Null one.
        SetStrField(field, VariantKind::IsEmpty(value) ? QString() : GlobalX::NullToEmpty(value));
        break;
    case Kind::Amount:
        WriteAmountValue(field, value);
        break;
    case Kind::Boolean:
        WriteBooleanValue(field, value);
        break;
    case Kind::ShownBoolean:
        // Turns the shown flag back into the "hide" column's sense, the reverse of ReadByKind. A
        // Null flag is written as Null.
        WriteBooleanValue(field, Negation(value));
        break;
    }
}

// Called from SaveRecordColumns, although the open reads these two columns in LoadSettingsColumns.
void DocumentClass::SaveCalculationColumns(MyRecordset& rs)
{
    SaveText(rs, QStringLiteral("MapTo"), u"MapToId");
    WriteIntegerValue(Column(rs, QStringLiteral("CalcMethod")), DataProperty(u"CalcMethod"));
}

// The id becomes the template id when the document is itself a template. The row must be open for
// editing, and the caller commits it.
void DocumentClass::SaveSettingsColumns(MyRecordset& rs, int32_t id)
{
    // Writes the description taken from the template into the document's own row. The next open
    // reads it from the template's row again.
    SaveText(rs, QStringLiteral("TemplateDescription"), u"TemplateDescription");
    for (const CopiedColumn& c : kServingColumns) {
        // The yield value is left out here because it is written on its own after the moisture, so
        // it is set just once.
        if (Name(c.column) != QLatin1String("yieldvalue"))
            SaveByKind(rs, Name(c.column), DataProperty(Name(c.value)), static_cast<int>(c.kind));
    }
    WriteIntegerValue(Column(rs, QStringLiteral("RecallPass")), DataProperty(u"RecallPass"));
    // The engine reads the number from the text; empty text stores Null.
    const QString moisture = TextValue(u"Moisture");
    Column(rs, QStringLiteral("moisturepercent")).SetValue(moisture.isEmpty() ? QVariant() : QVariant(moisture));
    WriteAmountValue(Column(rs, QStringLiteral("yieldvalue")), DataProperty(u"YieldValue"));
    for (const CopiedColumn& c : kLabelColumns)
        SaveByKind(rs, Name(c.column), DataProperty(Name(c.value)), static_cast<int>(c.kind));
    // Written only where the column exists, matching the load, which otherwise takes the pane as
    // shown.
    if (HasColumn(rs, QStringLiteral("ShowSummary")))
        WriteBooleanValue(Column(rs, QStringLiteral("ShowSummary")), DataProperty(u"ShowSummary"));
    WriteIntegerValue(Column(rs, QStringLiteral("doctype")), DataProperty(u"DocType"));
    WriteIntegerValue(Column(rs, QStringLiteral("Icon")), DataProperty(u"Icon"));

    // A template is its own template.
    if (mFolderID == mDB->templatesfolderid())
        SetDataProperty(QStringLiteral("BasedOnTemplateID"), QVariant::fromValue<int32_t>(id));
    // Comes after the step above, so a template with id 12 stores 12 as its own template. Other
    // documents store the id they were opened with or given since.
    SetLngField(Column(rs, QStringLiteral("BasedOnTemplateID")), VariantConvert::ToLong(DataProperty(u"BasedOnTemplateID")));

    SavePersonInfo(rs);
    WriteIntegerValue(Column(rs, QStringLiteral("InterviewScript")), DataProperty(u"InterviewScript"));
    WriteIntegerValue(Column(rs, QStringLiteral("InterviewType")), DataProperty(u"InterviewType"));
    SaveText(rs, QStringLiteral("FirstName"), u"FirstName");
    // The publishing marks are reset as part of the settings, so a save through this method also
    // clears the read-only mark.
    SavePublishingColumns(rs);
    // The column has the opposite sense to the property, so the flag is negated here just as the
    // load negates it.
    WriteBooleanValue(Column(rs, QStringLiteral("DoNotAllowFoodSelectionsFromDatasources")),
                      Negation(DataProperty(u"AllowFoodSelectionsFromDataSources")));
    WriteBooleanValue(Column(rs, QStringLiteral("IsShowPomra")), DataProperty(u"IsShowPomra"));
}

void DocumentClass::SavePersonInfo(MyRecordset& rs)
{
    const QVariant stored = DataProperty(u"PersonInfo");
    // The person array must exist before a save, either loaded or set. If it does not, error 13 is
    // raised before a person column is changed, though settings columns written earlier in the
    // save are already filled in the edited row.
    if (!VariantKind::IsArray(stored))
        VariantConvert::RaiseRuntimeError(13);
    const VariantArray person = stored.value<VariantArray>();
    // Runs over the same table and range as LoadPersonInfo, so elements 1 to 7 go back to the
    // columns they came from. Element 0 has no column and is not saved.
    for (int32_t k = 1; k < static_cast<int32_t>(std::size(kPersonColumns)); ++k)
        SaveByKind(rs, Name(kPersonColumns[k].column), person.At(k), static_cast<int>(kPersonColumns[k].kind));
    // Elements 8 to 10 use the positions LoadPersonInfo gave them. The last one, the date, is
    // handed to the column as it stands, without a conversion helper.
    WriteAmountValue(Column(rs, QStringLiteral("rmrmeasured")), person.At(8));
    WriteIntegerValue(Column(rs, QStringLiteral("EnergyCalculationMethod")), person.At(9));
    Column(rs, QStringLiteral("DOB")).SetValue(person.At(10));
}
