/*
 * Shows the session's active document as a read-only page in a window with buttons to save, close,
 * print and so on. A refresh clears the page and lets PageBuilder lay out the atoms again, filling
 * m_toText, which gives for each document position its place in the shown text. Selections travel
 * both ways through that map: ShowSelection brings the session's to the page and TakeSelection the
 * page's to the session. m_syncing is set while one side is being updated, so that the signals
 * this causes do not come back as new selections.
 */
#include "platform/DocxView.h"

#include "platform/DocxAtoms.h"
#include "platform/DocxSession.h"

#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Win32API.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>

#include <algorithm>

namespace {

const QString kRowEndMark = QStringLiteral("\u00A4");
const QString kObjectMark = QStringLiteral("\u25A3");
const QString kSaveFilter = QStringLiteral("Word Documents (*.docx);;Word Templates (*.dotx)");

// Has to agree with the test ScanTable uses on its atoms, or Build would offer it places that it
// refuses.
bool ShownInTable(const Docx::Atom& atom)
{
    return atom.InCell() || atom.kind == Docx::AtomKind::CellEnd || atom.kind == Docx::AtomKind::RowEnd;
}

// Lays a document's atoms into the page, text gathered into runs of one look.
class PageBuilder {
public:
    // The body and the map are held by reference and must outlive the builder. The map has to
    // arrive with one entry more than there are atoms, as Build writes by index and does not
    // resize it.
    PageBuilder(const Docx::Body& body, std::vector<int>& toText, const DocxSession::ViewOptions& options)
        : m_body(body), m_atoms(body.atoms), m_toText(toText), m_showMarks(options.showMarks)
    {
        m_marked.assign(static_cast<size_t>(m_atoms.Size()), 0);
        // The bookmarks are spread into one flag for each atom, so overlapping ones need no care
        // and Atom can look up a position directly.
        for (const Docx::BookmarkMark& mark : body.bookmarks) {
            for (int i = mark.start; i < mark.end && i < m_atoms.Size(); ++i)
                m_marked[static_cast<size_t>(i)] = 1;
        }
        // With an option off, that look stays equal to the plain one, so such text joins the run
        // around it and looks like ordinary text.
        if (options.shadeBookmarks)
            m_bookmarkLook.setBackground(QColor(255, 243, 176));
        if (options.shadeFields)
            m_fieldLook.setBackground(QColor(222, 222, 222));
        m_markLook.setForeground(QColor(150, 150, 150));
    }

    void Build(QTextCursor cursor)
    {
        const int size = m_atoms.Size();
        int i = 0;
        while (i < size) {
            if (ShownInTable(m_atoms[i])) {
                // The loop goes forward and steps over whole tables, so i is at the first atom of
                // a table here, as ScanTable needs. Table atoms that form no complete row fall
                // through and are laid out like ordinary text.
                const Docx::TableSpan table = Docx::ScanTable(m_body, i);
                if (table.start >= 0) {
                    cursor = Table(cursor, table);
                    i = table.end;
                    continue;
                }
            }
            Atom(cursor, i, i == size - 1);
            ++i;
        }
        Flush(cursor);
        // The extra entry is for the position after the last atom, where a selection may end.
        m_toText[static_cast<size_t>(size)] = cursor.position();
    }

private:
    // Draws one table and returns a cursor in the block after it. Cell texts go through Atom as
    // the body's text does, but with a cursor of their own.
    QTextCursor Table(QTextCursor cursor, const Docx::TableSpan& table)
    {
        // Text still waiting belongs before the table and has to be in the page before the table
        // is inserted.
        Flush(cursor);
        // A merged cell spans the grid columns its properties say.
        const auto span = [this](const Docx::CellSpan& cell) {
            return std::max(1, m_body.pools->cells[m_atoms[cell.end].aux].gridSpan);
        };
        // The grid's width is the largest sum of spans, not the largest number of cells: a row
        // with spans 2 and 1 and a row of three single cells both need 3 columns.
        int columns = 1;
        for (const Docx::RowSpan& row : table.rows) {
            int width = 0;
            for (const Docx::CellSpan& cell : row.cells)
                width += span(cell);
            columns = std::max(columns, width);
        }
        QTextTableFormat look;
        look.setCellPadding(2);
        look.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        // The one column beyond the grid holds the row end, which gives that atom a place of its
        // own in the page even when marks are not shown.
        QTextTable* shown = cursor.insertTable(static_cast<int>(table.rows.size()), columns + 1, look);
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const Docx::RowSpan& row = table.rows[r];
            int column = 0;
            for (const Docx::CellSpan& cell : row.cells) {
                const int width = std::min(span(cell), columns - column);
                if (width > 1)
                    shown->mergeCells(static_cast<int>(r), column, 1, width);
                QTextCursor inCell = shown->cellAt(static_cast<int>(r), column).firstCursorPosition();
                for (int i = cell.start; i < cell.end; ++i)
                    Atom(inCell, i, false);
                Flush(inCell);
                // Taken after the flush, so the cell's mark maps to the end of the cell's text;
                // before it, the waiting text would not be counted.
                m_toText[static_cast<size_t>(cell.end)] = inCell.position();
                column += std::max(width, 1);
            }
            QTextCursor rowEnd = shown->cellAt(static_cast<int>(r), static_cast<int>(columns)).firstCursorPosition();
            m_toText[static_cast<size_t>(row.end)] = rowEnd.position();
            if (m_showMarks)
                rowEnd.insertText(kRowEndMark, m_markLook);
        }
        // The last cursor position is still inside the last cell; the next block is the one that
        // follows the table.
        cursor = shown->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        return cursor;
    }

