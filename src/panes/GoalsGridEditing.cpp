// The goals editor: a single-line box laid over a goal cell. The grid's own
// editing is off; its keys and a second press on the same goal cell open the
// box, and the box's keys move on through the grid, which commits the box
// when it takes the focus: the cell gets the goal in the text form a loaded
// goal has, the goal set the number (-32 for an empty cell), and the pane
// raises Change. A text that is no number, or a number below 0, which the
// document could not keep, is not taken: a note beside the cell says so.

#include "panes/GoalsGrid.h"

#include "controls/EntryNote.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "platform/CellEditorKeys.h"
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
    auto* relay = new InputRelay(mUi.GoalGridEditCtrl);
    relay->OnKeyDown = [this](KeyArgs& key) {
        Handle("GoalGridEditCtrl_KeyDown", [&] { GoalGridEditCtrl_KeyDown(key); });
    };
    relay->OnKeyPress = [this](int16_t& keyAscii) {
        Handle("GoalGridEditCtrl_KeyPress", [&] { GoalGridEditCtrl_KeyPress(keyAscii); });
    };
}

bool GoalsGrid::IsEditing() const { return !mUi.GoalGridEditCtrl->isHidden(); }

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
    mEditRow = grid.Row();
    mEditCol = grid.Col();

    QLineEdit* editor = mUi.GoalGridEditCtrl;
    QPalette palette = editor->palette();
    const int32_t fore = grid.Cell(GridModel::CellProperty::ForeColor, mEditRow, mEditCol).toInt();
    palette.setColor(QPalette::Text, fore == GridModel::kNoColour ? list->palette().color(QPalette::Text)
                                                                  : SystemColours::Resolve(fore));
    const int32_t back = grid.BackColor();
    palette.setColor(QPalette::Base, back == GridModel::kNoColour ? list->palette().color(QPalette::Base)
                                                                  : SystemColours::Resolve(back));
    editor->setPalette(palette);
    QFont font = editor->font();
    font.setBold(grid.Cell(GridModel::CellProperty::FontBold, mEditRow, mEditCol).toBool());
    editor->setFont(font);
    const QPoint origin = list->mapTo(this, QPoint(0, 0));
    const int top = Twips::ToPixels(list->CellTop());
    editor->setGeometry(origin.x() + Twips::ToPixels(list->CellLeft()), origin.y() + top,
                        Twips::SizeToPixels(list->CellWidth() - GridView::kEditorInset),
                        Twips::SizeToPixels(list->CellHeight() - GridView::kEditorInset));
    EntryNote::Hide(editor);
    editor->setText(initialText);
    editor->show();
    editor->raise();
    editor->setFocus();
    // Typing replaces a goal the mouse opened; F2 and a typed first key edit
    // at the end.
    if (selectAll)
        editor->selectAll();
    else
        editor->setCursorPosition(static_cast<int>(initialText.size()));
}

void GoalsGrid::CommitGoalEdit()
{
    QLineEdit* editor = mUi.GoalGridEditCtrl;
    if (editor->isHidden())
        return;
    const bool goalCol = mEditCol == kMinGoalCol || mEditCol == kMaxGoalCol;
    GridModel& grid = Grid();
    const bool inGrid = mEditRow < grid.Rows() && mEditCol < grid.Cols();
    const QString text = editor->text();
    const QString error = goalCol ? GoalEntryError(text, inGrid ? grid.TextMatrix(mEditRow, mEditCol) : QString())
                                  : QString();
    editor->hide();
    if (!error.isEmpty()) {
        EntryNote::Show(editor, error);
        return;
    }
    double number = 0;
    const bool numeric = VariantConvert::ParseNumber(text.trimmed(), number);
    const float goal = numeric ? static_cast<float>(number) : -32.0f;
    if (inGrid)
        grid.SetTextMatrix(mEditRow, mEditCol, goalCol ? GoalText(goal) : text);
    if (mEditRow == 0 || mEditRow >= grid.Rows())
        return;
    const int32_t id = grid.RowData(mEditRow).toInt();
    if (mEditCol == kMinGoalCol) {
        SetMinGoal(id, goal);
        Q_EMIT Change();
    } else if (mEditCol == kMaxGoalCol) {
        SetMaxGoal(id, goal);
        Q_EMIT Change();
    }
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

// ---- Keys of the editor ---------------------------------------------------------------

void GoalsGrid::GoalGridEditCtrl_KeyDown(KeyArgs& key)
{
    GridModel& grid = Grid();
    QLineEdit* editor = mUi.GoalGridEditCtrl;
    const CellEditorKeys::Editor at{editor->cursorPosition(), editor->text().size(), grid.Row() == 0, false};
    switch (CellEditorKeys::MoveOf(key.KeyCode, at)) {
    case CellEditorKeys::Move::NextCell:
        key.KeyCode = 0;
        vsFlexArrayFunctions::MoveNextCell(grid);
        FocusGrid();
        break;
    case CellEditorKeys::Move::PreviousCell:
        key.KeyCode = 0;
        vsFlexArrayFunctions::MovePrevCell(grid);
        FocusGrid();
        break;
    case CellEditorKeys::Move::Down:
        vsFlexArrayFunctions::MoveDown(grid);
        FocusGrid();
        key.KeyCode = 0;
        break;
    case CellEditorKeys::Move::Up:
        if (grid.Row() > 1)
            grid.SetRow(grid.Row() - 1);
        FocusGrid();
        key.KeyCode = 0;
        break;
    case CellEditorKeys::Move::PageDown:
    case CellEditorKeys::Move::PageUp: {
        FocusGrid();
        QKeyEvent page(QEvent::KeyPress, key.KeyCode == KeyCodes::PageDown ? Qt::Key_PageDown : Qt::Key_PageUp,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(mUi.NutrientsList, &page);
        key.KeyCode = 0;
        break;
    }
    case CellEditorKeys::Move::Leave:
        // Tab commits the box and moves on as it does in the grid, so a
        // minimum and a maximum can be typed in one run of keys.
        key.KeyCode = 0;
        FocusGrid();
        if (key.Shift & ShiftBits::Shift)
            vsFlexArrayFunctions::MovePrevCell(grid);
        else
            vsFlexArrayFunctions::MoveNextCell(grid);
        break;
    case CellEditorKeys::Move::None:
        break;
    }
}

void GoalsGrid::GoalGridEditCtrl_KeyPress(int16_t& keyAscii)
{
    GridModel& grid = Grid();
    if (keyAscii == KeyCodes::Escape) {
        mUi.GoalGridEditCtrl->setText(grid.TextMatrix(mEditRow, mEditCol));
        FocusGrid();
        if (grid.Row() == 0 && grid.Rows() > 1)
            grid.SetRow(1);
        keyAscii = 0;
    } else if (keyAscii == KeyCodes::Enter) {
        FocusGrid();
        if (grid.Row() != 0) {
            if (grid.Row() < grid.Rows() - 1)
                grid.SetRow(grid.Row() + 1);
        } else if (grid.Rows() > 1) {
            grid.SetRow(1);
        }
        keyAscii = 0;
    }
}
