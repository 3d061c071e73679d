// The View menu of the main window: the companion windows beside the
// document (graphs, label, food/ingredient tree, dynamic help), the query
// pane over the document area, and the toolbar buttons that follow them.

#include "shell/MainWinSampleFixture.h"

#include "controls/CompanionWindow.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "documents/XListFrm.h"
#include "platform/GridView.h"
#include "platform/GridModel.h"
#include "documents/XListCtlModel.h"
#include "documents/XListCtl.h"
#include "foodlists/QueryCtrl.h"
#include "help/ContactUs.h"
#include "help/DynamicHelpFrm.h"
#include "help/DynamicHelpUC.h"
#include "help/HTMLHelp.h"
#include "help/UpdateServiceFrm.h"
#include "controls/Web.h"
#include "core/AppEvents.h"
#include "core/HelpPages.h"
#include "core/InetTransfer.h"
#include "core/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ModalWindows.h"
#include "labelling/LabelForm.h"
#include "core/WER.h"
#include "nutrition/XList.h"
#include "docmodel/DocumentClass.h"
#include "panes/Summaries2.h"
#include "controls/ListBoxEx.h"
#include "platform/Printers.h"
#include "reports/AnalysesAndGraphsFrm.h"
#include "support/ScriptedPrinters.h"
#include "reports/GraphForm.h"
#include "reports/GraphFormXX.h"
#include "reports/KVGraph.h"
#include "reports/KVGraphSource.h"
#include "nutrition/nutrient.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sqlite3.h>

namespace {

// Drives the main window as a user would, through menu items, accelerator keys and toolbar keys,
// and checks which companion windows exist, are visible and have their item checked. Most steps go
// through Pick, which triggers a command found by its key; the window's accessor and Checked then
// tell whether the reference and the menu agree. A closed window is destroyed only when its
// deferred delete runs, so SettleEvents comes before a check that the object itself is gone. The
// printer source and the XList flags are static state shared by the tests, so TearDown puts them
// back. The last test uses none of this and searches the source files for a phrase.
class MainWinViewTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        // Empty queue lists still count as a printer source here: the label window opens with
        // them. A default-constructed Source is the one that brings the message that no printer is
        // installed.
        Printers::SetSource(Printers::FromQueues({}, {}, {}, QString()));
    }
    void TearDown() override
    {
        // These settings are static and outlive the window, so a tree left open or GenAnalyserData
        // left off by one test would otherwise change what the next one sees.
        Printers::SetSource(std::nullopt);
        XList::SetAnalyserWindowShown(false);
        XList::SetGenAnalyserDataOn(true);
        MainWinSampleFixture::TearDown();
    }

    QAction* Item(const char* key) const
    {
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. The
        // key is printed, so a misspelt one can be told from the failure.
        QAction* item = window->Command(QString::fromLatin1(key));
        EXPECT_NE(item, nullptr) << key;
        return item;
    }
    // The user picks the View menu's item.
    void Pick(const char* key) { Item(key)->trigger(); }
    bool Checked(const char* key) const { return Item(key)->isChecked(); }
    // Lets a closed window finish going (it is deleted once the events run).
    static void SettleEvents() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void ActivateMainWindow()
    {
        // Simulated shortcuts reach the window's actions only while it is active, and activation
        // is asynchronous, hence the wait. A failed ASSERT here returns from this helper alone,
        // not from the test that called it.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The user opens the menu from the menu bar with its Alt key and
    // presses the item's underlined letter.
    void ChooseFromMenu(const char* menu, Qt::Key menuKey, Qt::Key itemKey)
    {
        // The window is shown first because a hidden one can't become active.
        window->show();
        ActivateMainWindow();
        QMenu* opened = window->Menu(QString::fromLatin1(menu));
        ASSERT_NE(opened, nullptr);
        QTest::keyClick(window.get(), menuKey, Qt::AltModifier);
        // The letter goes to the popup and not to the main window, so the menu has to be on screen
        // before it is sent.
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened->isVisible(); })) << menu << " did not open";
        QTest::keyClick(opened, itemKey);
    }
    // The sample database leaves the shares of energy out of its analyses;
    // the user takes those of protein, fat, carbohydrate and alcohol in.
    void ShowEnergyShares()
    {
        // The entries are reached through references, so setting the flag changes the catalogue's
        // own nutrients. Tests call this after Open, because it needs the document, and before the
        // graph window opens, so that its first plot already has the shares.
        for (const NutrientRef& entry : KVGraphDocSource(&Doc()).Catalogue()) {
            if (entry->IsEnergyRatio && entry->ID >= kProteinShare && entry->ID <= kAlcoholShare)
                entry->IsEnabledForDB = true;
        }
    }
    // The ends of an inclusive range: 1011 to 1014 covers four IDs, one for each of the four
    // shares. IsEnergyRatio is tested as well, so an ID in the range that is no share is left
    // alone.
    static constexpr int32_t kProteinShare = 1011;
    static constexpr int32_t kAlcoholShare = 1014;
    static QStringList TabKeys(const GraphForm& graphs)
    {
        // Keys are gathered in strip order, so comparing the list checks the order of the tabs as
        // well as which ones there are.
        QStringList keys;
        for (int i = 0; i < graphs.TabStrip()->count(); ++i)
            keys.append(graphs.TabKey(i));
        return keys;
    }
};

