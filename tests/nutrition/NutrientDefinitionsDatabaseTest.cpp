// The nutrient definitions database that the build writes beside the program
// from the same rows as the built-in catalogue: its tables, its Null USDA
// factor, a read-back equal to LoadNutrients, and reproducible build outputs.

#include "NutrientFields.h"
#include "RowsTool.h"

#include "db/DaoTypes.h"
#include "nutrition/LoadNutrients.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// The macro has to expand to a string literal, which the compiler joins with the one after it.
const QString kDatabasePath = QStringLiteral(KV_BINARY_DIR "/nutrients.mdb");
const QString kGeneratedTablePath = QStringLiteral(KV_BINARY_DIR "/generated/nutrition/BuiltinNutrientRows.cpp");
using NutritionTest::kRowsFolder;

// The catalogue's query and its label-list query, as the catalogue sends them.
const char* const kCatalogueQuery =
    "SELECT g.Name AS CategoryName,g.GroupType,g.ID as CategoryID,n.*  FROM Nutrients AS n, NutrientGroups AS g"
    " WHERE n.Category=g.ID AND (n.ID<500 or n.ID>=1000) order by g.displayorder,n.displayorder;";
// SQLite takes a bare column as true when it is not 0, so flags stored as -1 pass.
const char* const kLabelQuery = "SELECT ID FROM Nutrients  WHERE CanShowInNIP ORDER by LabelDisplayOrder;";

// Owns one connection, or null when opening failed. Pass it by reference: a copy would hold the
// same handle and close it a second time.
class ReadOnlyDatabase {
public:
    explicit ReadOnlyDatabase(const QString& path)
    {
        // SQLITE_OPEN_READONLY does not create a missing file, so a missing database shows as
        // IsOpen() false. SQLite usually hands out a handle even when opening fails, and that
        // handle has to be closed too.
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    // Closing a null handle does nothing, so a failed open needs no check here.
    ~ReadOnlyDatabase() { sqlite3_close(m_db); }
    bool IsOpen() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }

    // The single value of a query; Null when there is no row.
    QVariant Scalar(const char* sql) const
    {
        // The value is read as a 64-bit integer, which suits counts and ids. The column type is
        // tested first because SQLite would turn a Null into 0.
        sqlite3_stmt* stmt = nullptr;
        QVariant value;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW
            && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            value = QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, 0)));
        // Reached on each path; finalizing the null statement that a failed prepare leaves is
        // allowed.
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
};

// One result row, read by column name.
class ResultRow {
public:
    // Column names are kept in lower case, so lookups ignore case. If a name comes twice in the
    // result, emplace keeps the first one.
    explicit ResultRow(sqlite3_stmt* stmt) : m_stmt(stmt)
    {
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            m_columns.emplace(QString::fromUtf8(sqlite3_column_name(stmt, i)).toLower(), i);
    }
    // Throws for a column the query does not return, so a misspelt name cannot pass for a Null
    // value.
    int Index(const char* column) const
    {
        const auto it = m_columns.find(QString::fromUtf8(column).toLower());
        if (it == m_columns.end())
            throw std::runtime_error(std::string("no column ") + column);
        return it->second;
    }
    bool IsNull(const char* column) const { return sqlite3_column_type(m_stmt, Index(column)) == SQLITE_NULL; }
    // Null gives a null QString and empty text an empty one; both answer true to isEmpty(), which
    // the fallbacks in EntryFromRow rely on.
    QString Text(const char* column) const
    {
        const int i = Index(column);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)) : QString();
    }
    int64_t Integer(const char* column, int64_t whenNull) const
    {
        return IsNull(column) ? whenNull : sqlite3_column_int64(m_stmt, Index(column));
    }
    float Single(const char* column, float whenNull) const
    {
        return IsNull(column) ? whenNull : static_cast<float>(sqlite3_column_double(m_stmt, Index(column)));
    }
    // Null counts as false, and -1 as true.
    bool Flag(const char* column) const { return Integer(column, 0) != 0; }

private:
    // Not owned: ReadCatalogue finalizes it. The values are those of the row last stepped to, so
    // they must be read before the next step.
    sqlite3_stmt* m_stmt;
    std::map<QString, int> m_columns;
};

