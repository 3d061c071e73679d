#pragma once
// The open food database: its connection, the values of its one Properties
// row, its schema version and kind, its transactions and record access, its
// record caches, its per-database user settings, its catalogue of
// nutrients, household measures and reference values. One object per open
// database; the database control (DBCC) makes it, opens it and keeps it.
//
// One header for the whole class; its members are defined in topic files
// DBClass<Topic>.cpp, one per group below, so that each topic grows on its
// own. A group whose file is not listed here is declared ahead of the work
// that defines it, and nothing calls its members yet.
//   DBClassOpen.cpp         creation, open and close, transactions, record access
//   DBClassWeb.cpp          web databases (none can be opened here) and DocumentsEx
//   DBClassVersions.cpp     file checks, schema versions and the connection's kind
//   DBClassConnection.cpp   the connection's open, server database copies and names
//   DBClassProperties.cpp   the Properties row, the database kind and file generation
//   DBClassSettings.cpp     per-database user settings
//   DBClassDocCalc.cpp      the record caches and what the document calculation reads
//   DBClassNutrients.cpp    catalogue, household measures and reference values
//   DBClassUpgrade.cpp      the upgrade of an older file: working copy, steps, backup
//   DBClassUpgradeSteps.cpp the schema steps to versions 2, 3, 5 and 6
//   DBClassUpgradeFields.cpp field type changes through a temporary field
//   DBClassRepairs.cpp      repairs of data that the upgrade runs
//   DBClassCompact.cpp      compaction of the database file
//   DBClassLabelProperties.cpp the label settings table
//   DBClassDocuments.cpp    documents and folders by ID, food keys
//   DBClassLookups.cpp      templates, documents by name, in-use tests, the recall document
//   DBClassDeletion.cpp     deleting, renaming and moving documents; the change mark
//   DBClassFolders.cpp      folders: finding, adding, renaming, deleting
//   DBClassFoodValues.cpp   nutrient values, weights and compositions of foods
//   DBClassUpgradeSteps2.cpp the schema steps to versions 7 to 14, and the history tables
//   DBClassPIF.cpp          the document library tables (version 13) and their monitor
//   DBClassUpgradeSteps3.cpp the labelling steps to versions 15 to 20
//   DBClassLabelTables.cpp  the published label tables
//   DBClassNewDatabase.cpp  new databases, ServerURL and the version-7 message
//   DBClassMaintenance.cpp  anonymising, recipe tags and the two field widenings
//   DBClassFoodNames.cpp    the food names list
//   DBClassNutrientCache.cpp the nutrient data cache and the document-changed handler
//   DBClassMeasures.cpp     measure lists of foods
//   DBClassFoodKeys.cpp     food keys and names
//   DBClassUnlinkedNames.cpp placeholder foods, the publish and import entry points
//   DBClassDocValues.cpp    pick lists, selection flags, regions, one document's values
//   DBClassTestData.cpp     test data files of the database
//   DBClassCopy.cpp         backups, copies of the file and its cabinet, table copies
//   DBClassConvert.cpp      the format conversion and the linked-table import
//   DBClassCheckLists.cpp   the check list tables and the change-line writer
//
// It is the food database that nutrition's classes see through
// FoodDatabase, and the source of the document calculation's rows
// (DocCalcSource).
//
// Invariants of a food database made by this program: the tables
// Properties, Documents, DocFoods, DocNutrients, DocMeasures and Folders
// exist; Properties has one row; the root folder's ID is -1; Documents has
// the primary index "PrimaryKey".

#include "core/TextDictionary.h"
#include "core/Win32API.h"
#include "data/CommittedState.h"
#include "nutrition/DocCalcSource.h"
#include "nutrition/FoodDatabase.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DatabaseControlEntry;
class DocCalc;
class QDate;
class QListWidget;
class QTextStream;
class QWidget;
class KVZDatabaseFrm;
class kvsdrv;
class Measures;
class MyDatabase;
namespace Publics {
struct FoodNameArrays;
}  // namespace Publics
class MyRecordset;
class MyTableDef;
class Nutrients;
class ReferenceSource;
class RetentionFactorProfiles;
class RSCache;

class DBClass : public FoodDatabase, public DocCalcSource
{
public:
    // The module name of the class's error reports.
    static const QString kModule;

    DBClass();
    ~DBClass() override;
    DBClass(const DBClass&) = delete;
    DBClass& operator=(const DBClass&) = delete;

    // The schema versions a database of this program carries: 19, and 20
    // for a database of application edition 3.
    static constexpr int32_t CurrentVersion = 19;
    static constexpr int32_t CurrentVersionEdition3 = 20;
    // The kind of database that carries the later version.
    static constexpr int32_t LabellingEdition = 3;

    // ---- Opening and closing (DBClassOpen.cpp) ------------------------------------
    // The whole open: the connection, the checks, the kept recordsets, the
    // calculator and data sources, the Properties values, the data-source
    // revision warnings, and, for the program's database (never a guest's),
    // the catalogue installed as the program's current one. A database open
    // before is closed first. False (and
    // iserror) when the path cannot be opened (nothing shown) or the file is
    // refused: not a valid food database (a required table, the Properties
    // row or one of its values, the root folder or the primary key of
    // Documents missing), newer than this program, or older; a refused file
    // is left as it was. A file is opened read-only when asked, or when the
    // user may not write it.
    bool OpenDB2(const QString& path, bool readOnly = false);
    // Writes the catalogue's summary and publish flags back (when the file
    // can be written) as one transaction, releases the catalogue, the caches
    // and the kept recordsets and closes the connection. A write the
    // database refuses is rolled back and the user told; the database is
    // closed in every case. The path and the Properties
    // values stay readable. With isRevertToPreviousVersion a server
    // database's local copy would be discarded.
    void CloseDB(bool isRevertToPreviousVersion = false);
    // The object's end of use: the calculator is released, the database closed.
    void Terminate();
    // True when an open failed: the open error number is set or the error
    // flag was raised. Never cleared for the life of the object.
    bool iserror() const { return m_openErrorNumber != 0 || m_errorFlag; }
    // Whether a connection is held and no command that closes it and opens
    // it again (Compact, the open with its repair and upgrade, a copy) is
    // under way: what a timer, a paint, an activation or a posted call
    // reaches meanwhile finds no database and waits for the command's end.
    bool IsOpen() const { return m_db && m_closedForWork == 0; }
    std::shared_ptr<MyDatabase> DB() const override { return m_db; }
    // The path of the database (kept after the close).
    QString databasepath() const { return m_path; }
    QString Path() const { return m_path; }
    // The path while a connection is held, "" otherwise.
    QString CurrentDatabasePath() const { return m_db ? m_path : QString(); }
    // The connection's engine error of the last failed open, and its text.
    int32_t OpenErrorNumber() const { return m_openErrorNumber; }
    QString OpenErrorText() const { return m_openErrorText; }
    // The password of protected files of other programs; empty unless the
    // setting gives one. Never logged or shown.
    QString DatabasePassword() const { return m_databasePassword; }
    // Closes and releases the connection.
    void CloseConnection();

    // ---- The program's database and its guests (DBClassOpen.cpp) ----------------------
    // The program has one open database whose facts are the program's: its
    // nutrient catalogue and default energy and carbohydrate entries, the
    // data sources beside it, the calculation switches its settings give and
    // the food names list. Any other database opened meanwhile (a saved
    // copy, an import's source or its upgraded copy, a template, a study
    // copy, a repair's copy, a publication read back) is a guest: it never
    // installs its facts as the program's and its close leaves the program's
    // as they were. A database opened while the program has none becomes
    // the program's until it closes.
    // The main window's open: this database takes the program's role over
    // from the one open before, which then closes as a guest. When the open
    // fails the role and the facts stay with the one before.
    bool OpenAsProgramDatabase(const QString& path);
    // True while this object's facts are the program's.
    bool IsProgramDatabase() const;
    // The database whose facts are the program's; null while none is open.
    static DBClass* ProgramDatabase();

    // ---- The open sequence (DBClassOpen.cpp) -----------------------------------------
    // The inner sequence alone: connection, checks, kept recordsets,
    // calculator, data sources and calculation switches; no Properties
    // values, food lists or catalogue. silent is not used.
    void OpenDb(const QString& fn, bool& success, bool silent);
    // Warns about data sources that documents use in a newer revision than
    // the one installed; a source that is not installed is passed over.
    void CheckDocumentDataSources();
    // Its warning for source id at the installed revision, used in a later one.
    static QString OutOfDateSourceWarning(int32_t id, const QString& name, int32_t installed, int32_t used);
    // The data sources chosen for food selection: element 0 is -1 (the
    // database's own foods), then each selected source except the
    // database's own published one.
    void FoodSelectionDSIds(QVector<int32_t>& dslist);
    // The same ids as a dictionary keyed by the id's decimal text; a
    // repeated id is the dictionary's duplicate-key error.
    TextDictionary FoodSelectionDSIds2();
    // The last UpdateID seen by the food names list.
    double LastSeenUpdateID() const { return m_lastSeenUpdateID; }
    void SetLastSeenUpdateID(double value) { m_lastSeenUpdateID = value; }
    // The recordsets kept while the database is open: "SELECT UpdateID FROM
    // Properties;" and Documents on its primary key; null when closed.
    std::shared_ptr<MyRecordset> UpdateIdRecordset() const { return m_updateIdRS; }
    std::shared_ptr<MyRecordset> DocumentsRecordset() const { return m_documentsRS; }
    // The names of the deleted items and templates folders as the open read them.
    QString DeletedItemsFolderName() const { return m_deletedItemsFolderName; }
    QString TemplatesFolderName() const { return m_templatesFolderName; }
    // The database properties dialog over ownerfrm, at the page and nutrient
    // group given; cancelled when no dialog is registered.
    void ShowPropertiesDlg(QWidget* ownerfrm, bool& IsCancelled, int32_t page, const QString& NCGroup);

