// The overrides pane's calculation-method list (the stored method shown, the
// chosen food's entry, the picker and dropped foods), its layout and the
// column widths it keeps.

#include "panes/OverridesPaneFixture.h"

#include "controls/ListBoxEx.h"
#include "controls/OLEDragDropObject.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "nutrition/Composition.h"
#include "panes/OverridesBaseOnSetUC.h"
#include "platform/ControlPlacement.h"
#include "platform/GridView.h"

#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace OverridesTest {
namespace {

// Drives a live overrides pane through its calculation-method list, its grid and its resizing, and
// compares what the pane shows with what the document host holds. The tests mostly store values on
// the host, call Load so that the pane reads them, act on the pane and then read both sides back.
// A dropped food travels as mime data: FoodDrag packs the key, Drop hands it to the pane's drag
// handlers, and WhenMenuShown must be called before the drop to answer its menu. The database
// serves the whole suite, while form, host and pane are made anew for each test.
std::unique_ptr<QMimeData> FoodDrag(const QString& id)
{
    OLEDragDropObject payload;
    payload.Setvalue(QString::fromLatin1(OLEDragDropObject::kMarker) + QLatin1Char('\n'));
    payload.Add(id);
    auto data = std::make_unique<QMimeData>();
    payload.ToMimeData(*data);
    return data;
}

class OverridesLayoutTest : public OverridesPaneTest
{
protected:
    static void SetUpTestSuite() { OpenDatabase(QStringLiteral("overrideslayout")); }

    QComboBox* Methods() { return pane->methodUi().CalcMethods; }
    // findText gives -1 for an entry the list does not hold, and that index clears the selection,
    // so a missing entry shows only in the checks that follow.
    void Choose(const QString& entry) { Methods()->setCurrentIndex(Methods()->findText(entry)); }
    void Store(const QVariant& method, const QVariant& key)
    {
        // These writes reach the host alone; the pane takes up the method and the key together at
        // the next Load.
        host->SetDataProperty(QStringLiteral("CalcMethod"), method);
        host->SetDataProperty(QStringLiteral("MapToID"), key);
    }

