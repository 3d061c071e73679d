// The where-used tree and its window on copies of the food database
// template: what the tree holds for a key, its limits on deep and large
// structures, the deferred rebuilds, opening nodes, and the window's
// caption and placement.

#include "controls/DocWhereUsedCtl.h"
#include "controls/WhereUsedFrm.h"

#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/OpenFoodDatabaseTest.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// The template's recipe template, whose documents show picture 2.
constexpr int32_t kRecipeTemplate = 2;
constexpr int32_t kFolder = 7;

class DocWhereUsedCtlTest : public TestSupport::OpenFoodDatabaseTest
{
protected:
    void TearDown() override
    {
        ctl.reset();
        OpenFoodDatabaseTest::TearDown();
    }

    // A template copy with a folder and whatever fill adds, bound to a tree.
    void Open(const std::function<void(MyDatabase&)>& fill)
    {
        const QString path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("whereused"), [&](MyDatabase& d) {
            d.BeginTrans();
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (7, 'Recipes')"));
            fill(d);
            d.CommitTrans();
        });
        ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
        ctl = std::make_unique<DocWhereUsedCtl>();
        ctl->resize(300, 400);
        ctl->show();
        ctl->SetDB(&control);
    }

    // Writes the key and runs the deferred rebuild.
    void Search(const QString& key)
    {
        ctl->SetSearchFoodID(key);
        ctl->Timer_Timer();
    }

    static void AddDocument(MyDatabase& d, int32_t id, const QString& name)
    {
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                                 "VALUES (?, ?, ?, ?, 1, 2)"),
                  {id, name, kFolder, kRecipeTemplate});
    }
    // A food-item row of document user that uses document used.
    static void AddUse(MyDatabase& d, int32_t user, int32_t used, const QVariant& qty = QVariant(), int seq = 1)
    {
        d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (?, ?, ?, ?)"),
                  {user, seq, used, qty});
    }

    // 600 documents "Dish 001"... use the root "Base" (100); the last of
    // them is used by "Menu" (5000).
    static void AddSixHundredUsers(MyDatabase& d)
    {
        AddDocument(d, 100, QStringLiteral("Base"));
        for (int i = 1; i <= 600; ++i) {
            AddDocument(d, 1000 + i, QStringLiteral("Dish %1").arg(i, 3, 10, QLatin1Char('0')));
            AddUse(d, 1000 + i, 100);
        }
        AddDocument(d, 5000, QStringLiteral("Menu"));
        AddUse(d, 5000, 1600);
    }

    QTreeWidgetItem* Root() const { return ctl->Docs()->topLevelItem(0); }
    static QStringList ChildTexts(const QTreeWidgetItem* node)
    {
        QStringList texts;
        for (int i = 0; i < node->childCount(); ++i)
            texts.append(node->child(i)->text(0));
        return texts;
    }
    static QTreeWidgetItem* ChildNamed(QTreeWidgetItem* node, const QString& text)
    {
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->text(0) == text)
                return node->child(i);
        return nullptr;
    }

    std::unique_ptr<DocWhereUsedCtl> ctl;
};

TEST_F(DocWhereUsedCtlTest, NoKeyGivesAnEmptyVisibleTreeWithoutUpdateComplete)
{
    Open([](MyDatabase& d) { AddDocument(d, 100, QStringLiteral("APPLE PIE")); });
    for (const QString& key : {QString(), QStringLiteral("-1")}) {
        Search(QStringLiteral("100"));
        QSignalSpy complete(ctl.get(), &DocWhereUsedCtl::UpdateComplete);
        Search(key);
        EXPECT_EQ(ctl->Count(), 0) << key.toStdString();
        EXPECT_TRUE(ctl->Docs()->isVisible()) << key.toStdString();
        EXPECT_EQ(complete.count(), 0) << key.toStdString();
    }
}

TEST_F(DocWhereUsedCtlTest, WithoutADatabaseTheTreeStaysEmpty)
{
    DocWhereUsedCtl alone;
    QSignalSpy complete(&alone, &DocWhereUsedCtl::UpdateComplete);
    alone.SetSearchFoodID(QStringLiteral("100"));
    alone.Timer_Timer();
    DBCC unbound;
    alone.SetDB(&unbound);
    alone.Refresh();
    EXPECT_EQ(alone.Count(), 0);
    EXPECT_EQ(complete.count(), 0);
}

