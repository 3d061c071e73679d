#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "controls/ResizerBar.h"
#include "controls/ToolBarImageLists.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/FileListClass.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Publics.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "core/Win32API.h"
#include "db/DaoErrors.h"
#include "dbtools/GetDBDlg.h"
#include "dbtools/KVCFileInstaller.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "documents/KalorvaneCC1.h"
#include "documents/Word97Publisher.h"
#include "foodlists/FoodList2.h"
#include "foodlists/QueryCtrl.h"
#include "help/DynamicHelpUC.h"
#include "help/HTMLHelp.h"
#include "platform/HandlerGuard.h"
#include "reports/CompareDocumentsFrm.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "shell/Options.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

const QString MainWin::kModule = QStringLiteral("MainWin");
const QString MainWin::kCommandsModule = QStringLiteral("MainWin3");
const QString MainWin::kReadOnlyMark = QStringLiteral(" (Read-Only)");
const QString MainWin::kInUseMark = QStringLiteral(" (In Use by Another Program)");

namespace {

// The per-database setting of the navigation pane's upper splitter bar.
const QString kNavigationPaneSection = QStringLiteral("\\NavigationPane");
const QString kSplitterBarTop = QStringLiteral("SplitterBarTop");
// The section the window's placement is kept in from one run to the next.
const QString kPlacementSection = QStringLiteral("MainWindow");
// The command state timer's interval, and how long the window stays quiet
// after loading before the food names are reloaded.
constexpr int kToolbarStatusInterval = 300;
constexpr int kFinishLoadingDelay = 500;

// The busy pointer for the life of the object.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

bool IsOpenOn(const DBCC& db, const QString& path)
{
    return !path.isEmpty() && db.databasepath() == path && !db.iserror();
}

// A step of the window's own reads of a database just opened. Damage the
// open itself did not meet (a page of the documents' table, say) is told
// once and the window goes on with what it could read, so that the user
// reaches Compact and Repair; any other error goes on up.
template <typename Step>
void ReadingTheDatabase(const char* routine, Step step)
{
    try {
        step();
    } catch (...) {
        if (!DaoErr::IsDamagedFile(Err::Current().number))
            throw;
        WER::ReportError(MainWin::kModule, QString::fromLatin1(routine));
    }
}

}  // namespace

MainWin::MainWin(QWidget* parent)
    : QMainWindow(parent)
    , m_dbcc(new DBCC(this))
    , m_client(new QWidget(this))
    , m_dbView(new DBView(m_client))
    , m_resizer(new ResizerBar(m_client))
    , m_toolbar(new QToolBar(QStringLiteral("Toolbar"), this))
    , m_interviewToolbar(new QToolBar(QStringLiteral("InterviewToolbar"), this))
    , m_toolbarStatusTimer(new QTimer(this))
    , m_finishLoadingTimer(new QTimer(this))
{
    DebugMod::Proc trace(13020001);
    setObjectName(QStringLiteral("MainWin"));
    // The dynamic help window, opened later, shows the topic of the moment.
    DynamicHelpUC::RecordTopics();
    // F1 in any window that names its help page opens that page.
    HTMLHelp::InstallContextHelp();
    m_dbcc->setObjectName(QStringLiteral("DB"));
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_resizer->setObjectName(QStringLiteral("CBResizer"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_interviewToolbar->setObjectName(QStringLiteral("InterviewToolbar"));
    m_toolbarStatusTimer->setObjectName(QStringLiteral("ToolbarStatusTimer"));
    m_toolbarStatusTimer->setInterval(kToolbarStatusInterval);
    connect(m_toolbarStatusTimer, &QTimer::timeout, this, &MainWin::ToolbarStatusTimer_Timer);
    m_finishLoadingTimer->setObjectName(QStringLiteral("FinishLoadingTimer"));
    m_finishLoadingTimer->setSingleShot(true);
    m_finishLoadingTimer->setInterval(kFinishLoadingDelay);
    connect(m_finishLoadingTimer, &QTimer::timeout, this, [this] {
        HandlerGuard::Run(kModule, QStringLiteral("FinishLoadingTimer_Timer"), [this] {
            // The document list shows first: the food names wait while it
            // is still to read, going in or to paint.
            if (m_dbView->Documents()->IsBusy()) {
                m_finishLoadingTimer->start();
                return;
            }
            if (const auto db = m_dbcc->DBClass(); db && !m_dbcc->iserror()) {
                // The list's rows are the database's part of the names, read
                // and sorted already when it lists every folder.
                bool refreshed = false;
                std::vector<DBClass::ListedDocument> listed;
                double readAt = 0;
                if (m_dbView->Documents()->ListedDocuments(listed, readAt))
                    db->RefreshFoodNamesListFrom(listed, readAt, refreshed);
                else
                    db->RefreshFoodNamesList(false, refreshed);
            }
        });
    });
    setCentralWidget(m_client);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        HandlerGuard::Run(kModule, QStringLiteral("Form_SessionEnding"), [this] { Form_SessionEnding(); });
    });
    m_client->installEventFilter(this);
    addToolBar(m_toolbar);
    addToolBar(m_interviewToolbar);
    statusBar();
    CreateDocWindow();
    const QScreen* screen = QGuiApplication::primaryScreen();
    resize(FirstStartSize(screen ? screen->availableGeometry() : QRect()));
    CreatePrintPreview();
    Form_Load();
}

