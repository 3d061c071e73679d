#pragma once
// The small modal window that offers to file new documents: a template to
// base them on and a folder to put them in. Choosing a template preselects
// the folder named after it (the template "Soup" the folder "Soup", else
// "Soups") until the user has touched the folder box; OK creates the folder
// typed into the folder box when the database has none of that name.
//
// The window creates no document: its list stays empty and "&Create" and
// "&Skip" do nothing. The template and folder chosen stay readable in the
// two boxes until the caller discards the window.

#include <QDialog>

class DBCC;
class QLabel;
class QListWidget;
class QPushButton;
class kvObjectsComboBox;

class MissingDocsFrm : public QDialog {
    Q_OBJECT
public:
    static const QString kModule;

    explicit MissingDocsFrm(QWidget* parent = nullptr);

    // Binds both boxes to the database control and shows the window modally
    // until OK, Cancel or the close box hides it.
    void ShowDlg(DBCC* db);
    void DisableUI();

    bool Accepted() const { return m_accepted; }
    bool Cancelled() const { return m_cancelled; }

    kvObjectsComboBox* FolderBox() const { return m_folderBox; }
    kvObjectsComboBox* DocTemplate() const { return m_docTemplate; }
    QPushButton* OKCmd() const { return m_ok; }
    QPushButton* CancelCmd() const { return m_cancel; }
    QPushButton* CommandYes() const { return m_yes; }
    QPushButton* CommandNo() const { return m_no; }
    QListWidget* MissingDocsList() const { return m_list; }

    // The handlers, reached by tests as the user would.
    void DocTemplate_Click();
    void FolderBox_Change();
    void OKCmd_Click();
    void CancelCmd_Click();

    // Esc: as Cancel.
    void reject() override;

protected:
    // The close box hides the window without Cancel's flags.
    void closeEvent(QCloseEvent* event) override;

private:
    template <class Body>
    void Handle(const char* routine, Body&& body);

    QLabel* m_caption;
    QListWidget* m_list;
    QLabel* m_baseOn;
    kvObjectsComboBox* m_docTemplate;
    QLabel* m_folderCaption;
    kvObjectsComboBox* m_folderBox;
    QPushButton* m_yes;
    QPushButton* m_no;
    QPushButton* m_ok;
    QPushButton* m_cancel;

    DBCC* m_db = nullptr;
    bool m_folderChosen = false;
    bool m_accepted = false;
    bool m_cancelled = false;
    bool m_closing = false;
};
