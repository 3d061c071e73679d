#pragma once
// The matching engine of the food description mapping window: for one food
// description of a survey's food description database ("bread,wholemeal,
// toasted", the food keyword first) it finds the reference foods of the
// survey's reference data sources whose names carry the same terms,
// forgiving plurals, word forms and the synonyms of a matching-terms table,
// scores each candidate and sorts them into the best, the other good and the
// weak matches. The best matches become the description's default mappings,
// so they decide the nutrient values of every respondent who said it.
//
// Everything a match needs is prepared once per Init: the matching terms
// (synonyms, droppable terms and multi-term substitutions, by data source,
// priority level and keyword) and a food-name index per data source (term
// -> the foods whose name holds it, with the comma part it stands in). A
// match is then dictionary lookups and a count per food; the counters are
// sized to each data source's food count when the index is built and are
// cleared food by food after a run, so matching one description allocates
// nothing that grows with the number of descriptions matched.
//
// Every text key (terms, sources, keywords) compares without regard to
// case; the result lists keep the order in which the matches were found.

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class DBClass;
class QListWidget;
class kvsdrv;

class MapFDDFoodsBuilder {
public:
    // Food key -> match text, in the order added; keys compare exactly.
    class MatchList {
    public:
        int Count() const { return static_cast<int>(m_keys.size()); }
        bool Exists(const QString& key) const { return m_index.contains(key); }
        const QStringList& Keys() const { return m_keys; }
        QString Item(const QString& key) const;
        void Add(const QString& key, const QString& text);
        void Clear();

    private:
        QStringList m_keys;
        QStringList m_items;
        QHash<QString, int> m_index;
    };

    // One food of an index entry: its place in the data source and the comma
    // part of its name the term stands in.
    struct Posting {
        int32_t food;
        int32_t position;
    };
    using Postings = std::vector<Posting>;  // by food, each food once
    // The foods of one indexed term, by food.
    struct PostingSpan {
        const Posting* first = nullptr;
        const Posting* last = nullptr;
        const Posting* begin() const { return first; }
        const Posting* end() const { return last; }
        bool empty() const { return first == last; }
        size_t size() const { return static_cast<size_t>(last - first); }
    };

    // The food-name index of one data source, built food by food and then
    // frozen. Its terms are kept once each, folded, in blocks of text that
    // never move; a name is folded once and its terms are looked up as parts
    // of it, so only a term met for the first time is copied, and what a
    // part gives besides itself (its words around "in" and "with", its text
    // trimmed of blanks) is worked out once for each distinct part. A term
    // met again for the same food is dropped as it is added, so freezing
    // only lays the foods of all terms out in one array, each term's in food
    // order.
    //
    // A name of more than one part is also indexed whole, without blanks
    // ("beans,green(cooked)"). A description's terms never hold a comma, so
    // matching never looks those up: the index keeps the names (the
    // driver's list, shared) and the foods that have a whole name, and makes
    // their table on the first lookup of a term with a comma. An index is
    // therefore used by one thread at a time.
    class FoodNameIndex {
    public:
        // The foods of the term; empty when the term is empty or not indexed.
        PostingSpan Find(const QString& term) const;
        int TermCount() const;
        // The number of comma parts of the food's name.
        int32_t PartCount(int32_t food) const;

    private:
        friend class MapFDDFoodsBuilder;
        struct Entry {
            int32_t term;
            Posting posting;
        };
        // An open-addressed table of term numbers by the terms' hashes.
        struct Slot {
            uint32_t hash;
            int32_t term;  // -1 for an empty slot
        };
        struct Slots {
            std::vector<Slot> slots;
            size_t mask = 0;  // the slots less one: a hash's first slot
            size_t room = 0;  // the terms the slots take before they grow
            size_t terms = 0;
        };
        static uint32_t HashOf(QStringView text);
        // The slot of the text among the terms of the table, or the empty
        // slot where it would go.
        static size_t Probe(const Slots& table, const std::vector<QStringView>& texts, QStringView text, uint32_t hash);
        // The number of the term (one without a comma), which is added when
        // it is new.
        int32_t FindOrAddTerm(QStringView text, uint32_t hash);
        // Room for that many terms without a rehash.
        void Reserve(size_t terms);
        static void Rehash(Slots& table, size_t slots);
        // A copy of the text in the blocks; the table of the whole names
        // adds its texts there when it is made.
        QStringView Store(QStringView text) const;
        // Records the food under the folded term unless it is there already:
        // the first position stays. Foods are added in increasing order.
        void Add(QStringView foldedTerm, int32_t food, int32_t position);
        // Sorts what Add recorded into the lookup; Add is done then.
        void Freeze();
        // The table of the whole names, made on the first call.
        void IndexWholeNames() const;
        // While building, by term: the last food recorded and the number of
        // foods (while freezing, where the term's next posting goes). Every
        // term added to a food touches these, so they are kept apart from
        // what only a part needs.
        struct TermFoods {
            int32_t last = -1;
            uint32_t count = 0;
        };
        // The terms a term gives as a comma part of a name, worked out the
        // first time it is one.
        struct PartTerms {
            // The trimmed text differs from the part and is not empty; it
            // becomes a term when it is first added.
            static constexpr int32_t kLater = -2;
            bool known = false;
            int32_t firstWord = -1;  // the words around "in" or "with", or -1
            int32_t restWords = -1;
            int32_t trimmed = -1;  // the part trimmed of blanks, kLater, or -1 when there is none to add
        };
        // Records the food under the term unless it is there already.
        void AddTerm(int32_t term, int32_t food, int32_t position);
        // What the term gives as a comma part, worked out on first use.
        const PartTerms& PartOf(int32_t term);
        void LearnPart(int32_t term);
        // The term of the part trimmed of blanks, -1 when it has none.
        int32_t TrimmedTerm(int32_t part);

