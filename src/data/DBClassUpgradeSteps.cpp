// The schema steps that bring a food database from version 2 to version 6.
// Each step works outside any transaction and writes its version last, so
// a step stopped by an error leaves the version as it was; a later run
// accepts what the stopped one added.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClassSchema.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyTableDefs.h"

namespace {

using DBClassSchema::kDocuments;
using DBClassSchema::kProperties;
// The engine's errors for a table or a field that is there already.
constexpr int kFieldExists = 3191;

// A field as a step creates it: its type, and a Text's size (0: none given).
struct NewField {
    // A Latin-1 literal; AppendField and AddKept turn it into a QString.
    const char* name;
    int type;
    int size = 0;
};

// Makes no check of its own for a field that is there already. Callers deal with that case by
// wrapping the call in Accepting, IgnoringErrors or SkippedOnDeveloperMachine, by testing Exists
// first, or by working on a new table definition.
void AppendField(MyTableDef& table, const NewField& f)
{
    const QString name = QString::fromLatin1(f.name);
    // A size goes to the engine only when one was given: {"MapTo", Text, 20} is created with 20,
    // while {"CalcMethod", Integer} has size 0 and uses the call without a size.
    table.Fields().Append(f.size > 0 ? table.CreateField(name, f.type, f.size) : table.CreateField(name, f.type));
}

// An ordinary index (neither primary nor unique) over the fields, in order.
void AppendIndex(MyTableDef& table, const QString& name, const QStringList& fields, bool primary = false)
{
    // The index is put together outside the table and joins it only with the final Append, when
    // its fields and flag are complete. The order of the names matters: with DocID, RowNo, ColNo
    // the entries sort by DocID first.
    auto index = table.CreateIndex(name);
    for (const QString& field : fields)
        index->AppendField(index->CreateField(field));
    // Only this flag makes the index primary. The name "PrimaryKey" does not, so a caller that
    // passes that name without the flag gets an ordinary index that accepts repeated values.
    if (primary)
        index->SetPrimary(true);
    table.Indexes().Append(index);
}

// Runs an operation whose only accepted error is the engine's one for an
// object that is there already; any other error is an internal error.
void Accepting(int acceptedError, const QString& tag, const std::function<void()>& operation)
{
    // Only KvError is caught; an exception of another type passes straight through to the caller.
    try {
        operation();
    } catch (const KvError& error) {
        // With acceptedError 3191, an error 3191 ends here and the step goes on as if the
        // operation had worked. Another number fails the assertion, which carries the tag of the
        // calling step and the engine's own text.
        WER::Assert(error.Number() == acceptedError, tag, error.Number(), error.Description());
    }
}

// On a developer's machine a step goes on past every failing operation.
void SkippedOnDeveloperMachine(const std::function<void()>& operation)
{
    // On other machines the operation runs unprotected, so its error leaves the calling step
    // before the new version is stamped.
    if (!DevEnvSwitch())
        return operation();
    try {
        operation();
    } catch (const KvError&) {
    }
}

// Ignores the error of an operation on something that may not be there.
void IgnoringErrors(const std::function<void()>& operation)
{
    // For errors of any number, unlike Accepting, so it fits only operations whose failure leaves
    // nothing for later lines to depend on.
    try {
        operation();
    } catch (const KvError&) {
    }
}

// Files older than version 6 keep the version in Properties.ID, pinned by
// its validation rule.
void StampOldVersion(DBClass& database, MyDatabase& db, int16_t version)
{
    // The order is lift, write, pin. While the rule "=2" is in force the engine refuses a 3 in ID,
    // so the rule is emptied before the write and set to "=3" after it. An error between the two
    // leaves the field without a rule, which the next stamping accepts.
    MyTableDef properties = db.TableDefs().Item(kProperties);
    properties.Fields().Item(QStringLiteral("ID")).SetValidationRule(QString());
    properties.Fields().Refresh();
    database.WriteSchemaVersion(db, version);
    properties.Fields().Item(QStringLiteral("ID")).SetValidationRule(QStringLiteral("=") + QString::number(version));
}

}  // namespace

