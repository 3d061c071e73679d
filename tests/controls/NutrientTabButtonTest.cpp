// The nutrient tab: its menu of the open database's nutrients, the choice
// from the menu or from the chooser behind "Other...", and its layout; and
// the command tab button it is made of.

#include "controls/CommandTabButton.h"
#include "controls/NutrientTabButton.h"
#include "controls/TextWidthCtl.h"
#include "core/Rounding.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "support/FoodDatabaseTables.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A chooser that answers as the test says, without a window.
struct ChooserScript {
    // True to begin with, so a chooser opened by a test that has set nothing counts as cancelled.
    bool cancelled = true;
    int32_t nutid = 0;
    int shown = 0;
};
// Kept outside the chooser because a new chooser is made at each opening and a test never holds
// it. The answers are read when the chooser is asked, so a test may change them between two
// clicks.
ChooserScript g_chooserScript;

class ScriptedNutrientChooser : public NutrientChooser {
public:
    void SelectNutrient(std::shared_ptr<::Nutrients> catalogue, bool flag) override
    {
        EXPECT_NE(catalogue, nullptr);
        EXPECT_TRUE(flag);
        ++g_chooserScript.shown;
    }
    bool Cancelled() const override { return g_chooserScript.cancelled; }
    int32_t nutid() const override { return g_chooserScript.nutid; }
};

class NutrientTabTest : public ::testing::Test {
protected:
    // Puts the definitions path in place before the database is opened, and the scripted chooser
    // before a test can choose "Other...". The script is set back by hand because it is a global
    // and outlives the fixture.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        ASSERT_TRUE(db->OpenDB2(TestSupport::NewFoodDatabase(QStringLiteral("nutrienttab"), [](MyDatabase&) {})));
        catalogue = db->Nutrients();
        ASSERT_NE(catalogue, nullptr);
        g_chooserScript = ChooserScript();
        NutrientChooserOpener::Set([] { return std::make_unique<ScriptedNutrientChooser>(); });
        window.resize(400, 80);
        // Positions are in units of 15 to the pixel (1500 is 100 pixels in the last test here), so
        // 6000 by 375 is 400 by 25 pixels, the full width of the window.
        tab->Move(0, 0, 6000, 375);
        QObject::connect(tab, &NutrientTabButton::NutrientChanged, [this] { ++changes; });
        window.show();
    }
    // Undoes what outlives the fixture: the chooser opener, the definitions path and the server's
    // state. An open menu is closed first, while the database behind its entries is still there.
    void TearDown() override
    {
        tab->NutrientMenu()->close();
        NutrientChooserOpener::Set(nullptr);
        db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // Only the entries given are offered, in display order.
    std::vector<NutrientRef> OfferFirst(int count)
    {
        // Writes straight into the catalogue's shared entries, so a call made after Init reaches
        // the tab too. The entry with ID 0 is passed over and gets no numbered name; entries past
        // the count lose their ShowInSummaryView flag.
        std::vector<NutrientRef> offered;
        for (int16_t i = 0; i < catalogue->Count(); ++i) {
            const NutrientRef& n = catalogue->items(i);
            const bool offer = n->ID != 0 && static_cast<int>(offered.size()) < count;
            n->ShowInSummaryView = offer;
            if (!offer)
                continue;
            n->IsEnabledForDB = n->IsEnabledForView = true;
            n->IsEnergyRatio = n->IsPMSFatRatio = false;
            // The size is read before the entry is added, hence the + 1: the first one offered
            // becomes "Nutrient 1", at offered[0].
            n->name = QStringLiteral("Nutrient %1").arg(offered.size() + 1);
            offered.push_back(n);
        }
        return offered;
    }
    void ClickTab() { QTest::mouseClick(tab->Button()->Command(), Qt::LeftButton); }
    // The captions of the entries the open menu shows.
    QStringList MenuShows() const
    {
        // Hidden actions are skipped because the menu keeps entries it does not need at the
        // moment. A separator is written as "-" so that its place in the order can be compared as
        // well.
        QStringList shown;
        for (QAction* action : tab->NutrientMenu()->actions()) {
            if (action->isVisible())
                shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return shown;
    }
    QAction* Checked() const
    {
        // A hidden entry does not count even if it is checked. Null means that no shown entry has
        // the mark.
        for (QAction* action : tab->NutrientProfile())
            if (action->isVisible() && action->isChecked())
                return action;
        return nullptr;
    }
    // Clicks the middle of the entry as a user would, so the menu has to be open for the entry to
    // have a place. The assertion leaves this helper, not the test that called it.
    void Choose(QAction* entry)
    {
        QMenu* menu = tab->NutrientMenu();
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }

    TestSupport::TempSettings settings;
    std::shared_ptr<DBClass> db = std::make_shared<DBClass>();
    std::shared_ptr<Nutrients> catalogue;
    QWidget window;
    // Owned by the window through Qt's parent link and deleted with it, so there is no delete
    // here. It must stay declared after the window it is built on.
    NutrientTabButton* tab = new NutrientTabButton(&window);
    int changes = 0;
};

}  // namespace