        static constexpr qsizetype kBlock = 1 << 16;
        mutable std::vector<std::unique_ptr<char16_t[]>> m_blocks;
        mutable qsizetype m_blockUsed = kBlock;
        Slots m_slots;
        std::vector<QStringView> m_texts;  // by term number
        std::vector<Entry> m_entries;  // what Add recorded, while building
        std::vector<TermFoods> m_terms;
        std::vector<PartTerms> m_partTerms;  // by term, up to the last part's number
        std::vector<uint32_t> m_offsets;  // term -> its first posting; one more at the end
        std::unique_ptr<Posting[]> m_postings;  // by term, as m_offsets says
        std::vector<int32_t> m_parts;
        QStringList m_names;  // by food
        std::vector<int32_t> m_wholeFoods;  // the foods indexed by their whole name, in order
        // The whole names' table, laid out as the terms' are; the position
        // of a whole name is its food's number of parts.
        mutable bool m_wholeIndexed = false;
        mutable Slots m_wholeSlots;
        mutable std::vector<QStringView> m_wholeTexts;
        mutable std::vector<uint32_t> m_wholeOffsets;
        mutable std::unique_ptr<Posting[]> m_wholePostings;
    };

    struct Substitution {
        QString term;
        QString replacement;
    };

    MapFDDFoodsBuilder();
    ~MapFDDFoodsBuilder();
    MapFDDFoodsBuilder(const MapFDDFoodsBuilder&) = delete;
    MapFDDFoodsBuilder& operator=(const MapFDDFoodsBuilder&) = delete;

    // ---- Settings of a match (set before ProcessFoodDescription) -------------------
    // The highest priority level of matching terms whose synonyms are used,
    // and the one level whose droppable terms are dropped.
    int32_t priority = 1;
    // Whether single-term synonyms are used.
    bool AllowTermSubs = true;

    // ---- The results of the last description ---------------------------------------
    MatchList Matches1;   // every good match
    MatchList Matches1A;  // the best of them
    MatchList Matches1B;  // the good matches that are not best
    MatchList Matches2;   // nothing adds to it; it counts towards the weak cap
    MatchList Matches3;   // weak matches, at most kMaxWeakMatches
    static constexpr int kMaxWeakMatches = 200;
    // The most matched terms seen for a key of Matches1.
    int32_t MatchCount(const QString& key) const { return m_matchCounts.value(key, 0); }

    // ---- Set-up, lists and clearing (MapFDDFoodsBuilder.cpp) ----------------------
    // Binds the engine to the open survey database: loads the matching terms
    // and indexes the reference data sources (30, 31 unless the database is a
    // Pastrel or Carrow one, 20, 6 and 5, the USDA Standard Reference the
    // program ships). Any other database is refused with "invalid
    // database."; the reference sources that are not installed are left out
    // and named by their ids in one message when tellMissingSources; a
    // window that refreshes tells them only once.
    void Init(std::shared_ptr<DBClass> db, bool tellMissingSources = true);
    // The food descriptions (DocType 1) of the folder of that name.
    int32_t CountFoodDescriptions(const QString& folder) const;
    std::shared_ptr<DBClass> Database() const { return m_db; }
    // Fills the list with the descriptions of the folder "Foods" under the
    // filter ("All", "Not Mapped", "User Mapped", "Default Mappings"; case
    // ignored): text the name, item data the document id. startch is not
    // used. Without IsShowIfBasedOn only descriptions not based on another
    // document are listed.
    void LoadFoodDescriptions(const QString& startch, QListWidget* List, const QString& Filter, bool IsShowIfBasedOn);
    // Asks, then deletes the default mappings of the descriptions of the
    // folders from 100 up; the user mappings stay.
    void ClearAllDefaultMappings();
    // The ids of the reference data sources, in preference order.
    QList<int32_t> DataSourceIds() const;
    // The position of the data source in the preference order; -1 when it
    // is not one of them.
    int32_t DataSourcePreference(int32_t dataSourceId) const;
    // Not called by any operation: whether the document has DocFoods rows,
    // and the SeqNo after its last row (0 for none).
    static bool HasDocFoods(DBClass& db, int32_t id);
    static int32_t NextDocFoodSeqNo(DBClass& db, int32_t id);