TEST_F(DocWhereUsedCtlTest, AnUnusedRecipeShowsTheRootAlone)
{
    Open([](MyDatabase& d) { AddDocument(d, 100, QStringLiteral("APPLE PIE")); });
    QSignalSpy complete(ctl.get(), &DocWhereUsedCtl::UpdateComplete);
    Search(QStringLiteral("100"));
    EXPECT_EQ(ctl->Count(), 1);
    EXPECT_EQ(Root()->text(0), QStringLiteral("Apple pie is used in:"));
    EXPECT_EQ(complete.count(), 1);
    EXPECT_FALSE(ctl->NotifyMsg()->isVisible());
}

TEST_F(DocWhereUsedCtlTest, RowsShowEachUseWithItsQuantity)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Pastry"));
        AddDocument(d, 200, QStringLiteral("Apple pie"));
        AddDocument(d, 300, QStringLiteral("Quiche"));
        AddDocument(d, 400, QStringLiteral("Tart"));
        AddUse(d, 200, 100, QStringLiteral("250"), 1);
        AddUse(d, 200, 100, QStringLiteral("100"), 2);
        AddUse(d, 300, 100, QVariant(), 1);
        AddUse(d, 400, 100, QStringLiteral("  "), 1);
    });
    Search(QStringLiteral("100"));
    EXPECT_EQ(ChildTexts(Root()), (QStringList{QStringLiteral("Apple pie  [100]"), QStringLiteral("Apple pie  [250]"),
                                               QStringLiteral("Quiche"), QStringLiteral("Tart")}));
    EXPECT_EQ(ctl->Count(), 5);
}

TEST_F(DocWhereUsedCtlTest, AFoodOfADataSourceShowsEachDocumentOncePerQuantityAndOpensNothing)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 200, QStringLiteral("Apple pie"));
        for (const auto& [seq, qty] : {std::pair{1, "100"}, std::pair{2, "100"}, std::pair{3, "50"}})
            d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, Qty) VALUES (200, ?, 345, 12, ?)"),
                      {seq, QString::fromLatin1(qty)});
    });
    Search(QStringLiteral("12:345"));
    EXPECT_EQ(ChildTexts(Root()), (QStringList{QStringLiteral("Apple pie  [100]"), QStringLiteral("Apple pie  [50]")}));
    QSignalSpy opened(ctl.get(), &DocWhereUsedCtl::OpenDocument);
    Root()->setSelected(true);
    ctl->OpenSelected();
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(DocWhereUsedCtlTest, AChildNamedAsItsParentIsNotFollowed)
{
    // A recipe that holds itself: its own row under the root, and that
    // row's own use of it stops at once.
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Stock"));
        AddUse(d, 100, 100);
    });
    Search(QStringLiteral("100"));
    ASSERT_EQ(Root()->childCount(), 1);
    QTreeWidgetItem* child = Root()->child(0);
    EXPECT_EQ(child->text(0), QStringLiteral("Stock"));
    ASSERT_EQ(child->childCount(), 1);
    EXPECT_EQ(child->child(0)->text(0), QStringLiteral("Stock..."));
    EXPECT_EQ(child->child(0)->childCount(), 0);
}

TEST_F(DocWhereUsedCtlTest, AChainOf25NestedRecipesStops21LevelsBelowTheRoot)
{
    Open([](MyDatabase& d) {
        for (int i = 1; i <= 25; ++i) {
            AddDocument(d, 100 + i, QStringLiteral("Level %1").arg(i));
            if (i > 1)
                AddUse(d, 100 + i, 100 + i - 1);
        }
    });
    Search(QStringLiteral("101"));
    int depth = 0;
    QTreeWidgetItem* node = Root();
    while (node->childCount() > 0) {
        node = node->child(0);
        ++depth;
    }
    EXPECT_EQ(depth, 21);
    EXPECT_EQ(node->text(0), QStringLiteral("Level 22"));
    EXPECT_EQ(ctl->Count(), 22);
}

