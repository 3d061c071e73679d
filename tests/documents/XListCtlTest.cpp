// The food/ingredient tree: its rows made from hand-built compositions (names,
// values, colours, depth, "na" below overridden values), and the tree of a
// document window over a small food database with an apple pie: which
// document it shows, when it rebuilds and what a double click opens.

#include "docmodel/DocumentDatabase.h"
#include "nutrition/CompositionTestSupport.h"
#include "panes/CatalogueIds.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/AppEvents.h"
#include "core/GlobalX.h"
#include "documents/KalorvaneCC1.h"
#include "documents/XListCtl.h"
#include "documents/XListCtlModel.h"
#include "documents/XListFrm.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/XList.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int32_t kTreeCol = XListCtlModel::kTreeCol;
constexpr int32_t kValueCol = XListCtlModel::kValueCol;
using CatalogueIds::kFat;
using CalcFunctions::kUnknown;

// Nutrients start at zero, so a protein value that a test never sets reads "0.000" and not the "?"
// of an unknown one. Without a key the node has no food id, which the naming and picture cases
// depend on.
CompositionRef Node(const QString& label, float weight, const QString& key = QString())
{
    auto c = std::make_shared<Composition>();
    c->SetNutrients2Zero();
    c->SetWeight(weight);
    c->SetLabel(label);
    c->SetFoodid(key);
    return c;
}

// Files child under parent whatever the collecting switches say.
CompositionRef Under(const CompositionRef& parent, const CompositionRef& child)
{
    // The list and the caller share one object, so a test can file a child first and set its
    // nutrients on the returned reference afterwards.
    parent->xlist2(0)->Append(child);
    return child;
}

// Row 0 is the header and is left out, so entry 0 of the result belongs to grid row 1, the root. A
// grid with no rows, or with the header alone, gives an empty list.
QStringList Column(const GridModel& grid, int32_t col)
{
    QStringList texts;
    for (int32_t row = 1; row < grid.Rows(); ++row)
        texts << grid.TextMatrix(row, col);
    return texts;
}

// ---- The rows, from compositions ----

class XListTreeRows : public NutritionTest::CompositionFixture
{
protected:
    GridModel grid;
    XListCtlModel model{grid};

    void SetUp() override
    {
        CompositionFixture::SetUp();
        model.ResetLayout(GridModel::kNoColour);
    }
};

TEST_F(XListTreeRows, NestingStopsAtLevelTwenty)
{
    const CompositionRef root = Node(QStringLiteral("Level 0"), 100);
    CompositionRef parent = root;
    // The chain runs to level 25, five past the cut. Levels 0 to 20 make 21 rows, and since each
    // parent has a single child, grid row r holds level r - 1.
    for (int level = 1; level <= 25; ++level)
        parent = Under(parent, Node(QStringLiteral("Level %1").arg(level), 100));
    model.Build(root);
    ASSERT_EQ(grid.Rows(), 1 + 21);
    for (int32_t row = 1; row < grid.Rows(); ++row)
        EXPECT_EQ(grid.RowOutlineLevel(row), row - 1);
    EXPECT_EQ(grid.TextMatrix(21, kTreeCol), QStringLiteral("Level 20"));
}

