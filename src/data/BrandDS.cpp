#include "data/BrandDS.h"

#include "core/DebugMod.h"
#include "core/FolderFile.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/BinaryCodec.h"
#include "data/kvsdrv.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

const QString BrandDS::kSignature = QStringLiteral("Tarvo_DS_P");

namespace {

const QString kBrandsFile = QStringLiteral("brands file");

// "Brands" for ".../brands.kvp": the name read errors give the file.
QString BrandsDisplayName(const QString& path)
{
    const QString base = QFileInfo(GlobalX::FileSystemPath(path)).completeBaseName().toLower();
    return base.isEmpty() ? base : base.left(1).toUpper() + base.mid(1);
}

// The first two letters of a word (the whole of a shorter one), case-folded
// and packed with their count, compared without regard to case in one step.
uint64_t BrandWordPrefix(const QString& word)
{
    const qsizetype length = std::min<qsizetype>(word.size(), 2);
    uint64_t prefix = static_cast<uint64_t>(length) << 32;
    for (qsizetype i = 0; i < length; ++i)
        prefix |= static_cast<uint64_t>(word.at(i).toCaseFolded().unicode()) << (16 * i);
    return prefix;
}

// Words of up to four letters must match exactly; longer ones allow an edit
// for every five letters.
int BrandWordDistance(const QString& word)
{
    return word.size() >= 4 ? static_cast<int>(word.size() / 5) : 0;
}

}  // namespace

// Builds the word index one name at a time, finding each word by open
// addressing on a hash of its characters. A word of plain ASCII (every word
// of most brand files) is keyed by its bytes, sixteen of them in two
// numbers, and a name as the file stores it is split at its blanks eight
// bytes at a time, without being decoded; a word with other characters is
// keyed by its first eight UTF-16 units. A slot holds a word's first eight
// bytes, its length and its number, so that most words are found by
// comparing two numbers with one slot of a small table; what else is known
// of a word is kept by its number. Every word's characters are also kept
// one after another in a pool, for the longer ones.
class BrandDS::WordIndexBuilder
{
public:
    explicit WordIndexBuilder(qsizetype names)
    {
        m_tokenWord.reserve(static_cast<size_t>(names) * 3);
        m_tokenEnd.reserve(static_cast<size_t>(names));
        m_pool.reserve(65536);
    }

    // The words of the next brand's name (brand 0 first), split at every
    // single blank: two blanks in a row give an empty word. Each word is
    // counted once per brand.
    void Add(QStringView name)
    {
        const int32_t brand = m_brands++;
        if (name.isEmpty())
            return;
        const char16_t* chars = name.utf16();
        const char16_t* start = chars;
        const char16_t* end = chars + name.size();
        for (const char16_t* c = chars; c != end; ++c)
            if (*c == u' ') {
                CountChars(start, static_cast<uint32_t>(c - start), brand);
                start = c + 1;
            }
        CountChars(start, static_cast<uint32_t>(end - start), brand);
    }

    // The same for a name as its code-page bytes, lying in a buffer that
    // ends at bufferEnd. A name of plain ASCII is split as it lies.
    void AddBytes(const char* bytes, qsizetype size, const char* bufferEnd)
    {
        if (!IsPlain(bytes, size, bufferEnd)) {
            Add(BinaryReader::DecodeText(bytes, size));
            return;
        }
        const int32_t brand = m_brands++;
        if (size == 0)
            return;
        const char* start = bytes;
        for (qsizetype at = 0; at < size; at += 8)
            for (uint64_t blanks = BlankBytes(Chunk(bytes + at, size - at, bufferEnd)); blanks; blanks &= blanks - 1) {
                const char* blank = bytes + at + (std::countr_zero(blanks) >> 3);
                CountBytes(start, static_cast<uint32_t>(blank - start), brand, bufferEnd);
                start = blank + 1;
            }
        CountBytes(start, static_cast<uint32_t>(bytes + size - start), brand, bufferEnd);
    }