MainWin::~MainWin() = default;

void MainWin::Form_Load()
{
    DebugMod::Proc trace(13020010);
    m_toolbarStatusTimer->stop();
    SetCaption();
    CreateCommands();
    CreateViewPanes();
    m_dbView->SetRegKey(QStringLiteral("Main"));
    m_dbView->SetDataSource(QStringLiteral("DB"));
    connect(&AppEvents::Instance(), &AppEvents::StatusMsg, this, &MainWin::StatusMsg);
    connect(m_dbView, &DBView::Click, this, &MainWin::DBView_Click);
    connect(m_dbView, &DBView::RequestOpenDocument, this, [this](int32_t id) {
        HandlerGuard::Run(QStringLiteral("MainWin3"), QStringLiteral("DBView_RequestOpenDocument"),
                          [&] { DBView_RequestOpenDocument(id); });
    });
    connect(m_dbView, &DBView::UserAction, this, [this](int16_t action, const QString& id, const QString& text) {
        HandlerGuard::Run(QStringLiteral("MainWin3"), QStringLiteral("DBView_UserAction"),
                          [&] { DBView_UserAction(action, id, text); });
    });
    connect(m_resizer, &ResizerBar::MouseDown, this, &MainWin::CBResizer_MouseDown);
    connect(m_resizer, &ResizerBar::MouseMove, this, &MainWin::CBResizer_MouseMove);
    connect(m_resizer, &ResizerBar::MouseUp, this, &MainWin::CBResizer_MouseUp);
    Win32API::RestoreWindowPlacement(this, kPlacementSection, true, -1, -1, -1, -1, true);
    connect(m_docWindow, &KalorvaneCC1::ShowAnalysisChange, this, &MainWin::UpdateToolbarState);
    RefreshMenus();
    UpdateToolbarState();
    FillRecentDatabasesMenu();
    PlaceSplitterFromSettings();
    Resize();
}

void MainWin::Init(const QString& path)
{
    DebugMod::Proc trace(13020011);
    InitDatabase(path);
    if (!m_unloaded)
        SynchroniseOnOpen();
}