TEST_F(XListTreeRows, NamesOfRootAndNodes)
{
    struct Case {
        const char* reason;
        QString label;
        QString key;
        bool isRoot;
        QString expected;
    };
    // With neither label nor key, the root still reads "<Unknown: >" while a node reads a plain
    // "?". A node with a key that nothing names shows the bracketed form with that key. Only the
    // root's text ends in "is composed from:".
    const Case cases[] = {
        {"a root in capitals", QStringLiteral("APPLE PIE"), QString(), true,
         QStringLiteral("Apple pie is composed from:")},
        {"a nameless root without a food id", QString(), QString(), true,
         QStringLiteral("<Unknown: > is composed from:")},
        {"a nameless node without a food id", QString(), QString(), false, QStringLiteral("?")},
        {"a nameless node whose id nothing names", QString(), QStringLiteral("77"), false,
         QStringLiteral("<Unknown: 77>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const CompositionRef root = Node(c.isRoot ? c.label : QStringLiteral("Root"), 100);
        root->SetFoodid(c.isRoot ? c.key : QString());
        if (!c.isRoot)
            Under(root, Node(c.label, 100, c.key));
        model.Build(root);
        EXPECT_EQ(grid.TextMatrix(c.isRoot ? 1 : 2, kTreeCol), c.expected);
    }
}

TEST_F(XListTreeRows, ValuesShowTheirShareWithThreeDecimals)
{
    model.SetDisplayMode(CatalogueIds::kProtein);
    const CompositionRef root = Node(QStringLiteral("Pie"), 200);
    // The root keeps its own 1.5 as it is: it is neither scaled nor replaced by the sum of the
    // children, whose known part comes to 0.5 * 2 = 1.000.
    root->SetNutrient(CatalogueIds::kProtein, 1.5f);
    // 40 g and 60 g make 100 g of a 200 g pie: each shows twice its value.
    Under(root, Node(QStringLiteral("Unknown protein"), 40))->SetNutrient(CatalogueIds::kProtein, kUnknown);
    Under(root, Node(QStringLiteral("Half a gram"), 60))->SetNutrient(CatalogueIds::kProtein, 0.5f);
    model.Build(root);
    EXPECT_EQ(Column(grid, kValueCol), (QStringList{QStringLiteral("1.500"), QStringLiteral("?"), QStringLiteral("1.000")}));
    EXPECT_FALSE(grid.RowHidden(0));
    EXPECT_FALSE(grid.ColHidden(kValueCol));
}

TEST_F(XListTreeRows, BelowAnOverriddenOrBasedOnValueEveryRowReadsNa)
{
    model.SetDisplayMode(CatalogueIds::kProtein);
    for (int32_t derivation : {2, 3}) {
        SCOPED_TRACE(derivation);
        const CompositionRef root = Node(QStringLiteral("Pie"), 100);
        const CompositionRef overridden = Under(root, Node(QStringLiteral("Pastry"), 100));
        overridden->SetNutrient(CatalogueIds::kProtein, 4.0f);
        overridden->SetNutrientDerivation(CatalogueIds::kProtein, derivation);
        // Flour and Wheat hold a protein value of zero, so "na" can't come from their own data: it
        // is passed down from Pastry, past the child to the grandchild. Pastry itself still shows
        // its 4.000.
        const CompositionRef flour = Under(overridden, Node(QStringLiteral("Flour"), 100));
        Under(flour, Node(QStringLiteral("Wheat"), 100));
        model.Build(root);
        EXPECT_EQ(Column(grid, kValueCol),
                  (QStringList{QStringLiteral("0.000"), QStringLiteral("4.000"), QStringLiteral("na"), QStringLiteral("na")}));
    }
}

TEST_F(XListTreeRows, NamesOnlyAndDeclarationModes)
{
    const CompositionRef root = Node(QStringLiteral("Pie"), 100);
    const CompositionRef apple = Under(root, Node(QStringLiteral("Apple"), 100));
    apple->IList()->SetDeclarationName(QStringLiteral("Apples"));

    model.SetDisplayMode(XListCtlModel::kNamesOnly);
    model.Build(root);
    EXPECT_EQ(Column(grid, kValueCol), (QStringList{QStringLiteral("*"), QStringLiteral("*")}));
    EXPECT_EQ(grid.TextMatrix(0, kValueCol), QStringLiteral("NUT"));
    EXPECT_TRUE(grid.ColHidden(kValueCol));
    EXPECT_TRUE(grid.RowHidden(0));

    // The same model and grid are used again, so this also checks that the value column hidden by
    // the mode before comes back. The header row stays hidden in both modes, though its text
    // changes.
    model.SetDisplayMode(XListCtlModel::kDeclarationNames);
    model.Build(root);
    EXPECT_EQ(grid.TextMatrix(0, kValueCol), QStringLiteral("Declaration"));
    EXPECT_EQ(grid.TextMatrix(2, kValueCol), QStringLiteral("   Apples"));
    EXPECT_FALSE(grid.ColHidden(kValueCol));
    EXPECT_TRUE(grid.RowHidden(0));
}

TEST_F(XListTreeRows, ValueColoursFollowTheDepth)
{
    // Depth 4 repeats the colour of depth 1, and depth 9 has the same one as depth 6. The root is
    // depth 0, so depth 1 is a direct ingredient.
    const std::pair<int32_t, int32_t> cases[] = {
        {1, GlobalX::RGB(0, 50, 50)}, {2, GlobalX::RGB(50, 0, 50)}, {3, GlobalX::RGB(50, 50, 0)},
        {4, GlobalX::RGB(0, 50, 50)}, {5, GlobalX::RGB(0, 0, 50)},  {6, GlobalX::RGB(0, 50, 0)},
        {9, GlobalX::RGB(0, 50, 0)},
    };
    for (const auto& [depth, colour] : cases)
        EXPECT_EQ(XListCtlModel::DepthColour(depth), colour) << depth;

    const CompositionRef root = Node(QStringLiteral("Pie"), 100);
    Under(root, Node(QStringLiteral("Apple"), 100));
    model.Build(root);
    EXPECT_EQ(grid.Cell(GridModel::CellProperty::ForeColor, 1, kValueCol).toInt(), GridModel::kNoColour);
    EXPECT_EQ(grid.Cell(GridModel::CellProperty::ForeColor, 2, kValueCol).toInt(), GlobalX::RGB(0, 50, 50));
}

TEST_F(XListTreeRows, PicturesByDocumentTypeAndKey)
{
    struct Case {
        const char* reason;
        int16_t doctype;
        QString key;
        int32_t expected;
    };
    // A type other than 0 is returned as the picture number, even beside a key: type 2 with key
    // "5" gives 2. With type 0 the key decides, 4 for "NUTTAB:12" and 3 when it is empty.
    const Case cases[] = {
        {"a recipe's own type", 2, QStringLiteral("5"), 2},
        {"a data-source food without a type", 0, QStringLiteral("NUTTAB:12"), 4},
        {"nothing known", 0, QString(), 3},
        {"a type beyond the pictures", 7, QString(), 7},
    };
    for (const Case& c : cases) {
        const CompositionRef n = Node(QString(), 100, c.key);
        n->SetDoctype(c.doctype);
        EXPECT_EQ(model.PictureNumber(*n), c.expected) << c.reason;
    }
    // PictureNumber hands back 7 unchanged, so its result isn't limited to pictures that exist.
    // Picture answers such a number with an invalid value.
    EXPECT_FALSE(model.Picture(7).isValid());
    EXPECT_TRUE(model.Picture(4).isValid());
}

// ---- The tree of a document window ----

// Apple pie (200) of Pastry (100, itself Flour and Butter) and Apple;
// Quiche (400) uses Flour too. Foods hold their fat per 100 g.
void FillPieDatabase(MyDatabase& d)
{
    const auto document = [&](int32_t id, const char* name, int32_t templateId) {
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                 "CalcMethod) VALUES (?, ?, -1, ?, 1, ?, 0)"),
                  {id, QString::fromLatin1(name), templateId, templateId});
    };
    const auto food = [&](int32_t id, const char* name, float fat) {
        document(id, name, 1);
        d.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, ?, ?)"), {id, kFat, fat});
    };
    const auto use = [&](int32_t recipe, int32_t seqNo, int32_t item, const char* name, const char* qty) {
        d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodName, Qty) VALUES (?, ?, ?, ?, ?)"),
                  {recipe, seqNo, item, QString::fromLatin1(name), QString::fromLatin1(qty)});
    };
    food(300, "Apple", 0.2f);
    food(310, "Flour", 1.0f);
    food(320, "Butter", 80.0f);
    document(100, "Pastry", 2);
    document(200, "Apple pie", 2);
    document(400, "Quiche", 2);
    use(100, 1, 310, "Flour", "150 G");
    use(100, 2, 320, "Butter", "100 G");
    // 250 G is exactly what the Pastry's own parts weigh together, 150 + 100, so Flour and Butter
    // show their recipe weights unscaled in the pie. Changing a quantity here changes the weights
    // and fat values expected further down.
    use(200, 1, 100, "Pastry", "250 G");
    use(200, 2, 300, "Apple", "500 G");
    use(400, 1, 310, "Flour", "50 G");
}

