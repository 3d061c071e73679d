#pragma once
// The database control: the way every window, pane, dialog and wizard
// reaches the open food database. A control is bound to one database path;
// it holds the DBClass that has that database open and shares it with every
// other live control bound to the same path (compared without regard to
// case), so that several controls on one path see one open database. The
// main window carries the one instance, named "DB", binds it at start-up and
// unbinds it (which closes the database) when it unloads.
//
// Most members forward to the held database. While none is held they fall
// into three kinds: guarded ones answer a fixed safe result (-1 for ids,
// "?" for names, False, empty text, none, -32 for nutrient values) and do
// nothing else; asserting ones (docid, DocExists, FolderExists2) are a fatal
// report "DBCC56565"; the rest raise "object not set" (91), as callers use
// them only while a database is held.
//
// Every live control is in the program-wide list of database controls
// (DatabaseControls), from its creation to its end.
//
// Panes of the control's window whose DataSource names it (BoundPane) are
// reloaded whenever it binds or refreshes.
//
// One header; members are defined by topic:
//   DBCC.cpp            binding and sharing by path, the list of live
//                       controls, refresh and the bound panes
//   DBCCForwarders.cpp  the members forwarded to the database
//   DBCCCalc.cpp        calculation and per-database user settings
//   DBCCTableCopy.cpp   table copy, field lists, file replacement, measures
//   DBCCDialogs.cpp     the document Open and Save As dialogs
//   DBCCTools.cpp       the import, export and publishing tools
//   DBCCLinks.cpp       the link to an outside recipe or catering system
// A group whose file does not exist yet is declared ahead of the work that
// defines it, and nothing calls its members yet.

#include "core/NonVisualControl.h"
#include "core/TextDictionary.h"
#include "data/DBClass.h"
#include "data/DatabaseControls.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "nutrition/Composition.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <optional>

class MyDatabase;
class MyRecordset;
class MyTableDef;
class Nutrients;
class QWidget;
class kvsdrv;
class ReferenceSource;
class RetentionFactorProfile;

class DBCC : public NonVisualControl, public DocumentDatabaseControl, public DatabaseControlEntry
{
    Q_OBJECT
public:
    // The module name of the control's error reports.
    static const QString kModule;
    // The error a command that needs an open database shows without one.
    static const QString kNoDatabase;

    explicit DBCC(QObject* parent = nullptr);
    ~DBCC() override;

    // ---- Binding and identity (DBCC.cpp) --------------------------------------------
    // The path the control is bound to; "" while unbound. It changes only
    // when a bind succeeds or the control is unbound.
    QString databasepath() const override { return mDatabasePath; }
    QString path() const { return mDatabasePath; }
    // Binds the control to the path: the database a live control holds on
    // that path is shared, otherwise it is opened. A database that does not
    // open leaves the control as it was (the open tells the user why). ""
    // unbinds and closes the database, also when other controls share it.
    // Sends "Updating interfaces", reloads the bound panes and sends
    // "Interface updates complete"; an error is a fatal report.
    void Setdatabasepath(const QString& New_DatabasePath);
    void Setpath(const QString& New_DatabasePath) { Setdatabasepath(New_DatabasePath); }
    // The held database; null while unbound.
    std::shared_ptr<::DBClass> DBClass() const override { return mDBClass; }
    // Holds a database opened elsewhere, bound to its path, without the
    // bind's messages or reloads; null unbinds without closing.
    void SetDBClass(std::shared_ptr<::DBClass> db);
    // True while unbound or the held database is closed (for good, or for a
    // command that opens it again), else the held database's iserror.
    bool iserror() const;
    // Refreshes the held database (its data sources, all of them with
    // IsRefreshServer) and reloads the bound panes of every live control on
    // its path, or of every live control with IsRefreshServer. Does nothing
    // while unbound.
    void Refresh(bool IsRefreshServer);
    // Reloads the panes bound to this control.
    void RefreshBoundControls();
    // False after DisableUI.
    bool Enabled() const { return mEnabled; }
    // Disables the control; it holds no controls of its own.
    void DisableUI();
    // Kept for the interface; does nothing.
    void CreateKVZDatabase() {}

    // ---- Forwarded to the database (DBCCForwarders.cpp) -----------------------------
    // Guarded: the answer while unbound follows each.
    int32_t DeletedItemsFolderID() const;          // -1
    int32_t templatesfolderid() const override;    // -1
    int32_t StartUpTemplateID() const;             // -1
    // The id as a Long; an empty text (not -1) while unbound.
    QVariant PublishID() const;
    bool IsAllowSelectionFromDataSources() const;  // False
    bool IsAllowSelectionFromDatabase() const;     // False
    bool IsReadOnly() const;                       // False
    QString DocName(int32_t ID) const;             // "?"
    QString FolderName(int32_t ID) const;          // "?"
    TextDictionary GetTemplates(int32_t doctype) const;  // empty
    std::shared_ptr<MyDatabase> DB() const;        // null
    std::shared_ptr<::Nutrients> Nutrients() const;  // null
    std::shared_ptr<::ReferenceSource> ReferenceSource() const;  // null
    // Runs one action statement, failing on any error; nothing while unbound.
    void Execute(const QString& sql);
    // Builds the food names list again when the database changed (or when
    // forced); IsRefreshed tells whether it did. Nothing while unbound.
    void RefreshFoodNamesList(bool ForceFullRefresh, bool& IsRefreshed);

