// The graph window of the main window's document: its tabs for each kind of
// document, the tab it selects and keeps, the placement it opens at, and
// the keys that close it.

#include "reports/GraphForm.h"

#include "core/Win32API.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/ControlPlacement.h"
#include "reports/GraphWindow.h"
#include "reports/KVGraph.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives GraphForm through a document window whose database holds one document of each of four
// kinds. Refresh2 fits the tabs to the open document, chooses a tab and plots it, while a click on
// a tab also stores that tab's key for the next window. Tabs therefore have two names: the key,
// which is stored and becomes the graph mode, and the caption the user sees. Closing a window
// stores its placement in the same settings section, and the deletion follows through a deferred
// event.
constexpr int32_t kGraphRecipe = 20;
constexpr int32_t kGraphFoodRecord = 21;
constexpr int32_t kGraphTypeThree = 22;
constexpr int32_t kGraphTypeFive = 23;

// The order is that of the tabs, and kTenCaptions runs parallel to it: "MINGOAL" and "Min.Goal"
// are both at index 6.
const QStringList kTenKeys = {"EAR",    "AI",      "RDI",     "UL",   "SDTMIN",
                              "SDTMAX", "MINGOAL", "MAXGOAL", "PFCA", "PMS"};
const QStringList kTenCaptions = {"EAR",     "AI",       "RDI",      "UL",   "Min.SDT",
                                  "Max.SDT", "Min.Goal", "Max.Goal", "PFCA", "PMS"};
// A recipe keeps the last two of the ten, so its first tab is PFCA and not EAR.
const QStringList kRecipeKeys = {"PFCA", "PMS"};

// A document of the kind, based on a template of that kind of its own (a
// document takes its kind from its template).
std::function<void(MyDatabase&)> GraphDocument(int32_t id, const QString& name, int32_t docType)
{
    // Captures by copy, because the function runs after GraphDocument has returned and its
    // parameters are gone.
    return [=](MyDatabase& d) {
        // Documents 20 to 23 get templates 120 to 123, so the two ranges do not meet.
        const int32_t templateId = id + 100;
        // The template goes in before the document that refers to it, and names itself as its own
        // template.
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {templateId, name + QStringLiteral(" template"), DocumentWindowTest::kTemplatesFolder, templateId,
                   docType});
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                 "VALUES (?, ?, -1, ?, ?)"),
                  {id, name, templateId, docType});
    };
}

class GraphFormTest : public DocumentWindowTest::DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        // This only puts the documents in the database; a test chooses one with OpenDoc, and until
        // then the window has none open.
        Open({}, {GraphDocument(kGraphRecipe, QStringLiteral("Apple crumble"), 1),
                  GraphDocument(kGraphFoodRecord, QStringLiteral("Monday"), 2),
                  GraphDocument(kGraphTypeThree, QStringLiteral("Menu plan"), 3),
                  GraphDocument(kGraphTypeFive, QStringLiteral("Survey"), 5)});
    }

    // A new graph window of the test's document window.
    GraphForm* NewGraphs() { return new GraphForm(&window, &owner); }
    static QStringList Keys(const GraphForm& graphs)
    {
        QStringList keys;
        for (int i = 0; i < graphs.TabStrip()->count(); ++i)
            keys.append(graphs.TabKey(i));
        return keys;
    }
    static QStringList Captions(const GraphForm& graphs)
    {
        QStringList captions;
        for (int i = 0; i < graphs.TabStrip()->count(); ++i)
            captions.append(graphs.TabStrip()->tabText(i));
        return captions;
    }
    static QString StoredTabKey()
    {
        // The default "none" tells a key that was never stored from one stored as an empty string.
        return Win32API::GetSetting(GraphWindow::kPlacementSection, GraphForm::kCurrentTabKey, QStringLiteral("none"));
    }
    // The user clicks the tab.
    static void ClickTab(GraphForm& graphs, const QString& caption)
    {
        QTabBar* strip = graphs.TabStrip();
        for (int i = 0; i < strip->count(); ++i) {
            if (strip->tabText(i) == caption) {
                // A real click is sent, not setCurrentIndex, because storing the key belongs to
                // the user's click. The callers show the window first, so that the tabs have their
                // positions.
                QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(i).center());
                return;
            }
        }
        ADD_FAILURE() << "no tab " << caption.toStdString();
    }

    QWidget owner;
};