    // Lays each word's brands out in one shared array, in the order added.
    void Finish(BrandDS& source)
    {
        EndBrandsBefore(m_brands);
        const size_t words = m_words.size();
        std::vector<int32_t>& starts = source.m_wordBrandStart;
        starts.resize(words + 1);
        starts[0] = 0;
        for (size_t w = 0; w < words; ++w)
            starts[w + 1] = starts[w] + m_tallies[w].brands;
        std::vector<int32_t>& list = source.m_wordBrandList;
        list.resize(m_tokenWord.size());
        std::vector<int32_t> next(starts.begin(), starts.end() - 1);
        size_t t = 0;
        for (int32_t brand = 0; brand < static_cast<int32_t>(m_tokenEnd.size()); ++brand)
            for (; t < static_cast<size_t>(m_tokenEnd[static_cast<size_t>(brand)]); ++t)
                list[static_cast<size_t>(next[static_cast<size_t>(m_tokenWord[t])]++)] = brand;
        source.m_words = std::move(m_words);
        source.m_wordPrefixes = std::move(m_prefixes);
    }

private:
    // Bytes of a plain word kept in its key; longer words are also compared
    // with the pool.
    static constexpr uint32_t kKeyBytes = 16;
    // UTF-16 units of another word kept in its key.
    static constexpr uint32_t kKeyUnits = 8;
    // Marks the length of a word that is not plain ASCII: such a word never
    // equals a plain one.
    static constexpr uint32_t kWide = 0x80000000u;
    // Pads the last bytes of a name: neither a blank nor out of plain ASCII.
    static constexpr uint64_t kPad = 0x6161616161616161ull;
    static constexpr uint64_t kHighBits = 0x8080808080808080ull;
    static constexpr uint64_t kOnes = 0x0101010101010101ull;

    struct Slot {
        uint64_t key0 = 0;
        uint32_t length = 0;
        // The word's number + 1; 0: a free slot.
        uint32_t word = 0;
    };
    static_assert(sizeof(Slot) == 16);
    // The last brand counted for a word, and how many brands hold it.
    struct Tally {
        int32_t lastBrand = -1;
        int32_t brands = 0;
    };

    // The first count bytes at p (at most eight), the first in the lowest
    // byte, and pad's bytes after them. Reads eight bytes at once when the
    // buffer allows.
    static uint64_t Load(const char* p, qsizetype count, const char* bufferEnd, uint64_t pad)
    {
        if (count <= 0)
            return pad;
        if (bufferEnd - p >= 8) {
            const uint64_t value = qFromLittleEndian<uint64_t>(p);
            if (count >= 8)
                return value;
            const uint64_t kept = (uint64_t{1} << (8 * count)) - 1;
            return (value & kept) | (pad & ~kept);
        }
        uint64_t value = 0;
        for (qsizetype i = 0; i < 8; ++i)
            value |= (i < count ? static_cast<uint64_t>(static_cast<unsigned char>(p[i])) : (pad >> (8 * i)) & 0xFF)
                     << (8 * i);
        return value;
    }
    static uint64_t Chunk(const char* p, qsizetype left, const char* bufferEnd) { return Load(p, left, bufferEnd, kPad); }

    // Every byte from 1 to 127, eight at a time.
    static bool IsPlain(const char* bytes, qsizetype size, const char* bufferEnd)
    {
        uint64_t seen = 0;
        for (qsizetype at = 0; at < size; at += 8) {
            const uint64_t v = Chunk(bytes + at, size - at, bufferEnd);
            seen |= (v - kOnes) | v;
        }
        return (seen & kHighBits) == 0;
    }

    // 0x80 in every byte of v that is a blank, 0 in the others.
    static uint64_t BlankBytes(uint64_t v)
    {
        constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
        const uint64_t t = v ^ 0x2020202020202020ull;
        return ~(((t & kLow7) + kLow7) | t | kLow7);
    }

    static uint32_t Mix(uint64_t key0, uint64_t key1, uint64_t tail)
    {
        uint64_t hash = key0 * 0x9E3779B97F4A7C15ull ^ (key1 + tail) * 0xC2B2AE3D27D4EB4Full;
        hash ^= hash >> 29;
        return static_cast<uint32_t>(hash ^ (hash >> 32));
    }

    // Brand b's words begin: the brands before it are complete.
    void EndBrandsBefore(int32_t brand)
    {
        while (static_cast<int32_t>(m_tokenEnd.size()) < brand)
            m_tokenEnd.push_back(static_cast<int32_t>(m_tokenWord.size()));
    }

