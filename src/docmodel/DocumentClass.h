#pragma once
// One document of the open food database (a food, recipe, food record,
// menu, template...) while some part of the program works on it: a document
// window's host, a report, a publisher, an importer or a batch tool makes
// one, binds it to the open database, opens or starts a document, reads and
// changes it, and saves it back. Nothing is written when it is released.
//
// Everything the document holds, apart from its name, id, folder and its
// new and file flags, lives in one store of named values (NamedValues); the
// typed properties and the row readers and writers are views onto it. A
// typed property reads its value and converts it by one fixed rule (text
// joined to ""; a Boolean with a default when it does not convert; 32-bit
// integers with the missing-integer sentinel or a default; amounts with
// -32); a write stores its argument with its own type, and every write
// marks the document modified.
//
// A save is one transaction: the Documents row is stamped, every child row
// of the document deleted, the row and the child tables written again from
// the values. A save that fails rolls back, so the database is as it was,
// and the document stays open and modified.
//
// The document asks whoever holds it for the work only its window can do:
// the quantity search runs in the food-items grid, so FindQty raises
// RequestFindQty to the document's host. The arguments are references that
// the handler fills in, so a handler must be connected directly (the default
// connection within the user-interface thread); a queued connection cannot
// carry them.
//
// One header; members are defined by topic:
//   DocumentClass.cpp           the object, the store, binding and identity
//   DocumentClassValueNames.cpp the names of values addressed by number
//   DocumentClassOpenSave.cpp   open, save, save as, the child rows, the column writers
//   DocumentClassRecordRow.cpp  the Documents row: record and ingredient-statement columns
//   DocumentClassSettingsRow.cpp the Documents row: template, person, calculation, label, serving
//   DocumentClassRecord.cpp     record, person, interview and status properties
//   DocumentClassLabelling.cpp  labelling values, label groups, name variants
//   DocumentClassFoods.cpp      the food-item rows (DocFoods)
//   DocumentClassGridColumns.cpp the grid's columns and cell formats
//   DocumentClassOverrides.cpp  measures and nutrient overrides
//   DocumentClassMappings.cpp   calculation methods and mapped foods per nutrient group
//   DocumentClassGoalsTabs.cpp  goals, the window's tabs, and their small members
//   DocumentClassLabelNutrients.cpp label nutrients and characterising ingredients
//   DocumentClassFiles.cpp      the first version's document files, the recovery copy
//   DocumentClassAnalysis.cpp   analysis and recalculation; serving, yield, volume, density
//   DocumentClassMeasures.cpp   measures and ingredient information copied from a food

#include "core/TextDictionary.h"
#include "data/CommittedState.h"
#include "docmodel/LegacyDocumentFile.h"
#include "docmodel/NamedValues.h"
#include "nutrition/Composition.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DBClass;
class DocumentDatabaseControl;
class KvError;
class MaxGoalsView;
class MinGoalsView;
class MyField;
class MyRecordset;
class NutList;
class OpenDocument;
class ReferenceValuesView;

class DocumentClass : public QObject
{
    Q_OBJECT
public:
    explicit DocumentClass(QObject* parent = nullptr);
    ~DocumentClass() override;

    // ---- The named values -----------------------------------------------------
    // The value stored under the name (case ignored); Null when the name was
    // never written. Objects come back shared, anything else as a copy.
    QVariant DataProperty(QStringView name) const;
    // Marks the document modified, then stores the value (Null included).
    void SetDataProperty(const QString& name, const QVariant& value);
    // Some value was written since the document was last opened.
    bool IsModified() const { return mModified; }

    // The name of a value addressed by number (0 to 74; 29 has none). A
    // number without a name is a fault of the program ("DOC9378475").
    static QString ValueNameByNumber(int32_t number);
    // The date an empty date column loads as (day 0, 30 December 1899): a
    // person without a date of birth holds it, and it saves back as a date.
    static QDateTime DateZero();

    // ---- The database the document is bound to -------------------------------
    // The control the document was bound through; null after SetDB2. The
    // control belongs to the form that holds the document and outlives it.
    DocumentDatabaseControl* DB() const { return mDBCC; }
    // The database the document reads and writes.
    std::shared_ptr<DBClass> db2() const { return mDB; }
    // Binds through a control: the database is the control's (none for a
    // null control).
    void SetDB(DocumentDatabaseControl* db);
    // Binds to a database without a control.
    void SetDB2(std::shared_ptr<DBClass> db);

