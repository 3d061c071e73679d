// Text whole where there is room, and where there is not, cut with its
// whole text in a tooltip, as a person meets it at a laptop's size: the
// analysis pane's basis tabs, the names of the documents list, and the
// where-used tree under it. What counts as cut is measured here with the
// control's own font, apart from the program's reckoning.

#include "MainWinSampleFixture.h"

#include "controls/DocWhereUsedCtl.h"
#include "controls/KVTabStrip.h"
#include "panes/Summaries2.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "support/QStringPrinting.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {

class CutTextTipsTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1280, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The tooltip the pointer resting at the point of the widget shows.
    static QString TipAt(QWidget* widget, const QPoint& at)
    {
        QToolTip::hideText();
        QHelpEvent rest(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // How far the item's text, after its icon, reaches past what the view
    // shows of it (pixels; less than 0 where it ends inside). The style's
    // margins about the icon and text are a few pixels: an item within
    // kUnsure of the edge is judged by neither side.
    static int Overrun(const QAbstractItemView* view, const QModelIndex& index)
    {
        const QRect item = view->visualRect(index);
        const int icon = index.data(Qt::DecorationRole).isValid() ? view->iconSize().width() + 4 : 0;
        const int text = QFontMetrics(view->font()).horizontalAdvance(index.data().toString());
        return item.left() + icon + text - std::min(item.right(), view->viewport()->width());
    }
    static constexpr int kUnsure = 10;
};

// The basis tabs of the apple pie's analysis pane read whole: the pane has
// room for them at this size; each tab's tooltip says the basis in words.
TEST_F(CutTextTipsTest, TheAnalysisPanesBasisTabsReadWholeWithTheBasisInTheirTooltip)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    if (!Doc().ShowSummary())
        window->Command(QStringLiteral("AnalysesPaneCmd"))->trigger();
    QApplication::processEvents();
    Summaries2* pane = Doc().ui().Summaries;
    ASSERT_TRUE(pane && pane->isVisible());
    QTabBar* tabs = pane->BasisTabs()->Tabs();
    ASSERT_TRUE(QTest::qWaitFor([tabs] { return tabs->count() >= 3; }, 3000)) << "the pane's bases";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CutTextTips-BasisTabs"));
    const QFontMetrics metrics(tabs->font());
    const struct {
        const char* caption;
        const char* tip;
    } bases[] = {{"Serve", "Per serve"}, {"100g", "Per 100 g"}, {"1MJ", "Per megajoule of energy"}, {"Total", "Total of all the rows"}};
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        EXPECT_GE(tabs->tabRect(i).width(), metrics.horizontalAdvance(tabs->tabText(i)))
            << "the caption whole in its tab";
        for (const auto& basis : bases)
            if (tabs->tabText(i) == QLatin1String(basis.caption))
                EXPECT_EQ(TipAt(tabs, tabs->tabRect(i).center()), QString::fromLatin1(basis.tip));
    }
}

// A name the documents list cuts at the pane's edge reads whole in the
// tooltip, above its place in the list; one it shows whole keeps the place alone.
TEST_F(CutTextTipsTest, ADocumentsNameTheListCutsReadsWholeInItsTooltip)
{
    auto* list = window->findChild<DocumentsView*>();
    ASSERT_NE(list, nullptr);
    QAbstractItemView* docs = list->Docs();
    ASSERT_TRUE(docs->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([docs] { return docs->model()->rowCount() > 0; }, 3000)) << "the list is filled";
    int cut = 0;
    int whole = 0;
    for (int row = 0; row < docs->model()->rowCount() && docs->visualRect(docs->model()->index(row, 0)).bottom() <
                                                             docs->viewport()->height();
         ++row) {
        const QModelIndex index = docs->model()->index(row, 0);
        const QPoint at = docs->visualRect(index).center();
        QMouseEvent move(QEvent::MouseMove, at, docs->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(docs->viewport(), &move);
        const QString place = QStringLiteral("%1 of %2").arg(row + 1).arg(docs->model()->rowCount());
        const int overrun = Overrun(docs, index);
        if (overrun > kUnsure) {
            ++cut;
            EXPECT_EQ(docs->toolTip(), index.data().toString() + QLatin1Char('\n') + place);
        } else if (overrun < -kUnsure) {
            ++whole;
            EXPECT_EQ(docs->toolTip(), place);
        }
    }
    EXPECT_GT(cut, 0) << "the sample's long food names are cut in the list";
    EXPECT_GT(whole, 0);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CutTextTips-Documents"));
}

// The where-used tree of the milk, which recipes and records use: a node it
// cuts at the pane's edge reads whole in its tooltip.
TEST_F(CutTextTipsTest, AWhereUsedNodeThePaneCutsReadsWholeInItsTooltip)
{
    auto* view = window->findChild<DBView*>();
    ASSERT_NE(view, nullptr);
    auto* whereUsed = view->findChild<DocWhereUsedCtl*>();
    ASSERT_NE(whereUsed, nullptr);
    const int32_t milk = window->DB()->docid(QStringLiteral("Milk,whole,3.25% milkfat,with added vitamin d"));
    ASSERT_GT(milk, 0);
    whereUsed->SetSearchFoodID(QString::number(milk));
    QTreeWidget* tree = whereUsed->Docs();
    ASSERT_TRUE(QTest::qWaitFor([tree] { return tree->topLevelItemCount() > 0; }, 3000));
    tree->expandAll();
    whereUsed->show();
    QApplication::processEvents();
    int cut = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QModelIndex index = tree->indexFromItem(*it);
        const QRect rect = tree->visualRect(index);
        if (rect.isEmpty() || rect.top() >= tree->viewport()->height())
            continue;
        const QString tip = TipAt(tree->viewport(), QPoint(std::min(rect.center().x(), tree->viewport()->width() - 2),
                                                           rect.center().y()));
        const int overrun = Overrun(tree, index);
        if (overrun > kUnsure) {
            ++cut;
            EXPECT_EQ(tip, (*it)->text(0));
        } else if (overrun < -kUnsure) {
            EXPECT_TRUE(tip.isEmpty()) << tip.toStdString();
        }
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CutTextTips-WhereUsed"));
    EXPECT_GT(cut, 0) << "the pane is narrower than the milk's users' names";
}

}  // namespace
