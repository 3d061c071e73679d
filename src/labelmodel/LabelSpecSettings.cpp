// The label settings of a database: the first row of LabelProperties, read
// column by column at every call and written at once by each setter.

#include "labelmodel/LabelSpec.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "data/DBClassSchema.h"
#include "db/DaoErrors.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"

#include <limits>

namespace {

// Keeps one recordset, mSettings, positioned on the row in use, and passes every read and write
// through Settings(), which raises an error when no recordset is open. Getters name a column and a
// fallback value; setters check that the database may be written, then edit, assign and update
// that same row. OpenLabelProperties finds or creates the row and CloseLabelProperties lets it go,
// so settings can be used only between the two. Setters change the row alone: the members the
// panel formats with, such as mNutrientCase, are not touched here.
const QString& kLabelPropertiesTable = DBClassSchema::kLabelProperties;
// The name of the one row the program adds to an empty table.
const QString& kDefaultRowName = DBClassSchema::kDefaultLabelSettings;
// A string of its own, while the two names above are references to strings defined elsewhere.
// Binding a reference does not read the string, so those names do not depend on the order in which
// source files initialise their statics.
const QString kDefaultFontName = QStringLiteral("Arial");
// Passed as the fallback when FontSize is read; it is not written to the row.
constexpr float kDefaultFontSize = 10.0f;

// A setting is stored at once: on a database that may not be written the
// change is refused with the reason before the row is touched.
void RefuseUnwritable(const std::shared_ptr<DBClass>& db)
{
    // No database means nothing to refuse. The setters call Settings() before this, so an unbound
    // label has already raised its own error by then.
    if (!db)
        return;
    // An empty refusal text means the database may be written. Otherwise the reason is appended to
    // the standard read-only description, so the user sees both in one message.
    if (const QString refusal = db->WriteRefusal(); !refusal.isEmpty())
        DaoErr::RaiseText(DaoErr::ReadOnly, DaoErr::SourceRecordset,
                          DaoErr::Description(DaoErr::ReadOnly) + QLatin1Char(' ') + refusal);
}

}  // namespace

// ---- The row --------------------------------------------------------------------------------

// The whole table, not a row chosen by name: the first row is the one in use,
// and an empty table gets the row "Default" with the columns' own defaults.
// A database that may not be written is only read: its empty table shows
// that row from memory, so that viewing or printing a label writes nothing.
std::shared_ptr<MyRecordset> LabelSpec::OpenLabelProperties() const
{
    DebugMod::Proc trace(22104001);
    // Only the database is tested; mDoc must already be set, and its name goes into the error so
    // that the user can tell which document is meant.
    const std::shared_ptr<DBClass> db = mDoc->db2();
    if (!db)
        Err::Raise(ErrNo::ObjectNotSet, Err::kProgramSource,
                   QStringLiteral("The document \"%1\" is bound to no food database: its label settings cannot be read.")
                       .arg(mDoc->DocName()));
    std::shared_ptr<MyRecordset> rs = db->OpenRecordset(kLabelPropertiesTable, 0);
    // Moving to the first record of an empty recordset is an error in DAO, hence the BOF test. The
    // move runs inside Err::Trap, and the code below decides by the EOF and BOF flags, not by
    // whether the move worked.
    Err::Trap([&rs] {
        if (!rs->IsBOF())
            rs->MoveFirst();
    });
    // Both flags set at once is the DAO sign of a recordset without records; one alone would only
    // mean a position beyond one end.
    if (rs->IsEOF() && rs->IsBOF()) {
        if (!db->WriteRefusal().isEmpty()) {
            // The row stays in memory: there is no Update, and no MoveFirst because no stored
            // record exists to move to. Getters can read it like a stored row, while the setters
            // are stopped by RefuseUnwritable before they edit it.
            rs->AddNewUnsaved();
            rs->Fields()[QStringLiteral("Name")].SetValue(kDefaultRowName);
            return rs;
        }
        // Only the name is filled in; the remaining columns are left to their defaults in the
        // table.
        rs->AddNew();
        GlobalDBFunctions::SetStrField(rs->Fields()[QStringLiteral("Name")], kDefaultRowName);
        rs->Update();
        // In DAO a record just added does not become the current one after Update, so without this
        // move the getters would have no row to read.
        rs->MoveFirst();
    }
    return rs;
}

