// The nutrient picker: what it lists, when OK can be pressed, and what the
// caller reads back after OK, double-click, Cancel, Escape and the close box.

#include "grid/window/SelectNutrientDlg.h"

#include "core/GlobalX.h"
#include "nutrition/Nutrients.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"
#include "support/ModalWindows.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TestSupport::kNutrientDefinitionsPath;

// Checks which nutrients the picker lists, and which id and cancelled state it leaves behind for
// each way out. A test cuts the catalogue down to a few entries with Offer(), whose rows are
// Flags, and queues its clicks and keys with WhenShown. SelectNutrient() then blocks until those
// steps have closed the window. The result is read from the same dialog object afterwards:
// Cancelled() true with nutid() 0 means that nothing was chosen.
struct Flags {
    int32_t id;
    bool view;
    bool db;
    bool energyRatio;
    bool pmsRatio;
};

// The test framework builds a new fixture for each test, so every test loads its own catalogue and
// flags set by one test are not seen by the next.
class SelectNutrientDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        bool quickload = true;
        catalogue->Init(kNutrientDefinitionsPath, quickload);
        // A definitions file that failed to load would give an empty catalogue, and the tests that
        // expect an empty list would then pass for the wrong reason. A fatal failure here keeps
        // the test body from running.
        ASSERT_GT(catalogue->Count(), 300);
    }

    // Nothing is offered except the entries given, with the flags given.
    void Offer(std::initializer_list<Flags> entries)
    {
        // Clears the view and database flags only. The ratio flags of the other entries stay as
        // loaded, which does no harm, since an entry needs both cleared flags to be offered.
        for (int16_t i = 0; i < catalogue->Count(); ++i) {
            catalogue->items(i)->IsEnabledForView = false;
            catalogue->items(i)->IsEnabledForDB = false;
        }
        for (const Flags& f : entries) {
            // Item2() looks an entry up by nutrient id, whereas items() above takes a position.
            // The const reference protects only the handle, so the entry behind it can still be
            // changed.
            const NutrientRef& n = catalogue->Item2(f.id);
            n->IsEnabledForView = f.view;
            n->IsEnabledForDB = f.db;
            n->IsEnergyRatio = f.energyRatio;
            n->IsPMSFatRatio = f.pmsRatio;
        }
    }

    static QStringList ListTexts(SelectNutrientDlg& dlg)
    {
        QStringList texts;
        auto* list = dlg.findChild<QListWidget*>(QStringLiteral("Nutrients"));
        // Reads row by row, so the texts come in display order and a comparison also checks the
        // sorting.
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    // Found by object name, so renaming the widget in the dialog makes this return null.
    static QListWidget* List(SelectNutrientDlg& dlg) { return dlg.findChild<QListWidget*>(QStringLiteral("Nutrients")); }
    static QPushButton* OK(SelectNutrientDlg& dlg) { return dlg.findChild<QPushButton*>(QStringLiteral("OKCmd")); }

    std::shared_ptr<Nutrients> catalogue = std::make_shared<Nutrients>();
    ScriptedMessages messages;
};

TEST_F(SelectNutrientDlgTest, WithoutACatalogueItSaysSoAndNothingIsChosen)
{
    SelectNutrientDlg dlg;
    dlg.SelectNutrient(nullptr, true);  // returns at once: the window is never shown
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Error 9898."));
    EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
    EXPECT_TRUE(dlg.Cancelled());
    EXPECT_EQ(dlg.nutid(), 0);
    EXPECT_TRUE(ListTexts(dlg).isEmpty());
}

TEST_F(SelectNutrientDlgTest, OnlyViewableDatabaseEntriesThatAreNoRatiosAreOffered)
{
    Offer({
        {4, true, true, false, false},       // Total fat: offered
        {3, true, true, false, false},       // Protein: offered, and comes first in display order
        {2, true, false, false, false},      // viewable but not enabled for the database
        {5, false, true, false, false},      // enabled for the database but not viewable
        {1011, true, true, true, false},     // an energy ratio, although enabled
        {1016, true, true, false, true},     // a P:M:S fat ratio, although enabled
    });
    QStringList names;
    for (const NutrientRef& n : SelectNutrientDlg::OfferedEntries(*catalogue, true))
        names << n->FullName;
    EXPECT_EQ(names, QStringList({QStringLiteral("Protein (g)"), QStringLiteral("Total fat (g)")}));
    // The same six entries give nothing when the second argument is false, so that argument takes
    // part in the choice as well as the flags.
    EXPECT_TRUE(SelectNutrientDlg::OfferedEntries(*catalogue, false).empty());
}

