#pragma once
// The synchronisation window: one run that brings the ingredients, recipes
// or items of a linked outside application (LinkAppClass) into the food
// database as documents. The outside application's tables are attached to
// the food database as linked tables for the run and detached after it; an
// Access file of the outside application is read through the converter's
// SQLite copy, so the link always reaches a SQLite file.
//
// What it protects: every step runs in a transaction of its own that Cancel
// (or closing the window) rolls back whole, and an outside database that is
// missing, cannot be read or lacks a table is named to the user before
// anything is written. An error during a step rolls that step's transaction
// back, detaches the outside tables and names the file and the error.
//
// One header; members are defined by topic:
//   LinkDataForm.cpp             the window, the run's frame, attaching and
//                                detaching, transactions, events
//   LinkDataFormKitchenHand.cpp  the KitchenHand and CaterWare steps
//   LinkDataFormBPix.cpp         the B-Pix steps

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

class DBClass;
class LinkAppClass;
class MyDatabase;
class MyRecordset;
class ProgressBarEx;
class ProgressPane;
class QPushButton;

class LinkDataForm : public QDialog
{
    Q_OBJECT
public:
    // The module name of the window's error reports.
    static const QString kModule;
    // The description every document a run makes carries.
    static const QString kLinkedItemDescription;
    // Told after a run that added ingredients or items.
    static const QString kNewIngredientsMessage;
    // The Tools menu's command that maps the new ingredients, as the menu
    // names it: the messages point the user to it.
    static const QString kMapCommand;

    explicit LinkDataForm(QWidget* parent = nullptr);
    ~LinkDataForm() override;

    // Shows the window above every other, without taking the focus.
    void ShowOnTop();
    // One run for the open database db over the outside database file at
    // LinkDatabase; IsUpdated tells whether a row of db was written. B-Pix
    // links run the item steps, every other link the ingredient and recipe
    // steps.
    void Synch(DBClass& db, const QString& LinkDatabase, bool IsUpdateAll, bool& IsUpdated);
    // Attaches the table SourceTable of the file named by the Connect text
    // sourcedb (";DATABASE=<path>") as LinkedTable, replacing any table
    // definition of that name.
    static void LinkTable(MyDatabase& db, const QString& LinkedTable, const QString& sourcedb,
                          const QString& SourceTable);
    // The name of a linked document: the trimmed name, then " (code)" when
    // the trimmed code is not empty (Null counts as empty).
    static QString FormatLinkedName(const QVariant& name, const QVariant& code);
    // Disables the window and every control on it.
    void DisableUI();
    // Attaches every table of the link type from the outside database file
    // (through the SQLite copy of an Access file) and checks that each has
    // the columns the run reads; the error names what is missing.
    static void AttachOutsideTables(MyDatabase& db, const QString& LinkDatabase, int32_t linkType);
    // Detaches the tables of the link type (B-Pix's for a type of none of
    // the others).
    static void DetachOutsideTables(MyDatabase& db, int32_t linkType);

    ProgressPane* ProgressP() const { return m_progressP; }
    ProgressBarEx* Progress() const { return m_progress; }
    QPushButton* CancelCmd() const { return m_cancelCmd; }
    bool IsCancelRequested() const { return m_isCancelRequested; }
    bool IsDataChanged() const { return m_isDataChanged; }

    // Tests watch the run at every point where it lets events through: the
    // step's name and the records it has done.
    using EventObserver = std::function<void(const QString& step, int32_t records)>;
    void SetEventObserver(EventObserver observer) { m_observer = std::move(observer); }

protected:
    // Closing the window stops the run as Cancel does.
    void closeEvent(QCloseEvent* event) override;

private:
    class StepTransaction;

    // The two runs.
    void SynchKHOrCW(DBClass& db, const QString& LinkDatabase, bool IsUpdateAll, bool& IsUpdated);
    void SynchBPix(DBClass& db, const QString& LinkDatabase, bool IsUpdateAll, bool& IsUpdated);

    // The run's start: its tasks listed, the window shown and the outside
    // tables attached; False (the user told) when they could not be.
    bool StartRun(MyDatabase& connection, const QString& taskLabels, const QString& LinkDatabase, int32_t linkType);
    // The run's end: the outside tables detached and the window hidden,
    // then the news of committed new ingredients. Nothing after an error,
    // whose handling did that and told the user.
    void EndRun(MyDatabase& connection, int32_t linkType, bool newIngredientsCommitted);
    // Attaching: every table of the link type, or none (the user is told
    // why, naming the file, and False comes back).
    bool LinkTables(MyDatabase& db, const QString& LinkDatabase, int32_t linkType);
    void UnlinkTables(MyDatabase& db, int32_t linkType);
    // Runs the steps of one run; an error rolls back the open step, detaches
    // the tables and is told to the user naming the file.
    void RunSteps(DBClass& db, const QString& LinkDatabase, int32_t linkType, const std::function<void()>& steps);

    // KitchenHand and CaterWare.
    int32_t GetLinkFolderId(DBClass& db, const QString& folderName);
    void AddNewIngredients(DBClass& db, int32_t linkType, bool& added);
    void UpdateIngredients(DBClass& db, int32_t linkType, bool IsUpdateAll);
    void AddNewRecipes(DBClass& db, int32_t linkType);
    void UpdateRecipeItems(DBClass& db, int32_t linkType, bool IsUpdateAll);
    void NoteMissingIngredient(MyRecordset& recipe, MyRecordset& item, int32_t line, int32_t linkType);
    // The rows of one of the link's queries, its values bound.
    std::shared_ptr<MyRecordset> OpenQuery(DBClass& db, int16_t query, int32_t linkType, bool IsUpdateAll,
                                           qint64 recipeId = 0) const;

