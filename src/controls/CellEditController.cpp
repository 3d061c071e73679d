#include "controls/CellEditController.h"

#include "controls/EntryNote.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/ScopedCount.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// Every controller alive, for the commands that commit whatever box is open.
std::vector<CellEditController*>& Controllers()
{
    static std::vector<CellEditController*> controllers;
    return controllers;
}

}  // namespace

CellEditController::CellEditController(GridView* view, QLineEdit* box, Rules rules, QObject* parent)
    : QObject(parent), m_view(view), m_box(box), m_rules(std::move(rules))
{
    Controllers().push_back(this);
    m_box->hide();
    auto* keys = new InputRelay(m_box);
    keys->OnKeyDown = [this](KeyArgs& key) { Run("CellEditor_KeyDown", [&] { KeyDown(key); }); };
    keys->OnKeyPress = [this](int16_t& keyAscii) {
        if (m_rules.keyPress)
            Run("CellEditor_KeyPress", [&] { m_rules.keyPress(keyAscii); });
    };
    m_box->installEventFilter(this);
    m_view->installEventFilter(this);
    // A press on the grid's cells or on its fixed rows and columns commits
    // before the grid moves its cursor, so a held entry can keep the cursor
    // where it is.
    m_view->viewport()->installEventFilter(this);
    for (QHeaderView* header : {m_view->horizontalHeader(), m_view->verticalHeader()})
        if (header)
            header->viewport()->installEventFilter(this);
    // A box deleted with its grid loses the focus while the grid is half
    // destroyed: nothing is left to commit to.
    connect(m_view, &GridView::Destroying, this, [this] {
        m_viewGone = true;
        m_open = false;
    });
    connect(m_view, &GridView::BeforeScroll, this, [this](int32_t, int32_t, int32_t, int32_t, bool& cancel) {
        // The box would stand over a cell scrolled elsewhere.
        if (m_open && !m_committing && !m_returning)
            cancel = !Commit(Ending::Leaving);
    });
    connect(m_view, &GridView::AfterScroll, this, [this](int32_t, int32_t, int32_t, int32_t) {
        if (m_open && !m_committing)
            Place();
    });
}

