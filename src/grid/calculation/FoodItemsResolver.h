#pragma once
// Each food-items row resolved to its composition, with no window: the
// food, quantity, frequency and groups of the row give the composition in
// the row's slot, and what the food database reports (a new name, a new
// key, the weight of the measure, an error) goes back into the row's cells.
//
// Beside ordinary foods a row can be a blank food ("!Water"), a reference
// to a named group of rows ("=[Sauce]", the rows whose Time cell holds the
// tag), a quantity taken from a group's weight ("=[Sauce]" as quantity), a
// parent food summing the ingredient rows under it, or a row whose
// frequency is relative to the food above it ("*2").
//
// The window gives the food database's answer for one food, tells when a
// background pass must give way to the user, and shows what a resolved row
// shows (its colours through MarkRow, its nutrient cell).

#include "nutrition/Composition.h"
#include "nutrition/RetentionFactorProfile.h"

#include <QString>

#include <cstdint>
#include <functional>

class DBCC;
class FoodItemsModel;
class GridModel;
class InterviewRows;

class FoodItemsResolver
{
public:
    // One food row as the food database is asked for it.
    struct FoodLookup {
        QString name;
        QString key;
        float amount = 0.0f;
        QString measure;
        QString freq;
        const RetentionFactorProfile* retention = nullptr;
        bool isBackground = false;
    };
    // What the food database reported for one row.
    struct Resolution {
        QString newName;
        QString newKey;
        QString newMeasureG;
        int16_t mapStatus = 3;
        int16_t errorCode = 0;
    };
    // What a resolved row shows beside its cells.
    struct Outcome {
        int16_t errorCode = 0;
        // The column that shows the error; 0 for none.
        int32_t errorCol = 0;
        // The frequency is relative to the food above (the row shows blue).
        bool isRelative = false;
    };
    struct Hooks {
        // The document's food database; null when it has none.
        std::function<DBCC*()> database;
        // It is a web database (which refuses a rename), or the Carrow
        // database (whose report the rows take nothing from); none when unset.
        std::function<bool()> isWebDatabase;
        std::function<bool()> isCarrow;
        // The food database's composition of one food row, into c.
        std::function<void(DBCC&, CompositionRef& c, const FoodLookup&, Resolution&)> lookUp;
        std::function<RetentionFactorProfileRef(int32_t row)> retention;
        // A background resolution must stop now for the user's input or a newer edit.
        std::function<bool()> mustGiveWay;
        // A background pass that gave way starts again later.
        std::function<void()> scheduleAgain;
        // The resolved row's colours and error code shown.
        std::function<void(int32_t row, const Outcome&)> show;
        // The row's cell in the selected-nutrient column drawn again.
        std::function<void(int32_t row)> refreshCell;
    };

    // Codes of the food database's report.
    static constexpr int16_t kFoundAsNamed = 3;
    static constexpr int16_t kFoundByKeyRenamed = 2;
    static constexpr int16_t kFoundByName = 1;
    static constexpr int16_t kNoDatabaseError = 15;
    static constexpr int16_t kWebRenameError = 50;
    static constexpr int16_t kBackgroundAbandoned = 96;
    // Nested group and ingredient sums stop here: a group that refers to
    // itself ends with unknown values instead of running the stack out.
    static constexpr int32_t kMaxNesting = 20;

    FoodItemsResolver(FoodItemsModel& rows, const InterviewRows& interview, Hooks hooks);

    // The row's composition worked out again, its cells and colours brought
    // up to date (its nutrient cell too with refreshCell). Nothing happens
    // for the header row or while the document has no food database; with
    // db null the row reports that it has none.
    void Resolve(DBCC* db, int32_t row, bool refreshCell, bool isBackground);
    // The same against the document's food database.
    void Resolve(int32_t row, bool refreshCell, bool isBackground);

    // The column that shows a row's error code; 0 for none.
    static int32_t ErrorColumn(int16_t code);
    // The report taken into the row's cells: a food found by name gets its
    // key, one renamed in the database its new name (refused on a web
    // database, which reports instead), the measure its weight, column 1
    // the error column. The warning about a rename is shown when the user
    // asked for it.
    Outcome WriteBack(int32_t row, Resolution& result, bool isWebDatabase, bool isCarrow);
    // What the outcome shows on the grid's cells: the food to nutrient
    // columns take the row's colour, then the error's column (and the
    // nutrient figure, unless the error is only a refused rename) its own.
    static void MarkRow(GridModel& grid, int32_t row, const Outcome& outcome);

    // ---- Groups of rows --------------------------------------------------------------------------
    // The tag in the row's Time cell ("[Sauce]"); empty when the cell holds a time.
    QString GroupTagOfRow(int32_t row) const;
    // The first and last row of the group; -1 when none has the tag.
    int32_t FindGroupStart(const QString& tag) const;
    int32_t FindGroupEnd(const QString& tag) const;
    // The group a quantity ("=[Sauce]") takes its weight from.
    static QString QuantityGroupTag(const QString& quantity);
    // The group a reference row ("=[Sauce]") names.
    QString ReferencedGroupTag(int32_t row) const;
    bool IsReferenceRow(int32_t row) const;
    bool IsReferenceFrequency(int32_t row) const;
    // The group's rows summed, each resolved first where it has no
    // composition yet or refers to another group; unknown for no group.
    void SumGroup(const QString& tag, Composition& comp);
    // The ingredient rows under the row summed, resolved first where needed.
    void SumIngredientRows(int32_t row, Composition& comp);
    // The food key of the group's first row, through the groups it refers to; "-1" for none.
    QString GroupFoodKey(const QString& tag) const;
    // The frequency of the group's row of that food; "-32" when the group or the food is missing.
    QString GroupFoodFrequency(const QString& tag, const QString& foodName) const;
    static bool IsGroupTagText(const QString& text);

    // ---- Relative frequencies ----------------------------------------------------------------------
    // "*2" or a percentage: relative to the food above.
    static bool IsRelativeFrequency(const QString& frequency);
    // A frequency of its own that gives no number of times ("rarely").
    static bool IsUnreadableFrequency(const QString& frequency);
    // The row's relative frequency times the frequency of the food above it
    // within its meal; unknown when there is none.
    float EffectiveFrequency(int32_t row) const;
    // The rows from start on whose frequency is relative lose their compositions.
    void ClearRelativeFollowers(int32_t start);

    // ---- The nutrient column's texts ---------------------------------------------------------------
    // The value of the nutrient in the row's composition (two decimals, "?"
    // unknown); empty before the row is calculated.
    QString FormatRowNutrientValue(int32_t row, int32_t nutrientId) const;
    // The row's ingredient statement under its declaration name, behind "xx_".
    QString IngredientLabelText(int32_t row) const;
    // The row's share of the total ("42%"), and its contribution to 100 g of it.
    QString RowShareOfTotalText(int32_t row, int32_t nutrientId, const CompositionRef& total) const;
    QString RowPer100gContributionText(int32_t row, int32_t nutrientId, const CompositionRef& total) const;

    // The depth of the nested sums under way; a test starts it deep.
    void SetNestingDepth(int32_t depth) { mNestingDepth = depth; }

private:
    // False when a background resolution gave way to input.
    bool ComputeRowComposition(DBCC& db, int32_t row, CompositionRef& c, bool isBackground, Resolution& result);
    QString GroupFoodKeyAt(const QString& tag, int32_t depth) const;

    FoodItemsModel& mRows;
    const InterviewRows& mInterview;
    Hooks mHooks;
    int32_t mNestingDepth = 0;
};
