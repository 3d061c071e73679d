#pragma once
// One product of a product database run, carried from the reader that
// fills it from the imaging project to the writers of the phone apps'
// databases and of the brands data source. A record of public fields: a new
// one holds 0, False or the empty text in every field.
//
// A coded amount follows the coded nutrient values: 0 or more is an amount,
// -32 unknown. The label values are per 100 g or per 100 mL, as Attributes
// says.

#include <QString>

#include <cstdint>

struct clsBaseProduct {
    // The Attributes bits.
    static constexpr int32_t kPer100g = 4;
    static constexpr int32_t kPer100mL = 8;
    static constexpr int32_t kNotConcentrate = 16;
    // A nutrient profile score that cannot be worked out.
    static constexpr int32_t kNoScore = -999;

    // Position of the product in the run, from 1.
    int32_t base_product_index = 0;
    // The product's id in the imaging project.
    int32_t base_product_id = 0;
    // The GTIN as a number (leading zeros lost).
    double gtin = 0;
    // The product's food group; -1 when it has none.
    int32_t food_group_id = 0;
    QString product_name;
    // Always 0; written as the front-of-pack serving size.
    float serving_size = 0;
    double energy = 0;
    double protein = 0;
    double total_fat = 0;
    double saturated_fat = 0;
    double carbohydrate = 0;
    double sugar = 0;
    double sodium = 0;
    double salt = 0;
    double calcium = 0;
    int32_t nutrient_profile_score = 0;
    // A second score: -999 with the first when the product is excluded, else 0.
    int32_t ruredururi_score = 0;
    int32_t Attributes = 0;
    bool IsReconstituted = false;
    // Traffic-light codes (0 when none).
    int32_t total_fat_tl = 0;
    int32_t saturated_fat_tl = 0;
    int32_t sugar_tl = 0;
    int32_t sodium_tl = 0;
    // The label gave "less than" the value.
    bool energy_lt = false;
    bool protein_lt = false;
    bool total_fat_lt = false;
    bool saturated_fat_lt = false;
    bool carbohydrate_lt = false;
    bool sugar_lt = false;
    bool sodium_lt = false;
    bool calcium_lt = false;
    // Data-error flags.
    bool energy_error = false;
    bool protein_error = false;
    bool total_fat_error = false;
    bool saturated_fat_error = false;
    bool carbohydrate_error = false;
    bool sugar_error = false;
    bool sodium_error = false;
    bool calcium_error = false;
    bool has_errors = false;
    bool has_suspect_data = false;
    // Colour code for the front-of-pack app.
    int32_t background_colour = 0;
    // Serving size in grams and millilitres, coded amounts.
    float ServingG = 0;
    float ServingML = 0;
    // Common measures in one serving, coded amount, and the measure's name.
    float CommonMeasureAmount = 0;
    QString CommonMeasureName;
    // Grams per millilitre of the product's food group, coded amount.
    float FGVCF = 0;
};