// Changes data and not the table layout. Both updates touch only rows that are still Null, so
// values already set are kept and a repeated run finds nothing more to fill.
void DBClass::UpgradeToVersion2()
{
    DebugMod::Proc trace(5110020);
    Execute(QStringLiteral("UPDATE Documents SET Version=2 WHERE Version IS NULL;"));
    Execute(QStringLiteral("UPDATE Documents SET TemplateRanking=0 WHERE TemplateRanking IS NULL;"));
    StampOldVersion(*this, Connection(), 2);
}

// Each operation is wrapped on its own and not the step as a whole. On a developer's machine one
// failure therefore costs only that one operation, and the version is still stamped at the end;
// elsewhere the first error ends the step.
void DBClass::UpgradeToVersion3(MyDatabase& db)
{
    DebugMod::Proc trace(5120001);
    // Declared outside the lambdas because the first one fills it and the following ones add their
    // fields and indexes through it.
    MyTableDef documents;
    SkippedOnDeveloperMachine([&] { documents = db.TableDefs().Item(kDocuments); });
    SkippedOnDeveloperMachine([&] { AppendField(documents, {"MapTo", DaoType::Text, 20}); });
    SkippedOnDeveloperMachine([&] { AppendField(documents, {"CalcMethod", DaoType::Integer}); });
    // Must come after the field MapTo was appended, since an index can only name a field the table
    // has. The same holds for CalcMethodIdx and CalcMethod.
    SkippedOnDeveloperMachine([&] { AppendIndex(documents, QStringLiteral("MapToIdx"), {QStringLiteral("MapTo")}); });
    SkippedOnDeveloperMachine(
        [&] { AppendIndex(documents, QStringLiteral("CalcMethodIdx"), {QStringLiteral("CalcMethod")}); });
    SkippedOnDeveloperMachine([&] { AppendField(documents, {"CObj", DaoType::Memo}); });
    SkippedOnDeveloperMachine([&] { CreateDocCellFormatsTable(); });
    SkippedOnDeveloperMachine([&] {
        MyTableDef properties = db.TableDefs().Item(kProperties);
        AppendField(properties, {"SenderEmailAddress", DaoType::Text, 50});
    });
    // Has to stay the last operation: once 3 is stamped, the file counts as converted.
    SkippedOnDeveloperMachine([&] { StampOldVersion(*this, db, 3); });
}

// Has two layers of protection on a developer's machine: the caller wraps the whole call, and the
// final Append is wrapped here as well.
void DBClass::CreateDocCellFormatsTable()
{
    DebugMod::Proc trace(5120002);
    MyDatabase& db = Connection();
    // CreateTableDef gives a definition that is not part of the database yet. Fields and indexes
    // are collected in it, and the table comes into being with the Append to TableDefs.
    MyTableDef table = db.CreateTableDef(QStringLiteral("DocCellFormats"));
    for (const NewField& f : {NewField{"DocID", DaoType::Long}, NewField{"RowNo", DaoType::Integer},
                              NewField{"ColNo", DaoType::Integer}, NewField{"Status", DaoType::Long},
                              NewField{"ForeColor", DaoType::Long}, NewField{"BackColor", DaoType::Long},
                              NewField{"RowID", DaoType::Long}})
        AppendField(table, f);
    // A true primary key over three fields, so a cell has at most one row: document 7, row 2,
    // column 3 can be stored once, while row 2, column 4 of the same document is another entry.
    AppendIndex(table, QStringLiteral("PrimaryKey"),
                {QStringLiteral("DocID"), QStringLiteral("RowNo"), QStringLiteral("ColNo")}, true);
    SkippedOnDeveloperMachine([&] { db.TableDefs().Append(table); });
}

