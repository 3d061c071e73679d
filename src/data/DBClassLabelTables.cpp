// The published label tables: kv_labels, one row per published label, and
// kv_labelnutrients, one row per line of a label's nutrition information
// panel. They are made, or older copies completed, in whatever database
// they are asked for (the food database itself or a publisher's
// destination); the labelling publishers fill them.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"
#include "nutrition/Nutrients.h"

#include <vector>

namespace {

const QString kLabels = QStringLiteral("kv_labels");
const QString kLabelNutrients = QStringLiteral("kv_labelnutrients");
// The engine's error for a table that is there already.
// The formatted panel values of a nutrient: Text 20 each.
constexpr int16_t kNutrientColumnSize = 20;
const char* const kNutrientSuffixes[] = {"_Per100g", "_PerServe", "_Per100ml"};

struct LabelColumn {
    const char* name;
    int type;
    int16_t size = 0;
};

// A run of columns appended together, only when its test column is
// missing; a group without a test column is the per-nutrient run.
struct ColumnGroup {
    const char* testColumn;
    std::vector<LabelColumn> columns;
};

const std::vector<ColumnGroup>& LabelsGroups()
{
    static const std::vector<ColumnGroup> groups = {
        {"PreparationInstructions",
         {{"DocID", DaoType::Long},
          {"RefID", DaoType::Text, 255},
          {"RefID2", DaoType::Text, 255},
          {"DatePublished", DaoType::Date},
          {"DocName", DaoType::Text, 255},
          {"LabelName", DaoType::Text, 255},
          {"Folder", DaoType::Text, 255},
          {"ServeSize", DaoType::Text, 255},
          {"ServesPerPack", DaoType::Text, 255},
          {"IsPer100ML", DaoType::Boolean},
          {"IngredientStatement", DaoType::Memo},
          {"StorageInstructions", DaoType::Memo},
          {"AdvisoryStatements", DaoType::Memo},
          {"ContainsAllergensStatement", DaoType::Memo},
          {"ContaminantsStatement", DaoType::Memo},
          {"Description", DaoType::Memo},
          {"Footer", DaoType::Memo},
          {"PreparationInstructions", DaoType::Memo}}},
        {"NetWeightStatement",
         {{"CountryOfOrigin", DaoType::Text, 50},
          {"CountryOfOriginStatementType", DaoType::Integer},
          {"CountryOfOriginStatement", DaoType::Text, 255},
          {"ShelfLifeType", DaoType::Integer},
          {"ShelfLifeWords", DaoType::Text, 15},
          {"ShelfLifeDays", DaoType::Long},
          {"SecondaryShelfLifeDays", DaoType::Long},
          {"NetWeight", DaoType::Single},
          {"NetWeightStatement", DaoType::Text, 50}}},
        {nullptr, {}},
        {"RefID4", {{"RefID3", DaoType::Text, 255}, {"RefID4", DaoType::Text, 255}}},
    };
    return groups;
}

const std::vector<ColumnGroup>& LabelNutrientsGroups()
{
    static const std::vector<ColumnGroup> groups = {
        {"DailyIntakePercentValue",
         {{"DocID", DaoType::Long},
          {"RefID", DaoType::Text, 255},
          {"RefID2", DaoType::Text, 255},
          {"SeqNo", DaoType::Integer},
          {"NutrientName", DaoType::Text, 50},
          {"PerServe", DaoType::Text, 50},
          {"Per100g", DaoType::Text, 50},
          {"Per100ml", DaoType::Text, 50},
          {"DailyIntakePercent", DaoType::Text, 50},
          {"PerServeValue", DaoType::Single},
          {"Per100gValue", DaoType::Single},
          {"Per100mlValue", DaoType::Single},
          {"DailyIntakePercentValue", DaoType::Single}}},
        {"RefID4", {{"RefID3", DaoType::Text, 255}, {"RefID4", DaoType::Text, 255}}},
    };
    return groups;
}

// Adds the column; in an older table (allowExisting) one that is there
// already is checked for its type and kept.
void AddColumn(MyTableDef& table, const QString& name, int type, int16_t size, bool allowExisting)
{
    switch (type) {
    case DaoType::Text:
        GlobalDBFunctions::AddTextField(table, name, QString(), size, allowExisting, false);
        break;
    case DaoType::Memo:
        GlobalDBFunctions::AddMemoField(table, name, allowExisting);
        break;
    case DaoType::Boolean:
        GlobalDBFunctions::AddBoolField(table, name, false, allowExisting, false);
        break;
    case DaoType::Integer:
        GlobalDBFunctions::AddIntField(table, name, QVariant(), allowExisting, false);
        break;
    case DaoType::Long:
        GlobalDBFunctions::AddLngField(table, name, allowExisting, false, false);
        break;
    case DaoType::Single:
        GlobalDBFunctions::AddSngField(table, name, allowExisting, false);
        break;
    default:
        GlobalDBFunctions::AddDateField(table, name, allowExisting);
        break;
    }
}

// The catalogue entries whose panel values kv_labels holds, in display order.
QStringList LabelNutrientNames(const std::shared_ptr<Nutrients>& catalogue)
{
    QStringList names;
    if (!catalogue)
        return names;
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const NutrientRef& n = catalogue->items(i);
        if (n && n->IsMandatoryNutrient && n->IsEnabledForDB && n->IsEnabledForView)
            names << VariantConvert::Trim(n->ORIGINALNAME);
    }
    return names;
}

