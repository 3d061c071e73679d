// kv_nutgen: checks the built-in nutrient catalogue kept as text under
// resources/nutrients and writes, from that one source, the compiled table of
// the program and the nutrient definitions database.
//
//   kv_nutgen <rows folder> <generated .cpp> <database>

#include "Catalogue.h"
#include "Writers.h"

#include <filesystem>
#include <iostream>

namespace {

bool MakeParentFolder(const std::string& path)
{
    const auto parent = std::filesystem::path(path).parent_path();
    std::error_code failed;
    if (!parent.empty())
        std::filesystem::create_directories(parent, failed);
    if (failed)
        std::cerr << "kv_nutgen: cannot create " << parent << ": " << failed.message() << "\n";
    return !failed;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: kv_nutgen <rows folder> <generated .cpp> <database>\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string cppPath = argv[2];
    const std::string dbPath = argv[3];

    std::vector<std::string> errors;
    const nutgen::Catalogue catalogue = nutgen::ReadCatalogue(folder, errors);
    const nutgen::DefinitionTables tables = nutgen::ReadDefinitionTables(folder, errors);
    if (!errors.empty()) {
        for (const auto& error : errors)
            std::cerr << folder << "/" << error << "\n";
        std::cerr << "kv_nutgen: " << errors.size() << " problem(s) in the nutrient rows; nothing written.\n";
        return 1;
    }

    std::string error;
    if (!MakeParentFolder(cppPath) || !MakeParentFolder(dbPath))
        return 1;
    if (!nutgen::WriteCppTable(catalogue, cppPath, error) || !nutgen::WriteDatabase(catalogue, tables, dbPath, error)) {
        std::cerr << "kv_nutgen: " << error << "\n";
        return 1;
    }
    return 0;
}
