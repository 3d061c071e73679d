// The analysis pane's value cells: bands, bars and texts by row code, and
// pictures of the pane as the user sees it.

#include "panes/Summaries2.h"

#include "Summaries2Fakes.h"
#include "controls/DrawFunctions.h"
#include "controls/KVTabStrip.h"
#include "core/GlobalX.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/NutrientCatalogue.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QPushButton>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

using namespace Summaries2Test;

namespace {

using CalcFunctions::kUnknown;
// Checks what the analysis pane draws, mostly on one row for this nutrient: the catalogue entry,
// source values, references and goals are all keyed by this id. Picture builds a pane with a
// single row of a given code and returns DescribeCell's account of it, so bands, bar, texts and
// colours are compared as data, without painting. Two tests go further, one reading pixels after
// DrawCell and one saving pictures of whole panes.
constexpr int32_t kId = 42;
const int32_t kBlueBar = GlobalX::RGB(150, 150, 255);
const int32_t kRedBar = GlobalX::RGB(255, 150, 150);
const int32_t kGreyBar = GlobalX::RGB(180, 180, 180);
const int32_t kBlueText = GlobalX::RGB(50, 50, 255);
const int32_t kRedText = GlobalX::RGB(250, 50, 50);

// Adds a switch to the fake source, so that a test can start a recalculation after the pane has
// been built and filled. The constructor argument is 0 for the recipe and 1 for the diet record
// below.
class DrawSource : public FakeFoodItems
{
public:
    using FakeFoodItems::FakeFoodItems;
    bool IsRecalculating() const override { return recalculating; }
    bool recalculating = false;
};

// The pane gets plain pointers to the source, references and goals, so they must outlive it.
// Members are destroyed in reverse order, which is why pane stands last.
class Summaries2DrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The current catalogue is global. It is kept before being replaced and put back in
        // TearDown, so that other tests do not see this one's nutrients.
        previousCatalogue = CurrentNutrients();
        // A new catalogue for each test, so flags such as IsRatio set on an entry do not leak into
        // the next.
        catalogue = LoadCatalogue(std::make_shared<Nutrients>());
        db = std::make_shared<FakeDatabase>(catalogue);
        SetCurrentNutrients(catalogue);
    }
    void TearDown() override { SetCurrentNutrients(previousCatalogue); }

    std::unique_ptr<Summaries2> Pane(FakeFoodItems* source)
    {
        auto pane = std::make_unique<Summaries2>();
        pane->Init(db, source, &refs, &goals);
        pane->PrepareViewMenus();
        return pane;
    }

    // The picture of one row of that code keeping that value.
    Summaries2::CellPicture Picture(const QString& code, float value)
    {
        // Held in the fixture, not in a local, so a test can question or paint the same pane again
        // after Picture returns.
        pane = Pane(&recipe);
        pane->SetView(2);
        pane->FillGrid();  // the basis tabs
        // Drops the rows the fill made; the row added next is then row 0, the one described.
        pane->SetRows(0);
        pane->AddNutrientRow(0, code, catalogue->Item2(kId), QStringLiteral("Row"), QStringLiteral("mg"));
        // Set after the row exists. Goal rows get kUnknown here and take their amount from the
        // source instead.
        pane->SetRowData(0, value);
        return pane->DescribeCell(0);
    }

    TestSupport::TempSettings settings;
    std::shared_ptr<NutrientCatalogue> previousCatalogue;
    std::shared_ptr<Nutrients> catalogue;
    std::shared_ptr<FakeDatabase> db;
    DrawSource recipe{0};
    FakeReferences refs;
    FakeGoals goals;
    std::unique_ptr<Summaries2> pane;
};

// ---- Bars -----------------------------------------------------------------------------------