// Starts from version 3 or 4. The parts either test for what they add or accept the engine's
// "exists already" error, so a run after a stopped one passes over the finished parts and gets as
// far as the stamp at the end.
void DBClass::UpgradeToVersion5(MyDatabase& db)
{
    DebugMod::Proc trace(5121001);
    CreateDocNutLabelDefsTable(db);
    CreateNutrients3Table(db);
    RenameFieldDescriptionA(db);
    ConvertMapToField(db);
    AddDocumentLabellingFields(db);
    AddLocalDocumentPropertyFields(db);
    MyTableDef table = db.CreateTableDef(QStringLiteral("DocCharacterisingIngredients"));
    AppendField(table, {"DocID", DaoType::Long});
    // Carries no size, so the engine's default for Text applies.
    AppendField(table, {"CharacterisingIngredient", DaoType::Text});
    // Made without the primary flag, so the index speeds up the search by DocID and does not stop
    // several rows for one document.
    AppendIndex(table, QStringLiteral("PrimaryKey"), {QStringLiteral("DocID")});
    // A table left by a stopped run is kept as it is, and the definition built above is dropped.
    Accepting(DaoErr::TableExists, QStringLiteral("DBC5121007"), [&] { db.TableDefs().Append(table); });
    StampOldVersion(*this, db, 5);
}

// Asks whether the table exists instead of accepting the engine's error, so here any error of the
// Append reaches the caller.
void DBClass::CreateDocNutLabelDefsTable(MyDatabase& db)
{
    DebugMod::Proc trace(5121002);
    MyTableDef table = db.CreateTableDef(QStringLiteral("DocNutLabelDefs"));
    AppendField(table, {"DocID", DaoType::Long});
    AppendField(table, {"NutID", DaoType::Long});
    AppendIndex(table, QStringLiteral("PrimaryKey"), {QStringLiteral("DocID")});
    // The definition is built in either case; when the table is there already, it is simply not
    // appended and the stored rows stay.
    if (!db.TableDefs().Exists(table.name()))
        db.TableDefs().Append(table);
}

void DBClass::CreateNutrients3Table(MyDatabase& db)
{
    DebugMod::Proc trace(5121003);
    MyTableDef table = db.CreateTableDef(QStringLiteral("Nutrients3"));
    AppendField(table, {"NutID", DaoType::Long});
    // The first flag is the one AddKept passes as true to keep an existing field. It is false here
    // because a new definition cannot hold the field yet.
    GlobalDBFunctions::AddTextField(table, QStringLiteral("Name"), QString(), 255, false, false);
    AppendField(table, {"Enabled", DaoType::Boolean});
    AppendIndex(table, QStringLiteral("PrimaryKey"), {QStringLiteral("NutID")});
    // Only the Append is covered. An error while the definition is being built is not accepted and
    // leaves the step.
    Accepting(DaoErr::TableExists, QStringLiteral("DBC5121003"), [&] { db.TableDefs().Append(table); });
}

// Brings the text of DescriptionA under the name IListName. Without DescriptionA there is nothing
// to rename, which is also the state after an earlier successful run.
void DBClass::RenameFieldDescriptionA(MyDatabase& db)
{
    DebugMod::Proc trace(5121004);
    MyTableDef documents = db.TableDefs().Item(kDocuments);
    if (!documents.Fields().Exists(QStringLiteral("DescriptionA")))
        return;
    // A database that has IListName already keeps both fields.
    try {
        // Renaming keeps the stored texts, which adding a new field would not. With DescriptionA
        // alone the rename works and the method is done.
        documents.Fields().Item(QStringLiteral("DescriptionA")).SetName(QStringLiteral("IListName"));
    } catch (const KvError&) {
        // Reached when the rename failed. If IListName was the reason, this addition fails too,
        // its error is ignored and both fields stay. If the rename failed for another reason, an
        // empty IListName is added beside DescriptionA, so that later code finds the field.
        IgnoringErrors([&] { AppendField(documents, {"IListName", DaoType::Text, 255}); });
    }
}

// The additions are accepted one by one. If a stopped run got as far as MoisturePercent, the
// fields up to it each give the accepted error and the loop goes on to add CostPerUnit and the
// rest.
void DBClass::AddDocumentLabellingFields(MyDatabase& db)
{
    DebugMod::Proc trace(5121005);
    MyTableDef documents = db.TableDefs().Item(kDocuments);
    for (const NewField& f :
         {NewField{"ServesPerPack", DaoType::Single}, NewField{"IsShowDIInNIP", DaoType::Boolean},
          NewField{"IsHidePerServeInNIP", DaoType::Boolean}, NewField{"IsHidePer100gInNIP", DaoType::Boolean},
          NewField{"IsShowPer100mlInNIP", DaoType::Boolean}, NewField{"IsAutoUseDocNameInCI", DaoType::Boolean},
          NewField{"MoisturePercent", DaoType::Single}, NewField{"CostPerUnit", DaoType::Single},
          NewField{"CostUnit", DaoType::Single}, NewField{"IListAdditiveCodeNumber", DaoType::Text},
          NewField{"IListSubIngredientStatement", DaoType::Text}, NewField{"IListCalculationMethod", DaoType::Long}})
        Accepting(kFieldExists, QStringLiteral("DBC5121005"), [&] { AppendField(documents, f); });
}

