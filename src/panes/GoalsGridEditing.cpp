// The goals editor: a single-line box laid over a goal cell, its life in the
// grids' one cell-editor controller. The grid's own editing is off; its keys
// and a second press on the same goal cell open the box, and the box's keys
// move on through the grid after the commit; leaving the box commits it too:
// the cell gets the goal in the text form a loaded goal has, the goal set
// the number (-32 for an empty cell), and the pane raises Change. A text
// that is no number, or a number below 0, which the document could not
// keep, is not taken: the box stays open on its cell as typed, and a note
// beside it says why.

#include "panes/GoalsGrid.h"

#include "controls/CellEditController.h"
#include "controls/EntryNote.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "platform/GridView.h"
#include "platform/InputArgs.h"
#include "platform/KeyCodes.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Why the editor's text is no goal; "" for a goal or an empty text.
QString GoalEntryError(const QString& text, const QString& kept)
{
    const QString trimmed = text.trimmed();
    double number = 0;
    if (trimmed.isEmpty() || (VariantConvert::ParseNumber(trimmed, number) && number >= 0))
        return QString();
    return QStringLiteral("A goal must be a number of 0 or more: \"%1\" is not taken, and the goal stays %2.")
        .arg(trimmed, kept.isEmpty() ? QStringLiteral("empty") : kept);
}

}  // namespace

void GoalsGrid::ConnectEditing()
{
    GridView* list = mUi.NutrientsList;
    connect(list, &GridView::KeyDown, this,
            [this](KeyArgs& key) { Handle("NutrientsList_KeyDown", [&] { NutrientsList_KeyDown(key); }); });
    connect(list, &GridView::KeyPress, this,
            [this](int16_t& keyAscii) { Handle("NutrientsList_KeyPress", [&] { NutrientsList_KeyPress(keyAscii); }); });
    connect(list, &GridView::MouseDown, this, [this](MouseArgs& mouse) {
        // A press that fails ends quietly.
        try {
            NutrientsList_MouseDown(mouse);
        } catch (...) {
        }
    });
    connect(list, &GridView::GotFocus, this, [this] { Handle("NutrientsList_GotFocus", [this] { CommitGoalEdit(); }); });
    CellEditController::Rules rules;
    rules.commit = [this](int32_t row, int32_t col, const QString& text, CellEditController::Key key,
                          CellEditController::Ending) {
        // Escape keeps the cell's own text, committed again.
        const bool kept = key == CellEditController::Key::Escape && row < Grid().Rows() && col < Grid().Cols();
        return StoreGoalEntry(row, col, kept ? Grid().TextMatrix(row, col) : text);
    };
    rules.moveOn = [this](CellEditController::Key key) { MoveOnAfterEntry(key); };
    rules.guard = [this](const char* routine, const std::function<void()>& body) { Handle(routine, body); };
    mEditor = new CellEditController(list, mUi.GoalGridEditCtrl, std::move(rules), this);
}

bool GoalsGrid::IsEditing() const { return mEditor->IsOpen(); }

void GoalsGrid::OpenGoalEditor(const QString& initialText, bool selectAll)
{
    GridModel& grid = Grid();
    WER::Assert(grid.Col() != 0, QStringLiteral("M87887"));
    if (grid.Col() != kMinGoalCol && grid.Col() != kMaxGoalCol)
        return;
    GridView* list = mUi.NutrientsList;
    if (grid.ColWidth(grid.Col()) == 0) {
        vsFlexArrayFunctions::MoveToCol(grid, static_cast<int16_t>(grid.Col()));
        grid.ShowCell(grid.Row(), grid.Col());
    }
    grid.Select(grid.Row(), grid.Col(), grid.Row(), grid.Col());
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();

    QLineEdit* editor = mUi.GoalGridEditCtrl;
    QPalette palette = editor->palette();
    const int32_t fore = grid.Cell(GridModel::CellProperty::ForeColor, row, col).toInt();
    palette.setColor(QPalette::Text, fore == GridModel::kNoColour ? list->palette().color(QPalette::Text)
                                                                  : SystemColours::Resolve(fore));
    const int32_t back = grid.BackColor();
    palette.setColor(QPalette::Base, back == GridModel::kNoColour ? list->palette().color(QPalette::Base)
                                                                  : SystemColours::Resolve(back));
    editor->setPalette(palette);
    QFont font = editor->font();
    font.setBold(grid.Cell(GridModel::CellProperty::FontBold, row, col).toBool());
    editor->setFont(font);
    EntryNote::Hide(editor);
    // Typing replaces a goal the mouse opened; F2 and a typed first key edit
    // at the end.
    mEditor->Open(initialText, selectAll ? CellEditController::Caret::AllSelected : CellEditController::Caret::AtEnd);
}

void GoalsGrid::CommitGoalEdit() { mEditor->Commit(); }

