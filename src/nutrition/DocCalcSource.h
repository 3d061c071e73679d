#pragma once
// What the document calculation needs of the open food database: its five
// record caches, its catalogue, household measures, retention-factor
// profiles and ingredient groups, and the data sources for foods of another
// source. The food database (in the data layer above) implements it, so
// the calculation never knows how the database is opened or kept.

#include "nutrition/Composition.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>

class RetentionFactorProfile;

// The rows of one query, ordered by their first column, an id.
class DocCalcRows
{
public:
    virtual ~DocCalcRows() = default;
    // The run of rows whose first column is id; -1, 0, -1 when none.
    virtual void FindStart(int32_t id, int32_t& startRow, int32_t& count, int32_t& endRow) = 0;
    // The same, for a caller that keeps what it read of the ids held says
    // yes to: rows that read the next ids ahead leave those unread.
    using HeldIds = std::function<bool(int32_t)>;
    virtual void FindStart(int32_t id, int32_t& startRow, int32_t& count, int32_t& endRow, const HeldIds& held)
    {
        Q_UNUSED(held);
        FindStart(id, startRow, count, endRow);
    }
    // The cell at that row and column (name case ignored); Null for Null.
    virtual QVariant value(int32_t row, const QString& columnName) const = 0;
    // The number of the column of that name (case ignored), for reading
    // many rows without looking the name up for every cell. Asked only
    // once FindStart has found rows.
    virtual int32_t ColumnIndex(const QString& columnName) = 0;
    // The cell at that row and column number: what value gives for the name.
    virtual QVariant valueAt(int32_t row, int32_t column) const = 0;
    // What a cell holds, read without a variant where the rows keep numbers
    // apart: Null; a whole or a real number (number set, exact); or Other,
    // a cell to read with valueAt (what rows that keep no numbers apart say
    // of every cell).
    enum class Number { Null, Whole, Real, Other };
    virtual Number NumberAt(int32_t row, int32_t column, double& number) const
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        Q_UNUSED(number);
        return Number::Other;
    }
    // A cell of a row handed over as it is read: Null, a whole or a real
    // number, a text (UTF-8, valid while the row is taken: kind Other with
    // text set), or Other with no text, a cell only valueAt reads.
    struct Cell {
        Number kind = Number::Null;
        double number = 0.0;
        const char* text = nullptr;
        int bytes = 0;
    };
    // A row handed over, each cell read when it is asked for (column 0 is
    // the id); valid while the row is taken.
    class Row
    {
    public:
        virtual ~Row() = default;
        virtual int Count() const = 0;
        virtual Cell At(int column) const = 0;
    };
    // A reader that keeps the rows in a form of its own: given the column
    // names before the rows, then each row of each id; Take says false to
    // stop the read (it reads the rows by FindStart instead), and Restart
    // throws away what it took.
    class RowTaker
    {
    public:
        virtual ~RowTaker() = default;
        virtual void Columns(const QStringList& names) = 0;
        virtual bool Take(int32_t id, const Row& row) = 0;
        virtual void Restart() = 0;
    };
    // The rows of id, and of the next ids read ahead with it (never one held
    // says yes to, but id itself), handed to taker as they are read, none
    // held here; the read covers the ids from coveredFrom to before
    // coveredEnd, and one among them taker got no rows of has none. False
    // when nothing was read so (taker then reads by FindStart).
    virtual bool StreamFrom(int32_t id, const HeldIds& held, RowTaker& taker, int64_t& coveredFrom,
                            int64_t& coveredEnd)
    {
        Q_UNUSED(id);
        Q_UNUSED(held);
        Q_UNUSED(taker);
        Q_UNUSED(coveredFrom);
        Q_UNUSED(coveredEnd);
        return false;
    }
    // A number that names the rows held now, changing whenever they may
    // change and never naming other rows; 0 when the rows give no such
    // promise. The calculation keeps what it read of rows so named.
    virtual uint64_t Generation() const { return 0; }
    // Lets go of the rows held past the rows' own bound, which gives them a
    // new generation; asked only when nobody reads a row found before.
    virtual void Trim() {}
};

class DocCalcSource
{
public:
    virtual ~DocCalcSource() = default;

    virtual DocCalcRows& NutrientOverridesCache() = 0;
    virtual DocCalcRows& FoodsCache() = 0;
    virtual DocCalcRows& DocumentsCache() = 0;
    virtual DocCalcRows& OverrideMappingsCache() = 0;
    virtual DocCalcRows& MeasuresCache() = 0;

    // The catalogue entries an override walks (all of them, in order).
    virtual Composition::CatalogueEntries NutrientEntries() = 0;
    // The household measure of the database a unit names however it is
    // spelled ("tablespoon", "kgs"): false when there is none.
    virtual bool FindMeasure(const QString& name, float& convFactor, bool& isVolume) = 0;
    // The retention-factor profile of that id; null when there is none.
    virtual const RetentionFactorProfile* RetentionProfile(int32_t id) = 0;
    // The document's ingredient groups: names separated by ";".
    virtual QString DocIngredientGroups(int32_t docId) = 0;
    // A calculation of the outermost level reads its rows between these:
    // the database may let them share one read of the file.
    virtual void BeginReads() {}
    virtual void EndReads() {}
    // Calculates a food of a data source ("source id:food id") into c.
    virtual void CalcDataSourceAmount(const CompositionRef& c, const QString& foodName, const QString& foodKey,
                                      const QString& amount, const QString& unit, const QString& measureG,
                                      const QString& freq, QString& newFoodName, QString& newFoodKey,
                                      QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                                      QString& sourceName) = 0;
};
