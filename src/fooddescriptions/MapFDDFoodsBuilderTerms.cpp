// The matching terms, the food-name index of a data source and the
// normalising of a description before it is split into terms.

#include "fooddescriptions/MapFDDFoodsBuilder.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/kvsdrv.h"
#include "db/AccessFileConverter.h"
#include "db/TableRows.h"

#include <QDir>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

const QString kAnyText = QStringLiteral("*");
// The folder of the program's own where it installs the matching-terms files.
const QString kShippedTermsFolder = QStringLiteral("Databases");

QString Folded(const QString& text)
{
    return text.toCaseFolded();
}

// The key of a priority level in the term tree: the whole number the text
// holds, and 1 for a text that holds none.
QString LevelKey(const QString& priority)
{
    // A single digit, as most levels are, is its own key.
    if (priority.size() == 1 && priority[0] >= u'0' && priority[0] <= u'9')
        return priority;
    bool ok = false;
    const qlonglong level = priority.trimmed().toLongLong(&ok);
    return ok ? QString::number(level) : QStringLiteral("1");
}

// A Yes/No value as the file holds it: a Boolean, a number or a text.
bool IsYes(const QVariant& value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        return GlobalX::SameText(text, QStringLiteral("Yes")) || GlobalX::SameText(text, QStringLiteral("True")) ||
               text == QLatin1String("-1") || text == QLatin1String("1");
    }
    return value.toDouble() != 0;
}

bool StartsWithText(const QString& text, const QString& start)
{
    return text.startsWith(start, Qt::CaseInsensitive);
}

}  // namespace

// ---- The matching terms ----------------------------------------------------------------------

QString MapFDDFoodsBuilder::MatchingTermsFilePath(const QString& folder) const
{
    QString name = QStringLiteral("FDDMatchingTerms.MDB");
    if (m_db && m_db->IsPastrel(QString()))
        name = QStringLiteral("PastrelFDDMatchingTerms.MDB");
    else if (m_db && m_db->IsVollarn(QString()))
        name = QStringLiteral("VollarnFDDMatchingTerms.MDB");
    else if (m_db && m_db->IsCarrow(QString()))
        return QString();
    return QDir(folder).filePath(name);
}

MapFDDFoodsBuilder::TermDictionary& MapFDDFoodsBuilder::TermNode(const QString& source, const QString& priority,
                                                             const QString& keyword)
{
    const QString& sourceKey = source.isEmpty() ? kAnyText : source;
    const QString& keywordKey = keyword.isEmpty() ? kAnyText : keyword;
    return m_termTree[Folded(sourceKey)][LevelKey(priority)][Folded(keywordKey)];
}

void MapFDDFoodsBuilder::AddMatchingTerm(const QString& source, const QString& priority, const QString& keyword,
                                         const QString& term, const QString& synonym)
{
    AddSynonym(TermNode(source, priority, keyword), term, synonym);
}

void MapFDDFoodsBuilder::AddSynonym(TermDictionary& terms, const QString& term, const QString& synonym)
{
    QString& list = terms[Folded(term)];
    list += synonym;
    list += QLatin1Char(';');
}

const MapFDDFoodsBuilder::TermDictionary* MapFDDFoodsBuilder::GetTermDictionary(const QString& source,
                                                                                const QString& priority,
                                                                                const QString& keyword) const
{
    const auto bySource = m_termTree.constFind(Folded(source));
    if (bySource == m_termTree.cend())
        return nullptr;
    const auto byLevel = bySource->constFind(priority);
    if (byLevel == bySource->cend())
        return nullptr;
    const auto byKeyword = byLevel->constFind(Folded(keyword));
    return byKeyword == byLevel->cend() ? nullptr : &*byKeyword;
}

QString MapFDDFoodsBuilder::SynonymList(const QString& source, const QString& priority, const QString& keyword,
                                        const QString& term) const
{
    const TermDictionary* terms = GetTermDictionary(source, priority, keyword);
    if (!terms)
        return QString();
    const auto found = terms->constFind(Folded(term));
    return found == terms->cend() ? QString() : *found;
}