    // ---- Web databases (DBClassWeb.cpp) --------------------------------------------
    // No web database can be opened here: the sync operations answer False
    // and tell the user so. DocumentsEx is still kept up to date when a
    // database brings that table.
    void SetDocumentModifiedByClient(int32_t docId);
    void UpdateDocumentsExAll();
    bool SyncCommit(QWidget* owner);
    bool SyncUpdate();
    bool SyncResolveConflicts();
    bool SyncRebuildCache();
    void SaveChangesToWeb(bool& success, QWidget* owner);
    void SaveChanges(bool& success, const QString& NewDBName);

    // ---- Transactions (DBClassOpen.cpp) ---------------------------------------------
    // Forwarded to the connection; the engine's errors reach the caller.
    void BeginTrans() override;
    void CommitTrans() override;
    // With ignoreErrors the rollback's own error is dropped.
    void Rollback(bool ignoreErrors);
    void Rollback() override { Rollback(false); }

    // ---- Record access (DBClassOpen.cpp) ----------------------------------------------
    // Type 0 opens a dynaset; any other type (1 table, 2 dynaset, 4
    // snapshot) is passed on. Errors reach the caller.
    std::shared_ptr<MyRecordset> OpenRecordset(const QString& source, int type) override;
    // The same with values bound to the "?" parameters in order: a query
    // run for one document after another keeps one text, parsed once.
    std::shared_ptr<MyRecordset> OpenRecordset(const QString& source, int type, const QVariantList& values);
    // The current row must exist (internal error "DBC87871" otherwise).
    void EditRecord(MyRecordset& rs) override;
    void UpdateRecord(MyRecordset& rs) override;
    // Runs one action statement; a statement that fails in part changes nothing.
    void Execute(const QString& sql) override;
    // For each source row, one target row per further column: the row's
    // first column, the column's name and its value.
    void CopyRowsAsNameValuePairs(const QString& sourceSql, const QString& targetSql);

    // ---- File checks and versions (DBClassVersions.cpp) ----------------------------
    // A URL, a server path or an existing file.
    bool IsValidDatabasePath(const QString& path) const;
    // The file opens and has the required tables.
    bool IsKalorvaneDatabase(const QString& dbpath) const;
    // The schema version stored in a food database file.
    int32_t DBVersion2(const QString& dbpath) const;
    // The application edition stored in a food database file (0 when
    // missing, Null or negative).
    int32_t DatabaseApplicationEdition2(const QString& dbpath) const;
    bool IsVersion2Or3Database(const QString& dbpath) const;
    bool IncompatibleBetaVersion() const { return false; }
    bool IsUpgradeReport() const { return m_upgradeReport; }
    QString UpgradeReportPath() const { return m_upgradeReportPath; }
    // The upgrade agreed to beforehand, as "-updateschema" agrees to it: the
    // upgrade of an older file then asks nothing (and makes its backup as
    // ever).
    void SetUpgradeAgreed(bool agreed) { m_upgradeAgreed = agreed; }
    // The version the last upgrade of this object started from (0 when
    // none was done), and the backup it made of the file.
    int32_t UpgradedFromVersion() const { return m_upgradedFrom; }
    QString UpgradeBackup() const { return m_upgradeBackup; }
    QString ConnectionString() const { return m_connectionString; }
    // Only while no connection is held.
    void SetConnectionString(const QString& text);
    // The kind of the open connection (an unset-object error without one).
    bool IsSQLServerDatabase() const;
    bool IsAccessDatabase() const;
    bool IsSqlServerCompactDatabase() const;
    bool IsWebDatabase() const;
    bool CanCompactDatabase() const;
    bool CanBackupDatabase() const;
    // A database template: the path's extension is KVT (any case).
    bool istemplate() const;
    // The six required tables are there; False for no database.
    bool HasRequiredTables(MyDatabase* db) const;
    // Whether db holds the tables every food database has.
    static bool IsFoodDatabase(MyDatabase& db);
    // What the user is told of a file that is no database of this program
    // at all: "The file <path> is not a Kalorvane database."
    static QString NotAKalorvaneDatabase(const QString& path);
    // What the user is told of a database file that lacks the tables or rows
    // of a food database (another program's file, or one a program emptied):
    // "The file <path> does not appear to be a valid Kalorvane database or is
    // corrupt."
    static QString NotAValidKalorvaneDatabase(const QString& path);
    // Why the file cannot be a template of a new database, "" when it can:
    // it is checked as a database is opened (a plain file, whole, opened
    // for reading only, with the food database's tables and rows, of a
    // version this program reads) before anything is copied from it.
    static QString TemplateRefusal(const QString& path);
    // True when the file, read only, is a food database of a version
    // earlier than the current one of its kind: a new database made from it
    // is made from a copy upgraded first.
    static bool IsEarlierVersionFile(const QString& path);
    // True when the file, read only, is a food database of a later version
    // than this program's for its kind: every command refuses it with
    // LaterVersionText before it asks anything or reads from it.
    static bool IsLaterVersionFile(const QString& path);
    static QString LaterVersionText(const QString& path);
    // The file read only: PropertiesDamage's sentence, or LaterVersionText of a
    // later version's file; "" for any other file. The sentence names the
    // file named (path when empty): a converted copy is read for its source.
    static QString VersionRefusal(const QString& path, const QString& named = QString());
    // The kind (application edition) of the file, read only, as this
    // program gives it: the stored one, or for a file that has none the one
    // the upgrade and the open decide (a file of version 4 or below is a
    // standard database). 0 when it cannot be read.
    static int32_t EditionAsUpgraded(const QString& path);
    // The one sentence that names what is wrong with a food database's
    // Properties row, "" when nothing is: no row, a version that is Null, no
    // whole number above 0, or one no file of its layout ever held (below 6
    // in DBVersion, above 5 in the older ID), or a field the program reads by
    // its type stored as another type. Each is damage, which no routine that
    // reads the row may meet. db has the food database's tables.
    static QString PropertiesDamage(MyDatabase& db, const QString& path);
    // Why the open file cannot be read as a food database at all, "" when it
    // can: another program's tables (NotAValidKalorvaneDatabase), or
    // PropertiesDamage. Asked before any
    // routine that reads a food database's rows (a later version is the
    // version checks' to tell); damage the engine meets while asking is left
    // to the caller's own check of the pages.
    static QString FoodDatabaseRefusal(MyDatabase& db, const QString& path);
    // The same of a file opened read-only for the question, and a file that is
    // no database at all; "" when the engine cannot open it (the caller's own
    // open tells why).
    static QString FoodDatabaseFileRefusal(const QString& path);
    // The version of the object's own connection (whatever db is given):
    // DBVersion, or ID in a file older than version 6.
    int32_t ReadSchemaVersion(MyDatabase* db = nullptr) const;
    // Writes version into the Properties row of the connection and pins it
    // there with the field's validation rule "=" + version.
    void WriteSchemaVersion(MyDatabase& db, int16_t version);
    // The table's definition; an empty one (isNull) when there is none.
    bool GetTableDef(MyDatabase& db, const QString& name, MyTableDef& tabledef) const;
    int32_t CurrentSchemaVersion();
    bool IsCurrentSchemaVersion();
    bool IsNewerSchemaVersion();
    bool IsBelowVersion6() const { return ReadSchemaVersion() < 6; }
    bool IsBelowVersion7() const { return ReadSchemaVersion() < 7; }
    // Files of this program are never replicated: an internal error.
    bool IsNonReplicableDatabase(MyDatabase& db) const;
    // The standard template of the templates folder.
    QString StandardTemplatePath() const;
    // The schema version of the open database; and whether documents of
    // other databases can be imported into it.
    int32_t version() const { return ReadSchemaVersion(); }
    // -1 when the database has the current schema version of its kind, else
    // 0 (older and newer alike).
    int32_t CanImportFromVersion() { return IsCurrentSchemaVersion() ? -1 : 0; }

