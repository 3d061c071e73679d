// The export of a food database into one file: the structure tables, the
// nutrient columns and deep tables with the coded values, and the file
// itself, which takes the destination's name only when the export is whole.

#include "import/ExportKVDataAsMDBWiz.h"

#include "controls/DBCC.h"
#include "controls/ProgressPane.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/Server.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/nutrient.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ModalWindows.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The template as the build made it. Tests work on a copy in the application folder, so one that
// spoils its copy can be followed by a fresh one from here.
const QString kTemplateBuilt = QStringLiteral(KV_BINARY_DIR "/ExpTempl2K.mdb");

// Aggregate order matters to callers: Export({true, true}) means deep tables on and unknowns as
// zero. Deep tables are on by default here although the window starts with that box unticked, so
// Export() has to click it.
struct Options {
    bool deepTables = true;
    bool unknownsAsZero = false;
};

// A test calls OpenFoods first, which sets path and destination, then Export or RunWizard, and
// then reads the result through Value, Count or Column. Those three open the exported file on
// first use, so they belong after the run whose file they are to see.
class ExportKVDataAsMDBWizTest : public ::testing::Test
{
protected:
    // Gives each test a clean runtime, the built nutrient definitions and an unspoiled export
    // template where the wizard looks for it.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        QDir().mkpath(GlobalX::GetAppFolder());
        const QString programTemplate = GlobalX::GetAppFolder() + QStringLiteral("/ExpTempl2K.mdb");
        // QFile::copy refuses to overwrite, so a template left by an earlier test, perhaps a
        // damaged one, has to go before the copy.
        QFile::remove(programTemplate);
        ASSERT_TRUE(QFile::copy(kTemplateBuilt, programTemplate));
    }
    void TearDown() override
    {
        // An unexpected end of the program fails the test here even when its own expectations
        // held. A test that provokes such an end must call ResetRuntime itself before it returns.
        if (WER::Terminating() || !WER::Signature().isEmpty())
            ADD_FAILURE() << "ended: " << WER::Signature().toStdString() << " "
                          << Err::Current().description.toStdString();
        // Empty when the test did not read the export, since Exported() opens the file on demand.
        if (exported)
            exported->CloseDB();
        dbcc.Setdatabasepath(QString());
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        // Comes last because it clears the state that the check at the top of TearDown reads.
        TestSupport::ResetRuntime();
    }

    // The food database of the export tests: flour (protein 10, carbohydrate
    // unknown, vitamin C at least 10), sugar with a trace of protein, bread
    // made of flour, a food found nowhere and flour of a data source that is
    // not installed; a diary; a document of a template that is gone and one
    // of a template of another kind.
    void OpenFoods(const std::function<void(MyDatabase&)>& more = {})
    {
        // The statements run on a private copy of the template, so a test may change its database
        // without touching another's.
        path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("export"), [&](MyDatabase& f) {
            // Templates of the fixture's own, an odd kind among them.
            TestSupport::RemoveDietTemplates(f);
            // The template's own nutrients go, so that exactly the five inserted next decide the
            // columns and the row counts the tests expect.
            f.Execute(QStringLiteral("DELETE FROM Nutrients"));
            // Vitamin K (84) is enabled but no food below has a value for it. It shows that a
            // nutrient without data still gets its column and its document rows.
            f.Execute(QStringLiteral(
                "INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit) VALUES (0, 'Weight', -1, -1), "
                "(3, 'Protein', -1, -1), (5, 'Carbohydrate-available', -1, -1), (20, 'Vitamin C', -1, -1), "
                "(84, 'Vitamin K', -1, -1)"));
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Foods'), (11, 'Recipes')"));
            // Each template is based on itself and lies in folder 3, the templates folder. DocType
            // 5 makes 'Odd kind' neither a food or recipe (1) nor a diary (2).
            f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) VALUES "
                                     "(6, 'Food Record', 3, 6, 2), (7, 'Odd kind', 3, 7, 5)"));
            // Each row tests one rule of selection: 104 names template 999, which does not exist;
            // 105 is based on the odd template 7; 106 lies in folder 2, the deleted items. That
            // leaves 100, 101, 102, 103 and 105 to be exported.
            f.Execute(QStringLiteral(
                "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, CalcMethod, SourceID, Notes, "
                "ServeValue) VALUES (100, 'Flour', 10, 1, 1, 0, 'F1', 'plain', 30), "
                "(101, 'Sugar', 10, 1, 1, 0, NULL, NULL, NULL), (102, 'Bread', 11, 2, 1, 0, NULL, NULL, 4), "
                "(103, 'Diary', 11, 6, 2, 0, NULL, NULL, NULL), (104, 'Orphan', 11, 999, 1, 0, NULL, NULL, NULL), "
                "(105, 'Odd', 11, 7, 5, 0, NULL, NULL, NULL), (106, 'Gone', 2, 2, 1, 0, NULL, NULL, NULL)"));
            // Negative values are codes: -32 is unknown, -42 is at least 10 and -4 is a trace.
            // Nutrient 0 is the weight the other values refer to, 100 g for both foods.
            f.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, [Value]) VALUES (100, 0, 100), "
                                     "(100, 3, 10), (100, 5, -32), (100, 20, -42), (101, 0, 100), (101, 3, -4), "
                                     "(101, 5, 99.5)"));
            // Food 123 has no document, and 100 with data source 7 must stay apart from the local
            // flour 100. Food 555 is used by the deleted document 106 alone, so it tests whether
            // foods are gathered from deleted documents too.
            f.Execute(QStringLiteral(
                "INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, FoodName, Qty, Day, Meal) VALUES "
                "(102, 0, 100, NULL, 'Flour', '200 g', NULL, NULL), (102, 1, 123, NULL, NULL, '10 g', NULL, NULL), "
                "(102, 2, 100, 7, 'Flour of a source', '5 g', NULL, NULL), "
                "(103, 0, 101, NULL, 'Sugar', '50 g', 'Monday', 'Breakfast'), "
                "(106, 0, 555, NULL, 'Only in a deleted document', '1 g', NULL, NULL)"));
            // Runs after all the fixture's rows are in, so a test can delete or change any of them
            // as well as add its own.
            if (more)
                more(f);
        });
        dbcc.Setdatabasepath(path);
        ASSERT_FALSE(dbcc.iserror());
        // Nothing is created at this path yet. A test that needs an existing file there calls
        // WriteEarlierExport.
        destination = QFileInfo(path).absolutePath() + QStringLiteral("/Export.mdb");
    }

    // Runs the wizard over the control, as the main window opens it, with
    // drive acting on the shown window.
    void RunWizard(const std::function<void(ExportKVDataAsMDBWiz&)>& drive)
    {
        // drive must end with a click that closes the window, on Close or on an Export that runs
        // through; otherwise StartWizard would not return.
        ExportKVDataAsMDBWiz wizard;
        // Registered before StartWizard, which returns only after the window has been dealt with.
        TestSupport::WhenShown<ExportKVDataAsMDBWiz>(drive);
        wizard.StartWizard(dbcc, nullptr);
        // Copied into the fixture because the wizard is destroyed when this function returns.
        cancelled = wizard.Cancelled();
    }
    // The export of the database to the destination, the options set on the
    // window and Export clicked.
    void Export(const Options& options = {}, const ExportKVDataAsMDBWiz::EventObserver& observer = {})
    {
        RunWizard([&](ExportKVDataAsMDBWiz& w) {
            w.ExportFilePathBox()->setText(destination);
            // A click toggles the box, so it is made only when the box differs from the wish. With
            // the default options the box is unticked, true is wanted, and one click follows.
            if (w.IsV2Compatible()->isChecked() != options.deepTables)
                QTest::mouseClick(w.IsV2Compatible(), Qt::LeftButton);
            // Relies on this box starting unticked, for a click would otherwise switch the option
            // off.
            if (options.unknownsAsZero)
                QTest::mouseClick(w.TreatUnknownValuesAsKnown(), Qt::LeftButton);
            // An observer given by the test replaces the one that takes the screenshot, so such a
            // run leaves no picture.
            w.SetEventObserver(observer ? observer : [&w](const QString& step, int32_t) {
                if (step == QStringLiteral("Exporting document analyses"))
                    TestSupport::SaveScreenshot(&w, QStringLiteral("ExportKVDataAsMDBWiz"));
            });
            QTest::mouseClick(w.ExportCmd(), Qt::LeftButton);
        });
    }
    // Opens the destination read-only on the first call and keeps it. A later change of
    // destination or a second export is not picked up, so tests set destination and finish their
    // last run before they first read.
    MyDatabase& Exported()
    {
        if (!exported)
            exported = DAODBEngine::OpenDatabase(destination, false, true, false, true, true);
        return *exported;
    }
    // Null can mean that the query found no row or that the field is Null. Where the difference
    // matters a test adds a Count, as for the version of data source 7.
    QVariant Value(const QString& sql, const QVariantList& values = {})
    {
        const auto rs = Exported().OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->Fields().Item(0).value();
        rs->CloseRS();
        return value;
    }
    // A Null result becomes 0, so a query without a row counts as none.
    int Count(const QString& sql, const QVariantList& values = {}) { return Value(sql, values).toInt(); }
    // Null is written out as the text "Null", so an unfilled field shows up in a comparison
    // instead of looking like an empty text.
    QStringList Column(const QString& sql)
    {
        QStringList values;
        const auto rs = Exported().OpenRecordset(sql, DAOConst::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext())
            values << (rs->Fields().Item(0).value().isNull() ? QStringLiteral("Null")
                                                             : rs->Fields().Item(0).value().toString());
        rs->CloseRS();
        return values;
    }
    // A file that cannot be opened gives an empty array. Compared with the bytes of an earlier
    // export, which are not empty, a vanished file therefore fails the test.
    static QByteArray Bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An earlier export at the destination.
    void WriteEarlierExport() const
    {
        // The assertion leaves just this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. The text is no database, so any export
        // written over it is bound to differ.
        QFile earlier(destination);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the export of last week");
    }
    // What lies in the destination's folder besides the food database.
    QStringList FolderFiles() const
    {
        // Hidden files are listed too, so a working file with a leading dot would be noticed.
        QStringList files = QDir(QFileInfo(destination).absolutePath())
                                .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        files.removeAll(QFileInfo(path).fileName());
        // The open database's lock file, which tells other copies it is open.
        files.removeAll(QFileInfo(path).fileName() + QStringLiteral(".ldb"));
        return files;
    }

    // Members are destroyed in reverse order: the settings and the scripted messages outlive the
    // control and the exported database declared after them.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    DBCC dbcc;
    QString path;
    QString destination;
    // The outcome of the latest RunWizard, overwritten by the next one.
    bool cancelled = false;
    std::shared_ptr<MyDatabase> exported;
};

