// The measure and volume tools of the database utilities window: the
// amounts, units and volumes of every food row and the shape volumes of the
// household measures ("Calc VCF From CM"), and the measures of the phone
// diary app for the foods of the patch table vcfpatch ("iphone cm builder").

#include "postprocessing/DBUtilsFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"
#include "nutrition/ShapeParser.h"
#include "postprocessing/PostInterviewProcessingTasks.h"

#include <QPushButton>

namespace {

// One measure of the phone diary app: its name and millilitres, and whether
// the millilitres are shown in the name.
struct AppMeasure {
    // The leading @ of the names in kAppFlags is part of the text and is stored with the measure.
    const char* name;
    float ml;
    bool withVolume;
};

// The app measures each flag of vcfpatch asks for, in the order they are made.
struct AppFlag {
    // The flag is also the name of the column in vcfpatch, both when the columns are checked and
    // when a row is read.
    const char* flag;
    // An initializer_list doesn't own its elements. They last here because kAppFlags is a constant
    // at namespace scope that is initialised directly from braces; a list assigned later from a
    // temporary would dangle.
    std::initializer_list<AppMeasure> measures;
};

// Drives both the column check and the making of the measures. Flags add up: a food with usecup
// and useglass gets four measures, one cup and three glasses.
const AppFlag kAppFlags[] = {
    {"usecup", {{"@cup", 250, false}}},
    {"usetsp", {{"@tsp", 5, false}}},
    {"useglass", {{"@small glass", 175, true}, {"@medium glass", 275, true}, {"@large glass", 375, true}}},
    {"usewineglass",
     {{"@small wine glass", 100, true}, {"@medium wine glass", 150, true}, {"@large wine glass", 275, true}}},
    {"UsebeerMeasures",
     {{"@can", 375, true}, {"@middy", 285, true}, {"@pint", 570, true}, {"@schooner", 425, true}, {"@stubby", 375, true}}},
    {"usenipmeasures", {{"@shot", 30, false}}},
    {"IsLiquid", {{"@mL", 1, false}}},
};

// Marks the rows made by the app measure builder in their Description. The delete in
// BuildAppMeasures spells the same marker inside its SQL text, so the two have to change together
// or earlier rows would stay beside the new ones.
const QString kAppMarker = QStringLiteral("$PLG$");

// The columns "Calc VCF From CM" keeps in DocFoods, with their types.
struct VolumeColumn {
    const char* name;
    int type;
};
// These types have to agree with the Add calls in CalcDocFoodVolumes; otherwise the next run would
// reject the columns that this tool made itself.
constexpr VolumeColumn kRowVolumeColumns[] = {
    {"Amount", DaoType::Single}, {"Measure", DaoType::Text}, {"Volume", DaoType::Single}, {"IsShape", DaoType::Boolean}};

// A column kept from an earlier run must have the type the tool writes: one
// of another type is named before anything changes.
void RequireColumnType(const MyTableDef& table, const QString& column, int type)
{
    // A missing column passes, since it is still to be added.
    if (GlobalDBFunctions::FieldExists(table, column) && GlobalDBFunctions::GetFieldType(table, column) != type)
        Err::Raise(ErrNo::InvalidCall, QStringLiteral("DBUtilsFrm"),
                   GlobalX::FormatAt(QStringLiteral("The column @ of the table @ has another type than the volume tools "
                                                    "write: nothing was changed"),
                                     column, table.name()));
}

}  // namespace

