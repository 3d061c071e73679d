// Every kind of document from what ships, in the shown main window: File >
// New on the sample and on new databases of each shipped template, a new
// food record typed into by day and meal, the sample's worked food record
// printed and graphed, the recall that the 24-hour-recall mode starts on,
// the diet history's checklist and the apple pie's shares of energy.

#include "shell/GridEntryFixture.h"

#include "controls/KVTabStrip.h"
#include "controls/kvObjectsComboBox.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "foodlists/FoodList2.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/FooditemsArray.h"
#include "interview/PomraMealChecklistCtl.h"
#include "interview/PomraMealsWizard.h"
#include "interview/PomraTree.h"
#include "panes/QuickCreate.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "reports/GraphForm.h"
#include "shell/DBView.h"
#include "shell/FoldersView.h"
#include "shell/OpenSaveAsDialog.h"
#include "shell/Startup.h"
#include "reports/KVGraph.h"
#include "reports/KVGraphChart.h"
#include "reports/KVPrinter.h"
#include "platform/ReportCanvas.h"
#include "support/ScriptedPrinters.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

const QStringList kEveryKind = {QStringLiteral("Food"),        QStringLiteral("Recipe"),
                                QStringLiteral("Food Record"), QStringLiteral("Menu"),
                                QStringLiteral("Meal Plan"),   QStringLiteral("24 hour recall"),
                                QStringLiteral("Diet History")};

class ShippedDocumentsTest : public GridEntryFixture {
protected:
    // The first row at or below from whose column holds the text.
    int32_t RowOf(int32_t col, const QString& text, int32_t from = 1)
    {
        for (int32_t row = from; row < Cells().Rows(); ++row)
            if (Cells().TextMatrix(row, col) == text)
                return row;
        return -1;
    }
    // The window shown, a new recipe started with File > New and its tab
    // "Ingredients" clicked: the grid in view.
    void ShowNewRecipesIngredients()
    {
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients"), false));
    }
    // The main window, as the program makes it, on a new database of the
    // shipped template: a copy of its file.
    void UseNewDatabase(const QString& templateFile)
    {
        window.reset();
        const QString path = TestSupport::TempFolder() + QStringLiteral("/opening/New.kvb");
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/Templates/") + templateFile, path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        sample = path;
        MainModule::StartRuntime();
        window = std::make_unique<MainWin>();
        window->Init(sample);
        ASSERT_FALSE(window->DB()->iserror());
        window->resize(1200, 760);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The folders the user files documents in, as the file holds them.
    int FolderCount()
    {
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM Folders, Properties WHERE "
                                                             "ID <> -1 AND ID <> TemplatesFolder AND ID <> DeletedItemsFolder"))
            .toInt();
    }
    QString FolderOf(int32_t document)
    {
        return TestSupport::SqliteCli(
            sample, QStringLiteral("SELECT f.Name FROM Documents d, Folders f WHERE d.FolderID = f.ID AND d.ID = %1").arg(document));
    }
    // Ctrl+S in the main window, active again after any dialog before.
    void SaveWithKeys()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // The document opened again, its name typed longer in the name box and
    // saved with Ctrl+S: saved without a word, under the new name.
    void RenameAndSave(int32_t document, const QString& more)
    {
        Open(document);
        Doc().SetView(0);
        QApplication::processEvents();
        QLineEdit* name = Doc().ui().NameBox;
        const QString renamed = name->text() + more;
        name->setFocus();
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, more);
        ASSERT_NO_FATAL_FAILURE(SaveWithKeys());
        ASSERT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(document)),
                  renamed);
    }
    double StoredValue(int32_t food, int32_t nutrient)
    {
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=%1 AND Nutrient=%2")
                                                  .arg(food)
                                                  .arg(nutrient))
            .trimmed()
            .toDouble();
    }
};

TEST_F(ShippedDocumentsTest, FileNewOffersEveryKindOnTheSampleAndOnNewDatabasesOfEachTemplate)
{
    EXPECT_EQ(NewDocumentItems(), kEveryKind) << "the sample";
    for (const char* shipped : {"Standard.kvt", "Labelling.kvt"}) {
        window.reset();
        const QString path = TestSupport::TempFolder() + QStringLiteral("/opening/From ") + QString::fromLatin1(shipped) +
                             QStringLiteral(".kvb");
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/") + QString::fromLatin1(shipped), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        window = std::make_unique<MainWin>();
        window->Init(path);
        ASSERT_FALSE(window->DB()->iserror()) << shipped;
        EXPECT_EQ(NewDocumentItems(), kEveryKind) << shipped;
    }
    EXPECT_EQ(messages.Count(), 0);
}