// Joins a database on disk, a document window and the tree. A test opens a recipe in the window,
// which calculates it, hands the window to the tree with SetDoc and reads the tree's rows. Later
// notices reach the tree through its refresh timer, so a test calls Tick or waits before it reads
// them again.
class XListCtlWindow : public DocModelTest::DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        XList::SetAnalyserWindowShown(true);
        Open(3, FillPieDatabase);
        // Fat is shown once the database enables it: the catalogue is made
        // on the first open, the flag set, the file opened again.
        db->Nutrients();
        Execute(QStringLiteral("UPDATE Nutrients SET IsEnabledForView=-1 WHERE ID=?"), {kFat});
        db->CloseDB();
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        dbcc.SetDBClass(db);
        window = std::make_unique<KalorvaneCC1>();
        window->Move(0, 0, 12000, 8000);
        window->ui().FoodItemsGrid->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
        window->Init();
        window->GetDocumentControl()->SetDB(&dbcc);
        tree.Move(0, 0, 6000, 4000);
    }
    void TearDown() override
    {
        // Teardown runs against the setup: the tree lets go of the window before it is destroyed,
        // and the window, which was given a pointer to dbcc, goes before dbcc loses its database.
        // The static switch would otherwise stay on for later tests.
        tree.SetDoc(nullptr);
        window.reset();
        dbcc.SetDBClass(nullptr);
        XList::SetAnalyserWindowShown(false);
        DocumentDatabaseTest::TearDown();
    }

    // The ingredients are collected in here, so the XList switches have to be set before the call.
    // The dirty mark is cleared so that a following call starts from an unchanged document. A
    // failed assertion ends just this helper, not the calling test.
    void OpenInWindow(int32_t id)
    {
        bool success = false;
        window->GetDocumentControl()->OpenDoc(id, false, success);
        ASSERT_TRUE(success);
        window->GetDocumentControl()->SetDirty(false);
        window->FoodItemsGrid()->Refresh2(true, true);
    }
    // Runs the refresh timer's work now, as its tick would.
    void Tick()
    {
        // Without a pending refresh this does nothing and the rows stay as they were. The direct
        // connection runs the handlers before the call returns, so the new rows can be read at
        // once.
        if (tree.Timer()->isActive())
            QMetaObject::invokeMethod(tree.Timer(), "timeout", Qt::DirectConnection);
    }
    const GridModel& Rows() const { return tree.Grid()->Grid(); }
    int32_t RowOf(const QString& name) const
    {
        for (int32_t row = 1; row < Rows().Rows(); ++row)
            if (Rows().TextMatrix(row, kTreeCol) == name)
                return row;
        return -1;
    }

    DBCC dbcc;
    std::unique_ptr<KalorvaneCC1> window;
    XListCtl tree;
};