    // ---- Connection and server database copies (DBClassConnection.cpp) ---------
    // Opens the connection: a file through the access layer; a server
    // database copy (KVZ or INFO) or a "kvserver::" path through the server
    // database window, which this program cannot make; a URL is refused.
    // readOnly: also read-only when asked (the file is read-only when the user may not write it).
    void OpenConnection(const QString& path, bool& success, bool exclusive, bool openAsDAO, bool readOnly = false);
    // After the engine found the file damaged on the way in: tells the user
    // by the file's name and offers the engine's repair; true when the file
    // was repaired (the damaged one kept beside it), so the open may start
    // again. Nothing is open meanwhile.
    bool RepairDamagedFile(const QString& path, const QString& description);
    // An open that met another program's hold past the engine's short wait:
    // the user is told the file is in use (never that it is damaged), with
    // no error report; the caller has closed what was open.
    void RefuseBusyOpen(const QString& path, const QString& engineText);
    // What a killed publishing run left pending: put in place when the
    // database holds its revision, removed otherwise (PublishedFiles).
    void SettlePublishedFiles(const QString& path);
    // A new server database: refused, the component cannot exist here.
    void CreateKVZDatabase(QString& fn, bool& success);
    // Discards the local copy of the open server database and opens it again.
    void RevertToServerVersion(const void* kvz);
    bool IsRevertToServerVersionOnClose() const { return m_revertOnClose; }
    void SetIsRevertToServerVersionOnClose(bool on) { m_revertOnClose = on; }
    bool IsModified() const;
    void SetModified(bool value) { m_modified = value; }
    // The server component's log; "" without a server database window.
    QString LogInfo() const;
    bool IsExtensionsOkay() const;
    // The connection's file name; "" without a connection.
    QString LocalPath() const;
    // The display name and the folder of the database.
    QString DatabaseName() const { return DatabaseNameOf(m_path); }
    QString DatabaseLocation() const;
    static QString DatabaseNameOf(const QString& path);
    static QString DatabaseLocationOf(const QString& path);
    // Where the labelling publication puts the label database of the
    // database at path unless the user names another file: beside it, its
    // name followed by the suffix.
    static inline const QString kLabelDatabaseSuffix = QStringLiteral(" labels.MDB");
    static QString LabelDatabasePathOf(const QString& path);
    // A server database's local copy: the extension KVZ or INFO (any case),
    // or a "kvserver::" path.
    static bool IsServerDatabaseCopy(const QString& path);
    // Waits for an unreachable database file to come back, asking the user.
    void CheckConnection();
    // The server database window; none here (the component cannot exist).
    KVZDatabaseFrm* CreateServerDatabaseWindow();
    void CloseServerDatabaseWindow();

    // ---- Database properties (DBClassProperties.cpp) --------------------------------
    int32_t DeletedItemsFolderID() const { return m_deletedItemsFolderID; }
    int32_t templatesfolderid() const { return m_templatesFolderID; }
    int32_t StartUpTemplateID() const { return m_startUpTemplateID; }
    // -1 when never published.
    int32_t PublishID() const { return m_publishID; }
    // Writes the id and IsPublished True; the kept value changes only when
    // the row was written. The id must be above 0.
    void SetPublishID(int32_t id);
    bool IsPublishedDatabase() const { return m_publishID != -1; }
    bool IsAllowSelectionFromDatabase() const { return m_allowSelectionFromDatabase; }
    bool IsAllowSelectionFromDataSources() const { return m_allowSelectionFromDataSources; }
    QVariant PublishRevision();
    void SetxSenderEmailAddress(const QString& text);
    bool IsReadOnly() const;
    // Why nothing may be written to the open database, "" when it may (the
    // access layer's answer: the file's permissions, a read-only open,
    // damage, another program's hold); with no database open, that.
    QString WriteRefusal(bool glance = false) const;
    // Tells the user that what cannot be done, and why, when the database
    // may not be written: true when it was refused. Every command that
    // writes asks this before it asks or writes anything.
    bool RefuseWriting(const QString& what) const;
    // What the user is told then: "<what> changes the database, so it was
    // not started." and the refusal.
    static QString RefusalMessage(const QString& what, const QString& refusal);
    // The publishing runs as refusals name them.
    static const QString kPublishingAsDataSource;
    static const QString kPublishingLabellingInformation;
    bool IsCreateLocalDocsFromFoods();
    int32_t DefaultLocalDocsFolder();
    int32_t DefaultLocalDocsTemplate();
    // The description stored in a database file that is not open here;
    // "Unable to read description: " and the reason when it cannot be read.
    QString Description(const QString& path);
    void EmptyCache() {}
    // True with a database open; lists the names of the data sources the
    // documents use.
    void CheckDocumentDataSourceRevisions(bool& ok);

    // ---- Database kind and file generation (DBClassProperties.cpp) -----------------
    // Properties.StatusId: 0 not set, 1 to 4 the kinds below; read once a
    // non-zero value is found.
    int32_t DatabaseApplicationEdition();
    // Stores a new kind; 0 is refused (internal error "DBC87848432").
    void SetDatabaseApplicationEdition(int32_t value);
    bool IsMenuvaleDatabase() { return DatabaseApplicationEdition() == 1; }
    bool IsKind2Database() { return DatabaseApplicationEdition() == 2; }
    bool IsKind3Database() { return DatabaseApplicationEdition() == 3; }
    bool IsKind4Database() { return DatabaseApplicationEdition() == 4; }
    // The file generation from the connection's version text: 3, 4 or 5.
    int AccessVersion() const override;
    bool IsKV3Compatible() const { return AccessVersion() == 3; }

    // ---- Per-database user settings (DBClassSettings.cpp) ---------------------------
    void SaveUserSetting(const QString& section, const QString& key, const QVariant& value);
    void SaveUserSettingBoolean(const QString& section, const QString& key, bool value);
    bool GetUserSettingBoolean(const QString& section, const QString& key, bool defaultValue);
    int32_t GetUserSettingLong(const QString& section, const QString& key, int32_t defaultValue);
    // The stored text normalised by the type code (8 text, 4 Single, 3
    // Long, 11 Boolean, 2 Integer, 7 date); the default's text stands for a
    // missing or malformed value.
    QString GetUserSetting(const QString& section, const QString& key, const QVariant& defaultValue, int type = 8);
    // The settings section of one database: "databases\" + the path (its
    // separators escaped) + "\" + section.
    static QString DatabaseSettingsKey(const QString& path, const QString& section);

    // ---- What kind of database --------------------------------------------------
    // Study databases, told by name ("" means the open database); only with
    // extended features on.
    bool IsVollarn(const QString& dbName) const override;
    bool IsPastrel(const QString& dbName) const override;
    bool IsCarrow(const QString& dbName) const override;
    // A study database, whose interviews are reviewed and post-processed.
    bool IsPostInterviewProcessingDatabase2() const override;

    // ---- Contents (DBClassNutrients.cpp) --------------------------------------------
    // The catalogue of the open database, made on first use and installed
    // as the program's when this is the program's database (never a
    // guest's); null when no database is open.
    std::shared_ptr<::Nutrients> Nutrients() override;
    std::shared_ptr<::Measures> Measures();
    // The reference values the database names, from the Data folder; null
    // when it names none or the file is missing (the next call looks again).
    std::shared_ptr<::ReferenceSource> ReferenceSource();
    // The food data server's one set.
    std::shared_ptr<::RetentionFactorProfiles> RetentionFactorProfiles();
    // The reference file named by the database's properties (".KVX" added
    // when it has no extension).
    QString ReferenceFileName() const { return m_referenceFileName; }

    // ---- Documents and folders by ID (DBClassDocuments.cpp) ---------------------------
    // Each answers from the table at the time of the call; a missing row
    // gives "" for texts, -1 for numbers and types, "?" for a folder name,
    // False for flags. The reads through the kept Documents recordset leave
    // it on the document they looked for.
    QString DocName(int32_t id);
    // Stores the text as given (bound, so any quote is kept); the kept
    // Documents recordset is read again. A missing row changes nothing.
    void SetDocName(int32_t id, const QString& name);
    // The last-modified stamps this program wrote to documents' rows: a
    // stamp of its own is no other user's save.
    void NoteOwnStamp(int32_t id, const QDateTime& stamp) { m_ownStamps.insert(id, stamp); }
    bool IsOwnStamp(int32_t id, const QDateTime& stamp) const;
    // The name, folder or description this program last wrote into a
    // document's row outside its save (a rename, a move, a description),
    // and the documents it deleted for good: a save tells them from
    // another copy's changes.
    void NoteOwnColumn(int32_t id, const QString& column, const QVariant& value);
    bool IsOwnColumn(int32_t id, const QString& column, const QVariant& value) const;
    bool IsDeletedHere(int32_t id) const { return m_deletedHere.contains(id); }
    // A digest of what the document's stored rows hold: its Documents row
    // and its rows in every child table, in no particular order. The
    // columns this program's lists write in place of an open document
    // (its name, folder, description and stamp) are left out: a save
    // compares those one by one; so are the publishing flags, which a save
    // keeps as stored. Empty for a missing document. Two saves in one
    // second differ here where the stamp, stored to the second, does not.
    QByteArray DocumentRowsDigest(int32_t id);
    QString DocDescription(int32_t id);
    // The IngredientGroups text of that document: group names and ";".
    QString DocIngredientGroups(int32_t id) override;
    // As SetDocName, without reading the kept recordset again.
    void SetDocDescription(int32_t id, const QString& description);
    // DocType; -1 for a missing document.
    int16_t doctype(int32_t id);
    // The icon number of a food key as text: "4" for a food of a data
    // source or a document without a template, "5" for a key that is no
    // number, else the Icon of the document's template.
    QString DocIcon(const QString& foodKey);
    QString DocUserId(int32_t id);
    QString DocUserId2(int32_t id);
    // The interview pass, always positive; 0 for a missing document.
    int16_t DocRecallPass(int32_t id);
    int32_t DocFolderId(int32_t id);
    // Moves the document into the folder; the document must exist (a fatal
    // report "DBC92839821" otherwise).
    void SetDocFolderId(int32_t docId, int32_t folderId);
    int16_t GetDocIcon(int32_t id);
    QString FolderName(int32_t folderId);
    bool FolderIsPublished(int32_t folderId);
    bool FolderIsPublishedForLabels(int32_t folderId);
    // A missing folder changes nothing.
    void SetFolderIsPublished(int32_t folderId, bool value);
    void SetFolderIsPublishedForLabels(int32_t folderId, bool value);
    // A key without ":" names a document of this database.
    static bool IsDatabaseFoodId(const QString& foodKey);
    // A document of this database (the key must be a number, internal error
    // "DBC981-" + key otherwise) or a food of an installed data source.
    bool FoodExists(const QString& foodKey);
    QString DatabasePathInternal() const { return m_path; }
    // The cache file of the database's own foods: its folder, its name and
    // ".TMP".
    QString NutrientCacheFilePath() const;
    // The leading number of a text ("1234567890." characters) as an amount
    // (-32 when empty or no number) and the rest, blanks trimmed.
    static void ParseAmountAndUnit(const QString& text, float& amount, QString& rest);
    // The same split as two texts, blanks trimmed.
    static void SplitAmountAndUnit(const QString& text, QString& number, QString& rest);
    // The value of the first name equal to name (case ignored); -32 when none is.
    static float LookupNamedValue(const QStringList& names, const QVector<float>& values, const QString& name);
    // An operation this database object does not offer: always an internal error.
    [[noreturn]] static void UnsupportedOperation();