TEST_F(Summaries2DrawTest, BarsAndTextsByRowCode)
{
    struct Case {
        const char* code;
        float value;
        float fraction;  // where the bar ends; kUnknown: no bar
        int32_t barColour;
        const char* text;
        int32_t textColour;
    };
    // For most codes 100% lies at 0.333 of the cell, so 0.9 ends at 0.9 * 0.333 = 0.2997. For UL
    // it lies at 0.666, so 1.2 ends at 0.7992. At 3.5 the result is 1.1655: the fraction is not
    // cut at the cell's edge. For RDI less than 100% is red, while for the upper limits UL and
    // BGMAX more than 100% is.
    const Case cases[] = {
        {"RDI", 1.0f, 0.333f, kBlueBar, "100%", kBlueText},
        {"RDI", 0.9f, 0.2997f, kRedBar, "90%", kRedText},
        {"RDI", 3.5f, 1.1655f, kBlueBar, "350%", kBlueText},
        {"RDI", kUnknown, kUnknown, kGreyBar, "?%", kRedText},
        {"EAR", 0.5f, 0.1665f, kRedBar, "50%", kRedText},
        {"UL", 1.2f, 0.7992f, kRedBar, "120%", kRedText},
        {"UL", 0.5f, 0.333f, kBlueBar, "50%", kBlueText},
        {"BGMIN", 2.0f, 0.666f, kBlueBar, "200%", kBlueText},
        {"BGMAX", 2.0f, 0.666f, kRedBar, "200%", kRedText},
        {"EER", 1.0f, 0.333f, GlobalX::RGB(200, 200, 200), "100%", kBlueText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.value);
        const Summaries2::CellPicture p = Picture(QString::fromLatin1(c.code), c.value);
        // True for the unknown value as well: the flag tells that the row's kind has a bar, and
        // the fraction tells whether it has a length.
        ASSERT_TRUE(p.hasBar);
        if (c.fraction == kUnknown)
            EXPECT_EQ(CalcFunctions::ComparableValue(p.barFraction), 0.0f) << "no bar";
        else
            EXPECT_FLOAT_EQ(p.barFraction, c.fraction);
        EXPECT_EQ(p.barColour, c.barColour);
        EXPECT_EQ(p.rightText, QString::fromLatin1(c.text));
        EXPECT_EQ(p.textColour, c.textColour);
        EXPECT_TRUE(p.bands && p.ticks && p.axis);
    }
}

TEST_F(Summaries2DrawTest, ARatioRowShowsTheTargetRangeAsBands)
{
    catalogue->Item2(kId)->IsRatio = true;
    // The targets are percentages while the row's value is a fraction. 20 and 35 become band edges
    // at 0.2 and 0.35, and 0.3 lies between them, hence the blue bar. Here the whole cell stands
    // for 100%, so the bar ends at 0.3 itself.
    refs.sdtMin[kId] = 20;
    refs.sdtMax[kId] = 35;
    const Summaries2::CellPicture p = Picture(QStringLiteral("BN"), 0.3f);
    EXPECT_FLOAT_EQ(p.bandLower, 0.2f);
    EXPECT_FLOAT_EQ(p.bandUpper, 0.35f);
    EXPECT_EQ(p.bandDark, 0.0f);
    EXPECT_FLOAT_EQ(p.barFraction, 0.3f);
    EXPECT_EQ(p.barColour, kBlueBar);
    EXPECT_EQ(p.rightText, QStringLiteral("30%"));
    EXPECT_EQ(p.tickCurrent, -1);
}

TEST_F(Summaries2DrawTest, ANutrientReferenceRowMarksTheAverageRequirementWithoutABar)
{
    // The requirement is half the RDI. With the RDI at 0.333 of the cell, the dark band ends at 50
    // / 100 * 0.333 = 0.1665.
    refs.ear[kId] = 50;
    refs.rdis[kId] = 100;
    const Summaries2::CellPicture p = Picture(QStringLiteral("NRV"), 0.5f);
    EXPECT_FLOAT_EQ(p.bandDark, 0.1665f);
    EXPECT_FLOAT_EQ(p.bandLower, 0.333f);
    EXPECT_FALSE(p.hasBar);
    EXPECT_TRUE(p.axis);
    EXPECT_EQ(p.rightText, QStringLiteral("50%"));
    EXPECT_EQ(p.textColour, kRedText);
}