TEST_F(XListCtlWindow, WithoutAWatchedWindowTheGridHasNoRows)
{
    EXPECT_EQ(Rows().Rows(), 0);
    OpenInWindow(200);
    tree.SetDoc(window.get());
    ASSERT_GT(Rows().Rows(), 1);
    tree.SetDoc(nullptr);
    EXPECT_EQ(Rows().Rows(), 0);
}

TEST_F(XListCtlWindow, AWindowWithoutAnAnalysisShowsTheHeaderAlone)
{
    // This window gets neither Init nor a database, so it has nothing calculated to show. It is
    // destroyed at the end of the test, before the teardown detaches the tree.
    KalorvaneCC1 unbound;
    tree.SetDoc(&unbound);
    EXPECT_EQ(Rows().Rows(), 1);
    EXPECT_EQ(Rows().TextMatrix(0, kTreeCol), QStringLiteral("Food/Recipe"));
}

TEST_F(XListCtlWindow, CollectingOffDuringTheCalculationLeavesTheRootAlone)
{
    XList::SetAnalyserWindowShown(false);
    XList::SetGenAnalyserDataOn(false);
    OpenInWindow(200);
    // Switched on again only after the calculation. Attaching the tree doesn't bring back the
    // ingredients that weren't collected then, so the root stands alone below the header.
    XList::SetAnalyserWindowShown(true);
    tree.SetDoc(window.get());
    ASSERT_EQ(Rows().Rows(), 2);
    EXPECT_EQ(Rows().TextMatrix(1, kTreeCol), QStringLiteral("Apple pie is composed from:"));
}