// A new database of either template holds no foods: the food list that
// opens under a typed food name says how to bring some in. On the sample
// it shows its usual line.
TEST_F(ShippedDocumentsTest, TheFoodListOfADatabaseWithoutFoodsSaysHowToBringThemIn)
{
    for (const char* shipped : {"Standard.kvt", "Labelling.kvt", "Sample.kvb"}) {
        SCOPED_TRACE(shipped);
        const bool sampleCopy = QString::fromLatin1(shipped) == QLatin1String("Sample.kvb");
        window.reset();
        const QString path = sampleCopy ? sample
                                        : TestSupport::TempFolder() + QStringLiteral("/opening/Empty ") +
                                              QString::fromLatin1(shipped) + QStringLiteral(".kvb");
        if (!sampleCopy) {
            QFile::remove(path);
            ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/") + QString::fromLatin1(shipped), path));
            QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        MainModule::StartRuntime();
        window = std::make_unique<MainWin>();
        window->Init(path);
        ASSERT_FALSE(window->DB()->iserror());
        ASSERT_NO_FATAL_FAILURE(ShowNewRecipesIngredients());
        auto* list = qobject_cast<FoodList2*>(Items().FIEditLB());
        ASSERT_NE(list, nullptr);
        QSignalSpy searched(list, &FoodList2::ListChanged);
        ASSERT_NO_FATAL_FAILURE(TypeInto(1, FoodItemsModel::kFoodCol, QStringLiteral("oat")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && searched.count() > 0; }, 5000));
        if (sampleCopy) {
            EXPECT_NE(list->Info()->text(), FoodList2::kNoFoodsStatus);
            EXPECT_GT(list->ListCount(), 3) << "the oats and the porridge";
        } else {
            EXPECT_EQ(list->Info()->text(), FoodList2::kNoFoodsStatus);
            EXPECT_EQ(list->Info()->toolTip(), FoodList2::kNoFoodsStatus.trimmed());
            TestSupport::SaveScreenshot(window.get(), QStringLiteral("ShippedEmptyFoodList-") + QString::fromLatin1(shipped));
        }
        QTest::keyClick(Box(), Qt::Key_Escape);
    }
    EXPECT_EQ(messages.Count(), 0);
}

