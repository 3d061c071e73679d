/*
 * Turns three tab-separated text tables into checked rows and inserts those rows into an SQLite
 * database. ReadDefinitionTables runs first: ReadTextTable splits a file into cells, and the
 * per-table readers parse the cells, check keys and add their problems to one shared list, going
 * on after a bad row so that a single run reports as much as it can. WriteDefinitionTables then
 * creates the tables and fills them through prepared statements, without repeating those checks.
 * The caller has to stop when the list is not empty, because rows that broke a key rule are still
 * in the result.
 */
#include "DefinitionTables.h"

#include "Catalogue.h"
#include "JetTables.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace nutgen {

namespace {

// The data lines of one file as raw cells. Each row carries its line number in the file, which
// differs from its position here once comments or blank lines are skipped, so that later checks
// can still point at the right line.
struct TextTable {
    std::vector<std::string> header;
    std::vector<std::pair<int, std::vector<std::string>>> rows;
};

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t'))
        cells.push_back(cell);
    // getline yields no cell for an empty end of line, so a closing tab needs one more: "a", tab,
    // "b", tab gives "a" and "b" from the loop and "" from here. Without it a row with an empty
    // last column, such as a missing retention factor, would fail the cell count.
    if (!line.empty() && line.back() == '\t')
        cells.emplace_back();
    return cells;
}

// Returns false when the file cannot be opened or its header differs from columns in names, number
// or order. A data line with the wrong number of cells is reported and left out, yet the result
// stays true, so true does not mean free of problems. Rows that get through have exactly
// columns.size() cells, which lets the callers index them without a check.
bool ReadTextTable(const std::string& folder, const std::string& file, const std::vector<std::string>& columns,
                   TextTable& table, std::vector<std::string>& errors)
{
    std::ifstream in(folder + "/" + file, std::ios::binary);
    if (!in) {
        errors.push_back(file + ":0: cannot be read");
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Binary mode can leave the carriage return of a CRLF line in place; it would become part
        // of the last cell and break the header comparison.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells = SplitTabs(line);
        // The first line that is neither blank nor a comment is taken as the header; an empty
        // header means it has not been met yet.
        if (table.header.empty()) {
            table.header = cells;
            if (table.header != columns) {
                std::string want;
                for (const auto& c : columns)
                    want += (want.empty() ? "" : ", ") + c;
                errors.push_back(file + ":" + std::to_string(number) + ": the columns must be " + want);
                return false;
            }
            continue;
        }
        if (cells.size() != columns.size()) {
            errors.push_back(file + ":" + std::to_string(number) + ": expected " + std::to_string(columns.size()) +
                             " cells, found " + std::to_string(cells.size()));
            continue;
        }
        table.rows.emplace_back(number, std::move(cells));
    }
    return true;
}

// A text cell, quoted and escaped as in the catalogue's files.
bool Text(const std::string& cell, std::string& out)
{
    return ParseText(cell, out);
}

// The whole cell must be consumed: "12" gives 12, while "12x" stops at the x and is refused. The
// empty cell is turned away first, because strtol would leave end at the terminator and it would
// pass as 0.
bool Whole(const std::string& cell, long& out)
{
    if (cell.empty())
        return false;
    char* end = nullptr;
    out = std::strtol(cell.c_str(), &end, 10);
    return *end == '\0';
}

// Truth values are written as -1 or 0; "1", "true" and an empty cell are refused.
bool Flag(const std::string& cell, int& out)
{
    if (cell != "-1" && cell != "0")
        return false;
    out = cell == "-1" ? -1 : 0;
    return true;
}

// Tests the form and drops the value: the readers keep the cell's text, and it is converted when
// the row is written.
bool Number(const std::string& cell)
{
    if (cell.empty())
        return false;
    char* end = nullptr;
    std::strtod(cell.c_str(), &end);
    return *end == '\0';
}

// Puts the file name and line in front of each message. It holds a reference to the caller's list,
// so that list must outlive it.
class Problems {
public:
    Problems(std::vector<std::string>& errors, std::string file) : m_errors(errors), m_file(std::move(file)) {}
    void Add(int line, const std::string& message)
    {
        m_errors.push_back(m_file + ":" + std::to_string(line) + ": " + message);
    }

private:
    std::vector<std::string>& m_errors;
    std::string m_file;
};

