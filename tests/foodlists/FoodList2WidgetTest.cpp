// The food list as a person sees it: under a Food cell of the food-items
// grid while a food is typed, and in the query layout with its sources and
// value columns; its stored properties, its margins, its drag and its font.

#include "FoodListFixture.h"

#include "controls/DocumentControl.h"
#include "controls/OLEDragDropObject.h"
#include "core/Switches.h"
#include "grid/window/FooditemsArray.h"
#include "platform/Twips.h"
#include "support/TestEnvironment.h"

#include <QFontMetrics>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMimeData>
#include <QTest>

namespace {

class FoodList2WidgetTest : public TestSupport::FoodListFixture
{
protected:
    // The five names hold "apple" and only one holds "juice", the word for tests that need a
    // single row. Foods from a document have a plain key such as "12"; those from a data source
    // have the source in front, as in "3:9003".
    void AddApples()
    {
        Add(QStringLiteral("Apple, raw"), QStringLiteral("12"), kDocument, 1, QStringLiteral("Fruit"));
        Add(QStringLiteral("Apple pie"), QStringLiteral("13"), kDocument, 3, QStringLiteral("Desserts"));
        Add(QStringLiteral("Applesauce"), QStringLiteral("14"), kDocument, 2, QStringLiteral("Fruit"));
        Add(QStringLiteral("Apples, dried"), QStringLiteral("3:9003"), kDataSourceFood, 4, QStringLiteral("Fruits"),
            QStringLiteral("USDA"));
        Add(QStringLiteral("Juice, apple"), QStringLiteral("3:9016"), kDataSourceFood, 4, QStringLiteral("Beverages"),
            QStringLiteral("USDA"));
    }
    // The grid's place in the list, in twips.
    QPointF GridAt() { return {Twips::FromPixels(list->Foods()->x()), Twips::FromPixels(list->Foods()->y())}; }
};

TEST_F(FoodList2WidgetTest, UnderAFoodCellTheListShowsTheFoodsTyped)
{
    AddApples();
    // The list must be registered before the grid reads its properties, since that is when the
    // grid makes the list for its Food cells.
    FoodList2::Register();
    auto* host = new DocumentControl(window.get());
    host->setObjectName(QStringLiteral("Doc"));
    host->SetDB(dbcc);
    auto* grid = new FooditemsArray(window.get());
    grid->UserControl_ReadProperties({});
    grid->SetDataSource(QStringLiteral("doc"));
    grid->CancelRefresh();
    window->resize(900, 500);
    grid->Move(0, 0, 13000, 7000);
    window->show();
    auto* foods = qobject_cast<FoodList2*>(grid->FIEditLB());
    ASSERT_NE(foods, nullptr);

    grid->Grid().Select(1, FoodItemsModel::kFoodCol, 1, FoodItemsModel::kFoodCol);
    // The spy is set up before the text is typed so that it cannot miss the signal. The search
    // runs later from the event loop, which wait() keeps going.
    QSignalSpy filled(foods, &FoodList2::ListChanged);
    QString text = QStringLiteral("apple");
    bool fromInterview = false;
    grid->BeginCellEdit(text, fromInterview);
    grid->FIGridEditCtrl()->setText(QStringLiteral("apple"));
    ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000)));
    EXPECT_TRUE(foods->isVisible());
    EXPECT_EQ(foods->Mode(), 0);
    // The heading row counts as one, so more than 1 means that at least one food was found.
    EXPECT_GT(foods->ListCount(), 1);
    EXPECT_EQ(foods->Foods()->Grid().RowHeight(0), 0) << "the names list shows no header";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodList2InCellEditor"));
    FoodSelectionList::Register({});
}

TEST_F(FoodList2WidgetTest, TheQueryLayoutShowsSourcesAndValueColumns)
{
    AddApples();
    list->SetMode(1);
    window->resize(700, 400);
    list->setGeometry(0, 0, 700, 400);
    window->show();
    Search(QStringLiteral("apple"));
    const GridModel& grid = Grid();
    EXPECT_GT(grid.RowHeight(0), 0) << "the header shows";
    struct Case {
        int32_t col;
        const char* header;
        int32_t width;
    };
    // Column 3 has width 0 and so takes no room: the value columns begin at 2880 + 1440 = 4320
    // twips.
    for (const Case c : {Case{1, "Food", 2880}, Case{2, "Source", 1440}, Case{3, "Per100g", 0}, Case{4, "100g", 750},
                         Case{5, "1MJ", 750}, Case{6, "100gDW", 750}}) {
        EXPECT_EQ(grid.TextMatrix(0, c.col), QString::fromLatin1(c.header));
        // A value column widens where its heading needs more than a value's width.
        const int32_t heading = static_cast<int32_t>(
            Twips::FromPixels(QFontMetrics(list->Foods()->font()).horizontalAdvance(QString::fromLatin1(c.header))));
        // The widths depend on the font of the machine. If "100gDW" needs 900 twips, its column
        // must be wider than 900; if it needs 600, the column keeps its 750.
        if (c.col >= FoodList2::kColPer100g && heading >= c.width)
            EXPECT_GT(grid.ColWidth(c.col), heading) << c.header;
        else
            EXPECT_EQ(grid.ColWidth(c.col), c.width) << c.header;
    }
    EXPECT_EQ(GridAt(), QPointF(0, 0)) << "the query layout has no margins";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodList2Mode1"));
}

