#pragma once
// A document while it is open, with no window: its food-item rows (a table
// model the food-items grid may show), its serves and yield, its nutrient
// overrides and final moisture, its goals and its person. The windows show
// these values and change them through its operations; none of them keeps
// a copy of its own. Every change raises Changed.
//
// It works over the document's store of named values (DocumentClass): Load
// takes its values from there, Store writes them back, and the document's
// save then writes them to the database as it writes everything else. Its
// analysis is the document calculation's (DocCalc) of the values held here,
// so the open document and the same document saved give the same analysis.
//
// A snapshot holds every value of the object: undo keeps snapshots and puts
// one back.

#include "docmodel/FoodItemRow.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/DocCalc.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class DocCalcSource;
class DocumentClass;

class OpenDocument : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The serving: a number of serves or the weight of one serve (grams),
    // and the serves per pack; unknown (-32) when not given.
    struct Serves {
        bool isNumberOfServes = false;
        float value = CalcFunctions::kUnknown;
        float perPack = CalcFunctions::kUnknown;
        bool operator==(const Serves&) const = default;
    };
    // The yield: a percentage of the weight before it or the final weight
    // (grams); with isMoisture, the value is the final moisture instead.
    struct Yield {
        bool isPercent = true;
        bool isMoisture = false;
        float value = CalcFunctions::kUnknown;
        bool operator==(const Yield&) const = default;
    };
    // The goals of one nutrient; unknown where none is set.
    struct Goal {
        float min = CalcFunctions::kUnknown;
        float max = CalcFunctions::kUnknown;
        bool operator==(const Goal&) const = default;
    };
    // A set of goals (the minima or the maxima) by nutrient id, as entered.
    using GoalSet = std::map<int32_t, float>;
    // The rows, shared with the snapshots taken of them until one side
    // changes: a snapshot of a large document copies none of its rows.
    using RowList = QList<FoodItemRow>;
    // Every value the object holds.
    struct Snapshot {
        RowList rows;
        FoodItemRow header;
        Serves serves;
        Yield yield;
        std::map<int32_t, float> overrides;
        std::map<int32_t, QString> notes;
        QString moisture;
        GoalSet minGoals;
        GoalSet maxGoals;
        QVariant person;
        bool operator==(const Snapshot&) const = default;
    };

    // The table model's columns are the row's fields in the grid's order,
    // the grid's columns 2 to 17.
    static constexpr int32_t kFirstGridColumn = 2;
    static constexpr int32_t kColumnCount = 16;
    // The weight the overrides are stored for is the override of nutrient 0.
    static constexpr int32_t kBasisNutrient = 0;
    static constexpr float kDefaultBasis = 100.0f;

    explicit OpenDocument(DocumentClass& document, QObject* parent = nullptr);
    // Raises Destroying while every row is still there to be read.
    ~OpenDocument() override;

    DocumentClass& Document() const { return mDocument; }

    // ---- Loading and storing ------------------------------------------------------
    // Takes every value from the document's named values.
    void Load();
    // Each part alone, for the window that shows it.
    void LoadRows();
    void LoadServesAndYield();
    void LoadOverrides();
    // The final moisture alone.
    void LoadMoisture();
    void LoadGoals();
    // Writes every value into the document's named values.
    void Store() const;
    void StoreRows() const;
    void StoreServesAndYield() const;
    // overrideOrder: the ids in the order to write them (the catalogue's
    // display order); empty writes every override in id order.
    void StoreOverrides(const std::vector<int32_t>& overrideOrder = {}) const;
    void StoreGoals(const std::vector<int32_t>& order = {}) const;

    // ---- Rows -------------------------------------------------------------------------
    // The data rows (the header row apart).
    int32_t RowCount() const { return static_cast<int32_t>(mData.rows.size()); }
    const RowList& Rows() const { return mData.rows; }
    const FoodItemRow& Row(int32_t row) const;
    const FoodItemRow& Header() const { return mData.header; }
    void SetHeader(const FoodItemRow& header);
    void SetRow(int32_t row, const FoodItemRow& value);
    // The field of a grid column (2 to 17) of a row; empty past the rows.
    QString Field(int32_t row, int32_t gridColumn) const;
    // What the user typed into a cell, kept to the character. A row past
    // the last one opens the rows up to it. A day or a meal typed on a row
    // that holds a food or quantity goes on a new row above it, so that the
    // heading stays a row of its own; the row it went to is answered.
    int32_t TypeField(int32_t row, int32_t gridColumn, const QString& text);
    // The field as given, with no rule of typing: a row past the last one
    // opens the rows up to it.
    void SetField(int32_t row, int32_t gridColumn, const QString& text);
    // A caption of the header row (grid columns 2 to 17).
    void SetHeaderField(int32_t gridColumn, const QString& text);
    // Grows with empty rows or drops the last rows.
    void SetRowCount(int32_t rows);
    // Row commands: the rows below move with theirs.
    void InsertRow(int32_t row);
    // count empty rows at row (the end when past it) in one move.
    void InsertRows(int32_t row, int32_t count);
    void RemoveRow(int32_t row);
    void MoveRow(int32_t from, int32_t to);
    // The rows from first on in a new order: order[k] is the row that
    // becomes row first + k, each row of the range once. Views keep their
    // indexes on the rows (a layout change).
    void ReorderRows(int32_t first, const std::vector<int32_t>& order);
    // The rows a save stores: up to the last with anything in it.
    int32_t UsedRowCount() const;
    // The Foods value of the rows: element 0 the layout, 1 the header, then
    // each used row's fields joined by tabs.
    QStringList FoodsValue() const;
    void SetFoodsValue(const QStringList& foods);

    // ---- Serves and yield ---------------------------------------------------------
    const Serves& ServesValue() const { return mData.serves; }
    void SetServes(const Serves& serves);
    const Yield& YieldValue() const { return mData.yield; }
    void SetYield(const Yield& yield);
    // The serve weight and number of serves of an analysis of that weight,
    // each worked out from the other as given.
    float ServeWeight(float totalWeight) const;
    float NumberOfServes(float totalWeight) const;

    // ---- Overrides ----------------------------------------------------------------------
    // The override as entered; at a weight, scaled to it from the basis
    // weight (ratios, glycemic values, the nitrogen factor and word codes
    // are not scaled). The basis reads 100 without an override; any other
    // nutrient -32.
    float OverrideValue(int32_t id, float weight = -1.0f) const;
    // Holds the value; -32 removes the override. A value below -32 is a
    // fault of the program.
    void SetOverrideValue(int32_t id, float value);
    QString OverrideNote(int32_t id) const;
    // An empty note removes it.
    void SetOverrideNote(int32_t id, const QString& note);
    // The overrides held, the basis's included.
    int32_t OverrideCount() const { return static_cast<int32_t>(mData.overrides.size()); }
    const std::map<int32_t, float>& Overrides() const { return mData.overrides; }
    void ClearOverrides();
    // The overrides of a stored "Overrides" value (element 0 the layout, 1
    // the ids, 2 the values, 3 the notes, each from index 1), as far as its
    // lists agree; a later entry of an id replaces an earlier one. What
    // could not be taken is told to warn.
    void SetOverridesValue(const QVariant& value, const std::function<void(const QString&)>& warn = {});
    // The "Overrides" value of the overrides held, in that order of ids
    // (empty: id order).
    QVariant OverridesValue(const std::vector<int32_t>& order = {}) const;
    // The final moisture as typed ("" none).
    QString Moisture() const { return mData.moisture; }
    void SetMoisture(const QString& text);

    // ---- Goals and person -----------------------------------------------------------
    // The goals live in two sets; a nutrient without an entry has no goal
    // and reads -32. An entry may hold any number (clearing a goal stores
    // -32); only entries of 0 or more are stored in the document.
    Goal GoalOf(int32_t id) const;
    void SetMinGoal(int32_t id, float goal);
    void SetMaxGoal(int32_t id, float goal);
    void SetGoal(int32_t id, const Goal& goal);
    const GoalSet& MinGoals() const { return mData.minGoals; }
    const GoalSet& MaxGoals() const { return mData.maxGoals; }
    void ClearGoals();
    // The "Goals" value: element 0 the layout 2, 1 the ids (in that order;
    // empty: id order), 2 the minima, 3 the maxima (-32 where a nutrient has
    // only the other goal), each from index 1, and 4 empty. Read as well is
    // the older layout 1 (ids and values of the minima, then of the maxima,
    // negative values kept); a value of neither layout leaves the goals.
    QVariant GoalsValue(const std::vector<int32_t>& order = {}) const;
    void SetGoalsValue(const QVariant& value);
    // The person array as the document keeps it (element 1 the gender, 2
    // the age, 3 the weight, 4 the height ...).
    QVariant Person() const { return mData.person; }
    QVariant PersonValue(int32_t element) const;
    void SetPersonValue(int32_t element, const QVariant& value);

    // ---- Snapshots ----------------------------------------------------------------------
    const Snapshot& Take() const { return mData; }
    void Restore(const Snapshot& snapshot);
    // The rows and the header row of the snapshot alone: the other values
    // stay as they are.
    void RestoreRows(const Snapshot& snapshot);

    // ---- The analysis -----------------------------------------------------------------
    // The document as the calculation reads it: the values held here and
    // the document's other settings.
    // Without items, the settings alone, for a caller that sums the rows itself.
    DocCalc::HeldDocument Held(bool withItems = true) const;
    // The analysis of the whole document, its error code in errorCode.
    CompositionRef Analysis(DocCalcSource& db, int16_t& errorCode) const;

    // ---- The table model ----------------------------------------------------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The row's field of a grid column; null for a column outside 2 to 17.
    static QString* FieldOf(FoodItemRow& row, int32_t gridColumn);
    static const QString* FieldOf(const FoodItemRow& row, int32_t gridColumn);

Q_SIGNALS:
    void Changed();
    // The object is going: a view that shows its rows lets go of them.
    void Destroying();

private:
    void EnsureRows(int32_t count);
    Snapshot mData;
    DocumentClass& mDocument;
};
