// The tool window and the document session: binding a database document to
// a new Word document, the template commands, the item and update commands,
// and the session's events that show, hide and end the window.

#include "publishing/Word97PublisherToolWindow.h"

#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "publishing/NewPublishedDocumentDlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace {

// Binds the tool window to a document session and keeps the two in step until the session quits.
// SetKVDoc, CreateTemplate and OpenTemplate attach through ConnectSession and bring the document
// forward; item and update clicks then write through m_model between BeginWordUpdate and
// EndWordUpdate. The session's events show, hide or grey the window, mostly by the database
// document id that the Word document carries. The shared state is in m_model: DropSession clears
// mWordApp and WordDoc, while KVDoc is left to the callers.
const QString kCannotFindDocument = QStringLiteral("Cannot find Word document.");
const QString kWordTemplateFilter = QStringLiteral("Word Templates (*.dotx)");

// Ignores case, so a button tagged "cas" matches "CAS". An empty code matches none of the lists
// used here, which is how C_Click ends up inserting nothing for an index without a button.
bool IsCode(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The items inserted as they are, at the selection.
const std::initializer_list<const char*> kPlainItems = {"DOCNAME", "ID",        "DESCRIPTION", "NOTES", "METHOD", "ILIST2",
                                                        "SERVINGSIZE", "SERVESPERPACK", "INGREDIENTSTATEMENT", "PER100UNIT",
                                                        "NETWEIGHT", "CC",      "LD",          "CAS",   "ACS",    "FOOTER",
                                                        "PI",      "SI"};

}  // namespace

// A session that is still alive is kept with its existing links, so no event gets connected twice.
// startedIt becomes true only when no session was running, and SetKVDoc relies on it to decide
// whether a cancelled publish may quit the session.
void Word97PublisherToolWindow::ConnectSession(bool& startedIt)
{
    startedIt = false;
    if (m_model.IsWordAlive())
        return;
    DocxSession* session = DocxSession::Running();
    if (!session) {
        session = DocxSession::Start();
        startedIt = true;
    }
    m_model.mWordApp = session;
    // The links are kept so that DropSession can cut exactly these. DocumentBeforeClose hands its
    // answer back through the cancel reference, so its handler must run directly within the
    // signal; a queued connection could not return it.
    m_sessionLinks = {
        connect(session, &DocxSession::DocumentChange, this, [this] { Handle("mWordApp_DocumentChange", [this] { mWordApp_DocumentChange(); }); }),
        connect(session, &DocxSession::WindowActivate, this,
                [this](DocxDocumentPtr document) { Handle("mWordApp_WindowActivate", [&] { mWordApp_WindowActivate(document); }); }),
        connect(session, &DocxSession::WindowDeactivate, this,
                [this](DocxDocumentPtr document) { Handle("mWordApp_WindowDeactivate", [&] { mWordApp_WindowDeactivate(document); }); }),
        connect(session, &DocxSession::WindowSelectionChange, this, [this](DocxRange selection) {
            Handle("mWordApp_WindowSelectionChange", [&] { mWordApp_WindowSelectionChange(selection); });
        }),
        connect(session, &DocxSession::DocumentBeforeClose, this, [this](DocxDocumentPtr document, bool& cancel) {
            Handle("mWordApp_DocumentBeforeClose", [&] { mWordApp_DocumentBeforeClose(document, cancel); });
        }),
        connect(session, &DocxSession::DocumentBeforeSave, this, [this](DocxDocumentPtr document, bool&, bool&) {
            Handle("mWordApp_DocumentBeforeSave", [&] { mWordApp_DocumentBeforeSave(document); });
        }),
        // The window may end in this handler: nothing may follow it.
        connect(session, &DocxSession::SessionQuit, this, [this] { mWordApp_Quit(); }),
    };
}

