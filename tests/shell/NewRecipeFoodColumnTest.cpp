// A new recipe's Food column in the main window, with the extended features
// on (-tarvoex) as the report had them: whatever width was kept for it, in
// the program's settings or the database's settings of the template, it
// shows at least its caption whole and a few words of a food's name. A kept
// width of 35 left it about 35 pixels wide.

#include "shell/GridEntryFixture.h"

#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "grid/window/FoodItemsColumnLayout.h"
#include "platform/Twips.h"
#include "shell/StudyUtilities.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace NewRecipeFoodColumn {

class NewRecipeFoodColumnTest : public GridEntryFixture
{
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        StudyUtilities::TurnOnTheExtendedFeatures();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        SwitchSet switches = SwitchFlags::Current();
        switches.extendedFeatures = false;
        SwitchFlags::Set(switches);
        GridEntryFixture::TearDown();
    }
    // The Food column's width on screen, and what its caption needs with
    // the cell's margins.
    int FoodWidth() { return View()->columnWidth(FoodItemsModel::kFoodCol - 1); }
    int CaptionWidth()
    {
        const int margin = View()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View()) + 1;
        return QFontMetrics(View()->font()).horizontalAdvance(Cells().TextMatrix(0, FoodItemsModel::kFoodCol)) +
               2 * margin;
    }
};

TEST_F(NewRecipeFoodColumnTest, AKeptWidthTooNarrowLeavesTheFoodColumnItsCaptionAndAFewWords)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_FALSE(Cells().ColHidden(FoodItemsModel::kFoodCol));
    const QString key = FoodItemsColumnWidths::VisibilityKey(FoodItemsColumnWidths::ColumnsOf(Cells()));
    const int32_t templateId = Doc().DocC()->BasedOnTemplateID();
    const struct Case {
        const char* what;
        int32_t programSetting;
        int32_t templateSetting;
    } cases[] = {
        {"35 twips kept in the program's settings", 35, -1},
        {"35 twips kept for the template in the database", -1, 35},
        {"both", 35, 35},
    };
    const std::vector<FoodItemsColumnWidths::Column> opened = FoodItemsColumnWidths::ColumnsOf(Cells());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FoodItemsColumnWidths::Column> columns = opened;
        if (c.programSetting >= 0)
            columns[FoodItemsModel::kFoodCol].width = c.programSetting;
        Win32API::SaveSetting(QString::fromLatin1(FoodItemsColumnWidths::kSection), key,
                              FoodItemsColumnWidths::WidthsText(columns));
        // A setting of no width is none.
        window->DB()->SaveUserSetting(QStringLiteral("Templates\\%1\\FoodItemGridCols").arg(templateId),
                                      QStringLiteral("Col%1").arg(FoodItemsModel::kFoodCol + 1),
                                      std::max(c.templateSetting, 0));
        Doc().SetDirty(false);
        ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
        QApplication::processEvents();
        EXPECT_GE(FoodWidth(), CaptionWidth()) << "the caption shows whole";
        EXPECT_GE(FoodWidth(), Twips::SizeToPixels(FoodItemsColumnLayout::kMinFoodWidth)) << "a few words show";
        TestSupport::SaveScreenshot(window.get(), QStringLiteral("NewRecipeFoodColumn-%1").arg(&c - cases));
    }
}

}  // namespace NewRecipeFoodColumn