    // ---- Document lookups and templates (DBClassLookups.cpp) ------------------------
    // The templates of a document type (any type when negative), keyed by
    // the ID's decimal text with the name as item, in TemplateRanking then
    // Name order; names beginning "_" are left out. Empty without a database.
    TextDictionary GetTemplates(int32_t docType);
    // The ID of a document of exactly that name (in that folder when
    // given); -1 when there is none.
    int32_t docid(const QString& name, std::optional<int32_t> folderId = std::nullopt);
    // More than one document has that name (in that folder when given).
    bool IsDuplicateFoodName(const QString& name, std::optional<int32_t> folderId = std::nullopt);
    // Seeks the kept Documents recordset, which stays on the found row.
    bool DocExists(int32_t id);
    // The document loader opens its own queries on these tables: none are kept.
    std::shared_ptr<MyRecordset> DocFoodsRecordset() const { return nullptr; }
    std::shared_ptr<MyRecordset> DocMeasuresRecordset() const { return nullptr; }
    std::shared_ptr<MyRecordset> DocNutrientsRecordset() const { return nullptr; }
    std::shared_ptr<MyRecordset> DocOverrideMappingsRecordset() const { return nullptr; }
    // Another document is based on it (one based on itself does not count).
    bool IsTemplateInUse(int32_t id);
    // A food item of another document names it as a food of this database.
    bool IsUsedAsFoodItem(int32_t id);
    // Published or incrementally published; False for a missing document.
    bool IsDocumentPublished(int32_t id);
    // No document of the folder is marked superseded.
    bool HasNoSupersededDocuments(int32_t folderId);
    // The document a 24-hour recall starts from: "24 hour recall", else
    // "$24 hour recall$", in the folder "Documents"; -1 when none.
    int32_t Default24HourRecall();
    // The hook through which changes of a document would be recorded in its
    // history; nothing is recorded here.
    void UpdateDocHistory(int32_t docId);
    // The open database is a study database, whose interviews are reviewed
    // and post-processed.
    virtual bool IsPostInterviewProcessingDatabase() const;

    // ---- Document deletion and changes (DBClassDeletion.cpp) ------------------------
    // A new random Properties.UpdateID, which tells every copy of the
    // program that documents or folders changed; the food names list is
    // built again on its next use.
    void MarkDatabaseChanged();
    // What the database file holds as committed now.
    CommittedState Committed() const;
    // Marks the database changed only when work since `before` committed a
    // change of its rows: a command refused, cancelled or rolled back leaves
    // the file as it was. True when it marked.
    bool MarkDatabaseChangedSince(const CommittedState& before);
    // Deletes every row a document owns below its Documents row (food items,
    // measures, overrides, goals, tabs, grid columns and formats, label
    // nutrients, characterising ingredients), inside the caller's transaction.
    void DeleteDocumentChildRows(int32_t id);
    // ok True when the document may be deleted: not the start-up template,
    // there, not published, not used as a food item or template. A refusal
    // tells the user why when showMessages.
    void CanDeleteDocument(int32_t id, bool& ok, bool showMessages);
    // Deletes the document and its rows of every table that belongs to it
    // as one transaction: all of them or, on an error, none (the error
    // then reaches the caller).
    void DeleteDocument(int32_t id, bool& ok, bool showMessages);
    // Stores the name unchanged; the document must exist (internal error
    // "DBC98891" otherwise).
    void RenameDocument(int32_t id, const QString& name, bool& ok);
    // Moves the document with the change mark and the document-changed event.
    void MoveDocument(int32_t id, int32_t folderId);
    // Moves the document only: the caller refreshes its own views.
    void SetDocumentFolder(int32_t id, int32_t folderId);

    // ---- Folders (DBClassFolders.cpp) ----------------------------------------------------
    // A folder of that name, blanks trimmed; False for a blank name.
    bool FolderExists(const QString& name);
    // The ID of a folder of that name as given; -1 when none.
    int32_t FolderIdFromName(const QString& name);
    bool FolderExists2(int32_t folderId);
    // Adds a folder under a random ID and baseName, or a numbered variant of
    // it that no folder has, cut to fit the column; hands back the stored
    // name and ID. advise raises the folder-changed event.
    void FolderAddNew(QString& newName, int32_t& newId, const QString& baseName, bool advise);
    // FolderAddNew with the event; the new ID.
    int32_t FolderAddNew2(const QString& baseName);
    // Stores the name trimmed and cut to one less than the column holds, and
    // hands it back; another folder may have the same name. The folder must
    // exist (internal error "DBC8102" otherwise).
    void RenameFolder(int32_t folderId, QString& name);
    // Deletes the folder's documents that may be deleted, in passes (a
    // deletion may free another document), under the progress window,
    // which the user may cancel: the deletions made until then are kept.
    // allDeleted True when the folder is empty afterwards. An error undoes
    // every deletion of the run and reaches the caller; a call made while a
    // run is in progress changes nothing and answers False.
    void DeleteFolderContents(int32_t folderId, bool& allDeleted);
    // DeleteFolderContents, then the folder itself when it is empty; else
    // the user is told that some items are still in use.
    void DeleteFolder(int32_t folderId, bool& allDeleted);
    // The folder of sample documents of the second product; the folder must
    // exist.
    bool IsSamplesFolder(int32_t folderId);
    // The folder the usual new documents are proposed in when nothing else
    // names one.
    static const QString kDocumentsFolder;
    // Where a new document goes when nothing names a folder for it: the
    // folder "Documents", made for it with the folder-changed event when the
    // database has none, whatever other folders an import made (a new
    // database's first recipe never lands in an import's empty folder). -1
    // when the database cannot be written.
    int32_t FolderMadeForFirstDocument();
    // The folder of the user's (not the templates, the deleted items, a
    // hidden folder or the database itself) that holds the most documents
    // made from the template, the first such in name order on a tie; -1
    // when none holds any.
    int32_t FolderOfMostDocuments(int32_t templateId);

    // ---- Nutrient values and weights of foods (DBClassFoodValues.cpp) -----------------
    // A nutrient of a food: a data-source food from the data sources, a
    // database food from the nutrient data cache (-32 in every number and ""
    // for qty while there is none).
    void NutVal(const QString& foodid, int32_t nutid, float& n100, float& nmj, float& n100dw, QVariant& NUnits,
                float& nwtperunit, float& nkjperunit, QString& Qty);
    // The grams of a quantity text of a food; -32 when the amount is unknown
    // or the text has no unit. A household measure is turned into ml or g
    // first, any other unit is left to the food's own measures.
    void CalcWeight(float& wt, const QString& foodid, const QString& Qty, const QString& Freq);
    // The composition of one food item for its amount (made when c is null);
    // its ingredient list is declared under the food's base name.
    void CalcAmount(CompositionRef& c, const QString& FoodName, const QString& foodid, float Amount,
                    const QString& measure, const QString& MeasureG, const QString& Freq, QString& newfoodname,
                    QString& newiid, QString& newmeasureg, int16_t& mapstatus, int16_t& errorcode,
                    const RetentionFactorProfile* rf, bool IsBackground, bool istoplevel);
    // The database's own calculator while a CalculationRun lasts, else
    // null: a document calculated whole in the run uses it, so that the
    // recipes it holds are those the run keeps.
    std::shared_ptr<DocCalc> CalculatorOfRun() const;
    // While one lasts, the calculations of a whole-database step (each
    // under an XList::Pause) calculate every document once: a recipe held
    // in others is taken as it was calculated before, with the same values
    // (DocCalc::BeginRun). A run begun inside another ends with the outer.
    class CalculationRun
    {
    public:
        // What the run does with a document asked for whole.
        enum class Whole {
            // Calculated as always, with its derivation codes and messages.
            Calculated,
            // Taken from what the run kept of it where it kept it, and kept
            // for the recipes that hold it later: each recipe is calculated
            // once, for a step that reads only values and ingredient lists.
            Kept,
        };
        explicit CalculationRun(DBClass& db, Whole whole = Whole::Calculated);
        ~CalculationRun();
        CalculationRun(const CalculationRun&) = delete;
        CalculationRun& operator=(const CalculationRun&) = delete;
        // The documents taken as calculated before, so far.
        uint64_t Taken() const;

    private:
        std::shared_ptr<DocCalc> m_calculator;
    };
    // The food key part (the id) of the food of that name in the data
    // source; "" when it has none.
    QString DataSourceFoodId(const QString& foodName, const QString& dataSourceId);