void MapFDDFoodsBuilder::LoadMatchingTerms()
{
    DebugMod::Proc trace(28201001);
    m_termTree.clear();
    m_substitutions.clear();
    m_substitutionIndex.clear();
    m_termsLoaded = true;
    const QString folder = MainModule::SettingsFile().value(QStringLiteral("MapFDDTermsPath"));
    // A file found nowhere is named where the user would put it, the first place looked.
    const QString first =
        MatchingTermsFilePath(folder.isEmpty() && m_db ? GlobalX::GetParentFolderPath(m_db->databasepath()) : folder);
    QString path = first;
    bool exists = GlobalX::FileExists(path);
    // The archive is asked for only when the database's folder has no file.
    if (!exists && folder.isEmpty() && m_db) {
        const QString archive = Win32API::GetSetting(QStringLiteral("FDDBuilder"), QStringLiteral("MatchingTermsArchive"),
                                                     GlobalX::GetAppFolder() + QLatin1Char('/') + kShippedTermsFolder);
        if (!archive.isEmpty()) {
            path = MatchingTermsFilePath(archive);
            exists = GlobalX::FileExists(path);
        }
    }
    if (!exists) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Database file cannot be found: ") + first, QString(), QString());
        return;
    }
    // A file that does not read is named; the matching goes on without
    // terms rather than without the window.
    if (!Err::Trap([this, &path] {
            // One statement reads the rows, each field by its place.
            enum Column { kSource, kTerm, kPriority, kSynonyms, kKeyword, kReversible };
            TableRows rows(AccessFileConverter::OpenablePath(path), QStringLiteral("FDDMatchingTerms"),
                           {QStringLiteral("Source"), QStringLiteral("Term"), QStringLiteral("Priority"),
                            QStringLiteral("Synonyms"), QStringLiteral("Keyword"), QStringLiteral("Reversible")});
            while (rows.Next()) {
                const QString term = rows.Text(kTerm);
                const QString synonyms = rows.Text(kSynonyms);
                TermDictionary& terms = TermNode(rows.Text(kSource), rows.Text(kPriority), rows.Text(kKeyword));
                if (!synonyms.isEmpty()) {
                    AddSynonym(terms, term, synonyms);
                    // An empty Reversible reads as No.
                    if (IsYes(rows.Value(kReversible)))
                        AddSynonym(terms, synonyms, term);
                } else {
                    AddSynonym(terms, term, QString());
                }
                if (synonyms.contains(QLatin1Char(',')) || term.contains(QLatin1Char(','))) {
                    const QString folded = Folded(term);
                    if (!m_substitutionIndex.contains(folded)) {
                        m_substitutionIndex.insert(folded, static_cast<int>(m_substitutions.size()));
                        m_substitutions.append({term, synonyms});
                    }
                }
            }
        })) {
        const Err::Info error = Err::Current();
        m_termTree.clear();
        m_substitutions.clear();
        m_substitutionIndex.clear();
        GlobalX::ShowErrorWithDetail(QStringLiteral("The matching terms cannot be read from ") + path, QString(),
                                     error.description + QStringLiteral("\n\nThe foods are matched without them."));
    }
}

// ---- The food-name index -------------------------------------------------------------------------

