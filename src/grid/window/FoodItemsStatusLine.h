#pragma once
// What the food-items grid says about a cell: FoodItemsStatusLine, the
// information line under the grid; FoodItemsCellTip, the tip over the cell.
//
// What the information line under the food-items grid says for the cursor
// cell outside an interview: the row's error, as a warning; in a
// post-interview processing database the cell's review warnings; else, for
// a food of a data source, the source's name and the food's ID there beside
// the rows' count. A value: the window shows it.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class FoodItemsModel;
class FoodItemsRowErrors;

struct FoodItemsStatusLine {
    enum class Shows {
        // The rows' count, with the text beside it.
        RowsCount,
        // The text alone, bold and dark red when it warns.
        Message,
        // The line keeps what it shows.
        AsBefore,
    };
    Shows shows = Shows::RowsCount;
    QString text;
    bool warning = false;
    bool operator==(const FoodItemsStatusLine&) const = default;

    struct Source {
        QString name;
        QString userId;
    };
    struct Lookups {
        std::function<QString(int32_t row)> error;
        // Given only in a post-interview processing database.
        std::function<QString(int32_t row, int32_t col, bool& warning)> review;
        // A data-source food's source and its ID there; none without a database.
        std::function<std::optional<Source>(const QString& foodKey)> source;
    };
    static FoodItemsStatusLine ForCell(const FoodItemsModel& rows, int32_t row, int32_t col, const Lookups& lookups);
};

// What the tip over a cell of the food-items grid says, with no window: on
// the cell a row's error marks, the error in words; on a text or figure
// too wide for its column (from the Description to the nutrient's), the
// whole of what the cell shows elided; elsewhere, and over the header row
// and the marker column, nothing. Only the window knows the font and the
// widths, so it tells which cells are elided.
namespace FoodItemsCellTip {

// True when the cell's content is wider than the cell.
using Elided = std::function<bool(int32_t row, int32_t col)>;

QString For(const FoodItemsModel& rows, const FoodItemsRowErrors& errors, int32_t row, int32_t col,
            const Elided& elided);

}  // namespace FoodItemsCellTip