    // ---- Identity ---------------------------------------------------------------
    int32_t docid() const { return mDocID; }
    bool isnew() const { return mIsNew; }
    void Setisnew(bool value) { mIsNew = value; }
    bool IsFile() const { return mIsFile; }
    QString FilePath() const { return mFilePath; }
    // The name reaches the database at the next save.
    QString DocName() const { return mDocName; }
    void SetDocName(const QString& name) { mDocName = name; }
    int32_t folderid() const { return mFolderID; }
    void Setfolderid(int32_t id) { mFolderID = id; }
    // A saved document in the Templates folder of the control it was bound
    // through; never for a document bound without a control.
    bool istemplate() const;
    bool IsReadOnly() const;
    // "DocType" as a 16-bit number; 2 when it is Null.
    int32_t doctype() const;
    // Whether the document is being taken as an interview; every open clears it.
    bool IsInterviewMode() const { return mIsInterviewMode; }
    void SetIsInterviewMode(bool value) { mIsInterviewMode = value; }

    // ---- Open, save, save as --------------------------------------------------
    // Whether the stored document now differs from what this copy last read
    // or saved of it: another copy, or a command of this one (a link update,
    // an import), changed it since. False for a new document, a file and a
    // document the database no longer holds.
    bool IsStoredChanged();
    // Opens the stored document docid, or with isnew starts a new one from
    // it. Without IsFullRead the optional sections are skipped; such a
    // document cannot be saved. An id that does not exist leaves the object
    // as it was and answers False.
    void OpenDoc(int32_t docid, bool isnew, bool IsFullRead, bool& success);
    // The read of a document for its label: what the label reads of it (its
    // Documents row, its template's columns and tabs, its panel and its
    // characterising ingredients), without what only a document window or
    // a calculation held in memory reads (the grid's columns, the food
    // items, measures, overrides, mappings and goals: the calculation of
    // the stored document reads those rows itself). documentRow, where the
    // caller holds the document's Documents row (a selection of its
    // columns, standing on it), is read instead of the table. Such a
    // document cannot be saved either.
    void OpenDocForLabel(int32_t docid, bool& success, MyRecordset* documentRow = nullptr);
    // Writes the document under its own id, or as a new row when it is new
    // (under PreferredDocId when that is not 0 and still free). A failed
    // save leaves the database as it was, tells the user and answers False.
    // AllowDuplicates has no effect.
    void Save(bool& success, bool AllowDuplicates, bool& IsUpdateDocHistory, int32_t& PreferredDocId);
    // Writes the document as name in folderid: over the document of that
    // name in that folder, or as a new document. Callers first set DocName
    // and folderid to the same name and folder: the row is written from them.
    void SaveAs(const QString& name, int32_t folderid, bool& success);
    // Rows a window keeps with the document in tables of its own: written by
    // Save and SaveAs after the document's rows, inside the same transaction,
    // while docid already reads the id being written. An error fails the save.
    void SetExtraRowsWriter(std::function<void()> writer) { mExtraRowsWriter = std::move(writer); }

    // ---- Files ------------------------------------------------------------------
    // Reads a document file of the program's first version (KVD a food
    // record, KVR and KVF a recipe) as a new document of the matching
    // template. An extension of another kind or a database without the
    // template tells the user and answers False. A file that cannot be read
    // to its end raises its error (source "Kalorvane.Document") and leaves
    // the document as it was. Such a document is stored with SaveAs.
    void OpenFile(const QString& path, bool isnew, bool& success);
    // Writes every named value with the document's id to the recovery copy
    // at path: a new file that replaces the old one only once it is whole.
    // A label-nutrient list is written as its array of ids; a value with no
    // stored form raises an error and leaves the old copy as it was.
    void xxAutoSaveWriteToFile(const QString& path) const;

    // ---- The open document ----------------------------------------------------
    // The document's rows, serves, yield, overrides, goals and person as its
    // windows show and change them: made on first use, loaded from the
    // values then, and kept for as long as the document.
    OpenDocument& Open();