// Takes off plain blanks only; tabs and line breaks stay, unlike with QString::trimmed. For
// "Malvidin " last goes from 9 to 8 and the result is the first 8 characters. A text of blanks
// alone ends with first equal to last and gives an empty one.
QString TrimBlanks(const QString& text)
{
    int first = 0, last = static_cast<int>(text.size());
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// One entry made from a row the way the catalogue's database load makes it.
NutrientRef EntryFromRow(const ResultRow& row)
{
    auto n = std::make_shared<nutrient>();
    n->ID = static_cast<int32_t>(row.Integer("ID", 0));
    // The trimmed name is set first because the original name, short name, label name and label
    // statement fall back on it.
    n->name = TrimBlanks(row.Text("Name"));
    n->ORIGINALNAME = n->name;
    n->ShortName = row.Text("ShortName").isEmpty() ? n->name : row.Text("ShortName");
    n->Abbreviation = n->ShortName;
    n->units = row.Text("Units");
    n->FormattedUnit = n->units;
    n->CategoryName = row.Text("CategoryName");
    n->CategoryID = static_cast<int32_t>(row.Integer("CategoryID", 0));
    // Uses the name as stored, not the trimmed one: "Malvidin " with the unit mg becomes "Malvidin
    // (mg)" with two blanks.
    n->FullName = n->units.isEmpty() ? row.Text("Name") : row.Text("Name") + QStringLiteral(" (") + n->units + QLatin1Char(')');
    n->DisplayOrder = static_cast<int16_t>(row.Integer("DisplayOrder", 0));
    // Ids from 1000 up count as calculated whatever their flag says, such as 1003, sodium in mmol.
    // This must be set before IsEnabledForEdit, which is refused to calculated entries.
    n->IsCalculated = row.Flag("IsCalculated") || n->ID >= 1000;
    n->IsEnabledForView = true;
    n->IsEnabledForEdit = row.Flag("IsEnabledForEdit") && !n->IsCalculated;
    n->CanBeEnabled = row.Flag("CanBeEnabled");
    n->IsRDI = row.Flag("IsRDI");
    n->isenergy = row.Flag("IsEnergy");
    n->CanSetAsGoal = row.Flag("CanSetAsGoal");
    n->InFoodsId = row.Text("INFOODSTagName");
    n->IsEnergyRatio = row.Flag("IsEnergyRatio");
    n->IsPMSFatRatio = row.Flag("IsPMSFatRatio");
    // Either of the two special ratios makes an entry a ratio, so both have to be read before this
    // line.
    n->IsRatio = row.Flag("IsRatio") || n->IsEnergyRatio || n->IsPMSFatRatio;
    n->AltDisplayName = row.Text("AltDisplayName");
    n->Description = row.Text("Description");
    n->AltNameWhenParentIsVisible = row.Text("AltNameWhenParentIsVisible");
    // Null becomes -1 in this and the next two fields, while CalcNutID further down turns Null
    // into 0.
    n->ParentNutID = static_cast<int32_t>(row.Integer("ParentNutID", -1));
    n->LabelParentNutID = static_cast<int32_t>(row.Integer("LabelParentNutID", -1));
    n->BaseNutrientID = static_cast<int32_t>(row.Integer("BaseNutrientID", -1));
    n->LabelDisplayOrder = static_cast<float>(row.Integer("LabelDisplayOrder", -1));
    n->LabelName = row.Text("LabelName").isEmpty() ? n->name : row.Text("LabelName");
    n->ANZFALabelMinValue = row.Single("ANZFALabelMinValue", -32);
    n->ANZFALabelDecimalPlaces = static_cast<int32_t>(row.Integer("LabelDecimalPlaces", -1));
    n->USDANutrientNumber = static_cast<int16_t>(row.Integer("USDA_NutrientID", -1));
    const float factor = row.Single("USDA_NutrientConversionFactor", -32);
    // Null and negative factors both end as -32.
    n->USDANutrientComnversionFactor = factor < 0 ? -32.0f : factor;
    n->NuttabID = row.Text("Nuttab2010NutrientID");
    // The smallest value follows from the decimal places: none given (-1) means 0.1, 0 places mean
    // 1, and 2 places mean 1 / 10 / 10 = 0.01. The repeated division in single precision matters,
    // since another way of computing it could differ in the last bit and the entries are compared
    // for equality.
    float minimum = 0.1f;
    if (n->ANZFALabelDecimalPlaces != -1) {
        minimum = 1.0f;
        for (int i = 0; i < n->ANZFALabelDecimalPlaces; ++i)
            minimum /= 10.0f;
    }
    n->ANZFALabelMinValue2 = minimum;
    n->IsMandatoryNutrient = row.Flag("IsMandatoryNutrientForLabelling");
    n->CanShowInNIP = row.Flag("CanShowInNIP");
    n->Datatype = static_cast<int32_t>(row.Integer("DataType", 1));
    n->DecimalPlaces = static_cast<int16_t>(row.Integer("DecimalPlaces", 0));
    n->AnzfaDI = row.Single("AnzfaDailyIntakeRefValue", -32);
    n->AnzfaRDI = row.Single("AnzfaRDIRefValue", -32);
    n->CalcNutID = static_cast<int16_t>(row.Integer("CalcNutID", 0));
    n->IsWarningOrAdvisory = row.Flag("IsAdvisoryOrWarning");
    n->isallergen = row.Flag("IsAllergen");
    n->IsCharacterisingComponent = row.Integer("GroupType", 0) == 4;
    n->LabelStatement = row.Text("LabelStatement").isEmpty() ? n->name : row.Text("LabelStatement");
    return n;
}

// Returns the entries in the order of the query, by group and then within the group. A query that
// cannot be prepared gives an empty vector, which the caller's check of the size turns into a
// failure.
std::vector<NutrientRef> ReadCatalogue(const ReadOnlyDatabase& db)
{
    std::vector<NutrientRef> entries;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), kCatalogueQuery, -1, &stmt, nullptr) != SQLITE_OK)
        return entries;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        entries.push_back(EntryFromRow(ResultRow(stmt)));
    sqlite3_finalize(stmt);
    return entries;
}

