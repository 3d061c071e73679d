#pragma once
// The document Open and Save As dialog: the user picks a document of the open
// food database (Open), or a name and a folder to save a document under
// (Save As). It is not a file dialog: the database's folders stand in a tree
// on the left and the documents of the chosen folder in a list on the right,
// the same tree and list as the navigation pane's. It writes nothing to the
// database: the caller acts on what it returns, and makes its own checks of
// the name beyond it not being blank. The one thing it keeps is the folder
// last looked in ("LastFolderID" in the database's own settings key), which
// Open starts from. Each use has a fresh dialog, which the database control
// makes through the factory Register installs.
//
// In Kalorvane a check box switches the tree to the templates folder alone:
// in Open to open a template, in Save As to save the document as one. A
// document proposed in the templates folder can only go back there, so the
// box then starts ticked and disabled.

#include "controls/DocumentDialog.h"

#include <QDialog>

class DocumentsView;
class FoldersView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class OpenSaveAsDialog : public QDialog, public DocumentDialog
{
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;

    explicit OpenSaveAsDialog(QWidget* parent = nullptr);
    ~OpenSaveAsDialog() override;

    // Installs the dialog as the one the database control makes.
    static void Register();

    // Binds the folder tree and then the document list to the control.
    void SetDataSource(DBCC* db) override;
    // Keeps the control, binds both lists to it and leaves the deleted
    // items out of the tree from its next rebuild.
    void SetDB(DBCC* db);
    // The name box text exactly as typed; writing it runs the box's change.
    QString DocName() const override;
    void SetDocName(const QString& name) override;
    // The tree's folder; writing selects that folder when the tree shows it
    // and points the list at the folder the tree then shows.
    int32_t folderid() const override;
    void Setfolderid(int32_t id) override;
    // The document selected in the list; -1 when none is.
    int32_t docid() const override;
    // True until OK, and again after Cancel or the close box.
    bool Cancelled() const override { return mCancelled; }
    // The dialog never chooses a file.
    bool IsFile() const { return mIsFile; }
    QString FilePath() const { return QString(); }
    void EnableFolders(bool enabled);
    bool IsOpenMode() const { return mOpenMode; }

    void ShowSaveAsDialog(DBCC* db, QWidget* owner) override;
    void ShowOpenDialog(DBCC* db, QWidget* owner) override;

    // Disables the window and everything in it.
    void DisableUI();

    QLineEdit* NameBox() const { return mNameBox; }
    FoldersView* Folders() const { return mFolders; }
    DocumentsView* DocList() const { return mDocList; }
    QCheckBox* AsTemplate() const { return mAsTemplate; }
    QLabel* FolderCaption() const { return mFolderCaption; }
    QLabel* DocLabel() const { return mDocLabel; }
    QPushButton* OKCmd() const { return mOKCmd; }
    QPushButton* CancelCmd() const { return mCancelCmd; }

protected:
    // Esc is Cancel; the close box (reject) cancels without keeping the folder.
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Wire();
    void KeepDB(DBCC* db, const char* tag);
    // Save As: the template box follows the proposed folder, then the tree
    // holds just that folder or every folder with it selected.
    void PrepareTemplateBox();
    void ShowModalOver(QWidget* owner);
    // The stress test types a random name and accepts it without waiting.
    void TypeRandomNameAndAccept(QWidget* owner);
    // OK is for a document chosen (Open) or a name that is not blank (Save As).
    void ApplyOkRule();
    void ShowFolderCaption();
    void PointListAtTree();
    void RememberFolder();

    void NameBox_Change();
    void Folders_Click();
    void DocList_Click();
    void DocList_DblClick();
    void AsTemplate_Click();
    void OKCmd_Click();
    void CancelCmd_Click();

    QLineEdit* mNameBox;
    QLabel* mFolderCaption;
    QPushButton* mOKCmd;
    QPushButton* mCancelCmd;
    FoldersView* mFolders;
    DocumentsView* mDocList;
    QLabel* mLabel2;
    QCheckBox* mAsTemplate;
    QLabel* mDocLabel;

    DBCC* mDb = nullptr;
    bool mOpenMode = false;
    bool mCancelled = true;
    bool mIsFile = false;
    // The folder the tree goes back to when the template box is cleared.
    int32_t mFolderBeforeTemplates = -1;
};