TEST_F(ExportKVDataAsMDBWizTest, TheStructureTablesHoldTheCatalogueFoldersTemplatesAndDocuments)
{
    OpenFoods();
    Export();
    ASSERT_TRUE(QFileInfo::exists(destination));
    EXPECT_FALSE(cancelled);

    EXPECT_EQ(Column(QStringLiteral("SELECT id FROM NUTRIENTS ORDER BY id")),
              (QStringList{"0", "3", "5", "20", "84"}))
        << "the nutrients enabled for the database; water is not";
    EXPECT_TRUE(Value(QStringLiteral("SELECT USDANutrientNo FROM NUTRIENTS WHERE id=5")).isNull())
        << "USDA number -1";
    EXPECT_EQ(Value(QStringLiteral("SELECT USDANutrientNo FROM NUTRIENTS WHERE id=3")).toString(), QStringLiteral("203"));
    // The database's row says 'Vitamin C'; the exported name carries the unit as well.
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM NUTRIENTS WHERE id=20")).toString(), QStringLiteral("Vitamin C (mg)"));

    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM DataSources WHERE dsid=7")).toString(), QStringLiteral("7"))
        << "a data source the food items use and no one installed";
    EXPECT_TRUE(Value(QStringLiteral("SELECT version FROM DataSources WHERE dsid=7")).isNull());
    // Shows that the Null version above comes from a row without a version and not from a missing
    // row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataSources WHERE dsid=7")), 1);

    EXPECT_EQ(Column(QStringLiteral("SELECT TemplateName FROM Templates ORDER BY TemplateId")),
              (QStringList{"Food", "Recipe", "Food Record", "Odd kind"}));
    // 'Database' comes with the template database; 'Foods' and 'Recipes' are the folders 10 and 11
    // of the fixture.
    EXPECT_EQ(Column(QStringLiteral("SELECT FolderName FROM Folders ORDER BY FolderID")),
              (QStringList{"Database", "Foods", "Recipes"}))
        << "neither the templates nor the deleted items";
    EXPECT_EQ(Column(QStringLiteral("SELECT DocID FROM Documents ORDER BY DocID")),
              (QStringList{"100", "101", "102", "103", "105"}))
        << "no template, no deleted document, no document of a template that is gone";
    // All five exported documents leave these fields Null, even the flour and the bread, which
    // have a ServeValue of 30 and 4 in the source.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE YieldWeight IS NULL AND NumberOfServes IS "
                                   "NULL AND ServeWeight IS NULL")),
              5);
    EXPECT_EQ(Value(QStringLiteral("SELECT FolderName FROM Documents WHERE DocID=102")).toString(),
              QStringLiteral("Recipes"));
    EXPECT_EQ(Value(QStringLiteral("SELECT TemplateName FROM Documents WHERE DocID=103")).toString(),
              QStringLiteral("Food Record"));
    EXPECT_EQ(Value(QStringLiteral("SELECT DocType FROM Documents WHERE DocID=103")).toInt(), 2)
        << "the kind of its template";
    // SourceID of the food database arrives as UserID1 in the export.
    EXPECT_EQ(Value(QStringLiteral("SELECT UserID1 FROM Documents WHERE DocID=100")).toString(), QStringLiteral("F1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Notes FROM Documents WHERE DocID=100")).toString(), QStringLiteral("plain"));
}