// A file that cannot be opened gives an empty array. Two missing files would therefore compare
// equal, so callers check for emptiness first.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class NutrientDefinitionsDatabase : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_db.IsOpen()) << kDatabasePath.toStdString() << " is missing"; }
    // GoogleTest makes a new fixture object for each test, so each test opens the file itself.
    ReadOnlyDatabase m_db{kDatabasePath};
};

}  // namespace

TEST_F(NutrientDefinitionsDatabase, HoldsOneRowPerEntryAndPerCategory)
{
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM Nutrients").toInt(), 475);
    // As many distinct ids as rows means that no id is used twice.
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(DISTINCT ID) FROM Nutrients").toInt(), 475);
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM NutrientGroups").toInt(), 26);
    // The catalogue query joins on the category, so an entry with an unknown one would silently
    // drop out of it.
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM Nutrients WHERE Category NOT IN (SELECT ID FROM NutrientGroups)").toInt(), 0);
    // Together with the next line this shows that one group alone has type 4: 25 others and this
    // one make the 26 counted above.
    EXPECT_EQ(m_db.Scalar("SELECT ID FROM NutrientGroups WHERE GroupType = 4").toInt(), 16);
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM NutrientGroups WHERE GroupType <> 4").toInt(), 25);
}

TEST_F(NutrientDefinitionsDatabase, UsdaConversionFactorIsNullInEveryRow)
{
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM Nutrients WHERE USDA_NutrientConversionFactor IS NULL").toInt(), 475);
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM Nutrients WHERE typeof(USDA_NutrientConversionFactor) <> 'null'").toInt(), 0);
}

TEST_F(NutrientDefinitionsDatabase, DeclaresTheDaoTypesOfItsColumns)
{
    const std::map<QString, QString> expected = {
        {"ID", "LONG"},           {"Name", "TEXT(50)"},        {"ShortName", "TEXT(50)"},
        {"Units", "TEXT(10)"},    {"Category", "LONG"},        {"DisplayOrder", "SHORT"},
        {"IsCalculated", "BOOLEAN"}, {"CanShowInNIP", "BOOLEAN"}, {"Description", "LONGTEXT"},
        {"LabelStatement", "LONGTEXT"}, {"LabelDisplayOrder", "LONG"}, {"ANZFALabelMinValue", "SINGLE"},
        {"LabelDecimalPlaces", "SHORT"}, {"USDA_NutrientID", "SHORT"}, {"USDA_NutrientConversionFactor", "SINGLE"},
        {"AnzfaDailyIntakeRefValue", "SINGLE"}, {"AnzfaRDIRefValue", "SINGLE"}, {"CalcNutID", "SHORT"},
        {"DataType", "SHORT"},    {"DecimalPlaces", "SHORT"},  {"Nuttab2010NutrientID", "TEXT(20)"},
    };
    std::map<QString, QString> declared;
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_db.Handle(), "PRAGMA table_info(Nutrients)", -1, &stmt, nullptr), SQLITE_OK);
    // In the rows of table_info, column 1 is the name and column 2 the declared type.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        declared[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)))] =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    sqlite3_finalize(stmt);
    // operator[] adds an empty type for a column the table lacks, so a missing column fails as a
    // mismatch. Columns not named in the expected map are not checked.
    for (const auto& [column, type] : expected)
        EXPECT_EQ(declared[column], type) << column.toStdString();
}