    // A plain word's bytes.
    void CountBytes(const char* word, uint32_t length, int32_t brand, const char* bufferEnd)
    {
        uint64_t key0;
        uint64_t key1;
        if (bufferEnd - word >= 16) {
            const uint64_t first = qFromLittleEndian<uint64_t>(word);
            const uint64_t second = qFromLittleEndian<uint64_t>(word + 8);
            key0 = length >= 8 ? first : first & ((uint64_t{1} << (8 * length)) - 1);
            key1 = length >= 16 ? second : length <= 8 ? 0 : second & ((uint64_t{1} << (8 * (length - 8))) - 1);
        } else {
            key0 = Load(word, length, bufferEnd, 0);
            key1 = length > 8 ? Load(word + 8, length - 8, bufferEnd, 0) : 0;
        }
        uint64_t tail = length;
        for (uint32_t i = kKeyBytes; i < length; ++i)
            tail = (tail ^ static_cast<unsigned char>(word[i])) * 0x100000001B3ull;
        const uint32_t hash = Mix(key0, key1, tail);
        size_t at = hash & m_mask;
        for (;; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (!slot.word) {
                Counted(NewWord(at, key0, key1, hash, length, [&] { AppendBytes(word, length); }), brand);
                return;
            }
            if (slot.key0 == key0 && slot.length == length &&
                (length <= 8 || (m_key1[slot.word - 1] == key1 &&
                                 (length <= kKeyBytes || PoolHoldsBytes(slot.word - 1, word, length))))) {
                Counted(slot.word - 1, brand);
                return;
            }
        }
    }

    // A word read as UTF-16: plain ASCII ones are keyed as their bytes.
    void CountChars(const char16_t* word, uint32_t length, int32_t brand)
    {
        if (std::all_of(word, word + length, [](char16_t c) { return c < 0x80; })) {
            m_narrow.resize(length + 16);
            std::copy(word, word + length, m_narrow.begin());
            CountBytes(m_narrow.data(), length, brand, m_narrow.data() + m_narrow.size());
            return;
        }
        uint64_t key[2] = {0, 0};
        for (uint32_t i = 0; i < std::min(length, kKeyUnits); ++i)
            key[i / 4] |= static_cast<uint64_t>(word[i]) << (16 * (i % 4));
        const uint32_t marked = length | kWide;
        uint64_t tail = marked;
        for (uint32_t i = kKeyUnits; i < length; ++i)
            tail = (tail ^ word[i]) * 0x100000001B3ull;
        const uint32_t hash = Mix(key[0], key[1], tail);
        const uint32_t kept = std::min(length, kKeyUnits);
        size_t at = hash & m_mask;
        for (;; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (!slot.word) {
                Counted(NewWord(at, key[0], key[1], hash, marked,
                                [&] { m_pool.insert(m_pool.end(), word, word + length); }),
                        brand);
                return;
            }
            if (slot.key0 == key[0] && slot.length == marked && m_key1[slot.word - 1] == key[1] &&
                std::equal(word + kept, word + length, m_pool.data() + m_from[slot.word - 1] + kept)) {
                Counted(slot.word - 1, brand);
                return;
            }
        }
    }

    Q_ALWAYS_INLINE void Counted(uint32_t word, int32_t brand)
    {
        Tally& tally = m_tallies[word];
        if (tally.lastBrand == brand)
            return;
        tally.lastBrand = brand;
        ++tally.brands;
        EndBrandsBefore(brand);
        m_tokenWord.push_back(static_cast<int32_t>(word));
    }

    void AppendBytes(const char* word, uint32_t length)
    {
        const size_t from = m_pool.size();
        m_pool.resize(from + length);
        std::copy(reinterpret_cast<const unsigned char*>(word), reinterpret_cast<const unsigned char*>(word) + length,
                  m_pool.begin() + static_cast<std::ptrdiff_t>(from));
    }

    bool PoolHoldsBytes(uint32_t word, const char* bytes, uint32_t length) const
    {
        const char16_t* kept = m_pool.data() + m_from[word];
        for (uint32_t i = kKeyBytes; i < length; ++i)
            if (kept[i] != static_cast<unsigned char>(bytes[i]))
                return false;
        return true;
    }

