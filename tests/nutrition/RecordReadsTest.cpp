// Whether a file has a table or a column, asked through the access layer.

#include "FoodDatabaseFixture.h"

#include "nutrition/RecordReads.h"

using namespace NutritionTest;

namespace {

// Creates a database with one table and asks RecordReads for its table and columns in the schema's
// letter case and in another, so that a name spelled differently is still found.
TEST(RecordReadsSchema, TablesAndColumnsAreFoundWhateverTheirCase)
{
    const QString path = NewFilePath(QStringLiteral("recordreads"));
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    db->Execute(QStringLiteral("CREATE TABLE Destinations (Id LONG, Name TEXT(50))"));
    // In the last row the table itself is missing. ColumnExists has to answer false there, not
    // throw, so a caller need not ask TableExists first.
    const struct {
        const char* table;
        const char* column;
        bool tableExists;
        bool columnExists;
    } cases[] = {
        {"Destinations", "Name", true, true},
        {"destinations", "NAME", true, true},
        {"Destinations", "Path", true, false},
        {"Sources", "Name", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(RecordReads::TableExists(*db, QString::fromLatin1(c.table)), c.tableExists);
        EXPECT_EQ(RecordReads::ColumnExists(*db, QString::fromLatin1(c.table), QString::fromLatin1(c.column)),
                  c.columnExists);
    }
    db->CloseDB();
}

}  // namespace