TEST_F(ExportKVDataAsMDBWizTest, CodedValuesAreNullInTheColumnsAndKeepTheirMeaningInTheDeepTables)
{
    OpenFoods();
    Export();
    ASSERT_TRUE(QFileInfo::exists(destination));
    // The lambda is called on the spot, so the list can be const though it is filled in a loop.
    const QStringList columns = [this] {
        QStringList names;
        const MyFields fields = Exported().TableDefs().Item(QStringLiteral("Foods")).Fields();
        for (int i = 0; i < fields.Count(); ++i)
            names << fields.Item(i).name();
        return names;
    }();
    // The column is carbohydrate_g although the database's own row is named
    // 'Carbohydrate-available', so the names do not follow the texts of the Nutrients table.
    EXPECT_EQ(columns, (QStringList{"FoodID", "Name", "FoodGroup", "ErrorCode", "weight_g", "protein_g",
                                    "carbohydrate_g", "vitamin-c_mg", "vitamin-k_ug"}))
        << "the template's columns, then one per exported nutrient in display order";

    // Flour: protein 10, carbohydrate unknown (-32), vitamin C at least 10 (-42).
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT [protein_g] FROM Foods WHERE FoodID='100'")).toDouble(), 10.0);
    // Unknown and at least 10 both end as Null in the columns. What tells them apart is in
    // FoodAnalyses, read below.
    EXPECT_TRUE(Value(QStringLiteral("SELECT [carbohydrate_g] FROM Foods WHERE FoodID='100'")).isNull());
    EXPECT_TRUE(Value(QStringLiteral("SELECT [vitamin-c_mg] FROM Foods WHERE FoodID='100'")).isNull());
    // Puts the unknown flag and the value into one text, so a single comparison separates a
    // missing row ("no row"), a row without a value ("1 Null") and a row with one ("0 10").
    const auto deep = [this](const char* food, int nutrient) {
        const auto rs = Exported().OpenRecordset(
            QStringLiteral("SELECT IsUnknown, [value] FROM FoodAnalyses WHERE FoodID=? AND nutrientid=?"),
            DAOConst::dbOpenSnapshot, false, {QString::fromLatin1(food), nutrient});
        const QString text = rs->IsEOF() ? QStringLiteral("no row")
                                         : QString::number(rs->FValueBool(QStringLiteral("IsUnknown"), false)) +
                                               QLatin1Char(' ') +
                                               (rs->FValue(QStringLiteral("value")).isNull()
                                                    ? QStringLiteral("Null")
                                                    : QString::number(rs->FValue(QStringLiteral("value")).toDouble()));
        rs->CloseRS();
        return text;
    };
    EXPECT_EQ(deep("100", 5), QStringLiteral("1 Null")) << "unknown";
    // The lower bound is kept but flagged, so a reader who ignores IsUnknown would take it for an
    // exact 10.
    EXPECT_EQ(deep("100", 20), QStringLiteral("1 10")) << "at least 10";
    EXPECT_EQ(deep("101", 5), QStringLiteral("0 99.5"));
    EXPECT_EQ(deep("100", 3), QStringLiteral("0 10"));
    EXPECT_EQ(deep("100", 0), QStringLiteral("no row")) << "the first entry of the catalogue has none";

    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Foods WHERE FoodID='123'")).toString(),
              QStringLiteral("Unknown Food :123"));
    // The food still gets a row, so the food items that name it have something to refer to; the
    // error code marks it as not found.
    EXPECT_NE(Value(QStringLiteral("SELECT ErrorCode FROM Foods WHERE FoodID='123'")).toInt(), 0);
    EXPECT_EQ(deep("123", 3), QStringLiteral("1 Null")) << "a food found nowhere is unknown";
    // The pattern finds both foods with id 100. The data source's prefix keeps them as two rows,
    // where the bare id would make them collide.
    EXPECT_EQ(Column(QStringLiteral("SELECT FoodID FROM Foods WHERE FoodID LIKE '*100' ORDER BY FoodID")),
              (QStringList{"100", "7:100"}));
    // The deleted document 106 is not exported, yet the food it names is still listed.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Foods WHERE FoodID='555'")), 1)
        << "a food used only in a deleted document";

    // Documents: per 100 g for a food or recipe, the whole for a diary.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocAnalyses WHERE DocID=100 AND AvgDay IS NULL")), 5);
    // The flour's values are stored for a weight of 100 g, so its protein of 10 is already the
    // amount per 100 g.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Per100g FROM DocAnalyses WHERE DocID=100 AND NutrientId=3"))
                         .toDouble(),
                     10);
    // An error in one food item is passed on to the document that holds it.
    EXPECT_NE(Value(QStringLiteral("SELECT ErrorCode FROM Documents WHERE DocID=102")).toInt(), 0)
        << "the bread's unknown food";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocAnalyses WHERE DocID=103 AND AvgDay IS NOT NULL AND "
                                   "Per100g IS NULL AND NutrientId=5")),
              1);
    // The sugar has 99.5 g of carbohydrate per 100 g, so 50 g give 99.5 * 50 / 100 = 49.75. Scaled
    // to 100 g it would read 99.5.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT AvgDay FROM DocAnalyses WHERE DocID=103 AND NutrientId=5"))
                         .toDouble(),
                     49.75)
        << "the diary's 50 g of sugar, unscaled";
    // Unlike FoodAnalyses, which skips nutrient 0, the documents' table has a row for it: 0, 3, 5,
    // 20 and 84 make five.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocAnalyses WHERE DocID=102")), 5)
        << "every exported nutrient, the first entry too";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocAnalyses WHERE DocID=105")), 0)
        << "a document of another kind has no deep rows";
    EXPECT_EQ(Value(QStringLiteral("SELECT ErrorCode FROM Documents WHERE DocID=105")).toInt(), 0);
    // The document of another kind does not stop the export; it is named in the single message of
    // the run.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral("Odd")))
        << messages.Last().text.toStdString();

    // The food items, with their weights.
    EXPECT_EQ(Column(QStringLiteral("SELECT FoodID FROM DocFoods WHERE DocID=102 ORDER BY SeqNo")),
              (QStringList{"100", "123", "7:100"}));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Weight FROM DocFoods WHERE DocID=102 AND SeqNo=0")).toDouble(), 200);
    // 200 g of flour with 10 g of protein per 100 g give 10 * 200 / 100 = 20, so the columns hold
    // the amount in the item and not the amount per 100 g.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT [protein_g] FROM DocFoods WHERE DocID=102 AND SeqNo=0")).toDouble(),
                     20);
    // The quantity '10 g' is readable, but food 123 does not exist, so not even the weight is
    // filled.
    EXPECT_TRUE(Value(QStringLiteral("SELECT Weight FROM DocFoods WHERE DocID=102 AND SeqNo=1")).isNull())
        << "a food item whose calculation failed";
    EXPECT_EQ(Value(QStringLiteral("SELECT Meal FROM DocFoods WHERE DocID=103")).toString(), QStringLiteral("Breakfast"));
    EXPECT_EQ(Value(QStringLiteral("SELECT DocName FROM DocFoods WHERE DocID=103")).toString(), QStringLiteral("Diary"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE DocID=106")), 0);
}

TEST_F(ExportKVDataAsMDBWizTest, UnknownValuesAsZeroChangesTheDocumentsAndLeavesTheFoods)
{
    OpenFoods();
    // The first value keeps the deep tables on, the second turns unknowns into zero.
    Export({true, true});
    ASSERT_TRUE(QFileInfo::exists(destination));
    EXPECT_TRUE(Value(QStringLiteral("SELECT [carbohydrate_g] FROM Foods WHERE FoodID='100'")).isNull());
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT [carbohydrate_g] FROM Documents WHERE DocID=100"))
                         .toDouble(),
                     0);
    // The flag is cleared along with the value: the row reads as a known 0, not as an unknown
    // stored as 0.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocAnalyses WHERE DocID=100 AND NutrientId=5 AND IsUnknown=0 "
                                   "AND Per100g=0")),
              1);
    EXPECT_TRUE(Value(QStringLiteral("SELECT [carbohydrate_g] FROM DocFoods WHERE DocID=102 AND SeqNo=0"))
                    .isNull())
        << "food items keep Null";
}

