#pragma once
// The options dialog (Tools > Options...): the default database folder (the
// installation's, the folder the database dialogs start in, until the user
// chooses another), the database prompt at start, and the reset of the
// recent-databases list. The folder and the prompt are stored on OK; the
// reset acts at once.

#include <QDialog>

class FolderCtl;
class QCheckBox;
class QPushButton;

class Options : public QDialog {
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;

    explicit Options(QWidget* owner = nullptr);

    FolderCtl* DefaultDBFolder() const { return m_defaultDBFolder; }
    QCheckBox* PromptForDatabaseCheck() const { return m_promptForDatabase; }
    QPushButton* ResetRecentlyUsedFilesCmd() const { return m_resetRecent; }

    void ResetRecentlyUsedFilesCmd_Click();
    void OKCmd_Click();

private:
    FolderCtl* m_defaultDBFolder;
    QCheckBox* m_promptForDatabase;
    QPushButton* m_resetRecent;
    // The installation's folder the box shows when the user has chosen none.
    QString m_shownDefault;
};