TEST_F(GraphFormTest, TheTabsFollowTheKindOfDocumentAndEveryKindButARecipeGetsTen)
{
    // The case without a document has to come first, as the loop opens documents but does not
    // close them.
    const struct {
        const char* name;
        int32_t document;  // -1: none open
        QStringList keys;
    } cases[] = {
        {"no document", -1, kTenKeys},
        {"food record", kGraphFoodRecord, kTenKeys},
        {"recipe", kGraphRecipe, kRecipeKeys},
        {"type 3", kGraphTypeThree, kTenKeys},
        {"type 5", kGraphTypeFive, kTenKeys},
    };
    for (const auto& c : cases) {
        if (c.document != -1)
            window.OpenDoc(c.document);
        auto* graphs = NewGraphs();
        graphs->Refresh2();
        EXPECT_EQ(Keys(*graphs), c.keys) << c.name;
        if (c.keys.size() == 10)
            EXPECT_EQ(Captions(*graphs), kTenCaptions) << c.name;
        EXPECT_EQ(graphs->TabStrip()->currentIndex(), 0) << c.name;
        // The graph's mode is the key of the selected tab, so "PFCA" for the recipe and "EAR" for
        // the others.
        EXPECT_EQ(graphs->Graph()->GraphMode(), c.keys.first()) << c.name;
        delete graphs;
    }
    // Types 3 and 5 get the ten tabs without a message to the user.
    EXPECT_EQ(messages.Count(), 0);
}

// Each tab is named by an abbreviation; its tooltip gives the words its
// graph's caption says.
TEST_F(GraphFormTest, EveryTabsAbbreviationHasItsWordsInItsTooltip)
{
    window.OpenDoc(kGraphFoodRecord);
    auto* graphs = NewGraphs();
    graphs->Refresh2();
    QStringList tips;
    // Caption and tooltip are joined so that one comparison checks the pairing, the order and the
    // number of tabs.
    for (int i = 0; i < graphs->TabStrip()->count(); ++i)
        tips << graphs->TabStrip()->tabText(i) + QLatin1Char('=') + graphs->TabStrip()->tabToolTip(i);
    EXPECT_EQ(tips, (QStringList{"EAR=Estimated Average Requirement", "AI=Adequate Intake",
                                 "RDI=Recommended Dietary Intakes", "UL=Upper Level of Intake",
                                 "Min.SDT=Suggested Dietary Target - Minimum", "Max.SDT=Suggested Dietary Target - Maximum",
                                 "Min.Goal=Minimum Goals", "Max.Goal=Maximum Goals",
                                 "PFCA=Percent Energy Derived From Protein, Fat, Carbohydrate, Alcohol",
                                 "PMS=Percent Poly, Mono, Saturated Fats"}));
    delete graphs;
}

TEST_F(GraphFormTest, AKindOfDocumentOtherThanARecipeAfterARecipeBringsTheTenTabsBack)
{
    window.OpenDoc(kGraphRecipe);
    auto* graphs = NewGraphs();
    graphs->Refresh2();
    ASSERT_EQ(Keys(*graphs), kRecipeKeys);
    // The same graph window is kept, so the next Refresh2 has to grow the strip from two tabs to
    // ten.
    window.OpenDoc(kGraphTypeThree);
    graphs->Refresh2();
    EXPECT_EQ(Keys(*graphs), kTenKeys);
    EXPECT_FALSE(WER::Terminating()) << "a type 3 document is no fault";
}

TEST_F(GraphFormTest, ARecipeAfterAFoodRecordSelectsPFCAAndKeepsTheStoredKey)
{
    window.OpenDoc(kGraphFoodRecord);
    auto* graphs = NewGraphs();
    graphs->show();
    graphs->Refresh2();
    ClickTab(*graphs, QStringLiteral("RDI"));
    EXPECT_EQ(graphs->SelectedTabKey(), QStringLiteral("RDI"));
    EXPECT_EQ(StoredTabKey(), QStringLiteral("RDI"));

    window.OpenDoc(kGraphRecipe);
    // The selected RDI is not among a recipe's tabs, so the selection falls back to the first of
    // them, PFCA. The stored key must survive this, or the user's choice would be lost after a
    // look at a recipe.
    graphs->Refresh2();
    EXPECT_EQ(Keys(*graphs), kRecipeKeys);
    EXPECT_EQ(graphs->SelectedTabKey(), QStringLiteral("PFCA"));
    EXPECT_EQ(graphs->Graph()->GraphMode(), QStringLiteral("PFCA"));
    EXPECT_EQ(StoredTabKey(), QStringLiteral("RDI")) << "only the user's click stores a key";
}