CellEditController::~CellEditController()
{
    auto& all = Controllers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void CellEditController::Run(const char* routine, const std::function<void()>& body)
{
    if (m_rules.guard)
        m_rules.guard(routine, body);
    else
        body();
}

// ---- Opening and placing ---------------------------------------------------------------

void CellEditController::Open(const QString& text, Caret caret)
{
    const GridModel& grid = m_view->Grid();
    m_row = grid.Row();
    m_col = grid.Col();
    ++m_opened;
    // The note of an entry refused before goes with it.
    EntryNote::Hide(m_box);
    // Placing may scroll the cell into view: the box is not open before it.
    Place();
    m_box->setText(text);
    m_box->show();
    m_box->raise();
    m_open = true;
    m_box->setFocus();
    if (caret == Caret::AllSelected)
        m_box->selectAll();
    else
        m_box->setCursorPosition(static_cast<int>(text.size()));
}

QRect CellEditController::DefaultPlace(int32_t, int32_t) const
{
    const QPoint origin = m_view->mapTo(m_box->parentWidget(), QPoint(0, 0));
    return {origin.x() + Twips::ToPixels(m_view->CellLeft()), origin.y() + Twips::ToPixels(m_view->CellTop()),
            Twips::SizeToPixels(m_view->CellWidth() - GridView::kEditorInset),
            Twips::SizeToPixels(m_view->CellHeight() - GridView::kEditorInset)};
}

void CellEditController::Place()
{
    if (m_row < 0 || m_row >= m_view->Grid().Rows() || m_col < 0 || m_col >= m_view->Grid().Cols())
        return;
    m_box->setGeometry(m_rules.place ? m_rules.place(m_row, m_col) : DefaultPlace(m_row, m_col));
}

// ---- Committing and cancelling ---------------------------------------------------------

bool CellEditController::Commit(Ending ending, Key key)
{
    if (!m_open)
        return true;
    // A commit already running, or the cursor on its way back to a held
    // entry: the entry stays as it is.
    if (m_committing || m_returning)
        return false;
    const int32_t opened = m_opened;
    bool done = true;
    {
        const ScopedFlag committing(m_committing);
        if (m_rules.commit)
            done = m_rules.commit(m_row, m_col, m_box->text(), key, ending);
    }
    if (!done) {
        m_open = true;
        if (ending == Ending::Leaving)
            ReturnToCell();
        else
            m_box->setFocus();
        return false;
    }
    // The rule may have opened the box again, on the cell the entry moved to.
    if (m_opened == opened)
        Close();
    return true;
}

void CellEditController::Cancel()
{
    if (!m_open)
        return;
    Close();
    if (m_rules.cancelled)
        m_rules.cancelled(m_row, m_col);
}

void CellEditController::Close()
{
    m_open = false;
    EntryNote::Hide(m_box);
    if (!m_box->isHidden()) {
        const ScopedFlag closing(m_committing);
        m_box->hide();
    }
}

void CellEditController::ReturnToCell()
{
    // The press or the scroll that left the box is still being handled:
    // the cursor goes back once it is done.
    m_returning = true;
    QTimer::singleShot(0, this, [this] {
        Run("CellEditor_Return", [this] {
            GridModel& grid = m_view->Grid();
            if (m_open && m_row < grid.Rows() && m_col < grid.Cols()) {
                if (grid.Row() != m_row || grid.Col() != m_col)
                    grid.Select(m_row, m_col, m_row, m_col);
                grid.ShowCell(m_row, m_col);
                Place();
                m_box->show();
                m_box->raise();
                m_box->setFocus();
            }
        });
        m_returning = false;
    });
}

bool CellEditController::CommitOpenEditors()
{
    bool done = true;
    // A commit may open or close other boxes: the list is copied first.
    const std::vector<CellEditController*> all = Controllers();
    for (CellEditController* controller : all)
        if (controller->IsOpen())
            done = controller->Commit(Ending::Leaving) && done;
    return done;
}

// ---- Keys --------------------------------------------------------------------------------

CellEditController::Key CellEditController::KeyOf(const KeyArgs& key, const CellEditorKeys::Editor& at)
{
    switch (key.KeyCode) {
    case KeyCodes::Enter:
        return Key::Enter;
    case KeyCodes::Escape:
        return Key::Escape;
    default:
        break;
    }
    switch (CellEditorKeys::MoveOf(key.KeyCode, at)) {
    case CellEditorKeys::Move::NextCell:
        return Key::NextCell;
    case CellEditorKeys::Move::PreviousCell:
        return Key::PreviousCell;
    case CellEditorKeys::Move::Down:
        return Key::Down;
    case CellEditorKeys::Move::Up:
        return Key::Up;
    case CellEditorKeys::Move::PageDown:
        return Key::PageDown;
    case CellEditorKeys::Move::PageUp:
        return Key::PageUp;
    case CellEditorKeys::Move::Leave:
        return (key.Shift & ShiftBits::Shift) != 0 ? Key::BackTab : Key::Tab;
    case CellEditorKeys::Move::None:
        break;
    }
    return Key::None;
}

void CellEditController::KeyDown(KeyArgs& key)
{
    if (m_rules.keyDown) {
        m_rules.keyDown(key);
        if (key.KeyCode == 0)
            return;
    }
    const CellEditorKeys::Editor at{m_box->cursorPosition(), m_box->text().size(), m_view->Grid().Row() == 0, false};
    const Key move = KeyOf(key, at);
    if (move == Key::None || (m_rules.takes && !m_rules.takes(move)))
        return;
    key.KeyCode = 0;
    Carry(move);
}

void CellEditController::Carry(Key key)
{
    if (key == Key::Escape && m_rules.cancelled) {
        Cancel();
        return;
    }
    if (!Commit(Ending::ByKey, key))
        return;
    if (m_rules.moveOn)
        m_rules.moveOn(key);
}

// ---- Leaving ------------------------------------------------------------------------------

bool CellEditController::FocusIsOurs(const QWidget* widget) const
{
    if (!widget || widget == m_box || m_box->isAncestorOf(widget))
        return true;
    return m_rules.ownsFocus && m_rules.ownsFocus(widget);
}

bool CellEditController::IsGridSurface(const QObject* watched) const
{
    if (watched == m_view->viewport())
        return true;
    for (const QHeaderView* header : {m_view->horizontalHeader(), m_view->verticalHeader()})
        if (header && watched == header->viewport())
            return true;
    return false;
}

void CellEditController::Leave()
{
    if (m_open && !m_committing && !m_returning)
        Commit(Ending::Leaving);
}

bool CellEditController::eventFilter(QObject* watched, QEvent* event)
{
    if (m_viewGone || !m_open || m_committing || m_returning)
        return QObject::eventFilter(watched, event);
    if ((watched == m_box || watched == m_view) && event->type() == QEvent::FocusOut) {
        // A menu opening (the box's own, or the window's, which commits
        // through its command), another program taking the keyboard and a
        // question in a window of its own that the entry waits for (a
        // message box, the brand finder) leave the entry open, to be typed on.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* taker = QApplication::focusWidget();
        const bool question = taker && taker->window() != m_box->window() && taker->window()->isModal();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !question &&
            !FocusIsOurs(taker)) {
            const QPointer<QWidget> keep(taker);
            Run("CellEditor_LostFocus", [this] { Leave(); });
            // The commit's own focus moves give way to the click that left.
            if (keep && !m_open && QApplication::focusWidget() != keep)
                keep->setFocus(Qt::MouseFocusReason);
        }
    } else if (IsGridSurface(watched) &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        bool held = false;
        Run("CellEditor_GridPress", [&] { held = !Commit(Ending::Leaving); });
        // A held entry keeps the cursor on its cell.
        if (held)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool CellEditController::MoveAcross(GridModel& grid, Key key)
{
    switch (key) {
    case Key::NextCell:
    case Key::Tab:
        vsFlexArrayFunctions::MoveNextCell(grid);
        return true;
    case Key::PreviousCell:
    case Key::BackTab:
        vsFlexArrayFunctions::MovePrevCell(grid);
        return true;
    case Key::Down:
        vsFlexArrayFunctions::MoveDown(grid);
        return true;
    case Key::Up:
        if (grid.Row() > 1)
            grid.SetRow(grid.Row() - 1);
        return true;
    default:
        return false;
    }
}
