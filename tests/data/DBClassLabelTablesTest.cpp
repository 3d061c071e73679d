// The published label tables: made in a database without them, completed
// in older copies, with the value columns of the catalogue's chosen
// nutrients.

#include "FoodDatabaseTest.h"

#include "core/Switches.h"
#include "db/DaoTypes.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "nutrition/Nutrients.h"

namespace {

// Checks how CreateLabelInfoTables makes, completes or replaces kv_labels and kv_labelnutrients,
// whose layout depends partly on the nutrient catalogue. OpenBare prepares a copy without the two
// tables and then sets the catalogue of the open database, so it has to run before Choose or any
// call under test. The tests then change the catalogue or the tables, call again and read the
// columns back in order. The catalogue is shared state: what Choose writes there decides which
// value columns the next call adds.
const QStringList kFixedLabelColumns = {
    "DocID", "RefID", "RefID2", "DatePublished", "DocName", "LabelName", "Folder", "ServeSize", "ServesPerPack",
    "IsPer100ML", "IngredientStatement", "StorageInstructions", "AdvisoryStatements", "ContainsAllergensStatement",
    "ContaminantsStatement", "Description", "Footer", "PreparationInstructions", "CountryOfOrigin",
    "CountryOfOriginStatementType", "CountryOfOriginStatement", "ShelfLifeType", "ShelfLifeWords", "ShelfLifeDays",
    "SecondaryShelfLifeDays", "NetWeight", "NetWeightStatement"};
// Grouped by suffix first and nutrient second: both Per100g columns come before the first PerServe
// one. The blanks around " Alpha " do not reach the column names.
const QStringList kNutrientColumns = {"Alpha_Per100g", "Beta_Per100g",  "Alpha_PerServe",
                                      "Beta_PerServe", "Alpha_Per100ml", "Beta_Per100ml"};
const QStringList kLabelNutrientColumns = {
    "DocID", "RefID", "RefID2", "SeqNo", "NutrientName", "PerServe", "Per100g", "Per100ml", "DailyIntakePercent",
    "PerServeValue", "Per100gValue", "Per100mlValue", "DailyIntakePercentValue", "RefID3", "RefID4"};

class LabelTablesTest : public FoodDatabaseTest {
protected:
    // A template copy without the two tables (or with what fill leaves),
    // open, with a catalogue that chooses exactly its first two entries in
    // display order, named " Alpha " (blanks around it) and "Beta".
    void OpenBare(const std::function<void(MyDatabase&)>& fill = {})
    {
        // The two tables are deleted before fill runs, so that fill can create an older table
        // under the same name.
        OpenCopy(4, [&fill](MyDatabase& file) {
            file.TableDefs().Delete(QStringLiteral("kv_labels"));
            file.TableDefs().Delete(QStringLiteral("kv_labelnutrients"));
            // Without an argument fill is an empty std::function, and calling that would throw
            // std::bad_function_call.
            if (fill)
                fill(file);
        });
        const auto catalogue = db.Nutrients();
        // Choose writes to positions 0 and 1, so two entries must exist. A failed ASSERT here
        // returns from OpenBare only; the calling test runs on.
        ASSERT_GE(catalogue->Count(), 2);
        // Clearing this one flag is enough to take an entry out of the choice. The other two flags
        // keep the catalogue's values until Choose sets all three.
        for (int16_t i = 0; i < catalogue->Count(); ++i)
            catalogue->items(i)->IsMandatoryNutrient = false;
        Choose(0, QStringLiteral(" Alpha "));
        Choose(1, QStringLiteral("Beta"));
    }
    void Choose(int16_t position, const QString& name)
    {
        const NutrientRef& n = db.Nutrients()->items(position);
        n->IsMandatoryNutrient = n->IsEnabledForDB = n->IsEnabledForView = true;
        n->ORIGINALNAME = name;
    }
    QStringList Columns(const QString& table) const
    {
        QStringList names;
        const MyFields fields = db.DB()->TableDefs()[table].Fields();
        for (int i = 0; i < fields.Count(); ++i)
            names << fields.Item(i).name();
        return names;
    }
    int IndexCount(const QString& table) const { return db.DB()->TableDefs()[table].Indexes().Count(); }
};

TEST_F(LabelTablesTest, MadeInADatabaseWithoutThem)
{
    OpenBare();
    EXPECT_FALSE(db.IsExistLabelInfoTables(*db.DB()));
    db.CreateLabelInfoTables(*db.DB(), false);
    EXPECT_TRUE(db.IsExistLabelInfoTables(*db.DB()));
    EXPECT_EQ(Columns("kv_labels"), kFixedLabelColumns + kNutrientColumns + QStringList({"RefID3", "RefID4"}));
    EXPECT_EQ(Columns("kv_labelnutrients"), kLabelNutrientColumns);
    EXPECT_EQ(IndexCount("kv_labels"), 0);
    EXPECT_EQ(IndexCount("kv_labelnutrients"), 0);
    const MyFields fields = db.DB()->TableDefs()[QStringLiteral("kv_labels")].Fields();
    EXPECT_EQ(fields[QStringLiteral("Alpha_Per100g")].Size(), 20);
    EXPECT_EQ(fields[QStringLiteral("ShelfLifeWords")].Size(), 15);
    EXPECT_EQ(fields[QStringLiteral("Footer")].ftype(), DaoType::Memo);
    EXPECT_FALSE(fields[QStringLiteral("RefID")].AllowZeroLength());

    // A second call on the same catalogue adds nothing.
    db.CreateLabelInfoTables(*db.DB(), false);
    EXPECT_EQ(Columns("kv_labels"), kFixedLabelColumns + kNutrientColumns + QStringList({"RefID3", "RefID4"}));
    EXPECT_EQ(Columns("kv_labelnutrients"), kLabelNutrientColumns);
}

TEST_F(LabelTablesTest, OlderTablesAreCompleted)
{
    OpenBare([](MyDatabase& file) {
        file.Execute(QStringLiteral("CREATE TABLE kv_labels (DocID LONG, PreparationInstructions MEMO)"));
        file.Execute(QStringLiteral("INSERT INTO kv_labels (DocID, PreparationInstructions) VALUES (7, 'Heat')"));
    });
    db.CreateLabelInfoTables(*db.DB(), false);
    // PreparationInstructions has index 17 in kFixedLabelColumns, so mid(18) starts at
    // CountryOfOrigin and yields the last nine fixed columns. Earlier ones the old table lacks,
    // such as RefID or Footer, are not added.
    EXPECT_EQ(Columns("kv_labels"), QStringList({"DocID", "PreparationInstructions"}) + kFixedLabelColumns.mid(18) +
                                        kNutrientColumns + QStringList({"RefID3", "RefID4"}));
    // The row was there before the columns were added, so its text shows that the table was
    // extended and not made anew.
    const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT DocID, PreparationInstructions FROM kv_labels"));
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->FValue(QStringLiteral("PreparationInstructions")), "Heat");
    rs->CloseRS();