// Works like AddDocumentLabellingFields, on Properties. IsCreateLocalDocsFromFoods is listed again
// in the step to version 6, where AddKept leaves the field made here in place.
void DBClass::AddLocalDocumentPropertyFields(MyDatabase& db)
{
    DebugMod::Proc trace(5121006);
    MyTableDef properties = db.TableDefs().Item(kProperties);
    for (const NewField& f :
         {NewField{"IsCreateLocalDocsFromFoods", DaoType::Boolean}, NewField{"DefaultLocalDocFolder", DaoType::Long},
          NewField{"DefaultLocalDocTemplate", DaoType::Long}, NewField{"LicenseAgreement", DaoType::Memo},
          NewField{"AllowAnalysesOnlyOnPublish", DaoType::Boolean}, NewField{"Description", DaoType::Memo}})
        Accepting(kFieldExists, QStringLiteral("DBC5121006"), [&] { AppendField(properties, f); });
}

// ---- Version 5 to 6 -------------------------------------------------------------------

namespace {

// A field of a guarded group: added with the flag that keeps an existing
// field of the same type.
struct GroupField {
    const char* name;
    int type;
    // Read only for Text; 0 there means that the engine chooses.
    int size = 0;
    // An invalid QVariant stands for no default. A Boolean cannot express that: toBool() turns it
    // into false.
    QVariant defaultValue = QVariant();
};

// Chooses the helper by type. A default reaches the engine for Boolean, for Text without a size,
// for Integer and for the types of the last branch; for sized Text, Memo and Date it is not passed
// on, so a value given for them in a group has no effect.
void AddKept(MyTableDef& table, const GroupField& f)
{
    const QString name = QString::fromLatin1(f.name);
    switch (f.type) {
    case DaoType::Boolean:
        GlobalDBFunctions::AddBoolField(table, name, f.defaultValue.toBool(), true, false);
        break;
    // UserName takes the first way, as it gives a default and no size; LabelName with its 50 takes
    // the second, which passes an empty default.
    case DaoType::Text:
        // Without a size: the engine's default size, through the general addition.
        if (f.size == 0)
            GlobalDBFunctions::AddField(table, name, f.defaultValue, f.type, true);
        else
            GlobalDBFunctions::AddTextField(table, name, QString(), static_cast<int16_t>(f.size), true, false);
        break;
    case DaoType::Memo:
        GlobalDBFunctions::AddMemoField(table, name, true);
        break;
    case DaoType::Integer:
        GlobalDBFunctions::AddIntField(table, name, f.defaultValue, true, false);
        break;
    case DaoType::Date:
        GlobalDBFunctions::AddDateField(table, name, true);
        break;
    // Types without a case of their own come here, such as the Byte of DocNutrients.Status and the
    // Single of RMRMeasured.
    default:
        GlobalDBFunctions::AddField(table, name, f.defaultValue, f.type, true);
        break;
    }
}

// Adds the fields strictly in the order of the list and stops at the first error.
// UpgradeToVersion6 depends on this order for its marker fields.
void AddGroup(MyTableDef& table, std::initializer_list<GroupField> fields)
{
    for (const GroupField& f : fields)
        AddKept(table, f);
}

// The form in which the engine reports the fields of an index: a plus sign for ascending before
// each name, and semicolons between them.
const QString kOverrideKey = QStringLiteral("+DocID;+Type");

// Used for a new table and for the repair of an existing one, so both end with the key that
// kOverrideKey describes.
void AppendOverrideMappingsKey(MyTableDef& table)
{
    AppendIndex(table, QStringLiteral("PrimaryKey"), {QStringLiteral("DocID"), QStringLiteral("Type")}, true);
}

}  // namespace