// The grid's food list on a copy of the shipped sample: a food of the
// sample shows the picture of a food the user makes from the Food template
// with the list's "New Food..." row, a recipe that of a recipe made from
// the Recipe template, and the two pictures differ. The file says why: each
// document stores its template's icon.
TEST_F(ShippedDocumentsTest, TheFoodListShowsTheSamplesFoodsAndRecipesAsTheTemplatesDocuments)
{
    const auto storedIcon = [this](const QString& name) {
        const QString stored =
            TestSupport::SqliteCli(sample, QStringLiteral("SELECT Icon FROM Documents WHERE Name = '%1'").arg(name));
        bool number = false;
        const int icon = stored.toInt(&number);
        EXPECT_TRUE(number) << name.toStdString() << ": " << stored.toStdString();
        return icon;
    };
    const QString oats = QStringLiteral("Cereals,oats,regular and quick,not fortified,dry");
    const QString porridge = QStringLiteral("Porridge with milk and honey");
    const QString myFood = QStringLiteral("Porridge oats,rolled");
    const QString myRecipe = QStringLiteral("Porridge,plain");
    ASSERT_NE(storedIcon(QStringLiteral("Food")), storedIcon(QStringLiteral("Recipe"))) << "the templates'";

    ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    ASSERT_NO_FATAL_FAILURE(ShowNewRecipesIngredients());
    auto* list = qobject_cast<FoodList2*>(Items().FIEditLB());
    ASSERT_NE(list, nullptr);
    // The view's rows and columns are the list's below its header row and
    // from its name column on.
    QAbstractItemModel* names = list->Foods()->model();
    const auto listed = [names](const QString& name) {
        for (int r = 0; r < names->rowCount(); ++r)
            if (names->index(r, 0).data().toString() == name)
                return r;
        return -1;
    };
    // The name typed on the row, the list's row of the template taken with
    // the Down key and Enter, and the new document's dialog confirmed.
    const auto makeNew = [&](int32_t row, const QString& name, const QString& wizard) {
        TypeInto(row, FoodItemsModel::kFoodCol, name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && listed(wizard) != -1; }, 30000));
        while (list->value() != wizard && list->ListIndex() < list->ListCount() - 1)
            QTest::keyClick(Box(), Qt::Key_Down);
        ASSERT_TRUE(list->IsWizardSelected());
        TestSupport::WhenShown<QuickCreate>([](QuickCreate& dialog) { dialog.OKCmd()->click(); });
        QTest::keyClick(Box(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(Cells().TextMatrix(row, FoodItemsModel::kFoodCol), name);
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
    };
    ASSERT_NO_FATAL_FAILURE(makeNew(1, myFood, QStringLiteral("New Food...")));
    ASSERT_NO_FATAL_FAILURE(makeNew(2, myRecipe, QStringLiteral("New Recipe...")));
    EXPECT_EQ(storedIcon(myFood), storedIcon(QStringLiteral("Food")));
    EXPECT_EQ(storedIcon(myRecipe), storedIcon(QStringLiteral("Recipe")));
    EXPECT_EQ(storedIcon(oats), storedIcon(myFood));
    EXPECT_EQ(storedIcon(porridge), storedIcon(myRecipe));

    // The pictures beside the names a search on the third row finds, once
    // the names waited for show; Escape leaves the row empty.
    const auto shown = [&](const QString& typed, const QStringList& awaited) {
        QMap<QString, QImage> pictures;
        TypeInto(3, FoodItemsModel::kFoodCol, typed);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return list->isVisible() && std::ranges::all_of(awaited, [&](const QString& name) { return listed(name) != -1; }); },
            30000))
            << awaited.join(u'|').toStdString();
        for (int r = 0; r < names->rowCount(); ++r) {
            const QModelIndex cell = names->index(r, 0);
            pictures.insert(cell.data().toString(), cell.data(Qt::DecorationRole).value<QPixmap>().toImage());
        }
        TestSupport::SaveScreenshot(window.get(), QStringLiteral("ShippedFoodListPictures-") + typed);
        QTest::keyClick(Box(), Qt::Key_Escape);
        return pictures;
    };
    const QMap<QString, QImage> byOats = shown(QStringLiteral("oats"), {oats, myFood});
    const QMap<QString, QImage> byPorridge = shown(QStringLiteral("porridge"), {porridge, myRecipe, myFood});
    ASSERT_TRUE(byOats.contains(oats) && byOats.contains(myFood));
    ASSERT_TRUE(byPorridge.contains(porridge) && byPorridge.contains(myRecipe) && byPorridge.contains(myFood));
    EXPECT_FALSE(byOats.value(oats).isNull());
    EXPECT_FALSE(byPorridge.value(porridge).isNull());
    EXPECT_EQ(byOats.value(oats), byOats.value(myFood)) << "the sample's food shows as a food";
    EXPECT_EQ(byPorridge.value(porridge), byPorridge.value(myRecipe)) << "the sample's recipe shows as a recipe";
    EXPECT_NE(byPorridge.value(porridge), byPorridge.value(myFood));
    EXPECT_NE(byOats.value(oats), byPorridge.value(porridge));
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

