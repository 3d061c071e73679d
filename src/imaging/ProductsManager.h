#pragma once
// The batch updater of the imaging project database: it cleans the NIP
// values keyed from the products' photos, recomputes every product's
// declared nutrients, nutrient profiling score and traffic lights (which
// the phone apps show shoppers), and holds the salt ranking, the count of
// healthier alternatives, two product-name clean-ups and the rebuild of
// the products from their photo groups.
//
// One object per run: the caller creates it, hands it the open project
// database by Init and runs one operation. The manager has no window: it
// shows the shared progress window while it runs and asks nothing itself.
//
// Failures: an error ends the running operation and reaches the caller. The
// two operations that visit every NIP row or every product commit every
// 1000 rows; on an error the open batch is rolled back, so the batches
// committed before it stay and no row is left half written. Each step of
// the rebuild from photo groups is one transaction: a step that fails
// leaves its table as it was. The progress window is hidden either way.
// Rows that break the reference data's rules (a food group's category or V
// points, a NIP row's nutrient id) are left out of the scores and named in
// one message at the end of the score update.
//
// Definitions by topic: ProductsManager.cpp (lookups, batches, the copy
// helpers), ProductsManagerNips.cpp (NIP value clean-up),
// ProductsManagerScores.cpp (scores and traffic lights),
// ProductsManagerRankings.cpp (salt ranking, healthier alternatives),
// ProductsManagerPhotoGroups.cpp (products from photo groups),
// ProductsManagerNames.cpp (product name clean-up).

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

class DocumentClass;
class MyDatabase;
class MyRecordset;
class TextDictionary;

class ProductsManager {
public:
    // Rows visited between two commits of the batch updates.
    static constexpr int32_t kBatchSize = 1000;

    // ---- The operations, one per object ------------------------------------------
    // The NIP value clean-up of every ProductNIPs row.
    void UpdateProductsDatabase();
    // Every product's nutrient fields, less-than flags, profiling category,
    // score and points, and traffic lights, from its cleaned NIP rows and
    // its food group.
    void UpdateProductsShelfscanData();
    // A dense ranking of the products by salt, then saturated fat.
    void UpdateSodaraScores();
    // The project database the operations work on; before anything else.
    void Init(std::shared_ptr<MyDatabase> db);
    // Title-cases the product names and splits a brand written before a "/" off them.
    void UpdateProductNamesCaps();
    // Puts the special words' preferred forms into product and brand names
    // and marks names with a repeated word or a number for checking.
    void UpdateProductNamesAbbreviations();
    // For each product, how many products of its food group are healthier
    // under each of three models.
    void UpdateNumberHealthyAlternativesPerProduct();

    // ---- The rebuild of the products from their photos ----------------------------
    // Nothing in the program runs it: the workstation keeps its products
    // itself. Run in this order the steps replace every product and every
    // product NIP row; a product's id is its photo group's id.
    // Groups the photos into runs by GTIN in the order they were taken.
    void UpdatePhotoGroupings();
    // One product per photo group, field by field the last value its photos carry.
    void GenerateProducts();
    // Each product's NIP rows: those of the lowest-numbered photo of its
    // group that has any.
    void GenerateProductNips();

    // ---- The steps the operations are made of -------------------------------------
    void FixNipNutrientValues();
    // Reads one keyed value: a plain number with a point, a word for none,
    // a "less than" or "<" bound, a "max", an amount and a unit. value is
    // -32 when the text cannot be read.
    static void ParseNipValue(const QString& text, float& value, QString& unit, bool& lessThan);
    // The stored value of a keyed text for the nutrient: parsed, then put
    // into the catalogue's unit for protein, fat, saturated fat and
    // carbohydrate (g), sodium (mg) and energy (kJ; kcal converted); a unit
    // that does not fit the nutrient makes it unknown (-32).
    static float NipValue(int32_t nutrientId, const QString& text, bool& lessThan);
    // The average calcium of each food group's approved products.
    void LoadAverageCalcium(TextDictionary& lookup);
    // The average fibre (below 100 g) of each food group's approved
    // products that are not concentrates, and of those that are.
    void LoadAverageFibre(TextDictionary& notConcentrates, TextDictionary& concentrates);
    // The products of the product's food group that are healthier under
    // model 1 (a lower score), 2 (and no light higher) or 3 (less saturated
    // fat and sodium, rank and lights no higher).
    int32_t CountHealthierChoices(int32_t productId, int model);
    // A new lookup (keys without regard to case) of a query's or table's
    // first column as text and its second column; fewer than two columns,
    // or a key met twice, is an error.
    void LoadLookup(TextDictionary& lookup, const QString& source);

    // The name clean-ups, row by row. Caps: "$_" removed, the brand the text
    // before a "/", every "/" a blank, double blanks halved, title case.
    static void CapsName(const QString& keyed, QString& name, QString& brand);
    // Abbreviations: the special words put in; true when the name needs a
    // person's check (a word repeated, a word that is a number).
    static bool AbbreviateName(QString& name, QString& brand, const TextDictionary& startWords,
                               const TextDictionary& otherWords);

    // Copy a field's text into a document's named value, or into a field of
    // a second record that is being edited, when the text is not empty and
    // differs from the target's (case ignored); changed is set when it did.
    static void CopyTextToDocument(MyRecordset& record, const QString& fieldName, DocumentClass& document,
                                   const QString& valueName, bool& changed);
    static void CopyTextToField(MyRecordset& record, const QString& fieldName, MyRecordset& target,
                                const QString& targetField, bool& changed);

    // What the last score update left out, each named: food groups whose
    // reference data breaks its rules, NIP rows of a negative nutrient id.
    const QStringList& LeftOut() const { return m_leftOut; }
    // The heading of the message that names them.
    static const QString kLeftOutHeading;

private:
    MyDatabase& Db() const;

    std::shared_ptr<MyDatabase> m_db;
    QStringList m_leftOut;
};