TEST_F(NutrientDefinitionsDatabase, DescriptionIsTextInEveryRowAsTheSqliteToolReadsIt)
{
    // The comparison gives 1 for each row that holds text, so the sum equals the count only if no
    // row holds anything else.
    EXPECT_EQ(TestSupport::SqliteCli(kDatabasePath,
                                     QStringLiteral("SELECT count(*), sum(typeof(Description) = 'text') FROM Nutrients")),
              QStringLiteral("475|475"));
}

// Every column declared as text, in every table of both databases the
// build ships, holds text or Null: no text was turned into a number.
TEST(ShippedDatabases, StoreTextInEveryTextColumn)
{
    for (const QString& path : {kDatabasePath, QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX")}) {
        ReadOnlyDatabase db(path);
        ASSERT_TRUE(db.IsOpen()) << path.toStdString();
        sqlite3_stmt* columns = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.Handle(),
                                     "SELECT m.name, c.name, c.type FROM sqlite_master AS m, pragma_table_info(m.name) AS c"
                                     " WHERE m.type = 'table'",
                                     -1, &columns, nullptr),
                  SQLITE_OK);
        // Counted so that the test cannot pass by finding no text columns at all.
        int textColumns = 0;
        while (sqlite3_step(columns) == SQLITE_ROW) {
            const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns, 0)));
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns, 1)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns, 2)));
            // The declared type decides, since SQLite lets a column hold values of another type
            // than the one it was declared with.
            if (!DaoType::IsTextType(DaoType::Parse(type).type))
                continue;
            ++textColumns;
            // The names stand in double quotes so that blanks or reserved words in them do not
            // break the SQL.
            const QByteArray sql = QStringLiteral("SELECT count(*) FROM \"%1\" WHERE typeof(\"%2\") NOT IN ('text', 'null')")
                                       .arg(table, column)
                                       .toUtf8();
            EXPECT_EQ(db.Scalar(sql.constData()).toInt(), 0)
                << path.toStdString() << ": " << table.toStdString() << "." << column.toStdString() << " " << type.toStdString();
        }
        sqlite3_finalize(columns);
        EXPECT_GT(textColumns, 5) << path.toStdString();
    }
}

TEST_F(NutrientDefinitionsDatabase, StoresFlagsAsMinusOneAndZero)
{
    // Each query counts the rows that break a rule, so 0 is the right answer for both.
    for (const char* sql : {
             "SELECT COUNT(*) FROM Nutrients WHERE IsCalculated NOT IN (-1, 0) OR CanBeEnabled NOT IN (-1, 0)"
             " OR IsEnabledForEdit NOT IN (-1, 0) OR CanShowInNIP NOT IN (-1, 0) OR IsAllergen NOT IN (-1, 0)",
             "SELECT COUNT(*) FROM Nutrients WHERE typeof(Name) <> 'text' OR typeof(Description) <> 'text'"
             " OR typeof(LabelStatement) <> 'text'",
         })
        EXPECT_EQ(m_db.Scalar(sql).toInt(), 0) << sql;
    EXPECT_EQ(m_db.Scalar("SELECT COUNT(*) FROM Nutrients WHERE CanShowInNIP = -1").toInt(), 93);
}

TEST_F(NutrientDefinitionsDatabase, ReadBackEqualsTheBuiltInCatalogueExceptTheLoadersOwnChanges)
{
    NutrientDictionary builtIn;
    LoadNutrients::LoadNutrients(builtIn);
    const std::vector<NutrientRef> fromDatabase = ReadCatalogue(m_db);
    // The loop below goes by position, so the size is settled first.
    ASSERT_EQ(fromDatabase.size(), 475u);

    // The load trims the blanks off names (so "Malvidin " reads "Malvidin")
    // and reads the Null conversion factor as -32; the built-in entries keep
    // their name as written and leave the factor at 0.
    std::set<std::pair<int, QString>> expectedDifferences = {{132, "name"}, {132, "ORIGINALNAME"}};
    // The factor differs in each entry, so it is expected once for each id.
    for (const NutrientRef& entry : builtIn.Items())
        expectedDifferences.insert({entry->ID, "USDANutrientComnversionFactor"});

    std::set<std::pair<int, QString>> differences;
    for (size_t i = 0; i < fromDatabase.size(); ++i) {
        const nutrient& read = *fromDatabase[i];
        const nutrient& built = *builtIn.Items()[i];
        // Both sides must come in the same order. One shifted entry would make nearly all later
        // comparisons meaningless, so the test stops here.
        ASSERT_EQ(read.ID, built.ID) << "load position " << i + 1;
        for (const NutrientFields::Field& field : NutrientFields::All())
            if (!(field.read(read) == field.read(built)))
                differences.insert({built.ID, QString::fromLatin1(field.name)});
    }
    // Names each unexpected difference in a readable way. The comparison of the sets after it also
    // fails when an expected difference has gone away.
    for (const auto& d : differences)
        EXPECT_TRUE(expectedDifferences.count(d)) << "id " << d.first << ": " << d.second.toStdString() << " differs";
    EXPECT_EQ(differences, expectedDifferences);

    const auto malvidin = *std::find_if(fromDatabase.begin(), fromDatabase.end(),
                                        [](const NutrientRef& entry) { return entry->ID == 132; });
    EXPECT_EQ(malvidin->name, QStringLiteral("Malvidin"));
    EXPECT_EQ(malvidin->FullName, QStringLiteral("Malvidin  (mg)"));
    EXPECT_EQ(malvidin->USDANutrientComnversionFactor, -32.0f);
}