bool GoalsGrid::StoreGoalEntry(int32_t row, int32_t col, const QString& text)
{
    QLineEdit* editor = mUi.GoalGridEditCtrl;
    const bool goalCol = col == kMinGoalCol || col == kMaxGoalCol;
    GridModel& grid = Grid();
    const bool inGrid = row < grid.Rows() && col < grid.Cols();
    const QString error = goalCol ? GoalEntryError(text, inGrid ? grid.TextMatrix(row, col) : QString()) : QString();
    if (!error.isEmpty()) {
        EntryNote::Show(editor, error);
        return false;
    }
    double number = 0;
    const bool numeric = VariantConvert::ParseNumber(text.trimmed(), number);
    const float goal = numeric ? static_cast<float>(number) : -32.0f;
    if (inGrid)
        grid.SetTextMatrix(row, col, goalCol ? GoalText(goal) : text);
    if (row == 0 || row >= grid.Rows())
        return true;
    const int32_t id = grid.RowData(row).toInt();
    if (col == kMinGoalCol) {
        SetMinGoal(id, goal);
        Q_EMIT Change();
    } else if (col == kMaxGoalCol) {
        SetMaxGoal(id, goal);
        Q_EMIT Change();
    }
    return true;
}

void GoalsGrid::FocusGrid()
{
    mUi.NutrientsList->setFocus();
    // Focus may not arrive on a window that is not active; the commit must
    // not depend on it.
    CommitGoalEdit();
}

// ---- Keys and mouse of the grid -------------------------------------------------------

void GoalsGrid::NutrientsList_KeyDown(KeyArgs& key)
{
    GridModel& grid = Grid();
    switch (key.KeyCode) {
    case KeyCodes::F2:
        OpenGoalEditor(grid.Text());
        key.KeyCode = 0;
        break;
    case KeyCodes::Delete:
        if (vsFlexArrayFunctions::IsSingleCellSelected(grid))
            OpenGoalEditor(QString());
        key.KeyCode = 0;
        break;
    case KeyCodes::Backspace:
    case KeyCodes::Space:
        OpenGoalEditor(QString());
        key.KeyCode = 0;
        break;
    case KeyCodes::Enter:
        if (grid.Row() < grid.Rows() - 1)
            grid.SetRow(grid.Row() + 1);
        key.KeyCode = 0;
        break;
    case KeyCodes::Tab:
        if (key.Shift & ShiftBits::Shift)
            vsFlexArrayFunctions::MovePrevCell(grid);
        else
            vsFlexArrayFunctions::MoveNextCell(grid);
        key.KeyCode = 0;
        break;
    case KeyCodes::Left:
        if (grid.Col() == kMinGoalCol)
            key.KeyCode = 0;
        break;
    case KeyCodes::Right:
        if (grid.Col() == kMaxGoalCol)
            key.KeyCode = 0;
        break;
    default:
        break;
    }
}

void GoalsGrid::NutrientsList_KeyPress(int16_t& keyAscii)
{
    if (keyAscii == KeyCodes::Enter || keyAscii == KeyCodes::Tab) {
        keyAscii = 0;
    } else if (keyAscii >= 32 && keyAscii <= 255) {
        OpenGoalEditor(QString(QChar(static_cast<char16_t>(keyAscii))));
        keyAscii = 0;
    }
}

void GoalsGrid::NutrientsList_MouseDown(const MouseArgs& mouse)
{
    if (!(mouse.Button & MouseButtons::Left) || (mouse.Button & MouseButtons::Right))
        return;
    const GridModel& grid = Grid();
    if (grid.Row() == mPressedRow && grid.Col() == mPressedCol && grid.Row() != 0 && grid.Col() != 0)
        OpenGoalEditor(grid.Text(), true);
    mPressedRow = mUi.NutrientsList->MouseRow();
    mPressedCol = mUi.NutrientsList->MouseCol();
}

// ---- Moving on after an entry -----------------------------------------------------------

// The box's keys go on through the grid: Tab and the arrows at the text's
// ends to the cell beside, so that a minimum and a maximum are typed in one
// run of keys; Enter and the arrows down a row; the page keys page.
void GoalsGrid::MoveOnAfterEntry(CellEditController::Key key)
{
    using Key = CellEditController::Key;
    GridModel& grid = Grid();
    mUi.NutrientsList->setFocus();
    switch (key) {
    case Key::NextCell:
    case Key::Tab:
    case Key::PreviousCell:
    case Key::BackTab:
    case Key::Down:
    case Key::Up:
        CellEditController::MoveAcross(grid, key);
        break;
    case Key::PageDown:
    case Key::PageUp: {
        QKeyEvent page(QEvent::KeyPress, key == Key::PageDown ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
        QCoreApplication::sendEvent(mUi.NutrientsList, &page);
        break;
    }
    case Key::Enter:
        if (grid.Row() != 0) {
            if (grid.Row() < grid.Rows() - 1)
                grid.SetRow(grid.Row() + 1);
        } else if (grid.Rows() > 1) {
            grid.SetRow(1);
        }
        break;
    case Key::Escape:
        if (grid.Row() == 0 && grid.Rows() > 1)
            grid.SetRow(1);
        break;
    case Key::None:
        break;
    }
}