// Adds the result columns to DocFoods if needed and then fills them for every row from the text in
// Qty.
void DBUtilsFrm::CalcDocFoodVolumes()
{
    DebugMod::Proc trace(28103001);
    {
        MyTableDef table = m_database->DB()->TableDefs().Item(QStringLiteral("DocFoods"));
        // All four columns are checked before the first is added, so a wrong type in the last one
        // still finds the table unchanged.
        for (const VolumeColumn& column : kRowVolumeColumns)
            RequireColumnType(table, QLatin1String(column.name), column.type);
        // Volume is the test for the whole set, so the four columns have to be added together.
        if (!GlobalDBFunctions::FieldExists(table, QStringLiteral("Volume"))) {
            GlobalDBFunctions::AddSngField(table, QStringLiteral("Amount"), true, false);
            GlobalDBFunctions::AddTextField(table, QStringLiteral("Measure"), QString(), 50, true, false);
            GlobalDBFunctions::AddSngField(table, QStringLiteral("Volume"), true, false);
            GlobalDBFunctions::AddBoolField(table, QStringLiteral("IsShape"), false, true, false);
        }
    }
    const std::shared_ptr<Measures> household = m_database->Measures();
    // The rows are written in one transaction: a failure leaves no half
    // filled columns behind.
    m_database->BeginTrans();
    const auto rs = m_database->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        float amount = 0;
        QString unit;
        CalcFunctions::ParseQuantity(GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Qty"))), amount, unit);
        // The volume stays unknown unless a branch below sets it. A listed household measure that
        // isn't a volume keeps it unknown.
        float volume = CalcFunctions::kUnknown;
        bool isShape = false;
        const int16_t index = household->Find(unit);
        // Only a unit the household measures don't list is tried as a shape. The parser is new for
        // each row, so nothing carries over from the row before.
        if (index < 0) {
            ShapeParser parser;
            parser.SetMeasure(unit);
            volume = parser.Volume();
            isShape = !CalcFunctions::IsUnknown(volume);
        } else if (household->isvolume(index)) {
            // This is the volume of one unit, not of the amount eaten: with a cup of 250, a
            // quantity of 2 cups gives Amount 2 and Volume 250.
            volume = household->convfactor(index);
        }
        rs->Edit();
        GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("Amount")), amount);
        GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("Volume")), volume);
        GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Measure")), unit);
        GlobalDBFunctions::SetBoolField(rs->Fields().Item(QStringLiteral("IsShape")), isShape);
        rs->Update();
    }
    rs->CloseRS();
    m_database->CommitTrans();
}

// Fills Volume in DocMeasures from the measure text alone. The household measures aren't asked
// here, so a text the shape parser gets no volume from has the unknown value written.
void DBUtilsFrm::CalcMeasureVolumes()
{
    DebugMod::Proc trace(28103002);
    {
        MyTableDef table = m_database->DB()->TableDefs().Item(QStringLiteral("DocMeasures"));
        // The type is checked while the table is still unchanged.
        RequireColumnType(table, QStringLiteral("Volume"), DaoType::Single);
        GlobalDBFunctions::AddSngField(table, QStringLiteral("Volume"), true, false);
    }
    m_database->BeginTrans();
    const auto rs = m_database->OpenRecordset(QStringLiteral("SELECT * FROM DocMeasures"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        ShapeParser parser;
        parser.SetMeasure(GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Measure"))));
        rs->Edit();
        GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("Volume")), parser.Volume());
        rs->Update();
    }
    rs->CloseRS();
    m_database->CommitTrans();
}

void DBUtilsFrm::vcfcalccmd_Click()
{
    // Each of the two has a transaction of its own, DocFoods first. An error in the first keeps
    // the second from starting.
    RunCommand(m_vcfCalcCmd->text(), true, [this] {
        CalcDocFoodVolumes();
        CalcMeasureVolumes();
    });
}

// Adds one measure row for a document, with its weight worked out from the millilitres and the
// density in grams per millilitre.
void DBUtilsFrm::AddAppMeasure(MyRecordset& rs, int32_t docId, const QString& name, float volumeMl, float density,
                               bool withVolume)
{
    const float weight = CalcFunctions::MultiplyValues(volumeMl, density);
    // With the volume shown, "@small glass" and 175 become "@small glass (175mL)".
    const QString measure =
        withVolume ? name + QStringLiteral(" (") + QString::number(volumeMl) + QStringLiteral("mL)") : name;
    rs.AddNew();
    GlobalDBFunctions::SetLngField2(rs.Fields().Item(QStringLiteral("Id")), docId);
    GlobalDBFunctions::SetStrField(rs.Fields().Item(QStringLiteral("Measure")), measure);
    GlobalDBFunctions::SetStrField(rs.Fields().Item(QStringLiteral("Description")), kAppMarker);
    GlobalDBFunctions::SetAmountField(rs.Fields().Item(QStringLiteral("EPWeight")), weight);
    rs.Update();
}

