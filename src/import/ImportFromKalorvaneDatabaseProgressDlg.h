#pragma once
// The window that copies documents from another food database of this
// program (the source, only ever read) into the open one (the target). One
// window object serves one import of three kinds: the documents of chosen
// folders (Import, shown modally and run from its timer), one document with
// everything it depends on (ImportDoc, never shown) and the interviews of a
// 24-hour-recall database (Import24HourRecall, never shown).
//
// Every kind lists the source documents, adds what they depend on, gives
// each a free id in the target and copies it with all its child rows,
// rewriting every document, folder, template and food reference into the
// target. What protects the user's data:
// - a source that lacks a table or column the copy reads is refused before
//   anything is written, naming what is missing;
// - the copy is one transaction of the target: it is committed whole, or
//   rolled back on Cancel or on any error, and an error is shown naming the
//   table and the source document; folders made before the copy stay, and
//   the message says so;
// - the child rows of a document that cannot be copied are left out with it.
//
// Member definitions: ImportFromKalorvaneDatabaseProgressDlg.cpp (window,
// run, listing, folders, ids), ImportFromKalorvaneDatabaseCopy.cpp (the
// copy), ImportFromKalorvaneDatabaseRecall.cpp (single document, recall).

#include "grid/window/DocumentImportWindow.h"
#include "import/ImportIdList.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DBClass;
class ImportTargetRow;
class MyDatabase;
class MyRecordset;
class ProgressBarEx;
class ProgressPane;
class QPushButton;
class QTimer;

class ImportFromKalorvaneDatabaseProgressDlg : public QDialog, public DocumentImportWindow
{
    Q_OBJECT
public:
    explicit ImportFromKalorvaneDatabaseProgressDlg(QWidget* parent = nullptr);
    ~ImportFromKalorvaneDatabaseProgressDlg() override;
    // Registers the window as the food-items grid's import of one document.
    static void Register();

    // Copies the documents of the folders of fromFolders (keys and items
    // the source folder ids), showing the window modally over f; returns
    // when the run has ended. fromFolders ends holding the target folder
    // made for each source folder.
    void Import(QWidget* f, DBClass& db, std::shared_ptr<MyDatabase> fromdb, ImportIdList& fromFolders);
    // Copies one document and what it depends on into folderid (never -1)
    // and returns its id in the target; 0 when the copy failed (the user
    // was told) or the source was refused.
    int32_t ImportDoc(QWidget* f, DBClass& db, std::shared_ptr<MyDatabase> fromdb, int32_t docid,
                      int32_t folderid) override;
    // Copies the interviews of a recall database into the folder named
    // copytofoldername, tagged with dbguid and dated datecreatedoverride
    // when that is valid; then checks the interviewer's user name. False
    // when the source was refused or the copy failed (the user was told).
    bool Import24HourRecall(DBClass& db, std::shared_ptr<MyDatabase> fromdb, const QString& dbguid,
                            const QString& copytofoldername, const QDateTime& datecreatedoverride);
    // The same without the user-name check.
    bool Import24HourRecall0(DBClass& db, std::shared_ptr<MyDatabase> fromdb, const QString& dbguid,
                             const QString& copytofoldername, const QDateTime& datecreatedoverride);
    void DisableUI();

    // What a source lacks for the copy ("" when nothing): the Properties
    // table, the tables every copy reads, and the Documents columns the
    // document rules read.
    static QString MissingInSource(MyDatabase& source);
    // The refusal of such a source, as the full message; "" when it has everything.
    static QString DamagedSourceRefusal(MyDatabase& source);
    // Folder types of a source: 0 an ordinary folder, 1 the deleted-items
    // folder, 2 the templates folder. A source whose Folders table has no
    // FolderType column keeps the two special folders by id in Properties.
    struct SourceFolderTypes {
        bool hasTypeColumn = false;
        QVariant deletedItems;
        QVariant templates;
        // The type of a folder row (its FolderType value when the column
        // exists); Null for the database's root folder and unknown types.
        QVariant TypeOf(int32_t folderId, const QVariant& columnValue) const;
    };
    static SourceFolderTypes FolderTypesOf(MyDatabase& source);
    // The food key a copied row carries for a source food key (see
    // MapFoodKey in the copy).
    QString MapFoodKey(int32_t dsId, const QString& foodKey) const;