TEST_F(MainWinViewTest, TheViewMenuHoldsItsItemsWithTheirCaptionsAndPomraStaysHidden)
{
    // The rows stand in menu order, because the loop compares them with the actions by position.
    const struct {
        const char* key;
        const char* caption;
        bool visible;
    } rows[] = {
        {"ViewGraphs", "&Graphs", true},
        {"ViewGraphsByKind", "Graphs by &Kind", true},
        {"ViewCompareDocuments", "&Compare Documents...", true},
        {"ViewReports", "&Label", true},
        {"ViewAnalyser", "&Food/Ingredient Tree", true},
        {"ViewDynamicHelp", "&Dynamic Help", true},
        {"ViewQuery", "&Query", true},
        {"ViewPomra", "POMRA", false},
        {"AnalysesPaneCmd", "&Analysis Pane", true},
    };
    const QList<QAction*> menu = window->Menu(QStringLiteral("mnuView"))->actions();
    // ASSERT, because the loop indexes rows by the menu's size and a longer menu would read past
    // the table. A hidden action still belongs to the menu's actions, so POMRA counts among the
    // nine.
    ASSERT_EQ(menu.size(), std::size(rows));
    for (int n = 0; n < menu.size(); ++n) {
        EXPECT_EQ(menu[n]->objectName(), QString::fromLatin1(rows[n].key)) << n;
        EXPECT_EQ(menu[n]->text(), QString::fromLatin1(rows[n].caption)) << rows[n].key;
        EXPECT_EQ(menu[n]->isVisible(), rows[n].visible) << rows[n].key;
    }
    EXPECT_EQ(Item("ViewGraphs")->shortcut(), QKeySequence(Qt::Key_F7));
}

TEST_F(MainWinViewTest, GraphsTwiceOpensAndClosesTheGraphWindow)
{
    Open(applePie);
    Pick("ViewGraphs");
    ASSERT_NE(window->GraphWin(), nullptr);
    EXPECT_TRUE(window->IsGraphWinOpen());
    EXPECT_TRUE(window->GraphWin()->isVisible());
    EXPECT_EQ(window->GraphWin()->windowTitle(), QStringLiteral("Graphs"));
    EXPECT_EQ(window->GraphWin()->parentWidget(), window.get()) << "owned by the main window";
    EXPECT_EQ(TabKeys(*window->GraphWin()), (QStringList{"PFCA", "PMS"}));
    EXPECT_TRUE(Checked("ViewGraphs"));

    // A QPointer turns null when its object is destroyed. That tells a deleted window from one
    // that is merely hidden after the main window has dropped its reference.
    QPointer<GraphForm> shown = window->GraphWin();
    Pick("ViewGraphs");
    SettleEvents();
    EXPECT_EQ(window->GraphWin(), nullptr);
    EXPECT_FALSE(window->IsGraphWinOpen());
    EXPECT_FALSE(Checked("ViewGraphs"));
    EXPECT_TRUE(shown.isNull()) << "unloaded, not only hidden";
}

TEST_F(MainWinViewTest, F7OpensAndClosesTheGraphWindowAsTheMenuItemDoes)
{
    window->show();
    ActivateMainWindow();
    QTest::keyClick(window.get(), Qt::Key_F7);
    ASSERT_NE(window->GraphWin(), nullptr);
    EXPECT_TRUE(Checked("ViewGraphs"));

    // The newly opened graph window can take the activation, so the main window must get it back
    // before the second F7.
    ActivateMainWindow();
    QTest::keyClick(window.get(), Qt::Key_F7);
    // There is no SettleEvents before this check: the main window has to let go of the reference
    // as soon as the key is handled, whether or not the object has been deleted yet.
    EXPECT_EQ(window->GraphWin(), nullptr);
    EXPECT_FALSE(Checked("ViewGraphs"));
}

// Each companion window's own close box leaves the window closed: the
// reference gone, its item unchecked; the next pick makes a new window.
TEST_F(MainWinViewTest, ACompanionWindowsOwnCloseBoxUnchecksItsItem)
{
    // Each entry holds an accessor and not a pointer, because the window is a different object
    // after every reopening and has to be asked for afresh.
    const struct {
        const char* key;
        std::function<QWidget*(const MainWin&)> window;
    } companions[] = {
        {"ViewGraphs", [](const MainWin& w) -> QWidget* { return w.GraphWin(); }},
        {"ViewReports", [](const MainWin& w) -> QWidget* { return w.LabelWin(); }},
        {"ViewAnalyser", [](const MainWin& w) -> QWidget* { return w.AnalyserWin(); }},
        {"ViewDynamicHelp", [](const MainWin& w) -> QWidget* { return w.DynamicHelpWin(); }},
    };
    Open(applePie);
    for (const auto& companion : companions) {
        Pick(companion.key);
        QWidget* first = companion.window(*window);
        ASSERT_NE(first, nullptr) << companion.key;
        ASSERT_TRUE(Checked(companion.key)) << companion.key;

        EXPECT_TRUE(first->close()) << companion.key;
        // From here on the first window is destroyed and its pointer must not be used; the checks
        // below go through the accessor.
        SettleEvents();
        EXPECT_EQ(companion.window(*window), nullptr) << companion.key;
        EXPECT_FALSE(Checked(companion.key)) << companion.key;

        Pick(companion.key);
        ASSERT_NE(companion.window(*window), nullptr) << companion.key << ": the next pick opens it again";
        EXPECT_TRUE(companion.window(*window)->isVisible()) << companion.key;
        EXPECT_TRUE(Checked(companion.key)) << companion.key;
        Pick(companion.key);
        SettleEvents();
        EXPECT_EQ(companion.window(*window), nullptr) << companion.key;
    }
    EXPECT_FALSE(XList::AnalyserWindowShown()) << "the tree closed by its close box is no longer fed";
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinViewTest, TheLabelWindowWithoutAPrinterSaysSoAndStaysClosed)
{
    // Replaces the source set in SetUp. The printer is looked up when the item is picked, so
    // changing the source later, with the same document open, is enough to make the second pick
    // succeed.
    Printers::SetSource(Printers::Source{});
    Open(applePie);
    Pick("ViewReports");
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("No printer is installed."));
    EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
    EXPECT_EQ(window->LabelWin(), nullptr);
    EXPECT_FALSE(Checked("ViewReports"));

    Printers::SetSource(Printers::FromQueues({}, {}, {}, QString()));
    Pick("ViewReports");
    ASSERT_NE(window->LabelWin(), nullptr);
    EXPECT_EQ(window->LabelWin()->windowTitle(), QStringLiteral("Apple pie label"));
    EXPECT_TRUE(Checked("ViewReports"));
    // Still the one message from the first pick: the successful one added none.
    EXPECT_EQ(messages.Count(), 1);
    TestSupport::SaveScreenshot(window->LabelWin(), QStringLiteral("LabelForm"));
}

