#pragma once
// The food items' column of the nutrient chosen to show beside the rows,
// with no window: its heading from the nutrient catalogue, each used row's
// figure filled in turn (giving way to the user's keys and clicks, the next
// round starting over), and the width it shows at.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class DBCC;
class FoodItemsModel;
class GridModel;
class Nutrients;

class FoodItemsNutrientColumn
{
public:
    struct Heading {
        QString title;
        // A nutrient the catalogue knows shows its figures right aligned.
        bool rightAligned = false;
    };
    // The heading for the nutrient: its abbreviation, "%" after a ratio's,
    // and a blank. "?" with no database or for a nutrient the catalogue
    // lacks; empty for a database without a catalogue.
    static Heading HeadingFor(bool database, const Nutrients* catalogue, int32_t nutrient);

    // Writes rowText's figure into every used row from row 1 while
    // inputPending says the user is idle; false when it gave way before the
    // last row.
    static bool Fill(FoodItemsModel& rows, const std::function<QString(int32_t row)>& rowText,
                     const std::function<bool()>& inputPending);

    // With no nutrient chosen the column is hidden (a hidden one is left as
    // it is: hiding it again would lay out every row of the grid again).
    // True when the columns want fitting again: the texts typed or
    // recalculated may want room the Note column can give, but a Note
    // column the user or the document gave no width is not brought back for it.
    static bool Hide(GridModel& cells);

    // The width the column shows at: the user's setting, whichever its sign, or the default.
    static int32_t Width(std::optional<int32_t> setting);
    // The same from the user's setting in the database (the default with none open).
    static int32_t Width(DBCC* db);
    // The width the user gives the column stays, for this window and the next.
    static void KeepWidth(DBCC* db, int32_t width);
    static constexpr int32_t kDefaultWidth = 750;
    // Where the database's user settings keep the user's width.
    inline static const QString kWidthSection = QStringLiteral("FIA");
    inline static const QString kWidthKey = QStringLiteral("NutCol");
};