    // ---- Analysis -----------------------------------------------------------------
    // Makes the analysis current: the host's when it hands one back through
    // RequestAnalysis; otherwise, once per opening, the document's own
    // calculation of its stored food items, whose error code is handed back
    // in errorCode (the nutrients are then unknown). A host's analysis leaves
    // errorCode alone.
    void Recalc(int16_t& errorCode);
    // The analysis after a Recalc: the object itself, shared with callers.
    CompositionRef Analysis();
    // The ingredient list of the analysis.
    IListRef IList();
    // The totals the food-items grid last stored; null until it stores some.
    CompositionRef GetCalculatedAnalysis() const { return mCalculatedAnalysis; }
    void SetCalculatedAnalysis(CompositionRef analysis) { mCalculatedAnalysis = std::move(analysis); }
    // While the grid loads the rows, the totals it stored show every nutrient
    // unknown; a document with none yet gets empty totals of the kind doctype.
    void ForgetCalculatedAnalysis(int16_t doctype);
    // The grid's totals start again, empty, of the kind doctype.
    void StartCalculatedAnalysis(int16_t doctype);
    CompositionRef Analysis2() const { return mCalculatedAnalysis; }
    // Raises AnalysisChanged for the views that show the analysis.
    void AdviseAnalysisChanged();
    // Removes the stored analyses of a food or recipe document; writes none.
    void UpdateDocAnalysis(int32_t& docid);
    // Always False; writing has no effect.
    bool IsForceBackgroundCalc() const { return false; }
    void SetIsForceBackgroundCalc(bool) {}

    // ---- Serving, yield, volume and density -----------------------------------------
    // The serving is stated either as a number of serves ("NumServes") or
    // as a serve weight; the other of the pair is derived from the weight of
    // the analysis. Quotients that fail are -32. A missing or non-numeric
    // stored value raises the conversion error.
    bool IsNumberOfServes() const;
    float NumberOfServes();
    float servewt();
    float ServeVolume();
    float VolumeG() const;
    float VolumeML() const;
    // Grams per millilitre.
    float Density() const;
    float ServesPerPack() const;
    // False when missing or not a Boolean.
    bool IsLiquid() const;

    // ---- Measures and ingredient information from a food -------------------------
    // Takes over the measures of the food (a data-source key or a document
    // id), with its volume figures, edible portion, liquid flag and default
    // measure (none from a document); each measure's description names the
    // food, after Source when that is not "". RecoverHiddenMeasures drops
    // the "_" that hides a measure. Unknown figures, and a food without
    // measures, leave the document's values as they were.
    void SetMeasuresTo(const QString& foodid, const QString& Source, bool RecoverHiddenMeasures);
    // Takes over how a food of a data source is declared in ingredient
    // statements.
    void SetIListInfo(const QString& foodid);
    // The saved documents that use this one as a food with the measure,
    // keyed by id, each with where it is used, by document name. Empty for
    // a new document or a blank measure.
    TextDictionary MeasureUsage(const QString& measure) const;
    // Whether two measure names are one measure as the document stores them:
    // the table keys measures by name without regard to case, and trailing
    // blanks are no part of a name.
    static bool SameMeasureName(const QString& a, const QString& b);

    // ---- Record, person, interview and status ---------------------------------
    QString UserID() const;
    void SetUserID(const QString& value);
    QString userid2() const;
    void Setuserid2(const QString& value);
    QString Description() const;
    void SetDescription(const QString& value);
    QString FirstName() const;
    void SetFirstName(const QString& value);
    // A value that is not a number (a missing one included) raises 13.
    int32_t InterviewType() const;
    void SetInterviewType(int32_t value);
    int32_t InterviewScript() const;
    void SetInterviewScript(int32_t value);
    // A missing value raises 94.
    bool AllowFoodSelectionsFromDatasources() const;
    void SetAllowFoodSelectionsFromDatasources(bool value);
    // The template's id when held as a 32-bit integer; -1 for anything else.
    int32_t BasedOnTemplateID() const;
    // A missing value raises 94.
    QDateTime DateCreated() const;
    QDateTime DateLastModified() const;
    QString UserName() const;
    // Element 1 of the person array; without an array raises 13.
    QString Gender() const;
    // The workflow status keeps nothing: it reads Unknown (0). Writing it on
    // a saved document touches its row and announces a change; on a
    // document that was never saved it does nothing.
    int32_t CurrentStatus() const { return 0; }
    void SetCurrentStatus(int32_t status);
    QString CurrentStatusStr() const;
    QString CurrentStatusInfoMsg() const;
    QDateTime StatusDateLastModified() const;
    QString StatusLastModifiedUserName() const;