    // B-Pix.
    void AddFoldersFromItemClasses(DBClass& db, int32_t linkType);
    void AddNewItems(DBClass& db, int32_t linkType, bool& added);
    void UpdateBillsOfMaterials(DBClass& db, int32_t linkType, bool IsUpdateAll);
    int32_t NewLinkedDocumentId(DBClass& db);

    // Documents a run made before runs marked them carry the linked-item
    // description and the id (or, for B-Pix, the code) the run gave them:
    // they are marked as the link's now, so that no run takes another
    // document with that id or code for one.
    void MarkEarlierDocuments(DBClass& db, int32_t linkType);
    // The id a new linked document gets: wanted when no document has it,
    // else a new one, and the end message says that the outside row
    // arrived beside the document that has it.
    int32_t FreeDocumentId(DBClass& db, int32_t wanted, const QString& origin, const QString& name);
    // A line of the run's end message, given once.
    void Note(const QString& text);
    // The folder the items of a class go into.
    static QString ClassFolderName(DBClass& db, const QVariant& itemClass);

    // Shared by the steps.
    static const QString kIngredientTemplate;
    static const QString kRecipeTemplate;
    // The serve type every linked recipe and item gets.
    static const QString kServeType;
    // Linked ingredients take their composition from the food they are
    // mapped to, once the mapping tool gives them one.
    static constexpr int16_t kMappedCalcMethod = 1;
    // The updates let events through every this many records.
    static constexpr int32_t kEventInterval = 10;
    static QVariant Field(MyRecordset& rs, const char* name);
    static void Set(MyRecordset& rs, const char* name, const QVariant& value);
    // Sets a field the database's food list shows (a document's name or
    // folder); a value that differs from the stored one marks the step's
    // documents changed.
    void SetListed(MyRecordset& document, const char* name, const QVariant& value);
    // The template document named name in the templates folder; null when
    // there is none.
    static std::shared_ptr<MyRecordset> OpenTemplate(DBClass& db, const QString& name);
    // A new Documents row filled with every column of the template, not
    // yet saved.
    static std::shared_ptr<MyRecordset> AddFromTemplate(DBClass& db, MyRecordset& templ);
    // The template new ingredients and items are made from: the ingredient
    // template, else the recipe template. Without either the window hides,
    // missingMessage is shown and the run stops (null comes back).
    std::shared_ptr<MyRecordset> OpenItemTemplate(DBClass& db, const QString& missingMessage);
    // A new linked document made from the template, with its id, name and
    // folder and the linked description, not yet saved.
    std::shared_ptr<MyRecordset> AddLinkedDocument(DBClass& db, MyRecordset& templ, const QVariant& id,
                                                   const QVariant& name, int32_t folder);
    // The document id, which the run has made before; its absence is an
    // internal error reported under assertCode.
    static std::shared_ptr<MyRecordset> OpenLinkedDocument(DBClass& db, int32_t id, const QString& assertCode);
    // Saves a new or edited linked document with its stored composition
    // cleared, and closes it.
    void SaveLinkedDocument(DBClass& db, MyRecordset& document);
    // A food item of a linked recipe or product: the amount in the unit of
    // the food's "*"-measure ("2 *kg").
    static void AddFoodItem(DBClass& db, MyRecordset& foods, const QVariant& id, int16_t seqNo, const QVariant& foodId,
                            const QVariant& amount, const QVariant& unit, const QVariant& foodName);
    // Stores a "*"-measure of the document, with its weight when given, else
    // with the weight of its unit's fixed size when the row has none yet.
    void StoreMeasure(DBClass& db, int32_t id, const QString& measure, const QVariant& epWeight);
    // The weight in grams of one "*"-measure whose unit has a fixed size:
    // a household weight unit's own weight, a volume unit's by the
    // document's density; Null for every other measure.
    static QVariant FixedUnitWeight(DBClass& db, int32_t id, const QString& measure);
    // The progress bar over count records, shown when there are any.
    void StartProgress(int32_t count);
    // One record done: the bar moves and every interval-th record lets
    // events through.
    void StepProgress(const QString& step, int32_t interval);
    void LetEventsThrough(const QString& step, int32_t records);
    void ShowAndPaint();
    void Handle(const char* routine, const std::function<void()>& body);

    ProgressPane* m_progressP;
    ProgressBarEx* m_progress;
    QPushButton* m_cancelCmd;
    bool m_isDataChanged = false;
    // The open step added, renamed or reweighed documents: its commit marks
    // the database changed.
    bool m_documentsChanged = false;
    bool m_isCancelRequested = false;
    std::unique_ptr<LinkAppClass> m_appLink;
    // The transaction of the step in progress, rolled back by an error.
    StepTransaction* m_openStep = nullptr;
    // What the end message tells besides the new ingredients.
    QStringList m_notes;
    // The names of the ingredients the run added, and of those committed.
    QStringList m_newIngredients;
    QStringList m_committedIngredients;
    EventObserver m_observer;
};
