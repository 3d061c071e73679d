#pragma once
// The marks the food-items grid paints over its cells once the grid has
// drawn them: outside an interview a row's retention-factor mark, in grey
// after the Note cell's text in the cell's own font; in a recall interview
// the corner mark of a cell that still wants its answer.

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class FoodItemsModel;
class GridView;
class InterviewRows;
class QPainter;

class FoodItemsCellPainter
{
public:
    FoodItemsCellPainter(const FoodItemsModel& rows, const InterviewRows& interview, const GridView& view);

    // The mark a cell the grid has drawn gets: outside an interview the Note
    // cell's retention mark (retentionMark is asked for it there alone), in
    // an interview the corner mark, but not under the open editor.
    void PaintMarks(QPainter* dc, int32_t row, int32_t col, const QRect& cell, bool interview, bool underEditor,
                    int32_t answerColour, const std::function<QString()>& retentionMark) const;
    // The Note cell of the row with the mark (nothing for an empty mark).
    void PaintRetentionMark(QPainter* dc, int32_t row, const QRect& cell, const QString& mark) const;
    // The interview's corner mark, where the pass still wants the cell.
    void PaintAnswerMark(QPainter* dc, int32_t row, int32_t col, const QRect& cell, int32_t colour) const;
    // Where the mark starts after the row's note, in pixels from the cell's left edge.
    int32_t RetentionMarkOffset(int32_t row) const;

private:
    const FoodItemsModel& mRows;
    const InterviewRows& mInterview;
    const GridView& mView;
};