namespace {

uint64_t Load8(const unsigned char* at)
{
    uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

uint64_t Mix(uint64_t hash, uint64_t word)
{
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 32);
}

// Whether the n code units at a and b are the same, eight bytes at a time.
[[gnu::always_inline]] inline bool SameUnits(const QChar* a, const QChar* b, qsizetype n)
{
    const size_t size = static_cast<size_t>(n) * sizeof(QChar);
    if (size < sizeof(uint64_t)) {
        for (qsizetype i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (size_t at = 0; at + sizeof(uint64_t) < size; at += sizeof(uint64_t))
        if (Load8(x + at) != Load8(y + at))
            return false;
    return Load8(x + size - sizeof(uint64_t)) == Load8(y + size - sizeof(uint64_t));
}

// The comma parts of a text as views of it; n parts for n - 1 commas.
template <class Each>
void ForEachPart(QStringView text, Each&& each)
{
    const QChar* begin = text.data();
    const QChar* end = begin + text.size();
    int32_t i = 0;
    const QChar* start = begin;
    for (const QChar* at = begin;; ++at) {
        if (at == end || at->unicode() == u',') {
            each(QStringView(start, at - start), i++);
            if (at == end)
                return;
            start = at + 1;
        }
    }
}

// A part of more than two words whose second word is "in" or "with" is
// also indexed as its first word and as the rest ("Tuna" and "in brine").
bool ConnectedWords(QStringView part, QStringView& firstWord, QStringView& restWords)
{
    const QChar* begin = part.data();
    const QChar* end = begin + part.size();
    const QChar* first = std::find(begin, end, QLatin1Char(' '));
    if (first == end)
        return false;
    const QChar* second = std::find(first + 1, end, QLatin1Char(' '));
    if (second == end)
        return false;
    const QStringView word(first + 1, second - first - 1);
    const bool in = word.size() == 2 && word[0] == u'i' && word[1] == u'n';
    const bool with = word.size() == 4 && word[0] == u'w' && word[1] == u'i' && word[2] == u't' && word[3] == u'h';
    if (!in && !with)
        return false;
    firstWord = QStringView(begin, first - begin);
    restWords = QStringView(first + 1, end - first - 1);
    return true;
}

QStringView TrimmedBlanks(QStringView text)
{
    const QChar* begin = text.data();
    const QChar* end = begin + text.size();
    while (begin != end && begin->isSpace())
        ++begin;
    while (end != begin && (end - 1)->isSpace())
        --end;
    return QStringView(begin, end - begin);
}

}  // namespace

[[gnu::always_inline]] inline uint32_t MapFDDFoodsBuilder::FoodNameIndex::HashOf(QStringView text)
{
    // Eight bytes at a time, the last eight overlapping those before them:
    // a name's terms are short and every term of every name is hashed.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = static_cast<size_t>(text.size()) * sizeof(QChar);
    uint64_t hash = Mix(0, size);
    if (size >= sizeof(uint64_t)) {
        for (size_t at = 0; at + sizeof(uint64_t) < size; at += sizeof(uint64_t))
            hash = Mix(hash, Load8(bytes + at));
        hash = Mix(hash, Load8(bytes + size - sizeof(uint64_t)));
    } else {
        uint64_t word = 0;
        for (const QChar c : text)
            word = (word << 16) | c.unicode();
        hash = Mix(hash, word);
    }
    return static_cast<uint32_t>(hash);
}

[[gnu::always_inline]] inline size_t MapFDDFoodsBuilder::FoodNameIndex::Probe(const Slots& table,
                                                                             const std::vector<QStringView>& texts,
                                                                             QStringView text, uint32_t hash)
{
    const Slot* slots = table.slots.data();
    const size_t mask = table.mask;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.term < 0)
            return i;
        if (slot.hash == hash) {
            const QStringView stored = texts[static_cast<size_t>(slot.term)];
            if (stored.size() == text.size() && SameUnits(stored.data(), text.data(), text.size()))
                return i;
        }
    }
}

void MapFDDFoodsBuilder::FoodNameIndex::Reserve(size_t terms)
{
    // At most half full, so that a probe meets an empty slot soon.
    size_t size = std::max<size_t>(1024, m_slots.slots.size());
    while (size < terms * 2)
        size *= 2;
    if (size > m_slots.slots.size())
        Rehash(m_slots, size);
}

void MapFDDFoodsBuilder::FoodNameIndex::Rehash(Slots& table, size_t size)
{
    std::vector<Slot> slots(size, Slot{0, -1});
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : table.slots)
        if (slot.term >= 0) {
            size_t i = slot.hash & mask;
            while (slots[i].term >= 0)
                i = (i + 1) & mask;
            slots[i] = slot;
        }
    table.slots.swap(slots);
    table.mask = table.slots.size() - 1;
    table.room = table.slots.size() / 2;
}

[[gnu::always_inline]] inline int32_t MapFDDFoodsBuilder::FoodNameIndex::FindOrAddTerm(QStringView text, uint32_t hash)
{
    // Grown before the probe, so that the empty slot it ends on takes a new
    // term.
    if (m_slots.terms >= m_slots.room) [[unlikely]]
        Rehash(m_slots, std::max<size_t>(1024, m_slots.slots.size() * 2));
    const size_t i = Probe(m_slots, m_texts, text, hash);
    if (m_slots.slots[i].term >= 0)
        return m_slots.slots[i].term;
    const int32_t term = static_cast<int32_t>(m_texts.size());
    m_texts.push_back(Store(text));
    m_terms.push_back({});
    m_slots.slots[i] = {hash, term};
    ++m_slots.terms;
    return term;
}

