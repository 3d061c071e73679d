/*
 * Reads reference intake values into uniform rows, each for one value type, nutrient, category of
 * person and age band. ReadDefinitions comes first, since the other readers check nutrient ids
 * against its units. ReadMappings then says which id, factor and coefficient a source nutrient
 * gets, and ReadReferenceValues applies this to the CSV table. ReadPerKgValues and
 * ReadTargetRanges add rows from text files of their own, the former compared with the rows of the
 * CSV table. Problems collect in the list behind Errors(), and rows may be returned in spite of
 * them, so that list must be looked at before the rows are used.
 */
#include "References.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>

namespace refgen {

// One list for the whole program, created on the first call and handed out by reference, so that
// it need not be passed through the readers.
std::vector<std::string>& Errors()
{
    static std::vector<std::string> errors;
    return errors;
}

void Problem(const std::string& where, int line, const std::string& message)
{
    Errors().push_back(where + ":" + std::to_string(line) + ": " + message);
}

namespace {

Cells Split(const std::string& line, char separator)
{
    Cells cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, separator))
        cells.push_back(cell);
    // A separator at the very end leaves an empty last cell that getline does not deliver.
    if (!line.empty() && line.back() == separator)
        cells.emplace_back();
    return cells;
}

}  // namespace

// False means an unreadable file or a wrong header. A data line with too many cells is reported
// and skipped while the result stays true. The rows in table have exactly columns.size() cells, so
// callers index them directly.
bool ReadTsv(const std::string& path, const Cells& columns, Table& table)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Problem(path, 0, "cannot be read");
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        Cells cells = Split(line, '\t');
        // Pads a short line with empty cells, so closing tabs may be left out: with 8 columns, a
        // line of 7 cells gets an empty eighth. The max keeps a longer line at its length, so the
        // count check below still sees the surplus.
        cells.resize(std::max(cells.size(), columns.size()));
        if (table.header.empty()) {
            table.header = cells;
            if (table.header != columns) {
                Problem(path, number, "unexpected columns");
                return false;
            }
        } else if (cells.size() != columns.size()) {
            Problem(path, number, "expected " + std::to_string(columns.size()) + " cells");
        } else {
            table.rows.emplace_back(number, cells);
        }
    }
    return true;
}

namespace {

// A nutrient id: a whole number that a long holds on every platform.
bool IsId(double value)
{
    // The range test comes before any cast to long, which could otherwise overflow where long has
    // 32 bits. floor turns away fractions such as 12.5, and NaN fails the comparisons.
    return value >= 0 && value <= INT32_MAX && value == std::floor(value);
}

// One line of a CSV file whose texts are double-quoted and hold no quotes.
Cells SplitCsv(const std::string& line)
{
    // Quotes switch the mode and are not copied, so a comma between them stays in the text: "x,
    // y",5 gives two cells, the second being 5.
    Cells cells;
    std::string cell;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted) {
            cells.push_back(cell);
            cell.clear();
        } else
            cell += c;
    }
    // No comma follows the last cell, so it is added here; even an empty line gives one empty
    // cell.
    cells.push_back(cell);
    return cells;
}

}  // namespace

// The whole text must be a number: "1.5" passes, "NA" and "1.5 g" do not. value may be overwritten
// even when the result is false.
bool ToNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// ---- The nutrient definitions ---------------------------------------------