void MainWin::InitDatabase(const QString& path)
{
    DebugMod::Proc trace(13020016);
    ReadingTheDatabase("OpenDatabasePath", [&] { OpenDatabasePath(path); });
    const bool opened = IsOpenOn(*m_dbcc, path);
    if (opened) {
        // A database set up for 24-hour recalls starts on its recall document.
        bool closing = false;
        ReadingTheDatabase("OpenRecallDocument", [&] {
            if (const int32_t recall = m_dbcc->DBClass()->Default24HourRecall(); recall != -1) {
                bool success = false;
                OpenDocument(recall, success);
            } else if (Is24HourRecallMode() || InInterviewMode()) {
                // A recall interview needs the document it is recorded in.
                GlobalX::ShowError(QStringLiteral("The default document is missing."));
                closing = true;
            }
        });
        if (closing) {
            close();
            return;
        }
        int32_t stored = -1;
        ReadingTheDatabase("SplitterBarTop", [&] {
            stored = m_dbcc->GetUserSettingLong(kNavigationPaneSection, kSplitterBarTop, -1);
        });
        mNavigationBarFollowsHeight = stored < 0;
        mNavigationBarTop = stored < 0 ? static_cast<int32_t>(ScaleHeight() / 3) : stored;
        m_dbView->SetSplitterBarTop(mNavigationBarTop);
    }
    ReadingTheDatabase("RefreshMenus", [&] { RefreshMenus(); });
    ReadingTheDatabase("FillRecentDatabasesMenu", [&] { FillRecentDatabasesMenu(); });
    ReadingTheDatabase("UpdateToolbarState", [&] { UpdateToolbarState(); });
    if (opened && !DevEnvSwitch())
        m_toolbarStatusTimer->start();
}

void MainWin::SetCaption(const QString& title)
{
    QStringList parts;
    if (!title.isEmpty())
        parts << title;
    if (IsOpenOn(*m_dbcc, m_dbcc->databasepath())) {
        if (m_docWindow && m_docWindow->DocC()) {
            if (m_docWindow->isnew() || m_docWindow->IsFile()) {
                m_fileBrowser.Add(QString(), 0);
            } else {
                m_fileBrowser.Add(m_docWindow->DocName(), m_docWindow->docid());
                if (!m_docWindow->DocName().isEmpty())
                    parts << m_docWindow->DocName();
            }
        }
        // A database opened read-only says so where the user looks first:
        // nothing typed into it will be saved.
        const QString database = GlobalX::GetFileTitle(m_dbcc->databasepath());
        // Another program's hold, found as the caption is made, says so
        // the same way: a save waits until it ends.
        const auto db = m_dbcc->DBClass();
        if (m_dbcc->IsReadOnly())
            parts << database + kReadOnlyMark;
        else if (db && !db->WriteRefusal(true).isEmpty())
            parts << database + kInUseMark;
        else
            parts << database;
    }
    parts << GlobalX::GetAppTitle();
    setWindowTitle(parts.join(QStringLiteral(" - ")));
}

void MainWin::RefreshDoc()
{
    DebugMod::Proc trace(13020015);
    CatchUpWithFile();
    if (IsOpenOn(*m_dbcc, m_dbcc->databasepath()))
        m_dbView->Refresh();
    // The query pane's rows and values, as the file holds them now.
    if (m_queryCtrl && IsQueryView())
        m_queryCtrl->FoodsLB()->SearchAgain();
    RefreshMenus();
    FillRecentDatabasesMenu();
    UpdateToolbarState();
    SetCaption();
    m_finishLoadingTimer->start();
}

void MainWin::NoticeChangesByOthers()
{
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (!db || m_dbcc->iserror() || !IsOpenOn(*m_dbcc, m_dbcc->databasepath()) || QApplication::activeModalWidget() ||
        !isActiveWindow())
        return;
    CatchUpWithFile();
    const double now = db->CurrentUpdateID();
    const bool changed = m_seenUpdateIdValid && now != m_seenUpdateId;
    m_seenUpdateId = now;
    m_seenUpdateIdValid = true;
    if (changed)
        RefreshDoc();
}

CommittedState MainWin::FoodsCommitted() const
{
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    return db && IsOpenOn(*m_dbcc, m_dbcc->databasepath()) ? db->Committed() : CommittedState();
}

void MainWin::FoodsChanged(const CommittedState& since)
{
    DebugMod::Proc trace(13020055);
    if (const std::shared_ptr<DBClass> db = m_dbcc->DBClass(); db && IsOpenOn(*m_dbcc, m_dbcc->databasepath()))
        Err::Trap([&] { db->MarkDatabaseChangedSince(since); });
    FoodsChanged();
}