    // Asserting: a fatal report "DBCC56565" while unbound.
    int32_t docid(const QString& DocName, std::optional<int32_t> folderid = std::nullopt);
    bool DocExists(int32_t docid);
    bool FolderExists2(int32_t folderid);

    // Unguarded: callers use them while a database is held.
    int32_t FolderIdFromName(const QString& FolderName);
    // newfoldername receives the name stored, newfolderid the new id; the
    // folder-changed event is raised.
    void FolderAddNew(QString& newfoldername, int32_t& newfolderid, const QString& basename);
    bool IsPublishedDatabase() const;
    void EmptyCache();
    QString DataSourceFoodID(const QString& foodName, const QString& dataSource);
    void MarkDatabaseChanged();
    bool FolderExists(const QString& folderName);
    void DeleteFolderContents(int32_t folderId, bool& allDeleted);
    void DeleteDocument(int32_t docId, bool& done, bool showMessages);
    void CanDeleteDocument(int32_t docId, bool& can, bool showMessage);
    void DeleteFolder(int32_t folderId, bool& allDeleted);
    // name receives the name stored; the third argument is not read.
    void RenameFolder(int32_t folderId, QString& name, const QVariant& unused = QVariant());
    void SetDocumentFolder(int32_t docId, int32_t folderId);
    void RenameDocument(int32_t docId, const QString& name, bool& done);
    void MoveDocument(int32_t docId, int32_t folderId);
    // The database copies its file to newdb and stays open; the database
    // itself decides how the copy is written, so IsReadOnly is not read.
    void CopyDatabase(const QString& newdb, bool& success, bool IsReadOnly = false);
    std::shared_ptr<MyRecordset> DocumentsRecordset() const;
    void BeginTrans();
    void CommitTrans();
    // The rollback's own errors reach the caller.
    void Rollback();
    bool ItemExists(const QString& foodKey);
    void UpdateRecord(MyRecordset& rs);
    void EditRecord(MyRecordset& rs);
    std::shared_ptr<MyRecordset> OpenRecordset(const QString& sql, int32_t options);
    bool IsTemplateUsed(int32_t templateId);
    bool IsUsedAsFoodItem(int32_t docId);
    int32_t DocFolderID(int32_t docId);
    // The measure picker's list of a food: names and grams from index 1.
    void GetMeasures(const QString& foodKey, QStringList& names, QVector<float>& grams, bool isIncludeCommonMeasures,
                     bool isAllowPercents, bool isShowCommonMeasuresFirst);
    QString DataSourceName(int32_t dataSourceId);
    // The name of a food of a data source.
    QString FoodName(int32_t dataSourceId, int32_t foodId);
    // Gives every food name of rows without a food (in documents of the
    // folder, when one is given) a placeholder document in the folder
    // targetFolderName, then links the rows by name.
    void CreateDocsForUnlinkedFoods(const QVariant& folderId, const QString& targetFolderName,
                                    ::DBClass::ProgressSteps* progressBar);

    // A food key of a data source: it holds ":". Needs no database.
    static bool IsDataSourceFoodId(const QString& foodKey);

    // ---- Calculation and settings (DBCCCalc.cpp) -------------------------------------
    // The composition of one food item into c (made when null). Unbound:
    // every nutrient unknown (-32) and the ingredient list emptied.
    void CalcAmount(CompositionRef& c, const QString& FoodName, const QString& foodid, float Amount,
                    const QString& measure, const QString& MeasureG, const QString& Freq, QString& newfoodname,
                    QString& newiid, QString& newmeasureg, int16_t& mapstatus, int16_t& errorcode,
                    const RetentionFactorProfile* rf, bool IsBackground, bool istoplevel);
    // The grams of a quantity text of a food; -32 while unbound.
    void CalcWeight(float& wt, const QString& foodid, const QString& Qty, const QString& Freq);
    // One nutrient of a food. An empty food key is a fatal report
    // ("DBC72385423"); a negative nutrient id, or no database, gives -32 in
    // the five values and "" in Qty without asking the database.
    void NutVal(const QString& foodid, int32_t nutid, float& n100, float& nmj, float& n100dw, QVariant& NUnits,
                float& nwtperunit, float& nkjperunit, QString& Qty);
    // Per-database settings of the current user; nothing is stored while
    // unbound, and reads answer False, 0 or "" whatever the default.
    void SaveUserSetting(const QString& Section, const QString& key, const QVariant& value);
    void SaveUserSettingBoolean(const QString& Section, const QString& key, bool value);
    bool GetUserSettingBoolean(const QString& Section, const QString& key, bool Default);
    int32_t GetUserSettingLong(const QString& Section, const QString& key, int32_t Default);
    // vt: how the stored text is read (8 text, 4 Single, 3 Long, 11
    // Boolean, 2 Integer, 7 date). TryPreviousVersion has no effect.
    QString GetUserSetting(const QString& Section, const QString& key, const QVariant& Default, int vt = 8,
                           bool TryPreviousVersion = false);

