// The food-items grid as an object: the layout of a loaded grid, its stored
// property, the probe tables, the band under the grid and the keys every
// control inside it passes through first.

#include "documents/FooditemsArray.h"

#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Checks what a food-items grid holds straight after loading, and how its probe tables answer. The
// fixture builds a new FooditemsArray before each test and loads it with an empty set of
// properties, so the expectations describe defaults and not stored values. The tests then read the
// inner GridModel or the probe accessors.
class LoadedGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = std::make_unique<FooditemsArray>();
        grid->UserControl_ReadProperties({});
    }
    GridModel& cells() { return grid->Grid(); }

    std::unique_ptr<FooditemsArray> grid;
};

TEST_F(LoadedGrid, HasTheColumnLayoutOfAFreshDocument)
{
    EXPECT_EQ(cells().Rows(), 250);
    EXPECT_EQ(cells().Cols(), 18);
    EXPECT_EQ(cells().ColWidth(0), 255);
    EXPECT_EQ(grid->nutrient(), -1);
    EXPECT_EQ(grid->DataSource(), QString());

    struct Width {
        int32_t col;
        int32_t twips;
    };
    // Column 17 is here and in the hidden list below, so a hidden column still reports its width
    // of 550.
    for (Width w : {Width{7, 500}, {8, 500}, {9, 500}, {11, 2000}, {12, 2500}, {13, 750}, {17, 550}})
        EXPECT_EQ(cells().ColWidth(w.col), w.twips) << "column " << w.col;
    const QList<int32_t> hidden{1, 2, 3, 4, 5, 6, 10, 14, 15, 17};
    for (int32_t col = 0; col < 18; ++col)
        EXPECT_EQ(cells().ColHidden(col), hidden.contains(col)) << "column " << col;
}

TEST_F(LoadedGrid, NextProbeTakesTheFirstProbeOfTheOrderInsideTheMask)
{
    struct Case {
        int32_t mask;
        int32_t probe;
    };
    // The order is not numeric: mask 10 holds 2 and 8 and gives 2, but the full mask gives 512,
    // not 1. 16384 alone gives 0, like an empty mask.
    for (Case c : {Case{2 + 8, 2}, {1 + 4096, 1}, {16384, 0}, {0, 0}, {0x7FFFFFFF, 512}})
        EXPECT_EQ(grid->NextProbe(c.mask), c.probe) << "mask " << c.mask;
}

TEST_F(LoadedGrid, TheAnythingElseQuestionEndsWithItsDoubleQuote)
{
    const QString question = grid->ProbeQuestions().value(32768);
    EXPECT_EQ(question, QStringLiteral("What else could you tell me about the %food%?\""));
    EXPECT_TRUE(question.endsWith(QLatin1Char('"')));
    EXPECT_EQ(grid->ProbeAgainQuestions().value(32768), question);
    EXPECT_EQ(grid->ProbeOrder().size(), 17u);
}

}  // namespace