TEST_F(ExportKVDataAsMDBWizTest, WithoutDeepTablesOnlyTheColumnsAreFilledAndAnOutsideReaderSeesTheNineTables)
{
    OpenFoods();
    Export({false, false});
    ASSERT_TRUE(QFileInfo::exists(destination));
    // Read with the SQLite command line and not through the program's own access layer, so it
    // shows what any other reader finds. Both deep tables exist even though the option is off.
    EXPECT_EQ(TestSupport::SqliteCli(destination, QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                                 "type='table' AND name IN ('NUTRIENTS', "
                                                                 "'DataSources', 'Templates', 'Folders', "
                                                                 "'Documents', 'Foods', 'FoodAnalyses', "
                                                                 "'DocAnalyses', 'DocFoods') ORDER BY name")),
              QStringLiteral("DataSources\nDocAnalyses\nDocFoods\nDocuments\nFolders\nFoodAnalyses\nFoods\n"
                             "NUTRIENTS\nTemplates"));
    // With the option off the deep tables stay in the file but empty, so a query on them returns
    // no rows instead of failing.
    EXPECT_EQ(TestSupport::SqliteCli(destination, QStringLiteral("SELECT count(*) FROM FoodAnalyses")),
              QStringLiteral("0"));
    EXPECT_EQ(TestSupport::SqliteCli(destination, QStringLiteral("SELECT count(*) FROM DocAnalyses")),
              QStringLiteral("0"));
    EXPECT_EQ(TestSupport::SqliteCli(destination, QStringLiteral("SELECT \"protein_g\" FROM Foods WHERE FoodID='100'")),
              QStringLiteral("10"));
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("Export.mdb")}) << "no file of the run is left behind";
}

