// The open document with no window: its rows as typed and as the row
// commands leave them, its overrides, serves, yield, goals and person, what
// it stores into the document and what a save then writes, and its analysis
// against the saved document's and against figures by hand from the
// sample's stored quantities (sqlite3). The program runs on a
// QCoreApplication: nothing here may need a widget.

#include "core/VariantArray.h"
#include "data/DBClass.h"
#include "docmodel/DocumentCalculation.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/QStringPrinting.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using CalcFunctions::kUnknown;

constexpr int32_t kPieId = 100001;
constexpr int32_t kRecordId = 200002;
// The pie's rows as the sample stores them (grams).
constexpr double kPieGrams = 200 + 100 + 80 + 600;
constexpr int32_t kProtein = 3;
constexpr int32_t kFoodKeyCol = 4;
constexpr int32_t kFoodCol = 12;
constexpr int32_t kQuantityCol = 13;
constexpr int32_t kDayCol = 7;
constexpr int32_t kNoteCol = 16;

class OpenDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        const QString folder = TestSupport::NewTestFolder(QStringLiteral("opendocument"));
        path = folder + QStringLiteral("/Sample.kvb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        doc.SetDB2(db);
    }
    void TearDown() override
    {
        db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }
    void OpenDoc(int32_t id)
    {
        bool ok = false;
        doc.OpenDoc(id, false, true, ok);
        ASSERT_TRUE(ok) << id;
        open.Load();
    }
    QString Sql(const QString& sql) const { return TestSupport::SqliteCli(path, sql); }
    CompositionRef Stored(int32_t id)
    {
        auto stored = std::make_shared<Composition>();
        int16_t error = 0;
        DocumentCalculation::Instance().Calculate(*db, stored, QString::number(id), error);
        EXPECT_EQ(error, 0);
        return stored;
    }
    CompositionRef Analysis()
    {
        int16_t error = 0;
        CompositionRef analysis = open.Analysis(*db, error);
        EXPECT_EQ(error, 0);
        return analysis;
    }
    void Save()
    {
        open.Store();
        bool ok = false;
        bool history = false;
        int32_t preferred = 0;
        doc.Save(ok, false, history, preferred);
        ASSERT_TRUE(ok);
    }

    QString path;
    std::shared_ptr<DBClass> db;
    DocumentClass doc;
    OpenDocument open{doc};
};

TEST_F(OpenDocumentTest, RunsWithoutAnyWidget)
{
    EXPECT_EQ(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
}

TEST_F(OpenDocumentTest, LoadsTheRowsServesAndYieldTheDocumentStores)
{
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
    ASSERT_EQ(open.RowCount(), 4);
    const QStringList names =
        Sql(QStringLiteral("SELECT FoodName FROM DocFoods WHERE Id = %1 ORDER BY SeqNo").arg(kPieId)).split('\n');
    const QStringList quantities =
        Sql(QStringLiteral("SELECT Qty FROM DocFoods WHERE Id = %1 ORDER BY SeqNo").arg(kPieId)).split('\n');
    for (int32_t row = 0; row < 4; ++row) {
        EXPECT_EQ(open.Row(row).food, names[row]);
        EXPECT_EQ(open.Field(row, kQuantityCol), quantities[row]);
        EXPECT_EQ(open.data(open.index(row, kFoodCol - OpenDocument::kFirstGridColumn)).toString(), names[row]);
    }
    EXPECT_TRUE(open.ServesValue().isNumberOfServes);
    EXPECT_FLOAT_EQ(open.ServesValue().value,
                    Sql(QStringLiteral("SELECT ServeValue FROM Documents WHERE ID = %1").arg(kPieId)).toFloat());
    EXPECT_TRUE(CalcFunctions::IsUnknown(open.YieldValue().value));
    EXPECT_EQ(open.OverrideCount(), 0);
}

// What is typed is kept to the character; a row past the end opens the rows
// up to it; a day or meal typed on a row holding a food goes on a new row
// above it, and on an empty row stays there.
TEST_F(OpenDocumentTest, TypingFollowsTheRowRules)
{
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
    struct Typed {
        int32_t row;
        int32_t column;
        const char* text;
        int32_t landsOn;
        int32_t rowsAfter;
    };
    const Typed cases[] = {
        {1, kQuantityCol, " 2  cups ", 1, 4},  // kept as typed, blanks and all
        {6, kFoodCol, "Bread", 6, 7},          // two empty rows opened before it
        {0, kDayCol, "Day 1", 0, 8},           // the pie's flour moves down a row
        {5, kDayCol, "Day 2", 5, 8},           // an empty row takes the day itself
        {2, kNoteCol, "sifted", 2, 8},
    };
    for (const Typed& t : cases) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(open.TypeField(t.row, t.column, QString::fromUtf8(t.text)), t.landsOn);
        EXPECT_EQ(open.Field(t.landsOn, t.column), QString::fromUtf8(t.text));
        EXPECT_EQ(open.RowCount(), t.rowsAfter);
    }
    EXPECT_EQ(open.Row(1).food, QStringLiteral("Wheat flour,white,all-purpose,unenriched"));
    EXPECT_TRUE(open.Row(0).food.isEmpty());
    EXPECT_EQ(open.Row(2).quantity, QStringLiteral(" 2  cups "));
    // The table model edits through the same rule.
    EXPECT_TRUE(open.setData(open.index(3, kQuantityCol - OpenDocument::kFirstGridColumn), QStringLiteral("90 g")));
    EXPECT_EQ(open.Row(3).quantity, QStringLiteral("90 g"));
}