    // ---- Labelling values -------------------------------------------------------
    QString ServingSizeDescription() const;
    void SetServingSizeDescription(const QString& value);
    QString LabelName() const;
    void SetLabelName(const QString& value);
    QString StorageInstructions() const;
    void SetStorageInstructions(const QString& value);
    QString PreparationInstructions() const;
    void SetPreparationInstructions(const QString& value);
    QString LabelFootnotes() const;
    void SetLabelFootnotes(const QString& value);
    QString LabelDescription() const;
    void SetLabelDescription(const QString& value);
    QString IngredientStatementOverride() const;
    void SetIngredientStatementOverride(const QString& value);
    QString CountryOfOrigin() const;
    void SetCountryOfOrigin(const QString& value);
    QString DeclarationName() const;
    // The compound-ingredient statement for 5 % or more of a product.
    QString CompoundIngredientStatementGE5() const;
    bool IsShowServeSizeInNIP() const;
    void SetIsShowServeSizeInNIP(bool value);
    bool IsShowServesPerPackInNIP() const;
    void SetIsShowServesPerPackInNIP(bool value);
    bool IsShowPerServeInNIP() const;
    void SetIsShowPerServeInNIP(bool value);
    bool IsShowDIInNIP() const;
    void SetIsShowDIInNIP(bool value);
    bool IsShowPer100gInNIP() const;
    void SetIsShowPer100gInNIP(bool value);
    bool IsShowPer100mlInNIP() const;
    void SetIsShowPer100mlInNIP(bool value);
    bool IsAutoUseDocNameInCI() const;
    void SetIsAutoUseDocNameInCI(bool value);
    bool IsShowPomra() const;
    void SetIsShowPomra(bool value);
    // Every document read from the database has it; a missing value raises 94.
    bool IsShowInIngredientStatement() const;
    void SetIsShowInIngredientStatement(bool value);
    // Grams; -32 when missing, not a number or negative.
    float LabelNetWeight() const;
    void SetLabelNetWeight(float value);
    // -99999999 unless held as a 16- or 32-bit integer.
    int32_t LabelShelfLife() const;
    void SetLabelShelfLife(int32_t value);
    int32_t LabelSecondaryShelfLife() const;
    void SetLabelSecondaryShelfLife(int32_t value);
    int32_t LabelShelfLifeType() const;
    void SetLabelShelfLifeType(int32_t value);
    int32_t CountryOfOriginStatementType() const;
    void SetCountryOfOriginStatementType(int32_t value);
    // Never 0 for a document read from the database ("DocC878374").
    int32_t IngredientType() const;
    // The label groups, stored as names each followed by ";".
    TextDictionary IngredientGroups() const;
    void SetIngredientGroups(const TextDictionary& groups);
    // Adds the singular and plural of every name, then every name so far
    // between "<" and ">", each form only when the dictionary lacks it.
    static void AddNameVariants(TextDictionary* names);

    // ---- Label nutrients and characterising ingredients ------------------------
    // The stored names in a dictionary that ignores case, with every name
    // variant added when IsAllForms. Two stored names that differ only in
    // case give one key, the first.
    TextDictionary BaseCharacterisingIngredients(bool& IsAllForms) const;
    // The same with IsAllForms read as False first and the variants added
    // after: the form the label and the reports use.
    TextDictionary CharacterisingIngredientsWithAutoNames(bool& IsAllForms) const;
    // Stores the dictionary's keys in its order; an empty one stores none.
    void SetBaseCharacterisingIngredients(const TextDictionary& ingredients);
    // The characterising components the label declares: the document's own
    // list, so changes to it change the document; a new empty list, not
    // stored, when the document has none.
    std::shared_ptr<NutList> CharacterisingComponentsDefs() const;
    void SetCharacterisingComponentsDefs(std::shared_ptr<NutList> list);
    // The label nutrients chosen beyond the mandatory ones: the document's
    // own list; a new empty list, not stored, when the document has none.
    std::shared_ptr<NutList> NutLabelDefs() const;
    // Stores the list and forgets the panel list NutLabelDefs2 built.
    void SetNutLabelDefs(std::shared_ptr<NutList> list);
    // The panel's nutrients in label order: each top-level label nutrient
    // that is mandatory or chosen and enabled for view and database, each
    // followed by its own such children, depth first. Built once and kept
    // until the document is opened again or NutLabelDefs is written;
    // callers share the list and must not change it.
    std::shared_ptr<NutList> NutLabelDefs2();

