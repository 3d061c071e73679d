// What each step code of the database utilities window runs, and the
// operations of this program that the codes name.

#include "postprocessing/DBUtilsFrm.h"

#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "dbtools/IDEHelper.h"
#include "platform/HandlerGuard.h"
#include "postprocessing/InlineRecipesManager.h"
#include "postprocessing/PostInterviewProcessingTasks.h"
#include "fooddescriptions/FDDBuilder.h"
#include "fooddescriptions/ImportEAN.h"
#include "fooddescriptions/ImportExport.h"
#include "fooddescriptions/TreeviewFrm.h"

#include <QHash>
#include <QPointer>

#include <map>

namespace {

using Step = DBUtilsFrm::Step;

// Gives the shared table from operation name to the callable that runs it. HasOperation,
// RegisterOperation and RunOperation all work on this one object through the returned reference,
// so a registration changes what later steps run.
QHash<QString, DBUtilsFrm::Operation>& Operations()
{
    // Filled once, at the first call. Later calls don't refill it, so a built-in entry that
    // RegisterOperation has replaced or removed stays that way until the program ends.
    static QHash<QString, DBUtilsFrm::Operation> operations = [] {
        QHash<QString, DBUtilsFrm::Operation> ops;
        // Wraps a parameterless member of PostInterviewProcessingTasks as an operation. The member
        // pointer is captured by value because the parameter is gone when the stored callable
        // runs. The step is ignored, so its questions and folder have no effect on these
        // operations.
        const auto task = [&ops](const char* name, void (PostInterviewProcessingTasks::*member)()) {
            ops.insert(QLatin1String(name), [member](DBUtilsFrm::StepContext& c, const Step&) { (c.tasks.*member)(); });
        };
        // The strings are the keys that CodeSteps and AllStepsGroups spell out again. The compiler
        // checks the member pointer but not the text, so a changed key has to be changed in all of
        // these places.
        task("FixQuarlNamesAndSourceID2", &PostInterviewProcessingTasks::FixQuarlNamesAndSourceID2);
        task("FixVollarnHHIDAnomalies", &PostInterviewProcessingTasks::FixVollarnHHIDAnomalies);
        task("FixVollarnTemplatesAnomaly", &PostInterviewProcessingTasks::FixVollarnTemplatesAnomaly);
        task("AppendInterviewNumberToName", &PostInterviewProcessingTasks::AppendInterviewNumberToName);
        task("ImportNewApprovedInterviews", &PostInterviewProcessingTasks::ImportNewApprovedInterviews);
        task("UpdateFoodNamesWithQLAndBrandFix", &PostInterviewProcessingTasks::UpdateFoodNamesWithQLAndBrandFix);
        task("patchmeasures", &PostInterviewProcessingTasks::patchmeasures);
        task("CreateLocalFoodsFromDocFoodDescriptions", &PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions);
        task("MoveFDDFoodsToSpecifiedFolder", &PostInterviewProcessingTasks::MoveFDDFoodsToSpecifiedFolder);
        task("UpdateMeasures", &PostInterviewProcessingTasks::UpdateMeasures);
        task("PatchCmCubed", &PostInterviewProcessingTasks::PatchCmCubed);
        task("GenerateDKAndOtherFoodWeightings", &PostInterviewProcessingTasks::GenerateDKAndOtherFoodWeightings);
        task("AppendDKQuantitiesAsCommonMeasures", &PostInterviewProcessingTasks::AppendDKQuantitiesAsCommonMeasures);
        task("GenerateDKQuantityEPWeights", &PostInterviewProcessingTasks::GenerateDKQuantityEPWeights);
        task("MatchCMDataFromWorkingDatabase", &PostInterviewProcessingTasks::MatchCMDataFromWorkingDatabase);
        task("MatchVCFDataFromWorkingDatabase", &PostInterviewProcessingTasks::MatchVCFDataFromWorkingDatabase);
        task("CreateCMFromVolumeForWholeFlagsInWorkingDunmoreDatabase", &PostInterviewProcessingTasks::CreateCMFromVolumeForWholeFlagsInWorkingDunmoreDatabase);
        task("AppendDocMeasuresEditableToMeasures", &PostInterviewProcessingTasks::AppendDocMeasuresEditableToMeasures);
        task("MapFDDFoodsToBaseFoods", &PostInterviewProcessingTasks::MapFDDFoodsToBaseFoods);
        task("ImportVollarnMappingVCFsAndCMsForVollarnBaseFoods", &PostInterviewProcessingTasks::ImportVollarnMappingVCFsAndCMsForVollarnBaseFoods);
        task("ImportVollarnMappingRecipes", &PostInterviewProcessingTasks::ImportVollarnMappingRecipes);
        task("PrepareTestDatabase", &PostInterviewProcessingTasks::PrepareTestDatabase);
        task("FixFolderForSupplementsAndMedicines", &PostInterviewProcessingTasks::FixFolderForSupplementsAndMedicines);
        task("ExtractSupplementsAndMedicines", &PostInterviewProcessingTasks::ExtractSupplementsAndMedicines);
        task("AddVCFFlagsWhereDocMeasuresNoteSpecifiesVolume",
             &PostInterviewProcessingTasks::AddVCFFlagsWhereDocMeasuresNoteSpecifiesVolume);
        task("AddVCFFlagsWhereRefMeasureIsVolume", &PostInterviewProcessingTasks::AddVCFFlagsWhereRefMeasureIsVolume);
        task("PatchAddedFatFoods", &PostInterviewProcessingTasks::PatchAddedFatFoods);
        task("ApplyFixForMeasurePortionsForRecipes", &PostInterviewProcessingTasks::ApplyFixForMeasurePortionsForRecipes);
        task("SetSupplementAndMedicineTo0", &PostInterviewProcessingTasks::SetSupplementAndMedicineTo0);
        task("UpdateUnknownVCFs", &PostInterviewProcessingTasks::UpdateUnknownVCFs);
        task("UpdateInvalidVolumeMeasures", &PostInterviewProcessingTasks::UpdateInvalidVolumeMeasures);
        task("CreateCMFromVolumeForWholeFlagsInVCF", &PostInterviewProcessingTasks::CreateCMFromVolumeForWholeFlagsInVCF);
        task("CalcWeights", &PostInterviewProcessingTasks::CalcWeights);
        task("AppendPastrelNutrientMappingsToDocFoodsFromRevisedMappingsDatabase",
             &PostInterviewProcessingTasks::AppendPastrelNutrientMappingsToDocFoodsFromRevisedMappingsDatabase);
        task("AppendVollarnNutrientMappingsToDocFoodsFromRevisedMappingsDatabase",
             &PostInterviewProcessingTasks::AppendVollarnNutrientMappingsToDocFoodsFromRevisedMappingsDatabase);
        task("FixIncorrectFoodIDDSIdProblemInDocFoods", &PostInterviewProcessingTasks::FixIncorrectFoodIDDSIdProblemInDocFoods);
        task("MoveRecipesToCorrectFolders", &PostInterviewProcessingTasks::MoveRecipesToCorrectFolders);
        task("GenerateExtendedNoteInfoForDocFoods", &PostInterviewProcessingTasks::GenerateExtendedNoteInfoForDocFoods);
        task("AutoFixAnthingElseKeywords", &PostInterviewProcessingTasks::AutoFixAnthingElseKeywords);
        // This is the one built-in operation that reads its step: the same name runs with another
        // question mask and target folder each time.
        ops.insert(QStringLiteral("ConvertAllInlineRecipesToStandardRecipes"), [](DBUtilsFrm::StepContext& c, const Step& s) {
            c.recipes.ConvertAllInlineRecipesToStandardRecipes(s.questions, s.folder, &c.progress);
        });
        ops.insert(QStringLiteral("ObfuscatedataCmd"),
                   [](DBUtilsFrm::StepContext& c, const Step&) { c.window.ObfuscatedataCmd(); });
        // The check's findings go into the task log, one line a row.
        ops.insert(QStringLiteral("FriedFoodsCheck"), [](DBUtilsFrm::StepContext& c, const Step&) {
            // The loop below writes the rows that FriedWithoutFat gives after this call, so the
            // check has to come first.
            c.recipes.FriedFoodsCheck(&c.progress);
            for (const InlineRecipesManager::FriedRow& row : c.recipes.FriedWithoutFat())
                c.tasks.WriteLogLine(QStringLiteral("Fried food without oil, margarine or butter after it:"),
                                     GlobalX::FormatAt(QStringLiteral("\"@\" row @"), c.database->DocName(row.id), row.seqNo),
                                     row.foodName);
        });
        // Takes nothing from the context: neither the window's database nor its progress display
        // is handed to the upgrade.
        ops.insert(QStringLiteral("UpgradeDatabaseTemplates"),
                   [](DBUtilsFrm::StepContext&, const Step&) { IDEHelper::UpgradeDatabaseTemplates(); });
        ops.insert(QStringLiteral("ReportRecipes"),
                   [](DBUtilsFrm::StepContext& c, const Step&) { c.database->ReportRecipes(); });
        return ops;
    }();
    return operations;
}

// The description tree window: one instance, bound to the utilities
// window's database and shown without an owner.
void OpenTreeviewFrm(DBUtilsFrm& window)
{
    // A QPointer turns null by itself when the window is destroyed, so the next opening makes a
    // new one instead of using a dangling pointer; a window that was only hidden is used again.
    static QPointer<TreeviewFrm> tree;
    if (!tree)
        tree = new TreeviewFrm();
    // Runs at each opening, not just after creation, so a reused window is bound to the database
    // the utilities window has now before it is shown.
    tree->Init(window.Database());
    tree->show();
    tree->raise();
}

// The food description mapping window, shown as it is: bound to the
// database of its last opening from the main window, or to none.
void OpenFDDBuilder(DBUtilsFrm& window)
{
    // The utilities window is hidden before the builder appears, and nothing in this function
    // shows it again.
    window.hide();
    FDDBuilder* builder = FDDBuilder::Instance();
    builder->show();
    builder->raise();
}

// The EAN tool, modal over this window and unloaded when it closes.
void OpenImportEAN(DBUtilsFrm& window)
{
    // The tool lives inside the lambda: exec blocks until the dialog is closed, and the tool is
    // destroyed right after. That also keeps the captured window reference valid for the whole
    // run.
    HandlerGuard::Run(QStringLiteral("DBUtilsFrm"), QStringLiteral("ImportEANCmd_Click"), [&window] {
        ImportEAN tool(&window);
        tool.exec();
    });
}

// The "Data Manager" with the keyword and product import of this window's
// database; unloaded when the import returns.
void OpenImportExport(DBUtilsFrm& window)
{
    // The host is a local object, so the import has to be finished when PerformAction returns;
    // nothing may keep a pointer to the host beyond that.
    HandlerGuard::Run(QStringLiteral("DBUtilsFrm"), QStringLiteral("ImportExportCmd_Click"), [&window] {
        ImportExport host(&window);
        host.PerformAction(&window, window.Database(), 0);
    });
}

// Gives the shared table from code to window opener. The codes it starts with, 2, 6, 8 and 9, have
// no case in CodeSteps and get an empty step list there.
std::map<int32_t, DBUtilsFrm::WindowOpener>& WindowOpeners()
{
    static std::map<int32_t, DBUtilsFrm::WindowOpener> openers{
        {2, OpenFDDBuilder}, {6, OpenTreeviewFrm}, {8, OpenImportEAN}, {9, OpenImportExport}};
    return openers;
}

// A step that needs only its name; the question mask stays 0 and the folder empty. The name isn't
// checked here against the operation table.
Step Named(const char* name)
{
    return Step{QLatin1String(name), 0, QString()};
}

// A step of the inline recipe conversion. The questions are a bit mask that InlineRecipesManager
// compares with the codes of each head row, and the folder is the one the recipes of this pass are
// saved in.
Step Recipes(int32_t questions, const char* folder)
{
    return Step{QStringLiteral("ConvertAllInlineRecipesToStandardRecipes"), questions, QLatin1String(folder)};
}

}  // namespace

