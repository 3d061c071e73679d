#pragma once
// The batch post-processing steps of a survey database of recall interviews.
// The database utilities window makes one object per Run, gives it the
// database open in the main window and its progress bar through Init, calls
// one step or a series of steps and releases the object, which closes the
// task log "<database title>.log" beside the database.
//
// Steps work on the open database in place, in transactions they commit
// every few hundred rows; they catch no errors: an error ends the step and
// reaches the window, which rolls back what the step had not committed.
// The member definitions are split by topic: the frame and the shared text
// helpers here, the record repairs (PostInterviewProcessingTasksAnomalies.cpp)
// and the recall names, numbering and import
// (PostInterviewProcessingTasksRecalls.cpp); the food-row steps each in a
// file of their own, named in the sections below.

#include <QDate>
#include <QHash>
#include <QPair>
#include <QVariant>
#include <QString>

#include <array>
#include <memory>

class DBClass;
class MyDatabase;
class MyRecordset;
class ProgressReporter;
class QFile;
class RecipeInfoClass;
class QTextStream;

class PostInterviewProcessingTasks {
public:
    // The study or reference database the operation of that name reads on
    // this database, with what it is ("working database") in what; empty
    // when it reads none. The utilities window checks it is there before it
    // makes a backup for the step.
    QString StudyDatabaseOf(const QString& operation, QString* what = nullptr) const;
    PostInterviewProcessingTasks();
    // Closes the log.
    ~PostInterviewProcessingTasks();
    PostInterviewProcessingTasks(const PostInterviewProcessingTasks&) = delete;
    PostInterviewProcessingTasks& operator=(const PostInterviewProcessingTasks&) = delete;

    // Binds the object to the database and the progress bar and creates the
    // log anew (an earlier log of the database is replaced). A log that
    // cannot be created is raised (75) and no step can run.
    void Init(std::shared_ptr<DBClass> db, ProgressReporter& progress);
    // The log beside a database file: its folder, its title and ".log".
    static QString LogPath(const QString& databasePath);

    // ---- Record repairs (PostInterviewProcessingTasksAnomalies.cpp) ----------------
    // Checks every document against the study's interviews database
    // "vollarninterviews.mdb" beside the database: cleans household and
    // second ids and names, marks records without a known household "<I>",
    // on no interview date "<D>", unchecked ones of folders above 100 "##",
    // and logs interviewers, birth dates and duplicates.
    void FixVollarnHHIDAnomalies();
    // Moves the documents made from the template "_24hourrecall" onto
    // "24 hour recall" (both in the Templates folder).
    void FixVollarnTemplatesAnomaly();

    // ---- Recall names, numbering, import (PostInterviewProcessingTasksRecalls.cpp) ----
    // Takes the day codes and decorations off the names and second ids of
    // the recall documents of a Vollarn database.
    void FixQuarlNamesAndSourceID2();
    // Numbers the recalls of each SourceId in the order they were made:
    // "<household>:<second id>:<n>", and n into SourceId3.
    void AppendInterviewNumberToName();
    // Copies the interviews of the study database's "Approved" folder that
    // this database does not hold yet, with their food rows, into the folder
    // "Interviews"; committed every 200 interviews.
    void ImportNewApprovedInterviews();
    // The study database an import reads: title + "All.KVB" beside the
    // database ("pastrel24" for every "pastrel24..." title), found in its
    // folder whatever the letter case of its name.
    static QString StudyDatabasePath(const QString& databasePath);

    // ---- Food names and quantities (PostInterviewProcessingTasksNames.cpp) ----------
    // Folds each recall row's QL words and noted brand into its food
    // description "name,{ql}::brand" and keeps the columns FDDName and
    // Brand (added when missing, with InterviewQuestion) in step with it;
    // committed every 1000 rows.
    void UpdateFoodNamesWithQLAndBrandFix();
    // Rewrites every quantity text as amount, unit in one written form and
    // the recipe portion "<n>" at the end ("250 mls." -> "250 ml").
    void patchmeasures();

    // ---- Local foods (PostInterviewProcessingTasksLocalFoods.cpp) -----------------
    // Gives every recall food description a document of this database:
    // the one that bears it already, else a new local food or recipe, and
    // points the rows at it; committed every 200 rows.
    void CreateLocalFoodsFromDocFoodDescriptions();
    // Files the food description documents in "FDDFoods-DK",
    // "FDDFoods-Other" and "FDDFoods-Std".
    void MoveFDDFoodsToSpecifiedFolder();
    // The texts a description is looked up by in the matching data source, in
    // the order they are tried.
    static QStringList LocalFoodLookupTexts(const QString& main);
    // The folder of the food description documents a name belongs in.
    static QString FDDFolderOf(const QString& name);

    // ---- DK and other foods (PostInterviewProcessingTasksWeightings.cpp) ----------
    // Gives each DK and other food without rows the foods the survey
    // recorded under its keyword, weighted by their counts.
    void GenerateDKAndOtherFoodWeightings();
    // A measure "DK" for every food recorded with a DK quantity.
    void AppendDKQuantitiesAsCommonMeasures();
    // The weight of each "DK" measure: the mean of the food's known weights.
    void GenerateDKQuantityEPWeights();

