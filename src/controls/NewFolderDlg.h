#pragma once
// The small modal window in which the user names a new document folder. It
// only edits the name: the caller puts its text into FolderName, shows the
// window modally and reads FolderName afterwards. OK keeps the text as
// typed; Cancel, Esc and the close box empty it, so an empty text means no
// folder is wanted. Each of them only hides the window, which stays there
// for the caller to read and then discard.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class NewFolderDlg : public QDialog
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit NewFolderDlg(QWidget* owner = nullptr);

    QLineEdit* FolderName() const { return m_folderName; }
    QPushButton* CommandOK() const { return m_ok; }
    QPushButton* CommandCancel() const { return m_cancel; }
    void DisableUI();

    // Esc: as Cancel.
    void reject() override;

protected:
    // The user's close box empties the text and hides the window instead of
    // closing it; any other close goes ahead.
    void closeEvent(QCloseEvent* event) override;

private:
    void CommandOK_Click();
    void CommandCancel_Click();
    void FolderName_Change();

    QLabel* m_label;
    QLineEdit* m_folderName;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