// Turns a code into the steps to run, in list order. A code without a case gives an empty list,
// which is also the answer for codes that only open a window.
QList<DBUtilsFrm::Step> DBUtilsFrm::CodeSteps(int32_t code)
{
    switch (code) {
    case 0:
        return {Named("FixQuarlNamesAndSourceID2")};
    case 4:
        // Five passes over the marked rows, each with a mask of one bit and a folder of its own.
        // The conversion wants the codes to equal the mask, bit 512 aside, so a head with codes 10
        // (2 + 8) is taken by neither the first nor the second pass.
        return {Recipes(2, "Recipes-R1"), Recipes(8, "Recipes-R2"), Recipes(128, "Recipes-R3"),
                Recipes(4096, "Recipes-HowMade"), Recipes(1, "Recipes-Fat")};
    case 5:
        return {Named("ReportRecipes")};
    case 7:
        return {Named("UpgradeDatabaseTemplates")};
    case 10:
        return {Named("ObfuscatedataCmd")};
    case 12:
        return {Named("UpdateFoodNamesWithQLAndBrandFix")};
    case 13:
        return {Named("FriedFoodsCheck")};
    case 15:
        return {Named("CreateLocalFoodsFromDocFoodDescriptions")};
    case 20:
        return {Named("FixVollarnHHIDAnomalies")};
    case 21:
        return {Named("PatchCmCubed")};
    case 22:
        return {Named("UpdateMeasures")};
    case 23:
        return {Named("FixVollarnTemplatesAnomaly")};
    case 24:
        return {Named("MoveFDDFoodsToSpecifiedFolder")};
    case 26:
        return {Named("patchmeasures")};
    // Two codes for one operation, which code 120 also runs as its first step.
    case 30:
    case 220:
        return {Named("GenerateDKAndOtherFoodWeightings")};
    case 31:
        return {Named("AppendDKQuantitiesAsCommonMeasures")};
    case 32:
        return {Named("GenerateDKQuantityEPWeights")};
    case 40:
        return {Named("ImportVollarnMappingVCFsAndCMsForVollarnBaseFoods")};
    case 41:
        return {Named("MapFDDFoodsToBaseFoods")};
    case 42:
        return {Named("AppendVollarnNutrientMappingsToDocFoodsFromRevisedMappingsDatabase")};
    case 55:
        return {Named("AppendDocMeasuresEditableToMeasures")};
    // Runs the operations of codes 0, 20 and 23 in that order and then
    // AppendInterviewNumberToName, which no other code runs.
    case 101:
        return {Named("FixQuarlNamesAndSourceID2"), Named("FixVollarnHHIDAnomalies"),
                Named("FixVollarnTemplatesAnomaly"), Named("AppendInterviewNumberToName")};
    // Combines the operations of codes 12, 26, 15 and 22, in this order.
    case 110:
        return {Named("UpdateFoodNamesWithQLAndBrandFix"), Named("patchmeasures"),
                Named("CreateLocalFoodsFromDocFoodDescriptions"), Named("UpdateMeasures")};
    // Combines codes 30 and 32; the operation of code 31 isn't part of it.
    case 120:
        return {Named("GenerateDKAndOtherFoodWeightings"), Named("GenerateDKQuantityEPWeights")};
    case 210:
        // Mask 0 chooses the other rule of the conversion: the rows after a head decide instead of
        // its question codes, and heads with bit 1 set are left alone.
        return {Recipes(0, "Recipes-StirFry")};
    case 219:
        return {Named("UpdateUnknownVCFs")};
    case 441:
        return {Named("AppendPastrelNutrientMappingsToDocFoodsFromRevisedMappingsDatabase")};
    default:
        return {};
    }
}

