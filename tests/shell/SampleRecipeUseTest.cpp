// The sample's "Apple pie" used as a user uses it, in the shown main window:
// the analysis pane's basis tabs clicked, rows chosen in the food-items grid
// with Shift and the keyboard or the mouse, a paste undone after a save, the
// nutrients' captions, and the window's size at the first start on a
// 1280 x 800 screen.
//
// Apple pie: wheat flour 200 g, butter 100 g, sugar 80 g, apples 600 g.

#include "shell/GridEntryFixture.h"

#include "controls/KVTabStrip.h"
#include "core/GlobalX.h"
#include "grid/window/FooditemsArray.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "shell/DBView.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <map>

namespace {

// The analysis pane's value column, as the grid widget numbers it.
constexpr int32_t kAnalysisValueCol = 9;

class SampleRecipeUseTest : public GridEntryFixture {
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        window->resize(1200, 760);
        window->show();
        Open(applePie);
        Doc().SetView(1);
        // What the value cells show, as they are painted.
        QObject::connect(Pane().AnalysesGrid(), &GridView::DrawCell,
                         [this](QPainter*, int32_t row, int32_t col, int32_t, int32_t, int32_t, int32_t, bool&) {
                             if (col == kAnalysisValueCol && row >= 1 && row - 1 < Pane().Rows())
                                 painted[Pane().CellText(row - 1, 8)] = Pane().DescribeCell(row - 1).rightText.simplified();
                         });
        Settle();
    }

    Summaries2& Pane() { return Analysis(); }

    std::map<QString, QString> painted;
};

// The painted value ("113.329 g") read to as many decimals as expected
// gives ("113.33 g").
QString PaintedToDecimalsOf(const QString& painted, const QString& expected)
{
    const QString number = expected.section(QLatin1Char(' '), 0, 0);
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(number.size() - point - 1);
    bool ok = false;
    const double value = painted.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    if (!ok)
        return painted;
    return QString::number(value, 'f', decimals) + QLatin1Char(' ') + painted.section(QLatin1Char(' '), 1);
}

struct BasisCase {
    const char* caption;
    std::vector<std::pair<const char*, const char*>> shown;
};

void PrintTo(const BasisCase& c, std::ostream* os) { *os << c.caption; }

class SampleBasisTest : public SampleRecipeUseTest, public ::testing::WithParamInterface<BasisCase> {};

TEST_P(SampleBasisTest, AClickedBasisTabShowsItsValuesAfterOneRefresh)
{
    // Away from the basis first, so that the click changes what is shown.
    ClickBasis(GetParam().caption == std::string("100g") ? QStringLiteral("Total") : QStringLiteral("100g"));
    EXPECT_EQ(ClickBasis(QString::fromUtf8(GetParam().caption)), 1) << "the click itself holds up no refill";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("SampleRecipe-basis-") + GetParam().caption);
    for (const auto& [caption, value] : GetParam().shown)
        EXPECT_EQ(PaintedToDecimalsOf(painted[QString::fromUtf8(caption)], QString::fromUtf8(value)), QString::fromUtf8(value))
            << caption << ": " << painted[QString::fromUtf8(caption)].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    ApplePie, SampleBasisTest,
    ::testing::Values(BasisCase{"Total",
                                {{"Weight", "980 g"},
                                 {"Energy", "8647.4 kJ"},
                                 {"Protein", "23.07 g"},
                                 {"Sodium", "653.8 mg"}}},
                      BasisCase{"1MJ", {{"Weight", "113.33 g"}, {"Sodium", "75.61 mg"}}},
                      BasisCase{"100g", {{"Energy", "882.388 kJ"}}}),
    [](const ::testing::TestParamInfo<BasisCase>& info) {
        return std::string("Basis") + info.param.caption;
    });