TEST_F(Summaries2DrawTest, IngredientSharesShowThreeSignificantPlaces)
{
    // These values are percentages already, unlike the fractions of the RDI rows: 0.45 reads
    // 0.450%, not 45%. The number of decimals falls as the value grows.
    for (const auto& [value, text] : {std::pair{0.45f, "0.450%"}, std::pair{4.5f, "4.50%"}, std::pair{45.0f, "45.0%"}}) {
        const Summaries2::CellPicture p = Picture(QStringLiteral("ILIST"), value);
        EXPECT_EQ(p.rightText, QString::fromLatin1(text));
        EXPECT_TRUE(p.textBox) << "under the label view the share stands in a box";
        EXPECT_FALSE(p.hasBar);
    }
}

TEST_F(Summaries2DrawTest, AnUnknownAmountIsARedQuestionMarkInAWhiteBox)
{
    const Summaries2::CellPicture unknown = Picture(QStringLiteral("N"), kUnknown);
    EXPECT_TRUE(unknown.textBox);
    // Trimmed, because blanks around the mark do not matter here.
    EXPECT_EQ(unknown.rightText.trimmed(), QStringLiteral("?"));
    EXPECT_EQ(unknown.textColour, kRedText);
    EXPECT_FALSE(unknown.hasBar || unknown.bands || unknown.axis);

    const Summaries2::CellPicture known = Picture(QStringLiteral("N"), 12.5f);
    // The amount has three decimals and a blank after it, and the unit ends the text. What lies
    // between is left open.
    EXPECT_TRUE(known.rightText.startsWith(QStringLiteral("12.500 "))) << known.rightText.toStdString();
    EXPECT_TRUE(known.rightText.endsWith(QStringLiteral("mg")));
    EXPECT_EQ(known.textColour, kBlueText);
}

TEST_F(Summaries2DrawTest, WhileTheSourceRecalculatesOnlyBandsAndBarsAreDrawn)
{
    Picture(QStringLiteral("RDI"), 1.0f);
    // Switched on after the row was built, so the second description differs from the first in
    // nothing but the source's state.
    recipe.recalculating = true;
    const Summaries2::CellPicture p = pane->DescribeCell(0);
    EXPECT_TRUE(p.bands);
    EXPECT_TRUE(p.hasBar);
    EXPECT_FLOAT_EQ(p.barFraction, 0.333f);
    EXPECT_TRUE(p.leftText.isEmpty());
    EXPECT_TRUE(p.rightText.isEmpty());
}

