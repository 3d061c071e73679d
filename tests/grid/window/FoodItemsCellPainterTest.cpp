// The marks painted over the food-items grid's cells, painted into an image:
// the retention-factor mark in grey after the Note cell's text in the cell's
// own font, and the interview's corner mark on a cell that wants its answer.

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "grid/window/FoodItemsCellPainter.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include "grid/rows/TypedRows.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using M = FoodItemsModel;

// The painted cell: 10 pixels in, 20 high.
const QRect kCell(QPoint(10, 0), QPoint(390, 19));

class FoodItemsCellPainterTest : public ::testing::Test {
protected:
    FoodItemsCellPainterTest()
    {
        // The columns come first, then Clear makes the twelve rows, then Fill writes: Fill sets no
        // row count of its own and starts at row 1.
        cells.SetCols(M::kColumnCount);
        // The tests pick rows by what they hold: row 2 has the note "boiled", row 3 a food with
        // neither quantity nor note, and row 5 a food with its quantity.
        TypedRows::Clear(items);
        // "status|meal|quick code|food|quantity|note"
        TypedRows::Fill(items,
                        {M::kStatusCol, M::kMealCol, M::kDescriptionCol, M::kFoodCol, M::kQuantityCol, M::kNoteCol},
                        {"16384|Lunch||||", "8||s|Soup||boiled", "||b|Bread||", "||c|||", "||t|Tea|1 cup|"});
    }
    QImage Painted(const std::function<void(QPainter*)>& paint) const
    {
        QImage image(400, 20, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it is filled first; the white then stands for
        // "nothing painted" in the checks.
        image.fill(Qt::white);
        QPainter dc(&image);
        paint(&dc);
        return image;
    }
    // The first column of the grey mark's background, -1 for none.
    static int32_t GreyStart(const QImage& image)
    {
        // Columns form the outer loop, so the first hit is the leftmost grey column at whatever
        // height it lies. The colour must match exactly, so the blended edge pixels of text do not
        // count.
        for (int32_t x = 0; x < image.width(); ++x)
            for (int32_t y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) == QColor(240, 240, 240))
                    return x;
        return -1;
    }
    int32_t NoteWidth(const QString& note, double size) const
    {
        QFont font(view.FontName());
        font.setPointSizeF(size);
        // The expected offset, measured here apart from the painter: three spaces and the note
        // together, rounded down to whole pixels. The spaces are the gap that keeps the mark off
        // the note.
        return static_cast<int32_t>(std::floor(QFontMetricsF(font).horizontalAdvance(QStringLiteral("   ") + note)));
    }

    // The order of these members matters: cells refers to the view's grid, items is built on
    // cells, interview on items, and the painter on the three. C++ initialises them in the order
    // declared.
    GridView view;
    GridModel& cells = view.Grid();
    FoodItemsModel items{cells};
    InterviewRows interview{items, [] { return true; }};
    FoodItemsCellPainter painter{items, interview, view};
};

TEST_F(FoodItemsCellPainterTest, TheRetentionMarkFollowsTheNoteInItsFont)
{
    const QImage image = Painted(
        [&](QPainter* dc) { painter.PaintRetentionMark(dc, 2, kCell, QStringLiteral("RF:boiled vegetables")); });
    // The image's columns count from its own left edge, so the cell's left, 10, is added to the
    // note's width. One pixel is allowed for rounding.
    EXPECT_NEAR(GreyStart(image), kCell.left() + NoteWidth(QStringLiteral("boiled"), view.FontSize()), 1);
}

TEST_F(FoodItemsCellPainterTest, ANoteInALargerFontPushesTheMarkFurther)
{
    // The size is set on row 2's Note cell alone, so the painter has to ask for the cell's font
    // and not the view's.
    cells.SetCell(GridModel::CellProperty::FontSize, 2, M::kNoteCol, 2, M::kNoteCol, 20.0);
    const int32_t expected = NoteWidth(QStringLiteral("boiled"), 20.0);
    // Guards the test itself: if the view's own font were as large as 20 points, the next check
    // would pass without the cell's font being used.
    EXPECT_GT(expected, NoteWidth(QStringLiteral("boiled"), view.FontSize()));
    // The offset counts from the cell's edge, so kCell.left() is not added here as it is for a
    // painted image.
    EXPECT_NEAR(painter.RetentionMarkOffset(2), expected, 1);
}