// Most groups are guarded by the field that is added last. If that marker exists, the whole group
// was finished and is passed over; if it is missing, the group runs again and AddKept keeps the
// fields a stopped run left. A marker must therefore stay the last field of its group.
void DBClass::UpgradeToVersion6()
{
    DebugMod::Proc trace(5130001);
    MyDatabase& db = Connection();
    // ConvertPropertiesIDToDBVersion asserts a version below 6 at the end, so only version 5 meets
    // both conditions: 4 fails here, 6 fails there.
    WER::Assert(ReadSchemaVersion() >= 5, QStringLiteral("DBC65324"));
    // Stands outside the guard below and so is called on every run of the step, also on one that
    // resumes. Step 5 creates this field as Text.
    ConvertIListSubIngredientStatementToMemo(db);

    MyTableDef documents = db.TableDefs().Item(kDocuments);
    if (!documents.Fields().Exists(QStringLiteral("IsHideServesPerPackInNIP"))) {
        AddGroup(documents, {{"IListSubIngredientStatementLT5", DaoType::Memo},
                             {"LabelName", DaoType::Text, 50},
                             {"ServingSizeDescription", DaoType::Text, 20},
                             {"StorageInstructions", DaoType::Text, 50},
                             {"DoNotAllowFoodSelectionsFromDataSources", DaoType::Boolean, 0, false},
                             {"DoNotShowInIngredientStatement", DaoType::Boolean, 0, false},
                             {"SourceID2", DaoType::Text, 20}});
        const QString preparation = QStringLiteral("PreparationInstructions");
        // Either name, PreparationInstructions or PreparationInstructions2, is enough to call the
        // conversion. A database with neither goes straight on to the plain addition.
        if (documents.Fields().Exists(preparation) || documents.Fields().Exists(preparation + QLatin1Char('2')))
            ConvertPreparationInstructionsToText(db);
        // Placed after the conversion, so that a field of the right type is kept and only a
        // missing one is created. The assertion that follows checks the outcome before the marker
        // field can be added.
        AddKept(documents, {"PreparationInstructions", DaoType::Text, 255});
        WER::Assert(documents.Fields().Exists(preparation), QStringLiteral("DBC874823747"));
        AddGroup(documents, {{"LabelDescription", DaoType::Memo},
                             {"LabelFootNotes", DaoType::Memo},
                             {"IsHideServeSizeInNIP", DaoType::Boolean, 0, false},
                             {"IsHideServesPerPackInNIP", DaoType::Boolean, 0, false}});
    }

    MyTableDef nutrients = db.TableDefs().Item(QStringLiteral("DocNutrients"));
    // Needs no marker: a single field, and AddKept leaves an existing one alone.
    AddKept(nutrients, {"Status", DaoType::Byte});

    // Comes before the lookup of LabelProperties, which needs the table to be there.
    CreateLabelPropertiesTable(db);
    MyTableDef labels = db.TableDefs().Item(QStringLiteral("LabelProperties"));
    if (!labels.Fields().Exists(QStringLiteral("IsRoundVerySmallValuesToZero")))
        AddGroup(labels, {{"NameCase", DaoType::Integer},
                          {"AdvisoryCase", DaoType::Integer},
                          {"AllergenCase", DaoType::Integer},
                          {"InfoCase", DaoType::Integer},
                          {"IsShowContaminantsStatement", DaoType::Boolean, 0, true},
                          {"IsShowContainsStatement", DaoType::Boolean, 0, true},
                          {"IsAppendContainsToIS", DaoType::Boolean, 0, true},
                          {"IsAppendContaminantsToIS", DaoType::Boolean, 0, true},
                          {"CharacterisingComponentsCase", DaoType::Integer},
                          {"IsShowCharacterisingComponents", DaoType::Boolean, 0, true},
                          {"IsAppendCCToIS", DaoType::Boolean, 0, true},
                          {"IsShowMissingAllergens", DaoType::Boolean, 0, true},
                          {"IsEmphasizeAllergens", DaoType::Boolean, 0, true},
                          {"ContaminantsStatement", DaoType::Memo},
                          {"ShowAdvisories", DaoType::Boolean, 0, false},
                          {"ShowAllergens", DaoType::Boolean, 0, false},
                          {"PreparationInstructionsCase", DaoType::Integer},
                          {"LabelFootnotesCase", DaoType::Integer},
                          {"LabelDescriptionCase", DaoType::Integer},
                          {"IsShowLabelDescription", DaoType::Boolean, 0, true},
                          {"IsShowPreparationInstructions", DaoType::Boolean, 0, true},
                          {"IsShowLabelFootnotes", DaoType::Boolean, 0, true},
                          {"IsUseFSANZLessThanValues", DaoType::Boolean, 0, false},
                          {"IsRoundVerySmallValuesToZero", DaoType::Boolean, 0, false}});

    MyTableDef folders = db.TableDefs().Item(QStringLiteral("Folders"));
    if (!folders.Fields().Exists(QStringLiteral("IsPublishedForLabels"))) {
        // The new field starts as a copy of IsPublished. The copy is made only in the run that
        // adds the field, so values changed later are not overwritten by a further run.
        GlobalDBFunctions::AddBoolField(folders, QStringLiteral("IsPublishedForLabels"), false, false, false);
        Execute(QStringLiteral("UPDATE Folders SET IsPublishedForLabels=IsPublished;"));
    }

    MyTableDef properties = db.TableDefs().Item(kProperties);
    if (!properties.Fields().Exists(QStringLiteral("KVSCacheTimeStamp")))
        AddGroup(properties, {{"IsCreateLocalDocsFromFoods", DaoType::Boolean, 0, false},
                              {"KVSCacheTimeStamp", DaoType::Date}});
    // A second marker of its own, so a database that has KVSCacheTimeStamp but not
    // FoodSelectionsRegion still gets these four fields.
    if (!properties.Fields().Exists(QStringLiteral("FoodSelectionsRegion")))
        AddGroup(properties, {{"StatusID", DaoType::Integer},
                              {"DatasourcePublishingRegion", DaoType::Integer},
                              {"DatabaseType", DaoType::Integer},
                              {"FoodSelectionsRegion", DaoType::Integer}});
    MyTableDef foods = db.TableDefs().Item(QStringLiteral("DocFoods"));
    if (!foods.Fields().Exists(QStringLiteral("RetentionFactorID")))
        GlobalDBFunctions::AddLngField(foods, QStringLiteral("RetentionFactorID"), true, false, false);

    const QString mappings = QStringLiteral("DocOverrideMappings");
    if (!HasTable(mappings)) {
        MyTableDef table = db.CreateTableDef(mappings);
        for (const NewField& f : {NewField{"DocID", DaoType::Long}, NewField{"Type", DaoType::Integer},
                                  NewField{"CalculationMethod", DaoType::Integer},
                                  NewField{"MapFoodID", DaoType::Text, 20}})
            AppendField(table, f);
        AppendOverrideMappingsKey(table);
        db.TableDefs().Append(table);
    }
    MyTableDef overrides = db.TableDefs().Item(mappings);
    // Checks the key of a table that was there already. An index over DocID alone reports
    // "+DocID", differs from "+DocID;+Type" and is rebuilt; "+docid;+type" counts as equal because
    // case is ignored.
    if (overrides.Indexes().Item(QStringLiteral("PrimaryKey")).Fields().compare(kOverrideKey, Qt::CaseInsensitive) !=
        0) {
        // The old index goes first, since the new one has the same name.
        overrides.Indexes().Delete(QStringLiteral("PrimaryKey"));
        AppendOverrideMappingsKey(overrides);
    }

    documents = db.TableDefs().Item(kDocuments);
    if (!documents.Fields().Exists(QStringLiteral("OriginalName"))) {
        AddGroup(documents, {{"IsShowPomra", DaoType::Boolean, 0, false},
                             {"DateCreated", DaoType::Date},
                             {"DateLastModified", DaoType::Date},
                             {"UserName", DaoType::Text, 0, QStringLiteral("")},
                             {"AsConsumed", DaoType::Boolean, 0, false},
                             {"IsApprovedName", DaoType::Boolean, 0, false}});
        // OriginalName gets the size that Name has in this very database, so every stored name
        // fits: a Name of 60 gives an OriginalName of 60. It is added after the group because it
        // is the marker.
        const int32_t nameSize = documents.Fields().Item(QStringLiteral("Name")).Size();
        GlobalDBFunctions::AddTextField(documents, QStringLiteral("OriginalName"), QString(),
                                        static_cast<int16_t>(nameSize), true, false);
    }
    documents = db.TableDefs().Item(kDocuments);
    if (!documents.Fields().Exists(QStringLiteral("RMRMeasured")))
        AddGroup(documents, {{"EnergyCalculationMethod", DaoType::Integer, 0, 0}, {"RMRMeasured", DaoType::Single}});

    ConvertPropertiesIDToDBVersion();
}