    // ---- Calculation methods and mapped foods ------------------------------------
    // Groups of nutrients whose analysis can come from elsewhere: 1 the
    // whole document, 2 glycemic index, 4 amino acids, 8 carotenoids, 16
    // flavonoids, 32 fatty acids. Methods: 0 from the ingredients, 1 the
    // mapped food's values, 2 zero, 3 unknown.
    int32_t CalcMethod() const;
    QString MappedToID() const;
    int16_t GICalcMethod() const;
    QString MappedGIToID() const;
    // The method and the mapped food of a group from 2 to 32; group 1 is read
    // through CalcMethod and MappedToID ("DBC1111381-1"), any other code is
    // a fault of the program ("DBC943438-" and the code).
    int32_t CalcMethod2(int32_t group) const;
    QString MappedToID2(int32_t group) const;
    // Writes accept group 1 as well.
    void SetCalcMethod2(int32_t group, int32_t method);
    void SetMappedToID2(int32_t group, const QString& foodKey);
    // Adds the row of one group to DocOverrideMappings; a method of 0 needs
    // no row, and a food is kept only for method 1.
    void SetDocOverrideMapping(int32_t docid, int16_t overridetype, int32_t method, const QString& maptofoodid);

    // ---- Goals and tabs -----------------------------------------------------------
    // Each view made, unbound, on first read and kept. The document never
    // binds them: the document window binds views of its own.
    std::shared_ptr<ReferenceValuesView> RDIS();
    std::shared_ptr<MinGoalsView> mingoals();
    std::shared_ptr<MaxGoalsView> maxgoals();
    float MinGoal(int32_t nutid);
    float MaxGoal(int32_t nutid);
    // Always 1; writing has no effect. The "Style" value is another thing.
    int32_t Style() const { return 1; }
    void SetStyle(int32_t) {}
    // Whether tab 1, the food-items tab, shows; the value must be an array
    // (every full open sets one).
    bool IsFoodItemsGridTabVisible() const;
    bool IsTabVisible(int32_t tab) const;
    int32_t Icon() const;
    void SetIcon(int32_t icon);

    // ---- Members no part of the program calls yet --------------------------------
    // True for every tab but 6, the goals tab.
    static bool IsTabVisibleByDefault(int32_t tab);
    static QObject* EmptyObject1();
    static QObject* EmptyObject2();
    static QObject* EmptyObject3(const QVariant& a, const QVariant& b, const QVariant& c);
    static QString EmptyText();
    // Retired texts: reaching one is a fault of the program ("KVCC827387").
    static QString RetiredText1();
    static QString RetiredText2();
    // The text without its carriage-return and line-feed pairs.
    static QString RemoveLineBreaks(const QString& text);
    static QString NotesText();
    static QString TabName(int32_t tab);
    // Retired: reaching it is a fault of the program ("KVCC7676").
    int32_t TemplateFolderID() const;
    // Does nothing: the goals grid stores its goals before a save.
    void GoalsGrid_Change();

    // ---- Requests to the host -------------------------------------------------
    // Asks the host for the quantity of the ingredient in row IngredRowNum
    // that makes nutrient nutid reach NutVal. success starts False; what the
    // handler writes into the arguments reaches the caller. A host that does
    // not answer the request is a fault of the program ("DOC837484737").
    void FindQty(int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success);