TEST_F(Summaries2DrawTest, GoalRowsPlaceTheValueBetweenTheGoals)
{
    struct Case {
        float value, min, max;
        float fraction;
        const char* left;
        const char* right;
        int32_t textColour;
    };
    // 15 between 10 and 20 is 150% of the minimum and 75% of the maximum, and lies halfway from
    // 0.333 to 0.666, at 0.4995. With just a maximum of 10, 20 is 200% and the bar fills the cell.
    // With just a minimum of 10, 5 is 50% and ends at 0.5 * 0.333 = 0.1665. A missing goal leaves
    // its side's text empty.
    const Case cases[] = {
        {15, 10, 20, 0.4995f, "150%", "75%", kBlueText},
        {20, kUnknown, 10, 1.0f, "", "200%", kRedText},
        {5, 10, kUnknown, 0.1665f, "50%", "", kRedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        recipe.values[kId] = c.value;
        // The fakes live through the whole loop, so a goal of the case before has to be removed.
        // An absent key stands for no goal.
        goals.min.clear();
        goals.max.clear();
        if (c.min != kUnknown)
            goals.min[kId] = c.min;
        if (c.max != kUnknown)
            goals.max[kId] = c.max;
        const Summaries2::CellPicture p = Picture(QStringLiteral("GOAL"), kUnknown);
        EXPECT_FLOAT_EQ(p.barFraction, c.fraction);
        EXPECT_EQ(p.leftText, QString::fromLatin1(c.left));
        EXPECT_EQ(p.rightText, QString::fromLatin1(c.right));
        EXPECT_EQ(p.textColour, c.textColour);
    }
}

TEST_F(Summaries2DrawTest, ScaleFractionAndBarColours)
{
    // (15 - 10) / (20 - 10) is 0.5, and half of the way from 0.333 to 0.666 is 0.4995. Values
    // outside the references stop at the nearer end.
    EXPECT_FLOAT_EQ(Summaries2::ScaleFraction(10, 20, 0.333f, 0.666f, 15), 0.4995f);
    EXPECT_FLOAT_EQ(Summaries2::ScaleFraction(10, 20, 0.333f, 0.666f, 5), 0.333f) << "below the low reference";
    EXPECT_FLOAT_EQ(Summaries2::ScaleFraction(10, 20, 0.333f, 0.666f, 50), 0.666f) << "at most the high end";
    EXPECT_EQ(Summaries2::BarColour(true, true), kGreyBar);
}

TEST_F(Summaries2DrawTest, TheBarIsPaintedPastTheCellsRightEdge)
{
    Picture(QStringLiteral("RDI"), 3.5f);
    QImage image(200, 20, QImage::Format_RGB32);
    // A known ground, so that any pixel which is no longer white was painted by DrawCell.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        bool done = false;
        // The grid's row 1 is the pane's row 0, and column 9 holds the values. The four numbers
        // are left, top, right and bottom, not a size.
        pane->DrawCell(&painter, 1, 9, 0, 0, 100, 20, done);
        // The caption column is drawn from 120 on, which leaves a gap that neither cell covers.
        pane->DrawCell(&painter, 1, 8, 120, 0, 200, 20, done);
    }
    // A bar of 1.1655 in a cell 100 pixels wide reaches to about 116, so pixel 110 is coloured
    // although it lies beyond the cell.
    EXPECT_EQ(image.pixelColor(110, 17), QColor(150, 150, 255));
    EXPECT_EQ(image.pixelColor(0, 5), QColor(100, 100, 100)) << "the axis";
    EXPECT_EQ(image.pixelColor(150, 19), QColor(220, 220, 220)) << "the separator";
    EXPECT_EQ(image.pixelColor(150, 10), QColor(Qt::white)) << "nothing else outside the value column";
}

// ---- Pictures -------------------------------------------------------------------------------

TEST_F(Summaries2DrawTest, PicturesOfARecipeAndADietRecord)
{
    const QList<int32_t> ids{1, 3, 4, 5, 8, 18, 26};
    for (int32_t id : ids) {
        catalogue->Item2(id)->IsEnabledForView = true;
        catalogue->Item2(id)->IsEnabledForDB = true;
        recipe.values[id] = id * 3.5;
        // Amounts are 3.5 per id, so even ids come to 3.5 / 2.5 = 140% of their reference and odd
        // ones to 3.5 / 5 = 70%. The pictures thus show rows on both sides of 100%.
        refs.rdis[id] = id * (id % 2 == 0 ? 2.5f : 5.0f);
    }
    catalogue->SetDefaultEnergyAndCHOForDB();
    // Set after the loop, which would overwrite it, so that the pictures include an unknown
    // amount.
    recipe.values[5] = kUnknown;
    auto shown = Pane(&recipe);
    shown->Move(0, 0, 4200, 5400);
    shown->show();
    shown->SetView(2);
    shown->FillGrid();
    EXPECT_EQ(shown->CurrentBasis(), QStringLiteral("Per100g"));
    // The tabs take up room at the top only once there are some, and the fill creates them.
    EXPECT_GT(shown->BasisTabs()->ClientTop(), 0);
    EXPECT_GE(Twips::FromPixels(shown->AnalysesViewButton()->y()), shown->BasisTabs()->ClientTop())
        << "the buttons moved under the tabs the fill made";
    TestSupport::SaveScreenshot(shown.get(), QStringLiteral("analysis-pane-recipe-100g"));

    DrawSource diet{1};
    diet.values = recipe.values;
    auto record = Pane(&diet);
    record->Move(0, 0, 4200, 5400);
    record->show();
    record->SetView(5);
    record->FillGrid();
    EXPECT_EQ(record->BasisTabs()->TabCaption(0), QStringLiteral("Avg/Day"));
    EXPECT_GT(record->Rows(), 1);
    TestSupport::SaveScreenshot(record.get(), QStringLiteral("analysis-pane-diet-reference-bars"));
}

}  // namespace
