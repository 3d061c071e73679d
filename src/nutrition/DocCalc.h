#pragma once
// Turns one food item (a food key, a quantity, a measure, a frequency) into
// a composition holding its values for that quantity. A food of a data
// source is calculated by the data sources; a stored document of the open
// database (food, recipe, food record, menu ...) is calculated here from
// its stored rows, each of its items again by this class, so recipes nest.
// Every row comes from the database's record caches: no query runs here.

#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "core/IdMap.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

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
    // A frequency that reads as no number of times ("rarely").
    static constexpr int16_t kInvalidFrequency = 7;
    static constexpr int16_t kUnknownUnit = 10;
    static constexpr int16_t kNoDensity = 11;
    static constexpr int16_t kCircular = 19;
    static constexpr int16_t kInterrupted = 96;
    // An ingredient whose values are to come from a food it is not yet
    // mapped to (one an outside program's synchronisation brought in).
    static constexpr int16_t kNotMapped = 97;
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
    // run begun. With wholeKept a document asked for whole is taken from
    // what was kept too, and kept for the recipes that hold it later, so
    // that each recipe is calculated once in the run: for a step that reads
    // only values and ingredient lists (the labels), which is all that a
    // kept document holds.
    //
    // A run's documents share reads of the file: each new read costs the
    // engine its locks and checks of the file, about as much as reading a
    // food's rows. A read goes on into the run's next document for a slice
    // of documents and time short enough that another program's write waits
    // for it no longer than for one recipe's calculation; the run's end, a
    // calculation that fails (its caller may tell the user and wait) and
    // one that raises an error end it.
    static constexpr int kRunReadDocuments = 64;
    static constexpr std::chrono::milliseconds kRunReadSlice{20};
    void BeginRun(bool wholeKept = false);
    void EndRun();
    bool InRun() const { return m_inRun; }
    // Of the run so far: the documents taken from what was kept, and the
    // bytes kept now.
    uint64_t KeptTaken() const { return m_keptTaken; }
    size_t KeptBytes() const { return m_keptBytes + m_keptBeforeBytes; }

    // ---- What the calculation reads of one document ----
    // A stored document's are read from the record caches; an open
    // document's are held in memory by its owner, which hands them over as
    // they are, so both are calculated by the same steps.
    //
    // The columns of its Documents row the steps read. Column names are
    // matched without regard to case; they are written in lower case
    // throughout because the caches fold the name of every cell read, and a
    // name already folded costs no copy on this hot path.
    struct DocumentRow {
        QString name;
        int16_t icon = 0;
        int16_t calcMethod = 0;
        QString mapTo;
        QString serveType;
        float serveValue = CalcFunctions::kUnknown;
        float volumeG = CalcFunctions::kUnknown;
        float volumeML = CalcFunctions::kUnknown;
        float ediblePortion = CalcFunctions::kUnknown;
        QString yieldType;
        QString moistureType;
        float yieldValue = CalcFunctions::kUnknown;
        float moisturePercent = CalcFunctions::kUnknown;
        QString ilistName;
        QString ilistGE5;
        QString ilistLT5;
        QString additiveClass;
        float reconstitutionRatio = CalcFunctions::kUnknown;
        QString declarationGroup;
        QString additiveCode;
        int32_t ingredientType = 0;
        bool doNotShow = false;
        QString foodGroup;

        DocumentRow() = default;
        DocumentRow(DocCalcRows& rows, int32_t r);
        // The columns of Documents the row is read from, in the order
        // Read asks for them.
        static const std::array<QString, 23>& Columns();
        // The row from its cells, asked for by their place in Columns():
        // cell gives each as a variant, text each text column's text (empty
        // for Null).
        template <typename Cell, typename Text>
        static DocumentRow Read(const Cell& cell, const Text& text);
        // What the row holds in memory, about.
        size_t Bytes() const;
    };
    // Its stored values (DocNutrients rows): the first row's nutrient and
    // amount (a first row of nutrient 0 holds the weight the others are
    // stored for), then every row that holds a value or a status, as the
    // value it gives (a status is the negative code).
    struct StoredOverrides {
        // A database calculation keeps the rows of tens of thousands of
        // foods: a row is its nutrient and value, and the few rows with a
        // note have it apart, by the row's place.
        struct Row {
            int32_t nutrient = 0;
            float value = CalcFunctions::kUnknown;
        };
        struct Note {
            size_t row = 0;  // in rows
            QString text;
        };
        int32_t firstNutrient = 0;
        bool firstValueIsNull = true;
        float firstAmount = CalcFunctions::kUnknown;
        std::vector<Row> rows;
        std::vector<Note> notes;

        StoredOverrides() = default;
        StoredOverrides(DocCalcRows& cache, int32_t first, int32_t last);
        // What the rows hold in memory, about.
        size_t Bytes() const;
    };
    // Its food rows (DocFoods rows, in order): the texts the calculation of
    // each item starts from, already trimmed.
    struct DocumentItems {
        // One DocFoods row's columns as text, Null as empty: what a stored
        // row gives and what an open document's row stores.
        struct StoredRow {
            QString day;
            QString foodDsId;
            QString foodId;
            QString qty;
            QString freq;
            QString retentionFactorId;
            QString compound;
        };
        struct Item {
            QString day;
            // The key CalcAmt is given: "source:food" for a food of a data
            // source, the document id otherwise.
            QString key;
            bool fromDataSource = false;
            bool isBlank = false;
            QString qty;
            QString freq;
            bool hasRetentionProfile = false;
            int32_t retentionProfileId = 0;
            bool isCompound = false;
        };
        std::vector<Item> items;

        DocumentItems() = default;
        DocumentItems(DocCalcRows& foods, int32_t first, int32_t last);

        // The item a row gives, for a stored and an open document alike:
        // day, quantity, frequency and profile trimmed; the key "source:food"
        // when the row names a data source, the food id otherwise; blank when
        // it names no quantity, food or frequency.
        static Item ItemOf(StoredRow row);
        // The row's food is set as a compound ingredient of the label: its
        // mark reads "TRUE", blanks around it and letter case aside.
        static bool IsCompoundMark(QStringView mark);
    };
    // One of its calculation methods for a group of nutrients
    // (DocOverrideMappings): the group's type, the method, the food mapped to.
    struct OverrideMapping {
        int32_t type = 0;
        int32_t method = 0;
        QString foodKey;
    };
    // A whole document held in memory.
    struct HeldDocument {
        // The id it is saved under (0 for none yet): its own household
        // measures are read by it.
        int32_t id = 0;
        DocumentRow row;
        DocumentItems items;
        StoredOverrides overrides;
        std::vector<OverrideMapping> mappings;
        // Its label groups, names each followed by ";".
        QString ingredientGroups;
    };

    // The analysis of a document held in memory, as CalcAmt gives that of
    // the same document stored, asked for whole ("100 %%"): its items
    // summed, then the steps below.
    void CalcHeldDocument(const CompositionRef& c, const HeldDocument& doc, int16_t& errorCode);
    // The steps after the items are summed into c, for a caller that sums
    // them itself: before the overrides (the yield and the calculation
    // method, the first groups' methods), then the overrides and what
    // follows them (the later groups' methods, derived values, moisture).
    // The caller may show the analysis between the two. Last the labelling
    // fields and the label's regrouping of the ingredient list.
    void ApplyStepsBeforeOverrides(const HeldDocument& doc, const CompositionRef& c, int16_t& errorCode);
    void ApplyOverridesAndMoisture(const HeldDocument& doc, const CompositionRef& c);
    void ApplyLabelling(const HeldDocument& doc, const CompositionRef& c);
    // The mapping rows of a stored document, read as the steps read them.
    std::vector<OverrideMapping> StoredMappings(int32_t docId) const;

    // Whose labelling fields are set. The analysis a document's window shows
    // keeps them as the document holds them, each tidied to its type. A
    // document calculated, stored or as a food item of another, declares
    // itself on the label: a type not chosen is worked out from its fields
    // and list, an additive goes by its code, and nothing is set while
    // ingredient-statement data are not generated.
    enum class Labelling { AsHeld, Declared };
    // The document's labelling fields on c's ingredient list; a list that
    // shows the document as one ingredient loses its entries.
    static void SetLabellingFields(const DocumentRow& doc, Composition& c, Labelling labelling);