TEST_F(MainWinViewTest, TheLabelWindowsLabelOptionsOnADatabaseWithIncompleteLabelSettingsSaysSo)
{
    // A damaged label settings table: it lacks the name's case style.
    char* error = nullptr;
    // The column is dropped over the connection the window itself uses, before the label window is
    // opened, so the label options meet the damaged table. ASSERT stops the test if the change
    // fails, as the later checks would then mean nothing.
    ASSERT_EQ(sqlite3_exec(window->DB()->DB()->ThisDAODatabase(), "ALTER TABLE LabelProperties DROP COLUMN NameCase",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
    Printers::SetSource(Printers::FromQueues({}, {}, {}, QString()));
    Open(applePie);
    Pick("ViewReports");
    ASSERT_NE(window->LabelWin(), nullptr);
    QTest::mouseClick(window->LabelWin()->LabelOptionsCmd(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1);
    // Carriage returns in the message become spaces, so the expected text can be written as one
    // running sentence.
    EXPECT_EQ(QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')).toStdString(),
              "The label options of this database cannot be edited: its label settings are incomplete "
              "(Item not found in this collection. (NameCase)).");
    EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
    // The failure has to end in a message with the label window still open, and not in the fatal
    // path that ends the program.
    EXPECT_FALSE(WER::Terminating());
    EXPECT_NE(window->LabelWin(), nullptr);
}

// With "GenAnalyserData" off the calculation records nothing for the tree:
// the document is worked out again before the tree opens, so that it opens
// full. With it on, the tree already has what it shows.
TEST_F(MainWinViewTest, SwitchingTheTreeOnRecalculatesTheDocumentOnlyWhileGenAnalyserDataIsOff)
{
    const struct {
        const char* name;
        bool genAnalyserData;
        bool recalculated;
    } cases[] = {
        {"GenAnalyserData off", false, true},
        {"GenAnalyserData on", true, false},
    };
    Open(applePie);
    for (const auto& c : cases) {
        // The flag has to be set before the pick, since it decides whether opening the tree works
        // the document out again. The spy below is new for each case, so the signals of one case
        // don't count in the next.
        XList::SetGenAnalyserDataOn(c.genAnalyserData);
        QSignalSpy analysis(&Doc(), &KalorvaneCC1::AnalysisChanged);
        Pick("ViewAnalyser");
        // Only whether the signal came at all is compared, not how often.
        EXPECT_EQ(!analysis.isEmpty(), c.recalculated) << c.name;
        ASSERT_NE(window->AnalyserWin(), nullptr) << c.name;
        EXPECT_EQ(window->AnalyserWin()->Doc(), &Doc()) << c.name;
        EXPECT_TRUE(XList::AnalyserWindowShown()) << c.name;
        EXPECT_TRUE(Checked("ViewAnalyser")) << c.name;

        // Drops the signals that came from opening, so the check after the second pick sees only
        // what closing the tree caused.
        analysis.clear();
        Pick("ViewAnalyser");
        SettleEvents();
        EXPECT_TRUE(analysis.isEmpty()) << c.name << ": switching off recalculates nothing";
        EXPECT_EQ(window->AnalyserWin(), nullptr) << c.name;
        EXPECT_FALSE(XList::AnalyserWindowShown()) << c.name;
        EXPECT_FALSE(Checked("ViewAnalyser")) << c.name;
    }
}

// The Food/Ingredient Tree on the apple pie, names alone: where the window
// has room each node reads whole, its button and picture before it (they
// were left out of its width, so the names were cut); where the window is
// too narrow for a node, the node is elided and its tooltip shows it whole.
TEST_F(MainWinViewTest, TheTreesNodesReadWholeWhereThereIsRoomAndInTheirTooltipWhereThereIsNot)
{
    Open(applePie);
    Pick("ViewAnalyser");
    XListFrm* frame = window->AnalyserWin();
    ASSERT_NE(frame, nullptr);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    XListCtl& tree = *frame->Tree();
    GridView& view = *tree.Grid();
    const GridModel& cells = view.Grid();
    // Six rows are the heading row, the pie and its four ingredients (1 + 1 + 4). The timer is
    // tested too, because while it runs the tree still has work waiting and the rows may change.
    const auto settled = [&] { return !tree.Timer()->isActive() && cells.Rows() >= 6; };
    ASSERT_TRUE(QTest::qWaitFor(settled, 5000)) << "the pie and its four ingredients";
    // Measured with the view's own font, so the widths are those of the text as it is drawn.
    const QFontMetrics metrics(view.font());
    // What a node needs at the least: its name, a picture of 16 pixels and
    // the node's button of 9, indented 12 a level below the first.
    const auto needed = [&](int32_t row) {
        // For example, a name 100 pixels wide at outline level 3 needs 100 + 16 + 9 + 12 * 2 = 149
        // pixels. The max keeps levels 0 and 1 at no indent, so level 0 does not take 12 pixels
        // off.
        return metrics.horizontalAdvance(cells.TextMatrix(row, XListCtlModel::kTreeCol)) + 16 + 9 +
               12 * std::max(0, cells.RowOutlineLevel(row) - 1);
    };
    const auto tip = [&](int32_t row) {
        // The grid counts rows and columns from 1, with the heading as row 0, while the Qt model
        // counts from 0 without it. Grid row 1 is therefore model row 0, and the column shifts by
        // one in the same way.
        return view.model()->index(row - 1, XListCtlModel::kTreeCol - 1).data(Qt::ToolTipRole).toString();
    };

    frame->resize(900, 500);
    ASSERT_TRUE(QTest::qWaitFor(settled, 5000));
    // Lets the events posted by the resize run, so the column width and the tooltips read below
    // belong to the new size.
    QApplication::processEvents();
    TestSupport::SaveScreenshot(frame, QStringLiteral("MainWin-FoodIngredientTree-wide"));
    const int room = view.columnWidth(XListCtlModel::kTreeCol - 1);
    for (int32_t row = 1; row < cells.Rows(); ++row) {
        const QString name = cells.TextMatrix(row, XListCtlModel::kTreeCol);
        EXPECT_GE(room, needed(row)) << name.toStdString();
        EXPECT_EQ(tip(row), QString()) << name.toStdString() << ": whole, so no tooltip";
    }

    frame->resize(220, 500);
    ASSERT_TRUE(QTest::qWaitFor(settled, 5000));
    QApplication::processEvents();
    TestSupport::SaveScreenshot(frame, QStringLiteral("MainWin-FoodIngredientTree-narrow"));
    const int narrow = view.columnWidth(XListCtlModel::kTreeCol - 1);
    EXPECT_LE(narrow, view.viewport()->width()) << "the nodes are elided within the window";
    // Counts the nodes that were really too wide. Without it the loop would pass with nothing
    // checked if every node still fitted the narrow window.
    int cut = 0;
    for (int32_t row = 1; row < cells.Rows(); ++row) {
        const QString name = cells.TextMatrix(row, XListCtlModel::kTreeCol);
        // A node that needs exactly the column's width counts as whole: at 200 pixels a need of
        // 200 is skipped and a need of 201 has to show its tooltip.
        if (narrow >= needed(row))
            continue;
        ++cut;
        EXPECT_EQ(tip(row), name) << "cut, so the tooltip shows it whole";
    }
    EXPECT_GT(cut, 0) << "the flour's long name does not fit " << narrow << " pixels";
}

TEST_F(MainWinViewTest, AChangedAnalysisRefreshesTheGraphAndLabelWindowsOnlyWhileOpen)
{
    Open(applePie);
    Pick("ViewGraphs");
    ASSERT_NE(window->GraphWin(), nullptr);
    // The spy is attached after the window has opened, so the plot made on opening is not counted
    // and the first change brings the count to 1.
    QSignalSpy plotted(window->GraphWin()->Graph(), &KVGraph::Plotted);
    // The signal is emitted by hand to stand for a finished calculation. Its effects are checked
    // on the very next line, so the windows have to refresh during the emission and not later.
    Q_EMIT Doc().AnalysisChanged();
    EXPECT_EQ(plotted.count(), 1);
    EXPECT_EQ(window->LabelWin(), nullptr) << "a closed label window is not opened by the change";

    Pick("ViewReports");
    ASSERT_NE(window->LabelWin(), nullptr);
    // The name changes before the signal, so the new title shows that the label window read the
    // document again on the change.
    Doc().SetDocName(QStringLiteral("Apple tart"));
    Q_EMIT Doc().AnalysisChanged();
    EXPECT_EQ(plotted.count(), 2);
    EXPECT_EQ(window->LabelWin()->windowTitle(), QStringLiteral("Apple tart label"));

    // Closed by their close boxes, and gone before the next change.
    window->GraphWin()->close();
    window->LabelWin()->close();
    // The deletes have to run before the next signal; otherwise the windows would still exist, and
    // the test would not show that a change after their end is harmless.
    SettleEvents();
    Q_EMIT Doc().AnalysisChanged();
    EXPECT_EQ(window->GraphWin(), nullptr);
    EXPECT_EQ(window->LabelWin(), nullptr);
    EXPECT_EQ(messages.Count(), 0) << "no error from a window that is gone";
}

TEST_F(MainWinViewTest, ViewGraphsWithARecipeShowsItsSharesPlottedAndNoNotice)
{
    Open(applePie);
    // Has to come before the window opens: with the shares left out, as the sample has them, there
    // would be nothing to plot.
    ShowEnergyShares();
    ChooseFromMenu("mnuView", Qt::Key_V, Qt::Key_G);
    GraphForm* graphs = window->GraphWin();
    ASSERT_NE(graphs, nullptr);
    EXPECT_TRUE(graphs->isVisible());
    EXPECT_TRUE(Checked("ViewGraphs"));
    EXPECT_EQ(graphs->Notice(), QString()) << "the graphs are there";
    EXPECT_EQ(TabKeys(*graphs), (QStringList{"PFCA", "PMS"}));
    EXPECT_EQ(graphs->SelectedTabKey(), QStringLiteral("PFCA"));
    EXPECT_TRUE(graphs->Graph()->IsShowGraph()) << "the recipe's shares of energy are plotted";
    EXPECT_EQ(graphs->Graph()->NumPoints(), 5) << "protein, fat, carbohydrate, alcohol and the rest";
    TestSupport::SaveScreenshot(graphs, QStringLiteral("GraphForm"));

    QTabBar* strip = graphs->TabStrip();
    // Tab 1 is the second one, PMS, in the order checked above.
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(1).center());
    EXPECT_EQ(graphs->Graph()->GraphMode(), QStringLiteral("PMS"));
    TestSupport::SaveScreenshot(graphs, QStringLiteral("GraphFormFatShares"));
    EXPECT_EQ(messages.Count(), 0);
}

// A food record shows ten tabs; so does any other kind of document, which
// the window refreshes with on every change of the analysis.
TEST_F(MainWinViewTest, TheGraphWindowShowsTenTabsForAFoodRecordAndAnyOtherKindOfDocument)
{
    Open(applePie);
    Pick("ViewGraphs");
    GraphForm* graphs = window->GraphWin();
    ASSERT_NE(graphs, nullptr);
    for (const int32_t docType : {2, 3, 7}) {
        // The kind is changed in place on the open document, and the signal makes the same graph
        // window build its tabs again. The recipe's two tabs are replaced by ten without the
        // window being reopened.
        Doc().DocC()->SetDataProperty(QStringLiteral("DocType"), docType);
        Q_EMIT Doc().AnalysisChanged();
        EXPECT_EQ(graphs->TabStrip()->count(), 10) << docType;
        EXPECT_FALSE(WER::Terminating()) << docType;
    }
    graphs->resize(900, 560);
    QTabBar* strip = graphs->TabStrip();
    // Index 8 is the ninth tab. With ten tabs PFCA sits there, whereas for a recipe it is the
    // first.
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(8).center());
    EXPECT_EQ(graphs->SelectedTabKey(), QStringLiteral("PFCA"));
    TestSupport::SaveScreenshot(graphs, QStringLiteral("GraphFormTenTabsFoodRecord"));
}

TEST_F(MainWinViewTest, ViewGraphsByKindOpensTheGraphTypeWindowWhichFollowsTheAnalysis)
{
    Open(applePie);
    ChooseFromMenu("mnuView", Qt::Key_V, Qt::Key_K);
    GraphFormXX* kinds = window->GraphKindWin();
    ASSERT_NE(kinds, nullptr);
    EXPECT_TRUE(kinds->isVisible());
    EXPECT_EQ(kinds->parentWidget(), window.get());
    // A recipe is no person with suggested dietary targets: the list offers
    // only the kinds it can draw, as the graph window's tabs do.
    QStringList listed;
    for (int i = 0; i < kinds->GraphTypeListBox()->ListCount(); ++i)
        listed << kinds->GraphTypeListBox()->List(i);
    EXPECT_EQ(listed, (QStringList{"EAR", "AI", "UL", "RDI", "Min.Goal", "Max.Goal"}));
    // Each kind's abbreviation has its words in its tooltip, as its graph's caption says them.
    const QAbstractItemModel* items = kinds->GraphTypeListBox()->Grid()->model();
    QStringList tips;
    for (int row = 0; row < items->rowCount(); ++row)
        for (int col = 0; col < items->columnCount(); ++col) {
            const QModelIndex item = items->index(row, col);
            if (listed.contains(item.data().toString()))
                tips << item.data().toString() + QLatin1Char('=') + item.data(Qt::ToolTipRole).toString();
        }
    EXPECT_EQ(tips, (QStringList{"EAR=Estimated Average Requirement", "AI=Adequate Intake", "UL=Upper Level of Intake",
                                 "RDI=Recommended Dietary Intakes", "Min.Goal=Minimum Goals", "Max.Goal=Maximum Goals"}));
    // Eight graphs stand behind six listed kinds, so a position in the list is not always a
    // position among the graphs. Min.Goal is item 4 of the list but graph 6, because two kinds
    // that are not offered come before it.
    ASSERT_EQ(kinds->Graphs().size(), 8u);
    kinds->GraphTypeListBox()->SetListIndex(4);
    kinds->GraphTypeListBox_Click();
    EXPECT_EQ(kinds->ListedGraph(4), kinds->Graphs()[6]);
    // isVisibleTo asks whether the graph would show if its window did, so the result does not
    // depend on the window being on screen.
    EXPECT_TRUE(kinds->Graphs()[6]->isVisibleTo(kinds)) << "Min.Goal chosen shows the goal's graph";
    EXPECT_FALSE(kinds->Graphs()[4]->isVisibleTo(kinds)) << "no graph of a kind not listed";
    kinds->GraphTypeListBox()->SetListIndex(0);
    QSignalSpy plotted(kinds->Graphs()[0], &KVGraph::Plotted);
    EXPECT_TRUE(kinds->Timer()->isActive());
    // The timer is stopped and its timeout fired by hand, so the test neither waits for the
    // interval nor gets a second plot from it. timeout is a private signal of QTimer and can't be
    // emitted from outside, hence the call by name.
    kinds->Timer()->stop();
    QMetaObject::invokeMethod(kinds->Timer(), "timeout");
    EXPECT_EQ(plotted.count(), 1);
    EXPECT_EQ(kinds->GraphTypeListBox()->ListIndex(), 0);

    Q_EMIT Doc().AnalysisChanged();
    EXPECT_TRUE(kinds->Timer()->isActive()) << "a changed analysis plots again shortly";
    // Stopped so that no late plot falls into the steps that follow.
    kinds->Timer()->stop();

    // Unlike ViewGraphs, this item does not toggle: a second pick keeps the window, and here only
    // closing the main window ends it.
    Pick("ViewGraphsByKind");
    EXPECT_EQ(window->GraphKindWin(), kinds) << "one window, brought forward";
    QPointer<GraphFormXX> shown = kinds;
    EXPECT_TRUE(window->close());
    SettleEvents();
    EXPECT_TRUE(shown.isNull()) << "closed with the main window";
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinViewTest, TheDebugMenuOpensTheAnalysesAndGraphsWindowBoundToTheDatabase)
{
    SwitchSet switches;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    // The window was built before the switch was set, so its menus have to be worked out again
    // before the Debug menu is opened.
    window->RefreshMenus();
    Open(applePie);
    ShowEnergyShares();
    ChooseFromMenu("mnuDebug", Qt::Key_D, Qt::Key_A);
    AnalysesAndGraphsFrm* frm = window->AnalysesAndGraphsWin();
    ASSERT_NE(frm, nullptr);
    EXPECT_TRUE(frm->isVisible());
    // Compares the pointers: the pane has to use the main window's own database object and not one
    // of its own.
    EXPECT_EQ(frm->Summaries()->Database(), window->DB()->DBClass());
    QTabBar* strip = frm->TabStrip();
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(8).center());
    EXPECT_EQ(frm->Graph()->GraphMode(), QStringLiteral("PFCA"));
    EXPECT_TRUE(frm->Graph()->IsShowGraph());
    TestSupport::SaveScreenshot(frm, QStringLiteral("AnalysesAndGraphsFrmMainWindow"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinViewTest, TheQueryViewShowsThePaneOverTheDocumentAreaAndTheDocumentButtonsWait)
{
    Open(applePie);
    Open(fruitSalad);  // a history to step back through
    window->resize(1200, 800);
    window->show();
    QueryCtrl* pane = window->QueryPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->isVisible());
    // Next is not in this list, because it is disabled throughout: the document opened last is in
    // front, so there is nothing to step forward to. Back is in it, because two documents were
    // opened.
    const char* waiting[] = {"Back", "New", "Open", "Save", "Print", "ANALYSISPANE", "Graphs", "Analyses", "Label"};
    for (const char* key : waiting)
        ASSERT_TRUE(Item(key)->isEnabled()) << key;

    Pick("ViewQuery");
    EXPECT_TRUE(window->IsQueryView());
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(Item("Query")->isChecked()) << "the toolbar's button stays down";
    EXPECT_EQ(pane->geometry(), Doc().geometry()) << "laid over the document area";
    EXPECT_EQ(pane->DB(), window->DB()->DBClass()) << "bound to the open database";
    for (const char* key : waiting)
        EXPECT_FALSE(Item(key)->isEnabled()) << key;
    EXPECT_FALSE(Item("Next")->isEnabled());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWinQueryPane"));

    Pick("ViewQuery");
    EXPECT_FALSE(window->IsQueryView());
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(Item("Query")->isChecked());
    for (const char* key : waiting)
        EXPECT_TRUE(Item(key)->isEnabled()) << key;
    EXPECT_FALSE(Item("Next")->isEnabled()) << "nothing after the last document shown";
}

// The toolbar's keys, whatever their case, run the View menu's commands;
// each button follows its window.
TEST_F(MainWinViewTest, TheToolbarKeysRunTheViewCommands)
{
    // Each row pairs a toolbar key with the menu item it runs and the button that shows the state.
    // "graphs" repeats "Graphs" in lower case to check that case does not matter.
    const struct {
        const char* key;
        const char* item;
        const char* button;  // "" when no button carries the key
    } keys[] = {
        {"Graphs", "ViewGraphs", "Graphs"},
        {"graphs", "ViewGraphs", "Graphs"},
        {"Analyses", "ViewAnalyser", "Analyses"},
        {"Label", "ViewReports", "Label"},
        {"Query", "ViewQuery", "Query"},
        {"DynamicHelp", "ViewDynamicHelp", ""},
    };
    Open(applePie);
    for (const auto& k : keys) {
        window->ToolBar_ButtonClick(QString::fromLatin1(k.key));
        EXPECT_TRUE(Checked(k.item)) << k.key;
        // An empty string starts with the terminating zero, so the test is false for DynamicHelp
        // and only the menu item is checked.
        if (*k.button)
            EXPECT_TRUE(Item(k.button)->isChecked()) << k.key;
        // The same key sent again closes what it opened, so every row starts with its window
        // closed.
        window->ToolBar_ButtonClick(QString::fromLatin1(k.key));
        SettleEvents();
        EXPECT_FALSE(Checked(k.item)) << k.key;
        if (*k.button)
            EXPECT_FALSE(Item(k.button)->isChecked()) << k.key;
    }
    EXPECT_EQ(messages.Count(), 0);
}

// The graph and label windows show the document: while the main window is
// minimised or the query pane covers the document, they are out of sight
// (still open), and they come back with the document.
TEST_F(MainWinViewTest, TheGraphAndLabelWindowsStayOutOfSightWhileTheDocumentIs)
{
    // ViewQuery_Click toggles, so the first case uses the same call to cover the document and to
    // uncover it.
    const struct {
        const char* name;
        std::function<void(MainWin&)> hide;
        std::function<void(MainWin&)> show;
    } cases[] = {
        {"query pane", [](MainWin& w) { w.ViewQuery_Click(); }, [](MainWin& w) { w.ViewQuery_Click(); }},
        {"minimised", [](MainWin& w) { w.setWindowState(Qt::WindowMinimized); },
         [](MainWin& w) { w.setWindowState(Qt::WindowNoState); }},
    };
    Open(applePie);
    window->show();
    Pick("ViewGraphs");
    Pick("ViewReports");
    ASSERT_NE(window->GraphWin(), nullptr);
    ASSERT_NE(window->LabelWin(), nullptr);
    for (const auto& c : cases) {
        c.hide(*window);
        // The accessor must still return the window here: hiding may neither delete it nor drop
        // the reference, or there would be nothing to bring back.
        EXPECT_FALSE(window->GraphWin()->isVisible()) << c.name;
        EXPECT_FALSE(window->LabelWin()->isVisible()) << c.name;
        EXPECT_TRUE(window->IsGraphWinOpen()) << c.name << ": hidden, still open";
        c.show(*window);
        EXPECT_TRUE(window->GraphWin()->isVisible()) << c.name;
        EXPECT_TRUE(window->LabelWin()->isVisible()) << c.name;
    }
}

TEST_F(MainWinViewTest, SetViewShowsTheDocumentWindowsPaneOfThatNumber)
{
    Open(applePie);
    // The three numbers differ, so a SetView that did nothing could match at most one of them.
    for (int16_t view : {2, 1, 0}) {
        window->SetView(view);
        EXPECT_EQ(Doc().View(), view);
    }
}

TEST_F(MainWinViewTest, TheStressTestTogglesTheGraphs)
{
    // The action has to be listed under the same name that TestAction takes, since a stress run
    // picks from that list.
    EXPECT_TRUE(MainWin::TestActions().contains(QStringLiteral("Graphs")));
    window->TestAction(QStringLiteral("Graphs"));
    EXPECT_TRUE(window->IsGraphWinOpen());
    window->TestAction(QStringLiteral("Graphs"));
    EXPECT_FALSE(window->IsGraphWinOpen());
}

TEST_F(MainWinViewTest, PomraEndsTheProgramThroughTheFatalPath)
{
    try {
        // The menu item is hidden, so its handler is called directly. Under test the end of the
        // program arrives as a ProcessEnded exception, which lets the test go on and read the
        // signature; a normal return reaches FAIL.
        window->ViewPomra_Click();
        FAIL() << "the program went on";
    } catch (const TestSupport::ProcessEnded&) {
    }
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("MW87873487"))) << WER::Signature().toStdString();
}

