// View > Compare Documents... on a copy of the sample: the documents ticked
// in the window's list by mouse and keys, their analyses side by side per
// 100 g and per serve, each figure as the document's own window shows it,
// and the comparison printed to PDF.

#include "GridEntryFixture.h"

#include "controls/DocWhereUsedCtl.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "reports/CompareDocumentsFrm.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "support/PeerTools.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace CompareDocumentsTests {

constexpr int32_t kEnergyKJ = 1;

class MainWinCompareDocumentsTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Opens the document in the main window and asks View > Compare Documents...
    CompareDocumentsFrm* OpenComparisonOn(int32_t id)
    {
        bool success = false;
        window->OpenDocument(id, success);
        EXPECT_TRUE(success);
        window->Command(QStringLiteral("ViewCompareDocuments"))->trigger();
        auto* frm = window->findChild<CompareDocumentsFrm*>();
        EXPECT_NE(frm, nullptr);
        if (frm)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(frm));
        return frm;
    }
    static QListWidget& List(CompareDocumentsFrm& frm) { return *frm.findChild<QListWidget*>(QStringLiteral("Documents")); }
    static QTableWidget& Table(CompareDocumentsFrm& frm)
    {
        return *frm.findChild<QTableWidget*>(QStringLiteral("Comparison"));
    }
    // Finds the document by typing in the find box, then ticks it with a
    // click on its row and Space, as a user does.
    static void TickByKeys(CompareDocumentsFrm& frm, const QString& name)
    {
        auto* find = frm.findChild<QLineEdit*>(QStringLiteral("Find"));
        QTest::mouseClick(find, Qt::LeftButton);
        find->selectAll();
        QTest::keyClicks(find, name);
        QListWidget& list = List(frm);
        QListWidgetItem* target = nullptr;
        for (int i = 0; i < list.count(); ++i) {
            if (!list.item(i)->isHidden() && list.item(i)->text().startsWith(name))
                target = list.item(i);
        }
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(target).center());
        QTest::keyClick(&list, Qt::Key_Space);
        ASSERT_EQ(target->checkState(), Qt::Checked) << name.toStdString();
    }
    static QStringList Headings(const QTableWidget& table)
    {
        QStringList headings;
        for (int c = 0; c < table.columnCount(); ++c)
            headings << table.horizontalHeaderItem(c)->text();
        return headings;
    }
    static int RowOf(const QTableWidget& table, const QString& nutrientName)
    {
        for (int r = 0; r < table.rowCount(); ++r) {
            if (table.item(r, 0)->text() == nutrientName)
                return r;
        }
        return -1;
    }
    // Every nutrient row's value per 100 g and per serve as the document's
    // own window works it out, in the table's text. Two entries may share a
    // name ("Carbohydrate"): a row is matched by the nutrient it was made of.
    QStringList WindowFigures(int32_t id, const CompareDocuments& comparison)
    {
        bool success = false;
        window->OpenDocument(id, success);
        EXPECT_TRUE(success);
        FooditemsArray& grid = *window->DocWindow()->FoodItemsGrid();
        const std::shared_ptr<Nutrients> nuts = window->DB()->DBClass()->Nutrients();
        QStringList figures;
        for (const CompareDocuments::Row& row : comparison.Rows()) {
            const nutrient& n = *nuts->Item2(row.nutrientId);
            for (const char* basis : {"Per100g", "PerServe"}) {
                const auto v = static_cast<float>(grid.NutrientValue(n.ID, QLatin1String(basis)));
                figures << CalcFunctions::FormatValueDP(v, QStringLiteral("?"), CompareDocuments::kDecimals, -1);
            }
        }
        return figures;
    }
    static QStringList TableFigures(const QTableWidget& table, int firstColumn)
    {
        QStringList figures;
        for (int r = 0; r < table.rowCount(); ++r)
            figures << table.item(r, firstColumn)->text() << table.item(r, firstColumn + 1)->text();
        return figures;
    }
};