MapFDDFoodsBuilder::PostingSpan MapFDDFoodsBuilder::FoodNameIndex::Find(const QString& term) const
{
    if (term.isEmpty() || m_offsets.empty())
        return {};
    const QString folded = Folded(term);
    const uint32_t hash = HashOf(folded);
    if (folded.contains(QLatin1Char(','))) {
        IndexWholeNames();
        const int32_t found = m_wholeSlots.slots[Probe(m_wholeSlots, m_wholeTexts, folded, hash)].term;
        if (found < 0)
            return {};
        const Posting* all = m_wholePostings.get();
        return {all + m_wholeOffsets[static_cast<size_t>(found)], all + m_wholeOffsets[static_cast<size_t>(found) + 1]};
    }
    if (m_slots.slots.empty())
        return {};
    const int32_t found = m_slots.slots[Probe(m_slots, m_texts, folded, hash)].term;
    if (found < 0)
        return {};
    const Posting* all = m_postings.get();
    return {all + m_offsets[static_cast<size_t>(found)], all + m_offsets[static_cast<size_t>(found) + 1]};
}

int MapFDDFoodsBuilder::FoodNameIndex::TermCount() const
{
    IndexWholeNames();
    return static_cast<int>(m_texts.size() + m_wholeTexts.size());
}

QStringView MapFDDFoodsBuilder::FoodNameIndex::Store(QStringView text) const
{
    if (m_blockUsed + text.size() > kBlock || m_blocks.empty()) {
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(static_cast<size_t>(std::max(kBlock, text.size()))));
        m_blockUsed = 0;
    }
    char16_t* at = m_blocks.back().get() + m_blockUsed;
    // An empty view may point nowhere, which memcpy may not be given.
    if (!text.isEmpty())
        std::memcpy(at, text.data(), static_cast<size_t>(text.size()) * sizeof(QChar));
    m_blockUsed += text.size();
    return QStringView(at, text.size());
}

void MapFDDFoodsBuilder::FoodNameIndex::Add(QStringView foldedTerm, int32_t food, int32_t position)
{
    AddTerm(FindOrAddTerm(foldedTerm, HashOf(foldedTerm)), food, position);
}

[[gnu::always_inline]] inline void MapFDDFoodsBuilder::FoodNameIndex::AddTerm(int32_t term, int32_t food, int32_t position)
{
    // The foods come in order: a term met again for the food it was last
    // recorded for keeps its first position.
    TermFoods& foods = m_terms[static_cast<size_t>(term)];
    if (foods.last == food)
        return;
    foods.last = food;
    ++foods.count;
    m_entries.push_back({term, {food, position}});
}

[[gnu::always_inline]] inline const MapFDDFoodsBuilder::FoodNameIndex::PartTerms&
MapFDDFoodsBuilder::FoodNameIndex::PartOf(int32_t term)
{
    const auto at = static_cast<size_t>(term);
    if (at < m_partTerms.size() && m_partTerms[at].known) [[likely]]
        return m_partTerms[at];
    LearnPart(term);
    return m_partTerms[at];
}

void MapFDDFoodsBuilder::FoodNameIndex::LearnPart(int32_t term)
{
    // The words are terms as soon as the part is: they are added with it.
    const QStringView part = m_texts[static_cast<size_t>(term)];
    QStringView first;
    QStringView rest;
    int32_t firstWord = -1;
    int32_t restWords = -1;
    if (ConnectedWords(part, first, rest)) {
        firstWord = FindOrAddTerm(first, HashOf(first));
        restWords = FindOrAddTerm(rest, HashOf(rest));
    }
    const QStringView piece = TrimmedBlanks(part);
    // Most parts are among the first terms; a part met late makes room up
    // to its own number.
    const auto at = static_cast<size_t>(term);
    if (m_partTerms.size() <= at)
        m_partTerms.resize(std::max(at + 1, m_partTerms.size() * 2));
    PartTerms& as = m_partTerms[at];
    as.known = true;
    as.firstWord = firstWord;
    as.restWords = restWords;
    as.trimmed = !piece.isEmpty() && piece.size() != part.size() ? PartTerms::kLater : -1;
}

