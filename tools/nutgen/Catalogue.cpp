/*
 * Reads the nutrient catalogue from tab-separated files into typed rows and checks them against
 * the rules that the outputs rely on. ReadCatalogue drives the work: it reads the groups, then the
 * file that each group names, then the label list, and compares the whole only if nothing has
 * failed so far. Lines go through ReadTable, which splits them into cells, and then through the
 * cell parsers into an Entry, whose values stand in the order of kFields. All steps append to one
 * list of problems and go on after a bad row, so a single run can report many of them.
 */
#include "Catalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace nutgen {

// The order here is also the order of the columns after Position in a category file and of
// Entry::values, so moving a row changes the file format. Names are matched exactly, case
// included: isenergy is found, IsEnergy is not. kFieldCount must change with the list, since too
// many rows do not compile and too few leave elements with a null name.
const std::array<FieldInfo, kFieldCount> kFields = {{
    {"USDANutrientNumber", Kind::Int16},
    {"NuttabID", Kind::Text},
    {"CategoryName", Kind::Text},
    {"CategoryID", Kind::Int32},
    {"ID", Kind::Int32},
    {"name", Kind::Text},
    {"ORIGINALNAME", Kind::Text},
    {"units", Kind::Text},
    {"FormattedUnit", Kind::Text},
    {"ShortName", Kind::Text},
    {"FullName", Kind::Text},
    {"Abbreviation", Kind::Text},
    {"DisplayOrder", Kind::Single},
    {"IsEnabledForView", Kind::Boolean},
    {"IsEnabledForEdit", Kind::Boolean},
    {"IsEnabledForDB", Kind::Boolean},
    {"CanBeEnabled", Kind::Boolean},
    {"IsCalculated", Kind::Boolean},
    {"IsRDI", Kind::Boolean},
    {"isenergy", Kind::Boolean},
    {"CanSetAsGoal", Kind::Boolean},
    {"ShowInSummaryView", Kind::Boolean},
    {"InFoodsId", Kind::Text},
    {"IsEnergyRatio", Kind::Boolean},
    {"IsRatio", Kind::Boolean},
    {"IsPMSFatRatio", Kind::Boolean},
    {"AltDisplayName", Kind::Text},
    {"DecimalPlaces", Kind::Int16},
    {"Description", Kind::Text},
    {"AltNameWhenParentIsVisible", Kind::Text},
    {"ParentNutID", Kind::Int32},
    {"LabelDisplayOrder", Kind::Single},
    {"LabelParentNutID", Kind::Int32},
    {"BaseNutrientID", Kind::Int32},
    {"LabelName", Kind::Text},
    {"ANZFALabelMinValue", Kind::Single},
    {"ANZFALabelDecimalPlaces", Kind::Int32},
    {"ANZFALabelMinValue2", Kind::Single},
    {"IsMandatoryNutrient", Kind::Boolean},
    {"IsCharacterisingComponent", Kind::Boolean},
    {"CanShowInNIP", Kind::Boolean},
    {"Datatype", Kind::Int32},
    {"IsWarningOrAdvisory", Kind::Boolean},
    {"isallergen", Kind::Boolean},
    {"LabelStatement", Kind::Text},
    {"IsModified", Kind::Boolean},
    {"IsPublished", Kind::Boolean},
    {"AnzfaDI", Kind::Single},
    {"AnzfaRDI", Kind::Single},
    {"CalcNutID", Kind::Int16},
}};

int FieldIndex(const std::string& name)
{
    for (int i = 0; i < kFieldCount; ++i)
        if (name == kFields[static_cast<size_t>(i)].name)
            return i;
    std::cerr << "nutgen: internal error: no field " << name << "\n";
    std::exit(2);
}

// Searches kFields anew on each call, and a misspelt name ends the tool instead of giving an empty
// Value. The reference points into this Entry and lives no longer than it does.
const Value& Entry::operator[](const char* field) const
{
    return values[static_cast<size_t>(FieldIndex(field))];
}