    // ---- Record caches and the document calculation (DBClassDocCalc.cpp) -------
    // The five caches are made together on the first read of any of them
    // and kept until TerminateCaches; rows written later are seen after
    // RequeryCaches.
    void InitCaches();
    void TerminateCaches();
    bool CachesExist() const { return m_caches != nullptr; }
    void RequeryCaches();
    // RequeryCaches and the kept Documents recordset.
    void Requery();
    // What this copy keeps of stored rows and figures (the record caches,
    // and with them what the calculation kept of the recipes it met; the
    // kept Documents recordset; the food names list) rests on the UpdateID
    // it was read at. Another copy's change, or a command of this one that
    // did not read them again, leaves a different UpdateID in the file:
    // then they are all read again. Called at an activation, a list's
    // refresh and the start of a command that reads many documents, so that
    // what is shown, printed and published is what the file holds; true
    // when the file had changed.
    bool CatchUpWithFile();
    RSCache& NutrientOverridesCacheRS();
    RSCache& FoodsCacheRS();
    RSCache& DocumentsCacheRS();
    RSCache& OverrideMappingsCacheRS();
    RSCache& MeasuresCacheRS();
    DocCalcRows& NutrientOverridesCache() override;
    DocCalcRows& FoodsCache() override;
    DocCalcRows& DocumentsCache() override;
    DocCalcRows& OverrideMappingsCache() override;
    DocCalcRows& MeasuresCache() override;
    Composition::CatalogueEntries NutrientEntries() override;
    bool FindMeasure(const QString& name, float& convFactor, bool& isVolume) override;
    const RetentionFactorProfile* RetentionProfile(int32_t id) override;
    // A calculation's reads share one read of the file.
    void BeginReads() override;
    void EndReads() override;
    void CalcDataSourceAmount(const CompositionRef& c, const QString& foodName, const QString& foodKey,
                              const QString& amount, const QString& unit, const QString& measureG,
                              const QString& freq, QString& newFoodName, QString& newFoodKey,
                              QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                              QString& sourceName) override;

    // ==== Food lists, nutrient data cache, measures and small document values ====
    // ---- The food names list (DBClassFoodNames.cpp) ----------------------------------
    // Kind bits of a food names list entry's DocStatus.
    static constexpr int32_t kKindFood = 1;
    static constexpr int32_t kKindIngredient = 2;
    static constexpr int32_t kKindRecipe = 4;
    static constexpr int32_t kKindOther = 8;
    static constexpr int32_t kDatabaseDocument = 128;
    static constexpr int32_t kDataSourceFood = 256;
    static constexpr int32_t kListedEntry = 1024 | 2048;
    // Rebuilds the program-wide food names list (Publics::FoodNamesList)
    // when asked to, when it is not loaded or when the database's UpdateID
    // changed since the last build: the documents made from food templates
    // outside the Templates and Deleted Items folders and folders whose
    // names begin with "_", in name order, then the foods of the data
    // sources selected for food selection. IsRefreshed tells whether it
    // built. A build that fails leaves the list not loaded and the last
    // seen UpdateID as it was, so the next call builds again.
    void RefreshFoodNamesList(bool ForceFullRefresh, bool& IsRefreshed);
    // A document as a list of the documents of every folder but the
    // Templates, Deleted Items and "_" ones read it.
    struct ListedDocument {
        int32_t id = 0;
        QString name;  // "" for a document without one
        QString userId;
        QString folder;
        int32_t templateId = 0;
    };
    // The database's UpdateID as it stands (0 without a database).
    double CurrentUpdateID();
    // The same build as RefreshFoodNamesList when the list is to be built,
    // its database entries taken from the listed documents (every document
    // of those folders based on a document of the database, in name order,
    // equal names in the order the file holds them) rather than read again,
    // when the database's UpdateID is still updateId, the one it had when
    // they were read.
    void RefreshFoodNamesListFrom(const std::vector<ListedDocument>& listed, double updateId, bool& IsRefreshed);
    // The same entries into the caller's arrays, folders beginning with "_"
    // included, then the foods of the data sources listed in dsids
    // (elements 1 on); the program-wide list is not touched.
    void GetDatabaseFoodNames(const QVector<int32_t>& dsids, QStringList& names, QStringList& ids,
                              QStringList& FolderNames, QStringList& DSNames, QVector<int32_t>& DocStatus,
                              QVector<int32_t>& IconIds);
    // Reloads the data sources (every one, or the changed files) and opens
    // the database again (when one is open).
    void Refresh(bool IsRefreshServer);
    // The kind bit of a document from its template's name (case ignored).
    static int32_t KindOfTemplate(const QString& templateName);

    // ---- The nutrient data cache (DBClassNutrientCache.cpp) -------------------------
    // Opens the data-source file of the database's own foods beside it, or
    // rebuilds it through the data publisher when it is missing or its time
    // stamp differs from Properties.KVSCacheTimeStamp. Cancelled: the user
    // cancelled the rebuild; IsUpdated: this call rebuilt the file. An open
    // cache is kept while the file's UpdateID is the one it was read at, or
    // while the rows it compiles are as they were then; otherwise (another
    // copy saved a food) it is dropped with its file and built again.
    void UpdateNutrientDataCache(bool& Cancelled, bool& IsUpdated);
    // A digest of every row the cache compiles: the documents of the food
    // templates, wherever they are filed, with all their child rows, and the
    // folders' publishing flags (they mark the items in use).
    QByteArray FoodDocumentsDigest();
    // The open cache; null until UpdateNutrientDataCache opened it.
    std::shared_ptr<kvsdrv> NutrientDataCacheSource() const { return m_nutrientDataCache; }
    // The time stamp a cache file carries: its modification time to the
    // millisecond, which the rebuild sets and stores.
    static QDateTime CacheFileStamp(const QString& path);
    // A changed document: a food document (type 1) drops the cache and its
    // file; the record caches are requeried. Connected to the application's
    // DocumentChanged while the object lives; errors go to the central
    // handler.
    void OnDocumentChanged(const QString& databasePath, int32_t docId);

    // ---- Measure lists of foods (DBClassMeasures.cpp) -------------------------------
    // The food's own measure data (a data-source key, or a document id);
    // both lists are reset first. A missing document leaves the rest as it
    // was.
    void GetMeasures(const QString& foodid, QStringList& MeasNames, QVector<float>& MeasWeights, float& VolumeML,
                     float& VolumeG, QString& DefMeasure, float& EdiblePortion, bool& IsLiquid);
    // The measure picker's list of the food: its own measures and "Serve",
    // the household measures enabled for the database and "%", names and
    // grams from index 1 (-32: no fixed weight), the default measure first.
    // An empty key lists every weight measure and "%".
    void GetMeasureList(const QString& foodid, QStringList& names, QVector<float>& grams,
                        bool isIncludeCommonMeasures, bool isAllowPercents, bool isShowCommonMeasuresFirst);
    // The first listed database control bound to this database's path.
    DatabaseControlEntry* FindDatabaseControl() const;
    // Inserts text at position of a list numbered from 1, or appends it
    // when position is 0 and sets position to the new last index.
    static void InsertListItem(QStringList& list, const QString& text, int32_t& position);

    // ---- Food keys and names (DBClassFoodKeys.cpp) ------------------------------------
    QString DataSourceName(int32_t dsid);
    QString DataSourceFoodName(int32_t dsid, int32_t foodId);
    // The display name of a food key; withSource adds " [<source>]" to a
    // data-source food whose source is loaded.
    QString FoodNameFromId(const QString& key, bool withSource);
    // The key of the one document of that name, else of the one selected
    // data source that has it; "" when none or several.
    QString FoodIDFromName(const QString& name);

    // ---- Placeholder foods and the tools' entry points (DBClassUnlinkedNames.cpp) ----
    // What a progress bar given to a long operation is asked to do.
    class ProgressSteps
    {
    public:
        virtual ~ProgressSteps() = default;
        virtual void SetMax(int32_t value) = 0;
        virtual void Start() = 0;
        virtual void Increment() = 0;
    };
    // Gives every food name of rows without a food (in documents of the
    // folder when folderId is not Null) a document: a new recipe in the
    // placeholder folder for a name no document has, then links the rows by
    // name. The documents are made in one transaction, the links in another.
    void CreateFoodsForUnlinkedNames(const QVariant& folderId, const QString& placeholderFolder,
                                     ProgressSteps* bar);
    // The data publisher's wizard for this database.
    void PublishData();
    // The import wizards, each followed by Refresh(false).
    void ImportOrvalinData();
    void ImportKVVersion1Data(QWidget* owner);
    // The importers of published food composition tables.
    void ImportFromUSDAStandardReferenceDB(QWidget* owner, std::shared_ptr<MyDatabase> source);
    void ImportFromNuttabDB(QWidget* owner, std::shared_ptr<MyDatabase> source);
    void ImportFromImportFeedingGuide(QWidget* owner, std::shared_ptr<MyDatabase> source);
    void ImportFromBrindleBrands(QWidget* owner);

    // ---- Pick lists, selection flags and regions (DBClassDocValues.cpp) --------------
    // Every distinct text in use, element 0 empty.
    QStringList StorageInstructions();
    QStringList PreparationInstructions();
    // Whether documents made from the template may take data-source foods
    // (a Null flag allows them).
    bool AllowFoodSelectionsFromDataSourcesFor(int32_t templateId);
    void SetAllowFoodSelectionsFromDataSourcesFor(int32_t templateId, bool value);
    // The document's name begins with "@".
    bool IsDocWizard(int32_t templateId);
    // Region codes; a Null column reads as the user's country code.
    int16_t DataSourcePublishingRegion();
    void SetDataSourcePublishingRegion(int16_t value);
    int16_t FoodSelectionsRegion();
    void SetFoodSelectionsRegion(int16_t value);
    // Copies the Documents row of sourceId under newId and newName.
    void CopyDocumentRow(int32_t sourceId, int32_t newId, const QString& newName);