    // ---- Measures and volume factors (PostInterviewProcessingTasksMeasures.cpp) ----
    // Volume factors from the "cm cubed" measure of the mapped food.
    void PatchCmCubed();
    // A measure, or the volume flag, for the unit of every recall row.
    void UpdateMeasures();
    // Measures and volume factors of the study's working database.
    void MatchCMDataFromWorkingDatabase();
    void MatchVCFDataFromWorkingDatabase();
    void CreateCMFromVolumeForWholeFlagsInWorkingDunmoreDatabase();
    // Replaces the measures that DocMeasuresEditable holds again by its rows.
    void AppendDocMeasuresEditableToMeasures();
    // Steps through the food documents with the mapping database open.
    void MapFDDFoodsToBaseFoods();
    // Steps with nothing to do.
    void ImportVollarnMappingVCFsAndCMsForVollarnBaseFoods() {}
    void ImportVollarnMappingRecipes() {}
    void PrepareTestDatabase() {}
    // The working database of measures and volume factors of the study.
    QString WorkingDatabasePath(bool volumeStep) const;

    // ---- Supplements and medicines (PostInterviewProcessingTasksSupplements.cpp) ----
    // Files the foods whose names hold a supplement or medicine keyword in
    // "Supplements" or "Medicines" (a medicine keyword wins).
    void FixFolderForSupplementsAndMedicines();
    // Makes the folders "Supplements", "Medicines" and "Vitamins" and steps
    // through the documents without changing them.
    void ExtractSupplementsAndMedicines();
    // The volume flag (VolumeML 1) for the foods of measures made from a
    // volume ("$VOL=...$") that have no VolumeML yet.
    void AddVCFFlagsWhereDocMeasuresNoteSpecifiesVolume();
    // Reads the foods of the recall rows measured by a volume; writes nothing.
    void AddVCFFlagsWhereRefMeasureIsVolume();
    // Steps with nothing to do.
    void PatchAddedFatFoods() {}
    void ApplyFixForMeasurePortionsForRecipes() {}
    // The documents of "Supplements" and "Medicines" weigh nothing: method 2,
    // a flagged volume factor of 0 g and their weighed measures at 0 g.
    void SetSupplementAndMedicineTo0();

    // ---- Volume factors and volume measures (PostInterviewProcessingTasksVolumes.cpp) ----
    // A flagged volume factor takes the mean factor of the documents whose
    // name has the same first term.
    void UpdateUnknownVCFs();
    // A shape measure of unknown weight that reads as no valid shape takes
    // the mean weight of one unit as the food's recall rows used it.
    void UpdateInvalidVolumeMeasures();
    // A measure weighing the VolumeG of a food whose notes say "$whole", for
    // each volume or shape unit its recall rows use.
    void CreateCMFromVolumeForWholeFlagsInVCF();
    // The grams of the quantity and of its "<how much>" part of the rows of
    // bread, roll and pizza foods, in WeightByFMB and WeightByHowMuch.
    void CalcWeights();

    // ---- Recipe mappings (PostInterviewProcessingTasksMappings.cpp) ----------------
    // Each recipe of a Pastrel study takes the ingredients of the reference
    // food it is named after, or one row of the food it maps to.
    void AppendPastrelNutrientMappingsToDocFoodsFromRevisedMappingsDatabase();
    // Each recipe of a Vollarn study takes the rows of its namesake in the
    // revised mappings database.
    void AppendVollarnNutrientMappingsToDocFoodsFromRevisedMappingsDatabase();
    // Rows whose data-source ids name another food or none are put right by
    // their names.
    void FixIncorrectFoodIDDSIdProblemInDocFoods();
    // The measures of the open database take the weights of their twins in
    // the table PastrelRecipes of the study's second database.
    void MoveRecipesToCorrectFolders();
    // The texts a recipe is looked up by in the matching data source: the
    // whole name, then its name part in four forms (no "_" form for a DK or
    // other food).
    static QStringList MappingLookupTexts(const QString& name);
    // The names a description is looked up by in the reference database.
    static QStringList ReferenceLookupTexts(const QString& main);

    // ---- Note fields (PostInterviewProcessingTasksNotes.cpp) -----------------------
    // The note entries "ANYTHING_ELSE" and "HOW_MUCH" of every row into the
    // columns AnythingElse and HowMuch (added when missing, with
    // AnythingElseKeyword); both cleared first.
    void GenerateExtendedNoteInfoForDocFoods();
    // AnythingElseKeyword: the words of AnythingElse that the food's name
    // does not hold.
    void AutoFixAnthingElseKeywords();
    // The text with "/" and every word-break character as a blank and runs
    // of blanks as one; not trimmed.
    static QString NormaliseWordBreaks(const QString& text);

