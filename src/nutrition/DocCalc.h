#pragma once
// Turns one food item (a food key, a quantity, a measure, a frequency) into
// a composition holding its values for that quantity. A food of a data
// source is calculated by the data sources; a stored document of the open
// database (food, recipe, food record, menu ...) is calculated here from
// its stored rows, each of its items again by this class, so recipes nest.
// Every row comes from the database's record caches: no query runs here.

#include "nutrition/Composition.h"
#include "nutrition/IList.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>

class DocCalcRows;
class DocCalcSource;
class RetentionFactorProfile;

class DocCalc
{
public:
    // Error codes of CalcAmt and CalcNutrient.
    static constexpr int16_t kOK = 0;
    static constexpr int16_t kNoFood = 2;
    static constexpr int16_t kNoQuantity = 3;
    static constexpr int16_t kNoUnit = 4;
    static constexpr int16_t kUnknownUnit = 10;
    static constexpr int16_t kNoDensity = 11;
    static constexpr int16_t kCircular = 19;
    static constexpr int16_t kInterrupted = 96;
    static constexpr int16_t kNestedFailed = 98;
    // The document that would be this deep inside others is refused.
    static constexpr int16_t kMaxNesting = 10;

    void Init(DocCalcSource& db);

    void CalcAmt(const CompositionRef& c, const QString& foodName, const QString& foodKey, const QString& amount,
                 const QString& measure, const QString& measureG, const QString& freq, QString& newFoodName,
                 QString& newFoodKey, QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                 const RetentionFactorProfile* rf, bool isBackground, bool isTopLevel);
    // One nutrient of a food for a quantity text (nutrient 0: grams).
    float CalcNutrient(int32_t nutId, const QString& foodKey, const QString& qtyText, const QString& freq);

    int16_t NestingDepth() const { return m_nestingDepth; }
    // Another bound than kRememberedIds (and kRememberedOverrideIds) for the
    // documents kept of each kind.
    void SetRememberedBound(size_t ids)
    {
        m_documentRows.ids = ids;
        m_storedOverrides.ids = ids;
        m_documentItems.ids = ids;
    }

    // A run of calculations over the same stored rows (a whole-database
    // step, whose compositions keep no relationships): while it lasts, a
    // recipe calculated without error inside another is kept as its own
    // steps left it, before the amount asked for, and a recipe holding it
    // later takes what was kept instead of calculating it again, with the
    // same values and ingredient list. What is kept goes when a record
    // cache's rows change (their generation), and the older half of it
    // past kKeptBytes. Runs do not nest: a second start goes on with the
    // run begun.
    void BeginRun();
    void EndRun();
    bool InRun() const { return m_inRun; }
    // Of the run so far: the documents taken from what was kept, and the
    // bytes kept now.
    uint64_t KeptTaken() const { return m_keptTaken; }
    size_t KeptBytes() const { return m_keptBytes + m_keptBeforeBytes; }

private:
    struct DocumentRow;
    struct StoredOverrides;
    struct DocumentItems;
    // What the calculation read of one record cache, by document id, kept
    // while the cache holds the same rows (its generation): a food or recipe
    // that many recipes hold is read once, not once per recipe.
    // Of each kind, the documents whose rows are kept at most: those read
    // or asked for since the last half of them was let go, and that half.
    // Once the newer half is full, the document calculated at the outermost
    // level is read without being kept: a whole-database step meets each
    // such document once, and keeping it would let go of the foods the
    // recipes met (which the step then reads without reading their rows
    // again).
    static constexpr size_t kRememberedIds = 32768;
    // The stored values, kept in a compact form, are bound by their bytes
    // too: a step keeps the values of every food its recipes hold (some
    // tens of thousands) until it meets them again.
    static constexpr size_t kRememberedOverrideIds = 4 * kRememberedIds;
    static constexpr size_t kRememberedOverrideBytes = size_t{48} << 20;
    template <typename Rows>
    struct ReadRows {
        ReadRows(size_t idBound, size_t byteBound) : ids(idBound), bytes(byteBound) {}
        size_t ids;
        size_t bytes;
        uint64_t generation = 0;
        std::unordered_map<int32_t, std::shared_ptr<const Rows>> byId;
        std::unordered_map<int32_t, std::shared_ptr<const Rows>> before;
        size_t byIdBytes = 0;  // of the rows in byId
        void Forget()
        {
            generation = 0;
            byId.clear();
            before.clear();
            byIdBytes = 0;
        }
    };
    template <typename Rows, typename Read>
    std::shared_ptr<const Rows> Remembered(ReadRows<Rows>& kept, DocCalcRows& cache, int32_t id,
                                                  bool outermost, Read read);