TEST_F(OpenDocumentTest, RowCommandsMoveTheRowsAndWhatASaveWrites)
{
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
    QSignalSpy inserted(&open, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&open, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&open, &OpenDocument::Changed);
    const FoodItemRow butter = open.Row(1);
    const FoodItemRow apples = open.Row(3);
    open.InsertRow(1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(open.RowCount(), 5);
    EXPECT_EQ(open.Row(2), butter);
    open.RemoveRow(0);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(open.Row(1), butter);
    open.MoveRow(3, 0);
    EXPECT_EQ(open.Row(0), apples);
    EXPECT_EQ(open.Row(2), butter);
    EXPECT_GE(changed.count(), 3);
    // The empty row inserted stands among the rows shown, but a save stores
    // only the rows that hold something.
    EXPECT_EQ(open.UsedRowCount(), 4);
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Sql(QStringLiteral("SELECT group_concat(coalesce(FoodName, '-'), '|') FROM "
                                 "(SELECT FoodName FROM DocFoods WHERE Id = %1 ORDER BY SeqNo)")
                      .arg(kPieId)),
              QStringLiteral("Apples,raw,with skin|Butter,salted|Sugars,granulated"));
    // Loaded again the rows are the rows stored, the empty one left out.
    OpenDocument again(doc);
    again.LoadRows();
    const auto filled = [](const OpenDocument::RowList& rows) {
        OpenDocument::RowList kept;
        for (const FoodItemRow& row : rows) {
            if (!row.food.isEmpty()) kept.push_back(row);
        }
        return kept;
    };
    EXPECT_EQ(filled(again.Rows()), filled(open.Rows()));
    EXPECT_EQ(filled(again.Rows()).size(), 3);
}