// A new database of the Standard template has no folder of the user's: its
// first food, made with File > New and saved with Ctrl+S or made with "New
// Food..." from a new recipe's grid, goes to a folder "Documents" made for
// it, which the explorer's tree shows, and saves again from its window. A
// food the user then files in the database's own folder keeps it, and
// saves again there too.
TEST_F(ShippedDocumentsTest, ANewDatabasesFirstFoodGoesToAFolderMadeForItAndSavesAgain)
{
    for (const bool fromTheGrid : {false, true}) {
        SCOPED_TRACE(fromTheGrid ? "New Food... from the grid" : "File > New");
        ASSERT_NO_FATAL_FAILURE(UseNewDatabase(QStringLiteral("Standard.kvt")));
        ASSERT_EQ(FolderCount(), 0) << "no folder but the database's own, the templates and the deleted items";
        QString proposed;
        if (fromTheGrid) {
            NewDocumentItem(QStringLiteral("Recipe"))->trigger();
            Doc().SetView(1);
            QApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(TypeInto(1, FoodItemsModel::kFoodCol, QStringLiteral("Quince paste")));
            FoodSelectionList* list = Items().FIEditLB();
            ASSERT_TRUE(QTest::qWaitFor([list] { return list->ListCount() == 3; }, 30000)) << "the header and two new rows";
            while (!list->IsWizardSelected() && list->ListIndex() < list->ListCount() - 1)
                QTest::keyClick(Box(), Qt::Key_Down);
            ASSERT_EQ(list->value(), QStringLiteral("New Food..."));
            TestSupport::WhenShown<QuickCreate>([&proposed](QuickCreate& dialog) {
                proposed = dialog.FolderBox()->currentText();
                dialog.OKCmd()->click();
            });
            QTest::keyClick(Box(), Qt::Key_Return);
            QApplication::processEvents();
            Open(Cells().TextMatrix(1, FoodItemsModel::kFoodIdCol).toInt());
        } else {
            NewDocumentItem(QStringLiteral("Food"))->trigger();
            EXPECT_EQ(Doc().ui().FolderBox->Text(), QString()) << "nothing to propose yet";
            TestSupport::WhenShown<OpenSaveAsDialog>([&proposed](OpenSaveAsDialog& dialog) {
                proposed = dialog.Folders()->FolderName();
                QTest::keyClick(dialog.NameBox(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(dialog.NameBox(), QStringLiteral("Quince paste"));
                QTest::keyClick(dialog.NameBox(), Qt::Key_Return);
            });
            ASSERT_NO_FATAL_FAILURE(SaveWithKeys());
        }
        EXPECT_EQ(proposed, QStringLiteral("Documents"));
        EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
        ASSERT_FALSE(Doc().isnew());
        ASSERT_EQ(Doc().DocName(), QStringLiteral("Quince paste"));
        const int32_t food = Doc().docid();
        EXPECT_EQ(FolderOf(food), QStringLiteral("Documents"));
        EXPECT_EQ(Doc().ui().FolderBox->Text(), QStringLiteral("Documents"));
        QStringList tree;
        for (QTreeWidgetItemIterator it(window->NavigationPane()->Folders()->Tree()); *it; ++it)
            tree << (*it)->text(0);
        EXPECT_TRUE(tree.contains(QStringLiteral("Documents"))) << tree.join(QLatin1Char('|')).toStdString();

        ASSERT_NO_FATAL_FAILURE(RenameAndSave(food, QStringLiteral(" 2")));
        EXPECT_EQ(FolderOf(food), QStringLiteral("Documents"));

        // The database's own folder, chosen in the folder box: the first
        // item, above the folders of the user's.
        QComboBox* folders = Doc().ui().FolderBox->Combo();
        ASSERT_EQ(folders->itemText(0), QStringLiteral("Database"));
        folders->setFocus();
        QTest::keyClick(folders, Qt::Key_Home);
        ASSERT_EQ(Doc().ui().FolderBox->Text(), QStringLiteral("Database"));
        ASSERT_NO_FATAL_FAILURE(SaveWithKeys());
        EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
        EXPECT_EQ(FolderOf(food), QStringLiteral("Database"));
        ASSERT_NO_FATAL_FAILURE(RenameAndSave(food, QStringLiteral(" 3")));
        EXPECT_EQ(FolderOf(food), QStringLiteral("Database"));
        TestSupport::SaveScreenshot(window.get(), QStringLiteral("ShippedFirstFood-saved"));
    }
}

TEST_F(ShippedDocumentsTest, ANewFoodRecordHasDaysAndMealsAndItsDayIsTheSumOfItsFoods)
{
    // The window as the program makes it, with its food list installed.
    window.reset();
    MainModule::StartRuntime();
    window = std::make_unique<MainWin>();
    window->Init(sample);
    window->resize(1200, 760);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QAction* item = NewDocumentItem(QStringLiteral("Food Record"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_TRUE(Doc().isnew());
    EXPECT_EQ(Doc().Style(), 2);
    // The grid is on the "Foods" tab, chosen with a click.
    QTabBar* tabs = Doc().ui().TabStrip->Tabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Foods"))
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
    QApplication::processEvents();
    ASSERT_TRUE(Items().FoodItemsGrid()->isVisible());
    const int32_t day = RowOf(FoodItemsModel::kDayCol, QStringLiteral("Day 1"));
    const int32_t breakfast = RowOf(FoodItemsModel::kMealCol, QStringLiteral("Breakfast"), day);
    ASSERT_GT(day, 0);
    ASSERT_GT(breakfast, day);
    for (const char* meal : {"Lunch", "Dinner"})
        EXPECT_GT(RowOf(FoodItemsModel::kMealCol, QString::fromLatin1(meal), breakfast), breakfast) << meal;
    for (const int32_t col : {FoodItemsModel::kDayCol, FoodItemsModel::kMealCol, FoodItemsModel::kTimeCol})
        EXPECT_FALSE(Cells().ColHidden(col)) << "column " << col;

    // Two foods typed under breakfast, each 100 g.
    const int32_t first = breakfast + 1;
    ASSERT_TRUE(Items().Items().HasNoItem(first));
    TypeRow(first, QStringLiteral("Apples,raw,with skin"), QStringLiteral("100 g"));
    const int32_t second = first + 1;
    ASSERT_TRUE(Items().Items().HasNoItem(second)) << "the meal keeps an empty row below what is typed";
    TypeRow(second, QStringLiteral("Bananas,raw"), QStringLiteral("100 g"));
    Settle();
    EXPECT_EQ(Cells().TextMatrix(first, FoodItemsModel::kFoodCol), QStringLiteral("Apples,raw,with skin"));
    EXPECT_EQ(Cells().TextMatrix(second, FoodItemsModel::kFoodCol), QStringLiteral("Bananas,raw"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("ShippedFoodRecord-new"));

    EXPECT_EQ(Analysis().BasisTabs()->TabKey(Analysis().BasisTabs()->SelectedTab()), QStringLiteral("AvgDay"));
    EXPECT_NEAR(ShownInTheAnalysis(QStringLiteral("Weight")), 200.0, 0.01);
    EXPECT_NEAR(ShownInTheAnalysis(QStringLiteral("Energy")), StoredValue(9003, 1) + StoredValue(9040, 1), 0.1);
}

// File > New of each document of days and meals, in a new database of
// each shipped template and on the sample: the grid starts on Day 1 with
// its meals, each heading on a row of its own, so the first food typed
// goes under a meal.
TEST_F(ShippedDocumentsTest, ANewDocumentOfDaysAndMealsStartsOnDay1WithItsMealsFromEveryTemplate)
{
    const QStringList allMeals{QStringLiteral("Day 1"),         QStringLiteral("Breakfast"),
                               QStringLiteral("Morning tea"),   QStringLiteral("Lunch"),
                               QStringLiteral("Afternoon tea"), QStringLiteral("Dinner"),
                               QStringLiteral("Supper")};
    const QStringList mainMeals{QStringLiteral("Day 1"), QStringLiteral("Breakfast"), QStringLiteral("Lunch"),
                                QStringLiteral("Dinner")};
    const std::pair<QString, const QStringList*> kinds[] = {
        {QStringLiteral("Food Record"), &allMeals}, {QStringLiteral("Menu"), &mainMeals},
        {QStringLiteral("Meal Plan"), &allMeals}};
    for (const char* shipped : {"Standard.kvt", "Labelling.kvt", "Sample.kvb"}) {
        SCOPED_TRACE(shipped);
        if (QLatin1String(shipped) != QLatin1String("Sample.kvb"))
            ASSERT_NO_FATAL_FAILURE(UseNewDatabase(QString::fromLatin1(shipped)));
        for (const auto& [kind, headings] : kinds) {
            SCOPED_TRACE(kind.toStdString());
            QAction* item = NewDocumentItem(kind);
            ASSERT_NE(item, nullptr);
            item->trigger();
            ASSERT_TRUE(Doc().isnew());
            QTabBar* tabs = Doc().ui().TabStrip->Tabs();
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == QLatin1String("Foods"))
                    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
            QApplication::processEvents();
            ASSERT_TRUE(Items().FoodItemsGrid()->isVisible());
            QStringList shown;
            int32_t row = 1;
            for (; row < Cells().Rows() && shown.size() < headings->size(); ++row) {
                const QString day = Cells().TextMatrix(row, FoodItemsModel::kDayCol);
                const QString meal = Cells().TextMatrix(row, FoodItemsModel::kMealCol);
                EXPECT_TRUE(day.isEmpty() || meal.isEmpty()) << "row " << row << " holds one heading";
                if (!day.isEmpty() || !meal.isEmpty())
                    shown << (day.isEmpty() ? meal : day);
            }
            EXPECT_EQ(shown, *headings);
            EXPECT_EQ(Cells().TextMatrix(1, FoodItemsModel::kDayCol), QStringLiteral("Day 1"));
            EXPECT_TRUE(Cells().TextMatrix(row - 1, FoodItemsModel::kFoodCol).isEmpty());
            TestSupport::SaveScreenshot(window.get(), QStringLiteral("ShippedNew-") + QString::fromLatin1(shipped) +
                                                          QLatin1Char('-') + kind);
        }
    }
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ShippedDocumentsTest, TheDayOfEatingPrintsItsDaysAndItsGraphsShowEachDay)
{
    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
    // The reference values the sample names, as installed beside it.
    QDir().mkpath(GlobalX::GetDataFolder());
    QFile::copy(shipped + QStringLiteral("/Data/IOM-DRI.KVX"), GlobalX::GetDataFolder() + QStringLiteral("/IOM-DRI.KVX"));
    window->resize(1200, 760);
    window->show();
    Open(window->DB()->docid(QStringLiteral("Day of eating")));
    EXPECT_EQ(Items().numdays(), 2);
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    KVPrinter& report = *window->ReportControl();
    const QString html = report.Canvas().Html();
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Day of eating</b>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("CONTRIBUTIONS BY DAY/MEAL"))) << html.toStdString();
    for (const char* heading : {"Day 1", "Day 2", "Breakfast", "Lunch", "Dinner"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(heading))) << heading;
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("ShippedDayOfEating-report"));
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();

    window->Command(QStringLiteral("ViewGraphs"))->trigger();
    GraphForm* graphs = window->GraphWin();
    ASSERT_NE(graphs, nullptr);
    // A food record's graphs, but for the suggested dietary targets, of
    // which the shipped reference values hold none.
    ASSERT_EQ(graphs->TabStrip()->count(), 8);
    for (int tab = 0; tab < graphs->TabStrip()->count(); ++tab)
        EXPECT_FALSE(graphs->TabKey(tab).startsWith(QStringLiteral("SDT"))) << graphs->TabKey(tab).toStdString();
    graphs->resize(900, 560);
    for (int tab = 0; tab < graphs->TabStrip()->count(); ++tab) {
        QTest::mouseClick(graphs->TabStrip(), Qt::LeftButton, Qt::NoModifier, graphs->TabStrip()->tabRect(tab).center());
        TestSupport::SaveScreenshot(graphs, QStringLiteral("ShippedDayOfEating-graph-") + graphs->TabKey(tab));
    }
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ShippedDocumentsTest, InTheRecallModeTheSampleStartsOnItsRecallAsAnInterview)
{
    window.reset();
    SetIs24HourRecallMode(true);
    MainWin interview;
    interview.resize(1200, 760);
    interview.show();
    interview.Init(sample);
    EXPECT_EQ(messages.Count(), 0) << messages.Last().mainInstruction.toStdString();
    ASSERT_TRUE(interview.isVisible());
    KalorvaneCC1& recall = *interview.DocWindow();
    EXPECT_EQ(recall.DocName(), QStringLiteral("24 hour recall"));
    EXPECT_TRUE(recall.IsInterviewMode());
    TestSupport::SaveScreenshot(&interview, QStringLiteral("ShippedRecall-interview"));
    SetIs24HourRecallMode(false);
}

TEST_F(ShippedDocumentsTest, TheUsualDietShowsItsTemplatesChecklistInTheDietHistoryMode)
{
    window.reset();
    PomraMealsWizard::Register();
    SwitchSet switches;
    switches.pomra = true;
    SwitchFlags::Set(switches);
    window = std::make_unique<MainWin>();
    window->resize(1200, 760);
    window->show();
    window->Init(sample);
    Open(window->DB()->docid(QStringLiteral("Usual diet")));
    Doc().SetView(1);
    QApplication::processEvents();
    const auto checklists = window->findChildren<PomraMealChecklistCtl*>();
    ASSERT_FALSE(checklists.isEmpty());
    QStringList texts;
    for (const PomraNode* node : checklists.front()->Tree()->Nodes())
        texts << node->Text();
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"Breads and cereals", "White bread", "Wholemeal bread"}));
    EXPECT_TRUE(texts.contains(QStringLiteral("Drinks")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Orange juice")));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("ShippedDietHistory"));
    EXPECT_EQ(messages.Count(), 0);
}

// The shares of energy of the apple pie and of the day of eating, whose
// foods mostly give no starch (carbohydrate by difference, as the USDA
// release gives it): each share a number, not a lower bound, and together
// the whole energy.
TEST_F(ShippedDocumentsTest, ViewGraphsDrawsSharesOfEnergyThatAddUp)
{
    window->resize(1200, 760);
    window->show();
    for (const char* name : {"Apple pie", "Day of eating"}) {
        SCOPED_TRACE(name);
        Open(window->DB()->docid(QString::fromLatin1(name)));
        if (!window->GraphWin())
            window->Command(QStringLiteral("ViewGraphs"))->trigger();
        GraphForm* graphs = window->GraphWin();
        ASSERT_NE(graphs, nullptr);
        if (QLatin1String(name) == QLatin1String("Apple pie"))
            EXPECT_EQ(graphs->SelectedTabKey(), QStringLiteral("PFCA"));
        const QTabBar* tabs = graphs->TabStrip();
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (graphs->TabKey(tab) == QLatin1String("PFCA"))
                QTest::mouseClick(graphs->TabStrip(), Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
        ASSERT_EQ(graphs->SelectedTabKey(), QStringLiteral("PFCA"));
        EXPECT_EQ(graphs->Notice(), QString());
        ASSERT_TRUE(graphs->Graph()->IsShowGraph());
        double total = 0;
        const KVGraphChart& chart = *graphs->Graph()->ui().GraphCtrl;
        for (int32_t point = 1; point <= graphs->Graph()->NumPoints(); ++point) {
            total += chart.Point(point).value;
            EXPECT_FALSE(chart.Point(point).valueLabel.startsWith(QLatin1Char('>')))
                << chart.Point(point).label.toStdString() << " " << chart.Point(point).valueLabel.toStdString();
        }
        EXPECT_NEAR(total, 1.0, 0.02) << "the shares of the whole energy";
        TestSupport::SaveScreenshot(graphs, QStringLiteral("ShippedEnergyShares-") + QString::fromLatin1(name));
    }
    // The apple pie's carbohydrate by hand from the values the sample stores
    // for its ingredients: sugars at 16 kJ/g and the rest of the
    // carbohydrate by difference less its fibre (USDA's total, entry 60) at
    // 17 kJ/g, of its energy.
    const struct {
        int32_t food;
        double grams;
    } pie[] = {{20481, 200}, {1001, 100}, {19335, 80}, {9003, 600}};
    double sugars = 0, carbohydrate = 0, fibre = 0, energy = 0;
    for (const auto& i : pie) {
        sugars += StoredValue(i.food, 27) * i.grams / 100;
        carbohydrate += StoredValue(i.food, 68) * i.grams / 100;
        fibre += StoredValue(i.food, 60) * i.grams / 100;
        energy += StoredValue(i.food, 1) * i.grams / 100;
    }
    const double share = (sugars * 16 + (carbohydrate - fibre - sugars) * 17) / energy;
    Open(applePie);
    ASSERT_NE(window->GraphWin(), nullptr);
    const KVGraphChart& chart = *window->GraphWin()->Graph()->ui().GraphCtrl;
    bool found = false;
    for (int32_t point = 1; point <= chart.NumPoints(); ++point)
        if (chart.Point(point).label.startsWith(QStringLiteral("Carb"))) {
            found = true;
            EXPECT_NEAR(chart.Point(point).value, share, 0.005) << chart.Point(point).valueLabel.toStdString();
        }
    EXPECT_TRUE(found) << "a carbohydrate share";
}

}  // namespace