    // Runs the step on the drop menu once it shows; the menu closes after it.
    void WhenMenuShown(std::function<void(QMenu&)> step, int attemptsLeft = 300)
    {
        // The try runs from the event loop while the drop waits on its menu, so it has to be
        // queued before the drop. One first try and 300 more at 10 ms each give the menu about
        // three seconds. Step is captured by value because this call has long returned when the
        // timer fires, and a timer bound to the pane dies with it.
        QTimer::singleShot(10, pane, [this, step, attemptsLeft] {
            QMenu* menu = pane->methodUi().DragDropMenu;
            if (!menu->isVisible()) {
                if (attemptsLeft > 0)
                    WhenMenuShown(step, attemptsLeft - 1);
                else
                    ADD_FAILURE() << "the drop menu did not show";
                return;
            }
            // The menu is closed even if the step chose nothing; otherwise the drop waiting on it
            // would not return to the test.
            step(*menu);
            menu->close();
        });
    }
    void Drop(const QString& id, Qt::MouseButtons buttons)
    {
        const auto data = FoodDrag(id);
        // The drop call carries no mouse buttons, so the pane can learn only from this drag-over
        // whether the right button is held. It has to come first.
        pane->calcmethods_OLEDragOver(data.get(), buttons, Qt::CopyAction);
        pane->calcmethods_OLEDragDrop(data.get(), QPoint(10, 10));
    }
};

TEST_F(OverridesLayoutTest, WithoutAStoredMethodTheDefaultFollowsTheFoodItemsTab)
{
    struct Case {
        bool foodItemsTab;
        const char* shown;
        int32_t stored;
    };
    for (const Case c : {Case{true, "Ingredients", 0}, Case{false, "Unknown for all nutrients", 3}}) {
        SetFoodItemsTab(c.foodItemsTab);
        // The load of the round before has stored its default, so the method is emptied again.
        // Without this the second round would find the 0 of the first and never choose a default.
        host->SetDataProperty(QStringLiteral("CalcMethod"), QVariant());
        // Cleared after the writes above, so that a flag found set later can come only from Load.
        host->SetDirty(false);
        Load();
        EXPECT_EQ(Methods()->currentText(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(host->Dirty()) << "loading is no change of the user's";
        EXPECT_EQ(host->DataProperty(u"CalcMethod").toInt(), c.stored) << "the shown method is stored";
        EXPECT_EQ(Methods()->findText(QStringLiteral("Ingredients")) >= 0, c.foodItemsTab);
    }
}

TEST_F(OverridesLayoutTest, AStoredOtherItemShowsTheFoodsName)
{
    struct Case {
        const char* why;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"a document of the database", "123", "Oats"},
        {"a food of a named data source", "300:1", "Kiwi -- Source300"},
        {"a key that yields no name", "777", "Invalid-777"},
        {"no key: nothing selected", "", ""},
    };
    // The form of the key decides the lookup: 123 is a row of Documents, while 300:1 joins the id
    // of the data source, 300, to a food in it. The key must come through the load unchanged even
    // where no name is found, so that showing a document does not alter it.
    for (const Case& c : cases) {
        Store(QVariant::fromValue<int16_t>(1), QString::fromLatin1(c.key));
        Load();
        EXPECT_EQ(Methods()->currentText(), QString::fromLatin1(c.shown)) << c.why;
        EXPECT_EQ(host->DataProperty(u"MapToID").toString(), QString::fromLatin1(c.key)) << c.why;
    }
    Store(QVariant::fromValue<int16_t>(1), QStringLiteral("123"));
    Load();
    int chosen = 0;
    // Other keys were loaded into this same pane before, so an entry left behind by one of them
    // would raise the count above one.
    for (int i = 0; i < Methods()->count(); ++i)
        chosen += Methods()->itemData(i).toInt() == Overrides::kMethodChosenFood;
    EXPECT_EQ(chosen, 1) << "at most one entry names the chosen food";
}

TEST_F(OverridesLayoutTest, OtherItemCancelledSelectsTheStoredMethodAgain)
{
    Store(QVariant::fromValue<int32_t>(2), QVariant());
    Load();
    // The test scripts no answer, and the pane takes that as a cancelled picker. Method and key
    // must then stay as stored, the key still null and not merely empty.
    Choose(QStringLiteral("Other item..."));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Methods()->currentText(), QStringLiteral("0 for all nutrients"));
    EXPECT_EQ(host->DataProperty(u"CalcMethod").toInt(), 2);
    EXPECT_TRUE(host->DataProperty(u"MapToID").isNull());
}

TEST_F(OverridesLayoutTest, APickedFoodBecomesTheBaseOfTheAnalysis)
{
    // Starting from the Kiwi of the data source gives the picker a name to filter by: "Kiwi --
    // Source300" is cut to "Kiwi".
    Store(QVariant::fromValue<int16_t>(1), QStringLiteral("300:1"));
    Load();
    answer = QStringLiteral("123");
    host->SetDirty(false);
    pane->BrowseFoodsCmd_Click();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, QStringLiteral("Select Food/Recipe"));
    EXPECT_EQ(calls[0].settingsKey, QStringLiteral("Default"));
    EXPECT_EQ(calls[0].filter, QStringLiteral("Kiwi")) << "the name before \"--\"";
    EXPECT_EQ(Methods()->currentText(), QStringLiteral("Oats"));
    EXPECT_EQ(host->DataProperty(u"MapToID").toString(), QStringLiteral("123"));
    // toInt would read the same 1 from an integer of another width, so the kind of the stored
    // value is checked apart from its number.
    EXPECT_EQ(VariantKind::VarTypeOf(host->DataProperty(u"CalcMethod")), VariantKind::Integer);
    EXPECT_EQ(host->DataProperty(u"CalcMethod").toInt(), 1);
    EXPECT_TRUE(host->Dirty());
}