TEST_F(ExportKVDataAsMDBWizTest, AnEarlierExportIsReplacedOnlyWhenTheUserSaysSoAndStopKeepsItByteForByte)
{
    OpenFoods();
    ASSERT_NO_FATAL_FAILURE(WriteEarlierExport());
    const QByteArray before = Bytes(destination);

    // Answers are queued before the window opens, because the question comes up inside the click
    // on Export.
    messages.Answer(GlobalX::MsgResult::No);
    bool stayedOpen = false;
    RunWizard([&](ExportKVDataAsMDBWiz& w) {
        w.ExportFilePathBox()->setText(destination);
        QTest::mouseClick(w.ExportCmd(), Qt::LeftButton);
        // Taken while the window is still there; after RunWizard the wizard no longer exists to be
        // asked.
        stayedOpen = w.isVisible() && w.ExportCmd()->isEnabled();
        TestSupport::SaveScreenshot(&w, QStringLiteral("ExportKVDataAsMDBWizReplace"));
        // After No the window waits for the user, so it has to be closed here for RunWizard to
        // return.
        QTest::mouseClick(w.CloseCmd(), Qt::LeftButton);
    });
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("The file ") + destination + QStringLiteral(" already exists. Replace?"));
    EXPECT_TRUE(stayedOpen) << "No leaves the window open";
    EXPECT_EQ(Bytes(destination), before);

    messages.Answer(GlobalX::MsgResult::Yes);
    QString stopCaption;
    // Stops in the middle of the run, after the user has agreed to replace. The earlier file must
    // survive that agreement as long as the new export is not whole.
    Export({}, [&](const QString& step, int32_t) {
        if (step != QStringLiteral("Exporting document analyses"))
            return;
        // The observer is told the step but not the window, so the running wizard is looked up
        // among the loaded forms.
        auto* w = qobject_cast<ExportKVDataAsMDBWiz*>(GlobalX::GetLoadedForm(ExportKVDataAsMDBWiz::kModule));
        ASSERT_NE(w, nullptr);
        // The same button reads "Cancel" before the export and "Stop" during it, so its text is
        // caught here and compared after the run.
        stopCaption = w->CloseCmd()->text();
        QTest::mouseClick(w->CloseCmd(), Qt::LeftButton);
    });
    EXPECT_EQ(stopCaption, QStringLiteral("Stop"));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Bytes(destination), before) << "Stop keeps the earlier file";
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("Export.mdb")}) << "and leaves no new file";

    // The same fixture now lets a run go through, which shows that the stopped one left nothing
    // that blocks the next.
    messages.Answer(GlobalX::MsgResult::Yes);
    Export();
    EXPECT_FALSE(cancelled);
    EXPECT_NE(Bytes(destination), before);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 5);
    // All three queued answers were used, so the question was put in each of the three runs.
    EXPECT_EQ(messages.PendingAnswers(), 0);
}

