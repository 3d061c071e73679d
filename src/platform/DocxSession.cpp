/*
 * Keeps the list of open documents with at most one of them active, and turns what happens to them
 * into Qt signals. Open and Add both hand a new document to Adopt, which lists, watches, announces
 * and activates it; Close and Quit take documents out again and mark them closed. Notices from the
 * file watcher are weighed in FileChanged against the file times kept in m_written. Quit sets a
 * flag for good, after which CheckRunning raises, so a new session has to come from Start.
 */
#include "platform/DocxSession.h"

#include "platform/DocxView.h"

#include "core/KvError.h"

#include <QApplication>
#include <QFileInfo>

const QString DocxSession::kCaption = QStringLiteral("Documents");

namespace {
// Becomes null by itself when the session is destroyed, for instance along with qApp, its parent.
QPointer<DocxSession> g_running;
}

DocxSession::DocxSession(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<DocxDocumentPtr>();
    qRegisterMetaType<DocxRange>();
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DocxSession::FileChanged);
}

DocxSession::~DocxSession()
{
    for (const DocxDocumentPtr& document : std::as_const(m_documents))
        document->MarkClosed();
    // While the application ends, its own teardown takes the windows.
    if (!QCoreApplication::closingDown())
        delete m_view;
}

DocxSession* DocxSession::Running()
{
    return g_running && !g_running->HasQuit() ? g_running.data() : nullptr;
}

DocxSession* DocxSession::Start()
{
    if (DocxSession* running = Running())
        return running;
    // A session that has quit may still be on the call stack, as when a SessionQuit handler calls
    // Start, so it is deleted from the event loop.
    if (g_running)
        g_running->deleteLater();
    g_running = new DocxSession(qApp);
    return g_running;
}

void DocxSession::CheckRunning() const
{
    if (m_quit)
        Err::Raise(Docx::ErrNum::ObjectDeleted, Docx::kErrorSource, QStringLiteral("The document session has ended"));
}

QString DocxSession::Caption() const
{
    CheckRunning();
    return kCaption;
}

int DocxSession::Count() const
{
    CheckRunning();
    return static_cast<int>(m_documents.size());
}

DocxDocumentPtr DocxSession::Document(int index) const
{
    CheckRunning();
    // Positions count from 1: with three documents open, 3 gives m_documents[2], while 0 and 4
    // raise.
    if (index < 1 || index > m_documents.size())
        Err::Raise(Docx::ErrNum::NoSuchMember, Docx::kErrorSource, QStringLiteral("No document %1 is open").arg(index));
    return m_documents[index - 1];
}

DocxDocumentPtr DocxSession::ActiveDocument() const
{
    CheckRunning();
    if (!m_active)
        Err::Raise(Docx::ErrNum::NoSuchMember, Docx::kErrorSource, QStringLiteral("No document is open"));
    return m_active;
}

DocxRange DocxSession::Selection() const { return ActiveDocument()->Selection(); }

void DocxSession::Adopt(const DocxDocumentPtr& document)
{
    // The document must know its session and be in the list before DocumentOpen goes out, so that
    // handlers can find it; Activate ignores a document that is not listed.
    document->SetSession(this);
    m_documents.append(document);
    Watch(document);
    Q_EMIT DocumentOpen(document);
    Activate(document);
}

void DocxSession::Watch(const DocxDocumentPtr& document)
{
    // A document without a path has no file on disk to watch yet; Saved comes back here once it
    // has been written.
    const QString path = document->Path().isEmpty() ? QString() : document->FullName();
    if (path.isEmpty())
        return;
    m_written.insert(path, QFileInfo(path).lastModified());
    if (!m_watcher.files().contains(path))
        m_watcher.addPath(path);
}

DocxDocumentPtr DocxSession::Open(const QString& path)
{
    CheckRunning();
    // Made absolute so that a relative and a full name of the same file match in the search below.
    const QString full = QFileInfo(path).absoluteFilePath();
    for (const DocxDocumentPtr& document : std::as_const(m_documents)) {
        if (document->FullName().compare(full, Qt::CaseInsensitive) == 0) {
            Activate(document);
            return document;
        }
    }
    // If this raises, nothing has been added to the list and the active document stays as it was.
    DocxDocumentPtr document = DocxDocument::Open(full);
    Adopt(document);
    return document;
}

DocxDocumentPtr DocxSession::Add(const QString& templatePath)
{
    CheckRunning();
    DocxDocumentPtr document = DocxDocument::New(templatePath);
    Adopt(document);
    return document;
}

bool DocxSession::Close(const DocxDocumentPtr& document)
{
    CheckRunning();
    // Null or a document no longer listed counts as closed already, so closing twice does no harm.
    if (!document || !m_documents.contains(document))
        return true;
    bool cancel = false;
    // The handlers answer through the reference, so they have to run before the emit returns; a
    // queued connection could not cancel.
    Q_EMIT DocumentBeforeClose(document, cancel);
    if (cancel)
        return false;
    const bool wasActive = m_active == document;
    if (wasActive)
        Q_EMIT WindowDeactivate(document);
    if (!document->Path().isEmpty())
        m_watcher.removePath(document->FullName());
    m_documents.removeOne(document);
    document->MarkClosed();
    if (wasActive) {
        // The last in the list takes over, not the one active before: with A, B and C open and B
        // active, closing B activates C.
        m_active = m_documents.isEmpty() ? DocxDocumentPtr() : m_documents.last();
        if (m_active)
            Q_EMIT WindowActivate(m_active);
        Q_EMIT DocumentChange();
    }
    return true;
}