TEST_F(OverridesLayoutTest, ARightButtonDropClosedWithoutAChoiceChangesNothingAlsoAfterACopy)
{
    Load();
    WhenMenuShown([](QMenu& menu) { menu.defaultAction()->trigger(); });
    Drop(QStringLiteral("123"), Qt::RightButton);
    ASSERT_EQ(host->DataProperty(u"MapToID").toString(), QStringLiteral("123"));
    EXPECT_EQ(Methods()->currentText(), QStringLiteral("Oats"));

    // This step answers nothing, so the menu closes without a choice. The choice made at the first
    // drop must not linger: if it did, 300:1 would replace 123 here.
    WhenMenuShown([](QMenu&) {});
    Drop(QStringLiteral("300:1"), Qt::RightButton);
    EXPECT_EQ(host->DataProperty(u"MapToID").toString(), QStringLiteral("123"));
    EXPECT_EQ(Methods()->currentText(), QStringLiteral("Oats"));

    Drop(QStringLiteral("300:1"), Qt::LeftButton);
    EXPECT_EQ(Methods()->currentText(), QStringLiteral("Kiwi -- Source300")) << "a left-button drop is taken at once";
}

TEST_F(OverridesLayoutTest, TheSecondProductShowsValuesWithoutResults)
{
    // The product string outlives the pane, so it is put back at the end. Only EXPECT checks stand
    // in between, and these let the test run on to that line after a failure.
    const QString product = GlobalX::GetProductString();
    SetProductString(QStringLiteral("MV"));
    Load();
    pane->SetDefaultAnalysesA(Composition::New());
    EXPECT_TRUE(Grid().ColHidden(Overrides::kResultCol));
    EXPECT_EQ(Grid().TextMatrix(0, Overrides::kOverrideCol), QStringLiteral("Value"));
    form.show();
    pane->Move(0, 0, 10000, 7000);
    // isHidden asks whether the widget itself was hidden, which is why the form is shown first: a
    // check of mere visibility would also depend on its parents.
    EXPECT_TRUE(pane->methodUi().AdvancedPaneTop->isHidden());
    EXPECT_TRUE(pane->methodUi().AdvancedPaneBottomB->isHidden());
    EXPECT_TRUE(pane->methodUi().NutrientCategories->isHidden());
    EXPECT_EQ(pane->ui().Grid->Top(), 0) << "the grid fills the pane from the top";
    SetProductString(product);
}

TEST_F(OverridesLayoutTest, TheCategoryListShowsOnlyWhileTheGridNeedsScrolling)
{
    Load();
    form.show();
    pane->Move(0, 0, 10000, 7000);
    EXPECT_TRUE(pane->methodUi().NutrientCategories->isHidden());
    EXPECT_EQ(pane->ui().Grid->Left(), 0);
    // The bottom pane's height is added so that about 1200 remain for the rest whatever that
    // height is. This is too little for the rows, so the category list appears and the grid moves
    // right to make room for it.
    pane->Move(0, 0, 10000, 1200 + pane->methodUi().AdvancedPaneBottomB->Height());
    EXPECT_FALSE(pane->methodUi().NutrientCategories->isHidden());
    EXPECT_EQ(pane->ui().Grid->Left(), 2265);
}

TEST_F(OverridesLayoutTest, TheMethodListWidensForItsTextWithinTheRoomLeft)
{
    Store(QVariant::fromValue<int16_t>(1), QStringLiteral("123"));
    Load();
    const QComboBox* list = Methods();
    const QPushButton* browse = pane->methodUi().BrowseFoodsCmd;
    pane->Move(0, 0, 20000, 7000);
    EXPECT_EQ(ControlPlacement::Width(list), 5000) << "never below 5000 when there is room";
    EXPECT_EQ(ControlPlacement::Left(browse), ControlPlacement::Left(list) + ControlPlacement::Width(list));
    pane->Move(0, 0, 4000, 7000);
    // Here the room overrules the minimum of 5000: 4000 less 330 and 50 leaves 3620, and the
    // list's own left edge comes off that.
    EXPECT_EQ(ControlPlacement::Width(list), 4000 - ControlPlacement::Left(list) - 330 - 50) << "never past the room";
}