void LabelSpec::CloseLabelProperties()
{
    // Makes a second call, or a call on a label that was never bound, do nothing.
    if (!mSettings)
        return;
    // The member is emptied before the recordset is closed, so if CloseRS fails the label does not
    // keep a half-closed recordset, and a later Settings() raises the unbound error. The local
    // pointer keeps the recordset alive until the close has run.
    const std::shared_ptr<MyRecordset> rs = std::move(mSettings);
    mSettings.reset();
    rs->CloseRS();
}

// The one way to the row for getters and setters alike. It is const yet returns a changeable
// recordset, because the const getters need it as well. After CloseLabelProperties it raises the
// same error as on a label that was never bound.
MyRecordset& LabelSpec::Settings() const
{
    if (!mSettings)
        Err::Raise(ErrNo::ObjectNotSet, Err::kProgramSource,
                   QStringLiteral("The label is bound to no document: its settings cannot be read or written."));
    return *mSettings;
}

// The default stands in for a value, not for a column: if the table lacks the column, the lookup
// in Fields() fails before the default is considered.
bool LabelSpec::ReadBoolSetting(const QString& column, bool defaultValue) const
{
    return GlobalDBFunctions::ReadBoolField(Settings().Fields()[column], defaultValue);
}

// All case columns share the fallback CaseAllWordsCaps. The stored number is cast as it is and not
// matched against the known styles, so code that branches on the result should also handle a
// number with no named style.
LabelSpec::LabelCaseStyle LabelSpec::ReadCaseSetting(const QString& column) const
{
    return static_cast<LabelCaseStyle>(GlobalDBFunctions::ReadIntField(Settings().Fields()[column], CaseAllWordsCaps));
}

// The order matters. Settings() comes first because it reports an unbound label, then the write
// check, and only then Edit, so a refused change leaves no edit pending. In DAO a field can be
// assigned only after Edit, and the new value is lost without Update. The position never moves, so
// the row written is the one the getters read.
void LabelSpec::SetBoolLabelProperty(const QString& column, bool value)
{
    DebugMod::Proc trace(22104002);
    MyRecordset& rs = Settings();
    RefuseUnwritable(mDoc->db2());
    rs.Edit();
    GlobalDBFunctions::SetBoolField(rs.Fields()[column], value);
    rs.Update();
}

// Follows the same steps as the switch setter. The text goes to SetStrField as given, without
// trimming or a test for empty text.
void LabelSpec::SetStrLabelProperty(const QString& column, const QString& text)
{
    DebugMod::Proc trace(22104003);
    MyRecordset& rs = Settings();
    RefuseUnwritable(mDoc->db2());
    rs.Edit();
    GlobalDBFunctions::SetStrField(rs.Fields()[column], text);
    rs.Update();
}

// The style columns are 16-bit: a larger number is refused before the row
// is touched.
void LabelSpec::SetIntLabelProperty(const QString& column, int32_t value)
{
    DebugMod::Proc trace(22104004);
    // The accepted range is -32768 to 32767. Without this test the cast below would turn 40000
    // into -25536 and store it without a word. It runs before Settings(), so a number out of range
    // is reported as an overflow even on an unbound label.
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        Err::Raise(ErrNo::Overflow, Err::kProgramSource,
                   QStringLiteral("The label setting %1 cannot hold %2.").arg(column).arg(value));
    MyRecordset& rs = Settings();
    RefuseUnwritable(mDoc->db2());
    rs.Edit();
    rs.Fields()[column].SetValue(QVariant(static_cast<int16_t>(value)));
    rs.Update();
}

// ---- Switches -------------------------------------------------------------------------------