// The titled groups of steps, built at the first call. The reference stays valid until the program
// ends, so callers may keep it.
const QList<DBUtilsFrm::Group>& DBUtilsFrm::AllStepsGroups()
{
    // The first group isn't the same as code 110: it begins with FixVollarnTemplatesAnomaly, and
    // patchmeasures runs before UpdateFoodNamesWithQLAndBrandFix, where code 110 has them the
    // other way round.
    static const QList<Group> groups{
        {QStringLiteral("step2: update food names with ql/brand"),
         {Named("FixVollarnTemplatesAnomaly"), Named("patchmeasures"), Named("UpdateFoodNamesWithQLAndBrandFix"),
          Named("CreateLocalFoodsFromDocFoodDescriptions"), Named("UpdateMeasures")}},
        {QStringLiteral("step2b: update food names with ql/brand"),
         {Named("AppendVollarnNutrientMappingsToDocFoodsFromRevisedMappingsDatabase"),
          Named("FixIncorrectFoodIDDSIdProblemInDocFoods")}},
        {QStringLiteral("integrate latest cm and vcf data"),
         {Named("MatchCMDataFromWorkingDatabase"), Named("MatchVCFDataFromWorkingDatabase")}},
        {QStringLiteral("set folders and map to 0 for supps & meds"),
         {Named("FixFolderForSupplementsAndMedicines"), Named("SetSupplementAndMedicineTo0")}},
    };
    return groups;
}