    // Gives the word the free slot and the next number, its characters to
    // the pool; grows the table when it is half full.
    template <class Keep>
    uint32_t NewWord(size_t at, uint64_t key0, uint64_t key1, uint32_t hash, uint32_t length, Keep keep)
    {
        const auto word = static_cast<uint32_t>(m_words.size());
        m_slots[at] = Slot{key0, length, word + 1};
        m_key1.push_back(key1);
        m_hashes.push_back(hash);
        m_tallies.push_back(Tally{});
        const size_t from = m_pool.size();
        m_from.push_back(static_cast<uint32_t>(from));
        keep();
        m_words.emplace_back(reinterpret_cast<const QChar*>(m_pool.data() + from),
                             static_cast<qsizetype>(m_pool.size() - from));
        m_prefixes.push_back(BrandWordPrefix(m_words.back()));
        if (m_words.size() * 2 > m_slots.size())
            Grow();
        return word;
    }

    void Grow()
    {
        std::vector<Slot> larger(m_slots.size() * 2);
        const size_t mask = larger.size() - 1;
        for (const Slot& slot : m_slots) {
            if (!slot.word)
                continue;
            size_t at = m_hashes[slot.word - 1] & mask;
            while (larger[at].word)
                at = (at + 1) & mask;
            larger[at] = slot;
        }
        m_slots.swap(larger);
        m_mask = mask;
    }

    // Room for 8,192 words before the table grows.
    std::vector<Slot> m_slots = std::vector<Slot>(16384);
    size_t m_mask = 16383;
    // By word number: the second number of its key, its hash, its tally,
    // where its characters begin in the pool.
    std::vector<uint64_t> m_key1;
    std::vector<uint32_t> m_hashes;
    std::vector<Tally> m_tallies;
    std::vector<uint32_t> m_from;
    std::vector<char16_t> m_pool;
    std::vector<QString> m_words;
    std::vector<uint64_t> m_prefixes;
    // A word read as UTF-16, as bytes.
    std::vector<char> m_narrow;
    // The word of every (word, brand) pair, brand by brand; brand b's pairs
    // end before m_tokenEnd[b].
    std::vector<int32_t> m_tokenWord;
    std::vector<int32_t> m_tokenEnd;
    // The names added.
    int32_t m_brands = 0;
};

int16_t BrandDS::Country() const
{
    if (m_country < std::numeric_limits<int16_t>::min() || m_country > std::numeric_limits<int16_t>::max())
        VariantConvert::RaiseRuntimeError(ErrNo::Overflow);
    return static_cast<int16_t>(m_country);
}

QDateTime BrandDS::ReleaseDate() const
{
    return BinaryCodec::OleDateToDateTime(m_releaseDate);
}

void BrandDS::SetReleaseDate(const QDateTime& value)
{
    m_releaseDate = BinaryCodec::DateTimeToOleDate(value);
}

int32_t BrandDS::copyright() const
{
    bool ok = false;
    const int32_t value = m_copyright.trimmed().toInt(&ok);
    if (!ok)
        VariantConvert::RaiseRuntimeError(ErrNo::TypeMismatch);
    return value;
}

void BrandDS::ClearEntries()
{
    m_count = 0;
    m_text.clear();
    m_names.assign(1, NameSpan{});
    m_ids.assign(1, 0);
}

const char* BrandDS::NameBytes(int32_t index) const
{
    return m_text.constData() + m_names[static_cast<size_t>(index)].from;
}

QString BrandDS::Name(int32_t index) const
{
    return BinaryReader::DecodeText(NameBytes(index), m_names[static_cast<size_t>(index)].length);
}

void BrandDS::SetName(int32_t index, const QByteArray& name)
{
    if (m_text.size() + name.size() > std::numeric_limits<uint32_t>::max())
        VariantConvert::RaiseRuntimeError(ErrNo::Overflow);
    m_names[static_cast<size_t>(index)] =
        NameSpan{static_cast<uint32_t>(m_text.size()), static_cast<uint32_t>(name.size())};
    m_text.append(name);
}

