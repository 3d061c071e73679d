#pragma once
// The tables of the nutrient definitions database beside the catalogue: the
// standard household measures (Measures) and the retention factor tables
// (RetentionFactorProfiles, RetentionFactors), kept as text in the rows
// folder next to the catalogue's files.

#include <sqlite3.h>

#include <string>
#include <vector>

namespace nutgen {

struct MeasureRow {
    int line = 0;
    long measureId = 0;
    std::string name;
    std::string convFactor;  // the decimal as written
    int isVolume = 0;        // -1 / 0
    int isWeight = 0;
    std::string fullName;
    std::string altName;
    std::string fmbName;
    int enabled = 0;
    long seqNo = 0;
};

struct RetentionProfileRow {
    int line = 0;
    long code = 0;
    std::string desc;
    std::string foodPart;
    std::string processPart;
};

struct RetentionFactorRow {
    int line = 0;
    long code = 0;
    long nutrientId = 0;
    std::string factor;  // "" for a row without a factor
};

struct DefinitionTables {
    std::vector<MeasureRow> measures;
    std::vector<RetentionProfileRow> profiles;
    std::vector<RetentionFactorRow> factors;
};

// Reads measures.tsv, retention-profiles.tsv and retention-factors.tsv from
// the folder and checks them; problems are appended as "file:line: message".
DefinitionTables ReadDefinitionTables(const std::string& folder, std::vector<std::string>& errors);

// Creates and fills the three tables in an open database (inside the
// caller's transaction).
bool WriteDefinitionTables(sqlite3* db, const DefinitionTables& tables, std::string& error);

}  // namespace nutgen