TEST_F(ExportKVDataAsMDBWizTest, AFailedExportIsToldAndKeepsTheEarlierFile)
{
    OpenFoods();
    ASSERT_NO_FATAL_FAILURE(WriteEarlierExport());
    const QByteArray before = Bytes(destination);
    // spoil damages the program's copy of the template just before the run; message is the
    // beginning of the text the user must then see.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* message;
    };
    const QString programTemplate = GlobalX::GetAppFolder() + QStringLiteral("/ExpTempl2K.mdb");
    const Case cases[] = {
        {"the template is gone", [&] { QFile::remove(programTemplate); }, "Unable to export data: the export template"},
        {"the template is no database",
         [&] {
             // Opening for writing truncates the file, so nothing of the template remains and only
             // the plain text is left.
             QFile file(programTemplate);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not a template");
         },
         "Unable to export data: "},
        {"the template lacks a table",
         [&] {
             QFile::copy(kTemplateBuilt, programTemplate);
             // Opened writable, unlike Exported(), because the table has to be dropped from the
             // file itself.
             auto t = DAODBEngine::OpenDatabase(programTemplate, false, false, false, true, true);
             t->Execute(QStringLiteral("DROP TABLE FoodAnalyses"));
             t->CloseDB();
         },
         "Unable to export data: "},
    };
    for (const Case& c : cases) {
        // Each case starts from a whole template, so the damage of one case does not carry over
        // into the next.
        QFile::remove(programTemplate);
        ASSERT_TRUE(QFile::copy(kTemplateBuilt, programTemplate));
        c.spoil();
        // With the list cleared, entry 0 is the question whether to replace and entry 1 is the
        // failure.
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Yes);
        Export();
        EXPECT_TRUE(cancelled) << c.name;
        // Stops the test before entry 1 is read from a list that might be too short.
        ASSERT_GE(messages.Count(), 2) << c.name;
        EXPECT_TRUE(TestSupport::Unwrapped(messages.Messages()[1].text).startsWith(QString::fromLatin1(c.message)))
            << c.name << ": " << messages.Messages()[1].text.toStdString();
        EXPECT_EQ(messages.Messages()[1].icon(), GlobalX::MsgStyle::Critical) << c.name;
        EXPECT_EQ(Bytes(destination), before) << c.name;
        // The working file of a failed run is removed too, just as after Stop.
        EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("Export.mdb")}) << c.name;
    }
}

TEST_F(ExportKVDataAsMDBWizTest, ANewDestinationIsWrittenWithoutAQuestion)
{
    OpenFoods();
    ASSERT_FALSE(QFileInfo::exists(destination));
    Export();
    EXPECT_TRUE(QFileInfo::exists(destination));
    ASSERT_EQ(messages.Count(), 1) << "the end, with the note on the document of another kind";
    // The sentence may stand in the text or in the main instruction, so both are searched as one.
    const QString said = TestSupport::Unwrapped(messages.Last().text + messages.Last().mainInstruction);
    EXPECT_FALSE(said.contains(QStringLiteral("Replace")));
    EXPECT_TRUE(said.contains(QStringLiteral("The export is complete: ") + QDir::toNativeSeparators(destination) +
                              QStringLiteral(" was written.")))
        << said.toStdString();
}

// The export is a new file of the user's: under umask 077 it is the owner's
// alone (0600), whatever the template's access; a name typed without an
// extension is written with the ".sqlite" the window promises.
TEST_F(ExportKVDataAsMDBWizTest, ANewExportHasTheAccessOfTheUsersUmaskAndTheExtensionTheWindowPromises)
{
    OpenFoods();
    // The umask belongs to the whole process. The old one is put back right after the export,
    // before any assertion can leave the test early.
    const mode_t before = ::umask(077);
    destination = QFileInfo(path).absolutePath() + QStringLiteral("/Links export");
    Export();
    ::umask(before);
    const QString written = destination + QStringLiteral(".sqlite");
    // The name as typed must not appear beside the one with the extension.
    EXPECT_FALSE(QFileInfo::exists(destination));
    ASSERT_TRUE(QFileInfo::exists(written));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(written).constData(), &info), 0);
    // The mask drops the bits for the file's type. A new file's usual 0666 without the bits of 077
    // leaves 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ExportKVDataAsMDBWiz::WithExportExtension(destination), written);
    // A name that already has an extension is left as it is, even when that is not ".sqlite".
    EXPECT_EQ(ExportKVDataAsMDBWiz::WithExportExtension(QStringLiteral("/tmp/x.db")), QStringLiteral("/tmp/x.db"));
    // Must come before the first Count, because Exported() opens whatever destination names at
    // that moment.
    destination = written;
    EXPECT_GT(Count(QStringLiteral("SELECT count(*) FROM Documents")), 0) << "the export is read back";
}

