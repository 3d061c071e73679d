#pragma once
// The window with which the user chooses folders of another food database
// of this program to copy into the open one. Import checks the file first
// (a food database of this program, of the open database's type or a
// standard one going into a labelling database) and refuses with a message
// otherwise, without showing the window. A file of an earlier version, or
// a standard one for a labelling database, is read from a copy upgraded to
// the open database's version and type, once the user agrees; the file
// itself is never changed. It then opens the file read-only, lists its ordinary
// folders (folder type 0, name not beginning with "_") with a tick each and
// shows the documents of the current folder. "Import" hands the ticked
// folders, in list order, to the copy window.

#include "controls/DBCCToolOpeners.h"
#include "import/ImportIdList.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class DBClass;
class MyDatabase;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class UpgradedSourceCopy;

class ImportFromKalorvaneDatabaseFrm : public QDialog, public DBCCToolOpeners::DatabaseImportWindow
{
    Q_OBJECT
public:
    explicit ImportFromKalorvaneDatabaseFrm(QWidget* parent = nullptr);
    ~ImportFromKalorvaneDatabaseFrm() override;

    // Registers the window as the database control's import from another
    // food database.
    static void Register();

    // The database control's entry: the file of source (which the window
    // opens again, read-only, for itself); an unbound control (db null) or
    // no source does nothing.
    void Import(QWidget* owner, DBClass* db, std::shared_ptr<MyDatabase> source) override;
    // Checks, opens and lists fileName and shows the window modally over
    // owner; returns when the window is hidden.
    void Import(QWidget* owner, DBClass& db, const QString& fileName);
    void DisableUI();

    // Why fileName cannot be imported into db, as the full message; "" when
    // it can. FileStateRefusal's reasons come first.
    static QString Refusal(DBClass& db, const QString& fileName);
    // Why the file at openable (fileName as the user named it) cannot be
    // read, as the window's open says it: damaged, or held by another
    // program; "" when it can be. Told before anything of it is listed.
    static QString FileStateRefusal(const QString& fileName, const QString& openable);
    // The question whether to import from an upgraded copy of fileName;
    // "" when the file is read as it is.
    static QString UpgradeQuestion(DBClass& db, const QString& fileName);
    // What the user is told when a copy has been stored.
    static QString EndMessage(const QString& source, int documents, int folders, const QString& target);

    // ---- For tests -------------------------------------------------------------
    QListWidget* ImportFromFolders() const { return m_folders; }
    QListWidget* FromDocuments() const { return m_documents; }
    QLabel* DocumentsLabel() const { return m_documentsLabel; }
    QCheckBox* AllFolderCB() const { return m_allFolders; }
    QPushButton* ImportCmd() const { return m_importCmd; }
    QPushButton* CancelCmd() const { return m_cancelCmd; }
    // The folder set the last "Import" handed to the copy.
    const ImportIdList& HandedFolders() const { return m_handed; }
    bool WasShown() const { return m_shown; }

    static const QString kModule;

private:
    // The kind of database the standard template makes.
    static constexpr int32_t kStandardEdition = 4;
    static bool IsStandardIntoLabelling(DBClass& db, int32_t sourceEdition);
    void FillFolders();
    void ImportFromFolders_Click();
    void AllFolderCB_Click();
    void ImportCmd_Click();
    void CancelCmd_Click();

    QWidget* m_owner = nullptr;
    DBClass* m_db = nullptr;
    // The upgraded copy that m_fromDB reads, where the file needed one;
    // it outlives m_fromDB, which the destructor closes first.
    std::unique_ptr<UpgradedSourceCopy> m_upgraded;
    std::shared_ptr<MyDatabase> m_fromDB;
    // The file the user chose, as the end of the copy names it.
    QString m_sourceName;
    ImportIdList m_handed;
    bool m_shown = false;

    QLabel* m_foldersLabel;
    QListWidget* m_folders;
    QCheckBox* m_allFolders;
    QLabel* m_documentsLabel;
    QListWidget* m_documents;
    QPushButton* m_importCmd;
    QPushButton* m_cancelCmd;
};