void DocxSession::Activate(const DocxDocumentPtr& document)
{
    CheckRunning();
    if (!document || document == m_active || !m_documents.contains(document))
        return;
    const DocxDocumentPtr previous = m_active;
    // Switched before either signal, so a WindowDeactivate handler that asks for ActiveDocument
    // already gets the new one.
    m_active = document;
    if (previous)
        Q_EMIT WindowDeactivate(previous);
    Q_EMIT WindowActivate(document);
    Q_EMIT DocumentChange();
}

void DocxSession::Quit()
{
    CheckRunning();
    // The copy keeps the documents alive while the session's own list is emptied ahead of
    // MarkClosed.
    const QList<DocxDocumentPtr> documents = m_documents;
    m_documents.clear();
    m_active.reset();
    for (const DocxDocumentPtr& document : documents)
        document->MarkClosed();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    // Set before SessionQuit is emitted, so its handlers find Running null.
    m_quit = true;
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
    }
    Q_EMIT SessionQuit();
}

void DocxSession::SetScreenUpdating(bool on)
{
    CheckRunning();
    if (m_screenUpdating == on)
        return;
    m_screenUpdating = on;
    Q_EMIT ScreenUpdatingChanged(on);
}

void DocxSession::SetOptions(const ViewOptions& options)
{
    CheckRunning();
    m_options = options;
    // The pointer is null when no document is open, so receivers have to allow for that.
    Q_EMIT ContentChanged(m_active.get());
}

int DocxSession::WindowState() const
{
    CheckRunning();
    return m_windowState;
}

void DocxSession::SetWindowState(int state)
{
    CheckRunning();
    if (m_windowState == state)
        return;
    m_windowState = state;
    Q_EMIT WindowStateChanged(state);
    // A minimised window is no longer the active one.
    if (state == kWindowStateMinimized && m_active)
        Q_EMIT WindowDeactivate(m_active);
}

bool DocxSession::Visible() const
{
    CheckRunning();
    return m_view && m_view->isVisible();
}

void DocxSession::SetVisible(bool visible)
{
    CheckRunning();
    // The window is made the first time it is shown; hiding before then creates nothing.
    if (visible && !m_view)
        m_view = new DocxView(this);
    if (m_view)
        m_view->setVisible(visible);
}

void DocxSession::FileChanged(const QString& path)
{
    if (m_quit)
        return;
    for (const DocxDocumentPtr& document : std::as_const(m_documents)) {
        if (document->Path().isEmpty() || document->FullName() != path)
            continue;
        const QFileInfo file(path);
        // A file that went away (a word processor writing it anew) comes back.
        if (file.exists() && !m_watcher.files().contains(path))
            m_watcher.addPath(path);
        // An unchanged time means the session has already seen this version, such as its own save;
        // unsaved edits are kept rather than overwritten by the disk.
        if (!file.exists() || file.lastModified() == m_written.value(path) || !document->Saved())
            return;
        try {
            document->Reload();
        } catch (const KvError&) {
            // A file caught half written is read at its next change.
            return;
        }
        // Recorded only after a successful reload, so a failed one still differs at the next
        // notice and is tried again.
        m_written.insert(path, file.lastModified());
        Q_EMIT DocumentChange();
        return;
    }
}

void DocxSession::ViewActivated(bool active)
{
    if (m_quit || !m_active)
        return;
    if (active)
        Q_EMIT WindowActivate(m_active);
    else
        Q_EMIT WindowDeactivate(m_active);
}

bool DocxSession::BeforePrint(const DocxDocumentPtr& document)
{
    CheckRunning();
    bool cancel = false;
    Q_EMIT DocumentBeforePrint(document, cancel);
    return !cancel;
}

void DocxSession::DocumentEdited(DocxDocument* document)
{
    Q_EMIT ContentChanged(document);
}

void DocxSession::SelectionMoved(DocxDocument* document)
{
    // Selection moves in documents other than the active one are not passed on.
    if (m_active.get() == document)
        Q_EMIT WindowSelectionChange(m_active->Selection());
}

bool DocxSession::BeforeSave(const DocxDocumentPtr& document)
{
    bool saveAsUi = false;
    bool cancel = false;
    Q_EMIT DocumentBeforeSave(document, saveAsUi, cancel);
    return !cancel;
}

void DocxSession::Saved(DocxDocument* document)
{
    // Finds the shared pointer that belongs to the raw one, as Watch needs it to record the new
    // file time.
    for (const DocxDocumentPtr& open : std::as_const(m_documents)) {
        if (open.get() == document) {
            Watch(open);
            break;
        }
    }
    Q_EMIT ContentChanged(document);
}