bool LabelSpec::ShowTitle() const { return ReadBoolSetting(QStringLiteral("ShowTitle"), true); }
// Each getter and setter pair spells its column name separately. The two must stay identical, and
// must match the table, or a value would be written to one column and read from another.
void LabelSpec::SetShowTitle(bool v) { SetBoolLabelProperty(QStringLiteral("ShowTitle"), v); }
bool LabelSpec::ShowIngredientStatement() const { return ReadBoolSetting(QStringLiteral("ShowIngredientStatement"), true); }
void LabelSpec::SetShowIngredientStatement(bool v) { SetBoolLabelProperty(QStringLiteral("ShowIngredientStatement"), v); }
bool LabelSpec::ShowStorageInstructions() const { return ReadBoolSetting(QStringLiteral("ShowStorageInstructions"), true); }
void LabelSpec::SetShowStorageInstructions(bool v) { SetBoolLabelProperty(QStringLiteral("ShowStorageInstructions"), v); }
// The column name begins with "Is" although the method name does not; the footnote and description
// pairs below do the same. Search for the column name as well when renaming.
bool LabelSpec::ShowPreparationInstructions() const { return ReadBoolSetting(QStringLiteral("IsShowPreparationInstructions"), true); }
void LabelSpec::SetShowPreparationInstructions(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowPreparationInstructions"), v); }
bool LabelSpec::ShowLabelFootnotes() const { return ReadBoolSetting(QStringLiteral("IsShowLabelFootnotes"), true); }
void LabelSpec::SetShowLabelFootnotes(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowLabelFootnotes"), v); }
bool LabelSpec::ShowLabelDescription() const { return ReadBoolSetting(QStringLiteral("IsShowLabelDescription"), true); }
void LabelSpec::SetShowLabelDescription(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowLabelDescription"), v); }
bool LabelSpec::IsShowCharacterisingComponents() const { return ReadBoolSetting(QStringLiteral("IsShowCharacterisingComponents"), true); }
void LabelSpec::SetIsShowCharacterisingComponents(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowCharacterisingComponents"), v); }
bool LabelSpec::ShowNIP() const { return ReadBoolSetting(QStringLiteral("ShowNIP"), true); }
void LabelSpec::SetShowNIP(bool v) { SetBoolLabelProperty(QStringLiteral("ShowNIP"), v); }
bool LabelSpec::ShowUserInfo() const { return ReadBoolSetting(QStringLiteral("ShowUserInfo"), true); }
void LabelSpec::SetShowUserInfo(bool v) { SetBoolLabelProperty(QStringLiteral("ShowUserInfo"), v); }
void LabelSpec::SetShowAdvisories(bool v) { SetBoolLabelProperty(QStringLiteral("ShowAdvisories"), v); }
bool LabelSpec::ShowAllergens() const { return ReadBoolSetting(QStringLiteral("ShowAllergens"), true); }
void LabelSpec::SetShowAllergens(bool v) { SetBoolLabelProperty(QStringLiteral("ShowAllergens"), v); }
// Falls back to off, unlike the switches above it, which fall back to on. The fallback is chosen
// for each switch, so check it in the getter rather than assuming a common one.
bool LabelSpec::IsV338Label() const { return ReadBoolSetting(QStringLiteral("IsV338Label"), false); }
void LabelSpec::SetIsV338Label(bool v) { SetBoolLabelProperty(QStringLiteral("IsV338Label"), v); }
// FormatNutrientValue tests the member mIsShowLessThan, not this getter. A new value in the column
// therefore changes a cell only once that member is set too; the same holds for the threshold,
// rounding and calorie switches.
bool LabelSpec::IsShowLessThan() const { return ReadBoolSetting(QStringLiteral("IsShowLessThan"), true); }
void LabelSpec::SetIsShowLessThan(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowLessThan"), v); }
bool LabelSpec::IsUseFSANZLessThanValues() const { return ReadBoolSetting(QStringLiteral("IsUseFSANZLessThanValues"), false); }
void LabelSpec::SetIsUseFSANZLessThanValues(bool v) { SetBoolLabelProperty(QStringLiteral("IsUseFSANZLessThanValues"), v); }
bool LabelSpec::IsExcludeAllergenProductStatements() const { return ReadBoolSetting(QStringLiteral("IsExcludeAllergenProductStatements"), false); }
void LabelSpec::SetIsExcludeAllergenProductStatements(bool v) { SetBoolLabelProperty(QStringLiteral("IsExcludeAllergenProductStatements"), v); }
bool LabelSpec::IsRoundVerySmallValuesToZero() const { return ReadBoolSetting(QStringLiteral("IsRoundVerySmallValuesToZero"), false); }
void LabelSpec::SetIsRoundVerySmallValuesToZero(bool v) { SetBoolLabelProperty(QStringLiteral("IsRoundVerySmallValuesToZero"), v); }
bool LabelSpec::IsShowCalories() const { return ReadBoolSetting(QStringLiteral("IsShowCalories"), false); }
void LabelSpec::SetIsShowCalories(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowCalories"), v); }
bool LabelSpec::IsShowMMOLS() const { return ReadBoolSetting(QStringLiteral("IsShowMMOLS"), true); }
void LabelSpec::SetIsShowMMOLS(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowMMOLS"), v); }
// In the panel, the matching member limits numbers to three significant digits when on;
// percentages are formatted without that limit.
bool LabelSpec::IsUseRoundingRules() const { return ReadBoolSetting(QStringLiteral("IsUseRoundingRules"), true); }
void LabelSpec::SetIsUseRoundingRules(bool v) { SetBoolLabelProperty(QStringLiteral("IsUseRoundingRules"), v); }
bool LabelSpec::IsShowNIPGridlines() const { return ReadBoolSetting(QStringLiteral("IsShowNIPGridlines"), true); }
void LabelSpec::SetIsShowNIPGridlines(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowNIPGridlines"), v); }
bool LabelSpec::FontBold() const { return ReadBoolSetting(QStringLiteral("FontBold"), false); }
void LabelSpec::SetFontBold(bool v) { SetBoolLabelProperty(QStringLiteral("FontBold"), v); }
bool LabelSpec::FontItalic() const { return ReadBoolSetting(QStringLiteral("FontItalic"), false); }
void LabelSpec::SetFontItalic(bool v) { SetBoolLabelProperty(QStringLiteral("FontItalic"), v); }
// This switch and the two after it are among the six columns that HasDateAndOriginSettings looks
// for. Ask that method first, since a table may have none of them.
bool LabelSpec::IsShowNetWeight() const { return ReadBoolSetting(QStringLiteral("IsShowNetWeight"), true); }
void LabelSpec::SetIsShowNetWeight(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowNetWeight"), v); }
bool LabelSpec::IsShowDateMarking() const { return ReadBoolSetting(QStringLiteral("IsShowDateMarking"), true); }
void LabelSpec::SetIsShowDateMarking(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowDateMarking"), v); }
bool LabelSpec::IsShowCountryOfOrigin() const { return ReadBoolSetting(QStringLiteral("IsShowCountryOfOrigin"), true); }
void LabelSpec::SetIsShowCountryOfOrigin(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowCountryOfOrigin"), v); }
bool LabelSpec::IsShowMissingAllergens() const { return ReadBoolSetting(QStringLiteral("IsShowMissingAllergens"), true); }
void LabelSpec::SetIsShowMissingAllergens(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowMissingAllergens"), v); }
bool LabelSpec::IsEmphasizeAllergens() const { return ReadBoolSetting(QStringLiteral("IsEmphasizeAllergens"), true); }
void LabelSpec::SetIsEmphasizeAllergens(bool v) { SetBoolLabelProperty(QStringLiteral("IsEmphasizeAllergens"), v); }
bool LabelSpec::IsShowContainsStatement() const { return ReadBoolSetting(QStringLiteral("IsShowContainsStatement"), true); }
void LabelSpec::SetIsShowContainsStatement(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowContainsStatement"), v); }
bool LabelSpec::IsAppendCCToIS() const { return ReadBoolSetting(QStringLiteral("IsAppendCCToIS"), true); }
void LabelSpec::SetIsAppendCCToIS(bool v) { SetBoolLabelProperty(QStringLiteral("IsAppendCCToIS"), v); }
bool LabelSpec::IsAppendContainsToIS() const { return ReadBoolSetting(QStringLiteral("IsAppendContainsToIS"), true); }
void LabelSpec::SetIsAppendContainsToIS(bool v) { SetBoolLabelProperty(QStringLiteral("IsAppendContainsToIS"), v); }
bool LabelSpec::IsAppendContaminantsToIS() const { return ReadBoolSetting(QStringLiteral("IsAppendContaminantsToIS"), true); }
void LabelSpec::SetIsAppendContaminantsToIS(bool v) { SetBoolLabelProperty(QStringLiteral("IsAppendContaminantsToIS"), v); }
bool LabelSpec::IsShowContaminantsStatement() const { return ReadBoolSetting(QStringLiteral("IsShowContaminantsStatement"), true); }
void LabelSpec::SetIsShowContaminantsStatement(bool v) { SetBoolLabelProperty(QStringLiteral("IsShowContaminantsStatement"), v); }
// Read by the panel straight from the row for each vitamin cell, so a change shows at the next
// cell without any member being refreshed. It also means that a vitamin value other than kUnknown
// can be formatted only while the settings are open.
bool LabelSpec::IgnoreMissingValuesForVitamins() const { return ReadBoolSetting(QStringLiteral("IgnoreMissingValuesForVitamins"), false); }
void LabelSpec::SetIgnoreMissingValuesForVitamins(bool v) { SetBoolLabelProperty(QStringLiteral("IgnoreMissingValuesForVitamins"), v); }

// ---- Case styles ----------------------------------------------------------------------------

LabelSpec::LabelCaseStyle LabelSpec::CharacterisingComponentsCase() const { return ReadCaseSetting(QStringLiteral("CharacterisingComponentsCase")); }
// The case setters take a plain 32-bit number rather than the enum, so that SetIntLabelProperty
// sees the full value and can refuse it before it is narrowed. Any number that fits 16 bits is
// stored, whether or not it names a style.
void LabelSpec::SetCharacterisingComponentsCase(int32_t s) { SetIntLabelProperty(QStringLiteral("CharacterisingComponentsCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::IngredientStatementCase() const { return ReadCaseSetting(QStringLiteral("IngredientStatementCase")); }
void LabelSpec::SetIngredientStatementCase(int32_t s) { SetIntLabelProperty(QStringLiteral("IngredientStatementCase"), s); }
// NutrientName2 takes its style from mNutrientCase, so a style stored in this column reaches the
// row names only through that member.
LabelSpec::LabelCaseStyle LabelSpec::NutrientCase() const { return ReadCaseSetting(QStringLiteral("NutrientCase")); }
void LabelSpec::SetNutrientCase(int32_t s) { SetIntLabelProperty(QStringLiteral("NutrientCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::StorageInstructionsCase() const { return ReadCaseSetting(QStringLiteral("StorageInstructionsCase")); }
void LabelSpec::SetStorageInstructionsCase(int32_t s) { SetIntLabelProperty(QStringLiteral("StorageInstructionsCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::PreparationInstructionsCase() const { return ReadCaseSetting(QStringLiteral("PreparationInstructionsCase")); }
void LabelSpec::SetPreparationInstructionsCase(int32_t s) { SetIntLabelProperty(QStringLiteral("PreparationInstructionsCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::LabelFootnotesCase() const { return ReadCaseSetting(QStringLiteral("LabelFootnotesCase")); }
void LabelSpec::SetLabelFootnotesCase(int32_t s) { SetIntLabelProperty(QStringLiteral("LabelFootnotesCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::LabelDescriptionCase() const { return ReadCaseSetting(QStringLiteral("LabelDescriptionCase")); }
void LabelSpec::SetLabelDescriptionCase(int32_t s) { SetIntLabelProperty(QStringLiteral("LabelDescriptionCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::AllergenCase() const { return ReadCaseSetting(QStringLiteral("AllergenCase")); }
void LabelSpec::SetAllergenCase(int32_t s) { SetIntLabelProperty(QStringLiteral("AllergenCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::AdvisoryCase() const { return ReadCaseSetting(QStringLiteral("AdvisoryCase")); }
void LabelSpec::SetAdvisoryCase(int32_t s) { SetIntLabelProperty(QStringLiteral("AdvisoryCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::InfoCase() const { return ReadCaseSetting(QStringLiteral("InfoCase")); }
void LabelSpec::SetInfoCase(int32_t s) { SetIntLabelProperty(QStringLiteral("InfoCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::NameCase() const { return ReadCaseSetting(QStringLiteral("NameCase")); }
void LabelSpec::SetNameCase(int32_t s) { SetIntLabelProperty(QStringLiteral("NameCase"), s); }
// The net weight, date marking and country of origin styles complete the six columns of
// HasDateAndOriginSettings and need the same check before they are read.
LabelSpec::LabelCaseStyle LabelSpec::NetWeightCase() const { return ReadCaseSetting(QStringLiteral("NetWeightCase")); }
void LabelSpec::SetNetWeightCase(int32_t s) { SetIntLabelProperty(QStringLiteral("NetWeightCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::DateMarkingCase() const { return ReadCaseSetting(QStringLiteral("DateMarkingCase")); }
void LabelSpec::SetDateMarkingCase(int32_t s) { SetIntLabelProperty(QStringLiteral("DateMarkingCase"), s); }
LabelSpec::LabelCaseStyle LabelSpec::CountryOfOriginCase() const { return ReadCaseSetting(QStringLiteral("CountryOfOriginCase")); }
void LabelSpec::SetCountryOfOriginCase(int32_t s) { SetIntLabelProperty(QStringLiteral("CountryOfOriginCase"), s); }

// A row with only some of the six is a damaged file: it counts as having
// them, and reading one that is missing fails as any missing column does.
bool LabelSpec::HasDateAndOriginSettings() const
{
    // The first column found settles the answer. Add a new column of this group here too, or a
    // table holding only that one would be taken as having none.
    for (const char* column : {"IsShowNetWeight", "IsShowDateMarking", "IsShowCountryOfOrigin", "NetWeightCase",
                               "DateMarkingCase", "CountryOfOriginCase"}) {
        // Asks whether the column exists and does not read it, so a table without these columns
        // gives an answer instead of an error. An unbound label still raises, through Settings().
        if (GlobalDBFunctions::RecordsetFieldExists(Settings(), QString::fromLatin1(column)))
            return true;
    }
    // Reached only when all six are absent; their getters would then fail and must not be called.
    return false;
}

// ---- Font and phrases -----------------------------------------------------------------------

QString LabelSpec::FontNAme() const
{
    return GlobalDBFunctions::ReadStrField(Settings().Fields()[QStringLiteral("FontName")], kDefaultFontName);
}

void LabelSpec::SetFontNAme(const QString& name) { SetStrLabelProperty(QStringLiteral("FontName"), name); }

float LabelSpec::FontSize() const
{
    return GlobalDBFunctions::ReadSngField(Settings().Fields()[QStringLiteral("FontSize")], kDefaultFontSize);
}

// Repeats the steps of the shared setters because none of them takes a float. Keep the order the
// same here: Settings(), write check, Edit, assign, Update.
void LabelSpec::SetFontSize(float points)
{
    DebugMod::Proc trace(22104005);
    MyRecordset& rs = Settings();
    RefuseUnwritable(mDoc->db2());
    rs.Edit();
    rs.Fields()[QStringLiteral("FontSize")].SetValue(QVariant(points));
    rs.Update();
}

// Not trimmed: the phrase leads its statement as stored.
QString LabelSpec::ContaminantsStatementPhrase() const
{
    // Read as a raw value so that blanks survive: a stored "May contain " keeps its last blank and
    // can be joined directly to the text after it. Null becomes an empty string, so callers need
    // not tell the two apart.
    const QVariant stored = Settings().Fields()[QStringLiteral("ContaminantsStatement")].value();
    return stored.isNull() ? QString() : stored.toString();
}

// Adds nothing between phrase and statement, so any blank wanted there must be part of the phrase
// passed in.
void LabelSpec::SetContaminantsStatementPhrase(const QString& phrase)
{
    SetStrLabelProperty(QStringLiteral("ContaminantsStatement"), phrase);
}
