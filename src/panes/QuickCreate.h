#pragma once
// The "Create New" window: a new document made from a template, under a
// name and in a folder the user chooses. The food lists offer it when the
// user types a name that no food has, and get back the new document's id.

#include <QDialog>

#include <cstdint>

class DBCC;
class QComboBox;
class QLineEdit;
class QPushButton;

class QuickCreate : public QDialog {
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;

    explicit QuickCreate(QWidget* parent = nullptr);

    // Shows the window over the database's templates (templateId chosen)
    // and folders with the proposed name, and makes the document the user
    // confirms. The new document's id; -1 when the user cancels.
    int32_t NewDoc(DBCC& db, int32_t templateId, const QString& name);

    // Makes and saves a new document from the template under the name in
    // the folder, without a window. The new id; -1 when the template does
    // not open or the save fails (the save tells the user why).
    static int32_t CreateFromTemplate(DBCC& db, int32_t templateId, const QString& name, int32_t folderId);

    QComboBox* TemplateBox() const { return m_templates; }
    QLineEdit* NameBox() const { return m_name; }
    QComboBox* FolderBox() const { return m_folders; }
    QPushButton* OKCmd() const { return m_ok; }
    QPushButton* CancelCmd() const { return m_cancel; }

private:
    void FillLists(int32_t templateId);
    // The folder the window proposes for a new document of the template.
    int32_t ProposedFolder(int32_t templateId) const;
    // Refuses an empty name and a name the folder already holds, else makes
    // the document and closes the window.
    void OKCmd_Click();

    QComboBox* m_templates;
    QLineEdit* m_name;
    QComboBox* m_folders;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    DBCC* m_db = nullptr;
    int32_t m_newId = -1;
};
