#include "Writers.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace nutgen {

namespace {

// A column of the Nutrients table and the field it holds. The declared types
// are the DAO types the database layer maps (TEXT(n) is checked against the
// text's length). The fields the catalogue's load derives or forces
// (ORIGINALNAME, FormattedUnit, FullName, Abbreviation, ANZFALabelMinValue2,
// the per-database flags) have no column; the reader checks them instead.
struct Column {
    const char* name;
    const char* daoType;
    const char* field;  // nullptr: the conversion factor, always Null
    int textSize;       // TEXT(n): n; 0 otherwise
};

constexpr Column kNutrientColumns[] = {
    {"ID", "LONG NOT NULL", "ID", 0},
    {"Name", "TEXT(50)", "name", 50},
    {"ShortName", "TEXT(50)", "ShortName", 50},
    {"Units", "TEXT(10)", "units", 10},
    {"Category", "LONG", "CategoryID", 0},
    {"DisplayOrder", "SHORT", "DisplayOrder", 0},
    {"IsCalculated", "BOOLEAN", "IsCalculated", 0},
    {"IsEnabledForEdit", "BOOLEAN", "IsEnabledForEdit", 0},
    {"CanBeEnabled", "BOOLEAN", "CanBeEnabled", 0},
    {"IsRDI", "BOOLEAN", "IsRDI", 0},
    {"IsEnergy", "BOOLEAN", "isenergy", 0},
    {"CanSetAsGoal", "BOOLEAN", "CanSetAsGoal", 0},
    {"IsEnergyRatio", "BOOLEAN", "IsEnergyRatio", 0},
    {"IsPMSFatRatio", "BOOLEAN", "IsPMSFatRatio", 0},
    {"IsRatio", "BOOLEAN", "IsRatio", 0},
    {"IsMandatoryNutrientForLabelling", "BOOLEAN", "IsMandatoryNutrient", 0},
    {"IsCharacterisingComponent", "BOOLEAN", "IsCharacterisingComponent", 0},
    {"CanShowInNIP", "BOOLEAN", "CanShowInNIP", 0},
    {"IsAdvisoryOrWarning", "BOOLEAN", "IsWarningOrAdvisory", 0},
    {"IsAllergen", "BOOLEAN", "isallergen", 0},
    {"INFOODSTagName", "TEXT(20)", "InFoodsId", 20},
    {"AltDisplayName", "TEXT(50)", "AltDisplayName", 50},
    {"Description", "MEMO", "Description", 0},
    {"AltNameWhenParentIsVisible", "TEXT(50)", "AltNameWhenParentIsVisible", 50},
    {"LabelName", "TEXT(50)", "LabelName", 50},
    {"Nuttab2010NutrientID", "TEXT(20)", "NuttabID", 20},
    {"LabelStatement", "MEMO", "LabelStatement", 0},
    {"ParentNutID", "LONG", "ParentNutID", 0},
    {"LabelDisplayOrder", "LONG", "LabelDisplayOrder", 0},
    {"LabelParentNutID", "LONG", "LabelParentNutID", 0},
    {"BaseNutrientID", "LONG", "BaseNutrientID", 0},
    {"ANZFALabelMinValue", "SINGLE", "ANZFALabelMinValue", 0},
    {"LabelDecimalPlaces", "SHORT", "ANZFALabelDecimalPlaces", 0},
    {"USDA_NutrientID", "SHORT", "USDANutrientNumber", 0},
    {"USDA_NutrientConversionFactor", "SINGLE", nullptr, 0},
    {"AnzfaDailyIntakeRefValue", "SINGLE", "AnzfaDI", 0},
    {"AnzfaRDIRefValue", "SINGLE", "AnzfaRDI", 0},
    {"CalcNutID", "SHORT", "CalcNutID", 0},
    {"DataType", "SHORT", "Datatype", 0},
    {"DecimalPlaces", "SHORT", "DecimalPlaces", 0},
};

class Database {
public:
    ~Database()
    {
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
    std::string sql;
    for (const Column& column : kNutrientColumns)
        sql += (sql.empty() ? "CREATE TABLE Nutrients (" : ", ") + std::string(column.name) + " " + column.daoType;
    return sql + ")";
}

std::string InsertNutrientSql()
{
    std::string names, marks;
    for (const Column& column : kNutrientColumns) {
        names += (names.empty() ? "" : ",") + std::string(column.name);
        marks += marks.empty() ? "?" : ",?";
    }
    return "INSERT INTO Nutrients (" + names + ") VALUES (" + marks + ")";
}

bool BindEntry(sqlite3_stmt* stmt, const Entry& entry, std::string& error)
{
    int index = 0;
    for (const Column& column : kNutrientColumns) {
        ++index;
        if (!column.field) {
            sqlite3_bind_null(stmt, index);
            continue;
        }
        const FieldInfo& field = kFields[static_cast<size_t>(FieldIndex(column.field))];
        const Value& value = entry[column.field];
        switch (field.kind) {
        case Kind::Text:
            if (column.textSize && Utf8Length(value.text) > column.textSize) {
                error = entry.file + ":" + std::to_string(entry.line) + ": " + field.name + " is longer than the "
                        + std::to_string(column.textSize) + " characters of column " + column.name;
                return false;
            }
            sqlite3_bind_text(stmt, index, value.text.c_str(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
        case Kind::Single:
            if (std::string(column.daoType) == "SINGLE")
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
    if (!db.Exec("BEGIN", error)
        || !db.Exec("CREATE TABLE NutrientGroups (ID LONG NOT NULL, Name TEXT(50), GroupType SHORT, "
                    "DisplayOrder SHORT, PRIMARY KEY (ID))",
                    error)
        || !db.Exec(CreateNutrientsSql(), error))
        return false;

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
    std::filesystem::remove(building, ignored);
    std::filesystem::remove(building + "-journal", ignored);
    {
        Database db;
        if (!db.Open(building, error) || !Fill(db, catalogue, tables, error) || !db.Close(error)) {
            std::filesystem::remove(building, ignored);
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(building, path, failed);
    if (failed) {
        error = "cannot move " + building + " to " + path + ": " + failed.message();
        return false;
    }
    return true;
}

}  // namespace nutgen