    // ---- Measures, volume and mapping of one document (DBClassDocValues.cpp) --------
    void AddMeasure(int32_t docId, const QString& measure, float weight, const QString& note);
    bool MeasureExists(int32_t docId, const QString& measure);
    bool VolumeExists(int32_t docId);
    // A document without a volume gets 1 ml of unknown weight.
    void SetVolumeRequired(int32_t docId);
    // Grams per millilitre; -32 when unknown.
    float DocVCF(int32_t docId);
    QString DocMapTo(int32_t docId);
    int32_t GetQuestions(const QString& foodKey);
    bool IsFoodItems(int32_t docId);
    // ==== End of food lists, cache, measures and document values ===================

    // ==== Schema upgrade, repairs, compaction, label settings ===================
    // ---- The upgrade of an older file (DBClassUpgrade.cpp) --------------------------
    // One entry of the upgrade's step table: the versions a step starts from
    // and the step, which writes the version after it itself and sets
    // success. stepsBar: the progress bar moves on at its place whether it
    // ran or not.
    struct SchemaStep {
        int32_t fromLow = 0;
        int32_t fromHigh = 0;
        QString name;
        std::function<void(DBClass&, bool& success)> run;
        bool stepsBar = false;
    };
    // The steps this program has, in the order they run.
    static std::vector<SchemaStep> SchemaSteps();
    // Upgrades the file at path, which the object has open, to the current
    // version on a working copy beside it; the file itself changes only by
    // the final replacement, after every step succeeded and a dated backup
    // exists. With success the upgraded file is open again; without, nothing
    // is open. oldVersion: the version found at the start.
    void UpgradeDatabase(const QString& path, bool& success, int32_t& oldVersion);
    // The same with a given step table (SchemaSteps and anything after it).
    void UpgradeDatabaseBySteps(const std::vector<SchemaStep>& steps, const QString& path, bool& success,
                                int32_t& oldVersion);
    // The shipped template of the open file's kind (Labelling.kvt for the
    // labelling edition, Menuvale.mvbt for Menuvale, else Standard.kvt),
    // whose schema an upgraded file takes.
    QString UpgradeTemplatePath();
    // Gives the open working copy every table and column of that template
    // it lacks: the steps bring a file to the current version number, the
    // template to everything the current program reads. A template that is
    // not there is passed over, and the trace says so.
    void AddTemplateSchema();
    // The "Default" label settings row into an upgraded file's empty
    // LabelProperties table, as the templates hold it.
    void AddDefaultLabelSettings();
    // The files beside a database: the name of the working copy of earlier
    // builds (title + ".TMP"; each run now makes its own, see WorkingCopies)
    // and the backup of a day (title + " Backup " + dd-mm-yyyy + the extension).
    static QString UpgradeWorkingCopyPath(const QString& path);
    static QString UpgradeBackupPath(const QString& path, const QDate& day);
    // Versions 1 to 4 through the steps from 1, 2 and 3 or 4; shows "Unable
    // to convert database: " and closes the database when a step fails.
    void ConvertOldDatabase(bool& success);
    // Version 5 to 6, then the grid column repair.
    void ConvertVersion5To6(bool& success);
    void UpgradeToVersion2();

    // ---- Schema steps (DBClassUpgradeSteps.cpp) ---------------------------------------
    // Each works on db, the object's own connection, and writes its version last.
    void UpgradeToVersion3(MyDatabase& db);
    void CreateDocCellFormatsTable();
    void UpgradeToVersion5(MyDatabase& db);
    void CreateDocNutLabelDefsTable(MyDatabase& db);
    void CreateNutrients3Table(MyDatabase& db);
    void RenameFieldDescriptionA(MyDatabase& db);
    void AddDocumentLabellingFields(MyDatabase& db);
    void AddLocalDocumentPropertyFields(MyDatabase& db);
    void UpgradeToVersion6();
    void ConvertPropertiesIDToDBVersion();
    // Steps that no upgrade runs: the path-destinations table, a look at the
    // Properties table that changes nothing, and the step to version 4,
    // which is a fatal report ("DBC934898348").
    void CreatePLIDestinationsTable(MyDatabase& db);
    void AlterPropertiesTable(MyDatabase& db);
    void UpgradeToVersion4(MyDatabase& db);

    // ---- Field type changes through a temporary field (DBClassUpgradeFields.cpp) ----
    // Each first completes what an interrupted earlier run left.
    void ConvertMapToField(MyDatabase& db);
    void ConvertIListSubIngredientStatementToMemo(MyDatabase& db);
    void ConvertDocFoodsValueToSingle(MyDatabase& db);
    // A Memo PreparationInstructions becomes Text 255 with its values cut to
    // 255 characters; the warning names the documents whose text was cut.
    void ConvertPreparationInstructionsToText(MyDatabase& db);

    // ---- Repairs (DBClassRepairs.cpp) --------------------------------------------------
    // Moves each grid column's caption up by two column numbers and deletes
    // the rows of columns 1 to 7, 11, 12 and 15, in one transaction.
    void FixDocFoodItemsGridColsBug(bool isForceAllRows);
    // Clears placeholder ingredient lists, then whether the database is used
    // for food labelling (False for version 4 and below).
    bool HasLabellingContent();
    // Whether db, read only, is used for food labelling, a placeholder
    // ingredient list counting as none (False for version 4 and below).
    static bool HasLabellingContentIn(MyDatabase& db);
    // Moves the database from the 2004 reference values to their successor
    // when that file is installed.
    void UpdateReferenceValuesFileName();

    // ---- Compaction (DBClassCompact.cpp) ----------------------------------------------
    // The user's compact-and-repair command: asks, closes, hands the file to
    // the maintenance tools and opens it again. A read-only file, one open
    // read-only, or one another program holds is refused with the reason
    // before anything is asked.
    // False when refused, declined, or the tools compacted nothing.
    bool Compact(bool isShowProgress, QWidget* f);
    // Whether the compaction may not run now (the file read-only, open
    // read-only, or held by another program): the user is told which file
    // and why, and true comes back. Asked before anything else is asked.
    bool RefuseCompacting() const;
    // CompactDB's options: none, or the current file format.
    static constexpr int32_t kNoCompactOptions = 0;
    static constexpr int32_t kCurrentFileFormat = 64;
    // Compacts the closed file at path in place: a checked compacted copy
    // written back into the same file while it is held for this run alone,
    // so that another program's connection goes on and none of its commits
    // is lost. options 64 asks for the current file format. False (and the
    // user told) when the file could not be compacted, as when another
    // program holds it: it is then unchanged.
    bool CompactDB(const QString& path, int32_t options);

    // ---- Label settings table (DBClassLabelProperties.cpp) ------------------------
    // Makes LabelProperties with its nineteen columns and its primary index on
    // Name, or brings an older one up to date; db builds a new table.
    void CreateLabelPropertiesTable(MyDatabase& db);
    // Whether the open connection has a table of that name (case ignored).
    bool HasTable(const QString& name) const;
    // Whether that table of the open connection has a column of that name
    // (case ignored); false when there is no such table.
    bool HasColumn(const QString& table, const QString& column) const;

    // ---- Schema steps to versions 7 to 14 (DBClassUpgradeSteps2.cpp) -----------------
    // Each works on the object's connection, catches nothing and writes its
    // version last. success is the driver's flag: left as it is, except by
    // the step to 12, which holds it False while it writes the version. The
    // result is always False.
    bool UpgradeToVersion7(bool& success);
    bool UpgradeToVersion8(bool& success);
    bool UpgradeToVersion9(bool& success);
    bool UpgradeToVersion10(bool& success);
    bool UpgradeToVersion11(bool& success);
    bool UpgradeToVersion12(bool& success);
    // Asserts version 13 ("DBC83821837").
    bool UpgradeToVersion14(bool& success);
    // Documents.VersionGUID for every document and DocHistory made anew
    // with one row per document.
    void CreateDocHistoryTable();
    // Folders.Id becomes a plain Long at ordinal 1 with PrimaryKey as the
    // table's only index, every ID kept; a stopped run is taken up again.
    void RebuildFoldersIdField();
    // Documents.RecallPass and DOB.
    void AddRecallFields();
    // Steps that no upgrade runs: the folder and database history tables,
    // the look at the version 1 to 5 layout of Properties, and the fold of
    // the thirteen allergen product nutrients into their allergens.
    void CreateFolderHistoryTable();
    void CreateDatabaseHistoryTable();
    bool IsPropertiesIDLayout();
    void MergeAllergenProductNutrients(bool& success);

    // ---- Document library tables (DBClassPIF.cpp) ----------------------------------
    // DocPIFInfo, NewPIFDocuments and PIFConfigurations made empty; writes 13.
    bool UpgradeToVersion13(bool& success);
    // The library monitor does not exist here: these do nothing.
    void InitPIFMonitor();
    void StartPIFMonitor();
    void StopPIFMonitor();
    void mPIFMonitor_CheckForChangesCompleted(const QVariant& result);
    void mPIFMonitor_Error(const QString& text);