// The rows as a table model keep the model's rules through every command:
// Qt's own model checker watches them (a broken rule ends the program).
TEST_F(OpenDocumentTest, TheRowsAreASoundTableModel)
{
    QAbstractItemModelTester tester(&open, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
    EXPECT_EQ(open.rowCount(), 4);
    EXPECT_EQ(open.columnCount(), OpenDocument::kColumnCount);
    EXPECT_EQ(open.headerData(kFoodCol - OpenDocument::kFirstGridColumn, Qt::Horizontal).toString(),
              open.Header().food);
    open.TypeField(6, kFoodCol, QStringLiteral("Bread"));
    open.TypeField(0, kDayCol, QStringLiteral("Day 1"));
    open.InsertRow(2);
    open.MoveRow(0, 5);
    open.MoveRow(5, 1);
    open.RemoveRow(3);
    open.Restore(OpenDocument::Snapshot());
    EXPECT_EQ(open.rowCount(), 0);
}

// The row operations a grid shows the rows through: fields set as given
// (no heading rule), captions of the header row, the row count grown and
// cut, rows opened in one move and the rows put in a new order, each with
// the signals a view follows, under Qt's model checker.
TEST_F(OpenDocumentTest, TheGridsRowOperationsKeepASoundTableModel)
{
    QAbstractItemModelTester tester(&open, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
    const QString first = open.Row(0).food;
    const QString fourth = open.Row(3).food;

    QSignalSpy changed(&open, &QAbstractItemModel::dataChanged);
    // A day set on a food's row stays on it: only typing opens a heading row.
    open.SetField(1, kDayCol, QStringLiteral(" Monday "));
    EXPECT_EQ(open.RowCount(), 4);
    EXPECT_EQ(open.Row(1).day, QStringLiteral(" Monday "));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), open.index(1, kDayCol - OpenDocument::kFirstGridColumn));
    // Past the last row, the rows open up to it.
    open.SetField(6, kFoodCol, QStringLiteral("Bread"));
    EXPECT_EQ(open.RowCount(), 7);

    QSignalSpy header(&open, &QAbstractItemModel::headerDataChanged);
    open.SetHeaderField(kFoodCol, QStringLiteral("Ingredient"));
    EXPECT_EQ(open.Header().food, QStringLiteral("Ingredient"));
    EXPECT_EQ(header.count(), 1);

    open.SetRowCount(10);
    EXPECT_EQ(open.RowCount(), 10);
    EXPECT_EQ(open.UsedRowCount(), 7);
    open.SetRowCount(5);
    EXPECT_EQ(open.RowCount(), 5);
    open.InsertRows(1, 3);
    EXPECT_EQ(open.RowCount(), 8);
    EXPECT_EQ(open.Row(0).food, first);
    EXPECT_TRUE(open.Row(1).food.isEmpty() && open.Row(3).food.isEmpty());
    EXPECT_EQ(open.Row(6).food, fourth);

    // Rows 4 to 6 reversed: an index kept on a row follows it.
    const QPersistentModelIndex kept(open.index(6, 0));
    open.ReorderRows(4, {6, 5, 4});
    EXPECT_EQ(open.Row(4).food, fourth);
    EXPECT_EQ(kept.row(), 4);
    EXPECT_EQ(open.Row(0).food, first);
}

// A snapshot shares the rows with the document until one side changes them;
// putting its rows back leaves the other values as they are.
TEST_F(OpenDocumentTest, ASnapshotSharesTheRowsUntilTheyChange)
{
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
    const OpenDocument::Snapshot before = open.Take();
    EXPECT_TRUE(before.rows.isSharedWith(open.Rows()));
    open.SetField(0, kQuantityCol, QStringLiteral("250 g"));
    EXPECT_FALSE(before.rows.isSharedWith(open.Rows()));
    EXPECT_NE(before.rows[0].quantity, QStringLiteral("250 g"));

    open.SetYield({false, false, 700.0f});
    open.SetHeaderField(kFoodCol, QStringLiteral("Ingredient"));
    QSignalSpy reset(&open, &QAbstractItemModel::modelReset);
    open.RestoreRows(before);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(open.Rows(), before.rows);
    EXPECT_EQ(open.Header(), before.header);
    EXPECT_EQ(open.YieldValue().value, 700.0f);
}

// The object tells a view that shows its rows that it goes, while its
// rows can still be read.
TEST_F(OpenDocumentTest, ItTellsItsViewsItGoesWhileItsRowsAreThere)
{
    auto going = std::make_unique<OpenDocument>(doc);
    going->SetField(0, kFoodCol, QStringLiteral("Bread"));
    QString seen;
    OpenDocument* held = going.get();
    QObject::connect(held, &OpenDocument::Destroying, [&seen, held] { seen = held->Row(0).food; });
    going.reset();
    EXPECT_EQ(seen, QStringLiteral("Bread"));
}

