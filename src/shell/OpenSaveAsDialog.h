#pragma once
// The document Open and Save As dialog: the user picks a document of the open
// food database, or a name and a folder to save a document under. It is not a
// file dialog; it lists the database's folders. It writes nothing to the
// database: the caller acts on what it returns, and makes its own checks of
// the name beyond it not being blank. Each use has a fresh dialog, which the
// database control makes through the factory Register installs.
//
// This form holds the name box and the folder box; in Open mode the name and
// folder choose the document.

#include "controls/DocumentDialog.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class kvObjectsComboBox;

class OpenSaveAsDialog : public QDialog, public DocumentDialog
{
    Q_OBJECT
public:
    explicit OpenSaveAsDialog(QWidget* parent = nullptr);
    ~OpenSaveAsDialog() override;

    // Installs the dialog as the one the database control makes.
    static void Register();

    void SetDataSource(DBCC* db) override;
    // Keeps the control and binds the folder box to it.
    void SetDB(DBCC* db);
    QString DocName() const override;
    void SetDocName(const QString& name) override;
    int32_t folderid() const override;
    void Setfolderid(int32_t id) override;
    int32_t docid() const override;
    bool Cancelled() const override { return mCancelled; }
    // The dialog never chooses a file.
    bool IsFile() const { return false; }
    QString FilePath() const { return QString(); }

    void ShowSaveAsDialog(DBCC* db, QWidget* owner) override;
    void ShowOpenDialog(DBCC* db, QWidget* owner) override;

    QLineEdit* NameBox() const { return mNameBox; }
    kvObjectsComboBox* Folders() const { return mFolders; }
    QPushButton* OKCmd() const { return mOKCmd; }
    QPushButton* CancelCmd() const { return mCancelCmd; }

private:
    void Prepare(DBCC* db, const char* tag);
    void ShowModalOver(QWidget* owner);
    // OK is for a document chosen (Open) or a name that is not blank (Save As).
    void ApplyOkRule();
    void RememberFolder();
    void OKCmd_Click();
    void CancelCmd_Click();

    QLabel* mFolderCaption;
    kvObjectsComboBox* mFolders;
    QLabel* mLabel2;
    QLineEdit* mNameBox;
    QPushButton* mOKCmd;
    QPushButton* mCancelCmd;
    DBCC* mDb = nullptr;
    bool mOpenMode = false;
    bool mCancelled = true;
};