// True for built-in and for registered names alike. It tells whether RunOperation has something to
// call for a step of that name.
bool DBUtilsFrm::HasOperation(const QString& name)
{
    return Operations().contains(name);
}

// Adds an operation or replaces the one of that name, built-in ones included. An empty callable
// removes the entry instead, so the table never gets one from here that cannot be called.
void DBUtilsFrm::RegisterOperation(const QString& name, Operation operation)
{
    if (operation)
        Operations().insert(name, std::move(operation));
    else
        Operations().remove(name);
}

// Works like RegisterOperation, for window codes: a given opener is added or takes the place of
// the present one, and an empty one removes the code.
void DBUtilsFrm::RegisterWindow(int32_t code, WindowOpener opener)
{
    if (opener)
        WindowOpeners()[code] = std::move(opener);
    else
        WindowOpeners().erase(code);
}

namespace DBUtilsFrmDetail {

// Runs the registered operation of the step.
void RunOperation(DBUtilsFrm::StepContext& context, const DBUtilsFrm::Step& step)
{
    // The name has to be in the table, because value gives an empty callable for an unknown one.
    // It also gives a copy, so an operation can replace its own entry while it runs.
    Operations().value(step.name)(context, step);
}

// The window opener of a code, empty when none is registered.
DBUtilsFrm::WindowOpener WindowOf(int32_t code)
{
    // Uses find because the index operator of a map would add an empty opener for each unknown
    // code that is asked for.
    const auto it = WindowOpeners().find(code);
    return it == WindowOpeners().end() ? DBUtilsFrm::WindowOpener() : it->second;
}

}  // namespace DBUtilsFrmDetail