TEST_F(GraphFormTest, ANewWindowSelectsTheStoredKeyMatchedExactly)
{
    // The stored text is compared with the keys and letter case counts: "MINGOAL" finds its tab,
    // whereas "mingoal" and an empty string find none and leave the first tab selected.
    const struct {
        const char* stored;
        const char* selected;
        const char* caption;
    } cases[] = {
        {"MINGOAL", "Min.Goal", "Minimum Goals"},
        {"mingoal", "EAR", "Estimated Average Requirement"},
        {"", "EAR", "Estimated Average Requirement"},
    };
    window.OpenDoc(kGraphFoodRecord);
    for (const auto& c : cases) {
        // Stored before the window exists, so that the new window finds it.
        Win32API::SaveSetting(GraphWindow::kPlacementSection, GraphForm::kCurrentTabKey, QString::fromLatin1(c.stored));
        auto* graphs = NewGraphs();
        graphs->Refresh2();
        const int index = graphs->TabStrip()->currentIndex();
        EXPECT_EQ(graphs->TabStrip()->tabText(index), QString::fromLatin1(c.selected)) << c.stored;
        EXPECT_EQ(graphs->Graph()->ui().GraphLabel->text(), QString::fromLatin1(c.caption)) << c.stored;
        delete graphs;
    }
}

TEST_F(GraphFormTest, RefreshingTwiceForOneFoodRecordRebuildsNothing)
{
    window.OpenDoc(kGraphFoodRecord);
    auto* graphs = NewGraphs();
    graphs->show();
    graphs->Refresh2();
    ClickTab(*graphs, QStringLiteral("UL"));
    // Both spies start after the click, so its tab change and plot are not counted. The tabs must
    // stay untouched for an unchanged kind of document, while the graph is drawn again on each
    // refresh.
    QSignalSpy changes(graphs->TabStrip(), &QTabBar::currentChanged);
    QSignalSpy plotted(graphs->Graph(), &KVGraph::Plotted);
    graphs->Refresh2();
    graphs->Refresh2();
    EXPECT_EQ(changes.count(), 0) << "no tab removed, added or reselected";
    EXPECT_EQ(graphs->SelectedTabKey(), QStringLiteral("UL"));
    EXPECT_EQ(plotted.count(), 2) << "each refresh plots";
}

TEST_F(GraphFormTest, ClickingATabStoresItsKeyAndPlotsItOnce)
{
    // No document is opened: the ten tabs are there all the same, and a click on one still stores
    // and plots.
    auto* graphs = NewGraphs();
    graphs->show();
    graphs->Refresh2();
    QSignalSpy plotted(graphs->Graph(), &KVGraph::Plotted);
    ClickTab(*graphs, QStringLiteral("Max.SDT"));
    EXPECT_EQ(StoredTabKey(), QStringLiteral("SDTMAX"));
    EXPECT_EQ(graphs->Graph()->GraphMode(), QStringLiteral("SDTMAX"));
    EXPECT_EQ(graphs->Graph()->ui().GraphLabel->text(), QStringLiteral("Suggested Dietary Target - Maximum"));
    // The click also changes the current tab; the two together must lead to a single plot.
    EXPECT_EQ(plotted.count(), 1);
}