    // ---- Table copy, file and measure operations (DBCCTableCopy.cpp) ----------------
    // Nothing in the program calls these; they stay part of the control.
    // Replaces every row of tableName in db by the rows of the table of
    // that name in the file at sourcePath. A field the target lacks (3265)
    // or a value it cannot take (3421) is passed over; any other field
    // error is shown and the copy goes on; other errors reach the caller.
    void CopyTableFromDatabase(MyDatabase& db, const QString& tableName, const QString& sourcePath);
    // "[a],[b]": the fields of table that other has too, in table's order,
    // leaving out the replication fields ("gen_", "s_"). A table without
    // fields is a fatal report ("DBCC4343243"); none in common is the
    // field collection's error (3265).
    static QString CommonFieldList(const MyTableDef& table, const MyTableDef& other);
    // table has a field of that name (case ignored).
    static bool FieldExists(const MyTableDef& table, const QString& fieldName);
    // Copies replacement over target (target to backup first, when a backup
    // is named) and deletes replacement; a missing file is a fatal report
    // ("DBCC545"). A replacement that cannot be deleted is reported and kept.
    static void ReplaceFile(const QString& target, const QString& replacement, const QString& backup);
    // The measures of document docId: names from index 1 (index 0 empty),
    // whether it has a serve, a volume, is a liquid, and its default measure.
    void GetDocumentMeasures(const QString& docId, QStringList& names, bool& hasServe, bool& hasVolume,
                             bool& isLiquid, QString& defaultMeasure);
    // Appends name, or puts it at index 1 when it is defaultName (case
    // ignored), so that the default measure comes first after index 0.
    static void AddMeasureName(QStringList& names, const QString& name, const QString& defaultName);

    // ---- Document dialogs (DBCCDialogs.cpp) -------------------------------------------
    // The document Open and Save As dialog over this control's database,
    // shown modally over f and made afresh for each call. A cancelled
    // dialog leaves the caller's values as they were.
    void ShowSaveAsDlg(QWidget* f, QString& DocName, int32_t& folderid, bool& IsCancelled);
    void ShowOpenDlg(QWidget* f, int32_t& docid, bool& IsCancelled);

    // ---- Tools for the database (DBCCTools.cpp) ---------------------------------------
    // Each opens its tool window or wizard afresh, runs it modally and
    // discards it; none checks that a database is held. A tool that no
    // layer has registered (DBCCToolOpeners.h) is reported as not available
    // yet, and nothing changes.
    void PublishXMLDocumentsWizard();
    void PublishLabellingInfo();
    // Whether the XML documents publisher can be used here.
    bool IsXMLPublisherInstalled();
    void ImportFromKalorvaneDatabase(QWidget* f, std::shared_ptr<MyDatabase> fromdb);
    void ImportFromtKVSFile(QWidget* f, std::shared_ptr<kvsdrv> kvs);
    void ExportDataAsMDBWizard(QWidget* ownerfrm);
    // The same as ExportDataAsMDBWizard.
    void ExportData(QWidget* ownerfrm);
    void ImportOrvalinData();
    // Refreshes the database when the import was not cancelled.
    void ImportKVVersion1Data(QWidget* ownerfrm);
    void MapIngredients();
    // The database packs itself into the cabinet file.
    void CreateCABFile(const QString& cabfilepath);

    // ---- The link to an outside recipe or catering system (DBCCLinks.cpp) --------------
    // Each asks a new link object (DatabaseLink) about this control's
    // database. Without a registered link the database is not linked:
    // False, "" and False, and Synchronise tells the user that
    // synchronisation is not available.
    QVariant IsLinked();
    QVariant LinkName();
    void Synchronise(bool IsUpdateAll, bool& isnewingredient, QWidget* hWnd = nullptr);
    bool CanAutoSynchronise();

private:
    // The held database; an "object not set" error (91) while unbound.
    ::DBClass& Held() const;
    // The held database after the assertion "DBCC56565".
    ::DBClass& Asserted() const;

    // The bind behind both setters.
    void FindDBClass(const QString& path);
    // The database a live control holds on the path (case ignored).
    static std::shared_ptr<::DBClass> FindSharedDBClass(const QString& path);
    // The held database's own path; "" while unbound.
    QString OpenDatabasePath() const;
    // A new database object with the file at path open; null when it does
    // not open.
    static std::shared_ptr<::DBClass> OpenNew(const QString& path);
    void UpdateBoundControls();

    std::shared_ptr<::DBClass> mDBClass;
    QString mDatabasePath;
    bool mEnabled = true;
};
