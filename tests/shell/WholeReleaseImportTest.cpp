// The whole of USDA's Standard Reference, Release 28 (8,789 foods, 679,045
// values) imported into a database made from each shipped template, as a
// new user does it: File > New > Kalorvane Database File, then File > Import
// > USDA Standard Reference. Every template stays with its id and name, the
// values arrive in the catalogue's units, a food opens at once with its
// analysis, and the database opens again. Each template's suite has a CTest
// entry of its own (tests/CMakeLists.txt).

#include "NewDatabaseFixture.h"
#include "TypedQuantityRows.h"
#include "support/FullRelease.h"

#include "core/WER.h"
#include "foodlists/FoodList2.h"
#include "nutrition/Sr28Release.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"
#include "shell/OpenSaveAsDialog.h"
#include "support/TestEnvironment.h"

#include <QHash>
#include <QListView>

namespace {

constexpr int kReleaseFoods = 8789;
constexpr int32_t kBroccoli = 11090;
constexpr int32_t kManganese = 44;
constexpr int32_t kSelenium = 48;

// The release's own value of a food's nutrient, read from its text.
double ReleaseValue(const QString& folder, int32_t food, int number)
{
    QFile file(folder + QStringLiteral("/NUT_DATA.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QStringLiteral("~%1~^~%2~^").arg(food, 5, 10, QLatin1Char('0')).arg(number).toLatin1();
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.startsWith(key))
            return line.mid(key.size()).split('^').first().toDouble();
    }
    return -1;
}

class WholeReleaseImport : public NewDatabaseFixture {
protected:
    void Run(const QString& templateEntry)
    {
        const QString release = TestSupport::UnpackedFullRelease();
        ASSERT_FALSE(release.isEmpty()) << "the release cannot be unpacked from " << TestSupport::FullReleaseFolder().toStdString();
        ASSERT_NO_FATAL_FAILURE(NewDatabase(templateEntry, templateEntry + QStringLiteral(" foods.kvb")));
        const QStringList templates = Templates();
        ASSERT_GE(templates.size(), 7) << "a template of every kind of document";
        messages.Clear();
        ImportRelease(release);
        ASSERT_GE(messages.Count(), 1);
        const QString end = TestSupport::Unwrapped(messages.Last().text);
        EXPECT_TRUE(end.startsWith(QStringLiteral("Finished importing from sr28-full."))) << end.toStdString();
        EXPECT_FALSE(end.contains(QStringLiteral("a unit no factor reaches"))) << end.toStdString();

        // Every template with its id and name; every food in "Foods".
        EXPECT_EQ(Templates(), templates);
        const int32_t foods = Database()->FolderIdFromName(QStringLiteral("Foods"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID=?"), {foods}).toInt(),
                  kReleaseFoods);
        // Raw broccoli: 0.210 mg of manganese and 2.5 ug of selenium in the release.
        const QString value = QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=? AND Nutrient=?");
        EXPECT_EQ(Scalar(value, {kBroccoli, kManganese}).toFloat(), 210.0f);
        EXPECT_EQ(Scalar(value, {kBroccoli, kSelenium}).toFloat(), 2.5f);

        // Right after the import, without a restart, broccoli opens from the
        // list with a double-click and shows its energy.
        ASSERT_NO_FATAL_FAILURE(DoubleClickInTheList(kBroccoli));
        ASSERT_EQ(Doc().docid(), kBroccoli);
        const double kilojoules = ReleaseValue(release, kBroccoli, 268);
        ASSERT_GT(kilojoules, 0);
        EXPECT_NEAR(ShownInTheAnalysis(QStringLiteral("Energy")), kilojoules, 0.5);
        TestSupport::SaveScreenshot(window.get(), QStringLiteral("WholeRelease-") + templateEntry);
        EXPECT_FALSE(WER::Terminating());

        // The database opens again as it was left.
        window->OpenDatabasePath(path);
        ASSERT_EQ(window->DB()->databasepath(), path);
        ASSERT_FALSE(window->DB()->iserror());
        EXPECT_EQ(Templates(), templates);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID=?"), {foods}).toInt(),
                  kReleaseFoods);
    }