// The links go first, so no event of the old session reaches a window without one. The session
// itself keeps running: a caller that still has to quit or minimise it must take the pointer
// beforehand, as SetKVDoc does. Clearing m_viewPlaced lets the next session's window be placed
// afresh.
void Word97PublisherToolWindow::DropSession()
{
    for (const QMetaObject::Connection& link : std::as_const(m_sessionLinks))
        disconnect(link);
    m_sessionLinks.clear();
    m_model.mWordApp = nullptr;
    m_model.WordDoc.reset();
    m_viewPlaced = false;
}

void Word97PublisherToolWindow::BringForward(const DocxDocumentPtr& document)
{
    DocxSession* session = m_model.GetWordApp();
    session->SetVisible(true);
    if (session->WindowState() == DocxSession::kWindowStateMinimized)
        session->SetWindowState(DocxSession::kWindowStateNormal);
    session->View()->raise();
    // The document may have been closed in the meantime; the session's window still comes forward
    // then.
    if (m_model.IsWordDocAlive(document))
        document->Activate();
}

// The document's window takes the screen's room on the side of the palette
// that has more of it, so that the palette covers neither the page nor the
// window's buttons; the user may move either afterwards.
void Word97PublisherToolWindow::PlaceViewBeside(QWidget* view)
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!view || !screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect palette = frameGeometry();
    // On a screen from 0 to 1919 with the palette at 1500 to 1699, the left has 1500 and the right
    // 220, so the document's window gets 0 to 1499. Equal room goes to the right. QRect's right
    // edge is the last pixel inside, hence the steps of one past the palette.
    const int leftRoom = palette.left() - area.left();
    const int rightRoom = area.right() - palette.right();
    QRect room = rightRoom >= leftRoom
        ? QRect(QPoint(palette.right() + 1, area.top()), area.bottomRight())
        : QRect(area.topLeft(), QPoint(palette.left() - 1, area.bottom()));
    // A palette beyond the screen's edge would stretch the room too: with its left at 1950 the
    // room would end at 1949 and is cut back to 1919.
    room = room.intersected(area);
    // The frame the desktop adds around the window is kept inside the room.
    const QSize frame = view->frameGeometry().size() - view->geometry().size();
    // resize takes the size without the frame while move positions the frame, so only the size is
    // reduced: a room of 1500 by 1040 and a frame of 16 by 39 give 1484 by 1001. The view's
    // minimum size wins over a smaller room.
    view->resize((room.size() - frame).expandedTo(view->minimumSize()));
    view->move(room.topLeft());
}

// ok turns true only after the new document has been filled, saved and shown. A cancelled dialog,
// a missing active document or an error caught by Handle leaves it false. The session is attached
// before the dialog opens, so cancelling has to undo that as well.
void Word97PublisherToolWindow::SetKVDoc(KalorvaneCC1* window, bool, bool& ok)
{
    DebugMod::Proc trace(24101001);
    ok = false;
    Handle("SetKVDoc", [&] {
        RestorePlacement();
        m_model.KVDoc = window;
        RefreshItemButtons(false, false);
        ShowColumnButtons(false);
        bool startedIt = false;
        ConnectSession(startedIt);
        BuildItemButtons(window);
        // Repeated because BuildItemButtons may have added buttons since the first call, and none
        // should be clickable before a document is bound.
        RefreshItemButtons(false, false);
        window->RaiseWord97PublisherChange(10, QVariant());

        NewPublishedDocumentDlg dialog;
        if (dialog.exec() != QDialog::Accepted) {
            // The pointer is taken before DropSession clears it. With the links cut first, Quit no
            // longer triggers mWordApp_Quit, so this branch does its own hiding and clearing. A
            // session that was already running is only minimised, since it was not started here.
            DocxSession* session = m_model.GetWordApp();
            DropSession();
            if (startedIt)
                session->Quit();
            else
                session->SetWindowState(DocxSession::kWindowStateMinimized);
            hide();
            m_model.KVDoc = nullptr;
            return;
        }
        m_model.GetWordApp()->Add(dialog.TemplateName());
        if (!m_model.HasActiveWordDoc()) {
            GlobalX::ShowError(kCannotFindDocument);
            return;
        }
        m_model.BeginWordUpdate();
        // A copy of its own, so that the steps up to BringForward all address the same document
        // even if WordDoc changes on the way.
        const DocxDocumentPtr document = m_model.WordDoc;
        m_model.CreateNewDocument(document);
        m_model.ConvertDocument(document);
        RefreshItemButtons(true, true);
        // Saved after the conversion, so the file on disk already holds the converted items.
        document->SaveAs(dialog.FileName());
        // Named while it was new ("Document3"), the window now names the file.
        m_model.NameWindow(document);
        BringForward(document);
        Win32API::ShowTopmost(this, nullptr);
        // Placed once the palette shows at its final width; the user may
        // move either window afterwards.
        if (!m_viewPlaced) {
            PlaceViewBeside(m_model.GetWordApp()->View());
            m_viewPlaced = true;
        }
        ok = true;
        m_model.EndWordUpdate();
    });
}