    // ---- What a run left, for its callers and tests ------------------------------
    const ImportIdList& DocIds() const { return m_docIds; }
    const ImportIdList& FolderIds() const { return m_folderIds; }
    bool HasTemplateIds() const { return m_templateIds.has_value(); }
    const ImportIdList& TemplateIds() const { return *m_templateIds; }
    // The id list the copy read the child tables through ("" for whole tables).
    QString IdList() const { return m_idList; }
    // With failures kept quiet (the batch import), a refusal or a failed
    // copy is not shown but kept in LastFailure for the caller to list.
    void SetQuietFailures(bool quiet) { m_quietFailures = quiet; }
    QString LastFailure() const { return m_lastFailure; }
    // True once a copy was committed.
    bool Copied() const { return m_copied; }
    QPushButton* CancelCmd() const { return m_cancelCmd; }
    ProgressPane* Progress() const { return m_progress; }
    // Called before each source row of each pass of the copy (pass 1 to 10);
    // tests press Cancel from it.
    void SetRowObserver(std::function<void(int pass)> observer) { m_rowObserver = std::move(observer); }

    static const QString kModule;
    static const QString kTaskLabels;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer_Timer();
    void CancelCmd_Click();
    void Run();
    void Start(DBClass& db, std::shared_ptr<MyDatabase> fromdb);
    bool RefuseDamagedSource();

    // ---- Listing and ids (ImportFromKalorvaneDatabaseProgressDlg.cpp) -------------
    void FindDocumentsInFolders();
    void AddFolderDocuments(int32_t folderId);
    void FindDependentDocuments();
    // What the listing reads of a source document: its folder, template,
    // name and mapping, and the food keys of its rows without a data source.
    struct SourceDocument {
        QVariant folder;
        QVariant basedOn;
        QString name;
        QString mapTo;
        QStringList foods;
    };
    // The source document of that id; none when the source lacks it. A
    // long list reads the source's documents and food rows once
    // (ReadSourceDocuments), a short one asks for each document.
    std::optional<SourceDocument> SourceDocumentOf(int32_t id);
    void ReadSourceDocuments();
    bool IsSameDocumentInTarget(int32_t id);
    void CreateFolders();
    void AssignNewDocIds();
    bool TargetHasDocument(int32_t id);

    // ---- The copy (ImportFromKalorvaneDatabaseCopy.cpp) ---------------------------
    // False when the copy failed or was cancelled; nothing of it is stored then.
    bool NewDocId(const QString& copytofoldername, const QString& dbguid, const QDateTime& datecreatedoverride);
    int32_t RecallFolderId(const QString& copytofoldername);
    void CopyTable(int pass);
    void CopyRow(int pass, MyRecordset& source, ImportTargetRow& target, int32_t newId);
    void ApplyDocumentRules(MyRecordset& source, ImportTargetRow& target);
    void RewriteFoodRow(ImportTargetRow& target);
    void SaveFoodRow(ImportTargetRow& target);
    void ReportCopyFailure(const QString& description);
    // Shows the failure, or keeps it quietly for the caller.
    void ShowFailure(const QString& text);

    // ---- Recall (ImportFromKalorvaneDatabaseRecall.cpp) ---------------------------
    bool RunRecall(DBClass& db, std::shared_ptr<MyDatabase> fromdb, const QString& dbguid,
                   const QString& copytofoldername, const QDateTime& datecreatedoverride, bool checkUserName);
    void SelectRecallDocuments();
    QString SourceUserName();
    void CheckUserName(const QString& dbguid, const QString& sourceUserName);

    DBClass* m_db = nullptr;
    std::shared_ptr<MyDatabase> m_fromDB;
    ImportIdList m_docIds;
    ImportIdList m_folderIds;
    std::optional<ImportIdList> m_templateIds;
    int32_t m_toFolderId = -1;
    bool m_cancelled = false;
    ImportIdList* m_callerFolders = nullptr;
    std::optional<QHash<int32_t, SourceDocument>> m_sourceDocuments;

    // Values of one copy.
    int32_t m_publishId = -1;
    int32_t m_recallFolderId = 0;
    QString m_dbguid;
    QDateTime m_dateCreated;
    QString m_idList;
    QSet<int32_t> m_leftOut;       // source documents the copy could not take
    QString m_currentTable;        // where the copy is, for its error message
    int32_t m_currentDocument = 0;
    bool m_copied = false;
    bool m_foldersMade = false;
    bool m_quietFailures = false;
    QString m_lastFailure;

    ProgressPane* m_progress;
    ProgressBarEx* m_progressBar;
    QPushButton* m_cancelCmd;
    QTimer* m_timer;
    std::function<void(int)> m_rowObserver;
};
