#pragma once
// The readers of kv_refgen's inputs: the tables of resources/references, the
// Dietary Reference Intakes table (CSV) and the nutrient definitions. Every
// problem found is gathered in Errors() as "file:line: message"; nothing is
// written while any is there.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace refgen {

using Cells = std::vector<std::string>;

struct Table {
    Cells header;
    std::vector<std::pair<int, Cells>> rows;  // line number, cells
};

// The problems found so far.
std::vector<std::string>& Errors();
void Problem(const std::string& where, int line, const std::string& message);

// A tab-separated table whose header must be columns; rows with another
// count of cells are problems.
bool ReadTsv(const std::string& path, const Cells& columns, Table& table);
// A whole text as a number, in the C library's reading.
bool ToNumber(const std::string& text, double& value);

struct Definitions {
    std::map<long, std::string> units;
    std::vector<std::pair<long, double>> dailyIntakes;
};

bool ReadDefinitions(const std::string& path, Definitions& out);

struct Mapping {
    int line = 0;
    std::string nutrient, driUnits;
    std::set<std::string> types;  // empty: every type
    long id = -1;                 // -1: left out
    double factor = 1.0;
    bool perKg = false;
    bool used = false;
};

struct NrvRow {
    long type;
    long nutrient;
    std::string category;
    double fromAge, toAge, a, b;
};

// dri-mapping.tsv of the folder, checked against the definitions.
std::vector<Mapping> ReadMappings(const std::string& folder, const Definitions& definitions);
// The reference values of the DRI table that the mappings cover.
std::vector<NrvRow> ReadReferenceValues(const std::string& csvPath, std::vector<Mapping>& mappings);
// The values per kg of body weight of per-kg-values.tsv, checked against
// the table's rows: none repeats a value of the table, and none is below
// the group's EAR.
std::vector<NrvRow> ReadPerKgValues(const std::string& path, const Definitions& definitions,
                                    const std::vector<NrvRow>& tableRows);

// The suggested dietary targets of macronutrient-ranges.tsv: for each
// group a minimum (type 5) and a maximum (type 6) in per cent of energy,
// each of an entry whose unit is "%", the minimum below the maximum.
std::vector<NrvRow> ReadTargetRanges(const std::string& path, const Definitions& definitions);

}  // namespace refgen