// Moves the version from Properties.ID to Properties.DBVersion. The new field is written and
// pinned before ID is removed, so the version is present in at least one of them throughout.
void DBClass::ConvertPropertiesIDToDBVersion()
{
    DebugMod::Proc trace(5130002);
    MyDatabase& db = Connection();
    WER::Assert(ReadSchemaVersion() < 6, QStringLiteral("DBC273763"));
    const QString versionField = QStringLiteral("DBVersion");
    MyTableDef properties = db.TableDefs().Item(kProperties);
    // A stopped run may have added the field already.
    if (!properties.Fields().Exists(versionField))
        AppendField(properties, {"DBVersion", DaoType::Integer});
    // Same order as in StampOldVersion: lift the rule, write the number, pin it with the new rule.
    properties.Fields().Item(versionField).SetValidationRule(QString());
    WriteSchemaVersion(db, 6);
    properties.Fields().Refresh();
    properties.Fields().Item(versionField).SetValidationRule(QStringLiteral("=6"));

    properties = db.TableDefs().Item(kProperties);
    // Without ID the old layout is gone and the indexes need no change.
    if (!properties.Fields().Exists(QStringLiteral("ID")))
        return;
    // The engine does not delete a field that an index still uses, so the indexes on ID go before
    // the field. Either may be missing, and that error is ignored. Removing this one also frees
    // the name PrimaryKey for the index over DBVersion.
    IgnoringErrors([&] { properties.Indexes().Delete(QStringLiteral("PrimaryKey")); });
    AppendIndex(properties, QStringLiteral("PrimaryKey"), {versionField});
    IgnoringErrors([&] { properties.Indexes().Delete(QStringLiteral("ID1")); });
    // The last change of the conversion. Until it is done, IsPropertiesIDLayout still reports the
    // old layout, even though DBVersion is already there.
    properties.Fields().Delete(QStringLiteral("ID"));
}