TEST_F(NutrientDefinitionsDatabase, LabelQueryGivesTheBuiltInLabelList)
{
    std::vector<int32_t> ids;
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_db.Handle(), kLabelQuery, -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int(stmt, 0));
    sqlite3_finalize(stmt);

    // Null on purpose: LoadLabelNutList takes the pointer and has to supply the list.
    std::shared_ptr<NutList> labelNuts;
    LoadNutrients::LoadLabelNutList(labelNuts);
    // Compares order as well as content, so the sort by LabelDisplayOrder is checked too.
    EXPECT_EQ(ids, labelNuts->Ids());
}

TEST(NutrientDefinitionsBuild, RunningTheToolAgainGivesByteIdenticalOutputs)
{
    QByteArray tables[2], databases[2];
    for (int run = 0; run < 2; ++run) {
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/nutgen-run%1").arg(run);
        // Clears what an earlier run of the tests may have left, so that old outputs cannot be
        // taken for new ones.
        QDir(folder).removeRecursively();
        const NutritionTest::RowsToolRun tool = NutritionTest::RunRowsTool(kRowsFolder, folder);
        ASSERT_TRUE(tool.finished);
        ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
        tables[run] = FileBytes(folder + QStringLiteral("/Rows.cpp"));
        databases[run] = FileBytes(folder + QStringLiteral("/nutrients.mdb"));
        ASSERT_FALSE(tables[run].isEmpty());
        ASSERT_FALSE(databases[run].isEmpty());
    }
    // EXPECT_TRUE with == keeps a failure from printing the contents of both files.
    EXPECT_TRUE(tables[0] == tables[1]);
    EXPECT_TRUE(databases[0] == databases[1]);
    // And the build's own outputs are those bytes too.
    EXPECT_TRUE(FileBytes(kGeneratedTablePath) == tables[0]);
    // Holds only while the build's outputs come from the same rows and the same tool as the two
    // runs here.
    EXPECT_TRUE(FileBytes(kDatabasePath) == databases[0]);
}

TEST(NutrientDefinitionsBuild, ToolRefusesRowsThatBreakTheRulesAndWritesNothing)
{
    // A copy of the rows with one broken FullName: the tool names the file,
    // the line and the rule, and leaves no output behind.
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/nutgen-broken");
    // Also needed for the last two checks: an output left from before would look as if the tool
    // had written it.
    QDir(folder).removeRecursively();
    // Only the unit in the full name is changed, so it no longer agrees with the rest of its row,
    // and the message must give the text that would.
    ASSERT_TRUE(NutritionTest::CopyRowsChanging(kRowsFolder, folder + QStringLiteral("/rows"),
                                                QStringLiteral("05-minerals.tsv"), "\"Sodium (mmol)\"",
                                                "\"Sodium (mg)\""));
    // The outputs would go to the parent of the rows folder, which is where the last two checks
    // look.
    const NutritionTest::RowsToolRun tool = NutritionTest::RunRowsTool(folder + QStringLiteral("/rows"), folder);
    ASSERT_TRUE(tool.finished);
    EXPECT_EQ(tool.exitCode, 1);
    const QString& message = tool.errors;
    EXPECT_TRUE(message.contains(QStringLiteral("05-minerals.tsv:6: id 1003: FullName must be \"Sodium (mmol)\"")))
        << message.toStdString();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Rows.cpp")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/nutrients.mdb")));
}
