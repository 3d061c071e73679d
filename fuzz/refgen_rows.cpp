// The inputs of the reference-values tool: the input is dri-mapping.tsv, the
// Dietary Reference Intakes CSV, the three energy tables, the values per
// kg of body weight and the macronutrient ranges, cut at form feeds, read against a few nutrient
// definitions. Any files give rows or problems, never a crash.

#include "FuzzSupport.h"
#include "References.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::Scratch scratch;
    static const std::vector<std::string> names{"dri-mapping.tsv", "dri.csv", "energy-requirements.tsv",
                                                "activity-factors.tsv", "energy-additions.tsv", "per-kg-values.tsv",
                                                "macronutrient-ranges.tsv"};
    scratch.Fill(names, Fuzz::Parts(data, size));
    refgen::Errors().clear();
    refgen::Definitions definitions;
    definitions.units = {{3, "g"}, {5, "g"}, {11, "ug"}, {22, "mg"}, {188, ""}, {1012, "%"}};
    std::vector<refgen::Mapping> mappings = refgen::ReadMappings(scratch.Folder().string(), definitions);
    const std::vector<refgen::NrvRow> rows = refgen::ReadReferenceValues(scratch.Path("dri.csv"), mappings);
    refgen::ReadPerKgValues(scratch.Path("per-kg-values.tsv"), definitions, rows);
    refgen::ReadTargetRanges(scratch.Path("macronutrient-ranges.tsv"), definitions);
    const std::string folder = scratch.Folder().string();
    refgen::Table energy, factors, additions;
    refgen::ReadTsv(folder + "/energy-requirements.tsv", {"Gender", "FromAge", "ToAge", "A", "B", "C", "IsBMR"}, energy);
    refgen::ReadTsv(folder + "/activity-factors.tsv", {"Id", "Name", "MaleFactor", "FemaleFactor"}, factors);
    refgen::ReadTsv(folder + "/energy-additions.tsv", {"Trimester1", "Trimester2", "Trimester3", "Lactating"},
                    additions);
    return 0;
}
