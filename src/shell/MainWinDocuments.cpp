// The main window's side of the document window it hosts: the window
// itself, bound to the database control "DB", the document commands of the
// File menu, and the answers to the window's requests.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "documents/KalorvaneCC1.h"
#include "foodlists/TestSearchForm.h"
#include "labelling/EditLabelsUserControl.h"
#include "labelling/LabelForm.h"
#include "platform/HandlerGuard.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

const QString kUnsavedKept = QStringLiteral(
    "Click Retry once it is free. Click Cancel to go on working: the changes stay in the document, unsaved.");

}  // namespace

void MainWin::CreateDocWindow()
{
    DebugMod::Proc trace(13030001);
    m_docWindow = new KalorvaneCC1(m_client);
    m_docWindow->setObjectName(QStringLiteral("Doc"));
    m_docWindow->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("DB")}});
    m_docWindow->Init();
    connect(m_docWindow, &KalorvaneCC1::RequestSaveChanges, this, [this](bool& isCancel, bool& isPrompt) {
        HandlerGuard::Run(kModule, QStringLiteral("Doc_RequestSaveChanges"), [&] { SaveChanges(isCancel, isPrompt); });
    });
    connect(m_docWindow, &KalorvaneCC1::RequestOpenDocument, this, [this](QString& document, bool&) {
        HandlerGuard::Run(kModule, QStringLiteral("Doc_RequestOpenDocument"),
                          [&] { Doc_RequestOpenDocument(document); });
    });
    connect(m_docWindow, &KalorvaneCC1::Word97PublisherChange, this, [this](int16_t& code, QVariant& value) {
        HandlerGuard::Run(kModule, QStringLiteral("Doc_Word97PublisherChange"),
                          [&] { Doc_Word97PublisherChange(code, value); });
    });
    connect(m_docWindow, &KalorvaneCC1::StatusMessageChange, this, [this](QString& message) { StatusMsg(message); });
    // The dynamic help follows the document in front.
    connect(m_docWindow, &KalorvaneCC1::AfterOpenDocument, this, [this] { ShowDynamicHelpPage(); });
    // The window opens the next interview after a saved one of its own
    // accord: the caption and the toolbar follow.
    connect(m_docWindow, &KalorvaneCC1::NextInterviewStarted, this, [this] {
        HandlerGuard::Run(kModule, QStringLiteral("Doc_NextInterviewStarted"), [this] {
            SetCaption();
            UpdateToolbarState();
        });
    });
}

void MainWin::DocumentsDatabaseBound()
{
    DebugMod::Proc trace(13030002);
    m_docWindow->Update(m_dbcc);
    CreateNew();
}

void MainWin::OpenDocument(int32_t id, bool& success)
{
    DebugMod::Proc trace(13030003);
    success = false;
    // A document is never loaded under the preview of another.
    if (IsPrintPreview())
        PrintpreviewCmd_Click();
    if (!m_dbcc->DBClass() || !m_dbcc->DocExists(id)) {
        GlobalX::ShowInfo(QStringLiteral("This document does not exist."));
        return;
    }
    StatusMsg(QStringLiteral("Opening ") + m_dbcc->DocName(id) + QStringLiteral("..."));
    m_docWindow->OpenDoc(id);
    StatusMsg(QString());
    success = m_docWindow->DocC() && !m_docWindow->isnew() && m_docWindow->docid() == id;
    if (!success) {
        GlobalX::ShowError(QStringLiteral("Unable to open document."));
        m_docWindow->NewDoc();
    }
    SetCaption();
    UpdateToolbarState();
}

void MainWin::CreateNew()
{
    DebugMod::Proc trace(13030004);
    if (IsPrintPreview())
        PrintpreviewCmd_Click();
    m_docWindow->NewDoc();
    SetCaption();
    UpdateToolbarState();
}

void MainWin::NewDoc_Click(int index)
{
    DebugMod::Proc trace(13030011);
    const QAction* item = Command(QStringLiteral("NewDoc") + QString::number(index));
    if (!item || !item->isVisible() || !SaveFirst())
        return;
    if (IsPrintPreview())
        PrintpreviewCmd_Click();
    m_docWindow->NewDoc(item->data().toInt());
    SetCaption();
    UpdateToolbarState();
}