TEST_F(FoodList2WidgetTest, StoredPropertiesComeBackButNutrientAndQuantityDoNot)
{
    // Both values are set to something other than their defaults, so the check on the loaded list
    // can tell "not restored" from "restored as empty".
    list->Setnutrient(QStringLiteral("208"));
    list->SetQuantity(QStringLiteral("1 cup"));
    list->SetDataSource(QStringLiteral("DB"));
    list->SetMode(1);
    QVariantMap bag;
    list->UserControl_WriteProperties(bag);
    EXPECT_EQ(bag.value(QStringLiteral("Nutrient")).toInt(), 208);
    EXPECT_EQ(bag.value(QStringLiteral("Quantity")).toString(), QStringLiteral("1 cup"));

    FoodList2 loaded(window.get());
    loaded.UserControl_ReadProperties(bag);
    EXPECT_EQ(loaded.Mode(), 1);
    EXPECT_EQ(loaded.DataSource(), QStringLiteral("DB"));
    EXPECT_EQ(loaded.nutrient(), QStringLiteral("0"));
    EXPECT_EQ(loaded.Quantity(), QString());
    // The width of the source column shows that reading the mode also laid the columns out, and
    // did not merely store the number.
    EXPECT_EQ(loaded.Foods()->Grid().ColWidth(FoodList2::kColSource), 1440);
    EXPECT_EQ(TestSupport::ErrorOf([&] { loaded.SetXXfoodid(QStringLiteral("12")); }), 393);
    // The nutrient is passed as text but must be a number; "fat" is refused with an error.
    EXPECT_EQ(TestSupport::ErrorOf([&] { loaded.Setnutrient(QStringLiteral("fat")); }), 13);
}

TEST_F(FoodList2WidgetTest, MarginsFollowTheBorderInTheNamesLayout)
{
    window->show();
    // Widgets sit on whole pixels, so a margin in twips is met only to within one. At 96 dpi a
    // pixel is 15 twips, and 50 falls between 45 and 60.
    const double pixel = Twips::FromPixels(1);
    list->SetIsShowBorder(false);
    EXPECT_NEAR(GridAt().x(), 50, pixel);
    EXPECT_NEAR(GridAt().y(), 50, pixel);
    list->SetIsShowBorder(true);
    // The border adds 24 twips on the left and nothing at the top. That is more than the tolerance
    // of one pixel at 96 dpi, so the two layouts can be told apart.
    EXPECT_NEAR(GridAt().x(), 74, pixel);
    EXPECT_NEAR(GridAt().y(), 50, pixel);

    // At 96 dpi two pixels are 30 twips, less than the left margin alone. The width left for the
    // grid would be negative and has to end at 0.
    list->setGeometry(0, 0, 2, 2);
    EXPECT_EQ(list->Foods()->width(), 0) << "a list smaller than its margins lays out with nothing";
}

TEST_F(FoodList2WidgetTest, TheInterviewPromptPushesTheGridDown)
{
    window->show();
    list->SetIsShowBorder(false);
    list->SetIsInterviewMode(true);
    ASSERT_TRUE(list->IsShowKeyWords()) << "an interview shows keywords once a database is open";
    ASSERT_TRUE(list->Prompt()->isVisible());
    const double pixel = Twips::FromPixels(1);
    const double promptHeight = Twips::FromPixels(list->Prompt()->height());
    EXPECT_NEAR(Twips::FromPixels(list->Prompt()->y()), 50, pixel);
    // The terms are the prompt's top at 50, a gap of 50, the prompt's height and another gap of
    // 50; a prompt 300 twips high puts the grid at 450. The tolerance is two pixels because both
    // the height and the position are rounded.
    EXPECT_NEAR(GridAt().y(), 50 + 50 + promptHeight + 50, 2 * pixel);
    EXPECT_FALSE(list->OptionsCmd()->isVisible()) << "no options in an interview";
}

TEST_F(FoodList2WidgetTest, AListBoundByNameFindsItsHostsDatabaseControl)
{
    AddApples();
    // The control is a child of the same window as the list, which is where the list looks for the
    // name it is bound to. It shares the fixture's database, so the foods just added are found
    // through it.
    auto* named = new DBCC(window.get());
    named->setObjectName(QStringLiteral("DB"));
    named->SetDBClass(database);
    // Without this the list would go on using the control given by the fixture, and the lookup by
    // name would not be tested.
    list->SetDatabaseControl(nullptr);
    list->SetDataSource(QStringLiteral("DB"));
    Search(QStringLiteral("juice"));
    EXPECT_EQ(list->DatabaseControl(), named);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Juice, apple")});
}

