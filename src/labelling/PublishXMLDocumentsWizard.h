#pragma once
// The page of the wizard frame that publishes the recipe data of chosen
// folders of the open food database for web deployment: a welcome, the
// folders (FoldersLB), the output folder, a ready pane, the run and the
// finished pane. The choices are stored with the database's user settings
// (section "XMLPublisher") at every change of pane.
//
// The run stores the ticks as the folders' label-publishing flags, makes
// the output folder, refreshes the food names of the documents' food rows
// and the open database's label tables (in one transaction: the record the
// labelling change report compares with stays whole on a stop or an error),
// then has the XML documentor write the documents into the output folder.
// A run that ends with a message, or on a stop, publishes nothing further;
// the last pane then says that the documents were not published.

#include "controls/DBCCToolOpeners.h"
#include "labelling/LabellingRun.h"
#include "platform/UserControl.h"

#include <QString>

#include <cstdint>
#include <memory>

class DBClass;
class FoldersLB;
class MyDatabase;
class ProgressBarEx;
class ProgressReporter;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

class PublishXMLDocumentsWizard : public UserControl, public DBCCToolOpeners::PublishingPage {
    Q_OBJECT
public:
    static const QString kModule;
    static constexpr int kPanes = 9;
    // The page's settings section and keys, and those the run writes.
    static const QString kSettingsSection;
    static const QString kFoldersKey;
    static const QString kFolderPathKey;
    static const QString kRunSettingsSection;

    explicit PublishXMLDocumentsWizard(QWidget* parent = nullptr);
    ~PublishXMLDocumentsWizard() override;

    // Makes the page available to the wizard frame.
    static void Register();
    // The finished pane's words: how many documents were published, and into which folder.
    static QString PublishedText(int32_t written, const QString& folder);

    // Fills the page from the database and shows the welcome pane. The flag
    // is not used.
    void Init(DBClass* db, bool isPublishAsCabinet) override;
    // The frame's state; nothing without a frame.
    void SetCurrentState(int32_t state);
    // The frame's Stop; False without a frame.
    bool IsCancel();
    // The frame's Next (1) and Back (2).
    Q_INVOKABLE void Action(int32_t code);

    // ---- The open database's tables (PublishXMLDocumentsWizardTables.cpp) ----
    // Gives each food row of the documents the current name of its food:
    // the document's name for a food of this database, the data source's
    // for a food of a loaded data source. A name that differs in case only,
    // a Null name and a food a source does not know keep their stored name,
    // as does a food of a data source that is not loaded.
    void UpdateDocFoodNames(ProgressReporter* progress);
    // Empties the label tables of db (kv_labelnutrients2 too, where there is
    // one) and fills kv_labels and kv_labelnutrients from the product
    // documents of the folders marked for label publishing, in name order,
    // as one transaction: a stop or an error leaves them as they were. With
    // a list, each document's name and ":" is added and shown at its top.
    // db may be null: the documents are then only walked.
    LabellingRun::Outcome FillLabelTables(MyDatabase* db, QListWidget* list, ProgressReporter* progress);
    // The same for the folders marked published, with fewer columns; its
    // first step is the fatal report "PLI7364763476".
    void FillLabelTablesFromPublishedFolders(MyDatabase& db);

    QTabWidget* Panes() const { return m_panes; }
    FoldersLB* FoldersToPublish() const { return m_folders; }
    QLineEdit* FolderPath() const { return m_folderPath; }
    QLineEdit* Msg() const { return m_msg; }
    ProgressBarEx* Progress() const { return m_progress; }
    QLabel* FinishedText() const { return m_finished; }
    // The documentor of the last run; null before the first.
    XmlDocumentor* documentor() const { return m_documentor.get(); }
    // Whether the last run published the documents.
    bool Published() const { return m_published; }
    // The documentor's own folder: kv.ini's "XmlPublisherPath", else the
    // program folder's "XMLPublisher".
    static QString DocumentorFolder();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void BuildPanes();
    QWidget* AddPane();
    void SetWizardCaption(const QString& text);
    void SetMainInstruction(const QString& text);
    void NextPane();
    void PreviousPane();
    void GoToPane(int target);
    void SaveChoices();

    // ---- The run (PublishXMLDocumentsWizardRun.cpp) ----------------------------
    // True when the documents were published; after a message, a stop or a
    // failure False (the wizard state then says which).
    bool RunXMLPublisher();
    bool RunSteps();
    void documentor_ProgressDescription(const QString& description);
    void documentor_ProgressPercent(int32_t percent);

    // Routines the page keeps that none of its controls reach: the
    // labelling page's two browse buttons, a random number and a text with
    // its first letter in upper case.
    void DestFileBrowse_Click();
    void CommandFolderBrowse_Click();
    static int32_t RandomNumber();
    static QString Capitalised(const QString& text);

    DBClass* m_db = nullptr;
    std::unique_ptr<XmlDocumentor> m_documentor;
    QTabWidget* m_panes;
    FoldersLB* m_folders = nullptr;
    QLineEdit* m_folderPath = nullptr;
    // The labelling page's destination box, which this page never shows.
    QLineEdit* m_destFileName = nullptr;
    QLineEdit* m_msg = nullptr;
    ProgressBarEx* m_progress = nullptr;
    QLabel* m_finished = nullptr;
    bool m_published = false;
    // Whether the last run had a folder ticked: with none the documentor
    // is given no folder and publishes no document.
    bool m_anyFolderTicked = false;
    // The recipes the last run wrote.
    int32_t m_documentsWritten = 0;
};
