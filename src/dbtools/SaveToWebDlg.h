#pragma once
// "Save": the commit dialog of a web database. It lists the documents
// changed on this computer, each with its folder, and marks the ticked ones
// in DocumentsEx for the commit that follows. Cancel and the close box
// change nothing; the comment box is not stored.

#include "data/DatabaseDialogs.h"

#include <QDialog>

class DBClass;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class SaveToWebDlg : public QDialog, public DatabaseDialogs::SaveToWebDialog {
    Q_OBJECT
public:
    static const QString kModule;

    explicit SaveToWebDlg(QWidget* parent = nullptr);

    // Lets the food database show this dialog for its commit.
    static void Register();

    // Keeps the database and lists its documents changed on the client.
    void Init(DBClass& database) override;
    void ShowModal(QWidget* owner) override;
    bool Cancelled() const override { return m_cancelled; }
    void DisableUI();

    QListWidget* SaveList() const { return m_saveList; }
    QPushButton* OKCmd() const { return m_ok; }
    QPushButton* CancelCmd() const { return m_cancel; }

public Q_SLOTS:
    // Escape and the close box act as Cancel.
    void reject() override;

private:
    void OKCmd_Click();
    void CancelCmd_Click();
    void MarkSelectedForCommit();

    QPushButton* m_ok;
    QPushButton* m_cancel;
    QListWidget* m_saveList;
    QPlainTextEdit* m_text1;
    QLabel* m_label1;
    QLabel* m_label2;
    DBClass* m_db = nullptr;
    bool m_cancelled = false;
};