    // ---- Small services of the row readers and writers -----------------------
    // A new document id, 1024 to 2142999999.
    static int32_t NewDocumentID();
    // Null for Null and for blank text; otherwise the trimmed text.
    static QVariant TrimToNull(const QVariant& value);
    // The revision of the installed data source; 0 when none is installed.
    static int32_t DataSourceRevision(int32_t dsId);
    // The default data source of food rows for a country calling code; Null
    // for a country without one.
    static QVariant DataSourceIdForCountry(int32_t countryCode);
    // The nutrient id a child row names; none, with a logged warning, for
    // a row another program wrote without one, which the open leaves out.
    static std::optional<int32_t> RowNutrientId(const QVariant& value, const QString& table, int32_t docid);

Q_SIGNALS:
    // The host has every pane store its value into the document.
    void RequestUpdate(DocumentClass* Doc, bool& IsUpdated);
    // The host may hand back the analysis it has.
    void RequestAnalysis(DocumentClass* Doc, CompositionRef& Analysis);
    // The handler searches, sets success, and sets IsProcessed True.
    void RequestFindQty(int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success, bool& IsProcessed);
    void AnalysisChanged();

private:
    // ---- The store --------------------------------------------------------------
    void ResetValues();
    QString TextValue(QStringView name) const;
    bool BooleanValue(QStringView name, bool defaultValue) const;
    int32_t SentinelLongValue(QStringView name) const;
    float AmountValue(QStringView name) const;

    // ---- Files --------------------------------------------------------------------
    // The values the whole file sets; raises the file's error.
    LegacyDocumentFile::Contents ReadLegacyDocumentFile(const QString& path);

    // ---- Analysis -------------------------------------------------------------------
    void CalculateItself(int16_t& errorCode);

    // ---- Open and save -----------------------------------------------------------
    // The state every open starts from.
    void BeginOpen(int32_t docid, bool isnew, bool IsFullRead);
    void LoadDocumentRows(int32_t docid, bool IsFullRead, bool& success, bool isLoadFoodRows);
    // The columns of the document's own Documents row; templateId its template.
    void LoadDocumentRow(MyRecordset& rs, bool IsFullRead, int32_t& templateId, bool& success);
    void SetOpenedName(int32_t docid, bool isnew);
    bool CanSave();
    bool BeginSave();
    // Whether another copy of the program saved the document since this
    // one read or saved it: its stored rows differ from those this copy
    // knew, or its stamp moved on by a rename; stored receives the stamp it
    // left, storedRows the digest of its rows. Asked inside the save's
    // transaction, where nobody can save it meanwhile.
    bool SavedByAnotherSince(int32_t id, QDateTime& stored, QByteArray& storedRows);
    // What another copy did to the document's row since this copy read it:
    // a delete or a move to Deleted Items (and with renames, a rename)
    // comes back as the question to ask, with what a Yes does; with
    // renames, a name, folder or description the user left unchanged here
    // is taken as stored, unasked.
    QString OthersChangeQuestion(int32_t id, std::function<void()>& onYes, bool renames);
    void KeepStoredRowValues();
    void NoteKnownRowValues();
    void WriteExtraRows(int32_t id);
    void RollBackSave(const KvError& error);
    void TellSaveFailed(const KvError& error);
    void SaveDocumentRows(int32_t& id);
    void DeleteDocumentRows(int32_t id);
    void MarkModifiedByClient(int32_t id);
    // The saved row is a template's: it names no template or itself, or it
    // lies in the Templates folder. Templates alone keep tabs and cell formats.
    bool IsTemplateRow(MyRecordset& rs) const;

    // ---- The child rows ------------------------------------------------------------
    // Each writer adds the document's rows from its values (the old rows are
    // deleted by then); each reader sets the values from the rows.
    void SaveFoodRows(int32_t id);
    void LoadFoodRows(int32_t docid, bool isLoadFoodRows);
    void SaveGridColumns(int32_t id);
    void SaveCellFormats(int32_t id, bool isTemplateRow);
    void SaveTemplateColumnWidths(int32_t id, bool isTemplateRow);
    void LoadGridColumns(int32_t docid, int32_t templateId);
    void SaveMeasures(int32_t id);
    void SaveOverrides(int32_t id);
    void LoadMeasures(int32_t docid);
    void LoadOverrides(int32_t docid);
    void SaveOverrideMappings(int32_t id);
    void LoadOverrideMappings(int32_t docid);
    void SaveGoals(int32_t id);
    void SaveTabs(int32_t id, bool isTemplateRow);
    void LoadGoals(int32_t docid);
    void LoadTabs(int32_t templateId);
    void SaveLabelNutrients(int32_t id);
    void SaveCharacterisingIngredients(int32_t id);
    void LoadLabelNutrients(int32_t docid);
    void LoadCharacterisingIngredients(int32_t docid);
    // The tab's element of IsTabVisible as stored; False when the value is
    // not an array.
    QVariant TabVisibility(int32_t tab) const;
    void AddLabelChildren(int32_t parent, NutList& list, const NutList& defs);
    // Draws random ids until one is free (at most 100 tries, "DC89798797").
    int32_t FreeDocumentId(int32_t candidate);
    void AddDocumentRow(int32_t id, const QString& name, int32_t folderId, const QDateTime& created);
    bool DocumentExists(int32_t id) const;
    // -1 when there is no such document.
    int32_t DocumentFolder(int32_t id) const;
    QString DocumentName(int32_t id) const;

