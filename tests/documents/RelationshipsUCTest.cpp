// The relationships pane: the tree and the where-used list sharing one
// place above the toolbar, switched by its buttons.

#include "controls/DBCC.h"
#include "controls/DocWhereUsedCtl.h"
#include "documents/RelationshipsUC.h"
#include "documents/XListCtl.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QAction>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Drives the pane on its own, with no document or surrounding window: button keys go straight to
// Toolbar_ButtonClick, and the results are read from the visibility and geometry of the two lists.
// Move, Width and Height work in twips, whereas the QWidget geometry this helper returns is in
// pixels.
QRect Geometry(const QWidget* w) { return w->geometry(); }

TEST(RelationshipsUC, PrintShowsTheTreeAndSetupTheWhereUsedListInOnePlace)
{
    RelationshipsUC pane;
    pane.Move(0, 0, 6000, 5000);
    // isVisible() is false for a child of an unshown parent, so the visibility checks need the
    // pane shown first.
    pane.show();
    pane.Toolbar_ButtonClick(QStringLiteral("Print"));
    EXPECT_TRUE(pane.Tree()->isVisible());
    EXPECT_FALSE(pane.WhereUsed()->isVisible());
    pane.Toolbar_ButtonClick(QStringLiteral("Setup"));
    EXPECT_FALSE(pane.Tree()->isVisible());
    EXPECT_TRUE(pane.WhereUsed()->isVisible());
    EXPECT_EQ(Geometry(pane.Tree()), Geometry(pane.WhereUsed()));
    // Two empty rectangles would also compare equal, so the shared place must have some height.
    EXPECT_GT(pane.Tree()->height(), 0);
    // Copy changes nothing; the keys are read in any letter case.
    pane.Toolbar_ButtonClick(QStringLiteral("Copy"));
    EXPECT_TRUE(pane.WhereUsed()->isVisible());
    pane.Toolbar_ButtonClick(QStringLiteral("PRINT"));
    EXPECT_TRUE(pane.Tree()->isVisible());
}

TEST(RelationshipsUC, TheToolbarCarriesItsSevenButtonsUnderTheLists)
{
    RelationshipsUC pane;
    pane.Move(0, 0, 6000, 5000);
    QStringList tips;
    // Order counts as well as content, and a separator would add an entry of its own.
    for (const QAction* a : pane.Toolbar()->actions())
        tips << a->property("Key").toString() + QLatin1Char('=') + a->toolTip();
    EXPECT_EQ(tips, (QStringList{QStringLiteral("Print=Print"), QStringLiteral("Setup=Printer Setup"),
                                 QStringLiteral("Copy=Copy to clipboard"), QStringLiteral("PublishToWord=Publish to Word"),
                                 QStringLiteral("Excel=Publish to Excel"),
                                 QStringLiteral("DisplayinBrowser=Publish as web page"),
                                 QStringLiteral("ScreenView=Query")}));
    EXPECT_LE(pane.Tree()->geometry().bottom(), pane.Toolbar()->geometry().top());
    // QRect::bottom() is the last row inside, top + height - 1, so a toolbar flush with the pane's
    // lower edge ends at height - 1.
    EXPECT_EQ(pane.Toolbar()->geometry().bottom(), pane.height() - 1);
}

TEST(RelationshipsUC, SetDocNoneLeavesTheWhereUsedListUnboundAndTheTreeEmpty)
{
    RelationshipsUC pane;
    pane.SetDoc(nullptr);
    EXPECT_EQ(pane.WhereUsed()->DB(), nullptr);
    EXPECT_EQ(pane.Tree()->Grid()->Grid().Rows(), 0);
    EXPECT_EQ(pane.Doc(), nullptr);
}

TEST(RelationshipsUC, APaneLowerThanItsToolbarGivesTheListsHeightZero)
{
    RelationshipsUC pane;
    // Half the toolbar's height leaves a negative remainder for the lists: at 15 twips a pixel, a
    // 30 pixel toolbar needs 450 and the pane has 225. The lists must stop at 0.
    pane.Move(0, 0, 6000, Twips::FromPixels(pane.Toolbar()->sizeHint().height()) / 2);
    EXPECT_EQ(pane.Tree()->Height(), 0);
    EXPECT_EQ(pane.WhereUsed()->Height(), 0);
    // The width is still set when no height is left: 4 pixels less than the pane, 5940 at 15 twips
    // a pixel.
    EXPECT_EQ(pane.Tree()->Width(), 6000 - 4 * Twips::PixelTwips());
}

}  // namespace