[[gnu::always_inline]] inline int32_t MapFDDFoodsBuilder::FoodNameIndex::TrimmedTerm(int32_t part)
{
    int32_t trimmed = m_partTerms[static_cast<size_t>(part)].trimmed;
    if (trimmed == PartTerms::kLater) [[unlikely]] {
        const QStringView piece = TrimmedBlanks(m_texts[static_cast<size_t>(part)]);
        trimmed = FindOrAddTerm(piece, HashOf(piece));
        m_partTerms[static_cast<size_t>(part)].trimmed = trimmed;
    }
    return trimmed;
}

void MapFDDFoodsBuilder::FoodNameIndex::Freeze()
{
    const size_t terms = m_texts.size();
    m_offsets.resize(terms + 1);
    m_offsets[0] = 0;
    for (size_t t = 0; t < terms; ++t)
        m_offsets[t + 1] = m_offsets[t] + m_terms[t].count;
    m_postings = std::make_unique_for_overwrite<Posting[]>(m_offsets[terms]);
    // The entries came food by food, so each term's foods stay in order.
    for (size_t t = 0; t < terms; ++t)
        m_terms[t].count = m_offsets[t];
    for (const Entry& entry : m_entries)
        m_postings[m_terms[static_cast<size_t>(entry.term)].count++] = entry.posting;
    std::vector<Entry>().swap(m_entries);
    std::vector<TermFoods>().swap(m_terms);
    std::vector<PartTerms>().swap(m_partTerms);
}

int32_t MapFDDFoodsBuilder::FoodNameIndex::PartCount(int32_t food) const
{
    return food >= 0 && food < static_cast<int32_t>(m_parts.size()) ? m_parts[static_cast<size_t>(food)] : 1;
}

namespace {

// What an ASCII character is to a name: most are letters, folded by the
// table; those from kComma on need a look of their own.
enum CharKind : uint8_t { kLetter, kBlank, kComma, kPlus, kSeparator };

struct AsciiTable {
    char16_t folded[128];
    CharKind kind[128];
};

constexpr AsciiTable MakeAsciiTable()
{
    AsciiTable table{};
    for (char16_t c = 0; c < 128; ++c) {
        table.folded[c] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        table.kind[c] = kLetter;
    }
    table.kind[u' '] = kBlank;
    table.kind[u','] = kComma;
    table.kind[u'+'] = kPlus;
    for (const char16_t c : {u'~', u'/', u'(', u')', u'-'})
        table.kind[c] = kSeparator;
    return table;
}

constexpr AsciiTable kAscii = MakeAsciiTable();

// What one pass over a name gives: the name folded, into a buffer reused
// from name to name; where its commas stand; whether it is a food the index
// leaves out (",dk", ",other", "+", ",;"); whether it holds a character that
// separates or joins terms too ("~/()" and "-"). The name without its
// blanks is made from the folded name when it is asked for.
struct NameShape {
    std::vector<char16_t> folded;
    std::vector<char16_t> squeezed;
    std::vector<qsizetype> commas;
    qsizetype size = 0;
    bool excluded = false;
    bool separators = false;