TEST_F(ExportKVDataAsMDBWizTest, TheWindowProposesTheDatabaseNameBesideItAndSaysWhatTheFileIs)
{
    OpenFoods();
    RunWizard([&](ExportKVDataAsMDBWiz& w) {
        EXPECT_EQ(w.ExportFilePathBox()->text(),
                  QFileInfo(path).absolutePath() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                      QStringLiteral(".sqlite"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Export from ") + QFileInfo(path).completeBaseName());
        // Export() in the fixture depends on this starting state when it decides whether to click.
        EXPECT_FALSE(w.IsV2Compatible()->isChecked());
        EXPECT_EQ(w.CloseCmd()->text(), QStringLiteral("Cancel"));
        // The window says what it writes, and no word of it is Access's.
        QStringList texts;
        // Hidden labels are passed over, for just the texts the user can see are judged.
        for (const QLabel* label : w.findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("one new SQLite database file")))
            << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("Access"))) << texts.join(QLatin1Char('|')).toStdString();
        // Every choice shown changes the export: no version to pick.
        EXPECT_TRUE(w.findChildren<QRadioButton*>().isEmpty());
        // The list is compared whole, so an added, missing or reordered visible box fails the
        // test.
        QStringList boxes;
        for (const QCheckBox* box : w.findChildren<QCheckBox*>())
            if (box->isVisible())
                boxes << box->text();
        EXPECT_EQ(boxes, (QStringList{QStringLiteral("Generate deep tables for nutrients"),
                                      QStringLiteral("Set value to 0 for all missing values")}));
        TestSupport::SaveScreenshot(&w, QStringLiteral("ExportKVDataAsMDBWizStart"));
        QTest::mouseClick(w.CloseCmd(), Qt::LeftButton);
    });
    // Leaving without an export asks nothing and reports nothing.
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ExportKVDataAsMDBWizTest, BrowseProposesTheTypedPathAndTakesTheChosenOne)
{
    OpenFoods();
    ScriptedFileDialogs dialogs;
    const QString chosen = QFileInfo(path).absolutePath() + QStringLiteral("/Chosen.mdb");
    // One answer for each of the two clicks on Browse, used in this order.
    dialogs.Answer(chosen);
    dialogs.Cancel();
    RunWizard([&](ExportKVDataAsMDBWiz& w) {
        w.ExportFilePathBox()->setText(destination);
        QTest::mouseClick(w.BrowseCmd(), Qt::LeftButton);
        EXPECT_EQ(w.ExportFilePathBox()->text(), chosen);
        QTest::mouseClick(w.BrowseCmd(), Qt::LeftButton);
        EXPECT_EQ(w.ExportFilePathBox()->text(), chosen) << "a cancelled dialog changes nothing";
        QTest::mouseClick(w.CloseCmd(), Qt::LeftButton);
    });
    ASSERT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Shown().front().kind, FileDialogRequest::Kind::SaveFile);
    EXPECT_EQ(dialogs.Shown().front().title, QStringLiteral("Export To"));
    // The first dialog opens on the path typed into the box, not on the one the window proposed.
    EXPECT_EQ(dialogs.Shown().front().fileName, destination);
    EXPECT_EQ(dialogs.Shown().front().filter, QStringLiteral("SQLite database (*.sqlite)|*.sqlite|All Files (*.*)|*.*"));
}

TEST_F(ExportKVDataAsMDBWizTest, DuringTheStressTestTheExportRunsByItselfAndReplacesWithoutAsking)
{
    // Without the document of another kind the run has four documents to export, one fewer than
    // the other tests.
    OpenFoods([](MyDatabase& f) { f.Execute(QStringLiteral("DELETE FROM Documents WHERE ID=105")); });
    // Nobody types a path in this run, so the destination has to come from the saved setting.
    dbcc.SaveUserSetting(QStringLiteral("Export"), QStringLiteral("DestPath"), destination);
    ASSERT_NO_FATAL_FAILURE(WriteEarlierExport());
    // The flag is global and is switched off right after the run, before the expectations.
    SetStressTestRunning(true);
    ExportKVDataAsMDBWiz wizard;
    // Called directly and without a drive: no click starts the export, yet it must run to its end
    // and return.
    wizard.StartWizard(dbcc, nullptr);
    SetStressTestRunning(false);
    EXPECT_FALSE(wizard.Cancelled());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 4);
    ASSERT_GE(messages.Count(), 1);
    // The message announces the replacement instead of asking; no answer was queued for it.
    EXPECT_EQ(TestSupport::Unwrapped(messages.Messages().front().mainInstruction), QStringLiteral("replacing file..."));
}

TEST_F(ExportKVDataAsMDBWizTest, DisableUIDisablesTheWindowAndItsControls)
{
    // No database is opened and the wizard is not started, so this covers a window that has just
    // been constructed.
    ExportKVDataAsMDBWiz wizard;
    wizard.DisableUI();
    EXPECT_FALSE(wizard.isEnabled());
    EXPECT_FALSE(wizard.ExportCmd()->isEnabled());
    EXPECT_FALSE(wizard.ExportFilePathBox()->isEnabled());
}

TEST_F(ExportKVDataAsMDBWizTest, TheDeepValueOfEachKindOfValue)
{
    // A Null in stored means that the deep value must be Null as well.
    struct Case {
        const char* name;
        float value;
        bool isUnknown;
        QVariant stored;
    };
    // 2.0625 is exact in binary and lies midway between 2.062 and 2.063, so it shows the rounding
    // to the even digit. The trace is the one code here that counts as known and keeps its -4.
    const Case cases[] = {
        {"an amount, to three decimals", 12.34567f, false, 12.346},
        {"a half to the even digit", 2.0625f, false, 2.062},
        {"zero", 0, false, 0.0},
        {"unknown", -32, true, QVariant()},
        {"at least 10", -42, true, 10.0},
        {"a trace", -4, false, -4.0},
    };
    for (const Case& c : cases) {
        const ExportKVDataAsMDBWiz::DeepValue deep = ExportKVDataAsMDBWiz::DeepValueOf(c.value);
        EXPECT_EQ(deep.isUnknown, c.isUnknown) << c.name;
        EXPECT_EQ(deep.value.isNull(), c.stored.isNull()) << c.name;
        if (!c.stored.isNull()) {
            // Single precision steps by about 1e-6 near 12, so this tolerance would expose a
            // result that was merely rounded as a float.
            EXPECT_NEAR(deep.value.toDouble(), c.stored.toDouble(), 1e-9) << c.name;
        }
    }
}

