#pragma once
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