    QStringView Folded() const { return QStringView(folded.data(), size); }
    int32_t Parts() const { return static_cast<int32_t>(commas.size()) + 1; }
    // The comma part i, 0 <= i < Parts().
    QStringView Part(size_t i) const
    {
        const qsizetype start = i == 0 ? 0 : commas[i - 1] + 1;
        const qsizetype end = i == commas.size() ? size : commas[i];
        return QStringView(folded.data() + start, end - start);
    }
    // The folded name without its blanks.
    QStringView Squeezed()
    {
        squeezed.resize(static_cast<size_t>(size));
        const auto last = std::remove_copy(folded.data(), folded.data() + size, squeezed.data(), u' ');
        return QStringView(squeezed.data(), last - squeezed.data());
    }
    // Room for a name of n units.
    void Fit(qsizetype n)
    {
        if (folded.size() < static_cast<size_t>(n))
            folded.resize(static_cast<size_t>(n));
        size = n;
    }
};

bool FollowedBy(const char16_t* at, const char16_t* end, const char* text)
{
    for (; *text; ++text, ++at)
        if (at == end || *at != static_cast<char16_t>(*text))
            return false;
    return true;
}

// One pass over the name, eight units at a time where the processor can.
void ShapeName(const QString& name, NameShape& shape)
{
    const qsizetype n = name.size();
    shape.Fit(n);
    shape.commas.clear();
    shape.excluded = false;
    shape.separators = false;
    char16_t* folded = shape.folded.data();
    const auto* in = reinterpret_cast<const char16_t*>(name.constData());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight code units at a time while they are ASCII: the letters folded
    // and the commas, pluses and separators found in one go.
    const __m128i beyondAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, beyondAscii), zero)) != 0xFFFF)
            break;
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16('A' - 1)),
                                            _mm_cmplt_epi16(units, _mm_set1_epi16('Z' + 1)));
        const __m128i lower = _mm_add_epi16(units, _mm_and_si128(upper, _mm_set1_epi16(32)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(folded + i), lower);
        const auto is = [&units](char16_t c) { return _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(c))); };
        for (int commas = _mm_movemask_epi8(is(u',')) & 0x5555; commas; commas &= commas - 1)
            shape.commas.push_back(i + std::countr_zero(static_cast<unsigned>(commas)) / 2);
        if (_mm_movemask_epi8(is(u'+')))
            shape.excluded = true;
        if (_mm_movemask_epi8(
                _mm_or_si128(_mm_or_si128(_mm_or_si128(is(u'~'), is(u'/')), _mm_or_si128(is(u'('), is(u')'))), is(u'-'))))
            shape.separators = true;
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = in[i];
        if (c >= 0x80) [[unlikely]]
            break;
        folded[i] = kAscii.folded[c];
        const CharKind kind = kAscii.kind[c];
        if (kind >= kComma) [[unlikely]] {
            if (kind == kComma)
                shape.commas.push_back(i);
            else if (kind == kPlus)
                shape.excluded = true;
            else
                shape.separators = true;
        }
    }
    if (i < n) {
        // Letters beyond ASCII fold by Qt's rules, and none of them folds to
        // a blank, a comma, a plus or a separator.
        const QString foldedName = name.toCaseFolded();
        const qsizetype size = foldedName.size();
        shape.Fit(size);
        folded = shape.folded.data();
        std::copy(foldedName.utf16(), foldedName.utf16() + size, folded);
        shape.commas.clear();
        for (qsizetype j = 0; j < size; ++j) {
            const char16_t c = folded[j];
            if (c == u',')
                shape.commas.push_back(j);
            else if (c == u'+')
                shape.excluded = true;
            else if (c < 0x80 && kAscii.kind[c] == kSeparator)
                shape.separators = true;
        }
    }
    const char16_t* end = folded + shape.size;
    for (const qsizetype comma : shape.commas) {
        const char16_t* after = folded + comma + 1;
        if (after == end)
            continue;
        if ((*after == u';') || (*after == u'd' && FollowedBy(after, end, "dk")) ||
            (*after == u'o' && FollowedBy(after, end, "other")))
            shape.excluded = true;
    }
}

}  // namespace

