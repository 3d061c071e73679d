/*
 * Adds at most one mark to a cell that has already been drawn: grey text after the note, or a
 * corner marker during an interview. PaintMarks chooses between them, and each painting method
 * then decides whether there is anything to draw. The class holds only references to the rows, the
 * interview and the view, so these must outlive it.
 */
#include "grid/window/FoodItemsCellPainter.h"

#include "controls/DrawFunctions.h"
#include "controls/TextWidthCtl.h"
#include "grid/recall/InterviewCellMarks.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QFont>

FoodItemsCellPainter::FoodItemsCellPainter(const FoodItemsModel& rows, const InterviewRows& interview,
                                           const GridView& view)
    : mRows(rows), mInterview(interview), mView(view)
{
}

void FoodItemsCellPainter::PaintMarks(QPainter* dc, int32_t row, int32_t col, const QRect& cell, bool interview,
                                      bool underEditor, int32_t answerColour,
                                      const std::function<QString()>& retentionMark) const
{
    if (!interview) {
        if (col == FoodItemsModel::kNoteCol)
            PaintRetentionMark(dc, row, cell, retentionMark());
    } else if (!underEditor) {
        PaintAnswerMark(dc, row, col, cell, answerColour);
    }
}

int32_t FoodItemsCellPainter::RetentionMarkOffset(int32_t row) const
{
    const QString note = mRows.Note(row);
    // Without a note the mark starts at the cell's left edge, with no leading gap.
    if (note.isEmpty())
        return 0;
    const GridModel& grid = mView.Grid();
    QFont font(mView.FontName());
    const QString face = grid.Cell(GridModel::CellProperty::FontName, row, FoodItemsModel::kNoteCol).toString();
    // The view's font is the fallback: a cell's own face counts only when not empty, its size only
    // when above zero.
    if (!face.isEmpty())
        font.setFamily(face);
    const double size = grid.Cell(GridModel::CellProperty::FontSize, row, FoodItemsModel::kNoteCol).toDouble();
    font.setPointSizeF(size > 0 ? size : mView.FontSize());
    // Three spaces set the mark off from the note. The width comes in twips: at 15 twips per
    // pixel, 600 give 40 pixels, and the cast drops a fraction.
    return static_cast<int32_t>(TextWidthCtl::TextWidthIn(font, QStringLiteral("   ") + note) / Twips::PerPixel());
}

void FoodItemsCellPainter::PaintRetentionMark(QPainter* dc, int32_t row, const QRect& cell, const QString& mark) const
{
    if (mark.isEmpty())
        return;
    DrawFunctions::DrawGreyText(dc, cell.left() + RetentionMarkOffset(row), cell.top(), cell.right(), cell.bottom(),
                                mark, 0);
}

void FoodItemsCellPainter::PaintAnswerMark(QPainter* dc, int32_t row, int32_t col, const QRect& cell,
                                           int32_t colour) const
{
    if (InterviewCellMarks(mRows, mInterview).IsMarked(row, col))
        DrawFunctions::DrawCornerMarker(dc, cell.left(), cell.top(), cell.right(), cell.bottom(), colour, false);
}