// ---- Steps that no upgrade runs ------------------------------------------------------

void DBClass::CreatePLIDestinationsTable(MyDatabase& db)
{
    DebugMod::Proc trace(5123001);
    MyTableDef table = db.CreateTableDef(QStringLiteral("PLIDestinations"));
    GlobalDBFunctions::AddTextField(table, QStringLiteral("PLIPath"), QString(), 255, false, false);
    GlobalDBFunctions::AddTextField(table, QStringLiteral("PLIType"), QString(), 10, false, false);
    AppendField(table, {"IsEnabled", DaoType::Boolean});
    AppendIndex(table, QStringLiteral("PrimaryKey"), {QStringLiteral("PLIPath")});
    // An existing PLIDestinations table keeps its rows and its layout; the new definition is then
    // dropped.
    Accepting(DaoErr::TableExists, QStringLiteral("DBC5123001"), [&] { db.TableDefs().Append(table); });
}

void DBClass::AlterPropertiesTable(MyDatabase& db)
{
    DebugMod::Proc trace(5123002);
    db.TableDefs().Item(kProperties);
}

void DBClass::UpgradeToVersion4(MyDatabase& db)
{
    DebugMod::Proc trace(5123003);
    Q_UNUSED(db);
    // Versions 3 and 4 go straight to 5: no step may write version 4.
    WER::FatalError(QStringLiteral("DBC934898348"), true);
}
