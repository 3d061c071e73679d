// The rows files of the nutrient catalogue tool: the input is the folder's
// files cut at form feeds (the groups, the label list, the three definition
// tables and three category files that the groups may name). Any files give
// a catalogue or problems, never a crash.

#include "Catalogue.h"
#include "DefinitionTables.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::Scratch scratch;
    static const std::vector<std::string> names{"groups.tsv",         "label-nutrients.tsv",    "measures.tsv",
                                                "retention-profiles.tsv", "retention-factors.tsv", "a.tsv",
                                                "b.tsv",              "c.tsv"};
    scratch.Fill(names, Fuzz::Parts(data, size));
    std::vector<std::string> errors;
    nutgen::ReadCatalogue(scratch.Folder().string(), errors);
    nutgen::ReadDefinitionTables(scratch.Folder().string(), errors);
    return 0;
}