TEST_F(SelectNutrientDlgTest, OKIsEnabledOnlyWithASelectionAndGivesTheId)
{
    Offer({{4, true, true, false, false}, {3, true, true, false, false}});
    SelectNutrientDlg dlg;
    TestSupport::WhenShown<SelectNutrientDlg>([&](SelectNutrientDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Select Nutrient"));
        EXPECT_EQ(ListTexts(shown), QStringList({QStringLiteral("Protein (g)"), QStringLiteral("Total fat (g)")}));
        EXPECT_FALSE(OK(shown)->isEnabled());
        QTest::keyClick(List(shown), Qt::Key_Return);  // Enter does nothing without a selection
        EXPECT_TRUE(shown.isVisible());
        // Row 1 is Total fat, id 4, because the list puts Protein first although Offer() was given
        // 4 before 3. The id expected at the end therefore shows that the row is mapped to its own
        // entry and not to the order of the setup.
        List(shown)->item(1)->setSelected(true);
        EXPECT_TRUE(OK(shown)->isEnabled());
        QTest::mouseClick(OK(shown), Qt::LeftButton);
    });
    dlg.SelectNutrient(catalogue, true);
    EXPECT_FALSE(dlg.Cancelled());
    EXPECT_EQ(dlg.nutid(), 4);
}

TEST_F(SelectNutrientDlgTest, DoubleClickingAnEntryAcceptsIt)
{
    Offer({{4, true, true, false, false}, {3, true, true, false, false}});
    SelectNutrientDlg dlg;
    TestSupport::WhenShown<SelectNutrientDlg>([&](SelectNutrientDlg& shown) {
        QListWidget* list = List(shown);
        // visualItemRect() answers in viewport coordinates, so the clicks below go to the viewport
        // and not to the list widget around it.
        const QPoint at = list->visualItemRect(list->item(0)).center();
        // A user's double-click begins with a click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    dlg.SelectNutrient(catalogue, true);
    EXPECT_FALSE(dlg.Cancelled());
    // Row 0 is Protein, whose id is 3.
    EXPECT_EQ(dlg.nutid(), 3);
}

TEST_F(SelectNutrientDlgTest, CancelEscapeAndTheCloseBoxChooseNothing)
{
    Offer({{4, true, true, false, false}});
    const struct {
        const char* name;
        std::function<void(SelectNutrientDlg&)> leave;
    } ways[] = {
        {"Cancel", [](SelectNutrientDlg& d) {
             QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
         }},
        {"Escape", [](SelectNutrientDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](SelectNutrientDlg& d) { d.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // A new dialog for each way out, so that a result left by the previous pass cannot satisfy
        // the checks.
        SelectNutrientDlg dlg;
        TestSupport::WhenShown<SelectNutrientDlg>([&](SelectNutrientDlg& shown) {
            List(shown)->item(0)->setSelected(true);  // a selection that is then abandoned
            way.leave(shown);
        });
        dlg.SelectNutrient(catalogue, true);
        EXPECT_TRUE(dlg.Cancelled());
        EXPECT_EQ(dlg.nutid(), 0);
    }
}

TEST_F(SelectNutrientDlgTest, ACatalogueWithNothingToOfferLeavesOnlyCancel)
{
    // The entry is enabled for view and database but is an energy ratio, so the filter leaves the
    // list empty.
    Offer({{1011, true, true, true, false}});
    SelectNutrientDlg dlg;
    TestSupport::WhenShown<SelectNutrientDlg>([&](SelectNutrientDlg& shown) {
        EXPECT_EQ(List(shown)->count(), 0);
        EXPECT_FALSE(OK(shown)->isEnabled());
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    dlg.SelectNutrient(catalogue, true);
    EXPECT_TRUE(dlg.Cancelled());
}

TEST_F(SelectNutrientDlgTest, Screenshot)
{
    // What a food database opened with the definitions' defaults offers.
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const NutrientRef& n = catalogue->items(i);
        // Combines two flags of each entry: one that can be enabled but is not viewable stays out,
        // and so does a viewable one that cannot be enabled.
        n->IsEnabledForDB = n->CanBeEnabled && n->IsEnabledForView;
    }
    SelectNutrientDlg dlg;
    TestSupport::WhenShown<SelectNutrientDlg>([&](SelectNutrientDlg& shown) {
        EXPECT_GT(List(shown)->count(), 20);
        // With a row selected the picture shows OK enabled. Escape then leaves without choosing.
        List(shown)->item(2)->setSelected(true);
        TestSupport::SaveScreenshot(&shown, QStringLiteral("SelectNutrientDlg"));
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    dlg.SelectNutrient(catalogue, true);
}

}  // namespace