    // The words typed into row 1's Food cell, the list given the time a
    // user gives it to search.
    void TypeIntoFoodCell(const QString& words)
    {
        ASSERT_NO_FATAL_FAILURE(TypeInto(1, FoodItemsModel::kFoodCol, words));
        auto* list = dynamic_cast<FoodList2*>(Items().FIEditLB());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->IsFilterComplete(); }, 10000));
    }

    // The document selected in the navigation pane, then its row of the
    // document list double-clicked.
    void DoubleClickInTheList(int32_t id)
    {
        DBView& pane = *window->NavigationPane();
        pane.Setdocid(id);
        ASSERT_EQ(pane.docid(), id);
        DocumentsView& list = *pane.Documents();
        int row = -1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (row = list.RowOfDocument(id)) >= 0; }, 10000));
        // The list lays out its rows in batches: the row is scrolled to once it has its place.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            list.ScrollToItem(row);
            return list.ItemRect(row).isValid() && list.Docs()->viewport()->rect().contains(list.ItemRect(row).center());
        }, 10000));
        const QPoint at = list.ItemRect(row).center();
        QTest::mouseClick(list.Docs()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.Docs()->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

using WholeReleaseIntoStandard = WholeReleaseImport;
using WholeReleaseTypedQuantities = TypedQuantities::TypedQuantityRows<WholeReleaseImport>;
using WholeReleaseIntoLabelling = WholeReleaseImport;

// The release's nutrients a catalogue entry carries since it named their
// numbers: each food's value as NUT_DATA.txt gives it, in the entry's unit.
struct CarriedNutrient {
    const char* name;
    int number;     // the release's Nutr_No
    int32_t entry;  // the catalogue's id
    double factor;  // from the release's unit to the entry's
};
const CarriedNutrient kCarried[] = {
    {"vitamin K, ug", 430, 84, 1},
    {"choline, mg", 421, 248, 1},
    {"fluoride, ug as mg", 313, 197, 0.001},
    {"trans fatty acids, g", 605, 107, 1},
};

TEST_F(WholeReleaseIntoStandard, EveryTemplateStaysAndEveryValueArrivesInItsUnit)
{
    Run(QStringLiteral("Standard"));
    // Every row of these numbers, read from the release's text by hand.
    QHash<int, QHash<int32_t, double>> release;
    QFile file(TestSupport::UnpackedFullRelease() + QStringLiteral("/NUT_DATA.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().split('^');
        if (fields.size() < 3)
            continue;
        const int number = fields[1].mid(1, fields[1].size() - 2).toInt();
        for (const CarriedNutrient& c : kCarried)
            if (number == c.number)
                release[number].insert(fields[0].mid(1, fields[0].size() - 2).toInt(), fields[2].toDouble());
    }
    for (const CarriedNutrient& c : kCarried) {
        SCOPED_TRACE(c.name);
        const QHash<int32_t, double>& rows = release.value(c.number);
        ASSERT_GT(rows.size(), 100);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Nutrient=? AND Value IS NOT NULL"),
                         {c.entry})
                      .toInt(),
                  rows.size());
        int compared = 0;
        for (auto it = rows.cbegin(); it != rows.cend() && compared < 200; ++it, ++compared)
            EXPECT_FLOAT_EQ(Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=? AND Nutrient=?"),
                                   {it.key(), c.entry})
                                .toFloat(),
                            static_cast<float>(it.value() * c.factor))
                << "food " << it.key();
    }
    // Raw broccoli's 101.6 ug of vitamin K.
    EXPECT_FLOAT_EQ(Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=? AND Nutrient=84"), {kBroccoli})
                        .toFloat(),
                    101.6f);
}

// Right after the import, with no restart, a new recipe's Food cell finds
// raw broccoli by the words a user types, and Enter straight after them
// stores it; the recipe, the database's first document, saved with Ctrl+S,
// goes into "Documents", not into a folder the import made.
TEST_F(WholeReleaseIntoStandard, TheImportedFoodsAreFoundAtOnceAndTheFirstRecipeGoesIntoDocuments)
{
    const QString release = TestSupport::UnpackedFullRelease();
    ASSERT_FALSE(release.isEmpty()) << "the release cannot be unpacked from " << TestSupport::FullReleaseFolder().toStdString();
    ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Standard"), QStringLiteral("Standard recipe.kvb")));
    // Before the import the empty database's food list has nothing to find.
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoFoodCell(QStringLiteral("broccoli,raw")));
    QTest::keyClick(Box(), Qt::Key_Escape);
    EXPECT_TRUE(Items().Items().FoodKey(1).isEmpty());
    messages.Clear();
    ImportRelease(release);
    ASSERT_GE(messages.Count(), 1);
    ASSERT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("Finished importing from")));
    messages.Clear();

    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoFoodCell(QStringLiteral("broccoli,raw")));
    QTest::keyClick(Box(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Items().Items().FoodKey(1), QString::number(kBroccoli));
    EXPECT_EQ(Cells().TextMatrix(1, FoodItemsModel::kFoodCol), QStringLiteral("Broccoli,raw"));
    if (Box()->isVisible())
        QTest::keyClick(Box(), Qt::Key_Escape);

    QString proposed;
    TestSupport::WhenShown<OpenSaveAsDialog>([&proposed](OpenSaveAsDialog& dialog) {
        proposed = dialog.Folders()->FolderName();
        QTest::keyClick(dialog.NameBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.NameBox(), QStringLiteral("Broccoli salad"));
        QTest::keyClick(dialog.NameBox(), Qt::Key_Return);
    });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(proposed, QStringLiteral("Documents"));
    ASSERT_FALSE(Doc().isnew());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT f.Name FROM Documents d INNER JOIN Folders f ON f.ID=d.FolderID "
                                    "WHERE d.ID=?"),
                     {Doc().docid()})
                  .toString(),
              QStringLiteral("Documents"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FoodID FROM DocFoods WHERE ID=?"), {Doc().docid()}).toInt(), kBroccoli);
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("WholeRelease-FirstRecipe"));
}

// The quantities a dietitian types, on a database holding the whole
// release: its measures name many foods' cups by a comma and a describing
// word ("cup, chopped"), and a word of a measure's parenthesis or a
// describing word after its first ones names no measure.
TEST_F(WholeReleaseTypedQuantities, EachQuantityWeighsTheMeasureItNamesOrStaysAsTyped)
{
    const QString release = TestSupport::UnpackedFullRelease();
    ASSERT_FALSE(release.isEmpty()) << "the release cannot be unpacked from " << TestSupport::FullReleaseFolder().toStdString();
    ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Standard"), QStringLiteral("Standard quantities.kvb")));
    ImportRelease(release);
    ASSERT_GE(messages.Count(), 1);
    ASSERT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("Finished importing from")));
    messages.Clear();
    TypeEveryRow(QStringLiteral("WholeRelease-TypedQuantities"));
}

TEST_F(WholeReleaseIntoLabelling, EveryTemplateStaysAndEveryValueArrivesInItsUnit)
{
    Run(QStringLiteral("Labelling"));
}

}  // namespace
