#pragma once
// The ingredient list of a composition, and the labelling fields of the
// ingredient that the composition stands for.
//
// Every composition owns one list: its fields say how the composition is
// declared on a label (type, declaration name and group, additive code and
// class, compound-ingredient texts, reconstitution ratio), and its entries
// are the ingredients put into the composition, each itself a composition
// with a list of its own, so the list is a tree. The tree is built by the
// calculation (every Composition::Add files the added composition here),
// which is why this class sits with the compositions and not with the label
// that writes statements from it.
//
// Entries are filed under their declaration key and merged when keys are
// equal without regard to case; positions are 0-based in filing order.

#include "core/TextDictionary.h"
#include "nutrition/Composition.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class IList
{
public:
    // Ingredient types.
    static constexpr int32_t kNotSet = -1;
    static constexpr int32_t kAdditive = 1;
    static constexpr int32_t kProcessingAid = 2;
    static constexpr int32_t kInedibleComponent = 3;
    static constexpr int32_t kSimpleIngredient = 4;
    static constexpr int32_t kSubRecipe = 5;
    static constexpr int32_t kCompoundFromIngredients = 6;
    static constexpr int32_t kCompoundFromOverrides = 7;
    static constexpr int32_t kReconstituted = 8;
    static constexpr int32_t kDeclarationGroupEntry = 9;
    static constexpr int32_t kAdditiveClassEntry = 10;

    IList() { Reset(); }
    ~IList();
    IList(const IList&) = delete;
    IList& operator=(const IList&) = delete;

    // ---- The labelling fields of the ingredient ------------------------------
    int32_t IngredientType() const { return m_fields.ingredientType; }
    void SetIngredientType(int32_t v) { m_fields.ingredientType = v; }
    const QString& DeclarationName() const { return m_fields.declarationName; }
    void SetDeclarationName(const QString& v) { m_fields.declarationName = v; }
    const QString& DeclarationGroup() const { return m_fields.declarationGroup; }
    void SetDeclarationGroup(const QString& v) { m_fields.declarationGroup = v; }
    const QString& AdditiveCode() const { return m_fields.additiveCode; }
    void SetAdditiveCode(const QString& v) { m_fields.additiveCode = v; }
    const QString& AdditiveClass() const { return m_fields.additiveClass; }
    void SetAdditiveClass(const QString& v) { m_fields.additiveClass = v; }
    const QString& CompoundIngredientListGE5() const { return m_fields.compoundGE5; }
    void SetCompoundIngredientListGE5(const QString& v) { m_fields.compoundGE5 = v; }
    const QString& CompoundIngredientListLT5() const { return m_fields.compoundLT5; }
    void SetCompoundIngredientListLT5(const QString& v) { m_fields.compoundLT5 = v; }
    float ReconstitutionRatio() const { return m_fields.reconstitutionRatio; }
    void SetReconstitutionRatio(float v) { m_fields.reconstitutionRatio = v; }
    // Set once a processing aid or inedible component was handed to the list;
    // nothing clears it.
    bool IsInedibleComponents() const { return m_isInedibleComponents; }
    // The six texts joined by "::"; a compound text for under 5 % of "-"
    // counts as empty. Type and ratio are not part of it.
    QString key() const;

    // ---- Which fields an ingredient type declares --------------------------
    // Asked with an ingredient type 1 to 10. A type that is not set (-1) or
    // outside the types is a fault of the caller and ends the program
    // ("IL874873489" for -1, "IL874873487" for any other).
    // A declaration name: types 4 to 10.
    static bool ShowDN(int32_t type);
    // A declaration group: types 4, 6, 7 and 8.
    static bool ShowDG(int32_t type);
    // Compound-ingredient texts: types 7 and 8.
    static bool ShowCI(int32_t type);
    // A reconstitution ratio: type 8.
    static bool ShowRR(int32_t type);
    // An additive code and class: type 1.
    static bool ShowAdd(int32_t type);

    // ---- Entries --------------------------------------------------------------
    // While ingredient data are generated: files a simple ingredient holding
    // a copy of values under that name and group. weight is not read (the
    // weight is value 0).
    void Add(const QString& declarationName, const QString& declarationGroup, CalcFunctions::ConstValues values,
             float weight);
    // Files one ingredient: see the rules by type in IList.cpp.
    void AddIngredient(const CompositionRef& item);
    // Whether an entry is filed under the base name of iname.
    bool Exists(const QString& iname) const;
    bool exists2(const QString& key) const;
    // No entries, type -1, the six texts empty, ratio 0.
    void Reset();
    // No entries; the fields stay.
    void ClearIngredients();
    // Room for that many entries in all, for a sum of many rows (a food
    // record's): the entries and their index are not moved as they come.
    void Reserve(int32_t entries);
    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }
    // The entry itself at a 0-based position; outside the list raises error 9.
    const CompositionRef& ItemComposition(int32_t position) const;
    // The entry's declaration name.
    QString iname(int32_t position) const;
    // The entry's declaration group for the types that carry one (4, 6, 7,
    // 8), else "".
    QString IGroup(int32_t position) const;
    float iNutVal(int32_t position, int32_t id) const;
    // Coded sum of the entries' values of id, from the amount 0.
    float total(int32_t id) const;
    // Entries in descending comparable value of id; equal values keep their
    // order.
    void SortOn(int32_t id);
    // While ingredient data are generated: every entry scaled by the factor.
    void Mult(float factor);
    // This list becomes a deep copy of other: entries copied with their own
    // lists, and the fields (not the inedible flag).
    void Copy(const IList& other);

    // ---- A list kept as it stands ----------------------------------------------
    // What a list holds, made once and never changed: its fields and flag,
    // and each entry's key, fields, flag, values and own entries. Lists
    // made from it are what this one was to every reader of a list: the
    // values and ingredient-list fields of the tree. Nothing else of the
    // entries (labels, derivation codes, relationships) is kept.
    struct Frozen;
    // Null for a list like a new one: no entries, no fields, not inedible.
    // Works out the merges waiting first.
    std::shared_ptr<const Frozen> Freeze() const;
    // This list (new, empty) becomes what the kept one was.
    void Thaw(const Frozen& kept);
    // The bytes a kept list holds, its value blocks included.
    static size_t FrozenBytes(const Frozen& kept);

    // ---- The ingredient statement (IListListing.cpp) -------------------------
    // The entries by descending value of sortNut (0: weight), joined by ", ",
    // each followed by its own statement in brackets; a compound-ingredient
    // text of the list stands for its entries (the one for under 5 % only
    // while startPercent, the list's share of the food, is below 5). Water
    // under 5 %, processing aids and inedible components without an allergen
    // are left out, and so is an entry named parentName. An entry of unknown
    // share stands between "{?" and "?}"; an allergen-bearing entry is marked
    // for emphasis. The share of an entry named in characterising (case
    // ignored, a plural "s" allowed either way) follows its name unless
    // isShowPercent. Sorts this list and every list it visits.
    QString listing(int32_t sortNut, bool isShowPercent, const TextDictionary* characterising, float startPercent,
                    const QString& parentName);
    // The entry's declaration name followed by its own statement in
    // brackets (as the whole food, so its text for 5 % or more applies),
    // trimmed, with ", " between the parts of a list.
    QString iName2(int32_t position, const TextDictionary* characterising);
    // The names a label may call characterising: simple, compound,
    // reconstituted and group entries, and the entries of compound and group
    // entries, depth first by weight, each once (empty values).
    TextDictionary Listing3();
    // The declaration groups of the direct entries, each once, in order of
    // weight (empty values).
    TextDictionary LabelGroups();
    // The additive classes of the direct additive entries, each once, in
    // list order (the class as value).
    TextDictionary AdditiveClassNames() const;
    // An older form of the statement, kept for callers of that form: the
    // statement goes into statement and the result is empty; a compound text
    // used is also noted in used as "#" and the text, with the share. The
    // third argument is not read.
    QString Listing0(QString& statement, TextDictionary& used, const QVariant& unused, int32_t sortNut,
                     bool isShowPercent, const TextDictionary* characterising, float startPercent,
                     const QString& parentName);
    // A share as a label shows it: under 5 % to the nearest half, else
    // whole; the share becomes the value shown.
    static QString FormatIngredientPercent(float& share);

    // ---- Label transforms (IListTransforms.cpp) -------------------------------
    // Applied in this order before a statement is made: reconstitution,
    // grouping by the chosen declaration groups, additive grouping, single
    // compound ingredient.
    //
    // Each reconstituted ingredient of the tree takes up the water its ratio
    // asks for, at most what is still left of the water entries of its own
    // list and of the lists above it; the water entries give it up.
    void ApplyReconstitutedIngredientTransform();
    // The step for one list: waterLeft is the water still there to be taken
    // (this list's own and what the lists above left), waterUsed what this
    // list took and its water entries could not give.
    void ApplyReconstitutedIngredientTransform0(float& waterLeft, float& waterUsed);
    // ApplyGroupingTransformFor with every group name of groups, in order.
    void ApplyGroupingTransform(const TextDictionary& groups);
    // The direct entries declared in group (except one named as the group)
    // become the entries of one declaration group entry named group.
    void ApplyGroupingTransformFor(const QString& group);
    // Through the tree: the additives of each additive class become one
    // additive class entry named after the class.
    void ApplyAdditiveGroupingTransform();
    // Leaves first: a recipe or compound ingredient whose list holds one
    // compound ingredient takes over that ingredient's type and texts (for
    // one based on overrides) or its whole list (for one from ingredients).
    void ApplySingleCompoundIngredientTransform();
    // Coded sum of the weights of the water entries (named "water", without
    // entries of their own).
    float AvailableWater() const;
    // Takes amount of water from the water entries of the tree, in order; the
    // amount that could not be taken is written back.
    void RemoveWater(float& amount);
    // A ratio above 0 and known.
    bool IsReconstituted() const;
    bool IsGroup() const { return !m_fields.declarationGroup.isEmpty(); }
    // Empties the fields the list's own type does not declare; a ratio that
    // does not apply becomes unknown. A type not set changes nothing.
    void FixPropertiesBasedOnIngredientType();

    // The text in square brackets when there are any, else the text before
    // the first "," or "--", trimmed.
    static QString basename(const QString& name);
    // The ingredient groups of a document from their stored text: names
    // separated by ";", trimmed, empty ones dropped, each once without
    // regard to case; the name is its own value.
    static TextDictionary GroupNamesToDictionary(const QString& text);
    // The warning given for a stored ingredient type that is none of the
    // types, which is then taken as not set.
    static QString StoredTypeWarning(int32_t type, const QString& foodName);

    // Whether ingredient-statement data are generated: set by the database
    // when it opens (its "GenISData" setting) and by the options dialog.
    static bool GenISDataOn();
    static void SetGenISDataOn(bool on);

    // Adds every merge still waiting in any list into its entry. Called
    // before anything that the sum of two vectors depends on changes: the
    // current catalogue, its enabled nutrients, the default energy and
    // carbohydrate ids.
    static void SettleAllPending();

