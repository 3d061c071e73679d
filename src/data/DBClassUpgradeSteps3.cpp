// The labelling steps of the schema upgrade, from version 14 to version 20:
// label settings, identification fields of documents, the two widenings,
// and for databases of application edition 3 the net-weight, date-marking
// and country-of-origin fields with the published label tables. Each step
// catches nothing and writes its version last.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClassSchema.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyTableDefs.h"

namespace {

using DBClassSchema::kDocuments;
using DBClassSchema::kLabelProperties;
// The UPDATE statements in AddLabelDateAndOriginFields spell this field name out in their SQL
// text, so a change here has to be made there as well.
const QString kShelfLifeType = QStringLiteral("ShelfLifeType");
const QString kStatementType = QStringLiteral("CountryOfOriginStatementType");
const QString kOriginIndex = QStringLiteral("CountryOfOriginIdx");

// The date-marking kinds of ShelfLifeType.
constexpr int kUseBy = 1;
// These numbers are stored in Documents rows, so renumbering them would change the meaning of
// files already upgraded.
constexpr int kBestBefore = 2;

// Does not test that the table exists, as DBClass::GetTableDef does; callers pass only tables the
// schema must already have.
MyTableDef TableOf(MyDatabase& db, const QString& name)
{
    return db.TableDefs().Item(name);
}

}  // namespace

void DBClass::UpgradeToVersion15(bool& success)
{
    DebugMod::Proc trace(5113001);
    // Set to true only after the version is written, so an error raised on the way leaves the
    // caller with false and the file still at its old version.
    success = false;
    WER::Assert(ReadSchemaVersion() == 14, QStringLiteral("DBC5113001"));
    MyTableDef labels = TableOf(Connection(), kLabelProperties);
    const QString field = QStringLiteral("IgnoreMissingValuesForVitamins");
    // A run that stopped after adding the field but before writing the version leaves the file at
    // 14. The step is then due again, and this test lets it pass over the field.
    if (!GlobalDBFunctions::FieldExists(labels, field))
        GlobalDBFunctions::AddBoolField(labels, field, true, true, false);
    // WriteSchemaVersion also moves the validation rule of the version field: it clears the old
    // rule, stores 15, then sets the rule to "=15". A bare UPDATE of the number would meet the old
    // rule.
    WriteSchemaVersion(Connection(), 15);
    success = true;
}

void DBClass::UpgradeToVersion16(bool& success)
{
    DebugMod::Proc trace(5113002);
    success = false;
    WER::Assert(ReadSchemaVersion() == 15, QStringLiteral("DBC5113002"));
    MyTableDef labels = TableOf(Connection(), kLabelProperties);
    const QString field = QStringLiteral("IsExcludeAllergenProductStatements");
    if (!GlobalDBFunctions::FieldExists(labels, field))
        GlobalDBFunctions::AddBoolField(labels, field, false, true, false);
    WriteSchemaVersion(Connection(), 16);
    success = true;
}

void DBClass::UpgradeToVersion17(bool& success)
{
    DebugMod::Proc trace(5113003);
    success = false;
    WER::Assert(ReadSchemaVersion() == 16, QStringLiteral("DBC5113003"));
    MyTableDef documents = TableOf(Connection(), kDocuments);
    // SourceId4 is added last of the four, so its presence stands for the whole group. Keep it
    // last if the group is ever reordered.
    if (!GlobalDBFunctions::FieldExists(documents, QStringLiteral("SourceId4"))) {
        GlobalDBFunctions::AddTextField(documents, QStringLiteral("FoodGroup"), QString(), 15, true, false);
        GlobalDBFunctions::AddTextField(documents, QStringLiteral("SourceIdConfig"), QString(), 30, true, false);
        GlobalDBFunctions::AddTextField(documents, QStringLiteral("SourceId3"), QString(), 10, true, false);
        GlobalDBFunctions::AddTextField(documents, QStringLiteral("SourceId4"), QString(), 10, true, false);
    }
    WriteSchemaVersion(Connection(), 17);
    success = true;
}

void DBClass::UpgradeToVersion18(bool& success)
{
    DebugMod::Proc trace(5113004);
    success = false;
    WidenDocFoodsQty();
    WriteSchemaVersion(Connection(), 18);
    success = true;
}

// The deletion depends on which program runs the upgrade, not on anything read from the file.
// Repeating it after an interrupted run does no harm, since the rows are already gone.
void DBClass::UpgradeToVersion19(bool& success)
{
    DebugMod::Proc trace(5113005);
    success = false;
    WidenDocMeasuresMeasure();
    // The second product keeps no values of nutrient 1.
    if (MainModule::IsMenuvale())
        Execute(QStringLiteral("DELETE FROM DocNutrients WHERE Nutrient=1"));
    WriteSchemaVersion(Connection(), 19);
    success = true;
}

void DBClass::UpgradeToVersion20(bool& success)
{
    DebugMod::Proc trace(5113006);
    success = false;
    // Has to come before the version is written, because it asserts that the file is not yet at
    // the current version of its edition.
    AddLabelDateAndOriginFields();
    CreateLabelInfoTables(Connection(), false);
    WriteSchemaVersion(Connection(), 20);
    success = true;
}

