/*
 * Turns a data source id into its display text by scanning a constant table compiled into the
 * program. The texts are stored compactly, with a bar for each line break, and are expanded only
 * when one is asked for. Nothing is cached or changed between calls, so a lookup depends on the id
 * alone and calls can come in any order.
 */
#include "data/KVSDescriptions.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"

namespace {

// Both members are plain constants, which lets the whole table be constexpr. The text points to a
// string literal that lives as long as the program, so nobody frees it. The id is a signed 32-bit
// number; the largest one below, 1655413205, still fits under the limit of 2147483647.
struct DescriptionRow {
    int32_t id;
    const char* text;  // "|" stands for a line break
};

// Shared sentences of the agency's data sets.
#define KV_FSANZ_1999_2001 "Copyright Food Standards Australia New Zealand 1999, 2001. All rights reserved."

// The ids have gaps (no 7 or 13, for example), so a row's position says nothing about its id.
// Adjacent literals are joined with nothing between them, so a text split over lines must carry
// the space at the split itself. The macro works the same way: it expands to one more literal in
// the row. A bar cannot appear as a character of a text, because each one becomes a line break.
// The first line ends in two bars, which give the line end and the empty line before the body; row
// 9 has these and no body.
constexpr DescriptionRow kDescriptions[] = {
    {1, "Date Released: 1995 [Superceded].||Copyright Australia New Zealand Food Authority 1995. All rights "
        "reserved."},
    {2, "Date Released: 2010||New Zealand FOODfiles 2010 holds nutrient data for more than 2,700 foods. The data "
        "is mostly complete for 50 nutrients, with additional, often incomplete, data for 130 more.|FOODfiles is "
        "produced by the New Zealand Institute for Plant & Food Research and the Ministry of Health."},
    {3, "Date Released: 2004||Pacific Islands food composition data for analysing diets, menus and recipes."},
    {4, "Date Released: 1993 [Not current]||Malaysian food composition data, compiled by the Institute for "
        "Medical Research, Kuala Lumpur."},
    {5, "Date Released: 2011||USDA National Nutrient Database for Standard Reference, Release 24. It is the major "
        "source of food composition data in the United States, with 7,906 food items and up to 146 food "
        "components.|Produced by the U.S. Department of Agriculture."},
    {6, "Date Released: 2001 [Superceded]||Glycemic index data that is not available in AUSNUT 2007 or Delvana "
        "2012. Do not select this data source when other AUSNUT data sources are selected.|Produced in 1999 and "
        "updated in 2001 with sodium data from AUSNUT SE.||" KV_FSANZ_1999_2001},
    {8, "Date Released: 2001 [Superceded]||Brand-name food data for use with AUSNUT, designed to assist the "
        "coding of dietary intake data. Each brand-name food is mapped to a generic AUSNUT food, so its analysis "
        "may differ from the manufacturer's, and the data is not suited to comparing brands.||" KV_FSANZ_1999_2001},
    {9, "Date Released: 1999 [Not current]||"},
    {10, "Date Released: 2001||A fatty acid compositional database: fatty acid data in g/100 g, to two decimal "
         "places, for 1044 Australian foods, covering 11 saturated, 7 MUFA, 10 PUFA (6 n-6 and 4 n-3) and 3 "
         "trans fatty acids. It supplements the NUTTAB95 fatty acid supplement.|The foods were analysed by "
         "research groups for their own studies and do not match the foods of NUTTAB95 or AUSNUT, so their data "
         "must be re-entered to obtain a complete nutrient profile."},
    {11, "Date Released: 2001 [Superceded]||The basic foods of AUSNUT, defined by Food Standards Australia New "
         "Zealand as category 1 foods, suitable for food labelling. Do not use it with AUSNUT (All foods), of "
         "which it is a subset.||" KV_FSANZ_1999_2001},
    {12, "Date Released: 2001 [Superceded]||All AUSNUT foods other than category 1 foods. When creating "
         "nutrition information panels, use them only as a reference, not as ingredients.||" KV_FSANZ_1999_2001},
    {14, "Date Released: 2001||Basic ingredient data released by Food Standards Australia New Zealand in 2001 to "
         "assist with food labelling."},
    {15, "Date Released: 2003||This data is from the U.S. Department of Agriculture."},
    {20, "Date Released: 2011||NUTTAB, a reference database of 2,190 foods with the most accurate data available "
         "for up to 102 nutrients. Some nutrients have missing values.|Released by Food Standards Australia New "
         "Zealand."},
    {21, "Date Released: 2007||NUTTAB Australian indigenous foods. Some nutrients have missing values."},
    {22, "Date Released: 2007||NUTTAB Australian food additives data. Some nutrients have missing values."},
    {30, "Date Released: 2008||AUSNUT 2007, the survey-specific nutrient database of Food Standards Australia "
         "New Zealand for the foods, beverages and dietary supplements of the 2007 National Children's Nutrition "
         "and Physical Activity Survey: 37 nutrient values for 3,874 foods and beverages.|Its data comes from "
         "NUTTAB, from manufacturers' information and from recipes calculated from these."},
    {32, "Date Released: 2008||AUSNUT 2007 for the foods and beverages of the 2007 National Children's Nutrition "
         "and Physical Activity Survey: general guidance on the composition of 3600 brand-name foods, without "
         "data specific to individual brands."},
    {33, "Date Released: 2008||The supplements data of AUSNUT 2007, from the 2007 National Children's Nutrition "
         "and Physical Activity Survey."},
    {35, "Date Released: 2012||Pellora is compiled from the front-of-pack and nutrient information panels of a "
         "large number of Australian food products, about 20,000 commercial products, with energy, protein, total "
         "fat, saturated fat, carbohydrate, sugars and sodium.||Pellora is developed collaboratively by Brindle "
         "and Tarvo."},
    {36, "Date Released: 2012||Delvana holds over 14,000 unique food descriptions with data for 37 nutrients, "
         "suitable for analysing dietary intake data. Each is linked to a suitable food of an underlying food "
         "composition table, primarily AUSNUT 2007.|Delvana is developed by Tarvo."},
    {826511211, "Date Released: 2003 [Not current]||Nutrition supplement data."},
    {1527061071, "Date Released: 2004 [Not current]||Nutrition supplement data."},
    {1655413205, "Date Released: 2003||Supplementary data for meats described by the CL (chemical lean) index, "
                 "compiled from the ratio of lean-only and separable-fat-only data to give the total fat for "
                 "each CL value.|Beef: based on the lean and fat of beef cuts in NUTTAB.|Lamb: based on the lean "
                 "and fat of lamb cuts in NUTTAB.|Mutton: based on the lean and fat of mutton cuts in "
                 "NUTTAB.|Pork: based on the lean and fat of pork cuts in NUTTAB.|With thanks to the meat "
                 "industry bodies and the analysts who supplied data."},
};

#undef KV_FSANZ_1999_2001

}  // namespace

QString KVSDescriptions::Description(int32_t id) const
{
    DebugMod::Proc trace(7141001);
    // A straight scan needs no sorted rows. The first match wins, so a second row with an id
    // already present would never be shown; a new row needs an id of its own.
    for (const DescriptionRow& row : kDescriptions) {
        // The text is decoded as UTF-8 before the bars are replaced. For id 21 the result is "Date
        // Released: 2007", CR LF, CR LF and then the sentences on indigenous foods. Each call
        // builds a new string and leaves the table as it is.
        if (row.id == id)
            return GlobalX::ReplaceText(QString::fromUtf8(row.text), QStringLiteral("|"), QStringLiteral("\r\n"));
    }
    // Reached for an id that has no row, 7 for instance. A default-made QString is both null and
    // empty, so a caller can test for either to tell that the file's own description stays in use.
    return QString();
}