private:
    // The list's own compound-ingredient text at that share, or "".
    QString CompoundText(float startPercent) const;
    void CollectDeclarationNames(TextDictionary& names);

    struct Fields {
        int32_t ingredientType = kNotSet;
        QString declarationName;
        QString declarationGroup;
        QString additiveCode;
        QString additiveClass;
        QString compoundGE5;
        QString compoundLT5;
        float reconstitutionRatio = 0.0f;
    };

    // Keys are compared without regard to case. Each entry keeps the folded
    // hash of its key, made from the fields without joining them; the text
    // of a key is made only when two hashes meet or the entry's copy is
    // made. A calculation files ingredients of many names, whose keys are
    // then never compared.
    static size_t FoldInto(size_t h, QStringView text) noexcept;
    static size_t FoldedHash(QStringView text) noexcept { return FoldInto(0, text); }
    static size_t KeyHash(const Fields& f) noexcept;
    // The six texts joined by "::" (see key()).
    static QString KeyOf(const Fields& f);
    // The same key, compared text by text: equal texts are equal keys.
    static bool SameKeyFields(const Fields& a, const Fields& b);

    // An entry is the copy of the filed item, made when the entry is first
    // read: until then it holds what the copy would be made of (the shared
    // value block, the item's fields, and the item itself while the
    // relationships list collects). A calculation files every ingredient and
    // only a label reads the entries, so most copies are never made.
    struct Entry {
        size_t hash = 0;  // FoldedHash of the key
        // The key's text, made from fields when first needed; empty until
        // then (a key is never empty).
        mutable QString key;
        mutable CompositionRef composition;
        mutable std::shared_ptr<const Composition::ValueArray> values;
        mutable Fields fields;
        mutable CompositionRef related;
    };
    const CompositionRef& Made(const Entry& e) const;
    void MakeAll() const;

    void ApplyAdditiveGroupingTransformFor(const QString& additiveClass);
    // Moves the direct entries that joins picks into one new entry of type
    // (9 or 10) named name, filed when it holds anything.
    void GroupEntries(const QString& name, int32_t type, const std::function<bool(const Fields&)>& joins);
    static bool IsWaterEntry(const Entry& e);
    // The fields of an entry, and whether it holds entries, without making
    // its copy: the transforms pass over most entries only to look.
    static const Fields& FieldsOf(const Entry& e);
    static bool HasEntries(const Entry& e);
    void RemoveAt(int32_t position);

    void AddIngredientsOf(const Composition& item);
    void AddScaledIngredients(const IList& subList, float w);
    bool HasKeyOf(const IList& other) const;
    static const QString& KeyText(const Entry& e);
    void Append(Entry&& entry);
    // The position of the entry filed under the key of fields (hash is its
    // KeyHash), or under the key text; -1 when there is none.
    int32_t PositionOf(size_t hash, const Fields& fields) const;
    int32_t PositionOf(size_t hash, const QString& text) const;
    // Files the entry at position in the index; an entry of the same key
    // filed before gives way to it.
    void Index(int32_t position);
    void Reindex();
    size_t FirstSlot(size_t hash) const;
    void SettlePending() const;
    void DropPending();

    Fields m_fields;
    bool m_isInedibleComponents = false;

    std::vector<Entry> m_entries;
    // Open addressing over the entries' hashes: position + 1 per used slot,
    // 0 for a free one; the size a power of two, at least twice Count.
    std::vector<int32_t> m_index;

    // Ingredients merged into an entry whose sum has not been made yet, in
    // the order they came. A calculation files every ingredient but only a
    // label reads the entries, so the second sum of each vector waits until
    // the list is read. The value block is shared, not copied: an item that
    // is written later gets a block of its own, so the sum is of the values
    // as they were filed.
    struct PendingMerge {
        int32_t position;
        std::shared_ptr<const Composition::ValueArray> values;
    };
    mutable std::vector<PendingMerge> m_pending;
};
