// The help pages as shipped, read against the menus of the main window the
// help comes with: every command or menu a page names ("File > Save", in
// bold) is an item of the menu bar, or of the food items' right-click menu where the
// page says so, by the names the menus show, and a shortcut the page gives
// after it in brackets is the shortcut the command has. No menu path stands
// in a page outside the bold that marks it, nor a shortcut outside the
// brackets of its command, where either would go unchecked; a new document
// a page starts from File > New opens on the template of that name, and a
// step's command has one key wherever the user meets it.

#include "MainWinSampleFixture.h"

#include "core/Switches.h"
#include "grid/window/FooditemsArray.h"
#include "grid/rows/FoodItemsModel.h"
#include "help/HTMLHelp.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/LayoutCheck.h"
#include "support/QStringPrinting.h"
#include "support/SqliteCli.h"

#include <QAction>
#include <QDirIterator>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

namespace {

// A command named by a page: the menu's items from the top, whether it is
// the food items' right-click menu, and the shortcut the page gives.
struct HelpCommand {
    QString page;
    QStringList path;
    bool rightClick = false;
    QString shortcut;
    QString Text() const { return page + QStringLiteral(": ") + path.join(QStringLiteral(" > ")); }
};

QString Decoded(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return html.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The commands of every page of the help folder; unmarked gets each menu
// path that stands outside the bold of a command.
QList<HelpCommand> CommandsOf(const QString& folder, QStringList& unmarked)
{
    // <b>File &gt; Save</b> (Ctrl+S); <b class="rightclick">Select &gt; Day</b>
    static const QRegularExpression kCommand(
        QStringLiteral("<b( class=\"rightclick\")?>([^<]*&gt;[^<]*)</b>(\\s*\\(((?:Ctrl|Shift|Alt|F\\d)[^)]*)\\))?"));
    QList<HelpCommand> commands;
    for (QDirIterator it(folder, {QStringLiteral("*.htm")}, QDir::Files); it.hasNext();) {
        const QString file = it.next();
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        QString text = QString::fromUtf8(in.readAll());
        const QString page = QFileInfo(file).fileName();
        for (auto match = kCommand.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            HelpCommand command{page, {}, !m.captured(1).isEmpty(), m.captured(4)};
            for (const QString& item : Decoded(m.captured(2)).split(QLatin1Char('>')))
                command.path << item.trimmed();
            commands << command;
        }
        text.remove(kCommand);
        const QString rest = Decoded(text);
        for (auto left = QRegularExpression(QStringLiteral("\\S+ > \\S+")).globalMatch(rest); left.hasNext();)
            unmarked << page + QStringLiteral(": ") + left.next().captured(0);
        // F1 and Escape are the help's own keys, in every window alike.
        static const QRegularExpression kLooseKey(QStringLiteral("\\b(?:(?:Ctrl|Shift|Alt)\\+\\S+|F(?!1\\b)\\d+\\b)"));
        for (auto left = kLooseKey.globalMatch(rest); left.hasNext();)
            unmarked << page + QStringLiteral(": ") + left.next().captured(0);
    }
    return commands;
}

// The item of the menu the path names, from the menu's own items down;
// null where the menus show no such item. Each menu is opened first, as
// its items take their names and states when it opens.
QAction* Find(const QList<QAction*>& items, const QStringList& path)
{
    for (QAction* item : items) {
        if (item->isSeparator() || !item->isVisible() ||
            TestSupport::ShownCaption(item->text()).trimmed() != path.first())
            continue;
        if (path.size() == 1)
            return item;
        if (QMenu* menu = item->menu()) {
            Q_EMIT menu->aboutToShow();
            QAction* found = Find(menu->actions(), path.mid(1));
            Q_EMIT menu->aboutToHide();
            if (found)
                return found;
        }
    }
    return nullptr;
}

class HelpCommandsTest : public MainWinSampleFixture {
protected:
    void TearDown() override
    {
        window.reset();
        SetProductString(QString());
        MainWinSampleFixture::TearDown();
    }

    // The second product's window on its own sample.
    void OpenSecondProduct()
    {
        window.reset();
        SetProductString(QStringLiteral("MV"));
        sample = QFileInfo(sample).absolutePath() + QStringLiteral("/Sample.mvb");
        QFile::remove(sample);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.mvb"), sample));
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    }

    // Every command of the help folders, each found where its page says,
    // with the shortcut the page gives it,
    // on the document whose right-click menu the pages name (one of days and meals).
    void ExpectEveryCommandInTheMenus(const QStringList& folders, const QString& document)
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const int32_t id = window->DB()->docid(document);
        ASSERT_GT(id, 0) << document.toStdString();
        ASSERT_NO_FATAL_FAILURE(Open(id));
        QMenu* rightClick = Doc().ui().FoodItemsGrid->EditMenu();
        ASSERT_NE(rightClick, nullptr);
        int checked = 0;
        QStringList unmarked;
        for (const QString& folder : folders) {
            for (const HelpCommand& command : CommandsOf(HTMLHelp::kHelpRoot + QLatin1Char('/') + folder, unmarked)) {
                SCOPED_TRACE(command.Text().toStdString());
                QAction* item = nullptr;
                if (command.rightClick) {
                    Q_EMIT rightClick->aboutToShow();
                    item = Find(rightClick->actions(), command.path);
                    Q_EMIT rightClick->aboutToHide();
                } else {
                    item = Find(window->menuBar()->actions(), command.path);
                }
                ++checked;
                if (!item) {
                    ADD_FAILURE() << "the menus name no such command";
                    continue;
                }
                if (!command.shortcut.isEmpty())
                    EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), command.shortcut)
                        << "the shortcut the help gives";
            }
        }
        EXPECT_GE(checked, 5) << "the pages name their commands";
        EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(HelpCommandsTest, EveryCommandTheHelpNamesIsInTheMenusWithItsShortcut)
{
    ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    ExpectEveryCommandInTheMenus(
        {QStringLiteral("kalorvane"), QStringLiteral("kalorvane-surveys"), QStringLiteral("topics")},
        QStringLiteral("Day of eating"));
}

// The first tasks a new user asks for have pages of their own, listed on
// the contents page, each naming the commands it uses as the menus do.
TEST_F(HelpCommandsTest, TheAmountOfAFoodAndAWeeksMenuHaveTheirPagesAndCommands)
{
    ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QString folder = HTMLHelp::kHelpRoot + QStringLiteral("/kalorvane");
    QFile index(folder + QStringLiteral("/index.htm"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(index.readAll());
    QStringList unmarked;
    const QList<HelpCommand> commands = CommandsOf(folder, unmarked);
    struct Page {
        const char* file;
        const char* command;  // one the page must name
    };
    for (const Page& p : {Page{"food-amounts.htm", "File > New > Food Record"}, Page{"week-menu.htm", "Edit > Paste"}}) {
        const QString page = QString::fromLatin1(p.file);
        SCOPED_TRACE(p.file);
        EXPECT_TRUE(contents.contains(QStringLiteral("href=\"") + page + QLatin1Char('"'))) << "listed on the contents page";
        QStringList named;
        for (const HelpCommand& command : commands) {
            if (command.page != page)
                continue;
            named << command.path.join(QStringLiteral(" > "));
            if (!command.rightClick)
                EXPECT_NE(Find(window->menuBar()->actions(), command.path), nullptr) << command.Text().toStdString();
        }
        EXPECT_TRUE(named.contains(QString::fromLatin1(p.command))) << named.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(HelpCommandsTest, EveryCommandTheSecondProductsHelpNamesIsInItsMenus)
{
    ASSERT_NO_FATAL_FAILURE(OpenSecondProduct());
    ExpectEveryCommandInTheMenus({QStringLiteral("menuvale")}, QStringLiteral("Two-day menu"));
}

// The steps a page gives from File > New, walked: each item the pages name
// there opens a new document on the database's template of that name (not
// the start-up template whatever was named).
TEST_F(HelpCommandsTest, EachNewDocumentThePagesNameOpensOnItsTemplate)
{
    struct Case {
        const char* folder;
        bool secondProduct;
        int atLeast;  // the templates the folder's pages start from
    };
    for (const Case& c : {Case{"kalorvane", false, 3}, Case{"menuvale", true, 2}}) {
        SCOPED_TRACE(c.folder);
        if (c.secondProduct)
            ASSERT_NO_FATAL_FAILURE(OpenSecondProduct());
        else
            ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QStringList unmarked;
        QStringList opened;
        for (const HelpCommand& command :
             CommandsOf(HTMLHelp::kHelpRoot + QLatin1Char('/') + QString::fromLatin1(c.folder), unmarked)) {
            if (command.path.size() != 3 || command.path[0] != QLatin1String("File") ||
                command.path[1] != QLatin1String("New"))
                continue;
            SCOPED_TRACE(command.Text().toStdString());
            QAction* item = Find(window->menuBar()->actions(), command.path);
            ASSERT_NE(item, nullptr);
            if (!item->objectName().startsWith(QLatin1String("NewDoc")))
                continue;  // a database, not a document
            if (window->DocWindow()->DocC())
                Doc().SetDirty(false);
            item->trigger();
            QApplication::processEvents();
            ASSERT_TRUE(Doc().isnew());
            bool numeric = false;
            const int32_t basedOn = Doc().ui().Doc->DataProperty(u"BasedOnTemplateID").toInt(&numeric);
            ASSERT_TRUE(numeric);
            EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT d.Name FROM Documents d JOIN Folders f ON "
                                                                    "f.ID = d.FolderID WHERE f.Name = 'Templates' AND "
                                                                    "d.ID = %1")
                                                         .arg(basedOn)),
                      command.path[2]);
            opened << command.path[2];
        }
        opened.removeDuplicates();
        EXPECT_GE(opened.size(), c.atLeast) << opened.join(QLatin1Char('|')).toStdString();
        Doc().SetDirty(false);
        EXPECT_EQ(messages.Count(), 0) << messages.Last().mainInstruction.toStdString();
    }
}

// One step, one key: a command of the Edit menu that the food items'
// right-click menu offers too has the same shortcut in both, as the pages
// give one.
TEST_F(HelpCommandsTest, TheEditMenuAndTheRightClickMenuGiveACommandOneKey)
{
    ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    QMenu* rightClick = Doc().ui().FoodItemsGrid->EditMenu();
    ASSERT_NE(rightClick, nullptr);
    struct Pair {
        const char* edit;
        const char* rightClick;
        const char* key;
    };
    for (const Pair& p : {Pair{"Cut", "Cut", "Ctrl+X"}, Pair{"Copy", "Copy", "Ctrl+C"}, Pair{"Paste", "Paste", "Ctrl+V"},
                          Pair{"Delete", "Delete", "Del"}, Pair{"Insert", "Insert Row", "Ctrl+I"}}) {
        SCOPED_TRACE(p.edit);
        QAction* menuItem = Find(window->menuBar()->actions(), {QStringLiteral("Edit"), QString::fromLatin1(p.edit)});
        Q_EMIT rightClick->aboutToShow();
        QAction* offered = Find(rightClick->actions(), {QString::fromLatin1(p.rightClick)});
        Q_EMIT rightClick->aboutToHide();
        ASSERT_NE(menuItem, nullptr);
        ASSERT_NE(offered, nullptr);
        EXPECT_EQ(menuItem->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(p.key));
        EXPECT_EQ(offered->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(p.key));
    }
}

// What the food records' help says of Insert: its shortcut makes room for a
// row above the one the cursor is on, before the Edit menu was ever opened;
// the key the right-click menu shows beside Insert Row does the same.
TEST_F(HelpCommandsTest, InsertsShortcutMakesRoomForARow)
{
    ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    FooditemsArray& items = *Doc().ui().FoodItemsGrid;
    GridView* view = items.FoodItemsGrid();
    const int32_t used = items.Items().UsedRowCount();
    const QString second = items.Grid().TextMatrix(2, FoodItemsModel::kFoodCol);
    ASSERT_FALSE(second.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->viewport()->mapFrom(view, view->CellRect(2, FoodItemsModel::kFoodCol).center()));
    QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(items.Items().UsedRowCount(), used + 1);
    EXPECT_TRUE(items.Grid().TextMatrix(2, FoodItemsModel::kFoodCol).isEmpty()) << "the new row";
    EXPECT_EQ(items.Grid().TextMatrix(3, FoodItemsModel::kFoodCol), second);
}

// What the recipes' help says of a measure the food has no weight for
// ("1 medium" of butter): it is kept as typed, in red, and the analysis
// then reads its values as lower bounds.
TEST_F(HelpCommandsTest, AMeasureWithoutAWeightIsKeptInRedAndTheAnalysisReadsLowerBounds)
{
    ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    FooditemsArray& items = *Doc().ui().FoodItemsGrid;
    GridModel& cells = items.Grid();
    GridView* view = items.FoodItemsGrid();
    int32_t butter = -1;
    for (int32_t row = 1; row < items.Items().UsedRowCount(); ++row)
        if (cells.TextMatrix(row, FoodItemsModel::kFoodCol).startsWith(QStringLiteral("Butter")))
            butter = row;
    ASSERT_GT(butter, 0) << "the pie has butter";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->viewport()->mapFrom(view, view->CellRect(butter, FoodItemsModel::kQuantityCol).center()));
    QTest::keyClicks(view, QStringLiteral("1"));
    ASSERT_TRUE(items.FIGridEditCtrl()->isVisible());
    QTest::keyClicks(items.FIGridEditCtrl(), QStringLiteral(" medium"));
    QTest::keyClick(items.FIGridEditCtrl(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cells.TextMatrix(butter, FoodItemsModel::kQuantityCol), QStringLiteral("1 medium")) << "kept as typed";
    Summaries2& analysis = *Doc().ui().Summaries;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !analysis.IsRefreshPending(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(cells.Cell(GridModel::CellProperty::ForeColor, butter, FoodItemsModel::kQuantityCol).toInt(),
              GlobalX::kRed)
        << "shown in red";
    QString energy;
    for (int32_t row = 0; row < analysis.Rows(); ++row)
        if (analysis.CellText(row, 8) == QLatin1String("Energy"))
            energy = analysis.DescribeCell(row).rightText.simplified();
    EXPECT_TRUE(energy.startsWith(QLatin1Char('>'))) << "a lower bound: " << energy.toStdString();
    Doc().SetDirty(false);
}

// The reader's own eye: a command the menus lack, and a path outside bold.
TEST_F(HelpCommandsTest, APathTheMenusLackOrOneLeftUnmarkedIsFound)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/help-check");
    QDir().mkpath(folder);
    QFile page(folder + QStringLiteral("/page.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p><b>Edit &gt; Insert Row</b> (Ctrl+I) and View &gt; Graphs, then "
               "<b class=\"rightclick\">Select &gt; Day</b>. F1 for help; Ctrl+N for a row.</p>");
    page.close();
    QStringList unmarked;
    const QList<HelpCommand> commands = CommandsOf(folder, unmarked);
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[0].path, (QStringList{"Edit", "Insert Row"}));
    EXPECT_EQ(commands[0].shortcut, QStringLiteral("Ctrl+I"));
    EXPECT_FALSE(commands[0].rightClick);
    EXPECT_EQ(commands[1].path, (QStringList{"Select", "Day"}));
    EXPECT_TRUE(commands[1].rightClick);
    EXPECT_EQ(unmarked, (QStringList{QStringLiteral("page.htm: View > Graphs,"), QStringLiteral("page.htm: Ctrl+N")}));
    ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    EXPECT_EQ(Find(window->menuBar()->actions(), commands[0].path), nullptr) << "the Edit menu has Insert, not Insert Row";
    ASSERT_NE(Find(window->menuBar()->actions(), {"Edit", "Insert"}), nullptr);
}

}  // namespace