TEST_F(XListCtlWindow, ShowsTheRecipeLevelByLevelWithItsWeights)
{
    OpenInWindow(200);
    // -5 is no display mode of its own and ends up as mode 0, which shows weights.
    tree.Setnutid(-5);
    EXPECT_EQ(tree.DisplayMode(), 0);
    tree.SetDoc(window.get());
    EXPECT_EQ(Column(Rows(), kTreeCol), (QStringList{QStringLiteral("Apple pie is composed from:"), QStringLiteral("Pastry"),
                                             QStringLiteral("Flour"), QStringLiteral("Butter"), QStringLiteral("Apple")}));
    EXPECT_EQ(Column(Rows(), kValueCol), (QStringList{QStringLiteral("750.000"), QStringLiteral("250.000"),
                                             QStringLiteral("150.000"), QStringLiteral("100.000"),
                                             QStringLiteral("500.000")}));
    EXPECT_EQ(Rows().RowOutlineLevel(RowOf(QStringLiteral("Butter"))), 2);
    EXPECT_FALSE(Rows().RowHidden(0));
    EXPECT_EQ(tree.ShownDocID(), 200);
}

TEST_F(XListCtlWindow, ASelectedNutrientOfMinusOneHidesTheValuesAndTheHeader)
{
    OpenInWindow(200);
    tree.Setnutid(0);
    tree.SetDoc(window.get());
    EXPECT_FALSE(Rows().ColHidden(kValueCol));
    int32_t names = -1;
    // Unlike -5, -1 is kept as a mode. The rebuild is left to the timer, so Tick comes before the
    // rows are checked.
    Q_EMIT window->SelectedNutrientChanged(names);
    Tick();
    EXPECT_EQ(tree.DisplayMode(), -1);
    EXPECT_TRUE(Rows().ColHidden(kValueCol));
    EXPECT_TRUE(Rows().RowHidden(0));
}

TEST_F(XListCtlWindow, ABurstOfNoticesGivesOneRebuild)
{
    OpenInWindow(200);
    tree.SetDoc(window.get());
    // The window's own work after opening the document settles first.
    QTest::qWait(400);
    // Set up after the wait, so that timeouts from opening the document aren't counted.
    QSignalSpy ticks(tree.Timer(), &QTimer::timeout);
    Q_EMIT window->AnalysisChanged();
    int32_t weight = 0;
    Q_EMIT window->SelectedNutrientChanged(weight);
    AppEvents::Instance().AdviseDocumentChanged(QString(), 999);
    EXPECT_EQ(tree.Timer()->interval(), 100);
    EXPECT_TRUE(tree.Timer()->isActive());
    QTest::qWait(400);
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_FALSE(tree.Timer()->isActive());
    EXPECT_EQ(Rows().TextMatrix(1, kValueCol), QStringLiteral("750.000"));
}