    void Atom(QTextCursor& cursor, int i, bool last)
    {
        const Docx::Atom& atom = m_atoms[i];
        // Set for atoms that are not shown as well; they share the place of the next thing shown.
        // Waiting text is not yet in the page, so its length is added: with the cursor at 40 and 3
        // characters waiting the place is 43.
        m_toText[static_cast<size_t>(i)] = cursor.position() + static_cast<int>(m_pending.size());
        switch (atom.kind) {
        case Docx::AtomKind::FieldBegin:
            // One entry for each open field, true while in its code and false in its result. A
            // stack is needed because fields can nest; the tests for empty below let a separator
            // or end without a beginning pass.
            m_inCode.push_back(true);
            return;
        case Docx::AtomKind::FieldSep:
            if (!m_inCode.empty())
                m_inCode.back() = false;
            return;
        case Docx::AtomKind::FieldEnd:
            if (!m_inCode.empty())
                m_inCode.pop_back();
            return;
        case Docx::AtomKind::Char: {
            // A field's code is not shown, just its result.
            if (!m_inCode.empty() && m_inCode.back())
                return;
            // A bookmark's shading wins over a field's where both apply.
            const QTextCharFormat& look = m_marked[static_cast<size_t>(i)] ? m_bookmarkLook
                                          : !m_inCode.empty()              ? m_fieldLook
                                                                           : m_plainLook;
            if (!m_pending.isEmpty() && look != m_pendingLook)
                Flush(cursor);
            m_pendingLook = look;
            m_toText[static_cast<size_t>(i)] = cursor.position() + static_cast<int>(m_pending.size());
            // A line break within a paragraph becomes Qt's line separator, which keeps the
            // paragraph one block. One character stands for one, so the count of places stays
            // right.
            m_pending += atom.ch == u'\v' ? QChar(QChar::LineSeparator) : QChar(atom.ch);
            return;
        }
        case Docx::AtomKind::ParaEnd:
            Flush(cursor);
            // The text document starts with a block of its own, so a new one for the final
            // paragraph mark would show an empty line at the end.
            if (!last)
                cursor.insertBlock();
            return;
        case Docx::AtomKind::Object:
        case Docx::AtomKind::Block:
            Flush(cursor);
            if (m_showMarks)
                cursor.insertText(kObjectMark, m_markLook);
            return;
        default:
            return;
        }
    }

    // Puts the waiting run into the page and moves the caller's cursor past it. It has to run
    // before anything else is inserted and before the look changes, or the text would land in the
    // wrong place or look.
    void Flush(QTextCursor& cursor)
    {
        if (m_pending.isEmpty())
            return;
        cursor.insertText(m_pending, m_pendingLook);
        m_pending.clear();
    }

    const Docx::Body& m_body;
    const Docx::AtomBuffer& m_atoms;
    std::vector<int>& m_toText;
    bool m_showMarks;
    std::vector<char> m_marked;
    std::vector<bool> m_inCode;
    QString m_pending;
    // Has a meaning only while m_pending holds text; the two together are one run.
    QTextCharFormat m_pendingLook;
    QTextCharFormat m_plainLook;
    QTextCharFormat m_bookmarkLook;
    QTextCharFormat m_fieldLook;
    QTextCharFormat m_markLook;
};

}  // namespace