    // ---- Matching terms, index and normalising (MapFDDFoodsBuilderTerms.cpp) ------
    // Fills the term tree and the multi-term substitutions anew from the
    // matching-terms file: in the folder "MapFDDTermsPath" of kv.ini names,
    // else beside the database, else in the archive folder that the setting
    // "MatchingTermsArchive" of section "FDDBuilder" names, by default the
    // program's own "Databases" folder, where it installs the terms files of
    // its study kinds. A missing file is named and the matching goes on
    // without terms.
    void LoadMatchingTerms();
    // The matching-terms file of the open database in the folder; "" for a
    // Carrow database, which has none.
    QString MatchingTermsFilePath(const QString& folder) const;
    void AddMatchingTerm(const QString& source, const QString& priority, const QString& keyword, const QString& term,
                         const QString& synonym);
    // The synonym list of a term at one node of the term tree ("a;b;"; ";"
    // for a droppable term); a null text when the node or the term is absent.
    QString SynonymList(const QString& source, const QString& priority, const QString& keyword,
                        const QString& term) const;
    const QList<Substitution>& MultiTermSubstitutions() const { return m_substitutions; }
    static FoodNameIndex BuildFoodNameIndex(kvsdrv& driver);
    static QString NormaliseDescription(const QString& description);
    // The description without the terms that the driver's own rows at the
    // priority level mark droppable for its keyword.
    QString DropIgnorableTerms(const QString& description, const kvsdrv& driver) const;
    static QString SwapFirstTwoWords(const QString& text);
    // Not called by any operation: the n-th comma part, and the text without
    // blanks but those around the connecting words.
    static QString CommaPart(const QString& text, int32_t n);
    static QString GuardConnectingWords(const QString& text);

    // ---- Matching (MapFDDFoodsBuilderMatch.cpp) --------------------------------------
    // Matches one description and leaves the results in the lists. A
    // description that is empty once normalised, or once its droppable terms
    // are dropped, matches nothing in that data source.
    void ProcessFoodDescription(const QString& description);
    // The score of a food with matched of terms terms matched, whose name has
    // parts comma parts and whose food term stands in part position (99 for
    // none): 1 and 2 are good, 3 weak, above 3 out of reach.
    static int32_t Score(int32_t matched, int32_t terms, int32_t parts, int32_t position);
    static int32_t MinimumMatchedTerms(int32_t n);

private:
    // One reference data source: its driver, its index and the counters of
    // a run, one per food, cleared food by food after each run.
    struct Source {
        static constexpr int32_t kNoPosition = 99;
        std::shared_ptr<kvsdrv> driver;
        int32_t id = 0;
        QString abbrev;
        FoodNameIndex index;
        std::vector<int32_t> counts;
        std::vector<int32_t> positions;
        std::vector<int32_t> touched;
        // The " -> " text of a food's map-to key, worked out on first use.
        std::vector<QString> mapToTexts;
        std::vector<bool> mapToKnown;
    };
    using TermDictionary = QHash<QString, QString>;  // folded term -> synonym list

    // The terms of the node of the term tree, made when it is new: an empty
    // source or keyword is "*", a priority that is no whole number 1.
    TermDictionary& TermNode(const QString& source, const QString& priority, const QString& keyword);
    static void AddSynonym(TermDictionary& terms, const QString& term, const QString& synonym);
    const TermDictionary* GetTermDictionary(const QString& source, const QString& priority, const QString& keyword) const;
    void MatchDescription(const QString& description, Source& source);
    void ScoreDescription(const QString& description, Source& source);
    Postings FindTermMatches(const QString& term, const Source& source, const QString& firstTerm,
                             const QString& description) const;
    Postings LookupTermForms(const QString& term, const Source& source) const;
    Postings LookupTermNumberForms(const QString& term, const Source& source) const;
    void AddSynonymMatches(Postings& target, const QString& term, const QString& sourceKey, int32_t level,
                           const QString& keyword, const Source& source, const QString& description) const;
    void ApplyMultiTermSubstitutions(const QString& description, Source& source);
    static bool ContainsTermSequence(const QString& description, const QString& key);
    static void MergeMatches(Postings& target, PostingSpan source);
    static void MergeMatches(Postings& target, const Postings& source);
    QString MatchText(Source& source, int32_t food, int32_t matched, const QString& description);
    void ChooseBestMatches();
    // The survey-database check of Init and of the list: false after the
    // message.
    bool IsSurveyDatabase() const;

    std::shared_ptr<DBClass> m_db;
    // source -> priority -> keyword -> terms, keys folded.
    QHash<QString, QHash<QString, QHash<QString, TermDictionary>>> m_termTree;
    bool m_termsLoaded = false;
    QList<Substitution> m_substitutions;
    QHash<QString, int> m_substitutionIndex;  // folded term -> entry
    std::vector<std::unique_ptr<Source>> m_sources;
    QHash<QString, int32_t> m_matchCounts;
};