TEST_F(FoodItemsCellPainterTest, WithoutANoteTheMarkStartsAtTheCellsEdgeAndNoMarkPaintsNothing)
{
    const QImage withoutNote =
        Painted([&](QPainter* dc) { painter.PaintRetentionMark(dc, 3, kCell, QStringLiteral("RF:fried")); });
    // Compared exactly: with an empty note the three-space gap goes too, and the grey starts at
    // column 10.
    EXPECT_EQ(GreyStart(withoutNote), kCell.left());
    // Row 2 has a note, so -1 shows that an empty mark text leaves out the grey background as well
    // as the words.
    EXPECT_EQ(GreyStart(Painted([&](QPainter* dc) { painter.PaintRetentionMark(dc, 2, kCell, QString()); })), -1);
}

TEST_F(FoodItemsCellPainterTest, TheCornerMarkSitsLowLeftOnACellThatWantsItsAnswer)
{
    interview.SetSignedPass(InterviewRows::kPassDetail);
    // The red is in the low byte, as in a Windows COLORREF: 0x96 is 150, hence QColor(150, 0, 0)
    // below.
    constexpr int32_t kRed150 = 0x000096;
    // Row 3: a found food without its quantity; row 5: a quantity given.
    const QImage wanted =
        Painted([&](QPainter* dc) { painter.PaintAnswerMark(dc, 3, M::kQuantityCol, kCell, kRed150); });
    // This pixel is (11, 18), one in from the low left corner; the next, (30, 1), is near the top
    // and must stay white, so a cell filled with red would fail.
    EXPECT_EQ(wanted.pixelColor(kCell.left() + 1, kCell.bottom() - 1), QColor(150, 0, 0));
    EXPECT_EQ(wanted.pixelColor(kCell.left() + 20, kCell.top() + 1), QColor(Qt::white));
    const QImage given =
        Painted([&](QPainter* dc) { painter.PaintAnswerMark(dc, 5, M::kQuantityCol, kCell, kRed150); });
    EXPECT_EQ(given.pixelColor(kCell.left() + 1, kCell.bottom() - 1), QColor(Qt::white));
}

TEST_F(FoodItemsCellPainterTest, EachCellGetsTheMarkOfWhereTheGridIs)
{
    interview.SetSignedPass(InterviewRows::kPassDetail);
    constexpr int32_t kRed150 = 0x000096;
    // The flags interview and underEditor go in; asked, grey and corner are what must come out.
    // Outside an interview the Note cell gets the retention mark even under the editor, while in
    // an interview the corner mark gives way to the editor.
    const struct {
        const char* what;
        int32_t row, col;
        bool interview, underEditor;
        bool asked, grey, corner;
    } cases[] = {
        {"the Note cell outside an interview", 2, M::kNoteCol, false, false, true, true, false},
        {"the Note cell under the editor outside an interview", 2, M::kNoteCol, false, true, true, true, false},
        {"another cell outside an interview", 3, M::kQuantityCol, false, false, false, false, false},
        {"a cell wanting its answer", 3, M::kQuantityCol, true, false, false, false, true},
        {"the same cell under the editor", 3, M::kQuantityCol, true, true, false, false, false},
        {"the Note cell in an interview", 2, M::kNoteCol, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        bool asked = false;
        const QImage image = Painted([&](QPainter* dc) {
            // The mark's text is passed as a callback, and asked records whether it was called:
            // cells that show no retention mark must not ask for it.
            painter.PaintMarks(dc, c.row, c.col, kCell, c.interview, c.underEditor, kRed150, [&] {
                asked = true;
                return QStringLiteral("RF:boiled vegetables");
            });
        });
        EXPECT_EQ(asked, c.asked) << c.what;
        // Both marks are looked for in every image, so a case also fails when the wrong mark is
        // painted.
        EXPECT_EQ(GreyStart(image) >= 0, c.grey) << c.what;
        EXPECT_EQ(image.pixelColor(kCell.left() + 1, kCell.bottom() - 1) == QColor(150, 0, 0), c.corner) << c.what;
    }
}

}  // namespace