TEST_F(DocWhereUsedCtlTest, Past500NodesChildrenWaitBehindAPlaceholder)
{
    // The last user of the root is used by a further document, which a
    // third one uses in turn.
    Open([](MyDatabase& d) {
        AddSixHundredUsers(d);
        AddDocument(d, 5001, QStringLiteral("Week"));
        AddUse(d, 5001, 5000);
    });
    Search(QStringLiteral("100"));
    ASSERT_EQ(Root()->childCount(), 600);
    int placeholders = 0;
    for (int i = 0; i < Root()->childCount(); ++i)
        if (Root()->child(i)->childCount() == 1 && Root()->child(i)->child(0)->text(0) == DocWhereUsedCtl::kPlaceholder)
            ++placeholders;
    // The 500th child makes 501 nodes: it and every later one wait.
    EXPECT_EQ(placeholders, 101);
    EXPECT_EQ(ChildTexts(ChildNamed(Root(), QStringLiteral("Dish 499"))), QStringList());

    QTreeWidgetItem* last = ChildNamed(Root(), QStringLiteral("Dish 600"));
    ASSERT_NE(last, nullptr);
    last->setExpanded(true);
    EXPECT_EQ(ChildTexts(last), QStringList{QStringLiteral("Menu")});
    EXPECT_EQ(ChildTexts(last->child(0)), QStringList{QStringLiteral("Week")});
    EXPECT_TRUE(last->child(0)->isExpanded());
}

TEST_F(DocWhereUsedCtlTest, OpeningAPlaceholderLoadsItsParent)
{
    Open([](MyDatabase& d) { AddSixHundredUsers(d); });
    Search(QStringLiteral("100"));
    QTreeWidgetItem* last = ChildNamed(Root(), QStringLiteral("Dish 600"));
    ASSERT_NE(last, nullptr);
    const int32_t before = ctl->Count();
    QSignalSpy opened(ctl.get(), &DocWhereUsedCtl::OpenDocument);
    last->child(0)->setSelected(true);
    ctl->OpenSelected();
    EXPECT_EQ(ChildTexts(last), QStringList{QStringLiteral("Menu")});
    EXPECT_EQ(ctl->Count(), before);
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(DocWhereUsedCtlTest, EnterOnAWaitingNodeOpensItsDocumentAndLoadsItsUsers)
{
    Open([](MyDatabase& d) { AddSixHundredUsers(d); });
    Search(QStringLiteral("100"));
    QTreeWidgetItem* last = ChildNamed(Root(), QStringLiteral("Dish 600"));
    ASSERT_NE(last, nullptr);
    QSignalSpy opened(ctl.get(), &DocWhereUsedCtl::OpenDocument);
    last->setSelected(true);
    QTest::keyClick(ctl->Docs(), Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toInt(), 1600);
    EXPECT_EQ(ChildTexts(last), QStringList{QStringLiteral("Menu")});
}

TEST_F(DocWhereUsedCtlTest, WritingAShownKeyChangesNothing)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Pastry"));
        AddDocument(d, 200, QStringLiteral("Apple pie"));
        AddUse(d, 200, 100);
    });
    Search(QStringLiteral("100"));
    // A document of the tree, as the host writes back the one opened.
    ctl->SetSearchFoodID(QStringLiteral("200"));
    EXPECT_FALSE(ctl->IsRefreshScheduled());
    EXPECT_EQ(ctl->SearchFoodID(), QStringLiteral("100"));
    EXPECT_EQ(ctl->Count(), 2);

    // The shown key in other letters.
    DocWhereUsedCtl alone;
    alone.SetSearchFoodID(QStringLiteral("1e2"));
    alone.SetSearchFoodID(QStringLiteral("1E2"));
    EXPECT_EQ(alone.SearchFoodID(), QStringLiteral("1e2"));
}

TEST_F(DocWhereUsedCtlTest, AChangedDocumentEmptiesTheTreeAndRebuildsIt50msLater)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Pastry"));
        AddDocument(d, 200, QStringLiteral("Apple pie"));
        AddDocument(d, 999, QStringLiteral("Unrelated"));
        AddUse(d, 200, 100);
    });
    Search(QStringLiteral("100"));
    AppEvents::Instance().AdviseDocumentChanged(999);
    EXPECT_EQ(ctl->Count(), 0);
    EXPECT_TRUE(ctl->IsRefreshScheduled());
    EXPECT_EQ(ctl->findChild<QTimer*>(QStringLiteral("Timer"))->interval(), 50);
    ctl->Timer_Timer();
    EXPECT_EQ(ChildTexts(Root()), QStringList{QStringLiteral("Apple pie")});
}