TEST_F(FoodList2WidgetTest, ADragCarriesTheCursorRowsKeyWithTheDatabasePath)
{
    AddApples();
    Search(QStringLiteral("juice"));
    list->SetListIndex(1);
    // The caller owns the returned data, so it goes straight into a unique_ptr. The payload is
    // then read back from it as a drop target would do, with its IDs counted from 1.
    std::unique_ptr<QMimeData> data(list->FoodDragData());
    ASSERT_NE(data, nullptr);
    OLEDragDropObject payload;
    payload.FromMimeData(data.get());
    ASSERT_TRUE(payload.IsValid());
    EXPECT_EQ(payload.Count(), 1);
    EXPECT_EQ(payload.ID(1), QStringLiteral("3:9016"));
    EXPECT_EQ(payload.dbpath(), dbcc->databasepath());
}

TEST_F(FoodList2WidgetTest, WordsAreTheFirstTermsOfTheNamesOnceLoaded)
{
    // The foods are added only after this call, so the null answer must not be remembered: the
    // next call has to load the names.
    EXPECT_EQ(list->words(), nullptr) << "nothing is loaded yet";
    AddApples();
    Add(QStringLiteral("Bread (white), toasted"), QStringLiteral("15"), kDocument);
    const TextDictionary* words = list->words();
    ASSERT_NE(words, nullptr);
    // A name is cut at its first comma, so "Apples, dried" gives "Apples". Brackets turn into
    // spaces and the end is trimmed: "Bread (white), toasted" gives "Bread  white" with two
    // spaces. The keys keep the order in which the foods were added.
    EXPECT_EQ(words->Keys(),
              (QStringList{"Apple", "Apple pie", "Applesauce", "Apples", "Juice", "Bread  white"}));
    EXPECT_EQ(list->xxKeyWords().Count(), 0);
}

TEST_F(FoodList2WidgetTest, TemplateRowsAloneCountNoItem)
{
    list->SetIsShowWizards(true);
    list->SetMode(1);
    Search(QStringLiteral("zzz"));
    ASSERT_EQ(Names(), (QStringList{QStringLiteral("New Food..."), QStringLiteral("New Recipe...")}));
    list->SetListIndex(1);
    EXPECT_TRUE(list->IsWizardSelected());
    EXPECT_EQ(list->foodid(), QString());
    EXPECT_EQ(list->TType(), FoodList2::kRowFood);
    // The first number is the chosen row and the second counts foods only, so two template rows
    // and no food read "1 of 0".
    EXPECT_EQ(list->Info()->text(), QStringLiteral(" 1 of 0"));
}

// A database without foods: whatever is typed, the status line says how to
// bring foods in until a template row is chosen.
TEST_F(FoodList2WidgetTest, ADatabaseWithoutFoodsSaysHowToBringThemIn)
{
    list->SetIsShowWizards(true);
    list->SetMode(1);
    // The empty text is tried last to show that the message depends on the database having no
    // foods, not on a word that found nothing.
    for (const QString& typed : {QStringLiteral("zzz"), QStringLiteral("apple"), QString()}) {
        Search(typed);
        EXPECT_EQ(Names(), (QStringList{QStringLiteral("New Food..."), QStringLiteral("New Recipe...")}))
            << typed.toStdString();
        EXPECT_EQ(list->Info()->text(), FoodList2::kNoFoodsStatus) << typed.toStdString();
    }
    list->SetListIndex(1);
    EXPECT_EQ(list->Info()->text(), QStringLiteral(" 1 of 0"));
    // The same list is used again, so whether the database holds foods has to be found out anew
    // and not kept from the earlier searches.
    AddApples();
    Search(QStringLiteral("apple"));
    EXPECT_NE(list->Info()->text(), FoodList2::kNoFoodsStatus) << "once it holds foods";
}

TEST_F(FoodList2WidgetTest, TheHostsFontReachesEveryCell)
{
    AddApples();
    Search(QStringLiteral("apple"));
    QFont font = list->font();
    font.setPointSize(12);
    // The font is changed after the rows were filled, so cells that already exist must take the
    // new size. The heading row and the last row are checked as the two ends of the grid.
    list->setFont(font);
    const GridModel& grid = Grid();
    for (int32_t row : {0, grid.Rows() - 1})
        EXPECT_EQ(grid.Cell(GridModel::CellProperty::FontSize, row, FoodList2::kColName).toDouble(), 12.0) << row;
    EXPECT_EQ(list->Foods()->FontSize(), 12.0);
}

}  // namespace