private:
    // What the calculation read of one record cache, by document id, kept
    // while the cache holds the same rows (its generation): a food or recipe
    // that many recipes hold is read once, not once per recipe.
    // Of each kind, the documents whose rows are kept at most: those read
    // or asked for since the last half of them was let go, and that half.
    // In a run, or once the newer half is full, the document calculated at
    // the outermost level is read without being kept: a whole-database step
    // meets each such document once, and keeping it would let go of the
    // foods the recipes met (which the step then reads without reading
    // their rows again).
    static constexpr size_t kRememberedIds = 32768;
    // The stored values, kept in a compact form, and the documents' own
    // rows are bound by their bytes too: a step keeps them for every food
    // its recipes hold (some tens of thousands, 43,000 of 107,000 foods in
    // 5,000 recipes) until it meets them again, so that it reads no food
    // twice. Either half holds 55,000 foods of a hundred values.
    static constexpr size_t kRememberedOverrideIds = 4 * kRememberedIds;
    static constexpr size_t kRememberedOverrideBytes = size_t{96} << 20;
    static constexpr size_t kRememberedRowBytes = size_t{48} << 20;
    template <typename Rows>
    struct ReadRows {
        ReadRows(size_t idBound, size_t byteBound) : ids(idBound), bytes(byteBound) {}
        size_t ids;
        size_t bytes;
        uint64_t generation = 0;
        IdMap<std::shared_ptr<const Rows>> byId;
        IdMap<std::shared_ptr<const Rows>> before;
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
    struct RunRead {
        bool held = false;
        int documents = 0;
        std::chrono::steady_clock::time_point begun;
    };
    RunRead m_runRead;
    void EndRunRead();
    // The amount and unit of a quantity text for the food: a household
    // measure of the database becomes millilitres or grams, except a volume
    // measure whose weight the food's document holds (its "@" row, "@cup"),
    // which stays that measure of the food.
    void ParseAmount(const QString& foodKey, const QString& text, float& amount, QString& unit,
                     int16_t& errorCode) const;
    // The food's own measure of the household volume the unit names, when
    // the food is a document of the database that holds its weight: a row
    // named by the unit however it is spelled, with or without "@" ("@cup",
    // "@tbsp", the release's "tablespoon"), else the one row whose name the
    // unit begins as a word ("cup (8 fl oz)"); empty otherwise. A food's
    // own weighed measure is truer than the household volume times a
    // density worked out from one of its measures.
    QString OwnVolumeMeasure(const QString& foodKey, const QString& unit) const;
    // The rows of the document's measures in the measures cache, first to
    // last; first is -1 when it has none.
    std::pair<int32_t, int32_t> DocumentMeasureRows(int32_t id) const;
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
    // A food that cannot be found still weighs the grams typed for it (unknown when
    // none are), so the recipe's weight, serve and ingredient order count them.
    std::shared_ptr<const DocumentRow> FindDocument(Composition& c, const QString& foodName, const QString& key,
                                                    float typedGrams, int16_t& errorCode);
    // The steps that count one level of nesting: the unit, the items, the
    // yield and method, the overrides and moisture. False when the document
    // ends there, errorCode saying why.
    bool CalcNestedSteps(const DocumentRow& doc, int32_t id, const CompositionRef& c, const QString& foodName,
                         DocumentAmount& asked, int16_t& mapStatus, int16_t& errorCode, bool isBackground);
    static const StoredOverrides* HeldOverrides(const HeldDocument& doc);
    bool SumHeldItemsOrFail(const HeldDocument& doc, const CompositionRef& c, int16_t& mapStatus, int16_t& errorCode);
    // False, the composition unknown at the fallback weight, when an item
    // failed or the background sum gave way to input.
    bool SumItemsOrFail(int32_t id, const CompositionRef& c, float fallbackWeight, int16_t& mapStatus,
                        int16_t& errorCode, bool isBackground);
    void ConvertUnit(const DocumentRow& doc, int32_t id, float& amount, QString& unit, int16_t& errorCode) const;
    void ApplyYieldAndMethod(const DocumentRow& doc, const CompositionRef& c, const QString& foodName,
                             float fallbackWeight, int16_t& mapStatus, int16_t& errorCode, bool isBackground);
    void SumDocumentItems(int32_t id, const CompositionRef& c, int16_t& errorCode, bool isBackground);
    void SumItems(const DocumentItems* rows, const CompositionRef& c, int16_t& errorCode, bool isBackground);
    float DocumentMeasureWeight(int32_t id, const QString& unit) const;
    void ApplyLabelTransforms(Composition& c, const QString& foodKey);
    static void ApplyLabelGrouping(Composition& c, const QString& ingredientGroups);
    void ApplyOverrideMappings(const std::vector<OverrideMapping>& mappings, Composition& c, int32_t typeMask,
                               bool onlyMapped, bool ignoreIfDefined);
    std::shared_ptr<const StoredOverrides> StoredOverridesOf(int32_t docId);
    void ApplyOverrideRows(const StoredOverrides* stored, Composition& c, bool& waterOverridden);
    // A document's overrides and what follows them, stored or held alike:
    // the later groups' methods, its values derived, its moisture.
    void ApplyOverrideSteps(const DocumentRow& doc, const std::vector<OverrideMapping>& mappings,
                            const StoredOverrides* stored, Composition& c);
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
    // A run that keeps whole documents too (a labelling run, which
    // calculates its 5,000 products before it labels them) keeps every one
    // of them in this.
    static constexpr size_t kWholeKeptBytes = size_t{256} << 20;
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
    bool m_wholeKept = false;
    KeptFrom m_keptFrom;
    std::unordered_map<int32_t, Kept> m_kept;
    std::unordered_map<int32_t, Kept> m_keptBefore;
    size_t m_keptBytes = 0;
    size_t m_keptBeforeBytes = 0;
    uint64_t m_keptTaken = 0;
    static constexpr size_t kNoByteBound = std::numeric_limits<size_t>::max();
    ReadRows<DocumentRow> m_documentRows{kRememberedOverrideIds, kRememberedRowBytes};
    ReadRows<StoredOverrides> m_storedOverrides{kRememberedOverrideIds, kRememberedOverrideBytes};
    // What the last read of a cache's rows handed over made of the
    // documents it covered, by id (none for a document without rows), while
    // those rows keep their generation: a run reads the rows of the next
    // documents with the one it meets, straight into their own form.
    template <typename Rows>
    struct StreamedRows {
        uint64_t generation = 0;
        int64_t from = 0;
        int64_t end = 0;
        // In ascending order of the ids.
        std::vector<std::pair<int32_t, std::shared_ptr<const Rows>>> byId;
        // The ids from emptyFrom to before emptyEnd have no rows: a read
        // from an id of none found the next rows further on. Kept past the
        // reads after it (of the rows of the generation it was read in), so
        // that the recipes of a run, which keep no values of their own, are
        // not each read on to the same next food between the reads of the
        // foods they hold.
        uint64_t emptyGeneration = 0;
        int64_t emptyFrom = 0;
        int64_t emptyEnd = 0;
    };
    StreamedRows<StoredOverrides> m_streamedOverrides;
    // Room for the stored values of the document being read.
    std::vector<StoredOverrides::Row> m_streamedValues;
    StreamedRows<DocumentRow> m_streamedDocuments;
    // The document's rows from those read ahead, read with the next ids by
    // the taker makeTaker makes when none covers it; nullopt when the rows
    // cannot be read so.
    template <typename Rows, typename MakeTaker>
    static std::optional<std::shared_ptr<const Rows>> StreamedOf(StreamedRows<Rows>& streamed, DocCalcRows& cache,
                                                                 int32_t docId,
                                                                 const std::function<bool(int32_t)>& held,
                                                                 const MakeTaker& makeTaker);
    ReadRows<DocumentItems> m_documentItems{kRememberedIds, kNoByteBound};
    // Whether a nutrient id is a ratio of the catalogue (1 yes, 0 no, -1
    // not looked up yet): looked up once for each calculation of the
    // outermost level, not once for each override row.
    static constexpr size_t kRatioIds = 512;
    static constexpr std::array<int8_t, kRatioIds> UnknownRatios()
    {
        std::array<int8_t, kRatioIds> ids{};
        ids.fill(-1);
        return ids;
    }
    std::array<int8_t, kRatioIds> m_ratioIds = UnknownRatios();
    bool IsRatio(int32_t n);
};