// The empty template is written to disk first, so that a new one takes the same path through
// OpenTemplateFile as an existing one. A cancelled dialog gives an empty path and ends before any
// file or session is touched.
void Word97PublisherToolWindow::CreateTemplate(KalorvaneCC1* window, bool& ok)
{
    DebugMod::Proc trace(24101003);
    ok = false;
    Handle("CreateTemplate", [&] {
        const QString path = FileDialogService::SaveFile(QStringLiteral("Create Word Template"), kWordTemplateFilter, QString(),
                                                         QString(), QStringLiteral("dotx"));
        if (path.isEmpty())
            return;
        DocxDocument::New()->SaveAs(path);
        ok = OpenTemplateFile(window, path);
    });
}

void Word97PublisherToolWindow::OpenTemplate(KalorvaneCC1* window, bool& ok)
{
    DebugMod::Proc trace(24101004);
    ok = false;
    Handle("OpenTemplate", [&] {
        const QString path = FileDialogService::OpenFile(QStringLiteral("Modify Word Template"), kWordTemplateFilter, QString());
        if (!path.isEmpty())
            ok = OpenTemplateFile(window, path);
    });
}

bool Word97PublisherToolWindow::OpenTemplateFile(KalorvaneCC1* window, const QString& path)
{
    m_model.KVDoc = nullptr;
    RestorePlacement();
    bool startedIt = false;
    ConnectSession(startedIt);
    m_model.KVDoc = window;
    // Values left from an earlier document must not turn up in the template.
    m_model.ItemValues.clear();
    const DocxDocumentPtr document = m_model.GetWordApp()->Open(path);
    // The items to lay out, as a document of the window's kind offers them.
    if (C.size() == 1)
        BuildItemButtons(window);
    RefreshItemButtons(true, true);
    BringForward(document);
    Win32API::ShowTopmost(this, nullptr);
    // Failure is not returned but thrown: an error in Open skips this line, lands in the caller's
    // Handle and leaves ok false.
    return true;
}