// Overrides as entered, scaled from their basis weight (nutrient 0) to the
// weight asked for; ratios and word codes are never scaled; -32 removes.
TEST_F(OpenDocumentTest, OverridesScaleFromTheirBasis)
{
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
    EXPECT_EQ(open.OverrideValue(0), 100.0f);
    EXPECT_EQ(open.OverrideValue(kProtein), kUnknown);
    open.SetOverrideValue(kProtein, 7.5f);
    open.SetOverrideValue(70, 55.0f);
    open.SetOverrideNote(kProtein, QStringLiteral("by the supplier"));
    struct Scaled {
        int32_t id;
        float weight;
        float expected;
    };
    for (const Scaled& s : {Scaled{kProtein, -1.0f, 7.5f}, Scaled{kProtein, 250.0f, 18.75f}, Scaled{70, 250.0f, 55.0f}})
        EXPECT_FLOAT_EQ(open.OverrideValue(s.id, s.weight), s.expected) << s.id << " at " << s.weight;
    open.SetOverrideValue(0, 50.0f);
    EXPECT_FLOAT_EQ(open.OverrideValue(kProtein, 250.0f), 37.5f);
    EXPECT_EQ(open.OverrideCount(), 3);
    open.SetOverrideValue(70, kUnknown);
    EXPECT_EQ(open.OverrideCount(), 2);
    EXPECT_EQ(open.OverrideNote(kProtein), QStringLiteral("by the supplier"));

    // Stored in the document's layout, read back the same.
    open.StoreOverrides();
    const VariantArray stored = doc.DataProperty(u"Overrides").value<VariantArray>();
    ASSERT_EQ(stored.UBound(), 3);
    EXPECT_EQ(stored.At(0).toInt(), 1);
    EXPECT_EQ(stored.At(1).value<VariantArray>().items, (QVariantList{0, 0, kProtein}));
    OpenDocument again(doc);
    again.LoadOverrides();
    EXPECT_EQ(again.Overrides(), open.Overrides());
    EXPECT_EQ(again.OverrideNote(kProtein), QStringLiteral("by the supplier"));

    // The analysis takes them: 7.5 g per 50 g of the pie.
    const CompositionRef analysis = Analysis();
    EXPECT_NEAR(analysis->Weight(), kPieGrams, 1e-3);
    EXPECT_NEAR(analysis->nutrient(kProtein), 7.5 * kPieGrams / 50, 1e-3);
    EXPECT_EQ(analysis->NutrientMessage(kProtein), QStringLiteral("by the supplier"));
    // And saved, the stored document's analysis is the same.
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Sql(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id = %1 AND Nutrient = 3").arg(kPieId)),
              QStringLiteral("7.5"));
    EXPECT_NEAR(Stored(kPieId)->nutrient(kProtein), analysis->nutrient(kProtein), 1e-3);
}

TEST_F(OpenDocumentTest, ServesAndYieldGiveTheServingAndTheFinalWeight)
{
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
    // 8 serves of the whole pie.
    EXPECT_FLOAT_EQ(open.ServeWeight(kPieGrams), kPieGrams / 8);
    EXPECT_FLOAT_EQ(open.NumberOfServes(kPieGrams), 8.0f);
    open.SetServes({false, 196.0f, 2.0f});
    EXPECT_FLOAT_EQ(open.NumberOfServes(kPieGrams), 5.0f);
    EXPECT_FLOAT_EQ(open.ServeWeight(kPieGrams), 196.0f);

    struct YieldCase {
        OpenDocument::Yield yield;
        double weight;
    };
    const YieldCase yields[] = {
        {{true, false, kUnknown}, kPieGrams},
        {{true, false, 80.0f}, 0.8 * kPieGrams},
        {{false, false, 500.0f}, 500},
    };
    for (const YieldCase& y : yields) {
        open.SetYield(y.yield);
        EXPECT_NEAR(Analysis()->Weight(), y.weight, 1e-3) << y.yield.value;
    }
    open.StoreServesAndYield();
    EXPECT_EQ(doc.DataProperty(u"ServeType").toString(), QStringLiteral("Weight"));
    EXPECT_EQ(doc.DataProperty(u"YieldType").toString(), QStringLiteral("Weight"));
    OpenDocument again(doc);
    again.LoadServesAndYield();
    EXPECT_EQ(again.ServesValue(), open.ServesValue());
    EXPECT_EQ(again.YieldValue(), open.YieldValue());
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Sql(QStringLiteral("SELECT YieldType || ' ' || YieldValue || ' ' || ServeType || ' ' || ServeValue "
                                 "FROM Documents WHERE ID = %1")
                      .arg(kPieId)),
              QStringLiteral("Weight 500 Weight 196"));
    EXPECT_NEAR(Stored(kPieId)->Weight(), 500, 1e-3);
}