TEST_F(XListCtlWindow, TheTreeStaysOnTheRecipeWhileItsPartsAreOpened)
{
    OpenInWindow(200);
    tree.Setnutid(0);
    tree.SetDoc(window.get());

    OpenInWindow(100);
    Q_EMIT window->AnalysisChanged();
    Tick();
    // Pastry is part of the pie, so the tree stays. The weights below are shares of a 750 g pie:
    // Pastry 250 / 750 = 33.333 and Flour 150 / 750 = 20.000 per 100 g.
    EXPECT_EQ(tree.ShownDocID(), 200);
    EXPECT_EQ(Rows().TextMatrix(1, kTreeCol), QStringLiteral("Apple pie is composed from:"));
    // Calculated anew from the database: 100 g of the pie, in its shares.
    EXPECT_EQ(Column(Rows(), kValueCol), (QStringList{QStringLiteral("100.000"), QStringLiteral("33.333"),
                                             QStringLiteral("20.000"), QStringLiteral("13.333"),
                                             QStringLiteral("66.667")}));

    // Quiche isn't part of the pie. Sharing Flour with it isn't enough to hold the tree, which
    // moves to the newly opened document.
    OpenInWindow(400);
    Q_EMIT window->AnalysisChanged();
    Tick();
    EXPECT_EQ(tree.ShownDocID(), 400);
    EXPECT_EQ(Column(Rows(), kTreeCol), (QStringList{QStringLiteral("Quiche is composed from:"), QStringLiteral("Flour")}));
}

TEST_F(XListCtlWindow, ADoubleClickOpensDocumentsButNotDataSourceFoods)
{
    OpenInWindow(200);
    tree.SetDoc(window.get());
    QStringList requested;
    // Writes each request as the document id followed by "+" or "-" for the flag: "100-" is
    // document 100 with the flag false.
    QObject::connect(window.get(), &KalorvaneCC1::RequestOpenDocument,
                     [&](QString& document, bool& flag) { requested << document + (flag ? "+" : "-"); });
    const int32_t apple = RowOf(QStringLiteral("Apple"));
    ASSERT_GT(apple, 0);
    QSignalSpy changed(&tree, &XListCtl::Changed);
    tree.Grid()->Grid().SetRow(RowOf(QStringLiteral("Pastry")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tree.CurrentFoodID(), QStringLiteral("100"));
    Q_EMIT tree.Grid()->DblClick();
    EXPECT_EQ(requested, QStringList{QStringLiteral("100-")});

    // The rows hold the compositions themselves: the apple turns into a
    // food of a data source.
    tree.Grid()->Grid().SetRow(apple);
    tree.CurrentComposition()->SetFoodid(QStringLiteral("NUTTAB:12"));
    Q_EMIT tree.Grid()->DblClick();
    // On the header row the current food id is empty and a double click asks for nothing. The list
    // still holds just the entry from the Pastry, so the apple's data source id opened nothing
    // either.
    tree.Grid()->Grid().SetRow(0);
    Q_EMIT tree.Grid()->DblClick();
    EXPECT_EQ(requested, QStringList{QStringLiteral("100-")});
    EXPECT_EQ(tree.CurrentFoodID(), QString());
}

TEST_F(XListCtlWindow, TheTreeWindowOnApplePieInANutrientMode)
{
    OpenInWindow(200);
    XListFrm frame;
    frame.Setnutid(kFat);
    frame.SetDoc(window.get());
    frame.show();
    const GridModel& rows = frame.Tree()->Grid()->Grid();
    ASSERT_EQ(rows.Rows(), 6);
    EXPECT_EQ(rows.TextMatrix(1, kTreeCol), QStringLiteral("Apple pie is composed from:"));
    // Quantity times fat per 100 g: Flour 150 * 1.0 / 100 = 1.5 and Butter 100 * 80 / 100 = 80
    // make 81.5 for Pastry. Apple adds 500 * 0.2 / 100 = 1.0, which gives 82.5 for the pie.
    EXPECT_EQ(Column(rows, kValueCol), (QStringList{QStringLiteral("82.500"), QStringLiteral("81.500"),
                                                   QStringLiteral("1.500"), QStringLiteral("80.000"),
                                                   QStringLiteral("1.000")}));
    EXPECT_EQ(rows.TextMatrix(0, kValueCol), QStringLiteral("Fat "));
    EXPECT_EQ(frame.Tree()->Grid()->geometry().width(), frame.Tree()->width());
    TestSupport::SaveScreenshot(&frame, QStringLiteral("food-ingredient-tree-window"));
}

}  // namespace
