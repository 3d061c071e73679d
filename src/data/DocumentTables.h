#pragma once
// The tables that hold a document's rows, and the column of each that names
// the document, in the order a deletion empties them. Document ids are
// drawn again for new documents, so a row left behind would belong to the
// next document of the same id: whatever takes a document away (a deletion,
// a repair that could not save it) takes these rows with it. The history
// and the document-library link are not among them: they record what
// happened to the document, its end included.

#include <array>

namespace DocumentTables {

struct ChildTable {
    const char* table;
    const char* key;
};

inline constexpr std::array<ChildTable, 10> kChildTables{{{"DocFoods", "ID"},
                                                          {"DocMeasures", "ID"},
                                                          {"DocFoodItemsGridCols", "ID"},
                                                          {"DocTabs", "ID"},
                                                          {"DocGoals", "ID"},
                                                          {"DocNutrients", "ID"},
                                                          {"DocOverrideMappings", "DocID"},
                                                          {"DocNutLabelDefs", "DocID"},
                                                          {"DocCharacterisingIngredients", "DocID"},
                                                          {"DocCellFormats", "DocID"}}};

}  // namespace DocumentTables
