#pragma once
// A person's logged meals exported by the food diary app, read from its
// transfer file (KVPLG): JSON whose first top-level member is the version
// object and whose second is the list of meals, each meal an object whose
// fourth member lists its food entries. The whole text is parsed and
// checked before anything is taken from it, so a damaged file or one made
// for a newer program is refused with one message and changes no document;
// an accepted file gives the grid rows (day, meal and food rows) that the
// document window writes into a new food record.

#include <QString>

#include <cstdint>
#include <vector>

class JSONReader;
class JsonNode;

class DiaryTransferFile
{
public:
    // Grid rows are addressed with 16-bit numbers.
    static constexpr int32_t kMaxGridRows = 32767;
    // The data sources that hold the app's foods: its food composition
    // data set ("DatabaseID" 1) and its brand foods ("DatabaseID" 2).
    static constexpr int32_t kFoodCompositionSource = 36;
    static constexpr int32_t kBrandFoodSource = 35;
    // Rows the grid is given beyond those the diary needs.
    static constexpr int32_t kSpareRows = 50;

    // The main text of every refusal; Detail() says why.
    static const QString kCannotImport;
    static const QString kCorrupt;
    // The note of a food the person made up in the app.
    static const QString kMyFoodsNote;

    enum class RowKind { Day, Meal, Food };

    // One grid row; every text is already safe for the grid's cells.
    struct Row {
        RowKind kind = RowKind::Food;
        QString text;  // the day label, the meal name or the food name
        QString foodId;
        int32_t dataSourceId = 0;  // 0 for a food of the person's own
        int32_t productId = 0;
        QString quantity;
        QString note;
    };

    // Parses and checks the whole text against the running program's major
    // version and revision. False, with Detail() set, for a refused file.
    bool Read(const QString& text, int32_t runningMajor, int32_t runningRevision);
    // Checks a meal list and builds its rows; false with Detail() set.
    bool ReadMeals(const JSONReader& meals);

    // Why the file was refused (the message's detail).
    const QString& Detail() const { return mDetail; }
    // The row count the grid is given before any row is written: over all
    // meals 3 plus the meal's entries, and the spare rows.
    int32_t GridRows() const { return mGridRows; }
    const std::vector<Row>& Rows() const { return mRows; }

    // The day row's label of a "MealDate" of year, month and day digits:
    // the date in the user's long date format, a month or day past its range
    // carrying over; the text itself when its parts give no date.
    static QString DayLabel(const QString& mealDate);

private:
    bool Refuse(const QString& detail);
    bool CheckVersion(JsonNode& version, int32_t runningMajor, int32_t runningRevision);
    bool ReadMealNodes(JsonNode& meals);
    bool ReadEntry(JsonNode& entry, Row& row);

    QString mDetail;
    int32_t mGridRows = 0;
    std::vector<Row> mRows;
};