// The narrowing loses nothing for a row read from a file, because ParseCell has held ID to the
// 32-bit range.
int32_t Entry::Id() const
{
    return static_cast<int32_t>((*this)["ID"].number);
}

// Turns the stored -1 or 0 into a real bool. CheckEntry compares flags with conditions by !=,
// which would go wrong on the raw number, as -1 does not equal true.
bool Entry::Flag(const char* field) const
{
    return (*this)[field].number != 0;
}

std::string SingleText(float value)
{
    // Long enough for any finite single in fixed form: the largest has 39 digits before the point,
    // the smallest fewer than 50 after it.
    char buffer[64];
    // With a format but no precision, to_chars writes the fewest digits that read back as the same
    // value, and fixed rules out an exponent, so 1000.0f gives 1000 and not 1e+03. No terminating
    // zero is written, hence the cut at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// Counts the code points of valid UTF-8; -1 for invalid text.
int Utf8Length(const std::string& text)
{
    int count = 0;
    // The body moves i past a whole sequence while the loop header counts one: the two bytes C3 A9
    // add 2 to i and 1 to count.
    for (size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The leading bits tell how many bytes follow. 0xC3 shifted right by 5 is 6, so one
        // follows; 0xE2 shifted by 4 is 0xE, so two do. The 4 is no length but marks a byte that
        // cannot start a sequence, such as a stray 0x80.
        const size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
        // A sequence takes extra + 1 bytes, so that many must be left. This keeps text[i + k]
        // below inside the string.
        if (extra == 4 || text.size() - i <= extra)
            return -1;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return -1;
        i += extra + 1;
    }
    return count;
}

bool ParseText(const std::string& cell, std::string& out)
{
    // The size is tested because a cell of one single quote would otherwise count as both its own
    // opening and closing quote.
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"')
        return false;
    out.clear();
    const size_t end = cell.size() - 1;  // the closing quote
    // In the cell "a""b" the closing quote is at index 5. Index 1 copies a, index 2 finds the
    // doubled quote, writes one and skips index 3, and index 4 copies b, which gives a"b.
    for (size_t i = 1; i < end; ++i) {
        const char ch = cell[i];
        if (ch == '"') {
            // Only a doubled quote may stand inside; a lone one would mean
            // the text ended early.
            if (i + 1 == end || cell[i + 1] != '"')
                return false;
            out += '"';
            ++i;
        } else if (ch == '\\') {
            if (i + 1 == end)
                return false;
            switch (cell[++i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
            }
        } else {
            out += ch;
        }
    }
    // The encoding is checked once the escapes are resolved. On false, out may already hold part
    // or all of the text and must not be used.
    return Utf8Length(out) >= 0;
}

namespace {

// Each row carries its own line number because comment lines and rejected empty lines are not
// stored, so the index of a row does not tell where it stands in the file.
struct Table {
    std::string file;
    std::vector<std::string> header;
    std::vector<std::pair<int, std::vector<std::string>>> rows;  // line number, cells
};

// Writes straight into the caller's vector, which must outlive this object. Any therefore also
// answers true for messages that were there before the reading began.
class Problems {
public:
    explicit Problems(std::vector<std::string>& errors) : m_errors(errors) {}
    void Add(const std::string& file, int line, const std::string& message)
    {
        m_errors.push_back(file + ":" + std::to_string(line) + ": " + message);
    }
    bool Any() const { return !m_errors.empty(); }

private:
    std::vector<std::string>& m_errors;
};

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        // For the last cell tab is npos, and the huge length that results makes substr take the
        // rest of the line. Empty cells are kept: a line with two tabs in a row gives an empty
        // cell between them, and a trailing tab gives an empty last cell, so the cell counts
        // checked later are exact.
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

// False means that there is nothing to work on, because the file did not open or has no header. An
// empty line is reported but does not stop the reading, so true does not mean that no problem was
// added. The table must come in empty, as rows are appended.
bool ReadTable(const std::string& folder, const std::string& file, Table& table, Problems& problems)
{
    table.file = file;
    std::ifstream in(folder + "/" + file, std::ios::binary);
    if (!in) {
        problems.Add(file, 0, "cannot open " + folder + "/" + file);
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // The file is opened in binary mode, so the carriage return of a CRLF line ending is still
        // there and would otherwise become part of the last cell.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '#')
            continue;
        if (line.empty()) {
            problems.Add(file, lineNo, "empty line");
            continue;
        }
        // Split returns at least one cell, so the header stops being empty with the first line
        // that is neither a comment nor empty, and each later one becomes a row.
        if (table.header.empty())
            table.header = Split(line);
        else
            table.rows.emplace_back(lineNo, Split(line));
    }
    if (table.header.empty()) {
        problems.Add(file, lineNo, "no header line");
        return false;
    }
    return true;
}

// The row readers take cells by position and not by column name, so names, order and number of
// columns must all match before any row is read.
bool CheckHeader(const Table& table, const std::vector<std::string>& expected, Problems& problems)
{
    if (table.header == expected)
        return true;
    std::string want;
    for (const auto& name : expected)
        want += (want.empty() ? "" : " ") + name;
    problems.Add(table.file, 0, "the header line must name the columns " + want);
    return false;
}

// The whole cell must be the number: blanks around it, a plus sign or trailing characters are
// refused. A number outside low to high has already been stored in out when false is returned,
// while a cell that is no number leaves out as it was.
bool ParseInteger(const std::string& cell, int64_t low, int64_t high, int64_t& out)
{
    const char* end = cell.data() + cell.size();
    const auto result = std::from_chars(cell.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && !cell.empty() && out >= low && out <= high;
}

// A Single must be written in the one canonical form, so that a row means
// exactly one value and the outputs never depend on how it was typed.
bool ParseSingle(const std::string& cell, float& out)
{
    const char* end = cell.data() + cell.size();
    const auto result = std::from_chars(cell.data(), end, out);
    // "inf" and "nan" read as floats but are no decimals.
    if (result.ec != std::errc() || result.ptr != end || cell.empty() || !std::isfinite(out))
        return false;
    // The cell 1.50 reads as 1.5, is written back as 1.5 and is refused; 1e3 comes back as 1000
    // and is refused too.
    return SingleText(out) == cell;
}

// Fills only the member of Value that belongs to the kind. The reason is set before parsing and so
// is also filled on success; it means something only when the result is false.
bool ParseCell(Kind kind, const std::string& cell, Value& value, std::string& why)
{
    switch (kind) {
    case Kind::Text:
        why = "a text in double quotes (valid UTF-8; inside, \"\" for a quote and \\t \\n \\r \\\\ for tab, "
              "line feed, carriage return and backslash)";
        return ParseText(cell, value.text);
    case Kind::Int16:
        why = "a 16-bit integer";
        return ParseInteger(cell, INT16_MIN, INT16_MAX, value.number);
    case Kind::Int32:
        why = "a 32-bit integer";
        return ParseInteger(cell, INT32_MIN, INT32_MAX, value.number);
    case Kind::Boolean:
        why = "-1 or 0";
        return cell == "-1" ? (value.number = -1, true) : cell == "0" ? (value.number = 0, true) : false;
    case Kind::Single:
        why = "a single written as its shortest decimal";
        // The decimal is kept beside the parsed single because the database writer converts this
        // text, and not the single, for its floating-point columns.
        value.text = cell;
        return ParseSingle(cell, value.single);
    }
    return false;
}

// Built from kFields, so the expected header and the loop in ReadEntries that assigns cells to
// fields follow the same order.
std::vector<std::string> EntryColumns()
{
    std::vector<std::string> columns{"Position"};
    for (const auto& field : kFields)
        columns.emplace_back(field.name);
    return columns;
}

void ReadGroups(const std::string& folder, Catalogue& catalogue, Problems& problems)
{
    Table table;
    if (!ReadTable(folder, "groups.tsv", table, problems)
        || !CheckHeader(table, {"DisplayOrder", "ID", "Name", "GroupType", "File"}, problems))
        return;
    for (const auto& [line, cells] : table.rows) {
        if (cells.size() != 5) {
            problems.Add(table.file, line, "expected 5 cells, found " + std::to_string(cells.size()));
            continue;
        }
        Group group;
        int64_t order = 0, id = 0, type = 0;
        if (!ParseInteger(cells[0], INT16_MIN, INT16_MAX, order) || !ParseInteger(cells[1], 0, INT32_MAX, id)
            || !ParseText(cells[2], group.name) || !ParseInteger(cells[3], 0, INT16_MAX, type)
            || !ParseText(cells[4], group.file)) {
            problems.Add(table.file, line, "expected DisplayOrder (16-bit), ID, \"Name\", GroupType, \"File\"");
            continue;
        }
        group.displayOrder = static_cast<int16_t>(order);
        group.id = static_cast<int32_t>(id);
        group.groupType = static_cast<int16_t>(type);
        // The orders must rise strictly, so an equal one is reported as well. The group is still
        // added, so that its file is read and checked in the same run.
        if (!catalogue.groups.empty() && group.displayOrder <= catalogue.groups.back().displayOrder)
            problems.Add(table.file, line, "group display orders must rise in load order");
        // Compares with the groups accepted so far, so a clash is reported at the later row. A
        // file named twice would load its entries twice.
        for (const auto& other : catalogue.groups)
            if (other.id == group.id || other.name == group.name || other.file == group.file)
                problems.Add(table.file, line, "group id, name and file must be unique");
        catalogue.groups.push_back(group);
    }
}

// Appends the usable rows of one group's file to the entries already loaded; ReadCatalogue relies
// on this to find the rows of the group just read.
void ReadEntries(const std::string& folder, const Group& group, Catalogue& catalogue, Problems& problems)
{
    Table table;
    if (!ReadTable(folder, group.file, table, problems) || !CheckHeader(table, EntryColumns(), problems))
        return;
    if (table.rows.empty())
        problems.Add(table.file, 0, "a category without entries");
    for (const auto& [line, cells] : table.rows) {
        if (cells.size() != kFieldCount + 1) {
            problems.Add(table.file, line,
                         "expected " + std::to_string(kFieldCount + 1) + " cells, found " + std::to_string(cells.size()));
            continue;
        }
        Entry entry;
        entry.file = table.file;
        entry.line = line;
        int64_t position = 0;
        // A bad Position is reported but does not drop the row, so its other cells and rules are
        // still checked.
        if (!ParseInteger(cells[0], 1, INT32_MAX, position))
            problems.Add(table.file, line, "Position must be a whole number from 1");
        entry.position = static_cast<int>(position);
        bool ok = true;
        // Cell 0 is Position, so field i stands in cell i + 1. The loop goes on after a bad cell,
        // and the row then gets one message for each wrong field.
        for (int i = 0; i < kFieldCount; ++i) {
            const auto& field = kFields[static_cast<size_t>(i)];
            std::string why;
            const std::string& cell = cells[static_cast<size_t>(i) + 1];
            if (!ParseCell(field.kind, cell, entry.values[static_cast<size_t>(i)], why)) {
                problems.Add(table.file, line, std::string(field.name) + " must be " + why + ", found '" + cell + "'");
                ok = false;
            }
        }
        // A row with an unreadable field is left out, because the later checks would otherwise
        // judge default values as if they had been read.
        if (ok)
            catalogue.entries.push_back(std::move(entry));
    }
}

void ReadLabelNuts(const std::string& folder, Catalogue& catalogue, Problems& problems)
{
    Table table;
    if (!ReadTable(folder, "label-nutrients.tsv", table, problems)
        || !CheckHeader(table, {"Order", "ID"}, problems))
        return;
    int expectedOrder = 1;
    for (const auto& [line, cells] : table.rows) {
        int64_t order = 0, id = 0;
        if (cells.size() != 2 || !ParseInteger(cells[0], 1, INT32_MAX, order) || !ParseInteger(cells[1], 0, INT32_MAX, id)) {
            problems.Add(table.file, line, "expected Order and ID, two whole numbers");
            continue;
        }
        if (order != expectedOrder)
            problems.Add(table.file, line, "Order must run 1, 2, 3... without gaps; expected " + std::to_string(expectedOrder));
        // Advances by one even after a mismatch. Orders 1, 2, 4, 5 are therefore reported twice: 4
        // where 3 was expected and 5 where 4 was.
        ++expectedOrder;
        catalogue.labelNutIds.push_back(static_cast<int32_t>(id));
    }
}

// The label minimum that the label's decimal places imply, computed as the
// catalogue's database load computes it: repeated division in single
// precision.
float LabelMinimumFromDecimals(int64_t decimals)
{
    // -1 has its own value and would otherwise skip the loop and give 1. A count of 0 gives 1, and
    // 2 divides twice to about 0.01. CheckEntry compares the result exactly, so another way of
    // computing it could differ in the last bit and reject good rows.
    if (decimals == -1)
        return 0.1f;
    float value = 1.0f;
    for (int64_t i = 0; i < decimals; ++i)
        value = value / 10.0f;
    return value;
}

bool IsWhole(float value, double low, double high)
{
    // The range first: only a value inside it may be converted to an integer.
    return value >= low && value <= high && value == static_cast<float>(static_cast<int64_t>(value));
}

// Checks what can be judged from one row and its group. Each broken rule adds its own message and
// the checks go on, so a row can be reported several times.
void CheckEntry(const Entry& e, const Group& group, Problems& problems)
{
    const auto fail = [&](const std::string& message) {
        problems.Add(e.file, e.line, "id " + std::to_string(e.Id()) + ": " + message);
    };
    // The return type is spelt out because a plain lambda would return a copy of the string.
    const auto text = [&](const char* field) -> const std::string& { return e[field].text; };
    const int32_t id = e.Id();

    // 499 and 1000 are accepted, 500 and 999 are not. This leaves id >= 1000 as the whole test for
    // IsCalculated further down.
    if (id < 0 || id > 5000 || (id >= 500 && id < 1000))
        fail("ids lie from 0 to 499 or from 1000 to 5000");
    if (text("CategoryName") != group.name || e["CategoryID"].number != group.id)
        fail("CategoryName and CategoryID must be those of the file's group (\"" + group.name + "\", "
             + std::to_string(group.id) + ")");
    if (text("ORIGINALNAME") != text("name"))
        fail("ORIGINALNAME must equal name");
    if (text("FormattedUnit") != text("units"))
        fail("FormattedUnit must equal units");
    if (text("Abbreviation") != text("ShortName"))
        fail("Abbreviation must equal ShortName");
    const std::string fullName = text("units").empty() ? text("name") : text("name") + " (" + text("units") + ")";
    // The catalogue's database load trims the ends of a name but not of the
    // full name, so rows written from a loaded catalogue may hold the name's
    // trailing blanks in FullName only (entry 132, "Malvidin  (mg)").
    const auto withoutTrailingBlanks = [](std::string t) {
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        return t;
    };
    const std::string suffix = text("units").empty() ? std::string() : " (" + text("units") + ")";
    const std::string& written = text("FullName");
    // With name "Malvidin" and units "mg" the suffix is " (mg)". Taking it off "Malvidin  (mg)"
    // leaves "Malvidin " with one blank, which equals the name once trailing blanks are dropped.
    // The size is compared first, since the subtraction would wrap around for a FullName shorter
    // than the suffix.
    const bool trimmedName = written.size() >= suffix.size() &&
                             written.compare(written.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                             withoutTrailingBlanks(written.substr(0, written.size() - suffix.size())) ==
                                 withoutTrailingBlanks(text("name")) &&
                             written.rfind(text("name"), 0) == 0;
    if (written != fullName && !trimmedName)
        fail("FullName must be \"" + fullName + "\"");
    for (const char* field : {"ShortName", "LabelName", "LabelStatement"})
        if (text(field).empty())
            fail(std::string(field) + " must not be empty");
    if (e.Flag("IsCalculated") != (id >= 1000))
        fail("IsCalculated must be -1 exactly for ids from 1000 up");
    if (e.Flag("IsCalculated") && e.Flag("IsEnabledForEdit"))
        fail("a calculated entry cannot be enabled for edit");
    if (e.Flag("IsRatio") != (e.Flag("IsEnergyRatio") || e.Flag("IsPMSFatRatio")))
        fail("IsRatio must be -1 exactly when IsEnergyRatio or IsPMSFatRatio is");
    const int64_t decimals = e["ANZFALabelDecimalPlaces"].number;
    // The range is settled first, so LabelMinimumFromDecimals gets only -1 to 10 here and its loop
    // stays short.
    if (decimals < -1 || decimals > 10)
        fail("ANZFALabelDecimalPlaces must be -1 or a count of places");
    else if (e["ANZFALabelMinValue2"].single != LabelMinimumFromDecimals(decimals))
        fail("ANZFALabelMinValue2 must be " + SingleText(LabelMinimumFromDecimals(decimals))
             + " for ANZFALabelDecimalPlaces " + std::to_string(decimals));
    if (!e.Flag("IsEnabledForView") || e.Flag("IsEnabledForDB") || e.Flag("ShowInSummaryView") || e.Flag("IsModified")
        || e.Flag("IsPublished"))
        fail("IsEnabledForView must be -1 and IsEnabledForDB, ShowInSummaryView, IsModified, IsPublished 0 "
             "(the database sets them)");
    if (e["BaseNutrientID"].number != -1)
        fail("BaseNutrientID must be -1");
    if (e.Flag("IsCharacterisingComponent") != (group.groupType == 4))
        fail("IsCharacterisingComponent must be -1 exactly in the group of type 4");
    if (e.Flag("CanShowInNIP") && e["LabelDisplayOrder"].single == -1.0f)
        fail("a label nutrient needs a LabelDisplayOrder");
    // The column is an integer and the writer converts by cutting off the fraction, so 2.5 would
    // be stored as 2 and the order could change. The same holds for LabelDisplayOrder below.
    if (!IsWhole(e["DisplayOrder"].single, INT16_MIN, INT16_MAX))
        fail("DisplayOrder must be a whole number that fits 16 bits (the database column)");
    if (!IsWhole(e["LabelDisplayOrder"].single, -1, 16777216))
        fail("LabelDisplayOrder must be a whole number");
    if (e["Datatype"].number < 1 || e["Datatype"].number > 4)
        fail("Datatype must be 1 to 4");
    // These are the fields that the writer stores as doubles. Reading a decimal as a double and
    // then narrowing it rounds twice, which can end on a neighbour of the single that ParseSingle
    // got in one step.
    for (const char* field : {"AnzfaDI", "AnzfaRDI", "ANZFALabelMinValue"}) {
        const float v = e[field].single;
        // The database holds the decimal as written; it must read back as
        // the same single.
        if (static_cast<float>(std::strtod(e[field].text.c_str(), nullptr)) != v)
            fail(std::string(field) + " does not survive a round trip through the database");
    }
}

// Holds the checks that need the complete catalogue. A dropped row would shift the later positions
// and make parents look missing, so this is run only on a catalogue without problems.
void CheckWhole(Catalogue& catalogue, Problems& problems)
{
    if (static_cast<int>(catalogue.entries.size()) != kExpectedEntries)
        problems.Add("groups.tsv", 0,
                     "the catalogue has " + std::to_string(catalogue.entries.size()) + " entries, expected "
                         + std::to_string(kExpectedEntries));
    // The pointers lead into catalogue.entries, which must not grow or be reordered while the map
    // is in use.
    std::map<int32_t, const Entry*> byId;
    for (size_t i = 0; i < catalogue.entries.size(); ++i) {
        const Entry& e = catalogue.entries[i];
        // Positions run on through all categories: if the first file ends with 12, the second
        // starts with 13.
        if (e.position != static_cast<int>(i) + 1)
            problems.Add(e.file, e.line,
                         "Position " + std::to_string(e.position) + " out of sequence; expected " + std::to_string(i + 1));
        // emplace leaves an existing id alone, so the first entry keeps it and the later one is
        // reported.
        if (!byId.emplace(e.Id(), &e).second)
            problems.Add(e.file, e.line, "id " + std::to_string(e.Id()) + " is already used by an earlier entry");
    }
    // A second pass, because a parent may stand after its child and byId must be complete first.
    // -1 means no parent, and an entry may not name itself.
    for (const Entry& e : catalogue.entries)
        for (const char* field : {"ParentNutID", "LabelParentNutID"}) {
            const int64_t parent = e[field].number;
            if (parent != -1 && (parent == e.Id() || !byId.count(static_cast<int32_t>(parent))))
                problems.Add(e.file, e.line,
                             "id " + std::to_string(e.Id()) + ": " + field + " " + std::to_string(parent)
                                 + " is no other entry of the catalogue");
        }

    // The label list is the label nutrients in ascending label order, ties in
    // load order.
    std::vector<const Entry*> labelled;
    for (const Entry& e : catalogue.entries)
        if (e.Flag("CanShowInNIP"))
            labelled.push_back(&e);
    // The sort must be stable: entries with equal LabelDisplayOrder keep their load order, and the
    // comparison with the label file depends on the exact sequence.
    std::stable_sort(labelled.begin(), labelled.end(), [](const Entry* a, const Entry* b) {
        return a->values[static_cast<size_t>(FieldIndex("LabelDisplayOrder"))].single
            < b->values[static_cast<size_t>(FieldIndex("LabelDisplayOrder"))].single;
    });
    std::vector<int32_t> expected;
    for (const Entry* e : labelled)
        expected.push_back(e->Id());
    if (static_cast<int>(catalogue.labelNutIds.size()) != kExpectedLabelNuts)
        problems.Add("label-nutrients.tsv", 0,
                     "the label list has " + std::to_string(catalogue.labelNutIds.size()) + " ids, expected "
                         + std::to_string(kExpectedLabelNuts));
    if (catalogue.labelNutIds != expected) {
        std::ostringstream want;
        for (int32_t id : expected)
            want << (want.tellp() ? ", " : "") << id;
        problems.Add("label-nutrients.tsv", 0,
                     "the label list must be the entries with CanShowInNIP in ascending LabelDisplayOrder, ties in "
                     "load order: "
                         + want.str());
    }
}

}  // namespace

// Pass an empty errors vector, because messages already in it would keep CheckWhole from running.
// If groups.tsv cannot be used, there are no groups and no category file is read.
Catalogue ReadCatalogue(const std::string& folder, std::vector<std::string>& errors)
{
    Problems problems(errors);
    Catalogue catalogue;
    ReadGroups(folder, catalogue, problems);
    for (const Group& group : catalogue.groups) {
        // Marks where this group's entries begin, so that the loop below checks only the rows just
        // added and against the right group.
        const size_t first = catalogue.entries.size();
        ReadEntries(folder, group, catalogue, problems);
        // Starts anew for each group, below any DisplayOrder that CheckEntry accepts, so the first
        // row passes. Equal orders are allowed.
        float lastOrder = -1e30f;
        for (size_t i = first; i < catalogue.entries.size(); ++i) {
            const Entry& e = catalogue.entries[i];
            CheckEntry(e, group, problems);
            // Load order is display order: within a category the rows stand
            // in ascending DisplayOrder.
            if (e["DisplayOrder"].single < lastOrder)
                problems.Add(e.file, e.line, "DisplayOrder falls below that of the row before");
            lastOrder = e["DisplayOrder"].single;
        }
    }
    ReadLabelNuts(folder, catalogue, problems);
    if (!problems.Any())
        CheckWhole(catalogue, problems);
    return catalogue;
}

}  // namespace nutgen