    // ---- Shared helpers --------------------------------------------------------
    // Cuts a recall food description "name,{ql}::brand" into its parts,
    // each trimmed; a ",[" part ends the name.
    static void SplitDescription(const QString& description, QString& ql, QString& name, QString& brand);
    static QString GetDescriptionName(const QString& description);
    static QString GetDescriptionQL(const QString& description);
    static QString GetDescriptionBrand(const QString& description);
    // The text before the first comma; the whole text without one.
    static QString FirstTerm(const QString& text);
    // Reads the entry "tag:value;" out of a note; value is not trimmed,
    // rest is the note without the entry. Without an entry value is "" and
    // rest the whole text.
    static void ExtractTaggedValue(const QString& tag, const QString& text, QString& rest, QString& value);
    // Appends "<long date>: a b c" to the log.
    void WriteLogLine(const QString& a, const QString& b, const QString& c);
    // While the log is held its lines wait in memory: a step run to count
    // what it changes, rolled back and run again to be kept, logs once.
    void HoldLog();
    // Writes the held lines and stops holding.
    void WriteHeldLog();
    // Forgets the held lines and stops holding.
    void DropHeldLog();
    // Whether a description's food keyword (its first term) is one for
    // which names keep their QL words, or their brand; a "dk" or "other"
    // term of the name makes both true.
    static bool IsQLKeywordFood(const QString& description);
    static bool IsBrandKeywordFood(const QString& description);
    static bool HasOtherTerm(const QString& description);
    static bool HasDKTerm(const QString& description);
    // "referencedata" in the database's folder (not checked to exist).
    QString GetReferenceDataFolder() const;
    // Whether the trimmed text is digits only (and not empty).
    static bool IsAllDigits(const QString& text);
    // The number inside an id with a recall-day marker ("d1-1234",
    // "1234(d2)", "1234d2", "1234x1"); "" for any other form.
    static QString ExtractNumericId(const QString& text);

    // The id of the folder of that name, made when the database has none.
    static int32_t FolderOrNew(DBClass& db, const QString& name);

    // The file of that name in the folder, its letter case as the folder
    // has it; folder + "/" + name when no file matches.
    static QString FileInFolder(const QString& folder, const QString& name);

    // The first of table and its columns that db lacks, as "table" or
    // "table.column"; "" when it has them all. Work that reads the columns
    // of a file made elsewhere checks them first: the access layer takes a
    // missing one for a broken database and ends the program.
    static QString MissingColumn(MyDatabase& db, const QString& table, const QStringList& columns);

    std::shared_ptr<DBClass> Database() const { return mDB; }

private:
    // The local document of one description; its id, or -1 when it could
    // not be saved (reported by name).
    int32_t MakeLocalDocument(const QString& description, int32_t foodTemplate, int32_t recipeTemplate,
                              const std::array<int32_t, 4>& folders, MyRecordset& newRows, DBClass* reference);
    // The volume factor the "cm cubed" measure of the mapped food implies.
    void GetCmCubedWeight(int32_t docId, float& volumeML, float& weightG, bool& found);
    // Adds a DocMeasures row to the open table; a Null weight is unknown.
    static void AddMeasureRow(MyRecordset& table, int32_t id, const QString& measure, const QVariant& weight,
                              const QString& description);
    // Rewrites the weight (unknown stored as Null) and description of the
    // current measure row.
    static void SetMeasureRow(MyRecordset& rs, float weight, const QString& description);
    // Updates each measure row of rs from its twin found by twinSql (bound
    // to the twin document's id and the measure) in the database work.
    void MatchMeasureRows(MyRecordset& rs, DBClass& work, const QString& twinSql);
    // Adds a measure of each volume or shape unit that the recall rows of a
    // flagged food use, weighing the flagged document's VolumeG; flagged
    // holds per lower-case name the VolumeG and the notes.
    void AddWholeFlagMeasures(const QHash<QString, QPair<QVariant, QString>>& flagged);
    // The mapping key the reference database holds for the first of the
    // texts it has a document of; "" when none.
    static QString ReferenceMapTo(DBClass& reference, const QString& main);
    // Adds the rows of a recipe document: the ingredients of recipe, or one
    // row of 100 g of the mapped food.
    static void AddMappedRows(MyRecordset& rows, int32_t id, RecipeInfoClass* recipe, const QString& mapTo);
    // Opens a further food database of the study for the length of a step;
    // null, reported by name, when it is missing or does not open.
    std::shared_ptr<DBClass> OpenStudyDatabase(const QString& path, const QString& what);
    // Opens the study database an operation reads (StudyDatabaseOf), or
    // tells that it is missing or cannot be opened and gives null.
    std::shared_ptr<DBClass> OpenStudyDatabaseOf(const QString& operation);

    std::shared_ptr<DBClass> mDB;
    std::shared_ptr<DBClass> mWorkDB;
    ProgressReporter* mProgress = nullptr;
    std::unique_ptr<QFile> mLogFile;
    std::unique_ptr<QTextStream> mLog;
    bool mHoldLog = false;
    QStringList mHeldLog;
};
