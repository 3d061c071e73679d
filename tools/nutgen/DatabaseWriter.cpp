/*
 * Writes the checked catalogue into a new SQLite database and puts it in place of the target in
 * one move. WriteDatabase opens a temporary file, and Fill creates the tables, inserts groups and
 * entries and adds the definition tables, all in one transaction. The nutrient columns come from a
 * single list that yields the table, the INSERT statement and the bound values, so the three keep
 * the same order. A failing step returns false with its reason in error, and the target is then
 * left alone.
 */
#include "Writers.h"

#include "JetTables.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace nutgen {

namespace {

// A column of the Nutrients table and the field it holds. The fields the
// catalogue's load derives or forces (ORIGINALNAME, FormattedUnit, FullName,
// Abbreviation, ANZFALabelMinValue2, the per-database flags) have no column;
// the reader checks them instead.
struct Column {
    JetTables::Column column;
    const char* field;  // nullptr: the conversion factor, always Null
};

using DaoType::Boolean;
using DaoType::Integer;
using DaoType::Long;
using DaoType::Memo;
using DaoType::Single;
using DaoType::Text;

// CreateNutrientsSql, InsertNutrientSql and BindEntry all walk this list, so a column is added or
// moved here alone. The second name must be one of kFields, or FieldIndex ends the tool; it often
// differs from the column's name, as CategoryID does from Category.
constexpr Column kNutrientColumns[] = {
    {{"ID", Long, 0, true}, "ID"},
    {{"Name", Text, 50}, "name"},
    {{"ShortName", Text, 50}, "ShortName"},
    {{"Units", Text, 10}, "units"},
    {{"Category", Long, 0}, "CategoryID"},
    {{"DisplayOrder", Integer, 0}, "DisplayOrder"},
    {{"IsCalculated", Boolean, 0}, "IsCalculated"},
    {{"IsEnabledForEdit", Boolean, 0}, "IsEnabledForEdit"},
    {{"CanBeEnabled", Boolean, 0}, "CanBeEnabled"},
    {{"IsRDI", Boolean, 0}, "IsRDI"},
    {{"IsEnergy", Boolean, 0}, "isenergy"},
    {{"CanSetAsGoal", Boolean, 0}, "CanSetAsGoal"},
    {{"IsEnergyRatio", Boolean, 0}, "IsEnergyRatio"},
    {{"IsPMSFatRatio", Boolean, 0}, "IsPMSFatRatio"},
    {{"IsRatio", Boolean, 0}, "IsRatio"},
    {{"IsMandatoryNutrientForLabelling", Boolean, 0}, "IsMandatoryNutrient"},
    {{"IsCharacterisingComponent", Boolean, 0}, "IsCharacterisingComponent"},
    {{"CanShowInNIP", Boolean, 0}, "CanShowInNIP"},
    {{"IsAdvisoryOrWarning", Boolean, 0}, "IsWarningOrAdvisory"},
    {{"IsAllergen", Boolean, 0}, "isallergen"},
    {{"INFOODSTagName", Text, 20}, "InFoodsId"},
    {{"AltDisplayName", Text, 50}, "AltDisplayName"},
    {{"Description", Memo, 0}, "Description"},
    {{"AltNameWhenParentIsVisible", Text, 50}, "AltNameWhenParentIsVisible"},
    {{"LabelName", Text, 50}, "LabelName"},
    {{"Nuttab2010NutrientID", Text, 20}, "NuttabID"},
    {{"LabelStatement", Memo, 0}, "LabelStatement"},
    {{"ParentNutID", Long, 0}, "ParentNutID"},
    {{"LabelDisplayOrder", Long, 0}, "LabelDisplayOrder"},
    {{"LabelParentNutID", Long, 0}, "LabelParentNutID"},
    {{"BaseNutrientID", Long, 0}, "BaseNutrientID"},
    {{"ANZFALabelMinValue", Single, 0}, "ANZFALabelMinValue"},
    {{"LabelDecimalPlaces", Integer, 0}, "ANZFALabelDecimalPlaces"},
    {{"USDA_NutrientID", Integer, 0}, "USDANutrientNumber"},
    {{"USDA_NutrientConversionFactor", Single, 0}, nullptr},
    {{"AnzfaDailyIntakeRefValue", Single, 0}, "AnzfaDI"},
    {{"AnzfaRDIRefValue", Single, 0}, "AnzfaRDI"},
    {{"CalcNutID", Integer, 0}, "CalcNutID"},
    {{"DataType", Integer, 0}, "Datatype"},
    {{"DecimalPlaces", Integer, 0}, "DecimalPlaces"},
};

class Database {
public:
    ~Database()
    {
        // SQLite usually hands out a connection even when opening fails, and it must be closed
        // too. After Close the pointer is null and there is nothing left to do.
        if (m_db)
            sqlite3_close(m_db);
    }
    bool Open(const std::string& path, std::string& error)
    {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
            return true;
        error = "cannot create " + path + ": " + sqlite3_errmsg(m_db);
        return false;
    }
    bool Exec(const std::string& sql, std::string& error)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        error = std::string(message ? message : "unknown error") + " in: " + sql;
        sqlite3_free(message);
        return false;
    }
    // Unlike the destructor, this can report failure. sqlite3_close refuses while prepared
    // statements are open, so the statements must be gone by now; those in Fill end when it
    // returns.
    bool Close(std::string& error)
    {
        const int rc = sqlite3_close(m_db);
        m_db = nullptr;
        if (rc == SQLITE_OK)
            return true;
        error = "cannot close the database";
        return false;
    }
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Owns one prepared statement, to be run once for each row. A failed prepare leaves it null, so
// Valid must be asked before the first bind. The connection must outlive it.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : m_db(db)
    {
        sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    bool Valid() const { return m_stmt != nullptr; }
    sqlite3_stmt* Handle() const { return m_stmt; }
    bool Run(std::string& error)
    {
        // An INSERT returns no rows, so SQLITE_DONE is its only success. The reset readies the
        // statement for the next row, and clearing the bindings keeps values of this row out of
        // it.
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        if (rc == SQLITE_DONE)
            return true;
        error = sqlite3_errmsg(m_db);
        return false;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Nutrients has no index on purpose. The catalogue's query orders by group
// and DisplayOrder only; with no index to search by, SQLite reads the table
// in insertion order, so rows that tie on both come back in load order, as
// the compiled table has them. The ids are unique because the build checks
// them, and nothing writes to this database.
std::string CreateNutrientsSql()
{
    std::vector<JetTables::Column> columns;
    for (const Column& column : kNutrientColumns)
        columns.push_back(column.column);
    return JetTables::CreateTable("Nutrients", columns);
}

std::string InsertNutrientSql()
{
    std::string names, marks;
    // After two columns names is "ID,Name" and marks is "?,?", so the nth mark belongs to the nth
    // column.
    for (const Column& column : kNutrientColumns) {
        names += (names.empty() ? "" : ",") + std::string(column.column.name);
        marks += marks.empty() ? "?" : ",?";
    }
    return "INSERT INTO Nutrients (" + names + ") VALUES (" + marks + ")";
}

bool BindEntry(sqlite3_stmt* stmt, const Entry& entry, std::string& error)
{
    int index = 0;
    for (const Column& column : kNutrientColumns) {
        // SQLite counts parameters from 1. The step comes before the Null case, so that the column
        // without a field uses up its number too.
        ++index;
        if (!column.field) {
            sqlite3_bind_null(stmt, index);
            continue;
        }
        const FieldInfo& field = kFields[static_cast<size_t>(FieldIndex(column.field))];
        const Value& value = entry[column.field];
        switch (field.kind) {
        case Kind::Text:
            // The limit is in characters, so an accented letter of two bytes counts once. Memo
            // columns have no limit here.
            if (column.column.type == Text && Utf8Length(value.text) > column.column.size) {
                error = entry.file + ":" + std::to_string(entry.line) + ": " + field.name + " is longer than the "
                        + std::to_string(column.column.size) + " characters of column " + column.column.name;
                return false;
            }
            sqlite3_bind_text(stmt, index, value.text.c_str(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
        case Kind::Single:
            // DisplayOrder and LabelDisplayOrder are singles in the model but go into integer
            // columns. The conversion is exact because CheckEntry accepts only whole numbers for
            // them.
            if (column.column.type == Single)
                // The decimal as written, which reads back as the same single.
                sqlite3_bind_double(stmt, index, std::strtod(value.text.c_str(), nullptr));
            else
                sqlite3_bind_int64(stmt, index, static_cast<int64_t>(value.single));
            break;
        case Kind::Int16:
        case Kind::Int32:
        case Kind::Boolean:
            sqlite3_bind_int64(stmt, index, value.number);
            break;
        }
    }
    return true;
}

bool Fill(Database& db, const Catalogue& catalogue, const DefinitionTables& tables, std::string& error)
{
    // Nothing is rolled back here on failure: closing the connection drops the open transaction,
    // and the caller deletes the file.
    if (!db.Exec("BEGIN", error)
        || !db.Exec(JetTables::CreateTable("NutrientGroups",
                                           {{"ID", Long, 0, true}, {"Name", Text, 50}, {"GroupType", Integer},
                                            {"DisplayOrder", Integer}},
                                           "PRIMARY KEY (ID)"),
                    error)
        || !db.Exec(CreateNutrientsSql(), error))
        return false;

    // Prepared only after the tables exist, since SQLite resolves table and column names when it
    // prepares a statement.
    Statement group(db.Handle(), "INSERT INTO NutrientGroups (ID,Name,GroupType,DisplayOrder) VALUES (?,?,?,?)");
    Statement nutrient(db.Handle(), InsertNutrientSql());
    if (!group.Valid() || !nutrient.Valid()) {
        error = sqlite3_errmsg(db.Handle());
        return false;
    }
    for (const Group& g : catalogue.groups) {
        sqlite3_bind_int64(group.Handle(), 1, g.id);
        sqlite3_bind_text(group.Handle(), 2, g.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(group.Handle(), 3, g.groupType);
        sqlite3_bind_int64(group.Handle(), 4, g.displayOrder);
        if (!group.Run(error))
            return false;
    }
    // Rows go in in load order, so that rows the catalogue's query cannot
    // tell apart (same group, same DisplayOrder) come back in that order.
    for (const Entry& entry : catalogue.entries) {
        if (!BindEntry(nutrient.Handle(), entry, error))
            return false;
        if (!nutrient.Run(error)) {
            error = "id " + std::to_string(entry.Id()) + ": " + error;
            return false;
        }
    }
    // COMMIT comes last and only if the definition tables succeeded, so both sets of tables are
    // stored together or not at all.
    return WriteDefinitionTables(db.Handle(), tables, error) && db.Exec("COMMIT", error);
}

}  // namespace

bool WriteDatabase(const Catalogue& catalogue, const DefinitionTables& tables, const std::string& path,
                   std::string& error)
{
    // Built beside the target and moved over it at the end, so a failed run
    // never leaves a half-written database where the program looks for one.
    const std::string building = path + ".building";
    std::error_code ignored;
    // A file left by an interrupted run would be opened and filled further, and SQLite could play
    // an old journal back into the new file. Usually neither exists, so the result is ignored.
    std::filesystem::remove(building, ignored);
    std::filesystem::remove(building + "-journal", ignored);
    {
        Database db;
        // The order matters: Close must succeed before the move, as the file is complete only
        // then. The first step that fails sets error and skips the rest.
        if (!db.Open(building, error) || !Fill(db, catalogue, tables, error) || !db.Close(error)) {
            std::filesystem::remove(building, ignored);
            return false;
        }
    }
    std::error_code failed;
    // Replaces an existing target. The form with an error code reports failure without throwing.
    std::filesystem::rename(building, path, failed);
    if (failed) {
        error = "cannot move " + building + " to " + path + ": " + failed.message();
        return false;
    }
    return true;
}

}  // namespace nutgen