// Replaces the app measures of the database with those the flags in vcfpatch ask for.
void DBUtilsFrm::BuildAppMeasures()
{
    DebugMod::Proc trace(28103003);
    // The earlier app measures go only when the new ones can be made.
    QStringList columns{QStringLiteral("Id")};
    // The column list comes from kAppFlags, so a flag added there is checked here too.
    for (const AppFlag& flag : kAppFlags)
        columns << QLatin1String(flag.flag);
    const QString missing = PostInterviewProcessingTasks::MissingColumn(*m_database->DB(), QStringLiteral("vcfpatch"), columns);
    if (!missing.isEmpty()) {
        GlobalX::ShowWarning(GlobalX::FormatAt(QStringLiteral("The database @ has no @: the app measures were left as "
                                                              "they were."),
                                               m_database->databasepath(), missing));
        return;
    }
    // The delete and the new rows share one transaction, so the earlier measures are given up only
    // when the new ones are complete.
    m_database->BeginTrans();
    m_database->Execute(QStringLiteral("delete from docmeasures where description like '*$PLG$*' "));
    const auto measures = m_database->OpenRecordset(QStringLiteral("DocMeasures"), 0);
    // The inner join leaves out patch rows whose Id has no document, so no measure is made for a
    // food that doesn't exist.
    const auto patches = m_database->OpenRecordset(
        QStringLiteral("SELECT vcfpatch.*, Documents.IsLiquid AS DocIsLquid, Documents.VolumeML, Documents.VolumeG") +
            QStringLiteral(" FROM vcfpatch INNER JOIN Documents ON vcfpatch.Id = Documents.Id"),
        0);
    for (; !patches->IsEOF(); patches->MoveNext()) {
        const int32_t id = patches->FValueLng(QStringLiteral("Id"), 0);
        // Grams per millilitre, from the document's own pair of values: 206 g for 200 mL give
        // 1.03, and the cup of 250 mL then weighs 257.5.
        const float density = CalcFunctions::DivideValues(
            GlobalDBFunctions::ReadAmountField(patches->Fields().Item(QStringLiteral("VolumeG"))),
            GlobalDBFunctions::ReadAmountField(patches->Fields().Item(QStringLiteral("VolumeML"))));
        for (const AppFlag& flag : kAppFlags) {
            // A flag without a value counts as not set.
            if (!GlobalDBFunctions::ReadBoolField(patches->Fields().Item(QLatin1String(flag.flag)), false))
                continue;
            for (const AppMeasure& measure : flag.measures)
                AddAppMeasure(*measures, id, QLatin1String(measure.name), measure.ml, density, measure.withVolume);
        }
    }
    patches->CloseRS();
    measures->CloseRS();
    m_database->CommitTrans();
}

void DBUtilsFrm::IPhoneCMBuilder_Click()
{
    RunCommand(m_iphoneCMBuilder->text(), true, [this] { BuildAppMeasures(); });
}

// Multiplies the factor of a household measure by the quantity. The result is unknown when no
// database is open or the name isn't listed.
float DBUtilsFrm::MeasureGrams(const QString& name, float quantity) const
{
    if (!m_database || !m_database->DB())
        return CalcFunctions::kUnknown;
    const std::shared_ptr<Measures> household = m_database->Measures();
    const int16_t index = household->Find(name);
    return index < 0 ? CalcFunctions::kUnknown : CalcFunctions::MultiplyValues(household->convfactor(index), quantity);
}