bool ReadDefinitions(const std::string& path, Definitions& out)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Problem(path, 0, "cannot be opened");
        // SQLite usually hands back a handle even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    // The order makes dailyIntakes ascend by id. The third column's type is asked for before its
    // value, because sqlite3_column_double turns NULL into 0.0, which would count as an intake.
    sqlite3_prepare_v2(db, "SELECT ID, Units, AnzfaDailyIntakeRefValue FROM Nutrients ORDER BY ID", -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const long id = sqlite3_column_int(stmt, 0);
        const auto* units = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        // An SQL NULL arrives as a null pointer. The nutrient is still entered, with empty units,
        // so its id counts as known in later checks.
        out.units[id] = units ? units : "";
        // -32 and Null both mean that the nutrient has no daily intake.
        if (sqlite3_column_type(stmt, 2) != SQLITE_NULL && sqlite3_column_double(stmt, 2) >= 0.0)
            out.dailyIntakes.emplace_back(id, sqlite3_column_double(stmt, 2));
    }
    const bool ok = stmt != nullptr;
    // The message must be fetched while the handle is open. The statement is then finalized before
    // the close, since sqlite3_close refuses while a statement remains.
    if (!ok)
        Problem(path, 0, sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

// ---- The reference values -------------------------------------------------

namespace {

// Type numbers for the rows, keyed by the names the CSV table uses. ReadTargetRanges adds 5 and 6,
// so new entries must keep clear of those.
const std::map<std::string, long> kDriTypes = {
    {"Estimated Average Requirement (EAR)", 1},
    {"Recommended Dietary Allowance (RDA)", 2},
    {"Adequate Intake (AI)", 3},
    {"Tolerable Upper Intake Level (UL)", 4},
};
// Must hold the same keys as kDriTypes: the readers find a name in one map and fetch it from the
// other with at(), which throws when the key is absent.
const std::map<std::string, std::string> kTypeCodes = {
    {"Estimated Average Requirement (EAR)", "EAR"},
    {"Recommended Dietary Allowance (RDA)", "RDA"},
    {"Adequate Intake (AI)", "AI"},
    {"Tolerable Upper Intake Level (UL)", "UL"},
};

}  // namespace

// A row with an unreadable id, factor or coefficient is dropped. One with an unknown id or
// differing units is reported but kept, so the values it covers are not reported again as
// uncovered.
std::vector<Mapping> ReadMappings(const std::string& folder, const Definitions& definitions)
{
    Table table;
    std::vector<Mapping> mappings;
    const std::string path = folder + "/dri-mapping.tsv";
    if (!ReadTsv(path, {"Nutrient", "DRIUnits", "Types", "NutrientId", "Units", "Factor", "Coefficient", "Note"}, table))
        return mappings;
    for (const auto& [line, c] : table.rows) {
        Mapping m;
        m.line = line;
        m.nutrient = c[0];
        m.driUnits = c[1];
        // An empty set stands for every type, which is how ReadReferenceValues tests it; "EAR,RDA"
        // limits the row to those two.
        if (c[2] != "*")
            for (const std::string& t : Split(c[2], ','))
                m.types.insert(t);
        // "-" leaves a source nutrient out on purpose. The row is still added, so that its values
        // count as covered.
        if (c[3] == "-") {
            if (c[7].empty())
                Problem(path, line, "a nutrient left out needs a note saying why");
        } else {
            double id = 0, factor = 0;
            if (!ToNumber(c[3], id) || !IsId(id) || !ToNumber(c[5], factor) || (c[6] != "a" && c[6] != "b")) {
                Problem(path, line, "NutrientId, Factor or Coefficient is not valid");
                continue;
            }
            m.id = static_cast<long>(id);
            m.factor = factor;
            m.perKg = c[6] == "a";
            const auto found = definitions.units.find(m.id);
            if (found == definitions.units.end())
                Problem(path, line, "nutrient " + c[3] + " is not in the nutrient definitions");
            else if (found->second != c[4])
                Problem(path, line, "nutrient " + c[3] + " is in \"" + found->second + "\", not \"" + c[4] + "\"");
        }
        mappings.push_back(m);
    }
    return mappings;
}

namespace {

// "0-6 mo", "1-3 yr", ">70 yr" as a half-open band of years.
bool AgeBand(const std::string& text, double& from, double& to)
{
    // The length is tested first because size() - 3 would wrap round for a shorter text.
    const bool months = text.size() > 3 && text.compare(text.size() - 3, 3, " mo") == 0;
    const bool years = text.size() > 3 && text.compare(text.size() - 3, 3, " yr") == 0;
    if (!months && !years)
        return false;
    const std::string range = text.substr(0, text.size() - 3);
    // The open-ended form is for years only: ">6 mo" goes on to the dash search, finds none and is
    // refused.
    if (years && range.size() > 1 && range[0] == '>') {
        double above = 0;
        if (!ToNumber(range.substr(1), above))
            return false;
        from = above + 1.0;  // "over 70" starts at the 71st birthday
        to = 201.0;          // every valid age, up to 200, falls in
        return true;
    }
    const auto dash = range.find('-');
    double low = 0, high = 0;
    // The first dash splits the range, so "-5-6" leaves an empty low part and is refused.
    if (dash == std::string::npos || !ToNumber(range.substr(0, dash), low) || !ToNumber(range.substr(dash + 1), high))
        return false;
    if (months) {
        // "0-6 mo" becomes 0 to 0.5 years.
        from = low / 12.0;
        to = high / 12.0;
    } else {
        from = low;
        to = high + 1.0;  // "1-3 yr" runs to the 4th birthday
    }
    return true;
}

// Turns a group of the source into the categories it stands for, so one source value can become up
// to four rows. "Both" is taken whatever the stage. An unknown pair gives an empty list, which the
// callers report as a problem.
std::vector<std::string> Categories(const std::string& sex, const std::string& stage)
{
    if (sex == "Both")
        return {"Male", "Female"};
    if (sex == "Males" && stage == "None")
        return {"Male"};
    if (sex == "Females" && stage == "None")
        return {"Female"};
    if (sex == "Females" && stage == "Pregnancy")
        return {"FemaleTrimester1", "FemaleTrimester2", "FemaleTrimester3"};
    // A woman both pregnant and lactating takes the lactation values: the
    // table has no group of its own for her, and the pane makes her
    // category from the trimester followed by the lactation.
    if (sex == "Females" && stage == "Lactation")
        return {"FemaleLactating", "FemaleTrimester1Lactating", "FemaleTrimester2Lactating",
                "FemaleTrimester3Lactating"};
    return {};
}

}  // namespace

// Marks each mapping it uses, which is why mappings is not const. The mappings should come from
// ReadMappings, and those that matched nothing are reported at the end.
std::vector<NrvRow> ReadReferenceValues(const std::string& csvPath, std::vector<Mapping>& mappings)
{
    std::vector<NrvRow> rows;
    std::ifstream in(csvPath, std::ios::binary);
    if (!in) {
        Problem(csvPath, 0, "cannot be read");
        return rows;
    }
    std::string line;
    std::getline(in, line);
    const Cells header = SplitCsv(line);
    const Cells want = {"nutrient_type", "nutrient_units", "nutrient", "units", "sex_stage", "sex",
                        "stage", "age_range", "dri_type", "value", "footnote"};
    if (header != want) {
        Problem(csvPath, 1, "unexpected columns");
        return rows;
    }
    std::set<std::tuple<long, long, std::string, double>> seen;
    for (int number = 2; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const Cells c = SplitCsv(line);
        if (c.size() != want.size()) {
            Problem(csvPath, number, "expected 11 fields");
            continue;
        }
        double value = 0;
        if (!ToNumber(c[9], value))
            continue;  // NA / ND: the table has no value here
        const auto type = kDriTypes.find(c[8]);
        if (type == kDriTypes.end()) {
            Problem(csvPath, number, "unknown DRI type " + c[8]);
            continue;
        }
        Mapping* match = nullptr;
        for (Mapping& m : mappings) {
            // The at() cannot throw here, as the type was found in kDriTypes above. The search
            // runs on after a match to catch a second mapping for the same value; the later one
            // then wins.
            if (m.nutrient == c[2] && m.driUnits == c[3] && (m.types.empty() || m.types.count(kTypeCodes.at(c[8])))) {
                if (match)
                    Problem(csvPath, number, "two mapping rows cover " + c[2]);
                match = &m;
            }
        }
        if (!match) {
            Problem(csvPath, number, "no row of dri-mapping.tsv covers " + c[2] + " in " + c[3] + ", " + c[8]);
            continue;
        }
        // Set before the skip below, so that a nutrient left out on purpose is not reported as
        // unused. A negative id marks such a row, and IsId keeps negative ids out of the others.
        match->used = true;
        if (match->id < 0)
            continue;
        double from = 0, to = 0;
        const std::vector<std::string> categories = Categories(c[5], c[6]);
        if (!AgeBand(c[7], from, to) || categories.empty()) {
            Problem(csvPath, number, "cannot read the group " + c[5] + "/" + c[6] + " " + c[7]);
            continue;
        }
        // The amount goes into one of the last two fields and the other is 0: a value of 0.8 with
        // factor 1 gives 0.8 and 0 per kg, or 0 and 0.8 as a fixed amount.
        const double amount = value * match->factor;
        for (const std::string& category : categories) {
            // The key holds the band's start but not its end, so two bands from the same age
            // collide even if they end differently.
            if (!seen.insert({type->second, match->id, category, from}).second)
                Problem(csvPath, number, "a second value for the same nutrient, type, group and age");
            rows.push_back({type->second, match->id, category, from, to, match->perKg ? amount : 0.0,
                            match->perKg ? 0.0 : amount});
        }
    }
    // Runs after the last line, since any line may be the one that uses a mapping.
    for (const Mapping& m : mappings)
        if (!m.used)
            Problem("dri-mapping.tsv", m.line, "covers no value of the table");
    return rows;
}

// tableRows are the rows of ReadReferenceValues and serve for comparison only; the result holds
// just the rows of this file. A row that conflicts with the table is reported but still returned.
std::vector<NrvRow> ReadPerKgValues(const std::string& path, const Definitions& definitions,
                                    const std::vector<NrvRow>& tableRows)
{
    std::vector<NrvRow> rows;
    Table table;
    if (!ReadTsv(path, {"NutrientId", "Type", "Sex", "Stage", "AgeRange", "PerKg"}, table))
        return rows;
    // Turns the two maps round through their shared names, so that "RDA" leads to 2.
    std::map<std::string, long> types;
    for (const auto& [name, code] : kTypeCodes)
        types[code] = kDriTypes.at(name);
    for (const auto& [line, c] : table.rows) {
        double id = 0, perKg = 0, from = 0, to = 0;
        const auto type = types.find(c[1]);
        const std::vector<std::string> categories = Categories(c[2], c[3]);
        if (!ToNumber(c[0], id) || !definitions.units.count(static_cast<long>(id))) {
            Problem(path, line, "nutrient " + c[0] + " is not in the nutrient definitions");
            continue;
        }
        if (type == types.end() || !ToNumber(c[5], perKg) || perKg <= 0 || !AgeBand(c[4], from, to) ||
            categories.empty()) {
            Problem(path, line, "Type, PerKg or the group " + c[2] + "/" + c[3] + " " + c[4] + " is not valid");
            continue;
        }
        for (const std::string& category : categories) {
            const NrvRow row{type->second, static_cast<long>(id), category, from, to, perKg, 0.0};
            for (const NrvRow& other : tableRows) {
                // Comparing the ages with != is exact enough because both come from AgeBand: the
                // same text gives the same double. Table rows with a fixed amount have 0 per kg
                // and so cannot trip the EAR test below, as perKg is above 0.
                if (other.nutrient != row.nutrient || other.category != category || other.fromAge != from)
                    continue;
                if (other.type == row.type)
                    Problem(path, line, "the table gives this value already");
                // A recommended intake below the average requirement of
                // the same group would be no recommendation.
                if (other.type == kDriTypes.at("Estimated Average Requirement (EAR)") && other.a > perKg)
                    Problem(path, line, "lower than the group's EAR per kg");
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// Each range becomes two rows per category, one for each end, with the percentage in the last
// field: 20 to 35 for "Both" gives four rows, 20 and 35 for Male and the same for Female.
std::vector<NrvRow> ReadTargetRanges(const std::string& path, const Definitions& definitions)
{
    // These continue the numbers of kDriTypes and must not meet them, or a range end would pass
    // for an intake value.
    constexpr long kTargetMin = 5;
    constexpr long kTargetMax = 6;
    std::vector<NrvRow> rows;
    Table table;
    if (!ReadTsv(path, {"NutrientId", "Sex", "Stage", "AgeRange", "Min", "Max"}, table))
        return rows;
    std::set<std::pair<long, std::pair<std::string, double>>> seen;
    for (const auto& [line, c] : table.rows) {
        double id = 0, low = 0, high = 0, from = 0, to = 0;
        const std::vector<std::string> categories = Categories(c[1], c[2]);
        // An unreadable id is turned into end(), so that it and an unknown id share the test
        // below.
        const auto units = ToNumber(c[0], id) ? definitions.units.find(static_cast<long>(id)) : definitions.units.end();
        if (units == definitions.units.end() || units->second != "%") {
            Problem(path, line, "nutrient " + c[0] + " is no per-cent entry of the nutrient definitions");
            continue;
        }
        // Equal ends are refused as well as reversed ones; 0 and 100 themselves are allowed.
        if (!ToNumber(c[4], low) || !ToNumber(c[5], high) || low < 0 || high > 100 || low >= high ||
            !AgeBand(c[3], from, to) || categories.empty()) {
            Problem(path, line, "Min, Max or the group " + c[1] + "/" + c[2] + " " + c[3] + " is not valid");
            continue;
        }
        for (const std::string& category : categories) {
            // No type is needed in the key, because both ends of a range are added together.
            if (!seen.insert({static_cast<long>(id), {category, from}}).second)
                Problem(path, line, "a second range for the same nutrient, group and age");
            rows.push_back({kTargetMin, static_cast<long>(id), category, from, to, 0.0, low});
            rows.push_back({kTargetMax, static_cast<long>(id), category, from, to, 0.0, high});
        }
    }
    return rows;
}

}  // namespace refgen
