#pragma once
// The FSANZ nutrient profiling scoring criterion of a product: baseline
// points for energy, saturated fat, sugars and sodium, modifying points for
// fruit and vegetables (a fixed number per food group), protein and fibre,
// the final score and its three-level rating.
//
// The product comes as a composition per 100 g and the id of its food group
// in the imaging project database, whose FoodGroups rows give the profiling
// category (1 to 3), the V points (0 to 99) and the group's code. Those rows
// are read once per object, on first use. A row that breaks their rules (a
// category outside 1 to 3, V points outside 0 to 99, an ID that is not a
// number) is left out and named in LeftOut, so that one bad row costs its
// own products their score and nothing else: their caller shows the names.

#include "imaging/PointsTable.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Composition;
class MyDatabase;
class TextDictionary;

class FSANZNutrientProfile {
public:
    FSANZNutrientProfile();
    ~FSANZNutrientProfile();
    FSANZNutrientProfile(const FSANZNutrientProfile&) = delete;
    FSANZNutrientProfile& operator=(const FSANZNutrientProfile&) = delete;

    // The project database whose FoodGroups the scores read; before anything else.
    void Init(std::shared_ptr<MyDatabase> db);
    // The sum of the four baseline points; -32 when the group has no
    // category, unknown (-32 or a lower bound) when a nutrient is unknown.
    float BaselinePoints(int32_t foodgroupid, const Composition& comp);
    // The group's V points; -32 when it has none.
    float VPoints(int32_t foodgroupid);
    // The rating of Score: 1 low, 2 medium, 4 high, 8 none.
    int32_t Score2(int32_t foodgroupid, const Composition& comp);
    // The level of the score as the word-code texts "-18" (high), "-17"
    // (medium) and "-16" (low), by wider cut-offs than Score2's; "" when
    // there is no level: a group without a category, or a product that
    // cannot be scored.
    QString Score2Quellmark(int32_t foodgroupid, const Composition& comp);
    // The final score; -999 when it cannot be computed.
    float Score(int32_t foodgroupid, const Composition& comp);

    // Everything the products' fields take from one product's profile,
    // worked out once: the same values as BaselinePoints, VPoints, Score
    // and Score2 give.
    struct Profile {
        float baselinePoints;
        float vpoints;
        float score;
        int32_t rating;
    };
    Profile Evaluate(int32_t foodgroupid, const Composition& comp);

    // The category the product is scored in: a cheese group (code "0501...")
    // is 3 above 320 mg of calcium and 2 otherwise; any other group its
    // stored category; 0 for none.
    int32_t ProfileCategory(int32_t foodgroupid, float calcium);
    // "food group <ID> <code>: <what is wrong>" of each FoodGroups row left out.
    const QStringList& LeftOut() const { return m_leftOut; }

    // The score from the points, every subtraction unknown-aware: with a
    // baseline of 13 or more, protein counts only when V is 5 or more;
    // unknown fibre counts 0.
    static float ScoreOfPoints(float baseline, float vpoints, float proteinPoints, float fibrePoints);
    // The rating of a score in a category; 8 for -999 and for category 0.
    static int32_t RatingOfScore(int32_t category, float score);
    static float ProteinPoints(float value);
    static float FibrePoints(float value);
    // The threshold list of a baseline nutrient (0 energy, 1 saturated fat,
    // 2 sugars, 3 sodium) in a category; "" for a category outside 1 to 3.
    static QString BaselineThresholds(int nutrientIndex, int32_t category);
    static bool IsCheeseCode(const QString& code);

private:
    void LoadCategories();
    void LoadVPoints();
    // Every food group whose field is not Null, with its key, code and the
    // field as a whole number; groups with a broken ID are named and skipped.
    void ForEachGroupWith(const QString& field,
                          const std::function<void(const QString& key, const QString& code, int32_t value)>& take);
    void BuildBaselineTables();
    // The row's ID as the dictionaries' key; "" (and the row named) when it
    // is empty or not a number.
    QString GroupKey(const QVariant& id, const QString& code);
    static float SubtractPoints(float a, float b);

    // What a food group's dictionaries say, by its id: looked up once per
    // group, not once per product.
    struct GroupFacts {
        bool cheese = false;
        int32_t category = 0;
        float vpoints = -32.0f;
    };
    const GroupFacts& Facts(int32_t foodgroupid);

    std::shared_ptr<MyDatabase> m_db;
    QHash<int32_t, GroupFacts> m_facts;
    std::unique_ptr<TextDictionary> m_categories;
    std::unique_ptr<TextDictionary> m_codes;
    std::unique_ptr<TextDictionary> m_vpoints;
    // By nutrient index 0 to 3 and category 1 to 3.
    std::array<std::array<PointsTable, 3>, 4> m_baselineTables;
    bool m_baselineTablesBuilt = false;
    QStringList m_leftOut;
};