TEST_F(OverridesLayoutTest, AResizedColumnStoresTheWidthsOfAllSevenColumns)
{
    Load();
    Grid().SetColWidth(Overrides::kNoteCol, 3210);
    // The test raises the signal itself, since it is the pane's answer to it that stores the
    // widths. One resized column stores them all.
    Q_EMIT pane->ui().Grid->AfterUserResize(-1, Overrides::kNoteCol);
    // The fallback of -1 is no width a column would have, so a column that was not stored fails
    // the comparison.
    for (int32_t col = 0; col < Overrides::kColCount; ++col)
        EXPECT_EQ(database->GetUserSettingLong(QStringLiteral("ONGrid"), QStringLiteral("Column") + QString::number(col), -1),
                  Grid().ColWidth(col))
            << col;
}

TEST_F(OverridesLayoutTest, ChoosingACategoryMovesTheGridToIt)
{
    Load();
    ListBoxEx* categories = pane->methodUi().NutrientCategories;
    ASSERT_GT(categories->ListCount(), 1);
    categories->SetListIndex(1);
    const QString caption = categories->List(1);
    // The cursor lands on the first row under the heading, so the heading itself is one row above
    // it.
    const int32_t categoryRow = Grid().Row() - 1;
    EXPECT_EQ(Grid().TextMatrix(categoryRow, Overrides::kNameCol), caption);
    EXPECT_EQ(Grid().RowData(categoryRow).toInt(), Overrides::kCategoryKey);
    EXPECT_EQ(Grid().Col(), Overrides::kOverrideCol);
}

TEST_F(OverridesLayoutTest, TheViewButtonHidesRowsWithoutAResultAndShowsThemAgain)
{
    Load();
    const int32_t wheat = pane->RowOfNutrient(kWheat);
    const int32_t egg = pane->RowOfNutrient(kEgg);
    // The texts are written straight into the cells, so no analysis is needed. "?" counts as no
    // result and hides the row, while "0" is a result and keeps it.
    Grid().SetTextMatrix(wheat, Overrides::kResultCol, QStringLiteral("?"));
    Grid().SetTextMatrix(egg, Overrides::kResultCol, QStringLiteral("0"));
    // With the cursor in the name column the click must leave the filter off; the same click from
    // the Override column turns it on.
    Grid().Select(egg, Overrides::kNameCol, egg, Overrides::kNameCol);
    pane->ViewButton_Click();
    EXPECT_FALSE(pane->ViewFilter()) << "only from the Override or Result column";
    Grid().Select(egg, Overrides::kOverrideCol, egg, Overrides::kOverrideCol);
    pane->ViewButton_Click();
    EXPECT_TRUE(Grid().RowHidden(wheat));
    EXPECT_FALSE(Grid().RowHidden(egg));
    pane->ViewButton_Click();
    EXPECT_FALSE(Grid().RowHidden(wheat));
}

TEST_F(OverridesLayoutTest, AChosenCategoryTabMovesTheGridToIt)
{
    Load();
    QTabBar* tabs = pane->methodUi().CGroups;
    int allergens = -1;
    // The tab is looked up by its text so that the test does not depend on the order of the tabs;
    // -1 remains if there is none, and the assertion below stops there.
    for (int i = 0; i < tabs->count(); ++i)
        allergens = tabs->tabText(i) == QStringLiteral("Allergens") ? i : allergens;
    ASSERT_GE(allergens, 0);
    tabs->setCurrentIndex(allergens);
    EXPECT_EQ(Grid().TextMatrix(Grid().Row() - 1, Overrides::kNameCol), QStringLiteral("Allergens"));
    EXPECT_TRUE(tabs->isHidden());
}

}  // namespace
}  // namespace OverridesTest