TEST_F(MainWinCompareDocumentsTest, TwoRecipesShowSideBySideAsEachOwnWindowShowsThem)
{
    CompareDocumentsFrm* frm = OpenComparisonOn(applePie);
    ASSERT_NE(frm, nullptr);
    // The open document is ticked; one document is no comparison.
    EXPECT_EQ(frm->Ticked(), std::vector<int32_t>{applePie});
    EXPECT_EQ(frm->findChild<QLabel*>(QStringLiteral("Serves"))->text(), CompareDocumentsFrm::kNotEnough);
    for (QPushButton* button : frm->findChildren<QPushButton*>()) {
        if (button->text().startsWith(QLatin1String("&Print")) || button->text().startsWith(QLatin1String("Save as")))
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    }

    ASSERT_NO_FATAL_FAILURE(TickByKeys(*frm, QStringLiteral("Fruit salad")));
    QCoreApplication::processEvents();
    TestSupport::SaveScreenshot(frm, QStringLiteral("compare-documents"));
    // Each document's weight and serve above the table, whole.
    const QLabel& serves = *frm->findChild<QLabel*>(QStringLiteral("Serves"));
    EXPECT_EQ(serves.text(), QStringLiteral("Apple pie: 980.0 g in all, a serve 122.5 g\n"
                                            "Fruit salad: 510.0 g in all, a serve 127.5 g"));
    EXPECT_GE(serves.height(), serves.sizeHint().height());
    const QTableWidget& table = Table(*frm);
    EXPECT_EQ(Headings(table), (QStringList{"Nutrient", "Unit", "Apple pie\nper 100 g", "Apple pie\nper serve",
                                            "Fruit salad\nper 100 g", "Fruit salad\nper serve"}));
    // Every column shows whole in the window as it opens.
    EXPECT_LE(table.horizontalHeader()->length(), table.viewport()->width());
    ASSERT_GT(table.rowCount(), 5);

    // Fruit salad's energy by hand from the stored rows: five foods in grams,
    // 510 g in all, four serves.
    const double energySum =
        TestSupport::SqliteCli(sample, QStringLiteral("SELECT SUM(CAST(REPLACE(f.Qty, ' g', '') AS REAL) * n.Value) "
                                                      "FROM DocFoods AS f JOIN DocNutrients AS n ON n.Id = f.FoodID "
                                                      "AND n.Nutrient = 1 WHERE f.Id = %1;")
                                           .arg(fruitSalad))
            .toDouble();
    ASSERT_GT(energySum, 0);
    const std::shared_ptr<Nutrients> nuts = window->DB()->DBClass()->Nutrients();
    const nutrient& energy = *nuts->Item2(kEnergyKJ);
    const int energyRow = RowOf(table, energy.name);
    ASSERT_GE(energyRow, 0);
    EXPECT_EQ(table.item(energyRow, 4)->text(),
              CalcFunctions::FormatValueDP(static_cast<float>(energySum / 510.0), QStringLiteral("?"), 3, -1));
    EXPECT_EQ(table.item(energyRow, 5)->text(),
              CalcFunctions::FormatValueDP(static_cast<float>(energySum / 100.0 / 4.0), QStringLiteral("?"), 3, -1));
    // Fat to the analysis pane's three decimals, never the whole grams the
    // template's nutrient keeps (0 for fats): by hand 113.1 g·% / 510 g and
    // / 400 (four serves of the rows' sum per 100 g).
    const int fatRow = RowOf(table, nuts->Item2(4)->name);
    ASSERT_GE(fatRow, 0);
    EXPECT_EQ(nuts->Item2(4)->DecimalPlaces, 0);
    const double fatSum =
        TestSupport::SqliteCli(sample, QStringLiteral("SELECT SUM(CAST(REPLACE(f.Qty, ' g', '') AS REAL) * n.Value) "
                                                      "FROM DocFoods AS f JOIN DocNutrients AS n ON n.Id = f.FoodID "
                                                      "AND n.Nutrient = 4 WHERE f.Id = %1;")
                                           .arg(fruitSalad))
            .toDouble();
    EXPECT_EQ(table.item(fatRow, 4)->text(), QString::number(fatSum / 510.0, 'f', 3));
    EXPECT_EQ(table.item(fatRow, 4)->text(), QStringLiteral("0.222"));
    EXPECT_EQ(table.item(fatRow, 5)->text(), QStringLiteral("0.283"));

    // Every figure of both columns as each document's own window gives it.
    const QStringList applePieShown = TableFigures(table, 2);
    const QStringList fruitSaladShown = TableFigures(table, 4);
    const CompareDocuments& comparison = frm->Comparison();
    ASSERT_EQ(static_cast<int>(comparison.Rows().size()), table.rowCount());
    EXPECT_EQ(applePieShown, WindowFigures(applePie, comparison));
    EXPECT_EQ(fruitSaladShown, WindowFigures(fruitSalad, comparison));

    // Clearing a tick takes the document's columns out.
    frm = window->findChild<CompareDocumentsFrm*>();
    ASSERT_NE(frm, nullptr);
    frm->SetTicked(applePie, false);
    EXPECT_EQ(frm->Ticked(), std::vector<int32_t>{fruitSalad});
    EXPECT_EQ(Table(*frm).columnCount(), 2);
}

