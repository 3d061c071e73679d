#pragma once
// The new-database page of the wizard frame: a template list with its
// description on the first step, then the publishing steps (folders,
// format, destination, ready, progress, finished). The page only moves
// between its steps and reports each step's state to the frame; it creates
// and publishes nothing (the open and create dialog creates databases). The
// frame shows it when a caller names the page type "CreateNewDatabaseWizard".

#include "platform/UserControl.h"

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class kvObjectsListBox;
class kvObjectsSelListBox;

class CreateNewDatabaseWizard : public UserControl {
    Q_OBJECT
public:
    // The module name of the page's error reports.
    static const QString kModule;
    // The page type name the wizard frame knows it by.
    static const QString kPageType;
    static constexpr int kTabs = 9;

    explicit CreateNewDatabaseWizard(QWidget* parent = nullptr);

    // Makes the page available to the wizard frame.
    static void Register();

    // Passed on to the hosting frame; no frame is ignored.
    void SetCurrentState(int32_t state);
    // The hosting frame's Stop; False without a frame.
    bool IsCancel();
    // The frame's Next (1) and Back (2); other values do nothing.
    Q_INVOKABLE void Action(int32_t n);
    // The page has no start-up work.
    void Init() {}

    // The description of a template list entry: the templates folder's
    // "<entry>.KVT" file's description, or a text saying there is none.
    static QString TemplateDescription(const QString& entry);

    QTabWidget* Panes() const { return m_panes; }
    kvObjectsListBox* DBTemplates() const { return m_templates; }
    QTextEdit* DBDescription() const { return m_description; }
    QLineEdit* DestFileName() const { return m_destFileName; }
    QPushButton* DestFileBrowse() const { return m_destFileBrowse; }
    QTimer* FileExistsTimer() const { return m_fileExistsTimer; }

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void BuildTemplateStep();
    void BuildPublishingSteps();
    QWidget* AddTab(const QString& title);
    void NextStep();
    void PreviousStep();
    void GoToStep(int target);
    void ShowTemplateDescription();
    void DestFileBrowse_Click();

    QTabWidget* m_panes;
    kvObjectsListBox* m_templates = nullptr;
    QTextEdit* m_description = nullptr;
    kvObjectsSelListBox* m_foldersToPublish = nullptr;
    QRadioButton* m_optionMSAccess = nullptr;
    QRadioButton* m_optionTabFiles = nullptr;
    QLineEdit* m_folderPath = nullptr;
    QLineEdit* m_destFileName = nullptr;
    QPushButton* m_destFileBrowse = nullptr;
    QTextEdit* m_msg = nullptr;
    QProgressBar* m_progress = nullptr;
    QTimer* m_fileExistsTimer;
};