TEST_F(DocWhereUsedCtlTest, OpeningANodeRaisesItsDocument)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Pastry"));
        AddDocument(d, 200, QStringLiteral("Apple pie"));
        AddUse(d, 200, 100);
    });
    Search(QStringLiteral("100"));
    QSignalSpy opened(ctl.get(), &DocWhereUsedCtl::OpenDocument);
    QTest::keyClick(ctl->Docs(), Qt::Key_Return);
    EXPECT_EQ(opened.count(), 0);
    Root()->child(0)->setSelected(true);
    EXPECT_EQ(ctl->docid(), QVariant(QStringLiteral("200")));
    EXPECT_EQ(ctl->DocName(), QStringLiteral("Apple pie"));
    QTest::keyClick(ctl->Docs(), Qt::Key_Return);
    ctl->OpenCmd()->trigger();
    ctl->Docs()->clearSelection();
    Root()->setSelected(true);
    ctl->OpenSelected();
    ASSERT_EQ(opened.count(), 3);
    EXPECT_EQ(opened.at(0).at(0).toInt(), 200);
    EXPECT_EQ(opened.at(1).at(0).toInt(), 200);
    EXPECT_EQ(opened.at(2).at(0).toInt(), 100);
}

TEST_F(DocWhereUsedCtlTest, SearchDocIDIsRetired)
{
    DocWhereUsedCtl alone;
    EXPECT_THROW(alone.SetSearchDocID(100), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("DWU872872387"))) << WER::Signature().toStdString();
}

TEST_F(DocWhereUsedCtlTest, ListScreenshot)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Shortcrust pastry"));
        AddDocument(d, 200, QStringLiteral("Apple pie"));
        AddDocument(d, 300, QStringLiteral("Quiche Lorraine"));
        AddDocument(d, 400, QStringLiteral("Sunday lunch"));
        AddUse(d, 200, 100, QStringLiteral("250"));
        AddUse(d, 300, 100, QStringLiteral("180"));
        AddUse(d, 400, 200, QStringLiteral("1"));
    });
    Search(QStringLiteral("100"));
    TestSupport::SaveScreenshot(ctl.get(), QStringLiteral("where-used-list"));
}

// ---- The window ------------------------------------------------------------------

TEST_F(DocWhereUsedCtlTest, WindowCaptionNamesTheDocumentOnceBound)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Apple pie"));
        AddDocument(d, 200, QStringLiteral("Sunday lunch"));
        AddUse(d, 200, 100, QStringLiteral("1"));
    });
    {
        WhereUsedFrm unbound;
        unbound.SetSearchDocID(100);
        EXPECT_EQ(unbound.windowTitle(), QStringLiteral("Where Used"));
    }
    auto* window = new WhereUsedFrm;
    QSignalSpy opened(window, &WhereUsedFrm::OpenDocument);
    window->SetDB(&control);
    window->SetSearchDocID(100);
    window->List()->Timer_Timer();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Where Used (Apple pie)"));
    ASSERT_EQ(window->List()->Count(), 2);
    EXPECT_EQ(window->List()->Docs()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Sunday lunch  [1]"));
    window->List()->Docs()->topLevelItem(0)->child(0)->setSelected(true);
    window->List()->OpenSelected();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toInt(), 200);
    TestSupport::SaveScreenshot(window, QStringLiteral("where-used-window"));
    window->close();
}

TEST_F(DocWhereUsedCtlTest, WindowClosingKeepsItsPlacementForTheNext)
{
    auto* first = new WhereUsedFrm;
    QSignalSpy closed(first, &WhereUsedFrm::Closed);
    first->show();
    first->move(40, 50);
    first->resize(333, 444);
    const QPoint position = first->pos();
    const QSize size = first->size();
    first->close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(Win32API::GetSetting(WhereUsedFrm::kPlacementSection, QStringLiteral("Width"), QString()).isEmpty());

    WhereUsedFrm second;
    EXPECT_EQ(second.size(), size);
    EXPECT_EQ(second.pos(), position);
}

TEST_F(DocWhereUsedCtlTest, WindowSmallerThanItsMarginsGivesTheListNoSize)
{
    WhereUsedFrm window;
    window.show();
    window.resize(3, 3);
    EXPECT_EQ(window.List()->width(), 0);
    EXPECT_EQ(window.List()->height(), 0);
}

}  // namespace
