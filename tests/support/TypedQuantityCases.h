#pragma once
// Quantities as dietitians type them on foods of the sample (and of the
// whole release, which names the same foods' measures alike), each with the
// food's own measure it names, or none: "2 eggs" is no "cup (4.86 large
// eggs)", "4 pieces" of green beans no "cup 1/2\" pieces". The rules of the
// Quantity cell and the grid in its window run the same table.

#include <cstdint>

namespace TestSupport {

struct TypedQuantity {
    const char* why;
    int32_t food;         // the release's NDB number, the sample's id
    const char* typed;
    const char* measure;  // the DocMeasures row it weighs, null when no measure is named
    double count;
};

inline const TypedQuantity kTypedQuantities[] = {
    {"a word inside the cup's parenthesis names no measure", 1123, "2 eggs", nullptr, 0},
    {"the food's name in the singular names none either", 1123, "2 egg", nullptr, 0},
    {"the measure before the food's name", 1123, "1 large egg", "large", 1},
    {"the measure named", 1123, "2 large", "large", 2},
    {"a plural of the bread's slice", 18069, "3 slices", "slice", 3},
    {"a describing word of the beans' cup names no measure", 11052, "4 pieces", nullptr, 0},
    {"the onion's cup, chopped typed without its comma", 11282, "1 cup chopped", "cup, chopped", 1},
    {"the sweet potato's cup, cubes typed without its comma", 11507, "1 cup cubes", "cup, cubes", 1},
    {"the tea's cup typed whole, parenthesis and all", 14355, "2 cups (8 fl oz)", "cup (8 fl oz)", 2},
    {"the apple's medium before its name", 9003, "1 medium apple", "medium (3\" dia)", 1},
    {"the cabbage's cup, chopped", 11109, "1 cup chopped", "cup, chopped", 1},
    {"the pineapple's cup, chunks", 9266, "1 cup chunks", "cup, chunks", 1},
    {"the egg's jumbo before its name in the plural", 1123, "2 jumbo eggs", "jumbo", 2},
    {"the bread's slice, thin without its comma", 18069, "2 slices thin", "slice, thin", 2},
    {"the bread's slice, thin in the singular", 18069, "2 slice thin", "slice, thin", 2},
    {"the beans by the beginning of their measure", 11052, "10 beans", "beans (4\" long)", 10},
    {"the onion's other cup", 11282, "1 cup sliced", "cup, sliced", 1},
    {"the onion's small before its name", 11282, "1 small onion", "small", 1},
    {"the onion's own tablespoon", 11282, "1 tbsp chopped", "tbsp chopped", 1},
    {"the cabbage's leaf, not its leaf, large", 11109, "1 leaf", "leaf", 1},
    {"the cabbage's shredded cups", 11109, "2 cups shredded", "cup, shredded", 2},
    {"the tomato's cherry before its name", 11529, "1 cherry tomato", "cherry", 1},
    {"the tomato's medium whole, never its slice, medium", 11529, "1 medium tomato", "medium whole (2-3/5\" dia)", 1},
    {"the cheese's slice before its name", 1009, "3 slices cheddar", "slice (1 oz)", 3},
};

}  // namespace TestSupport