// Works in two stages. Codes that stand for one item are inserted inside the update bracket;
// SERVES, YIELD, GRAPHS and ANALYSES insert nothing there and open a menu once the bracket is
// closed, because the serves and yield commands open a bracket of their own.
void Word97PublisherToolWindow::C_Click(int index)
{
    DebugMod::Proc trace(24104004);
    Handle("C_Click", [&] {
        if (!m_model.HasActiveWordDoc())
            return;
        m_model.BeginWordUpdate();
        GlobalX::SetHourglass(this, true, false);
        // value gives null for an index out of range, which ends as an empty code instead of a
        // crash.
        const QString code = C.value(index) ? C.value(index)->property("Tag").toString() : QString();
        if (IsCode(code, kPlainItems)) {
            m_model.InsertItem(code.toUpper(), DocxRange(), true, true);
            // The label follows its Contains statement with the allergens
            // whose status is unknown, in red.
            if (IsCode(code, {"CAS"}))
                m_model.InsertItem(Word97PublisherModel::kUnknownAllergensItem, DocxRange(), true, true);
        } else if (IsCode(code, {"PERSON"})) {
            m_model.InsertItem(QStringLiteral("PDETAIL"), DocxRange(), true, true);
        } else if (IsCode(code, {"FOODLIST"})) {
            DocxRange selection = m_model.GetWordSelection();
            // Selected text is replaced by the table; a bare insertion point has equal start and
            // end, so nothing is deleted.
            if (selection.Start() != selection.End())
                selection.Delete();
            m_model.InsertFoodListTable();
        } else if (IsCode(code, {"NIP"})) {
            m_model.InsertNIP();
        }
        const bool diet = m_model.IsDietDocument();
        m_model.EndWordUpdate();
        GlobalX::SetHourglass(this, false, false);

        if (IsCode(code, {"SERVES"})) {
            PopupMenuBesideItem(m_servesMenu, index);
        } else if (IsCode(code, {"YIELD"})) {
            PopupMenuBesideItem(m_yieldMenu, index);
        } else if (IsCode(code, {"GRAPHS"})) {
            // Only Graph0 to Graph7 depend on a diet document; the two remaining graphs keep their
            // state.
            for (int i = 0; i < 8; ++i)
                MenuItem(QStringLiteral("Graph%1").arg(i))->setEnabled(diet);
            PopupMenuBesideItem(m_graphs, index);
        } else if (IsCode(code, {"ANALYSES"})) {
            // These six tables are offered only for a diet document. The state is set at each
            // opening, since the active document may have changed since the last one.
            for (const char* item : {"AEARsTableCmd", "AAIsTableCmd", "AULsTableCmd", "ARDIsTableCmd", "AMinGoalsTableCmd",
                                     "AMaxGoalsTableCmd"})
                MenuItem(QString::fromLatin1(item))->setEnabled(diet);
            PopupMenuBesideItem(m_analyses, index);
        }
        if (m_model.IsWordAlive())
            BringForward(m_model.GetActiveWordDoc());
    });
    GlobalX::SetHourglass(this, false, true);
}

// Has its own try block in place of Handle because the application-wide wait cursor must be taken
// off before the error is reported.
void Word97PublisherToolWindow::UpdateCmd_Click()
{
    DebugMod::Proc trace(24101005);
    if (WER::Terminating() || !m_model.HasActiveWordDoc())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_model.BeginWordUpdate();
        // The pass writes through the selection; the user's insertion point
        // comes back where it was, moved with the text around it.
        const DocxRange selection = m_model.GetWordSelection();
        DocxRange kept = m_model.WordDoc->Range(selection.Start(), selection.End());
        m_model.UpdateDocument();
        // Selecting the kept range needs a living document, so this is checked again after the
        // pass.
        if (m_model.IsWordDocAlive(m_model.WordDoc)) {
            kept.Select();
            BringForward(m_model.WordDoc);
        }
        QApplication::restoreOverrideCursor();
        m_model.EndWordUpdate();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        GlobalX::SetHourglass(this, false, false);
        m_model.ReportFormError(QStringLiteral("UpdateCmd_Click"));
    }
}

void Word97PublisherToolWindow::HelpCmd_Click()
{
    DebugMod::Proc trace(24101006);
    Handle("HelpCmd_Click", [&] {
        DocxDocumentPtr help;
        try {
            // A new document from the guide: the shipped file stays as it is.
            help = m_model.GetWordApp()->Add(GlobalX::GetWord97PublisherFolder() + QLatin1Char('/') + kHelpFile);
        } catch (const KvError& error) {
            GlobalX::ShowError(QStringLiteral("Unable to open help: ") + error.Description());
            return;
        }
        BringForward(help);
    });
}

// ---- The session's events ---------------------------------------------------------------