TEST_F(MainWinViewTest, ClosingTheMainWindowClosesTheCompanionWindows)
{
    Open(applePie);
    Pick("ViewGraphs");
    Pick("ViewReports");
    Pick("ViewDynamicHelp");
    // Taken before the close, because the accessors no longer lead to these windows afterwards.
    QPointer<QWidget> graphs = window->GraphWin();
    QPointer<QWidget> label = window->LabelWin();
    QPointer<QWidget> help = window->DynamicHelpWin();
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Help"));
    EXPECT_TRUE(window->close());
    SettleEvents();
    EXPECT_TRUE(graphs.isNull());
    EXPECT_TRUE(label.isNull());
    EXPECT_TRUE(help.isNull());
    // Closing the main window does not destroy it, as the fixture still holds the object, so its
    // commands can be asked for their state.
    EXPECT_FALSE(Checked("ViewGraphs"));
    EXPECT_FALSE(Checked("ViewReports"));
    EXPECT_FALSE(Checked("ViewDynamicHelp"));
}


// ---- Help ---------------------------------------------------------------------------------

// The first tab shows the page of the document in front, the second the
// topic announced last.
TEST_F(MainWinViewTest, DynamicHelpFromTheMenuAndTheToolbarShowsTheDocumentsPageAndTheCurrentTopic)
{
    Open(applePie);
    // The topic is announced before the window exists, so the window has to fetch it on opening
    // and can't rely on hearing the announcement.
    AppEvents::Instance().SetDynamicHelpTopic(QStringLiteral("General.ID2"));
    Pick("ViewDynamicHelp");
    ASSERT_NE(window->DynamicHelpWin(), nullptr);
    DynamicHelpUC* pane = window->DynamicHelpWin()->Pane();
    EXPECT_EQ(pane->TabStrip()->currentIndex(), 0);
    EXPECT_EQ(pane->WebPane()->LastAddress(), HTMLHelp::TaskPage(HTMLHelp::ContentsPage(QStringLiteral("kalorvane")),
                                                                  HelpPages::kRecipe));
    EXPECT_EQ(pane->TabStrip()->tabText(1), QStringLiteral("General.ID2"));
    QTest::mouseClick(pane->TabStrip(), Qt::LeftButton, Qt::NoModifier, pane->TabStrip()->tabRect(1).center());
    // The topic's name is put in lower case for the address: General.ID2 becomes general.id2.htm,
    // while the tab keeps the name as announced.
    EXPECT_EQ(pane->WebPane()->LastAddress(), DynamicHelpUC::kTopicBase + QStringLiteral("general.id2.htm"));
    EXPECT_TRUE(pane->WebPane()->Browser()->toPlainText().contains(QStringLiteral("Identification box 3")));
    Pick("ViewDynamicHelp");
    SettleEvents();
    window->ToolBar_ButtonClick(QStringLiteral("DynamicHelp"));
    ASSERT_NE(window->DynamicHelpWin(), nullptr);
    // The second window is a new object and nothing was announced since, so the topic has to be
    // kept outside the window that was closed.
    EXPECT_EQ(window->DynamicHelpWin()->Pane()->TabStrip()->tabText(1), QStringLiteral("General.ID2"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinViewTest, F1OpensTheShippedHelpAtThePageOfTheDocumentInFront)
{
    Open(applePie);
    window->show();
    ActivateMainWindow();
    QTest::keyClick(window.get(), Qt::Key_F1);
    // Searched for among the main window's children, which also shows that the help window belongs
    // to it and that one key press opens just one.
    const QList<HTMLHelpWindow*> help = window->findChildren<HTMLHelpWindow*>();
    ASSERT_EQ(help.size(), 1);
    EXPECT_TRUE(help.first()->isVisible());
    EXPECT_EQ(help.first()->Pane()->LastAddress(), QStringLiteral(":/help/kalorvane/recipes.htm"));
    EXPECT_TRUE(help.first()->Pane()->Browser()->toPlainText().contains(QStringLiteral("Contents")))
        << "the page leads to the contents";
    EXPECT_EQ(messages.Count(), 0) << "no missing help file";
    help.first()->close();
}

TEST_F(MainWinViewTest, TheHelpMenuOpensTheUpdateContactAndMailWindows)
{
    // The test server speaks plain HTTP on the loopback address, which has to be allowed
    // explicitly. The switch is static, so it is turned off again at the end.
    InetTransfer::SetPlainLoopbackAllowed(true);
    TestSupport::LoopbackHttpServer server;
    server.SetResponse(200, "OK", "CurrentBuild=0");
    {
        const QString machine = SettingsStore::FilePath(SettingsStore::Scope::Machine);
        QDir().mkpath(QFileInfo(machine).absolutePath());
        // The block matters: QSettings writes its file at the latest when it is destroyed, so the
        // address is on disk before the update window looks for it.
        QSettings settings(machine, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Kalorvane/%1/UpdateServiceURL").arg(GlobalX::GetVersionMajor()),
                          server.Address(QStringLiteral("/upd")));
    }
    Open(applePie);
    QString headline;
    // Registered before the menu is used, because the dialog keeps control until it is closed. The
    // callback does the checks, presses Close and copies the headline out, since the dialog can't
    // be read afterwards.
    TestSupport::WhenShown<UpdateServiceFrm>([&](UpdateServiceFrm& shown) {
        EXPECT_EQ(window->UpdateWin(), &shown);
        EXPECT_EQ(shown.parentWidget(), window.get());
        // Close becomes enabled only once the update check has ended, so waiting for it means the
        // headline read next is the final one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.CloseCmd()->isEnabled(); }, 10000));
        headline = shown.InfoTitle()->text();
        QTest::mouseClick(shown.CloseCmd(), Qt::LeftButton);
    });
    ChooseFromMenu("mnuHelp", Qt::Key_H, Qt::Key_C);
    EXPECT_EQ(headline, QStringLiteral("This version of Kalorvane is up to date."));
    ASSERT_EQ(server.Requests().size(), 1);
    // The file name is appended to the address from the settings, so /upd becomes
    // /upd/CurrentVersion.TXT.
    EXPECT_EQ(server.Requests().first().path, "/upd/CurrentVersion.TXT");

    bool contactShown = false;
    TestSupport::WhenShown<ContactUs>([&](ContactUs& shown) {
        // Shows that the callback ran; a window that never appeared would otherwise go unnoticed.
        contactShown = true;
        QTest::mouseClick(shown.CloseCmd(), Qt::LeftButton);
    });
    ChooseFromMenu("mnuHelp", Qt::Key_H, Qt::Key_U);
    EXPECT_TRUE(contactShown);

    // Drops earlier messages, so the single one expected next can only come from the mail item.
    messages.Clear();
    ChooseFromMenu("mnuHelp", Qt::Key_H, Qt::Key_M);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Sending mail from Kalorvane is not available."));
    InetTransfer::SetPlainLoopbackAllowed(false);
}

TEST(HelpPlaceholders, TheDynamicHelpNoticeIsGoneFromTheSources)
{
    // The folder macro is a string literal joined to "/src" at compile time. Only src is searched:
    // this test holds the phrase itself but lies under tests, so it does not find its own text.
    QDirIterator it(QStringLiteral(KV_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("Dynamic help is not available yet.")) << file.fileName().toStdString();
    }
}

}  // namespace