DocxView::DocxView(DocxSession* session, QWidget* parent) : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName(QStringLiteral("DocxView"));
    setWindowTitle(DocxSession::kCaption);
    m_page = new QTextEdit(this);
    m_page->setReadOnly(true);
    m_page->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lines end between words, as a word processor ends them: a table's
    // columns are never narrower than their longest word.
    m_page->setWordWrapMode(QTextOption::WordWrap);
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_saveAs = new QPushButton(QStringLiteral("Save &As..."), this);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_minimise = new QPushButton(QStringLiteral("&Minimise"), this);
    m_open = new QPushButton(QStringLiteral("&Open in Word Processor"), this);
    m_print = new QPushButton(QStringLiteral("&Print..."), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_save, m_saveAs, m_close, m_minimise, m_open, m_print})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_page);
    // Within the screen's free area: a window taller than the screen hides
    // its own buttons and its page's last lines.
    QSize size(800, 900);
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size());
    resize(size);

    // The commands are wrapped in Run because an exception must not leave a slot into Qt's event
    // loop.
    connect(m_save, &QPushButton::clicked, this, [this] { Run([this] { SaveDocument(false); }); });
    connect(m_saveAs, &QPushButton::clicked, this, [this] { Run([this] { SaveDocument(true); }); });
    connect(m_close, &QPushButton::clicked, this, [this] { Run([this] { CloseDocument(); }); });
    connect(m_minimise, &QPushButton::clicked, this, [this] { Run([this] { m_session->SetWindowState(DocxSession::kWindowStateMinimized); }); });
    connect(m_open, &QPushButton::clicked, this, [this] { Run([this] { OpenInWordProcessor(); }); });
    connect(m_print, &QPushButton::clicked, this, [this] { Run([this] { PrintDocument(); }); });
    // Both signals are needed: moving the cursor without selecting gives just the first.
    connect(m_page, &QTextEdit::cursorPositionChanged, this, &DocxView::TakeSelection);
    connect(m_page, &QTextEdit::selectionChanged, this, &DocxView::TakeSelection);

    connect(session, &DocxSession::ContentChanged, this, &DocxView::ScheduleRefresh);
    connect(session, &DocxSession::DocumentChange, this, &DocxView::ScheduleRefresh);
    // Changes made while updating is off are not scheduled, so switching it on has to ask for a
    // refresh itself.
    connect(session, &DocxSession::ScreenUpdatingChanged, this, [this](bool on) {
        if (on)
            ScheduleRefresh();
    });
    connect(session, &DocxSession::WindowSelectionChange, this, [this] {
        if (!m_syncing)
            ShowSelection();
    });
    // The window is changed only when it is not yet in the wanted state, as changeEvent reports a
    // change of state back to the session.
    connect(session, &DocxSession::WindowStateChanged, this, [this](int state) {
        if (state == DocxSession::kWindowStateMinimized && !isMinimized())
            showMinimized();
        else if (state == DocxSession::kWindowStateNormal && isMinimized())
            showNormal();
    });
    Refresh();
}

// Runs a command and shows a KvError to the user in place of passing it on. Other exceptions are
// not caught here.
void DocxView::Run(const std::function<void()>& command)
{
    try {
        command();
    } catch (const KvError& error) {
        GlobalX::ShowError(error.Description());
    }
}

// Positions outside the document are pulled to its ends, so the map is never read out of range.
int DocxView::TextPosition(int documentPosition) const
{
    if (m_toText.empty())
        return 0;
    return m_toText[static_cast<size_t>(std::clamp(documentPosition, 0, static_cast<int>(m_toText.size()) - 1))];
}

int DocxView::DocumentPosition(int textPosition) const
{
    if (m_toText.empty())
        return 0;
    // The first position shown at or after the text position.
    const auto found = std::lower_bound(m_toText.begin(), m_toText.end(), textPosition);
    return static_cast<int>(std::min<std::ptrdiff_t>(found - m_toText.begin(), static_cast<std::ptrdiff_t>(m_toText.size()) - 1));
}

void DocxView::ScheduleRefresh()
{
    if (m_refreshPending || m_session->HasQuit() || !m_session->ScreenUpdating())
        return;
    m_refreshPending = true;
    // The zero timer waits until control is back in the event loop, so many changes in a row cost
    // one refresh. A direct call of Refresh in the meantime clears the flag and the timer then
    // does nothing.
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPending)
            Refresh();
    });
}

void DocxView::ShowCaption()
{
    setWindowTitle(m_documentCaption.isEmpty() ? DocxSession::kCaption
                                               : m_documentCaption + QStringLiteral(" - ") + DocxSession::kCaption);
    // When the full caption is wider than the window, the document's part stands alone. This
    // depends on the width, which is why resizeEvent sets the caption again.
    if (!m_documentCaption.isEmpty() && GlobalX::CaptionWidth(this) > width())
        setWindowTitle(m_documentCaption);
}

void DocxView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ShowCaption();
}