    // ---- The Documents row ---------------------------------------------------------
    // Null stays Null.
    static QVariant Negation(const QVariant& value);
    void LoadText(MyRecordset& rs, const QString& column, const QString& value);
    void SaveText(MyRecordset& rs, const QString& column, QStringView value);
    void LoadStampColumns(MyRecordset& rs);
    void ReadBackStamps(MyRecordset& rs);
    void LoadRecordColumns(MyRecordset& rs);
    void LoadLabelDateAndOrigin(MyRecordset& rs);
    void InferIngredientType();
    void LoadPersonInfo(MyRecordset& rs);
    void LoadSettingsColumns(MyRecordset& rs, int32_t& templateId);
    void LoadMoisture(MyRecordset& rs);
    void CheckTemplate(MyRecordset& rs, int32_t& templateId, bool& success);
    void RefuseTemplate(int32_t& templateId, bool& success);
    void LoadTemplateColumns(int32_t templateId, bool& success);
    void SaveStampColumns(MyRecordset& rs);
    void SaveRecordColumns(MyRecordset& rs);
    void SaveCalculationColumns(MyRecordset& rs);
    void SaveIngredientStatementColumns(MyRecordset& rs);
    void SaveLabelDateAndOrigin(MyRecordset& rs);
    void SaveSettingsColumns(MyRecordset& rs, int32_t id);
    void SavePersonInfo(MyRecordset& rs);
    void SavePublishingColumns(MyRecordset& rs);
    // kind: the row's column kinds (text, amount, Boolean, shown Boolean).
    void SaveByKind(MyRecordset& rs, const QString& column, const QVariant& value, int kind);

    // ---- Column writers --------------------------------------------------------------
    // Each asserts that the value is of a kind the column takes.
    static void WriteTextValue(MyField field, const QVariant& value);
    static void WriteBooleanValue(MyField field, const QVariant& value);
    static void WriteAmountValue(MyField field, const QVariant& value);
    static void WriteIntegerValue(MyField field, const QVariant& value);
    static void WriteLongValue(MyField field, const QVariant& value);

    NamedValues mProps;
    QString mDocName;
    int32_t mDocID = 0;
    int32_t mFolderID = 0;
    bool mIsNew = false;
    bool mIsFile = false;
    QString mFilePath;
    DocumentDatabaseControl* mDBCC = nullptr;
    std::shared_ptr<DBClass> mDB;
    bool mModified = false;
    // Opened without the full read: a save would lose the rows not read.
    bool mIsPartlyRead = false;
    // What the document's stored rows held when this copy last read or
    // saved them: any other save since changes it, however soon after.
    QByteArray mStoredRowsDigest;
    // The file's commits and this connection's changes when that digest was
    // taken: while they stay, nobody wrote the rows since, and a save reads
    // them only once, after its writes.
    CommittedState mDigestState;
    // The name, folder and description as this copy last read or saved
    // them: what the user changed here is what differs from them.
    QString mStoredName;
    int32_t mStoredFolderID = 0;
    QString mStoredDescription;
    std::function<void()> mExtraRowsWriter;
    // Never set: nothing opens a document in interview mode.
    bool mIsInterviewMode = false;
    // The analysis last produced by Recalc, and its error flag.
    CompositionRef mAnalysis;
    int16_t mCalcError = 0;
    // The analysis the food-items grid last stored in the document.
    CompositionRef mCalculatedAnalysis;
    // Built on first use; emptied at every open.
    std::shared_ptr<NutList> mLabelNutsCache;
    std::shared_ptr<MinGoalsView> mMinGoals;
    std::shared_ptr<MaxGoalsView> mMaxGoals;
    std::shared_ptr<ReferenceValuesView> mRDIs;
    std::unique_ptr<OpenDocument> mOpen;
};