void DBClass::AddLabelDateAndOriginFields()
{
    DebugMod::Proc trace(5113007);
    MyDatabase& db = Connection();
    WER::Assert(DatabaseApplicationEdition() == LabellingEdition, QStringLiteral("DBC5113007"));
    // With the edition settled by the assertion above, the version compared against here is
    // CurrentVersionEdition3.
    WER::Assert(!IsCurrentSchemaVersion(), QStringLiteral("DBC5113008"));

    MyTableDef labels = TableOf(db, kLabelProperties);
    GlobalDBFunctions::AddIntField(labels, QStringLiteral("NetWeightCase"), QVariant(), true, false);
    GlobalDBFunctions::AddBoolField(labels, QStringLiteral("IsShowNetWeight"), true, true, false);
    GlobalDBFunctions::AddIntField(labels, QStringLiteral("DateMarkingCase"), QVariant(), true, false);
    GlobalDBFunctions::AddBoolField(labels, QStringLiteral("IsShowDateMarking"), true, true, false);
    GlobalDBFunctions::AddIntField(labels, QStringLiteral("CountryOfOriginCase"), QVariant(), true, false);
    GlobalDBFunctions::AddBoolField(labels, QStringLiteral("IsShowCountryOfOrigin"), true, true, false);

    // The two kinds are Integer fields; one of another type made by an
    // earlier program goes. One that is right keeps its values, so a second
    // run loses nothing.
    MyTableDef documents = TableOf(db, kDocuments);
    for (const QString& field : {kShelfLifeType, kStatementType})
        if (GlobalDBFunctions::FieldExists(documents, field) &&
            GlobalDBFunctions::GetFieldType(documents, field) != DaoType::Integer)
            documents.Fields().Delete(field);
    GlobalDBFunctions::AddTextField(documents, QStringLiteral("CountryOfOrigin"), QString(), 50, true, false);
    // A kind field deleted above for its wrong type is made again here, empty; only the updates
    // below can fill it.
    GlobalDBFunctions::AddIntField(documents, kStatementType, QVariant(), true, false);
    GlobalDBFunctions::AddIntField(documents, kShelfLifeType, QVariant(), true, false);
    GlobalDBFunctions::AddLngField(documents, QStringLiteral("ShelfLifeDays"), true, false, false);
    GlobalDBFunctions::AddLngField(documents, QStringLiteral("SecondaryShelfLifeDays"), true, false, false);
    GlobalDBFunctions::AddSngField(documents, QStringLiteral("NetWeight"), true, false);

    // The earlier date marks become the kind and days of the new fields
    // (a use-by date wins over a best-before one) before their fields go.
    const QString useBy = QStringLiteral("UseByDays");
    const QString bestBefore = QStringLiteral("BestBeforeDays");
    const QString secondary = QStringLiteral("SecondaryUseByDays");
    // Both answers are taken before any statement is built, because SQL that names a missing field
    // would fail. They decide whether an update runs and also whether the best-before one may
    // mention UseByDays.
    const bool hasUseBy = GlobalDBFunctions::FieldExists(documents, useBy);
    const bool hasBestBefore = GlobalDBFunctions::FieldExists(documents, bestBefore);
    // A row with BestBeforeDays 90 and no UseByDays becomes kind 2 with 90 days. A row with 90 and
    // 7 is passed over here and becomes kind 1 with 7 days below. Zero is not Null, so it is
    // carried over as a date mark; a row with neither keeps its new fields as they are.
    if (hasBestBefore)
        Execute(QStringLiteral("UPDATE Documents SET ShelfLifeType=%1, ShelfLifeDays=BestBeforeDays WHERE NOT "
                               "BestBeforeDays IS NULL%2;")
                    .arg(kBestBefore)
                    .arg(hasUseBy ? QStringLiteral(" AND UseByDays IS NULL") : QString()));
    if (hasUseBy)
        Execute(QStringLiteral("UPDATE Documents SET ShelfLifeType=%1, ShelfLifeDays=UseByDays WHERE NOT UseByDays "
                               "IS NULL;")
                    .arg(kUseBy));
    // The secondary days have no kind of their own and are copied whatever the primary mark is.
    if (GlobalDBFunctions::FieldExists(documents, secondary))
        Execute(QStringLiteral("UPDATE Documents SET SecondaryShelfLifeDays=SecondaryUseByDays WHERE NOT "
                               "SecondaryUseByDays IS NULL;"));
    // BestBeforeDays has to go before UseByDays. If a run stopped with only BestBeforeDays left,
    // the next one would omit the UseByDays condition and turn the 90 and 7 row from kind 1 with 7
    // days into kind 2 with 90. Once all three are gone, a further run skips the updates and
    // leaves the new fields alone.
    for (const QString& field : {bestBefore, useBy, secondary})
        if (GlobalDBFunctions::FieldExists(documents, field))
            documents.Fields().Delete(field);

    // An index of this name may remain from an earlier run; it is dropped and rebuilt so that it
    // is sure to cover CountryOfOrigin.
    if (documents.Indexes().Exists(kOriginIndex))
        documents.Indexes().Delete(kOriginIndex);
    auto index = documents.CreateIndex(kOriginIndex);
    index->AppendField(index->CreateField(QStringLiteral("CountryOfOrigin")));
    // The index reaches the table only with this call, so its field has to be appended to it
    // first.
    documents.Indexes().Append(index);
}