// The two days of "Day of eating" are analysed as their average day, and
// the line above the table says so rather than "in all"; a recipe none of
// whose foods can be found says why its column is empty. The average day's
// weight by hand from the stored rows (every one in grams).
TEST_F(MainWinCompareDocumentsTest, TheLinesAboveTheTableSayWhatTheWeightIsAndWhyAColumnIsEmpty)
{
    const int32_t record = window->DB()->docid(QStringLiteral("Day of eating"));
    ASSERT_GT(record, 0);
    ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT COUNT(DISTINCT Day) FROM DocFoods WHERE Id = %1;")
                                                 .arg(record))
                  .trimmed(),
              QStringLiteral("2"));
    ASSERT_EQ(TestSupport::SqliteCliChange(sample, QStringLiteral("UPDATE DocFoods SET FoodID = NULL, FoodName = "
                                                                  "'jackfruit ' || SeqNo WHERE Id = %1;")
                                                       .arg(fruitSalad)),
              QString());
    CompareDocumentsFrm* frm = OpenComparisonOn(record);
    ASSERT_NE(frm, nullptr);
    ASSERT_NO_FATAL_FAILURE(TickByKeys(*frm, QStringLiteral("Fruit salad")));
    QCoreApplication::processEvents();
    const QStringList lines = frm->findChild<QLabel*>(QStringLiteral("Serves"))->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Day of eating: "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" g a day on average over 2 days, a serve "))) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains(QStringLiteral("in all")));
    EXPECT_EQ(lines[1], QStringLiteral("Fruit salad: Its figures are not known: one of its rows cannot be calculated. "
                                       "Open it to see the rows marked in red."));
}