TEST_F(NutrientTabTest, AClickBeforeInitShowsNoMenu)
{
    // The menu object is there before Init, which is why it can be asked whether it is visible.
    ClickTab();
    EXPECT_FALSE(tab->NutrientMenu()->isVisible());
    EXPECT_EQ(changes, 0);
}

TEST_F(NutrientTabTest, TheWeightComesFirstAndIsCheckedForNutrientZero)
{
    OfferFirst(3);
    tab->Init(db);
    EXPECT_EQ(tab->NutrientId(), 0);
    ClickTab();
    ASSERT_TRUE(tab->NutrientMenu()->isVisible());
    TestSupport::SaveScreenshot(tab->NutrientMenu(), QStringLiteral("NutrientTabButton-Menu"));
    // The entry for "0" leads the list although OfferFirst took its ShowInSummaryView flag away:
    // its place does not depend on that flag.
    EXPECT_EQ(MenuShows(), (QStringList{catalogue->Item(QStringLiteral("0"))->name, QStringLiteral("Nutrient 1"),
                                        QStringLiteral("Nutrient 2"), QStringLiteral("Nutrient 3"),
                                        QStringLiteral("-"), QStringLiteral("Other...")}));
    // Index 0 of the profile is the weight, so the nutrient at offered[i] is found at index i + 1
    // when no name is dropped.
    EXPECT_EQ(Checked(), tab->NutrientProfile()[0]);
    EXPECT_EQ(tab->NutrientProfile()[0]->data().toString(), QStringLiteral("0"));
    EXPECT_EQ(tab->NutrientMenu()->pos(), tab->mapToGlobal(QPoint(0, tab->height()))) << "just below the tab";
}

TEST_F(NutrientTabTest, ANameLikeTheEntryBeforeIsNotOfferedAndAmpersandsShow)
{
    const auto offered = OfferFirst(5);
    // The second entry now has the name of the first, so the list goes from "Nutrient 1" straight
    // to "Nutrient 3".
    offered[1]->name = QStringLiteral("Nutrient 1");
    offered[3]->name = QStringLiteral("Fat & oil");
    offered[4]->name = QStringLiteral("Fat & oil");
    tab->Init(db);
    ClickTab();
    // Qt reads a single & in an action's text as a shortcut mark; doubled, it is drawn as one
    // ampersand.
    EXPECT_EQ(MenuShows(), (QStringList{catalogue->Item(QStringLiteral("0"))->name, QStringLiteral("Nutrient 1"),
                                        QStringLiteral("Nutrient 3"), QStringLiteral("Fat && oil"),
                                        QStringLiteral("Fat && oil"), QStringLiteral("-"), QStringLiteral("Other...")}));
    tab->NutrientMenu()->close();

    // A shorter menu the next time hides the entries it does not need.
    OfferFirst(1);
    // There is no second Init: the click itself reads the catalogue again. Of the seven entries
    // shown before, four remain.
    ClickTab();
    EXPECT_EQ(MenuShows(), (QStringList{catalogue->Item(QStringLiteral("0"))->name, QStringLiteral("Nutrient 1"),
                                        QStringLiteral("-"), QStringLiteral("Other...")}));
}