void BrandDS::Init(const QString& path, bool isNew, bool preloadIndexes)
{
    DebugMod::Proc trace(7140101);
    m_loaded = false;
    m_displayName = BrandsDisplayName(path);
    m_path = path;
    ClearEntries();
    // A second Init starts from the new names only.
    m_words.clear();
    m_wordPrefixes.clear();
    m_wordBrandStart.clear();
    m_wordBrandList.clear();
    if (isNew) {
        m_signature = kSignature;
        m_version = kVersion;
        m_reserved16 = 0;
        m_id = 1;
        m_loaded = true;
        WER::Assert(!GlobalX::FileExists(path), QStringLiteral("BDS101"), 0,
                    QStringLiteral("A new brands file would replace ") + path);
        return;
    }
    // A pipe, a device or a folder of the name is refused by what it is.
    if (const QString refusal = GlobalX::FolderFileRefusal(path, GlobalX::kMaxDataSourceFile, kBrandsFile);
        !refusal.isEmpty())
        RaiseReadError(refusal);
    if (GlobalX::FileExists(path)) {
        LoadFromFile(preloadIndexes);
        return;
    }
    GlobalX::ShowInfo(QStringLiteral("Cannot find brands database"), GlobalX::GetAppTitle());
}

void BrandDS::Refresh2(bool& changed)
{
    changed = false;
    if (!GlobalX::FileExists(m_path))
        return;
    if (QFileInfo(GlobalX::FileSystemPath(m_path)).lastModified() > m_lastModified) {
        Refresh();
        changed = true;
    }
}

void BrandDS::Refresh()
{
    Init(m_path, false, true);
}

void BrandDS::PreLoad()
{
    if (!m_loaded)
        LoadFromFile(false);
}

void BrandDS::Alloc(int32_t n)
{
    if (n < 0)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    m_count = n;
    m_text.clear();
    m_names.assign(static_cast<size_t>(n) + 1, NameSpan{});
    m_ids.assign(static_cast<size_t>(n) + 1, 0);
}

void BrandDS::Add(int32_t index, const QString& name, int32_t id)
{
    if (index < 0 || index > m_count)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    // A replaced name's bytes stay behind unused; a source is filled once.
    SetName(index, BinaryWriter::EncodeText(name));
    m_ids[static_cast<size_t>(index)] = id;
}

QString BrandDS::BrandNames(int32_t index) const
{
    WER::Assert(index <= m_count, QStringLiteral("BDS102"));
    if (index < 0)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    WER::Assert(m_names[static_cast<size_t>(index)].length > 0, QStringLiteral("BDS103"));
    return Name(index);
}

int32_t BrandDS::BrandIDs(int32_t index) const
{
    WER::Assert(index <= m_count, QStringLiteral("BDS104"));
    if (index < 0)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    return m_ids[static_cast<size_t>(index)];
}

int32_t BrandDS::NewRandomId()
{
    return Rounding::CLng(QRandomGenerator::global()->generateDouble() * 2147483647.0);
}

bool BrandDS::BrandExists(const QString& name) const
{
    for (int32_t i = 0; i <= m_count; ++i) {
        const char* bytes = NameBytes(i);
        const qsizetype length = m_names[static_cast<size_t>(i)].length;
        // Most names read the same as Latin-1 and are compared undecoded.
        const bool same = BinaryReader::IsPlainAscii(bytes, length)
                              ? QLatin1StringView(bytes, length).compare(name, Qt::CaseInsensitive) == 0
                              : BinaryReader::DecodeText(bytes, length).compare(name, Qt::CaseInsensitive) == 0;
        if (same)
            return true;
    }
    return false;
}

void BrandDS::RaiseReadError(const QString& reason) const
{
    Err::Raise(kvsdrv::kReadError, kvsdrv::kErrorSource,
               QStringLiteral("Cannot read ") + m_displayName + QStringLiteral(": ") + reason);
}

QByteArray BrandDS::FileBytes() const
{
    GlobalX::FolderFile file =
        GlobalX::ReadFolderFile(m_path, GlobalX::kMaxDataSourceFile, kBrandsFile);
    if (!file.Read())
        Err::Raise(ErrNo::PathFileAccess, kvsdrv::kErrorSource,
                   QStringLiteral("Cannot read ") + m_displayName + QStringLiteral(": ")
                       + (file.refusal.isEmpty() ? file.error : file.refusal));
    return std::move(file.bytes);
}

