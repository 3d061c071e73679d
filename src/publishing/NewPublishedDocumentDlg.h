#pragma once
// Asks where the new Word document that a database document is published
// into goes, and which document or template (.docx or .dotx), if any, it
// starts from. Cancel (or the close box) gives result 0.

#include <QDialog>

class QLineEdit;
class QPushButton;

class NewPublishedDocumentDlg : public QDialog
{
    Q_OBJECT
public:
    static const QString kNoFileName;   // "Type the name of the new document."
    static const QString kNoTemplate;   // "The template was not found: "

    explicit NewPublishedDocumentDlg(QWidget* parent = nullptr);

    // The new document's path, ".docx" added when it has no extension.
    QString FileName() const;
    // The document or template to start from; "" for a blank document.
    QString TemplateName() const;

    QLineEdit* FileBox() const { return m_file; }
    QLineEdit* TemplateBox() const { return m_template; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void accept() override;

private:
    void BrowseFile();
    void BrowseTemplate();

    QLineEdit* m_file;
    QLineEdit* m_template;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