// A row with an unreadable cell is reported and dropped. A row that repeats an id or name, or has
// the wrong kind flags, is reported but kept, so one row can yield several messages.
void ReadMeasures(const std::string& folder, DefinitionTables& tables, std::vector<std::string>& errors)
{
    TextTable table;
    if (!ReadTextTable(folder, "measures.tsv", {"measureid", "Name", "ConvFactor", "isvolume", "IsWeight", "FullName",
                                                "altname", "FmbName", "Enabled", "SeqNo"},
                       table, errors))
        return;
    Problems problems(errors, "measures.tsv");
    std::set<long> ids;
    std::set<std::string> names;
    for (const auto& [line, c] : table.rows) {
        MeasureRow row;
        row.line = line;
        // The chain ends at the first bad cell and leaves row partly filled; the continue below
        // keeps such a row out of the key checks and the result.
        if (!Whole(c[0], row.measureId) || !Text(c[1], row.name) || !Number(c[2]) || !Flag(c[3], row.isVolume) ||
            !Flag(c[4], row.isWeight) || !Text(c[5], row.fullName) || !Text(c[6], row.altName) ||
            !Text(c[7], row.fmbName) || !Flag(c[8], row.enabled) || !Whole(c[9], row.seqNo)) {
            problems.Add(line, "a cell does not hold the column's kind of value");
            continue;
        }
        row.convFactor = c[2];
        if (!ids.insert(row.measureId).second)
            problems.Add(line, "measureid " + c[0] + " is used twice");
        // The program finds measures by name without regard to case.
        std::string key = row.name;
        // "Cup" and "cup" both become "cup", so the second is reported. The cast to unsigned char
        // is needed because tolower is undefined for most negative values, which a plain char can
        // hold for non-ASCII bytes.
        for (char& ch : key)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (!names.insert(key).second)
            problems.Add(line, "the name " + row.name + " is used twice");
        // Equal flags are wrong both ways: -1 with -1 claims both kinds, 0 with 0 claims neither.
        // Only -1 with 0, in either order, passes.
        if ((row.isVolume != 0) == (row.isWeight != 0))
            problems.Add(line, "a measure is either a volume or a weight");
        tables.measures.push_back(row);
    }
}

// Profiles come before factors, since each factor's code is looked up among the profiles read. A
// profile file that fails does not end the function, so problems in the factor file show up in the
// same run.
void ReadRetention(const std::string& folder, DefinitionTables& tables, std::vector<std::string>& errors)
{
    TextTable profiles;
    if (ReadTextTable(folder, "retention-profiles.tsv", {"Retn_Code", "desc", "FoodPart", "ProcessPart"}, profiles,
                      errors)) {
        Problems problems(errors, "retention-profiles.tsv");
        std::set<long> codes;
        for (const auto& [line, c] : profiles.rows) {
            RetentionProfileRow row;
            row.line = line;
            if (!Whole(c[0], row.code) || !Text(c[1], row.desc) || !Text(c[2], row.foodPart) ||
                !Text(c[3], row.processPart)) {
                problems.Add(line, "a cell does not hold the column's kind of value");
                continue;
            }
            if (!codes.insert(row.code).second)
                problems.Add(line, "profile " + c[0] + " is defined twice");
            tables.profiles.push_back(row);
        }
    }
    TextTable factors;
    if (!ReadTextTable(folder, "retention-factors.tsv", {"Retn_Code", "nutrientid", "Retn_Factor"}, factors, errors))
        return;
    Problems problems(errors, "retention-factors.tsv");
    std::set<long> codes;
    // Built from the rows that were accepted, so the factors of a profile dropped for a bad cell
    // are reported as having no profile.
    for (const auto& p : tables.profiles)
        codes.insert(p.code);
    std::set<std::pair<long, long>> pairs;
    for (const auto& [line, c] : factors.rows) {
        RetentionFactorRow row;
        row.line = line;
        // The factor may be empty, and then stays "" in the row; if present it must be a number.
        if (!Whole(c[0], row.code) || !Whole(c[1], row.nutrientId) || (!c[2].empty() && !Number(c[2]))) {
            problems.Add(line, "a cell does not hold the column's kind of value");
            continue;
        }
        row.factor = c[2];
        if (!codes.count(row.code))
            problems.Add(line, "profile " + c[0] + " is not in retention-profiles.tsv");
        // Code and nutrient together form the key: (5, 300) beside (5, 301) is fine, a second (5,
        // 300) is reported.
        if (!pairs.insert({row.code, row.nutrientId}).second)
            problems.Add(line, "profile " + c[0] + " has two factors for nutrient " + c[1]);
        tables.factors.push_back(row);
    }
}

bool Exec(sqlite3* db, const char* sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // The message belongs to SQLite's allocator, so it is copied into error before it is freed;
    // sqlite3_free accepts null.
    error = std::string(message ? message : "unknown error") + " in: " + sql;
    sqlite3_free(message);
    return false;
}