TEST_F(MainWinCompareDocumentsTest, SaveAsPdfWritesTheComparisonAndTheDatabaseIsUnchanged)
{
    const QString stored = QStringLiteral(".dump Documents DocFoods DocNutrients");
    const QString before = TestSupport::SqliteCli(sample, stored);
    CompareDocumentsFrm* frm = OpenComparisonOn(fruitSalad);
    ASSERT_NE(frm, nullptr);
    ASSERT_NO_FATAL_FAILURE(TickByKeys(*frm, QStringLiteral("Apple pie")));
    const QTableWidget& table = Table(*frm);
    const std::shared_ptr<Nutrients> nuts = window->DB()->DBClass()->Nutrients();
    const int energyRow = RowOf(table, nuts->Item2(kEnergyKJ)->name);
    ASSERT_GE(energyRow, 0);

    const QString pdf = TestSupport::TempFolder() + QStringLiteral("/comparison.pdf");
    QFile::remove(pdf);
    ScriptedFileDialogs dialogs;
    dialogs.Answer(pdf);
    for (QPushButton* button : frm->findChildren<QPushButton*>()) {
        if (button->text().startsWith(QLatin1String("Save as")))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().defaultExtension, QStringLiteral("pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The headings wrap in their columns: each document's name, then its bases.
    for (const QString& expected : {QStringLiteral("Compare Documents"), QStringLiteral("Fruit salad: 510.0 g"),
                                    QStringLiteral("Apple pie: 980.0 g"), QStringLiteral("per 100 g"),
                                    QStringLiteral("per serve"), table.item(energyRow, 2)->text(),
                                    table.item(energyRow, 5)->text()})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(messages.Count(), 0);
    // Comparing writes nothing to the database.
    window.reset();
    EXPECT_EQ(TestSupport::SqliteCli(sample, stored), before);
}

// Every node of the where-used tree, depth first, indented by its level.
QStringList TreeTexts(const QTreeWidget& tree)
{
    QStringList texts;
    const std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* node, int depth) {
        texts << QString(depth * 2, QLatin1Char(' ')) + node->text(0);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return texts;
}

// Apples (a food three documents of the sample use) opened with a click in
// its folder's list: the where-used pane shows where it is used. View >
// Compare Documents..., another document ticked, the comparison closed by
// its Close button, then again by Escape with another program's commit
// made while it was open: each time the pane shows the same nodes after
// its timer has had its time, and the list is still on the open document.
// A document opened elsewhere than in the list has the pane on it once the
// comparison closes.
TEST_F(MainWinCompareDocumentsTest, TheWhereUsedPaneShowsTheOpenDocumentsUsesAfterTheComparisonCloses)
{
    const int32_t apples = window->DB()->docid(QStringLiteral("Apples,raw,with skin"));
    ASSERT_GT(apples, 0);
    auto* pane = window->findChild<DBView*>();
    ASSERT_NE(pane, nullptr);
    DocumentsView* list = pane->Documents();
    pane->Setfolderid(
        TestSupport::SqliteCli(sample, QStringLiteral("SELECT FolderID FROM Documents WHERE ID = %1").arg(apples)).toInt());
    if (list->IsRefreshScheduled())
        list->Timer_Timer();
    while (list->IsLoading())
        list->LoadDocListTimer_Timer();
    QApplication::processEvents();
    const int row = list->RowOfDocument(apples);
    ASSERT_GE(row, 0);
    QTest::mouseClick(list->Docs()->viewport(), Qt::LeftButton, {}, list->ItemRect(row).center());
    QApplication::processEvents();
    ASSERT_NE(window->DocWindow(), nullptr);
    ASSERT_EQ(window->DocWindow()->docid(), apples) << "the click opens the document";
    DocWhereUsedCtl* whereUsed = pane->WhereUsedCtl();
    // What the pane shows once its refresh timer has had its time.
    const auto shown = [&] {
        QTest::qWait(DocWhereUsedCtl::kRefreshDelayMs * 4);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !whereUsed->IsRefreshScheduled(); }, 5000));
        return TreeTexts(*whereUsed->Docs());
    };
    const QStringList before = shown();
    // By hand: the documents whose rows name the apples.
    const QStringList users =
        TestSupport::SqliteCli(sample, QStringLiteral("SELECT DISTINCT d.Name FROM DocFoods AS f JOIN Documents AS d "
                                                      "ON d.ID = f.Id WHERE f.FoodID = %1 ORDER BY d.Name")
                                           .arg(apples))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(users, (QStringList{"Apple pie", "Day of eating", "Fruit salad"}));
    ASSERT_EQ(before.size(), users.size() + 1) << before.join(u'|').toStdString();
    EXPECT_EQ(before.front(), QStringLiteral("Apples,raw,with skin is used in:"));
    for (int i = 0; i < users.size(); ++i)
        EXPECT_TRUE(before[i + 1].startsWith(QStringLiteral("  ") + users[i] + QStringLiteral("  ["))) << before[i + 1].toStdString();
    EXPECT_TRUE(whereUsed->isVisible());

    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "closed by Escape, another program's commit meanwhile" : "closed by its Close button");
        CompareDocumentsFrm* frm = OpenComparisonOn(apples);
        ASSERT_NE(frm, nullptr);
        if (byEscape)
            ASSERT_EQ(TestSupport::SqliteCliChange(sample, QStringLiteral("UPDATE Documents SET Description = 'dressed' "
                                                                          "WHERE Name = 'Tomato and cucumber salad'; "
                                                                          "UPDATE Properties SET UpdateID = UpdateID + 1;")),
                      QString());
        ASSERT_NO_FATAL_FAILURE(TickByKeys(*frm, QStringLiteral("Fruit salad")));
        EXPECT_EQ(frm->Ticked(), (std::vector<int32_t>{apples, fruitSalad}));
        // A food is worked out from its values per 100 g, and has no serve.
        EXPECT_EQ(frm->findChild<QLabel*>(QStringLiteral("Serves"))->text(),
                  QStringLiteral("Apples,raw,with skin: 100.0 g in all, a serve ? g\n"
                                 "Fruit salad: 510.0 g in all, a serve 127.5 g"));
        QPointer<CompareDocumentsFrm> closing(frm);
        if (byEscape) {
            QTest::keyClick(frm, Qt::Key_Escape);
        } else {
            QPushButton* close = nullptr;
            for (QPushButton* button : frm->findChildren<QPushButton*>())
                if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Close"))
                    close = button;
            ASSERT_NE(close, nullptr);
            QTest::mouseClick(close, Qt::LeftButton);
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closing.isNull()) << "the comparison is closed";
        EXPECT_EQ(shown(), before);
        EXPECT_TRUE(whereUsed->isVisible());
        EXPECT_EQ(window->DocWindow()->docid(), apples);
        EXPECT_EQ(pane->docid(), apples) << "the list still on the open document";
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("compare-documents-closed-where-used"));

    // Scrambled eggs, in no folder the list shows and in no node of the
    // pane, opened as File > Open opens a document: once the comparison
    // closes, the pane is on the eggs, the document open, and the list
    // holds no other choice in its place.
    const int32_t eggs = window->DB()->docid(QStringLiteral("Scrambled eggs"));
    ASSERT_GT(eggs, 0);
    ASSERT_LT(list->RowOfDocument(eggs), 0);
    bool success = false;
    window->OpenDocument(eggs, success);
    ASSERT_TRUE(success);
    EXPECT_EQ(shown(), before) << "the pane on the list's apples while the eggs open";
    CompareDocumentsFrm* frm = OpenComparisonOn(eggs);
    ASSERT_NE(frm, nullptr);
    QTest::keyClick(frm, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Scrambled eggs is used in:")});
    EXPECT_EQ(pane->docid(), -1) << "no other row chosen in the eggs' place";
}