void MainWin::OpenCmd_Click()
{
    DebugMod::Proc trace(13030012);
    if (m_dbcc->iserror() || !m_dbcc->DBClass() || !SaveFirst())
        return;
    int32_t id = -1;
    bool cancelled = true;
    m_dbcc->ShowOpenDlg(this, id, cancelled);
    if (cancelled)
        return;
    bool success = false;
    OpenDocument(id, success);
}

void MainWin::AnalysesPaneCmd_Click()
{
    DebugMod::Proc trace(13030013);
    if (IDESwitch()) {
        OpenTestSearchForm();
        return;
    }
    if (m_docWindow->DocC())
        m_docWindow->SetShowSummary(!m_docWindow->ShowSummary());
    UpdateToolbarState();
}

void MainWin::OpenTestSearchForm()
{
    // Loaded again after the user has closed it; Init runs on every use,
    // before the window shows.
    if (!m_testSearchForm) {
        m_testSearchForm = new TestSearchForm(this);
        m_testSearchForm->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_testSearchForm->SetDatabaseControl(m_dbcc);
    m_testSearchForm->Init();
    m_testSearchForm->show();
    m_testSearchForm->raise();
    m_testSearchForm->activateWindow();
}

void MainWin::ImportTransferFile(const QString& path)
{
    DebugMod::Proc trace(13030020);
    const QString extension = GlobalX::GetFileExtension(path).toUpper();
    const bool zavo = extension == QLatin1String("KVV") || extension == QLatin1String("KVX");
    if (!zavo && extension != QLatin1String("KVPLG"))
        return;
    // The import opens a new record in the window: the document shown before keeps its changes only if saved.
    bool cancel = false;
    SaveChanges(cancel, true);
    if (cancel)
        return;
    StatusMsg(QStringLiteral("Importing ") + QFileInfo(path).fileName() + QStringLiteral("..."));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString file = path;
    if (zavo)
        m_docWindow->ImportZAVOTransferData(file);
    else
        m_docWindow->ImportPLGTransferData(file);
    QGuiApplication::restoreOverrideCursor();
    StatusMsg(QString());
    // The import opened a new record: the caption and the toolbar are its own.
    SetCaption();
    UpdateToolbarState();
    m_docWindow->update();
}

void MainWin::SaveChanges(bool& cancel, bool prompt)
{
    DebugMod::Proc trace(13030005);
    StorePendingLabelEdit();
    if (!m_docWindow->DocC() || !m_docWindow->Dirty() || StressTestRunning())
        return;
    // Changes the open database cannot take are never dropped without a
    // word: the user is told why and may keep them in a copy of it.
    if (m_dbcc->IsReadOnly()) {
        if (prompt)
            OfferCopyForChanges(cancel);
        return;
    }
    if (prompt && !(AutoSaveSwitch() && DevEnvSwitch())) {
        const int answer =
            GlobalX::AskYesNoCancel(QStringLiteral("Save Changes to ") + m_docWindow->DocName() + QStringLiteral("?"));
        if (answer == GlobalX::MsgResult::Cancel) {
            cancel = true;
            return;
        }
        if (answer != GlobalX::MsgResult::Yes)
            return;
    }
    // A document left unsaved stays in the window: whoever asked goes no
    // further, so its changes are not lost.
    if (!SaveDocument())
        cancel = true;
}

bool MainWin::SaveRefusedNow()
{
    const auto db = m_dbcc->DBClass();
    if (!db)
        return false;
    // Asked when the save starts, so a hold taken since the open counts;
    // Retry asks again, and whatever the answer the edit stays.
    for (;;) {
        const QString refusal = db->WriteRefusal();
        if (refusal.isEmpty())
            return false;
        // The caption says the file is in use while the question is up.
        SetCaption();
        if (!GlobalX::AskRetry(QStringLiteral("The changes to ") + m_docWindow->DocName() +
                                   QStringLiteral(" cannot be saved now."),
                               QString(), refusal + GlobalX::kCrLf + GlobalX::kCrLf + kUnsavedKept))
            return true;
    }
}

bool MainWin::SaveDocument()
{
    DebugMod::Proc trace(13030006);
    StorePendingLabelEdit();
    if (SaveRefusedNow())
        return false;
    QObject* owner = this;
    bool cancelled = false;
    m_docWindow->CreateMissingDocuments(owner, cancelled);
    if (cancelled)
        return false;
    bool saved = false;
    const bool alwaysSave = AutoSaveSwitch() && DevEnvSwitch();
    // A new interview is saved under the name it was given: the interviewer
    // names no document.
    const bool asked = m_docWindow->isnew() && !m_docWindow->IsInterviewMode();
    if (!alwaysSave && (asked || m_docWindow->IsReadOnly()))
        m_docWindow->SaveAs2(this, saved);
    else
        m_docWindow->Save2(this, saved);
    if (saved)
        SetCaption();
    return saved;
}

void MainWin::NewCmd_Click()
{
    bool cancel = false;
    SaveChanges(cancel, true);
    if (!cancel)
        CreateNew();
}

// An edit of the label window that still waits for its store belongs to
// what is saved, and makes the document one with changes to save.
void MainWin::StorePendingLabelEdit()
{
    if (m_labelWin)
        m_labelWin->EditLabels()->StorePendingChange();
}

void MainWin::SaveCmd_Click()
{
    if (!OffersCopyInstead())
        SaveDocument();
}

void MainWin::SaveAsCmd_Click()
{
    if (OffersCopyInstead())
        return;
    StorePendingLabelEdit();
    if (SaveRefusedNow())
        return;
    QObject* owner = this;
    bool cancelled = false;
    m_docWindow->CreateMissingDocuments(owner, cancelled);
    if (cancelled)
        return;
    bool saved = false;
    m_docWindow->SaveAs2(this, saved);
    if (saved)
        SetCaption();
}

bool MainWin::OffersCopyInstead()
{
    if (!m_dbcc->IsReadOnly() || !m_docWindow->DocC())
        return false;
    StorePendingLabelEdit();
    // A copy is offered for changes only: without any the user is told why
    // the database takes no save, and asked nothing.
    if (!m_docWindow->Dirty()) {
        if (const auto db = m_dbcc->DBClass())
            GlobalX::ShowInfo(m_docWindow->DocName() + QStringLiteral(" cannot be saved in this database.") +
                              GlobalX::kCrLf + GlobalX::kCrLf + db->WriteRefusal());
        return true;
    }
    bool cancel = false;
    OfferCopyForChanges(cancel);
    return true;
}

void MainWin::Doc_RequestOpenDocument(const QString& document)
{
    bool isId = false;
    int32_t id = document.toInt(&isId);
    if (!isId)
        id = m_dbcc->docid(document);
    bool success = false;
    OpenDocument(id, success);
}

void MainWin::Doc_Word97PublisherChange(int16_t code, const QVariant& value)
{
    // The tool window has the screen while it publishes; the main window
    // comes back as it was when publishing ends, at most maximised.
    if (code == 10) {
        m_stateBeforePublishing = windowState();
        setWindowState(windowState() | Qt::WindowMinimized);
    } else if (code == 1) {
        setWindowState(m_stateBeforePublishing & ~Qt::WindowFullScreen);
    } else if (code == 2) {
        // The tool window asks for a document of the database.
        bool isNumber = false;
        const int32_t id = value.toInt(&isNumber);
        if (!isNumber || m_dbcc->iserror() || !m_dbcc->DBClass() || !m_dbcc->DocExists(id)) {
            GlobalX::ShowInfo(QStringLiteral("Document not found."));
            return;
        }
        if (!SaveFirst())
            return;
        if (!GlobalX::AskQuestion(QStringLiteral("Open ") + m_dbcc->DocName(id) + QStringLiteral("?")))
            return;
        bool success = false;
        OpenDocument(id, success);
        if (success) {
            const bool wasDirty = m_docWindow->Dirty();
            bool recalcAll = false;
            m_docWindow->Refresh2(false, recalcAll);
            m_docWindow->SetDirty(wasDirty);
        }
    }
}