// Reads the whole file into locals first: a damaged one leaves the source
// empty and not loaded. Every count and text length is checked against the
// bytes left, so a damaged count cannot ask for more entries than the file
// could hold.
void BrandDS::LoadFromFile(bool indexWords)
{
    DebugMod::Proc trace(7140102);
    WER::Assert(GlobalX::FileExists(m_path), QStringLiteral("BDS105"));
    m_lastModified = QFileInfo(GlobalX::FileSystemPath(m_path)).lastModified();
    const QByteArray bytes = FileBytes();
    if (bytes.isEmpty())
        RaiseReadError(QStringLiteral("file is empty."));
    // Names are kept at 32-bit offsets: no brand file comes near 4 GB.
    if (bytes.size() < kEmptyFileSize || bytes.size() > std::numeric_limits<uint32_t>::max())
        RaiseReadError(QStringLiteral("file has an invalid size."));

    BinaryReader reader(bytes);
    const char* const fileEnd = bytes.constData() + bytes.size();
    BrandDS read;
    std::vector<NameSpan> names;
    std::vector<int32_t> ids;
    std::optional<WordIndexBuilder> index;
    try {
        read.m_signature = reader.ReadText12();
        read.m_version = reader.ReadInteger();
        if (read.m_signature.trimmed().compare(kSignature, Qt::CaseInsensitive) != 0)
            RaiseReadError(QStringLiteral("file has an invalid header."));
        read.m_count = reader.ReadLong();
        // Entry 0 is always there: a count below 0 would leave a source
        // without it, which writes a file too short to read back.
        if (read.m_count < 0)
            RaiseReadError(QStringLiteral("file has an invalid size."));
        read.m_reserved16 = reader.ReadInteger();
        read.m_id = reader.ReadLong();
        read.m_reserved32 = reader.ReadLong();
        read.m_name = reader.ReadText();
        read.m_copyright = reader.ReadText();
        read.m_versionMajor = reader.ReadInteger();
        read.m_revision = reader.ReadInteger();
        read.m_country = reader.ReadLong();
        read.m_releaseDate = reader.ReadDouble();
        read.m_description = reader.ReadText();
        for (QByteArray& text : read.m_reservedTexts)
            text = reader.ReadTextBytes();
        read.m_reserved24 = reader.ReadBytes(24);
        // Each entry takes at least a text count and an id.
        reader.RequireElements(static_cast<int64_t>(read.m_count) + 1, 2 + 4, "brands");
        names.resize(static_cast<size_t>(read.m_count) + 1);
        if (indexWords)
            index.emplace(static_cast<qsizetype>(names.size()));
        // The names stay as the file's bytes, each decoded when asked for.
        for (NameSpan& name : names) {
            const uint16_t length = reader.ReadUInt16();
            name.from = static_cast<uint32_t>(reader.Position());
            name.length = length;
            const char* text = reader.ReadRaw(length);
            if (index)
                index->AddBytes(text, length, fileEnd);
        }
        ids.resize(static_cast<size_t>(read.m_count) + 1);
        reader.ReadLongs(ids.data(), static_cast<qsizetype>(ids.size()));
    } catch (const BinaryFormatError&) {
        RaiseReadError(QStringLiteral("file has an invalid size."));
    }

    m_signature = read.m_signature;
    m_version = read.m_version;
    m_count = read.m_count;
    m_reserved16 = read.m_reserved16;
    m_id = read.m_id;
    m_reserved32 = read.m_reserved32;
    m_name = read.m_name;
    m_copyright = read.m_copyright;
    m_versionMajor = read.m_versionMajor;
    m_revision = read.m_revision;
    m_country = read.m_country;
    m_releaseDate = read.m_releaseDate;
    m_description = read.m_description;
    m_reservedTexts = read.m_reservedTexts;
    m_reserved24 = read.m_reserved24;
    m_text = bytes;
    m_names = std::move(names);
    m_ids = std::move(ids);
    if (index)
        index->Finish(*this);
    m_loaded = true;
}

