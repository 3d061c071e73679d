#pragma once
// Asks where "Publish to Word" writes its new document: the .docx file and,
// if the user wants one, a Word template (.dotx or .docx) to start from.
// OK checks the answers (a name is needed, a template must exist, a file
// already there is replaced only when the user says so); Cancel and the
// close box leave Cancelled True and nothing is written.

#include <QDialog>

class QLineEdit;
class QPushButton;

class NewWordDocumentDlg : public QDialog
{
    Q_OBJECT
public:
    static const QString kModule;

    // name: the document's name, proposed as the file name in the user's
    // documents folder.
    explicit NewWordDocumentDlg(const QString& name, QWidget* parent = nullptr);

    bool Cancelled() const { return mCancelled; }
    // The new document's path, with ".docx" when typed without it.
    QString DocumentPath() const;
    // The template's path; "" for a blank document.
    QString TemplatePath() const;

    QLineEdit* DocumentBox() const { return mDocument; }
    QLineEdit* TemplateBox() const { return mTemplate; }
    QPushButton* BrowseDocumentCmd() const { return mBrowseDocument; }
    QPushButton* BrowseTemplateCmd() const { return mBrowseTemplate; }
    QPushButton* OKCmd() const { return mOKCmd; }
    QPushButton* CancelCmd() const { return mCancelCmd; }

    void OKCmd_Click();
    void BrowseDocumentCmd_Click();
    void BrowseTemplateCmd_Click();

protected:
    void reject() override;

private:
    QLineEdit* mDocument;
    QLineEdit* mTemplate;
    QPushButton* mBrowseDocument;
    QPushButton* mBrowseTemplate;
    QPushButton* mOKCmd;
    QPushButton* mCancelCmd;
    bool mCancelled = true;
};
