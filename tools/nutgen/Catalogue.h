#pragma once
// The built-in nutrient catalogue as the build tool sees it: the rows of
// resources/nutrients, read, typed and checked. Both outputs (the compiled
// table and the nutrient definitions database) are written from this model
// only, so they cannot disagree.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nutgen {

enum class Kind { Int16, Int32, Single, Boolean, Text };

// One field of `nutrient` that the built-in entries set, in declared order.
// The conversion factor is not among them: built-in entries leave it unset.
struct FieldInfo {
    const char* name;
    Kind kind;
};

constexpr int kFieldCount = 50;
extern const std::array<FieldInfo, kFieldCount> kFields;

// Index of a field in kFields; a name that is not there is a programming
// error of the tool and ends it.
int FieldIndex(const std::string& name);

struct Value {
    std::string text;     // Text fields; for Single also the canonical decimal
    int64_t number = 0;   // Int16, Int32 and Boolean (-1 / 0)
    float single = 0.0f;  // Single
};

struct Entry {
    int position = 0;     // load position, counted from 1
    std::string file;     // where the row stands, for messages
    int line = 0;
    std::array<Value, kFieldCount> values;

    const Value& operator[](const char* field) const;
    int32_t Id() const;
    bool Flag(const char* field) const;
};

struct Group {
    int32_t id = 0;
    std::string name;
    int16_t groupType = 0;
    int16_t displayOrder = 0;
    std::string file;
};

struct Catalogue {
    std::vector<Group> groups;     // in load order
    std::vector<Entry> entries;    // in load order
    std::vector<int32_t> labelNutIds;
};

// The catalogue is a fixed snapshot: a different count means a lost or
// duplicated row, not a new nutrient.
constexpr int kExpectedEntries = 475;
constexpr int kExpectedLabelNuts = 93;

// Reads groups.tsv, every category file it names and label-nutrients.tsv
// from the folder, and checks them. Every problem found is appended to
// `errors` as "file:line: message"; the result is usable only when `errors`
// stays empty.
Catalogue ReadCatalogue(const std::string& folder, std::vector<std::string>& errors);

// Reads a text cell: the text in double quotes, where "" stands for a double
// quote and \t, \n, \r and \\ for a tab, a line feed, a carriage return and
// a backslash, so that no text can end its cell or its line. False for any
// other backslash sequence, a lone quote inside or invalid UTF-8.
bool ParseText(const std::string& cell, std::string& out);

// Counts the code points of valid UTF-8; -1 for invalid text.
int Utf8Length(const std::string& text);

// The shortest fixed-point decimal that reads back as the same single.
std::string SingleText(float value);

}  // namespace nutgen