TEST_F(NutrientTabTest, AChoiceFromTheMenuNamesTheNutrientPer100g)
{
    const auto offered = OfferFirst(3);
    offered[1]->ShortName = QStringLiteral("Nutrient");  // words of its name "Nutrient 2", no shorthand
    tab->Init(db);
    ClickTab();
    // Index 2 is the second nutrient offered, as the weight takes index 0.
    Choose(tab->NutrientProfile()[2]);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tab->NutrientId(), offered[1]->ID);
    EXPECT_EQ(tab->Button()->Caption(), offered[1]->ShortName);
    // The label carries two spaces after the unit; the tab's own caption, checked next, does not.
    EXPECT_EQ(tab->Label()->text(), offered[1]->ShortName + QStringLiteral(" / 100g  "));
    EXPECT_EQ(tab->Caption(), offered[1]->ShortName + QStringLiteral(" / 100g"));
    EXPECT_TRUE(tab->Label()->isVisible());
    TestSupport::SaveScreenshot(&window, QStringLiteral("NutrientTabButton"));

    ClickTab();
    EXPECT_EQ(Checked(), tab->NutrientProfile()[2]) << "the choice carries the check mark";
    tab->NutrientMenu()->close();

    tab->SetWidth(5000);
    EXPECT_FALSE(tab->Label()->isVisible()) << "a resize hides the label";
}

TEST_F(NutrientTabTest, OtherAsksTheChooserAndCancellingChangesNothing)
{
    const auto offered = OfferFirst(2);
    tab->Init(db);
    ClickTab();
    // The script still says cancelled, so the chooser is shown once and neither the nutrient nor
    // the count of changes moves.
    Choose(tab->OtherNutrientCmd());
    EXPECT_EQ(g_chooserScript.shown, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(tab->NutrientId(), 0);

    const NutrientRef& other = catalogue->Item2(4);
    g_chooserScript.cancelled = false;
    g_chooserScript.nutid = other->ID;
    ClickTab();
    Choose(tab->OtherNutrientCmd());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tab->NutrientId(), other->ID);
    // A nutrient from the chooser is named without " / 100g", unlike one chosen from the menu.
    EXPECT_EQ(tab->Caption(), other->ShortName);
    EXPECT_EQ(tab->Button()->Caption(), other->ShortName);
}

TEST_F(NutrientTabTest, TheTabEndsAtTheRightEdgeAndANarrowControlStartsBothAtTheLeft)
{
    tab->Init(db);
    tab->SetNutrientId(4);
    const QString caption = catalogue->Item2(4)->ShortName;
    // The button is as wide as its caption with six spaces after it, rounded to a whole number of
    // units. Its left edge is what remains of the 6000, so its right edge meets the tab's.
    const int32_t tabWidth = Rounding::CLng(TextWidthCtl::TextWidthIn(tab->font(), caption + QStringLiteral("      ")));
    EXPECT_DOUBLE_EQ(tab->Button()->Width(), tabWidth);
    EXPECT_DOUBLE_EQ(tab->Button()->Left(), 6000 - tabWidth);

    // 300 units are 20 pixels, less than the caption needs. Taking the button's width away would
    // give a negative left edge, so button and label both start at 0.
    tab->SetWidth(300);
    tab->SetCaption(QStringLiteral("Protein / 100g"));
    EXPECT_DOUBLE_EQ(tab->Button()->Left(), 0);
    EXPECT_EQ(tab->Label()->x(), 0);
}

TEST(CommandTabButton, TheButtonReachesThreePixelsBelowAndClicks)
{
    QWidget window;
    auto* button = new CommandTabButton(&window);
    button->Move(0, 0, 1500, 300);
    button->SetCaption(QStringLiteral("Energy"));
    window.show();
    // 1500 by 300 units are 100 by 20 pixels; the inner button is 23 high, three pixels past the
    // control's lower edge.
    EXPECT_EQ(button->Command()->geometry(), QRect(0, 0, 100, 23));
    EXPECT_EQ(button->Caption(), QStringLiteral("Energy"));
    int clicks = 0;
    QObject::connect(button, &CommandTabButton::Click, [&clicks] { ++clicks; });
    QTest::mouseClick(button->Command(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    button->DisableUI();
    EXPECT_FALSE(button->Command()->isEnabled());
}