TEST_F(OpenDocumentTest, GoalsAndPersonAreKeptAndStored)
{
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kRecordId));
    EXPECT_EQ(open.PersonValue(1).toString(), QStringLiteral("Female"));
    open.SetPersonValue(3, 70.0f);
    open.SetGoal(kProtein, {50.0f, 120.0f});
    open.SetMaxGoal(7, 3000.0f);
    EXPECT_EQ(open.GoalOf(kProtein), (OpenDocument::Goal{50.0f, 120.0f}));
    EXPECT_EQ(open.GoalOf(7), (OpenDocument::Goal{kUnknown, 3000.0f}));
    // A goal cleared keeps its entry, at -32, and is not stored.
    open.SetMaxGoal(7, kUnknown);
    EXPECT_EQ(open.MaxGoals().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Sql(QStringLiteral("SELECT Nutrient || ' ' || MinGoal || ' ' || MaxGoal FROM DocGoals WHERE ID = %1")
                      .arg(kRecordId)),
              QStringLiteral("3 50 120"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Weight FROM Documents WHERE ID = %1").arg(kRecordId)).toDouble(), 70.0);
    OpenDocument again(doc);
    again.Load();
    EXPECT_EQ(again.GoalOf(kProtein), open.GoalOf(kProtein));
    EXPECT_EQ(again.GoalOf(7), OpenDocument::Goal());
    EXPECT_EQ(again.MinGoals().size(), 1u);
}

TEST_F(OpenDocumentTest, ASnapshotPutsEveryValueBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
    const OpenDocument::Snapshot before = open.Take();
    QSignalSpy reset(&open, &QAbstractItemModel::modelReset);
    open.TypeField(0, kQuantityCol, QStringLiteral("250 g"));
    open.RemoveRow(3);
    open.SetOverrideValue(kProtein, 4.0f);
    open.SetYield({false, false, 700.0f});
    open.SetGoal(kProtein, {1.0f, 2.0f});
    EXPECT_FALSE(open.Take() == before);
    open.Restore(before);
    EXPECT_TRUE(open.Take() == before);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_NEAR(Analysis()->Weight(), kPieGrams, 1e-3);
}

// Every document of the sample with food items: the open document's
// analysis is the saved document's, value by value.
TEST_F(OpenDocumentTest, TheAnalysisIsTheSavedDocumentsForEveryDocumentOfTheSample)
{
    const QStringList ids = Sql(QStringLiteral("SELECT DISTINCT Id FROM DocFoods ORDER BY Id")).split('\n');
    ASSERT_GE(ids.size(), 8);
    for (const QString& text : ids) {
        const int32_t id = text.toInt();
        ASSERT_NO_FATAL_FAILURE(OpenDoc(id));
        const CompositionRef open = Analysis();
        const CompositionRef stored = Stored(id);
        EXPECT_FLOAT_EQ(open->Weight(), stored->Weight()) << id;
        for (int32_t n = 1; n < stored->MaxNutrients(); ++n)
            ASSERT_FLOAT_EQ(open->nutrient(n), stored->nutrient(n)) << "document " << id << ", nutrient " << n;
    }
}

// A food key cell a paste or an import may leave: the open document's
// analysis reads the row as a save stores it (FoodID and FoodDSID, each a
// whole number or Null), so it is the saved document's, value by value.
// The pie's first row is its 200 g of flour (document 20481); a key that
// stores no food leaves a quantity without a food, and the pie unknown.
TEST_F(OpenDocumentTest, AFoodKeyIsReadAsTheSaveStoresIt)
{
    struct Case {
        const char* why;
        const char* key;
        // FoodID and FoodDSID as sqlite3 shows them stored ("" for Null).
        const char* foodId;
        const char* sourceId;
        // The pie's weight by hand from the stored quantities; -1 unknown.
        double weight;
    };
    const Case cases[] = {
        {"the key as stored", "20481", "20481", "", kPieGrams},
        {"blanks around the key", "  20481 ", "20481", "", kPieGrams},
        // A number the whole-number column rounds, as a spreadsheet may paste it.
        {"a key with decimals", "20481.4", "20481", "", kPieGrams},
        {"a key written with an exponent", "2.0481E4", "20481", "", kPieGrams},
        {"no data source before the colon", ":20481", "", "", -1},
        {"no food after the colon", "20481:", "", "", -1},
        {"a word for a key", "flour", "", "", -1},
        {"a number past the 32-bit range", "4294987777", "", "", -1},
        {"blanks around a data source's parts", " 7 : 20481 ", "20481", "7", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
        open.SetField(0, kFoodKeyCol, QString::fromLatin1(c.key));
        int16_t openError = 0;
        const CompositionRef shown = open.Analysis(*db, openError);
        ASSERT_NO_FATAL_FAILURE(Save());
        EXPECT_EQ(Sql(QStringLiteral("SELECT coalesce(FoodID, '') || '|' || coalesce(FoodDSID, '') FROM DocFoods "
                                     "WHERE Id = %1 AND SeqNo = 2")
                          .arg(kPieId)),
                  QString::fromLatin1(c.foodId) + QLatin1Char('|') + QString::fromLatin1(c.sourceId));
        auto stored = std::make_shared<Composition>();
        int16_t storedError = 0;
        DocumentCalculation::Instance().Calculate(*db, stored, QString::number(kPieId), storedError);
        EXPECT_EQ(openError, storedError);
        if (c.weight > 0)
            EXPECT_NEAR(stored->Weight(), c.weight, 1e-3);
        else if (c.weight < 0)
            EXPECT_TRUE(CalcFunctions::IsUnknown(stored->Weight())) << stored->Weight();
        EXPECT_EQ(CalcFunctions::IsUnknown(shown->Weight()), CalcFunctions::IsUnknown(stored->Weight()));
        if (!CalcFunctions::IsUnknown(stored->Weight()))
            EXPECT_FLOAT_EQ(shown->Weight(), stored->Weight());
        for (int32_t n = 1; n < stored->MaxNutrients(); ++n)
            ASSERT_FLOAT_EQ(shown->nutrient(n), stored->nutrient(n)) << "nutrient " << n;
    }
}

// A row with no day of its own is stored under the day above it: one day
// of the pie's rows, not two, whatever rows between the headings lack one.
TEST_F(OpenDocumentTest, ARowWithoutADayIsCalculatedUnderTheDayAbove)
{
    ASSERT_NO_FATAL_FAILURE(OpenDoc(kPieId));
    open.SetField(0, kDayCol, QStringLiteral("Day 1"));
    open.SetField(2, kDayCol, QStringLiteral("Day 1"));
    const CompositionRef shown = Analysis();
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Sql(QStringLiteral("SELECT group_concat(Day, '|') FROM (SELECT Day FROM DocFoods WHERE Id = %1 "
                                 "ORDER BY SeqNo)")
                      .arg(kPieId)),
              QStringLiteral("Day 1|Day 1|Day 1|Day 1"));
    EXPECT_NEAR(shown->Weight(), kPieGrams, 1e-3) << "the rows of one day";
    const CompositionRef stored = Stored(kPieId);
    for (int32_t n = 1; n < stored->MaxNutrients(); ++n)
        ASSERT_FLOAT_EQ(shown->nutrient(n), stored->nutrient(n)) << "nutrient " << n;
}

}  // namespace