void Word97PublisherToolWindow::mWordApp_DocumentChange()
{
    if (!m_model.mWordApp)
        return;
    if (m_model.GetWordApp()->Count() == 0) {
        // The last document closed ends publishing as the publisher's own
        // Close does: the main window, minimised for it, comes back, and the
        // next publish starts afresh instead of showing a palette of greyed
        // buttons over nothing.
        RefreshItemButtons(false, false);
        CloseCmd_Click();
        return;
    }
    if (!m_model.WordDoc || !m_model.KVDoc || !m_model.KVDoc->DocC())
        return;
    // With KVDoc's id at 12, a Word document carrying 12 enables the buttons and shows the window,
    // one carrying 15 greys them, and one without an id (-1) hides the window. A database document
    // that is still new never counts as a match, whatever its id.
    const int32_t bound = m_model.GetWordDocId();
    if (bound != m_model.KVDoc->docid() || m_model.KVDoc->isnew()) {
        if (bound == -1)
            hide();
        else
            RefreshItemButtons(false, false);
        return;
    }
    RefreshItemButtons(true, true);
    if (isHidden())
        Win32API::ShowTopmost(this, nullptr);
}

// The order of the tests matters: a minimised session hides the window whatever is active, and a
// template is recognised by its type before the id is asked for, so it shows the window even
// without one.
void Word97PublisherToolWindow::mWordApp_WindowActivate(const DocxDocumentPtr& document)
{
    if (!m_model.mWordApp)
        return;
    if (m_model.GetWordApp()->WindowState() == DocxSession::kWindowStateMinimized) {
        hide();
    } else if (document->Type() == DocxDocument::kTypeTemplate) {
        Win32API::ShowTopmost(this, nullptr);
    } else if (m_model.GetDocId(document) != -1) {
        if (isHidden()) {
            Win32API::ShowTopmost(this, nullptr);
            update();
        }
    } else {
        hide();
    }
}

void Word97PublisherToolWindow::mWordApp_WindowDeactivate(const DocxDocumentPtr&)
{
    if (!m_model.mWordApp || !isVisible())
        return;
    int state = DocxSession::kWindowStateNormal;
    // If the state can't be read, the trapped error leaves it at normal and the window stays
    // visible. Moving to another window without minimising doesn't hide it either.
    Err::Trap([&] { state = m_model.mWordApp->WindowState(); });
    if (state == DocxSession::kWindowStateMinimized)
        hide();
}

// Only the first table the selection touches decides whether the column buttons show; outside a
// table the list isn't fetched and they are hidden.
void Word97PublisherToolWindow::mWordApp_WindowSelectionChange(const DocxRange& selection)
{
    if (!m_model.mWordApp)
        return;
    bool inAnalysisTable = false;
    if (selection.Information(DocxRange::kWithInTable).toBool()) {
        const QList<DocxTable> tables = selection.Tables();
        inAnalysisTable = !tables.isEmpty() && Word97PublisherModel::IsAnalysisTable(tables.first());
    }
    ShowColumnButtons(inAnalysisTable);
}

// The session is dropped before anything else, so the unloading code finds no pointer to a session
// that is ending. The registered publisher window is ended through Unload; any other instance does
// its own closing work and stays hidden.
void Word97PublisherToolWindow::mWordApp_Quit()
{
    if (WER::Terminating())
        return;
    DropSession();
    hide();
    if (Word97Publisher::Loaded() == static_cast<Word97Publisher::ToolWindow*>(this)) {
        // Ends this window: nothing may follow.
        Word97Publisher::Unload();
        return;
    }
    Form_Unload();
    m_model.KVDoc = nullptr;
}

// Vetoes the closing of a document that carries a database id while the model reports an active,
// working document. cancel is never set back to false, so another handler's veto stands.
void Word97PublisherToolWindow::mWordApp_DocumentBeforeClose(const DocxDocumentPtr& document, bool& cancel)
{
    if (m_model.GetDocId(document) != -1 && m_model.HasActiveAndWorkingDoc())
        cancel = true;
}

// An empty path means the document has not been saved yet, so the title is set at the first save
// and later changes to it are kept. Documents without a database id are left alone, and a title
// that can't be set doesn't stop the save.
void Word97PublisherToolWindow::mWordApp_DocumentBeforeSave(const DocxDocumentPtr& document)
{
    if (!m_model.KVDoc || !document->Path().isEmpty() || m_model.GetDocId(document) == -1)
        return;
    const QString title = m_model.DocumentTitle();
    Err::Trap([&] { document->SetTitle(title); });
}