MapFDDFoodsBuilder::FoodNameIndex MapFDDFoodsBuilder::BuildFoodNameIndex(kvsdrv& driver)
{
    DebugMod::Proc trace(28201002);
    FoodNameIndex index;
    const int32_t count = std::max(0, driver.Count());
    const QString sourceName = Folded(driver.name());
    const size_t foods = static_cast<size_t>(count);
    index.m_parts.assign(foods, 1);
    index.m_entries.reserve(foods * 8);
    // The parts and words the names share are a few hundred or thousand;
    // most names of more than one part are whole names of their own.
    index.Reserve(1024);
    index.m_texts.reserve(2048);
    index.m_terms.reserve(2048);
    index.m_wholeFoods.reserve(foods);
    // The first food loads the file when it is not loaded yet; the names
    // and flags are then read in place.
    if (count > 0)
        driver.IsHidden1(0);
    const KvsContents& contents = std::as_const(driver).Contents();
    const auto inPlace = static_cast<int32_t>(std::min<size_t>(contents.foodNames.size(), contents.foodFlags.size()));
    // The names are kept for the whole names: the driver's own list when it
    // holds them all, else a list made of them.
    const bool allInPlace = inPlace >= count;
    if (allInPlace)
        index.m_names = contents.foodNames;
    else
        index.m_names.reserve(count);
    NameShape shape;
    QString fetched;  // a name the driver holds elsewhere than in place
    QString replaced;
    std::vector<std::pair<int32_t, int32_t>> trimmed;  // part terms to add trimmed, by part
    for (int32_t f = 0; f < count; ++f) {
        const size_t at = static_cast<size_t>(f);
        const bool here = f < inPlace;
        const QString& text = here ? contents.foodNames[f] : (fetched = driver.FoodNames(f));
        if (!allInPlace)
            index.m_names.append(text);
        ShapeName(text, shape);
        const QStringView name = shape.Folded();
        const int32_t parts = shape.Parts();
        index.m_parts[at] = parts;
        if (shape.excluded || (here ? contents.foodFlags[at].IsHidden() : driver.IsHidden1(f)))
            continue;
        const bool sameAsSource = name == QStringView(sourceName);
        // The parts as written, their words around "in" and "with", then the
        // name without blanks, then the parts trimmed: a term met again for
        // the same food keeps the first position recorded. A part's words
        // and its trimmed text depend on its text alone, so they are worked
        // out once for each distinct part.
        trimmed.clear();
        for (int32_t i = 0; i < parts; ++i) {
            const QStringView part = shape.Part(static_cast<size_t>(i));
            const int32_t term = index.FindOrAddTerm(part, FoodNameIndex::HashOf(part));
            index.AddTerm(term, f, i);
            const FoodNameIndex::PartTerms& as = index.PartOf(term);
            if (as.firstWord >= 0) {
                index.AddTerm(as.firstWord, f, i);
                index.AddTerm(as.restWords, f, i);
            }
            // A part with no blanks around it is in the index already.
            if (!shape.separators && !sameAsSource && as.trimmed != -1)
                trimmed.emplace_back(term, i);
        }
        if (parts > 1) {
            index.m_wholeFoods.push_back(f);
        } else {
            const QStringView squeezedName = shape.Squeezed();
            index.AddTerm(index.FindOrAddTerm(squeezedName, FoodNameIndex::HashOf(squeezedName)), f, parts);
        }
        for (const auto& [term, i] : trimmed)
            index.AddTerm(index.TrimmedTerm(term), f, i);
        if (!shape.separators)
            continue;
        // Brackets, slashes and tildes separate terms too, and a hyphen
        // joins words as a blank does.
        replaced = name.toString();
        for (const QChar c : {QLatin1Char('~'), QLatin1Char('/'), QLatin1Char('('), QLatin1Char(')')})
            replaced.replace(c, QLatin1Char(','));
        replaced.replace(QLatin1Char('-'), QLatin1Char(' '));
        if (replaced == sourceName)
            continue;
        ForEachPart(replaced, [&](QStringView piece, int32_t j) {
            const QStringView term = TrimmedBlanks(piece);
            if (!term.isEmpty())
                index.Add(term, f, j);
        });
    }
    index.Freeze();
    return index;
}

void MapFDDFoodsBuilder::FoodNameIndex::IndexWholeNames() const
{
    if (m_wholeIndexed)
        return;
    m_wholeIndexed = true;
    // The names are shaped again as the build shaped them. Each food has one
    // whole name and they come by food, so each text's foods are laid out in
    // order.
    size_t size = 1024;
    while (size < m_wholeFoods.size() * 2)
        size *= 2;
    Rehash(m_wholeSlots, size);
    NameShape shape;
    std::vector<int32_t> textOf(m_wholeFoods.size());
    std::vector<uint32_t> counts;
    for (size_t n = 0; n < m_wholeFoods.size(); ++n) {
        ShapeName(m_names[m_wholeFoods[n]], shape);
        const QStringView text = shape.Squeezed();
        const uint32_t hash = HashOf(text);
        Slot& slot = m_wholeSlots.slots[Probe(m_wholeSlots, m_wholeTexts, text, hash)];
        if (slot.term < 0) {
            slot = {hash, static_cast<int32_t>(m_wholeTexts.size())};
            m_wholeTexts.push_back(Store(text));
            counts.push_back(0);
            ++m_wholeSlots.terms;
        }
        textOf[n] = slot.term;
        ++counts[static_cast<size_t>(slot.term)];
    }
    m_wholeOffsets.assign(counts.size() + 1, 0);
    for (size_t t = 0; t < counts.size(); ++t)
        m_wholeOffsets[t + 1] = m_wholeOffsets[t] + counts[t];
    m_wholePostings = std::make_unique_for_overwrite<Posting[]>(m_wholeOffsets.back());
    for (size_t t = 0; t < counts.size(); ++t)
        counts[t] = m_wholeOffsets[t];
    for (size_t n = 0; n < m_wholeFoods.size(); ++n) {
        const int32_t food = m_wholeFoods[n];
        m_wholePostings[counts[static_cast<size_t>(textOf[n])]++] = {food, m_parts[static_cast<size_t>(food)]};
    }
}

