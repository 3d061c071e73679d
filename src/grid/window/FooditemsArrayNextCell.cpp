// The next cell of a recall interview: InterviewNextCell decides the cell
// after each answer; the window moves its cursor there, opening a row or
// the cell's edit where the step asks.

#include "grid/window/FooditemsArray.h"

#include "core/WER.h"
#include "grid/rows/GridUndoRedo.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

void FooditemsArray::GotoNextInterviewCell(int32_t startRow)
{
    WER::Assert(InInterviewMode(), QStringLiteral("FIA8274387"));
    const InterviewNextCell::Step step = NextCell().Next(startRow);
    if (step.pass != 0)
        SetInterviewPass(step.pass);
    if (step.kind == InterviewNextCell::Step::Kind::Place)
        MoveInterviewCursor(step.target.row, step.target.col);
    if (step.kind != InterviewNextCell::Step::Kind::Cell) {
        StartPromptTimer();
        return;
    }

    GridModel& grid = Grid();
    const InterviewNextCell::Target& target = step.target;
    if (target.insert) {
        UndoRedo().SaveState(grid, QStringLiteral("Additions"), grid.Row(), grid.Col());
        Insert(target.row);
        mInsertMode = true;
        mInterviewRowAdded = true;
    }
    ShowInterviewColumns();
    MoveInterviewCursor(target.row, target.col);
    if (step.OpensEdit()) {
        QString empty;
        bool fromInterview = true;
        BeginCellEdit(empty, fromInterview);
    }
    StartPromptTimer();
}