    // ---- Labelling steps to versions 15 to 20 (DBClassUpgradeSteps3.cpp) -----------
    // Each sets success False at its start and True when it wrote its version.
    void UpgradeToVersion15(bool& success);
    void UpgradeToVersion16(bool& success);
    void UpgradeToVersion17(bool& success);
    void UpgradeToVersion18(bool& success);
    void UpgradeToVersion19(bool& success);
    // Edition 3 only: the date-marking, net-weight and country-of-origin
    // fields (the earlier shelf-life values moved into them) and the
    // published label tables.
    void UpgradeToVersion20(bool& success);
    void AddLabelDateAndOriginFields();

    // ---- Published label tables (DBClassLabelTables.cpp) ---------------------------
    // Makes kv_labels and kv_labelnutrients in db, or completes older
    // copies; kv_labels gets three value columns for each nutrient of the
    // open database's catalogue that is mandatory and enabled. With
    // isDeleteIfExists both are dropped with their rows first.
    void CreateLabelInfoTables(MyDatabase& db, bool isDeleteIfExists);
    // Both tables are there; an engine error other than a missing table
    // also answers True.
    bool IsExistLabelInfoTables(MyDatabase& db);

    // ---- New databases and the version-7 mark (DBClassNewDatabase.cpp) -------------
    // Stamps the file as a new database: Description Null and ServerURL
    // "7-0". The object must hold no connection ("DBC87483").
    void SetAsNewDatabase(const QString& path);
    // The database pathname, which must not exist ("DBC2637236"), made from
    // the template file through a temporary copy, stamped as new.
    void CreateNewDatabase(const QString& pathname, const QString& templatePath, bool& success);
    // Properties.ServerURL of the open database; Null reads "", "" is stored
    // as Null.
    QString ServerURL();
    void SetServerURL(const QString& value);
    // Once per edition-4 database that still selects foods only from the
    // earlier data sources: tells the user how to switch; the database is
    // marked either way.
    void ShowUpgradeMessageToVersion7();

    // ---- Maintenance tools (DBClassMaintenance.cpp) ---------------------------------
    // Renames every document outside the Templates folder after its
    // template and a number, and overwrites the free-text and personal
    // columns of every document, in one transaction that a failure rolls
    // back; a backup of the file is made first. The backup's path.
    QString Obfuscate();
    // Tags each row of an inline recipe, and its head, with the recipe's
    // food name in DocFoods.Description.
    void ReportRecipes();
    // DocFoods.Qty and DocMeasures.Measure become Text 255, values kept.
    void WidenDocFoodsQty();
    void WidenDocMeasuresMeasure();
    // ==== End of schema upgrade, repairs, compaction, label settings ============

    // ---- Upgrade report (DBClassUpgradeReport.cpp) --------------------------------------
    // After an open: when the upgrade left the older program's results beside
    // the database (title + ".KV3" and ".KV3L"), turns them into the report
    // and deletes them; without a ".KV3" file nothing happens.
    void GenerateUpgradeReport();
    // Writes title + " Upgrade Report.htm" from the template "kv3report.htm",
    // the data-source file at kvspath and the label database beside it; the
    // report before it is kept once as title + " Upgrade Report (old).htm".
    // Sets IsUpgradeReport and UpgradeReportPath.
    void GenerateUpgradeReportForVersion3(const QString& kvspath);

    // ---- Test data files (DBClassTestData.cpp) --------------------------------------------
    // Writes the published foods and recipes as a data-source file beside the
    // database (title + ".kvs"); the new driver then stands for the database's
    // own foods.
    void GenerateTestData();
    // The data-source file GenerateTestData writes for the database at path.
    static QString TestDataPath(const QString& path);
    // Has the older major version of the program work out its results for a
    // copy of the database at path and brings them back beside it as title +
    // ".KV3" and ".KV3L", the upgrade report's data. succeeded: both are there.
    void GenerateKV3TestData(const QString& path, bool& succeeded);
    // The text and a line break.
    static void WriteLogLine(QTextStream& stream, const QString& text);

    // ---- Copies of the database file and of its tables (DBClassCopy.cpp) ----------------
    // Who a backup is for: the upgrade keeps one a day, every tool that
    // changes a database in place one per run, to the second.
    enum class BackupKind { Upgrade, Tool };
    // The backup's path beside path: title + " Backup dd-mm-yyyy" for the
    // upgrade, title + " Backup yyyymmdd_hhmmss" for a tool, then path's
    // extension.
    static QString BackupPath(const QString& path, BackupKind kind, const QDateTime& when);
    // Leaves a copy of the closed database file at path beside it under
    // BackupPath and returns that path; the copy goes to a temporary file
    // renamed when whole, so a failure (raised to the caller) leaves no
    // partial backup. A backup of that name is replaced. The copy is made
    // beside the window, which keeps painting (a database of 100,000 foods
    // is hundreds of megabytes); progress, when given, is told on the
    // caller's thread now and then how far it has come.
    static QString MakeBackup(const QString& path, BackupKind kind,
                              const QDateTime& when = QDateTime::currentDateTime(),
                              const Win32API::CopyProgress& progress = {});
    // The backup a tool makes before it changes the open database in place,
    // named after when; a failure is raised and the tool changes nothing.
    QString BackupForTool(const QDateTime& when = QDateTime::currentDateTime(),
                          const Win32API::CopyProgress& progress = {});
    // Writes the file to newdb (replacing a file there), then opens the
    // database itself again through the full open, also after a failure.
    // success: the copy was made. A newdb that is the open database's own
    // file is refused with a message before anything is deleted.
    void CopyDatabase(const QString& newdb, bool& success);
    // Whether the path reaches the open database's file, however it is
    // spelt (links, "..", case where the file system ignores it).
    bool IsOpenDatabaseFile(const QString& path) const;
    // True, after telling the user, when a copy to the path would replace
    // the open database's own file.
    bool RefusesCopyOnto(const QString& path) const;
    // Packs the compacted database into a cabinet at cabfilepath through the
    // cabinet builder and opens the database again. When the compaction
    // fails the user decides whether the uncompacted file goes instead.
    void CreateCABFile(const QString& cabfilepath);
    // Refills tableName of target from the same table of the file at
    // sourcePath: fields the source lacks keep their defaults, GUID fields get
    // new values, a row the engine refuses is left out. A source without the
    // table leaves the target table empty.
    void CopyTableRows(MyDatabase& target, const QString& sourcePath, const QString& tableName);
    // Appends the rows of oldt's table to newt's table; fields newt lacks are passed over.
    void CopyTable(const MyTableDef& oldt, const MyTableDef& newt);
    // CopyTable for every table of target but the engine's own (MSys*, System*).
    void CopyTables(MyDatabase& source, MyDatabase& target);
    // Sets each field of target's current row that source's row also has,
    // by name. A field target lacks, or a value it cannot take, is passed
    // over; any other field's error is shown and the copy goes on.
    static void CopyFieldsByName(MyRecordset& source, MyRecordset& target);

    // ---- Format conversion and linked-table import (DBClassConvert.cpp) -----------------
    // Compacts the database through its closed file and opens it again; with
    // isConvert a Jet 3 file becomes the current file format. failed: the
    // database could not be opened again.
    void ConvertDatabase(bool& failed, bool isShowProgress, bool isConvert);
    bool TableDefHasField(const MyTableDef& tabledef, const QString& fieldName) const;
    // The bracketed names of source's fields that target also has, joined by
    // ","; fields named "gen_..." or "s_..." are left out.
    QString BuildCommonFieldList(const MyTableDef& source, const MyTableDef& target) const;
    // Replaces the rows of tableName in db by those of the same table in the
    // database at sourcePath, read through a temporary linked table.
    void ImportLinkedTable(MyDatabase& db, const QString& tableName, const QString& sourcePath);

    // ---- Change reports against a published data source (DBClassChangeReport.cpp) -------
    // What changed since the database was published: new and renamed
    // documents and different analyses per 100 g. dataSource: the published
    // side; none means the installed data source of PublishID. Without a
    // progress bar the shared progress window is stepped.
    // CompareToDatasource writes a whole HTML page to fileName; the second
    // form writes the report body into an open stream.
    void CompareToDatasource(const QString& fileName, ProgressSteps* progressBar,
                             const std::shared_ptr<kvsdrv>& dataSource);
    void CompareToDatasource2(QTextStream& stream, ProgressSteps* progressBar,
                              const std::shared_ptr<kvsdrv>& dataSource);
    // The plain-text list of the interview system's food list: changed
    // groups of names, new, renamed and deleted foods. The second form is
    // one pass without groups.
    void CompareToInterviewDS(QTextStream& stream, ProgressSteps* progressBar,
                              const std::shared_ptr<kvsdrv>& dataSource);
    void CompareToInterviewDS_XXXX(QTextStream& stream, ProgressSteps* progressBar,
                                   const std::shared_ptr<kvsdrv>& dataSource);
    // The text before the name's first comma (the whole name without one).
    static QString PrimaryName(const QString& name);
    // current with the leading comma-separated parts it shares with previous
    // (case ignored) turned into blanks.
    static QString IndentedName(const QString& current, const QString& previous);

    // ---- Check list tables and change lines (DBClassCheckLists.cpp) ---------------------
    // Makes CheckLists and CheckListNodes where the open database lacks them.
    void CreateCheckListTables();
    // Appends a new table to the open database; a failure is an internal error.
    void AppendTableDef(const MyTableDef& tabledef);
    // One changed field of a comparison, to the list (item data docId) and
    // the stream when given; sets changed when the values differ (case
    // ignored). Nothing is written without a list.
    void AddChangeLine(QListWidget* list, QTextStream* stream, int32_t docId, const QVariant& oldValue,
                       const QVariant& newValue, const QString& fieldName, bool& changed);