// ---- Normalising and dropping -----------------------------------------------------------------

QString MapFDDFoodsBuilder::NormaliseDescription(const QString& description)
{
    QString text = GlobalX::ReplaceText(description, QStringLiteral("_"), QStringLiteral(" "));
    if (StartsWithText(text, QStringLiteral("fish,fresh,")))
        text = GlobalX::ReplaceText(text, QStringLiteral("fish,fresh,"), QStringLiteral("fish,"));
    // A carton is packaging, wherever the term stands after the keyword, the
    // last place included.
    if ((text + QLatin1Char(',')).contains(QLatin1String("carton,"), Qt::CaseInsensitive)) {
        const QString withComma = GlobalX::ReplaceText(text + QLatin1Char(','), QStringLiteral(",carton,"), QStringLiteral(","));
        text = withComma.chopped(1);
    }
    const int portion = text.indexOf(QLatin1String(",<"));
    if (portion >= 0)
        text = text.left(portion);
    const int plus = text.indexOf(QLatin1String(",+"));
    if (plus >= 0)
        text = text.left(plus);
    QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return text;
    bool emptied = false;
    for (int i = 0; i < parts.size(); ++i)
        for (int j = 0; j < parts.size(); ++j) {
            if (i == j || parts[i].isEmpty() || parts[j].isEmpty())
                continue;
            if (StartsWithText(parts[i], parts[j])) {
                parts[j].clear();
                emptied = true;
            } else if (StartsWithText(parts[j], parts[i])) {
                parts[i].clear();
                emptied = true;
            }
        }
    for (QString& part : parts)
        if (StartsWithText(part, QStringLiteral("other(")) || StartsWithText(part, QStringLiteral("other "))) {
            part.clear();
            emptied = true;
        }
    if (!emptied)
        return text;
    text = GlobalX::ReplaceText(parts.join(QLatin1Char(',')), QStringLiteral(",,"), QStringLiteral(","));
    if (text.startsWith(QLatin1Char(',')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

QString MapFDDFoodsBuilder::DropIgnorableTerms(const QString& description, const kvsdrv& driver) const
{
    const QStringList parts = description.split(QLatin1Char(','));
    const TermDictionary* terms = GetTermDictionary(driver.Abbrev(), QString::number(priority), parts.first());
    QStringList kept;
    for (const QString& part : parts) {
        bool droppable = false;
        if (terms) {
            const auto found = terms->constFind(Folded(part));
            if (found != terms->cend()) {
                const int last = found->lastIndexOf(QLatin1Char(';'));
                droppable = last >= 0 && found->left(last).split(QLatin1Char(';')).contains(QString());
            }
        }
        if (!droppable)
            kept << part;
    }
    return kept.join(QLatin1Char(','));
}

QString MapFDDFoodsBuilder::SwapFirstTwoWords(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    if (words.size() < 2)
        return text;
    words.swapItemsAt(0, 1);
    return words.join(QLatin1Char(' '));
}

QString MapFDDFoodsBuilder::CommaPart(const QString& text, int32_t n)
{
    if (!text.contains(QLatin1Char(',')))
        return text;
    const QStringList parts = text.split(QLatin1Char(','));
    return n >= 0 && n < parts.size() ? parts[n] : QString();
}

QString MapFDDFoodsBuilder::GuardConnectingWords(const QString& text)
{
    if (!text.contains(QLatin1Char(' ')))
        return text;
    QString guarded = QString(text).replace(QLatin1Char(' '), QLatin1Char('#'));
    const std::pair<const char*, const char*> words[] = {{",not#", ",not "}, {"#not#", " not "}, {"#&#", " & "},
                                                         {"#and#", " and "}, {"#or#", " or "},   {"#for#", " for "},
                                                         {"#in#", " in "}};
    for (const auto& [from, to] : words)
        guarded = GlobalX::ReplaceText(guarded, QLatin1String(from), QLatin1String(to));
    return guarded.remove(QLatin1Char('#'));
}