void MainWin::FoodsChanged()
{
    // Built again even when nothing was written: a data source installed
    // beside the database brings foods too.
    Publics::FoodNamesList().names.clear();
    RefreshDoc();
    // A link update or an import may have rewritten the document shown.
    FollowStoredDocument();
}

void MainWin::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_toolbarImages)
        return;
    // The document list of a large database takes a while to read: the
    // window paints first, and the list fills in the moments after.
    m_dbView->Documents()->RestartScheduledRefresh();
    m_toolbarImages = std::make_unique<ToolBarImageLists>();
    m_toolbarImages->Init(m_toolbar, 24, false);
    m_interviewToolbarImages = std::make_unique<ToolBarImageLists>();
    m_interviewToolbarImages->Init(m_interviewToolbar, 24, false);
}

void MainWin::StatusMsg(const QString& text)
{
    statusBar()->showMessage(text.isEmpty() ? FollowedNotice() : text);
    statusBar()->repaint();
}

void MainWin::OpenDatabasePath(const QString& path)
{
    DebugMod::Proc trace(13020002);
    // The comparison reads the documents of the database it was opened on.
    if (m_compareWin)
        m_compareWin->close();
    m_dbcc->Setdatabasepath(path);
    if (!IsOpenOn(*m_dbcc, path))
        return;
    // Transfer files stand in for a database only for the moment.
    if (GlobalX::GetFileExtension(path).compare(QLatin1String("INFO"), Qt::CaseInsensitive) != 0) {
        FileListClass recent;
        recent.SetSection(RecentDatabasesCommandList::kSection);
        recent.Add(path);
    }
    // The history holds ids of one database: another database starts it anew.
    if (path.compare(m_historyDatabase, Qt::CaseInsensitive) != 0) {
        m_fileBrowser.Clear();
        m_historyDatabase = path;
    }
    // Read before the lists are: a window the user first comes to after
    // another copy changed the file shows that change too.
    if (const std::shared_ptr<DBClass> db = m_dbcc->DBClass()) {
        m_seenUpdateId = db->CurrentUpdateID();
        m_seenUpdateIdValid = true;
    }
    DocumentsDatabaseBound();
    FillNewDocMenu();
    m_finishLoadingTimer->start();
}

void MainWin::OpenDatabaseFile(const QString& path)
{
    DebugMod::Proc trace(13020012);
    if (!GlobalX::IsServerPath(path) && !GlobalX::FileExists(path)) {
        GlobalX::ShowInfo(QStringLiteral("File ") + path + QStringLiteral(" does not exist."));
        return;
    }
    StatusMsg(QStringLiteral("Opening ") + GlobalX::GetFileTitle(path) + QStringLiteral("..."));
    BusyPointer busy;
    const QString previous = m_dbcc->databasepath();
    if (!previous.isEmpty() && !m_dbcc->iserror())
        m_dbcc->SaveUserSetting(kNavigationPaneSection, kSplitterBarTop, m_dbView->SplitterBarTop());
    InitDatabase(path);
    if (m_unloaded)
        return;
    if (!IsOpenOn(*m_dbcc, path)) {
        // A database that does not open leaves the previous one bound; one
        // that went with it is opened again.
        if (!previous.isEmpty() && !IsOpenOn(*m_dbcc, previous))
            InitDatabase(previous);
        if (!previous.isEmpty() && !IsOpenOn(*m_dbcc, previous)) {
            GlobalX::ShowError(QStringLiteral("Cannot re-open database ") + previous + QStringLiteral("\n\n") +
                               GlobalX::GetAppTitle() + QStringLiteral(" will be close."));
            close();
            return;
        }
        StatusMsg(QString());
        return;
    }
    if (const auto db = m_dbcc->DBClass(); db && db->IsUpgradeReport())
        Win32API::OpenLink(db->UpgradeReportPath());
    StatusMsg(QString());
    SynchroniseOnOpen();
}