void BuildTable(MyDatabase& db, const QString& name, const std::vector<ColumnGroup>& groups,
                const QStringList& nutrientNames, bool isDeleteIfExists)
{
    if (isDeleteIfExists && db.TableDefs().Exists(name))
        db.TableDefs().Delete(name);
    const bool isOld = db.TableDefs().Exists(name);
    MyTableDef table = isOld ? db.TableDefs().Item(name) : db.CreateTableDef(name);
    for (const ColumnGroup& group : groups) {
        if (!group.testColumn) {
            // Every call: an entry that has become mandatory and enabled
            // since the table was made gets its columns now.
            for (const char* suffix : kNutrientSuffixes)
                for (const QString& nutrient : nutrientNames)
                    AddColumn(table, nutrient + QString::fromLatin1(suffix), DaoType::Text, kNutrientColumnSize, isOld);
            continue;
        }
        if (GlobalDBFunctions::FieldExists(table, QString::fromLatin1(group.testColumn)))
            continue;
        for (const LabelColumn& column : group.columns)
            AddColumn(table, QString::fromLatin1(column.name), column.type, column.size, isOld);
    }
    if (isOld)
        return;
    if (!DevEnvSwitch())
        return db.TableDefs().Append(table);
    // On a developer's machine a table that cannot be appended is passed
    // over; under the development environment a label nutrients table
    // refused for another reason than being there already is fatal.
    try {
        db.TableDefs().Append(table);
    } catch (const KvError& error) {
        if (name == kLabelNutrients && IDESwitch() && error.Number() != DaoErr::TableExists)
            WER::FatalError(QStringLiteral("DBC878374-") + QString::number(error.Number()), true);
    }
}

}  // namespace

void DBClass::CreateLabelInfoTables(MyDatabase& db, bool isDeleteIfExists)
{
    DebugMod::Proc trace(6221001);
    const QStringList nutrientNames = LabelNutrientNames(m_db ? Nutrients() : nullptr);
    BuildTable(db, kLabels, LabelsGroups(), nutrientNames, isDeleteIfExists);
    BuildTable(db, kLabelNutrients, LabelNutrientsGroups(), QStringList(), isDeleteIfExists);
}

bool DBClass::IsExistLabelInfoTables(MyDatabase& db)
{
    DebugMod::Proc trace(6221002);
    try {
        db.TableDefs().Item(kLabels);
        db.TableDefs().Item(kLabelNutrients);
        return true;
    } catch (const KvError& error) {
        // Only a missing table answers False; any other failure is taken
        // as tables that are there.
        return error.Number() != DaoErr::ItemNotFound;
    }
}