// Apple pie open and compared while another program saves a new weight of
// its first row: the comparison reads the row as the file holds it, and
// once the comparison is closed and the main window is active again the
// pie is read again too, as it is whenever the window comes back to a file
// another program changed; the status line says so.
TEST_F(MainWinCompareDocumentsTest, ADocumentAnotherProgramChangedWhileComparedIsReadAgainAfter)
{
    CompareDocumentsFrm* frm = OpenComparisonOn(applePie);
    ASSERT_NE(frm, nullptr);
    const QString first = TestSupport::SqliteCli(
        sample, QStringLiteral("SELECT SeqNo FROM DocFoods WHERE Id = %1 AND Qty = '200 g';").arg(applePie));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_EQ(TestSupport::SqliteCliChange(
                  sample, QStringLiteral("UPDATE DocFoods SET Qty = '300 g', Weight = 300 WHERE Id = %1 AND SeqNo = %2; "
                                         "UPDATE Properties SET UpdateID = UpdateID + 1;")
                              .arg(applePie)
                              .arg(first)),
              QString());
    ASSERT_NO_FATAL_FAILURE(TickByKeys(*frm, QStringLiteral("Fruit salad")));
    EXPECT_TRUE(frm->findChild<QLabel*>(QStringLiteral("Serves"))->text().startsWith(QStringLiteral("Apple pie: 1080.0 g in all")))
        << frm->findChild<QLabel*>(QStringLiteral("Serves"))->text().toStdString();
    QPointer<CompareDocumentsFrm> closing(frm);
    QTest::keyClick(frm, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(closing.isNull() || !closing->isVisible());
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The quantities the window's grid shows, row by row.
    const auto shownQuantities = [&] {
        QStringList quantities;
        GridModel& cells = window->DocWindow()->FoodItemsGrid()->Grid();
        for (int32_t row = 1; row < cells.Rows(); ++row)
            if (!cells.TextMatrix(row, FoodItemsModel::kQuantityCol).trimmed().isEmpty())
                quantities << cells.TextMatrix(row, FoodItemsModel::kQuantityCol);
        return quantities;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownQuantities().contains(QStringLiteral("300 g")); }, 3000))
        << "the pie read again: " << shownQuantities().join(u'|').toStdString();
    EXPECT_FALSE(window->DocWindow()->Dirty());
}