bool MainWin::SaveFirst()
{
    bool cancel = false;
    SaveChanges(cancel, true);
    return !cancel;
}

void MainWin::NewDBCmd_Click()
{
    DebugMod::Proc trace(13020013);
    if (!SaveFirst())
        return;
    GetDBDlg dlg;
    const QString path = dlg.GetDB(true);
    if (!path.isEmpty())
        OpenDatabaseFile(path);
}

void MainWin::OpenDBCmd_Click()
{
    DebugMod::Proc trace(13020014);
    if (!SaveFirst())
        return;
    GetDBDlg dlg;
    const QString path = dlg.GetDB(false);
    if (!path.isEmpty())
        OpenDatabaseFile(path);
}

void MainWin::mnuInstallComponent_Click()
{
    // A data source goes beside the open database too.
    const QString open = m_dbcc->databasepath();
    const CommittedState since = FoodsCommitted();
    const QString installed = KVCFileInstaller::InstallComponent(open.isEmpty() ? QString() : GlobalX::GetFolderPart(open));
    // A data source installed beside the open database is searched at once.
    if (!installed.isEmpty())
        FoodsChanged(since);
    // The install ends saying which database it installed; this window
    // opens it when the user wants it now.
    if (!installed.isEmpty() && KVCFileInstaller::AskToOpenInstalled(installed) && SaveFirst())
        OpenDatabaseFile(installed);
}

void MainWin::ToolsOptionsCmd_Click()
{
    DebugMod::Proc trace(13020003);
    Options dialog(this);
    dialog.exec();
}

// ---- The stop sequence ---------------------------------------------------------------------

void MainWin::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    bool proceed = false;
    HandlerGuard::Run(kModule, QStringLiteral("Form_QueryUnload"), [&] { proceed = QueryUnload(); });
    if (!proceed) {
        event->ignore();
        return;
    }
    m_unloaded = true;
    HandlerGuard::Run(kModule, QStringLiteral("Form_Unload"), [this] {
        StoreOnClose();
        UnloadOwnedWindows();
        m_dbcc->Setdatabasepath(QString());
        DebugMod::SetLogging(false, nullptr);
        AppEvents::Instance().AdviseMainWindowUnloaded();
        for (const QObject* child : children()) {
            const auto* owned = qobject_cast<const QWidget*>(child);
            if (owned && owned->isWindow() && owned->isVisible())
                WER::Assert(false, QStringLiteral("MW13020020"), 0, owned->objectName());
        }
    });
    event->accept();
}

void MainWin::Form_SessionEnding()
{
    DebugMod::Proc trace(13020023);
    m_sessionEnding = true;
    // Nobody is there to answer questions: an interview under way is kept
    // as a recovery copy, and the next start knows why.
    if (m_docWindow && IsInterviewRunning()) {
        m_docWindow->AutoSave();
        Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("RecoverType"), QStringLiteral("APPWINDOW"));
    }
}

bool MainWin::QueryUnload()
{
    DebugMod::Proc trace(13020021);
    if (m_sessionEnding)
        return true;
    if (IsInterviewRunning() &&
        !GlobalX::AskQuestion(QStringLiteral("An interview is in progress.\n\nDo you want to close ") +
                              GlobalX::GetAppTitle() + QStringLiteral(" anyway?")))
        return false;
    if (!SaveFirst())
        return false;
    // An ordinary close leaves nothing to recover at the next start.
    Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("RecoverType"), QString());
    return true;
}

void MainWin::StoreOnClose()
{
    DebugMod::Proc trace(13020022);
    Win32API::SaveWindowPlacement(this, kPlacementSection);
    if (!m_dbcc->iserror())
        m_dbcc->SaveUserSetting(kNavigationPaneSection, kSplitterBarTop, m_dbView->SplitterBarTop());
}

void MainWin::UnloadOwnedWindows()
{
    CloseCompanionWindows();
    Word97Publisher::Unload();
    for (QObject* child : children()) {
        auto* owned = qobject_cast<QWidget*>(child);
        if (owned && owned->isWindow())
            owned->close();
    }
}
