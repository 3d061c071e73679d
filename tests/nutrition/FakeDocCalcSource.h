#pragma once
// An in-memory food database for the document calculation: documents, their
// food rows, measures, nutrient overrides and mappings, kept as rows of
// named cells ordered by their id, as the record caches give them.

#include "nutrition/DocCalcSource.h"

#include <QHash>
#include <QVariantMap>

#include <algorithm>
#include <vector>

namespace NutritionTest {

class FakeRows : public DocCalcRows
{
public:
    explicit FakeRows(QString idColumn) : m_idColumn(std::move(idColumn)) {}
    void AddRow(const QVariantMap& row)
    {
        // Stable insert keeps the order rows of one id were added in.
        const int32_t id = row.value(m_idColumn).toInt();
        auto at = std::upper_bound(m_rows.begin(), m_rows.end(), id,
                                   [&](int32_t v, const QVariantMap& r) { return v < r.value(m_idColumn).toInt(); });
        m_rows.insert(at, row);
    }
    void FindStart(int32_t id, int32_t& startRow, int32_t& count, int32_t& endRow) override
    {
        startRow = -1;
        count = 0;
        endRow = -1;
        for (int32_t r = 0; r < static_cast<int32_t>(m_rows.size()); ++r) {
            if (m_rows[static_cast<size_t>(r)].value(m_idColumn).toInt() != id)
                continue;
            if (startRow < 0)
                startRow = r;
            endRow = r;
            ++count;
        }
    }
    QVariant value(int32_t row, const QString& columnName) const override
    {
        const QVariantMap& r = m_rows.at(static_cast<size_t>(row));
        for (auto it = r.begin(); it != r.end(); ++it) {
            if (it.key().compare(columnName, Qt::CaseInsensitive) == 0)
                return it.value();
        }
        return QVariant();
    }
    // Columns are numbered in the order they are first asked for.
    int32_t ColumnIndex(const QString& columnName) override
    {
        for (size_t c = 0; c < m_columns.size(); ++c) {
            if (m_columns[c].compare(columnName, Qt::CaseInsensitive) == 0)
                return static_cast<int32_t>(c);
        }
        m_columns.push_back(columnName);
        return static_cast<int32_t>(m_columns.size() - 1);
    }
    QVariant valueAt(int32_t row, int32_t column) const override
    {
        return value(row, m_columns.at(static_cast<size_t>(column)));
    }

private:
    QString m_idColumn;
    std::vector<QVariantMap> m_rows;
    std::vector<QString> m_columns;
};

class FakeDocCalcSource : public DocCalcSource
{
public:
    FakeRows overrides{"id"};
    FakeRows foods{"id"};
    FakeRows documents{"Id"};
    FakeRows mappings{"DocId"};
    FakeRows measures{"Id"};
    Composition::CatalogueEntries entries;
    // Word codes of nutrient 200 by data-source key.
    QHash<QString, float> flagOf;
    // The database's household measures by upper-case name: millilitres of
    // a volume measure, grams of any other.
    struct HouseholdMeasure {
        float factor;
        bool isVolume;
    };
    QHash<QString, HouseholdMeasure> household;

    DocCalcRows& NutrientOverridesCache() override { return overrides; }
    DocCalcRows& FoodsCache() override { return foods; }
    DocCalcRows& DocumentsCache() override { return documents; }
    DocCalcRows& OverrideMappingsCache() override { return mappings; }
    DocCalcRows& MeasuresCache() override { return measures; }
    Composition::CatalogueEntries NutrientEntries() override { return entries; }
    bool FindMeasure(const QString& name, float& convFactor, bool& isVolume) override
    {
        const auto at = household.constFind(name.toUpper());
        if (at == household.constEnd())
            return false;
        convFactor = at->factor;
        isVolume = at->isVolume;
        return true;
    }
    const RetentionFactorProfile* RetentionProfile(int32_t) override { return nullptr; }
    // The reads of the file begun and those still open.
    int32_t readsBegun = 0;
    int32_t readsOpen = 0;
    void BeginReads() override
    {
        ++readsBegun;
        ++readsOpen;
    }
    void EndReads() override { --readsOpen; }
    // The stored ingredient-groups text by document id; every question counted.
    QHash<int32_t, QString> ingredientGroups;
    int32_t ingredientGroupQuestions = 0;
    QString DocIngredientGroups(int32_t docId) override
    {
        ++ingredientGroupQuestions;
        return ingredientGroups.value(docId);
    }
    // A data-source food weighs what it is asked for and holds 10 % protein
    // (and the word code flagOf gives it).
    void CalcDataSourceAmount(const CompositionRef& c, const QString&, const QString& foodKey, const QString& amount,
                              const QString&, const QString&, const QString&, QString& newFoodName, QString&,
                              QString&, int16_t& mapStatus, int16_t& errorCode, QString& sourceName) override
    {
        mapStatus = 3;
        sourceName = QStringLiteral("Fake");
        newFoodName = foodKey;
        if (!foodKey.startsWith(QLatin1String("FAKE:"))) {
            c->SetNutrients2Unknown(-32.0f);
            errorCode = 1;
            return;
        }
        errorCode = 0;
        c->SetNutrients2Zero();
        const float w = amount.toFloat();
        c->SetWeight(w);
        c->SetNutrient(3, w / 10.0f);
        if (flagOf.contains(foodKey))
            c->SetNutrient(200, flagOf.value(foodKey));
    }

    void AddDocument(int32_t id, const QString& name, const QVariantMap& extra = {})
    {
        QVariantMap row{{"Id", id}, {"Name", name}, {"Icon", 1}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        documents.AddRow(row);
    }
    void AddFood(int32_t docId, int32_t seq, const QString& foodId, const QString& qty, const QString& dsid = {},
                 const QString& day = {})
    {
        foods.AddRow({{"id", docId}, {"SeqNo", seq}, {"Day", day}, {"FoodDSID", dsid}, {"FoodID", foodId},
                      {"Qty", qty}, {"Freq", QString()}});
    }
    void AddOverride(int32_t docId, int32_t nutrient, const QVariant& value, const QVariant& status = {})
    {
        overrides.AddRow({{"id", docId}, {"Nutrient", nutrient}, {"Value", value}, {"Status", status}});
    }
};

}  // namespace NutritionTest