// One prepared statement reused for all rows of a table: bind the values through operator*, then
// call Run, which executes it and readies it for the next row. The destructor finalizes it. A
// failed prepare leaves the statement null, and the next Run reports that.
class Insert {
public:
    Insert(sqlite3* db, const char* sql) : m_db(db) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Insert() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt* operator*() const { return m_stmt; }
    bool Run(std::string& error)
    {
        if (!m_stmt) {
            error = sqlite3_errmsg(m_db);
            return false;
        }
        const int rc = sqlite3_step(m_stmt);
        // SQLite refuses new bindings on a stepped statement until it is reset, and a reset alone
        // keeps the old values, hence the clearing. The outcome is judged by the step's own code,
        // saved beforehand.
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

// An empty text is stored as NULL. SQLITE_TRANSIENT makes SQLite take its own copy, so text need
// not live until the statement runs.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text)
{
    if (text.empty())
        sqlite3_bind_null(stmt, index);
    else
        sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

DefinitionTables ReadDefinitionTables(const std::string& folder, std::vector<std::string>& errors)
{
    DefinitionTables tables;
    ReadMeasures(folder, tables, errors);
    ReadRetention(folder, tables, errors);
    return tables;
}

// Stops at the first failure with the reason in error. Tables and rows made up to then are not
// undone here; that is left to the caller's transaction.
bool WriteDefinitionTables(sqlite3* db, const DefinitionTables& tables, std::string& error)
{
    // The tables are created in turn until one fails. The temporaries behind c_str() live to the
    // end of the whole condition, so the pointers stay valid while Exec uses them.
    if (!Exec(db,
              JetTables::CreateTable("Measures", {{"measureid", DaoType::Long, 0, true}, {"Name", DaoType::Text, 30}, {"ConvFactor", DaoType::Single},
                                                  {"isvolume", DaoType::Boolean}, {"IsWeight", DaoType::Boolean}, {"FullName", DaoType::Text, 50},
                                                  {"altname", DaoType::Text, 30}, {"FmbName", DaoType::Text, 50}, {"Enabled", DaoType::Boolean},
                                                  {"SeqNo", DaoType::Long}})
                  .c_str(),
              error) ||
        !Exec(db,
              JetTables::CreateTable("RetentionFactorProfiles", {{"Retn_Code", DaoType::Long, 0, true}, {"desc", DaoType::Text, 255},
                                                                 {"FoodPart", DaoType::Text, 100}, {"ProcessPart", DaoType::Text, 100}})
                  .c_str(),
              error) ||
        !Exec(db,
              JetTables::CreateTable("RetentionFactors", {{"Retn_Code", DaoType::Long}, {"nutrientid", DaoType::Long}, {"Retn_Factor", DaoType::Single}})
                  .c_str(),
              error))
        return false;

    // Prepared after the tables exist, because preparing a statement looks up its table and
    // columns.
    Insert measure(db, "INSERT INTO Measures (measureid,Name,ConvFactor,isvolume,IsWeight,FullName,altname,FmbName,"
                       "Enabled,SeqNo) VALUES (?,?,?,?,?,?,?,?,?,?)");
    for (const MeasureRow& m : tables.measures) {
        sqlite3_bind_int64(*measure, 1, m.measureId);
        BindText(*measure, 2, m.name);
        sqlite3_bind_double(*measure, 3, std::strtod(m.convFactor.c_str(), nullptr));
        sqlite3_bind_int(*measure, 4, m.isVolume);
        sqlite3_bind_int(*measure, 5, m.isWeight);
        BindText(*measure, 6, m.fullName);
        BindText(*measure, 7, m.altName);
        BindText(*measure, 8, m.fmbName);
        sqlite3_bind_int(*measure, 9, m.enabled);
        sqlite3_bind_int64(*measure, 10, m.seqNo);
        if (!measure.Run(error))
            return false;
    }
    // desc is quoted because DESC is an SQL keyword.
    Insert profile(db, "INSERT INTO RetentionFactorProfiles (Retn_Code,\"desc\",FoodPart,ProcessPart) VALUES (?,?,?,?)");
    for (const RetentionProfileRow& p : tables.profiles) {
        sqlite3_bind_int64(*profile, 1, p.code);
        BindText(*profile, 2, p.desc);
        BindText(*profile, 3, p.foodPart);
        BindText(*profile, 4, p.processPart);
        if (!profile.Run(error))
            return false;
    }
    Insert factor(db, "INSERT INTO RetentionFactors (Retn_Code,nutrientid,Retn_Factor) VALUES (?,?,?)");
    for (const RetentionFactorRow& f : tables.factors) {
        sqlite3_bind_int64(*factor, 1, f.code);
        sqlite3_bind_int64(*factor, 2, f.nutrientId);
        // NULL keeps a row without a factor apart from one whose factor is 0.
        if (f.factor.empty())
            sqlite3_bind_null(*factor, 3);
        else
            sqlite3_bind_double(*factor, 3, std::strtod(f.factor.c_str(), nullptr));
        if (!factor.Run(error))
            return false;
    }
    return true;
}

}  // namespace nutgen