TEST_F(ExportKVDataAsMDBWizTest, ANutrientColumnHoldsOnlyAmounts)
{
    // The nutrient columns are written by the access layer's amount writer:
    // every coded value is Null there.
    const QString file = TestSupport::TempFolder() + QStringLiteral("/export-columns.mdb");
    QFile::remove(file);
    DAODBEngine::CreateDatabase(file);
    auto d = DAODBEngine::OpenDatabase(file, false, false, false, true, true);
    d->Execute(QStringLiteral("CREATE TABLE Foods (FoodID TEXT(50), [protein_g] SINGLE)"));
    // The trace (-4) becomes Null here, whereas DeepValueOf keeps it as a number; the two writers
    // differ on purpose of their tables.
    const std::pair<float, QVariant> cases[] = {
        {12.5f, 12.5}, {0, 0.0}, {-32, QVariant()}, {-42, QVariant()}, {-4, QVariant()}};
    const auto rs = d->OpenRecordset(QStringLiteral("Foods"), DAOConst::dbOpenDynaset);
    for (const auto& [value, stored] : cases) {
        rs->AddNew();
        GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("protein_g")), value);
        rs->Update();
        // Moves to the row just added, the last of the table, so that the value read back is the
        // stored one.
        rs->MoveLAst();
        const QVariant read = rs->FValue(QStringLiteral("protein_g"));
        EXPECT_EQ(read.isNull(), stored.isNull()) << value;
        if (!stored.isNull()) {
            // 12.5 and 0 are exact in a SINGLE field, so they can be compared without a tolerance.
            EXPECT_DOUBLE_EQ(read.toDouble(), stored.toDouble()) << value;
        }
    }
    rs->CloseRS();
    d->CloseDB();
}

TEST_F(ExportKVDataAsMDBWizTest, TheColumnOfANutrient)
{
    struct Case {
        const char* name;
        const char* units;
        const char* column;
    };
    // Names and units are put in lower case and joined by an underscore. A dot and a blank each
    // become a hyphen, hence the two in vit--a_ug, while brackets stay.
    const Case cases[] = {
        {"Vit. A", "ug", "vit--a_ug"},
        {"Protein", "g", "protein_g"},
        {"Energy (kJ)", "kJ", "energy-(kj)_kj"},
    };
    for (const Case& c : cases) {
        nutrient entry;
        entry.name = QString::fromLatin1(c.name);
        entry.units = QString::fromLatin1(c.units);
        EXPECT_EQ(ExportKVDataAsMDBWiz::NutrientColumnName(entry), QString::fromLatin1(c.column));
    }
    // A food of the database itself, with a Null data source, has its bare id as key; any other
    // has the source's id and a colon in front.
    EXPECT_EQ(ExportKVDataAsMDBWiz::FoodKey(123, QVariant()), QStringLiteral("123"));
    EXPECT_EQ(ExportKVDataAsMDBWiz::FoodKey(123, 7), QStringLiteral("7:123"));
}

}  // namespace

// The operations no step of the export calls, on the open database.
TEST_F(ExportKVDataAsMDBWizTest, TheOperationsNoStepCallsWorkOnTheOpenDatabase)
{
    // Scratch exists so that a table can be dropped without harming the ones the fixture needs.
    OpenFoods([](MyDatabase& f) { f.Execute(QStringLiteral("CREATE TABLE Scratch (Id LONG)")); });
    // 'Food Record' is document 6 in the templates folder; -1 is the answer for a name that is not
    // found there.
    EXPECT_EQ(ExportKVDataAsMDBWiz::TemplateIdFromName(dbcc, QStringLiteral("Food Record")), 6);
    EXPECT_EQ(ExportKVDataAsMDBWiz::TemplateIdFromName(dbcc, QStringLiteral("Flour")), -1)
        << "a document outside the templates folder is no template";

    // Flour and sugar are the two documents in folder 10; a query without rows gives 0, as the
    // next check shows.
    EXPECT_EQ(ExportKVDataAsMDBWiz::GetRecordCount(dbcc, QStringLiteral("SELECT Id FROM Documents WHERE FolderID=10")),
              2);
    EXPECT_EQ(ExportKVDataAsMDBWiz::GetRecordCount(dbcc, QStringLiteral("SELECT Id FROM Documents WHERE Id=-5")), 0);

    ExportKVDataAsMDBWiz::DropTable(dbcc, QStringLiteral("Scratch"));
    EXPECT_FALSE(dbcc.DB()->TableDefs().Exists(QStringLiteral("Scratch")));
    // The table is already gone, so this call must neither throw nor touch another table.
    ExportKVDataAsMDBWiz::DropTable(dbcc, QStringLiteral("Scratch"));
    EXPECT_TRUE(dbcc.DB()->TableDefs().Exists(QStringLiteral("Documents"))) << "a second drop is passed over";
}

TEST_F(ExportKVDataAsMDBWizTest, TheSecondFoodItemsTableIsNeverBuilt)
{
    // Calling this ends the program by design; under test that end arrives as the ProcessEnded
    // exception.
    EXPECT_THROW(ExportKVDataAsMDBWiz::CreateDocFoods2Table(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-EXP874873827"))) << WER::Signature().toStdString();
    // Clears the recorded end, which TearDown would otherwise report as a failure.
    TestSupport::ResetRuntime();
}