void DocxView::Refresh()
{
    m_refreshPending = false;
    // Clearing and filling the page moves its cursor; without the flag TakeSelection would send
    // those passing positions to the session as the user's selection.
    m_syncing = true;
    m_page->clear();
    m_toText.clear();
    DocxDocumentPtr active;
    if (!m_session->HasQuit() && m_session->Count() > 0)
        active = m_session->ActiveDocument();
    m_documentCaption = active ? active->WindowCaption() : QString();
    ShowCaption();
    // The minimise button is left out, as it works without a document.
    for (QPushButton* button : {m_save, m_saveAs, m_close, m_open, m_print})
        button->setEnabled(static_cast<bool>(active));
    if (active) {
        const Docx::Body& body = active->Body();
        // One entry more than there are atoms, as PageBuilder expects. Without a document the map
        // stays empty, which the selection methods take as nothing to do.
        m_toText.assign(static_cast<size_t>(body.atoms.Size()) + 1, 0);
        // One edit block: the page is laid out once, not after every cell of
        // a long table.
        QTextCursor page(m_page->document());
        page.beginEditBlock();
        PageBuilder(body, m_toText, m_session->Options()).Build(page);
        page.endEditBlock();
    }
    m_syncing = false;
    ShowSelection();
}

void DocxView::ShowSelection()
{
    if (m_session->HasQuit() || m_session->Count() == 0 || m_toText.empty())
        return;
    const DocxRange selection = m_session->Selection();
    m_syncing = true;
    QTextCursor cursor(m_page->document());
    // The first call sets the anchor and the second moves just the cursor, which makes the text
    // between them the selection.
    cursor.setPosition(TextPosition(selection.Start()));
    cursor.setPosition(TextPosition(selection.End()), QTextCursor::KeepAnchor);
    m_page->setTextCursor(cursor);
    m_syncing = false;
}

void DocxView::TakeSelection()
{
    if (m_syncing || m_session->HasQuit() || m_session->Count() == 0 || m_toText.empty())
        return;
    const QTextCursor cursor = m_page->textCursor();
    const int start = DocumentPosition(cursor.selectionStart());
    const int end = cursor.hasSelection() ? DocumentPosition(cursor.selectionEnd()) : start;
    // Selecting makes the session announce a new selection; with the flag set ShowSelection is not
    // called back and does not disturb the page while the user is dragging. Run catches a KvError,
    // so the flag is cleared after a failed command too.
    m_syncing = true;
    Run([&] { m_session->ActiveDocument()->Range(start, end).Select(); });
    m_syncing = false;
}

// A document that has no path yet is asked for a name even when askName is false.
void DocxView::SaveDocument(bool askName)
{
    const DocxDocumentPtr document = m_session->ActiveDocument();
    if (!askName && !document->Path().isEmpty()) {
        document->Save();
        return;
    }
    const QString path = FileDialogService::SaveFile(QStringLiteral("Save As"), kSaveFilter, document->Path(),
                                                     document->Name(), QStringLiteral("docx"));
    // No path came back from the dialog, so nothing is saved and the document keeps its state.
    if (!path.isEmpty())
        document->SaveAs(path);
}

void DocxView::CloseDocument()
{
    const DocxDocumentPtr document = m_session->ActiveDocument();
    if (!document->Saved()) {
        const int answer = GlobalX::AskYesNoCancel(QStringLiteral("Do you want to save the changes to %1?").arg(document->Name()));
        if (answer == GlobalX::MsgResult::Cancel)
            return;
        if (answer == GlobalX::MsgResult::Yes) {
            SaveDocument(false);
            // The name dialog may have been cancelled, which leaves the changes unsaved; the
            // document then stays open so that they are not lost.
            if (!document->Saved())
                return;
        }
    }
    // A window of no document has nothing to show and nothing its buttons
    // could do: it goes with the last one.
    if (m_session->Close(document) && !m_session->HasQuit() && m_session->Count() == 0)
        hide();
}

void DocxView::OpenInWordProcessor()
{
    const DocxDocumentPtr document = m_session->ActiveDocument();
    // It is handed over by its file name, so it needs to have been saved somewhere first.
    if (document->Path().isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("Save the document before opening it in a word processor."));
        return;
    }
    Win32API::OpenLink(document->FullName());
}

void DocxView::PrintDocument()
{
    const DocxDocumentPtr document = m_session->ActiveDocument();
    // The session is asked before the dialog opens and can stop the printing.
    if (!m_session->BeforePrint(document))
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // What is printed is the page as this window shows it, with any marks and shading that are
    // switched on.
    if (dialog.exec() == QDialog::Accepted)
        m_page->print(&printer);
}

void DocxView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (m_session->HasQuit())
        return;
    // Tells the session about changes that the user or the desktop made to the window. A state
    // other than minimised, maximised included, is reported as normal.
    if (event->type() == QEvent::ActivationChange)
        m_session->ViewActivated(isActiveWindow());
    else if (event->type() == QEvent::WindowStateChange)
        m_session->SetWindowState(isMinimized() ? DocxSession::kWindowStateMinimized : DocxSession::kWindowStateNormal);
}