// The analysis of the rows chosen, on the Total basis.
TEST_F(SampleRecipeUseTest, ShiftDownTwiceFromRowOneAnalysesRowsOneToThree)
{
    ClickBasis(QStringLiteral("Total"));
    ClickCell(1, FoodItemsModel::kFoodCol);
    QTest::keyClick(View(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(View(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(View(), Qt::Key_Shift, Qt::NoModifier);
    Settle();
    EXPECT_EQ(std::min(Cells().Row(), Cells().RowSel()), 1);
    EXPECT_EQ(std::max(Cells().Row(), Cells().RowSel()), 3);
    EXPECT_EQ(std::min(Cells().Col(), Cells().ColSel()), 0) << "whole rows";
    EXPECT_EQ(std::max(Cells().Col(), Cells().ColSel()), Cells().Cols() - 1) << "whole rows";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("SampleRecipe-rows-1-3"));
    EXPECT_EQ(PaintedToDecimalsOf(painted[QStringLiteral("Weight")], QStringLiteral("380 g")), QStringLiteral("380 g"));
}

TEST_F(SampleRecipeUseTest, AShiftClickFromRowTwoToRowThreeAnalysesThoseRows)
{
    ClickBasis(QStringLiteral("Total"));
    ClickCell(2, FoodItemsModel::kFoodCol);
    ClickCell(3, FoodItemsModel::kFoodCol, Qt::LeftButton, Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(std::min(Cells().Row(), Cells().RowSel()), 2);
    EXPECT_EQ(std::max(Cells().Row(), Cells().RowSel()), 3);
    EXPECT_EQ(PaintedToDecimalsOf(painted[QStringLiteral("Weight")], QStringLiteral("180 g")), QStringLiteral("180 g"));
}

// ---- Undo after a save -----------------------------------------------------------------

TEST_F(SampleRecipeUseTest, AnUndoAfterASaveLeavesTheWindowModifiedAndOpeningAnotherAsksToSave)
{
    const QString butter = Cells().TextMatrix(2, FoodItemsModel::kFoodCol);
    ASSERT_FALSE(butter.isEmpty());
    ClickCell(5, FoodItemsModel::kFoodCol);
    QApplication::clipboard()->setText(butter + QStringLiteral("\t10 g"));
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Cells().TextMatrix(5, FoodItemsModel::kFoodCol), butter);
    ASSERT_TRUE(Doc().Dirty());
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    ASSERT_FALSE(Doc().Dirty()) << "saved";

    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cells().TextMatrix(5, FoodItemsModel::kFoodCol), QString()) << "the pasted row is undone";
    EXPECT_TRUE(Doc().Dirty()) << "the rows shown are not the rows stored";

    // The navigation pane asks for another document.
    messages.Answer(GlobalX::MsgResult::Cancel);
    Q_EMIT window->NavigationPane()->RequestOpenDocument(fruitSalad);
    ASSERT_GE(messages.Count(), 1);
    EXPECT_EQ(QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')),
              QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_EQ(Doc().docid(), applePie) << "Cancel keeps the undone document open";
}

// ---- The nutrients' captions ---------------------------------------------------------------

// The sample's "All Components" view of the pie names each nutrient by its
// short name, unless that is the catalogue's shorthand of it (a fatty
// acid's carbons and double bonds, a cut word): then by the catalogue's
// name, as the stored definitions give them. The codes were shown.
TEST_F(SampleRecipeUseTest, TheAnalysisNamesEachNutrientByItsShortNameOrWhereThatIsShorthandByItsName)
{
    const struct {
        int32_t id;
        const char* column;  // of the catalogue's Nutrients table
    } cases[] = {
        {95, "Name"},       // F18D2N6, linoleic
        {97, "Name"},       // F18D3N3, alpha-linolenic
        {90, "Name"},       // F18D1, oleic
        {4, "ShortName"},   // Fat, a word although it is the entry's tag too
        {3, "ShortName"},   // Protein
        {20, "Name"},       // Vit.C, a cut word
        {180, "Name"},      // Thre, a cut word
    };
    Pane().SetView(2);
    Settle();
    std::map<int32_t, QString> captions;
    for (int32_t row = 0; row < Pane().Rows(); ++row)
        if (Pane().RowCode(row) == QLatin1String("N"))
            captions[Pane().CellText(row, 1).toInt()] = Pane().CellText(row, 8);
    for (const auto& c : cases) {
        const QString expected = TestSupport::SqliteCli(
            QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"),
            QStringLiteral("SELECT %1 FROM Nutrients WHERE ID = %2").arg(QLatin1String(c.column)).arg(c.id));
        ASSERT_FALSE(expected.isEmpty()) << c.id;
        ASSERT_EQ(captions.count(c.id), 1u) << c.id << " is shown";
        EXPECT_EQ(captions[c.id], expected) << c.id;
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("SampleRecipe-all-components"));
}

// ---- The first start on a 1280 x 800 screen --------------------------------------------

TEST_F(SampleRecipeUseTest, TheFirstStartSizeOnA1280By800ScreenShowsEveryPaneAndTheAnalysisColumnsWhole)
{
    const QSize size = window->FirstStartSize(QRect(0, 0, 1280, 800));
    EXPECT_LE(size.width(), 1280);
    EXPECT_LE(size.height(), 800);
    EXPECT_GT(size.width(), 1024) << "the room the screen has is used";
    window->resize(size);
    QApplication::processEvents();
    ClickBasis(QStringLiteral("Total"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("SampleRecipe-first-start-1280x800"));

    // The analysis pane inside the window, each caption and value whole.
    const QRect pane(Pane().mapTo(window.get(), QPoint(0, 0)), Pane().size());
    EXPECT_LE(pane.right(), window->width() - 1);
    GridView& grid = *Pane().AnalysesGrid();
    const QFontMetrics metrics(grid.font());
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    const int captionWidth = grid.columnWidth(7);
    const int valueWidth = grid.viewport()->width() - captionWidth;
    int captions = 0;
    for (int32_t row = 0; row < Pane().Rows(); ++row) {
        if (Pane().RowCode(row).isEmpty())
            continue;
        ++captions;
        const QString caption = Pane().CellText(row, 8);
        EXPECT_GE(captionWidth, metrics.horizontalAdvance(caption) + margins) << caption.toStdString();
        const QString value = Pane().DescribeCell(row).rightText;
        EXPECT_GE(valueWidth, metrics.horizontalAdvance(value) + 5) << value.toStdString();
    }
    EXPECT_GE(captions, 7);

    // The navigation pane beside the document, whose grid shows its columns.
    EXPECT_GT(window->NavigationPane()->width(), 100);
    GridView& items = *View();
    for (const int32_t col : {FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol, FoodItemsModel::kNoteCol}) {
        EXPECT_LE(items.columnViewportPosition(col - 1) + items.columnWidth(col - 1), items.viewport()->width())
            << "column " << col;
    }
}

}  // namespace
