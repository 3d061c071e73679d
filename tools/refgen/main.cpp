// kv_refgen: writes the reference-values database from the text in
// resources/references and the US Institute of Medicine's Dietary Reference
// Intakes table, mapped onto the catalogue's nutrient ids.
//
//   kv_refgen <references folder> <DRI csv> <nutrients.mdb> <output database>
//
// Nothing is guessed: a table row with a value that the mapping does not
// cover, a mapped id the definitions lack or a unit that differs stops the
// build, and nothing is written.

#include "JetTables.h"
#include "References.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace refgen;

namespace {

// ---- Writing ---------------------------------------------------------------

class Writer {
public:
    // The connection is borrowed: main opens it and closes it after Write returns, so a Writer
    // must not outlive that call.
    explicit Writer(sqlite3* db) : m_db(db) {}
    bool Exec(const std::string& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        Problem("database", 0, std::string(message ? message : "error") + " in: " + sql);
        sqlite3_free(message);
        return false;
    }
    // Inserts one row; cells that look like numbers go in as numbers.
    bool Insert(const std::string& table, const Cells& values, const std::set<size_t>& textColumns = {})
    {
        // One placeholder for each cell: three values give "?,?,?". The statement names no
        // columns, so cells must come in the order and number of the table's columns.
        std::string marks;
        for (size_t i = 0; i < values.size(); ++i)
            marks += i ? ",?" : "?";
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, ("INSERT INTO " + table + " VALUES (" + marks + ")").c_str(), -1, &stmt, nullptr);
        if (!stmt) {
            Problem("database", 0, sqlite3_errmsg(m_db));
            return false;
        }
        for (size_t i = 0; i < values.size(); ++i) {
            double number = 0;
            // SQLite counts parameters from 1, cells are counted from 0: cell 0 binds to parameter
            // 1.
            const int index = static_cast<int>(i) + 1;
            // textColumns holds positions counted from 0. Without it a name or category that
            // happens to read as a number, such as "19", would be bound as a double instead of
            // text.
            if (!textColumns.count(i) && ToNumber(values[i], number))
                sqlite3_bind_double(stmt, index, number);
            else
                sqlite3_bind_text(stmt, index, values[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
        // The message is fetched before the statement is finalized, since later calls on the
        // connection can replace it.
        if (!ok)
            Problem("database", 0, sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        return ok;
    }

private:
    sqlite3* m_db;
};

// Fifteen significant digits let Insert read the text back without visible loss; the stream's
// default of six would turn 1234.567 into 1234.57.
std::string Number(double v)
{
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}

// Reads the three remaining tables, then fills the database in a single transaction. The caller
// ignores the result and looks at Errors() instead, so each way to fail here has to record a
// Problem.
bool Write(const std::string& folder, const std::vector<NrvRow>& nrvs, const Definitions& definitions, sqlite3* db)
{
    Table energy, factors, additions;
    ReadTsv(folder + "/energy-requirements.tsv", {"Gender", "FromAge", "ToAge", "A", "B", "C", "IsBMR"}, energy);
    ReadTsv(folder + "/activity-factors.tsv", {"Id", "Name", "MaleFactor", "FemaleFactor"}, factors);
    ReadTsv(folder + "/energy-additions.tsv", {"Trimester1", "Trimester2", "Trimester3", "Lactating"}, additions);
    // Checked only after all three reads, so one run reports the problems of every file. No
    // statement has run on the database yet.
    if (!Errors().empty())
        return false;

    Writer w(db);
    // The coefficients are Double, as the reference source requires.
    using JetTables::CreateTable;
    // The chain stops at the first statement that fails. No ROLLBACK is needed: closing the
    // connection drops the open transaction, and main deletes the file. The first three tables
    // take their rows straight from the TSV cells, so their column order must stay that of the
    // headers read above.
    bool ok = w.Exec("BEGIN") &&
              w.Exec(CreateTable("PhysicalActivityFactors", {{"Id", DaoType::Long, 0, true}, {"Name", DaoType::Text, 50},
                                                             {"MaleFactor", DaoType::Single}, {"FemaleFactor", DaoType::Single}},
                                 "PRIMARY KEY (Id)")) &&
              w.Exec(CreateTable("EnergyRequirements", {{"Gender", DaoType::Text, 10}, {"FromAge", DaoType::Double}, {"ToAge", DaoType::Double},
                                                        {"A", DaoType::Double}, {"B", DaoType::Double}, {"C", DaoType::Double}, {"IsBMR", DaoType::Boolean}})) &&
              w.Exec(CreateTable("EnergyAdditions", {{"Trimester1", DaoType::Single}, {"Trimester2", DaoType::Single},
                                                     {"Trimester3", DaoType::Single}, {"Lactating", DaoType::Single}})) &&
              w.Exec(CreateTable("NutrientReferenceValues",
                                 {{"NRVType", DaoType::Long}, {"Nutrient", DaoType::Long}, {"Category", DaoType::Text, 30}, {"FromAge", DaoType::Double},
                                  {"ToAge", DaoType::Double}, {"a", DaoType::Double}, {"b", DaoType::Double}, {"c", DaoType::Double}})) &&
              w.Exec(CreateTable("DIValues", {{"Nutrient", DaoType::Long}, {"value", DaoType::Single}})) &&
              w.Exec(CreateTable("Activities", {{"ActivityID", DaoType::Long, 0, true}, {"Name", DaoType::Text, 100}, {"Description", DaoType::Memo}},
                                 "PRIMARY KEY (ActivityID)")) &&
              w.Exec(CreateTable("ActivityLevels", {{"ActivityID", DaoType::Long}, {"EnergyActivityFactorId", DaoType::Long},
                                                    {"Gender", DaoType::Text, 10}, {"TimeSpent", DaoType::Single}}));
    // Once ok is false the remaining inserts are skipped, so one database failure doesn't repeat
    // itself for every row. Column 1, the name, stays text.
    for (const auto& [line, c] : factors.rows)
        ok = ok && w.Insert("PhysicalActivityFactors", c, {1});
    for (const auto& [line, c] : energy.rows)
        ok = ok && w.Insert("EnergyRequirements", c, {0});
    for (const auto& [line, c] : additions.rows)
        ok = ok && w.Insert("EnergyAdditions", c);
    // NrvRow carries only a and b, so column c is always written as 0. Category, column 2, is kept
    // as text.
    for (const NrvRow& r : nrvs)
        ok = ok && w.Insert("NutrientReferenceValues", {std::to_string(r.type), std::to_string(r.nutrient), r.category,
                                                        Number(r.fromAge), Number(r.toAge), Number(r.a), Number(r.b), "0"},
                            {2});
    for (const auto& [id, value] : definitions.dailyIntakes)
        ok = ok && w.Insert("DIValues", {std::to_string(id), Number(value)});
    return ok && w.Exec("COMMIT");
}

}  // namespace

int main(int argc, char** argv)
{
    // Four arguments plus the program's name. Wrong usage exits with 2, a failed build with 1.
    if (argc != 5) {
        std::cerr << "usage: kv_refgen <references folder> <DRI csv> <nutrients.mdb> <output database>\n";
        return 2;
    }
    const std::string folder = argv[1], csv = argv[2], definitionsPath = argv[3], output = argv[4];
    Definitions definitions;
    // The result can be ignored because problems land in Errors(). The mappings are read even
    // after a failure here, so both sets of problems show in one run; the DRI table is read only
    // if there are none.
    ReadDefinitions(definitionsPath, definitions);
    std::vector<Mapping> mappings = ReadMappings(folder, definitions);
    std::vector<NrvRow> nrvs = Errors().empty() ? ReadReferenceValues(csv, mappings) : std::vector<NrvRow>();
    if (Errors().empty()) {
        // This must come before the ranges are appended: the per-kg values are checked against the
        // DRI table's rows, and nrvs holds just those at this point.
        const std::vector<NrvRow> perKg = ReadPerKgValues(folder + "/per-kg-values.tsv", definitions, nrvs);
        nrvs.insert(nrvs.end(), perKg.begin(), perKg.end());
        const std::vector<NrvRow> ranges = ReadTargetRanges(folder + "/macronutrient-ranges.tsv", definitions);
        nrvs.insert(nrvs.end(), ranges.begin(), ranges.end());
    }

    // Built beside the target and moved over it whole, so a failed run
    // never leaves a half-written file where the program looks.
    const std::string building = output + ".building";
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(output).parent_path(), ignored);
    // A file left by an interrupted run would already hold tables, and creating them again would
    // fail. Errors of these two calls are ignored, as a folder that can't be used shows up when
    // the database is opened.
    std::filesystem::remove(building, ignored);
    if (Errors().empty()) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(building.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            Problem(building, 0, "cannot be created");
        else
            Write(folder, nrvs, definitions, db);
        // Closed on both paths, because SQLite can hand back a connection even when opening fails.
        // It also has to come before the removal or rename below, which Windows refuses for an
        // open file.
        sqlite3_close(db);
    }
    // Catches the readers' problems as well as those added while writing.
    if (!Errors().empty()) {
        for (const std::string& e : Errors())
            std::cerr << e << "\n";
        std::cerr << "kv_refgen: " << Errors().size() << " problem(s); nothing written.\n";
        std::filesystem::remove(building, ignored);
        return 1;
    }
    std::error_code failed;
    // Both names lie in the same folder, so this is a plain rename that replaces an earlier
    // output.
    std::filesystem::rename(building, output, failed);
    if (failed) {
        std::cerr << "kv_refgen: cannot move " << building << " to " << output << ": " << failed.message() << "\n";
        return 1;
    }
    return 0;
}