    // An entry chosen later gets its columns on the next call; the others stay.
    Choose(2, QStringLiteral("Gamma"));
    // Alpha is no longer chosen, yet its columns and their values must stay: the call adds columns
    // but removes none.
    db.Nutrients()->items(0)->IsMandatoryNutrient = false;
    db.CreateLabelInfoTables(*db.DB(), false);
    const QStringList columns = Columns("kv_labels");
    // The late columns land behind RefID4, away from the other nutrients' columns. The position of
    // a value column therefore depends on the table's past, and code reading kv_labels should go
    // by name.
    EXPECT_EQ(columns.mid(columns.size() - 3), QStringList({"Gamma_Per100g", "Gamma_PerServe", "Gamma_Per100ml"}));
    EXPECT_TRUE(columns.contains("Alpha_Per100g"));
}

TEST_F(LabelTablesTest, DeleteIfExistsStartsAfresh)
{
    OpenBare();
    db.CreateLabelInfoTables(*db.DB(), false);
    db.DB()->Execute(QStringLiteral("INSERT INTO kv_labels (DocID) VALUES (3)"));
    db.DB()->Execute(QStringLiteral("INSERT INTO kv_labelnutrients (DocID) VALUES (3)"));
    // With true as second argument both tables are made anew, so the row put into each of them
    // above must be gone.
    db.CreateLabelInfoTables(*db.DB(), true);
    for (const char* table : {"kv_labels", "kv_labelnutrients"}) {
        const auto rs = db.DB()->OpenRecordset(QString::fromLatin1(table));
        EXPECT_TRUE(rs->IsEOF()) << table;
        rs->CloseRS();
    }
}

TEST_F(LabelTablesTest, TwoNutrientsOfOneNameInANewTable)
{
    // The engine refuses the second column, on a developer's machine too,
    // and no half-made kv_labels is left.
    for (const bool devEnv : {false, true}) {
        SCOPED_TRACE(devEnv ? "developer's machine" : "user's machine");
        OpenBare();
        // Position 0 still holds " Alpha " with its blanks. Trimmed, both entries give
        // Alpha_Per100g, so the clash appears only because the names are trimmed before the
        // columns are made.
        Choose(1, QStringLiteral("Alpha"));
        SwitchSet switches;
        switches.devEnv = devEnv;
        SwitchFlags::Set(switches);
        EXPECT_EQ(TestSupport::ErrorOf([&] { db.CreateLabelInfoTables(*db.DB(), false); }), 3191);
        EXPECT_FALSE(db.DB()->TableDefs().Exists(QStringLiteral("kv_labels")));
        // The switches are global: without this reset the developer setting of the last round
        // would carry over into whatever runs next.
        SwitchFlags::Set(SwitchSet());
        db.CloseDB();
    }
}

TEST_F(LabelTablesTest, OnlyBothTablesCount)
{
    // OpenBare has deleted kv_labelnutrients and fill brings back kv_labels alone, so one table of
    // the pair is present when the check runs.
    OpenBare([](MyDatabase& file) { file.Execute(QStringLiteral("CREATE TABLE kv_labels (DocID LONG)")); });
    EXPECT_FALSE(db.IsExistLabelInfoTables(*db.DB())) << "kv_labels only";
}

}  // namespace