bool BrandDS::SaveToFile(const QString& path)
{
    DebugMod::Proc trace(7140103);
    BuildWordIndex();
    WER::Assert(m_signature.trimmed().compare(kSignature, Qt::CaseInsensitive) == 0, QStringLiteral("BDS106"));
    WER::Assert(m_names.size() == static_cast<size_t>(m_count) + 1 &&
                    m_ids.size() == static_cast<size_t>(m_count) + 1,
                QStringLiteral("BDS107"));

    BinaryWriter writer;
    writer.WriteText12(m_signature);
    writer.WriteInteger(m_version);
    writer.WriteLong(m_count);
    writer.WriteInteger(m_reserved16);
    writer.WriteLong(m_id);
    writer.WriteLong(m_reserved32);
    writer.WriteText(m_name);
    writer.WriteText(m_copyright);
    writer.WriteInteger(m_versionMajor);
    writer.WriteInteger(m_revision);
    writer.WriteLong(m_country);
    writer.WriteDouble(m_releaseDate);
    writer.WriteText(m_description);
    for (const QByteArray& text : m_reservedTexts)
        writer.WriteTextBytes(text);
    QByteArray reserved = m_reserved24;
    reserved.resize(24, '\0');
    writer.WriteBytes(reserved);
    for (int32_t i = 0; i <= m_count; ++i)
        writer.WriteTextBytes(QByteArray(NameBytes(i), m_names[static_cast<size_t>(i)].length));
    for (const int32_t id : m_ids)
        writer.WriteLong(id);

    // The file is replaced only when whole, so an old longer file leaves no tail.
    QSaveFile file(GlobalX::FileSystemPath(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(writer.Bytes()) != writer.Bytes().size() || !file.commit()) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to create file ") + path + QLatin1Char('\r') +
                                         file.errorString(),
                                     QString(), QString());
        return false;
    }
    return true;
}

void BrandDS::BuildWordIndex()
{
    DebugMod::Proc trace(7140104);
    WordIndexBuilder builder(static_cast<qsizetype>(m_names.size()));
    const char* const end = m_text.constData() + m_text.size();
    for (int32_t i = 0; i < static_cast<int32_t>(m_names.size()); ++i)
        builder.AddBytes(NameBytes(i), m_names[static_cast<size_t>(i)].length, end);
    builder.Finish(*this);
}

void BrandDS::FindMatchesForWord(const QString& word, std::optional<BrandMatches>& matches)
{
    if (m_words.empty())
        BuildWordIndex();
    const int allowed = BrandWordDistance(word);
    const uint64_t prefix = BrandWordPrefix(word);
    for (size_t w = 0; w < m_words.size(); ++w) {
        if (m_wordPrefixes[w] != prefix)
            continue;
        // Equal words need no distance; the prefix test comes first as it is cheap.
        if (allowed == 0 ? m_words[w].compare(word, Qt::CaseInsensitive) != 0
                         : !GlobalX::WithinEditDistance(m_words[w], word, allowed))
            continue;
        if (!matches)
            matches.emplace();
        for (int32_t b = m_wordBrandStart[w]; b < m_wordBrandStart[w + 1]; ++b)
            matches->Add(m_wordBrandList[static_cast<size_t>(b)]);
    }
}

void BrandDS::FindMatches(const QString& text, std::vector<int32_t>& ids, bool& found, int16_t limitTo)
{
    DebugMod::Proc trace(7140105);
    const QString query = GlobalX::ReplaceUntilStable(text, QStringLiteral("  "), QStringLiteral(" ")).trimmed();
    if (query.isEmpty())
        return;
    const QStringList words = query.split(QLatin1Char(' '));
    std::vector<std::optional<BrandMatches>> perWord(static_cast<size_t>(words.size()));
    for (qsizetype w = 0; w < words.size(); ++w)
        FindMatchesForWord(words.at(w), perWord[static_cast<size_t>(w)]);

    const size_t limit = static_cast<size_t>(std::max<int16_t>(limitTo, 0));
    ids.assign(limit + 1, 0);
    size_t hits = 0;
    if (perWord.front()) {
        for (const int32_t brand : perWord.front()->Indexes()) {
            bool everyWord = true;
            for (size_t w = 1; w < perWord.size() && everyWord; ++w)
                everyWord = perWord[w] && perWord[w]->Contains(brand);
            if (!everyWord)
                continue;
            ids[hits++] = brand;
            if (hits > limit) {
                found = true;
                return;
            }
        }
    }
    if (hits > 0) {
        found = true;
        ids.resize(hits);
    } else {
        found = false;
        ids.assign(1, 0);
    }
}