    // ---- Autosave bookkeeping (DBClassAutoSave.cpp) ---------------------------------------
    // The autosave file of the open database in the autosave folder: its
    // path without "\", ".", ":" and blanks, then 1 and 2 in turn from call
    // to call, and ".KVA".
    QString AutoSaveFileName();
    // Always False: a new document always starts from its template.
    bool AutoSaveIsRecoveryRequired() const;
    // The recovery record of section "AutoSave": the template id (the
    // start-up template when none is kept) and whether the document was new.
    int32_t AutoSaveTemplateId();
    bool AutoSaveisNew();

    // ---- Document name capitalisation (DBClassDocNames.cpp) --------------------------------
    // Upper-cases the first character and every character after one of
    // "-;&/:[( ,"; nothing is lowered.
    static QString SetICapW(const QString& text);
    // SetICapW on the Name of every Documents row, after a backup of the file.
    void UpdateCapsForDocNames();
    // Every document name, from index 1 (index 0 stays empty).
    void ListDocumentNames(QStringList& names);

private:
    // ---- A document's stored rows (DBClassDocuments.cpp) ----
    bool DocumentExistsNow(int32_t id);
    // The digest through the access layer, where the engine's own handle is
    // not there to read.
    QByteArray SlowDocumentRowsDigest(int32_t id);
    // A digest of each row of the table that names the document in key.
    QList<QByteArray> DigestedRows(const QString& table, const QString& key, int32_t id);

    // ---- The open sequence (DBClassOpen.cpp) ----
    void OpenDB1(const QString& path, bool& success, bool silent, bool readOnly = false);
    // Steps of OpenDB1, in order; each returns false when it refused the file.
    bool CheckFile(const QString& path, bool& success);
    bool CheckVersion(const QString& path, bool& success);
    // An older file: converted to the current version, or refused unchanged.
    void UpgradeOlderDatabase(const QString& path, bool& success);
    void MarkStudyDatabase(const QString& path);
    void ApplySchemaChanges();
    void KeepRecordsets();
    void SetApplicationEditionWhenUnset();
    void LoadDataSources(const QString& path);
    void SetCalculationSwitches();
    // Takes the program's role when no database holds it; true when this
    // object holds it (then or before).
    bool ClaimProgramRoleWhenFree();
    // Gives the role up, with the catalogue when it is this object's.
    void ReleaseProgramRole();
    // Puts this open database's facts back as the program's, after another
    // open that was to take them over failed.
    void ReinstallProgramFacts();
    // A refusal: the splash hidden, the message shown once, the connection closed.
    void Refuse(const QString& message, bool& success);
    // Properties has its one row with the required values, the root folder
    // and Documents' primary key are there.
    bool MeetsInvariants();
    // The same of any open food database: a Properties row with the values
    // every open reads, the root folder, the Documents primary key.
    static bool MeetsInvariants(MyDatabase& db);
    // OpenDB2's steps after OpenDB1: the Properties values, the folder
    // names, the food lists, the data sources' revisions, the catalogue.
    void ReadPropertiesAfterOpen(const QString& path);
    void InstallCatalogue();

    // ---- Documents and folders (DBClassDocuments.cpp, DBClassFolders.cpp) ----
    // The kept Documents recordset on the document; false when it is missing.
    bool SeekDocument(int32_t id);
    // The first row's column of a statement with one bound ID; none when
    // there is no row.
    std::optional<QVariant> FirstValue(const QString& sql, const QString& column, int32_t id);
    void SetFolderFlag(int32_t folderId, const QString& column, bool value);
    // The statement with its bound values finds a row.
    bool HasRows(const QString& sql, const QVariantList& values);
    QString UniqueFolderName(const QString& name);
    // The declared size of Folders.Name.
    int FolderNameSize();
    // The deletion passes of DeleteFolderContents, inside its transaction.
    void DeleteFolderPasses(int32_t folderId, bool& allDeleted);
    int32_t FolderDocumentCount(int32_t folderId);

    bool IsStudy(const QString& dbName, const QString& prefix) const;
    // The version-7 mark and its message (DBClassNewDatabase.cpp).
    bool IsMarkedVersion7();
    void MarkVersion7(bool flag);
    bool UsesEarlierDataSources();
    void ShowNewDataSourcesMessage();
    // False when the database refused the write (rolled back, user told).
    bool WriteCatalogueFlags();
    void WriteLogInfo(const QString& text);
    MyDatabase& Connection() const;
    struct RecordCaches;
    RecordCaches& Caches();

    // ---- Food lists and measures ----
    struct MeasureData;
    // The food names query: folders beginning with "_" left out unless
    // withUnderscoreFolders.
    QString FoodNamesSql(bool withUnderscoreFolders) const;
    void FillDatabaseFoodNames(bool forGlobalList, QStringList& names, QStringList& ids, QStringList& FolderNames,
                               QStringList& DSNames, QVector<int32_t>& DocStatus, QVector<int32_t>& IconIds);
    // The global list's database entries from listed documents, in their
    // order: those whose template is of the food documents' type.
    void FillFoodNamesFromListing(const std::vector<ListedDocument>& listed, Publics::FoodNameArrays& list);
    // The build of RefreshFoodNamesList once it is due, with this filler of
    // the database's entries.
    void BuildFoodNamesList(double updateId, const std::function<void(Publics::FoodNameArrays&)>& fillDatabase,
                            bool& IsRefreshed);
    void RebuildNutrientDataCache(const QString& path, bool& Cancelled, bool& IsUpdated);
    // The open cache still answers for the rows the file holds now.
    bool NutrientDataCacheIsCurrent();
    // The cache and its file dropped: the next UpdateNutrientDataCache builds them.
    void DropNutrientDataCache();
    void ReadMeasureData(const QString& foodid, MeasureData& data, bool& found);
    void ReadDocumentMeasures(const QString& foodid, MeasureData& data);
    static void AddMeasureItem(QStringList& names, QVector<float>& grams, const QString& name, float weight,
                               const QString& defaultName);
    void AddHouseholdMeasures(QStringList& names, QVector<float>& grams, const MeasureData& data);
    void LinkUnlinkedNames(const QVariant& folderId);
    QStringList DistinctTexts(const QString& sql);
    int16_t Region(const QString& column);
    void SetRegion(const QString& column, int16_t value);

    // Set only while no connection is held; nothing opens with it.
    QString m_connectionString;
    bool m_upgradeReport = false;
    QString m_upgradeReportPath;
    bool m_upgradeAgreed = false;
    int32_t m_upgradedFrom = 0;
    QString m_upgradeBackup;
    bool m_modified = false;
    bool m_revertOnClose = false;
    std::shared_ptr<DocCalc> m_calculator;
    QString m_databasePassword;
    std::shared_ptr<kvsdrv> m_nutrientDataCache;
    // What the open cache was read at: the file's UpdateID and the digest
    // of the rows it compiles (FoodDocumentsDigest).
    double m_nutrientCacheUpdateID = 0;
    QByteArray m_nutrientCacheRows;
    // This object's handler of the application's DocumentChanged.
    QMetaObject::Connection m_documentChangedLink;
    int32_t m_applicationEdition = 0;
    std::shared_ptr<MyDatabase> m_db;
    // Commands under way that close the connection and open it again.
    int m_closedForWork = 0;
    // The database counts as closed (IsOpen) for the guard's life.
    class ClosedForWork {
    public:
        explicit ClosedForWork(DBClass& db) : m_db(db) { ++m_db.m_closedForWork; }
        ~ClosedForWork() { --m_db.m_closedForWork; }
        ClosedForWork(const ClosedForWork&) = delete;
        ClosedForWork& operator=(const ClosedForWork&) = delete;

    private:
        DBClass& m_db;
    };
    int32_t m_deletedItemsFolderID = 0;
    QString m_deletedItemsFolderName;
    int32_t m_templatesFolderID = 0;
    QString m_templatesFolderName;
    int32_t m_startUpTemplateID = 0;
    int32_t m_publishID = -1;
    bool m_allowSelectionFromDatabase = false;
    bool m_allowSelectionFromDataSources = false;
    QString m_referenceFileName;
    int32_t m_openErrorNumber = 0;
    QString m_openErrorText;
    bool m_errorFlag = false;
    QString m_path;
    QHash<int32_t, QDateTime> m_ownStamps;
    QHash<QString, QVariant> m_ownColumns;
    QSet<int32_t> m_deletedHere;
    std::shared_ptr<MyRecordset> m_updateIdRS;
    double m_lastSeenUpdateID = 0;
    std::shared_ptr<MyRecordset> m_documentsRS;
    std::shared_ptr<RecordCaches> m_caches;
    // The UpdateID the kept rows were read at (the open, the record caches'
    // binding or last requery, the last CatchUpWithFile).
    double m_cachesUpdateID = 0;
    std::shared_ptr<::Nutrients> m_nutrients;
    std::shared_ptr<::ReferenceSource> m_referenceSource;
    std::shared_ptr<::Measures> m_measures;
    // The server database window: never made here (see CreateServerDatabaseWindow).
    KVZDatabaseFrm* m_serverWindow = nullptr;
    // The last digit AutoSaveFileName used: 0, then 1 and 2 in turn.
    int32_t m_autoSaveCounter = 0;
};