TEST(GraphFormPlacement, WithNothingStoredTheWindowSitsInTheLowerRightCorner)
{
    // In these rows the left edge is the screen's width less the window's less 400, and the top is
    // the screen's height less the window's less 600, neither going below 0. For 19200 by 10800
    // that is 19200 - 11520 - 400 = 7280 and 10800 - 7200 - 600 = 3000. For 11520 by 7200 both
    // would be negative and become 0.
    const struct {
        QSizeF screen;
        QRect placement;  // left, top, width, height (twips)
    } cases[] = {
        {QSizeF(9600, 7200), QRect(2000, 0, 7200, 7200)},
        {QSizeF(9600, 6000), QRect(2000, 900, 7200, 4500)},
        {QSizeF(19200, 10800), QRect(7280, 3000, 11520, 7200)},
        {QSizeF(11520, 7200), QRect(0, 0, 11520, 7200)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GraphForm::DefaultPlacement(c.screen), c.placement) << c.screen.width() << "x" << c.screen.height();
}

TEST_F(GraphFormTest, F7OrEscapeClosesTheWindowWhereverTheFocusIsAndItsPlaceIsKept)
{
    // The key has to come without a modifier: F7 closes the window, Shift+F7 and Ctrl+F7 do not.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {
        {"F7", Qt::Key_F7, Qt::NoModifier, true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
        {"Shift+F7", Qt::Key_F7, Qt::ShiftModifier, false},
        {"Ctrl+F7", Qt::Key_F7, Qt::ControlModifier, false},
    };
    // Moves on by 20 for each window that closes, so the place stored by F7 (30) cannot satisfy
    // the check for Escape (50).
    int left = 30;
    for (const auto& c : cases) {
        QPointer<GraphForm> graphs = NewGraphs();
        QSignalSpy unloaded(graphs.data(), &CompanionWindow::Unloaded);
        graphs->show();
        graphs->Refresh2();
        graphs->move(left, 40);
        graphs->resize(500, 360);
        // Sent to the tab strip and not to the window, since the keys must work while a child has
        // the focus.
        QTest::keyClick(graphs->TabStrip(), c.key, c.modifiers);
        EXPECT_EQ(unloaded.count(), c.closes ? 1 : 0) << c.name;
        // A window that stayed open is deleted here, and the placement checks are skipped because
        // it was not closed.
        if (!c.closes) {
            delete graphs;
            continue;
        }
        // Delivers the pending deletion, without which the pointer would not be null yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(graphs.isNull()) << c.name;
        const auto stored = [](const char* name) {
            return Win32API::GetLongSetting(GraphWindow::kPlacementSection, QString::fromLatin1(name), -1);
        };
        // Stored in twips, 15 to the pixel: 500 by 360 pixels become 7500 by 5400.
        EXPECT_EQ(stored("Width"), 500 * 15) << c.name;
        EXPECT_EQ(stored("Height"), 360 * 15) << c.name;
        EXPECT_EQ(stored("Left"), left * 15) << c.name;
        // Neither shown nor refreshed, so the stored placement must already be applied by the
        // constructor. It leaves scope, and so its parent, at the end of this pass.
        GraphForm next(&window, &owner);
        EXPECT_EQ(next.size(), QSize(500, 360)) << c.name << ": the next window opens where it was";
        EXPECT_EQ(next.pos().x(), left) << c.name;
        left += 20;
    }
}

TEST_F(GraphFormTest, TheGraphFillsTheTabStripAndNothingGoesNegativeInATinyWindow)
{
    auto* graphs = NewGraphs();
    graphs->resize(600, 400);
    graphs->show();
    graphs->Refresh2();
    // 600 pixels are 9000 twips; with 45 left free on either side the strip is 8910 wide.
    const double width = 600 * 15.0;
    EXPECT_DOUBLE_EQ(ControlPlacement::Left(graphs->TabStrip()), 45.0);
    EXPECT_DOUBLE_EQ(ControlPlacement::Width(graphs->TabStrip()), width - 90);
    EXPECT_GT(graphs->TabStrip()->height(), 0) << "the row of tabs shows";
    // The strip takes the height its own size hint asks for, and the graph gets the rest.
    EXPECT_EQ(graphs->TabStrip()->height(), graphs->TabStrip()->sizeHint().height());
    const double tabsBottom = ControlPlacement::Top(graphs->TabStrip()) + ControlPlacement::Height(graphs->TabStrip());
    EXPECT_DOUBLE_EQ(graphs->Graph()->Top(), tabsBottom);
    // The graph ends 45 above the window's lower edge: 6000 - 45 = 5955 twips.
    EXPECT_DOUBLE_EQ(graphs->Graph()->Top() + graphs->Graph()->Height(), 400 * 15.0 - 45);
    EXPECT_EQ(graphs->Notice(), QString()) << "the window shows its graph, no notice";

    // 4 pixels are 60 twips, and less the 90 for both margins the width would be -30. The sizes
    // must stop at 0 instead.
    graphs->resize(4, 4);
    EXPECT_EQ(ControlPlacement::Width(graphs->TabStrip()), 0.0);
    EXPECT_EQ(graphs->Graph()->Width(), 0.0);
    EXPECT_EQ(graphs->Graph()->Height(), 0.0);
}

TEST_F(GraphFormTest, AClosedWindowTellsItsOwnerOnceAndIsGone)
{
    QPointer<GraphForm> graphs = NewGraphs();
    EXPECT_EQ(graphs->windowTitle(), QStringLiteral("Graphs"));
    EXPECT_EQ(graphs->objectName(), QStringLiteral("GraphForm"));
    // It has a parent and is still a window of its own, not a widget drawn inside its owner.
    EXPECT_TRUE(graphs->isWindow());
    EXPECT_EQ(graphs->parentWidget(), &owner);
    EXPECT_TRUE(graphs->windowFlags().testFlag(Qt::Tool));
    QSignalSpy unloaded(graphs.data(), &CompanionWindow::Unloaded);
    graphs->show();
    graphs->Refresh2();
    TestSupport::SaveScreenshot(graphs, QStringLiteral("GraphFormTenTabs"));
    EXPECT_TRUE(graphs->close());
    // The object still exists here because its deletion is deferred, so a second close can reach
    // it; it must not announce the closing again.
    graphs->close();
    EXPECT_EQ(unloaded.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(graphs.isNull()) << "a closed window is gone; the next use makes a new one";
}

TEST_F(GraphFormTest, DisableUIDisablesTheWindowAndItsGraph)
{
    auto* graphs = NewGraphs();
    graphs->Refresh2();
    graphs->DisableUI();
    // Qt reports a child of a disabled widget as disabled too, so the strip and the graph follow
    // the window.
    EXPECT_FALSE(graphs->isEnabled());
    EXPECT_FALSE(graphs->TabStrip()->isEnabled());
    EXPECT_FALSE(graphs->Graph()->isEnabled());
    delete graphs;
}

}  // namespace