    DocCalcSource& Source() const;
    // Between two calculations of the outermost level, when no row found
    // before is read again: the record caches keep within their bound.
    void TrimCaches();
    class OutermostLevel;
    // The amount and unit of a quantity text for the food: a household
    // measure of the database becomes millilitres or grams, except a volume
    // measure whose weight the food's document holds (its "@" row, "@cup"),
    // which stays that measure of the food.
    void ParseAmount(const QString& foodKey, const QString& text, float& amount, QString& unit,
                     int16_t& errorCode) const;
    // The food's own row for the household volume measure, "@" + its name,
    // when the food is a document of the database that holds its weight;
    // empty otherwise.
    QString OwnVolumeMeasure(const QString& foodKey, const QString& unit) const;
    void ScaleToAmount(Composition& c, float amount, const QString& unit, const QString& freq) const;
    void CalcDocument(const CompositionRef& c, const QString& foodName, const QString& key,
                      const QString& amountText, QString unit, const QString& freq, QString& newFoodName,
                      QString& newFoodKey, int16_t& mapStatus, int16_t& errorCode, bool isBackground);
    // The amount of a document asked for, in the unit its calculation turns it into.
    struct DocumentAmount {
        float amount = 0.0f;
        QString unit;
        int16_t unitError = 0;
    };
    // The document's row by its key; null (the composition unknown, kNoFood) when it has none.
    std::shared_ptr<const DocumentRow> FindDocument(Composition& c, const QString& foodName, const QString& key,
                                                    int16_t& errorCode);
    // The steps that count one level of nesting: the unit, the items, the
    // yield and method, the overrides. False when the document ends there,
    // errorCode saying why.
    bool CalcNestedSteps(const DocumentRow& doc, int32_t id, const CompositionRef& c, const QString& foodName,
                         DocumentAmount& asked, int16_t& mapStatus, int16_t& errorCode, bool& waterOverridden,
                         bool isBackground);
    // False, the composition unknown at the fallback weight, when an item
    // failed or the background sum gave way to input.
    bool SumItemsOrFail(int32_t id, const CompositionRef& c, float fallbackWeight, int16_t& mapStatus,
                        int16_t& errorCode, bool isBackground);
    void ConvertUnit(const DocumentRow& doc, int32_t id, float& amount, QString& unit, int16_t& errorCode) const;
    void ApplyYieldAndMethod(const DocumentRow& doc, const CompositionRef& c, const QString& foodName,
                             float fallbackWeight, int16_t& mapStatus, int16_t& errorCode, bool isBackground);
    void SumDocumentItems(int32_t id, const CompositionRef& c, int16_t& errorCode, bool isBackground);
    float DocumentMeasureWeight(int32_t id, const QString& unit) const;
    void SetLabellingFields(const DocumentRow& doc, Composition& c) const;
    void ApplyLabelTransforms(Composition& c, const QString& foodKey);
    void ApplyOverrideMappings(int32_t docId, Composition& c, int32_t typeMask, bool onlyMapped,
                               bool ignoreIfDefined);
    void ApplyStoredOverrides(int32_t docId, Composition& c, bool& waterOverridden);
    static void WeightFix(Composition& c);
    static void SetAllUnknown(Composition& c, float weight);
    static float LookupPairValue(const QStringList& keys, const QStringList& values, const QString& key);
    static void SplitLeadingNumber(const QString& text, float& amount, QString& rest);
    bool InputPending(bool isBackground) const;

    // A document as its own steps left it: its row, its values, its
    // ingredient list, and how many levels of nesting its calculation went
    // below its own.
    struct Kept {
        std::shared_ptr<const DocumentRow> doc;
        std::shared_ptr<const Composition::ValueArray> values;
        std::shared_ptr<const IList::Frozen> list;
        int16_t height = 0;
        size_t bytes = 0;
    };
    // What the kept documents were calculated from besides their rows: the
    // five record caches' generations, the current catalogue, its enabled
    // nutrients and defaults (Composition::SumRulesVersion) and whether
    // ingredient data are generated.
    struct KeptFrom {
        std::array<uint64_t, 5> generations{};
        const void* catalogue = nullptr;
        uint64_t sumRules = 0;
        bool ingredientData = false;
    };
    // Bytes kept at most. A kept recipe of dozens of ingredients holds some
    // 10 to 40 KB: a step over 100,000 foods and 5,000 recipes nested four
    // deep keeps every recipe held in others in 55 MB of this, within its
    // memory.
    static constexpr size_t kKeptBytes = size_t{64} << 20;
    KeptFrom CurrentKeptFrom() const;
    // Whether what was kept rests on the rows held now.
    bool KeptStillHolds();
    bool KeepsNow(bool isBackground) const;
    void ForgetKept();
    // The kept document of that key for a calculation at this nesting; null
    // when there is none to take.
    const Kept* TakeKept(const QString& key, bool isBackground);
    void Keep(int32_t id, std::shared_ptr<const DocumentRow> doc, const Composition& c, int16_t height);
    class Reach;

    DocCalcSource* m_db = nullptr;
    int16_t m_nestingDepth = 0;
    // The deepest nesting the calculation under way reached.
    int16_t m_deepest = 0;
    bool m_inRun = false;
    KeptFrom m_keptFrom;
    std::unordered_map<int32_t, Kept> m_kept;
    std::unordered_map<int32_t, Kept> m_keptBefore;
    size_t m_keptBytes = 0;
    size_t m_keptBeforeBytes = 0;
    uint64_t m_keptTaken = 0;
    static constexpr size_t kNoByteBound = std::numeric_limits<size_t>::max();
    ReadRows<DocumentRow> m_documentRows{kRememberedIds, kNoByteBound};
    ReadRows<StoredOverrides> m_storedOverrides{kRememberedOverrideIds, kRememberedOverrideBytes};
    ReadRows<DocumentItems> m_documentItems{kRememberedIds, kNoByteBound};
};