// Fruit salad with "Bananas,raw 100 g" typed in row 22 of its grid and
// saved with Ctrl+S, compared with Porridge with milk and honey: fat per
// serve and saturated fat per 100 g to three decimals, each by hand from the
// stored rows (every quantity in grams; Fruit salad four serves, the
// porridge one).
class CompareTypedRowsTest : public GridEntryFixture {
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The rows' grams times the nutrient's value per 100 g, summed: the
    // document's grams of the nutrient times 100.
    double ByHand(int32_t document, int nutrient, const QString& sum)
    {
        return TestSupport::SqliteCli(
                   sample, QStringLiteral("SELECT SUM(%3) FROM DocFoods AS f JOIN DocNutrients AS n ON n.Id = "
                                          "f.FoodID AND n.Nutrient = %2 WHERE f.Id = %1 AND f.Qty LIKE '%%g';")
                               .arg(document)
                               .arg(nutrient)
                               .arg(sum))
            .toDouble();
    }
};

TEST_F(CompareTypedRowsTest, FruitSaladWithARowTypedInRow22ShowsItsFatToThreeDecimals)
{
    bool success = false;
    window->OpenDocument(fruitSalad, success);
    ASSERT_TRUE(success);
    ASSERT_NO_FATAL_FAILURE(TypeRow(22, QStringLiteral("Bananas,raw"), QStringLiteral("100 g")));
    Settle();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(Doc().Dirty()) << "saved";
    ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT Qty FROM DocFoods WHERE Id = %1 AND FoodID = 9040 "
                                                            "ORDER BY SeqNo;")
                                                 .arg(fruitSalad)),
              QStringLiteral("120 g\n100g"))
        << "the typed bananas are stored";
    const int32_t porridge = window->DB()->docid(QStringLiteral("Porridge with milk and honey"));
    ASSERT_GT(porridge, 0);

    window->Command(QStringLiteral("ViewCompareDocuments"))->trigger();
    auto* frm = window->findChild<CompareDocumentsFrm*>();
    ASSERT_NE(frm, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm));
    frm->SetTicked(porridge, true);
    QCoreApplication::processEvents();
    const QTableWidget& table = *frm->findChild<QTableWidget*>(QStringLiteral("Comparison"));
    ASSERT_EQ(table.columnCount(), 6);
    const std::shared_ptr<Nutrients> nuts = window->DB()->DBClass()->Nutrients();
    const auto rowOf = [&](int32_t id) {
        for (int r = 0; r < table.rowCount(); ++r)
            if (table.item(r, 0)->text() == nuts->Item2(id)->name)
                return r;
        return -1;
    };
    const int fat = rowOf(4);
    const int saturated = rowOf(8);
    ASSERT_GE(fat, 0);
    ASSERT_GE(saturated, 0);
    const QString grams = QStringLiteral("CAST(RTRIM(REPLACE(f.Qty, ' ', ''), 'g') AS REAL)");
    const double saladGrams = ByHand(fruitSalad, 4, grams);
    const double porridgeGrams = ByHand(porridge, 8, grams);
    EXPECT_EQ(saladGrams, 610.0);
    EXPECT_EQ(porridgeGrams, 310.0);
    const double saladFat = ByHand(fruitSalad, 4, grams + QStringLiteral(" * n.Value"));
    const double porridgeSaturated = ByHand(porridge, 8, grams + QStringLiteral(" * n.Value"));
    // Fruit salad: fat per 100 g, per serve (a quarter of it); the porridge:
    // saturated fat per 100 g, per serve (all of it).
    const QStringList expected{QString::number(saladFat / saladGrams, 'f', 3),
                               QString::number(saladFat / 100.0 / 4.0, 'f', 3),
                               QString::number(porridgeSaturated / porridgeGrams, 'f', 3),
                               QString::number(porridgeSaturated / 100.0, 'f', 3)};
    EXPECT_EQ(expected, (QStringList{"0.240", "0.365", "1.647", "5.107"}));
    EXPECT_EQ((QStringList{table.item(fat, 2)->text(), table.item(fat, 3)->text(), table.item(saturated, 4)->text(),
                           table.item(saturated, 5)->text()}),
              expected);
    EXPECT_EQ(frm->findChild<QLabel*>(QStringLiteral("Serves"))->text(),
              QStringLiteral("Fruit salad: 610.0 g in all, a serve 152.5 g\n"
                             "Porridge with milk and honey: 310.0 g in all, a serve 310.0 g"));
    TestSupport::SaveScreenshot(frm, QStringLiteral("compare-documents-typed-row"));
}

}  // namespace CompareDocumentsTests
