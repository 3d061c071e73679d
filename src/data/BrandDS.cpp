#include "data/BrandDS.h"

#include "core/DebugMod.h"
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
#include <cstring>
#include <limits>

const QString BrandDS::kSignature = QStringLiteral("Tarvo_DS_P");

namespace {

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

// Builds the word index one name at a time: while a word is read its length
// and its first eight characters are gathered, and the word is then found
// by open addressing on a hash of them.
// A slot holds what was gathered of its word, its number and the last brand
// counted for it, so that a word of up to eight characters is found and
// counted by comparing two numbers with its slot. Every word's characters
// are also kept one after another in a pool, for the longer ones.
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
        const int32_t brand = static_cast<int32_t>(m_tokenEnd.size());
        const char16_t* chars = name.utf16();
        const qsizetype size = name.size();
        if (size == 0) {
            m_tokenEnd.push_back(static_cast<int32_t>(m_tokenWord.size()));
            return;
        }
        // The word being read is kept in locals, so that reading a character
        // touches no memory but the name.
        const char16_t* start = chars;
        uint32_t length = 0;
        uint64_t head0 = 0;
        uint64_t head1 = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = chars[i];
            if (c == u' ') {
                Count(Word{start, length, {head0, head1}}, brand);
                start = chars + i + 1;
                length = 0;
                head0 = 0;
                head1 = 0;
                continue;
            }
            if (length < 4)
                head0 |= static_cast<uint64_t>(c) << (16 * length);
            else if (length < kHeadChars)
                head1 |= static_cast<uint64_t>(c) << (16 * (length - 4));
            ++length;
        }
        Count(Word{start, length, {head0, head1}}, brand);
        m_tokenEnd.push_back(static_cast<int32_t>(m_tokenWord.size()));
    }

    // Lays each word's brands out in one shared array, in the order added.
    void Finish(BrandDS& source)
    {
        const size_t words = m_words.size();
        source.m_words = std::move(m_words);
        source.m_wordPrefixes = std::move(m_prefixes);
        std::vector<int32_t>& starts = source.m_wordBrandStart;
        starts.assign(words + 1, 0);
        for (const int32_t w : m_tokenWord)
            ++starts[static_cast<size_t>(w) + 1];
        for (size_t w = 0; w < words; ++w)
            starts[w + 1] += starts[w];
        std::vector<int32_t>& list = source.m_wordBrandList;
        list.resize(m_tokenWord.size());
        std::vector<int32_t> next(starts.begin(), starts.end() - 1);
        size_t t = 0;
        for (int32_t brand = 0; brand < static_cast<int32_t>(m_tokenEnd.size()); ++brand)
            for (; t < static_cast<size_t>(m_tokenEnd[static_cast<size_t>(brand)]); ++t)
                list[static_cast<size_t>(next[static_cast<size_t>(m_tokenWord[t])]++)] = brand;
    }

private:
    static constexpr uint32_t kHeadChars = 8;
    // A word as it is read: where it starts, its length and its first
    // eight characters packed four to a number.
    struct Word {
        const char16_t* chars = nullptr;
        uint32_t length = 0;
        uint64_t head[2] = {0, 0};
    };
    struct Slot {
        uint64_t head[2] = {0, 0};
        uint32_t hash = 0;
        // The word's number + 1; 0: a free slot.
        uint32_t word = 0;
        int32_t lastBrand = -1;
        uint32_t length = 0;
    };
    static_assert(sizeof(Slot) == 32);

    // The hash of what was gathered of the word, and of the characters after
    // the first eight of a longer one.
    static uint32_t WordHash(const Word& word)
    {
        uint64_t hash = word.head[0] * 0x9E3779B97F4A7C15ull ^ (word.head[1] + word.length) * 0xC2B2AE3D27D4EB4Full;
        for (uint32_t i = kHeadChars; i < word.length; ++i)
            hash = (hash ^ word.chars[i]) * 0x100000001B3ull;
        hash ^= hash >> 29;
        return static_cast<uint32_t>(hash ^ (hash >> 32));
    }

    bool Holds(const Slot& slot, const Word& word, uint32_t hash) const
    {
        if (slot.hash != hash || slot.length != word.length || slot.head[0] != word.head[0] ||
            slot.head[1] != word.head[1])
            return false;
        if (word.length <= kHeadChars)
            return true;
        const char16_t* kept = m_pool.data() + m_from[slot.word - 1];
        return std::equal(word.chars + kHeadChars, word.chars + word.length, kept + kHeadChars);
    }

    // Counts the word for the brand once.
    void Count(const Word& word, int32_t brand)
    {
        const uint32_t hash = WordHash(word);
        size_t at = hash & m_mask;
        while (m_slots[at].word && !Holds(m_slots[at], word, hash))
            at = (at + 1) & m_mask;
        if (!m_slots[at].word)
            at = NewWord(at, word, hash);
        Slot& slot = m_slots[at];
        if (slot.lastBrand == brand)
            return;
        slot.lastBrand = brand;
        m_tokenWord.push_back(static_cast<int32_t>(slot.word - 1));
    }

    // Gives the word the free slot and the next number; the slot's place
    // after the table grew.
    size_t NewWord(size_t at, const Word& word, uint32_t hash)
    {
        Slot& slot = m_slots[at];
        slot.head[0] = word.head[0];
        slot.head[1] = word.head[1];
        slot.hash = hash;
        slot.length = word.length;
        m_from.push_back(static_cast<uint32_t>(m_pool.size()));
        m_pool.insert(m_pool.end(), word.chars, word.chars + word.length);
        m_words.emplace_back(reinterpret_cast<const QChar*>(word.chars), static_cast<qsizetype>(word.length));
        m_prefixes.push_back(BrandWordPrefix(m_words.back()));
        slot.word = static_cast<uint32_t>(m_words.size());
        if (m_words.size() * 4 <= m_slots.size() * 3)
            return at;
        const uint32_t number = slot.word;
        Grow();
        at = hash & m_mask;
        while (m_slots[at].word != number)
            at = (at + 1) & m_mask;
        return at;
    }

    void Grow()
    {
        std::vector<Slot> larger(m_slots.size() * 2);
        const size_t mask = larger.size() - 1;
        for (const Slot& slot : m_slots) {
            if (!slot.word)
                continue;
            size_t at = slot.hash & mask;
            while (larger[at].word)
                at = (at + 1) & mask;
            larger[at] = slot;
        }
        m_slots.swap(larger);
        m_mask = mask;
    }

    std::vector<Slot> m_slots = std::vector<Slot>(4096);
    size_t m_mask = 4095;
    std::vector<char16_t> m_pool;
    // Where each word's characters begin in the pool.
    std::vector<uint32_t> m_from;
    std::vector<QString> m_words;
    std::vector<uint64_t> m_prefixes;
    // The word of every (word, brand) pair, brand by brand; brand b's pairs
    // end before m_tokenEnd[b].
    std::vector<int32_t> m_tokenWord;
    std::vector<int32_t> m_tokenEnd;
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
    m_chars.clear();
    m_names.assign(1, NameSpan{});
    m_ids.assign(1, 0);
}

QStringView BrandDS::Name(int32_t index) const
{
    const NameSpan& span = m_names[static_cast<size_t>(index)];
    return QStringView(m_chars).mid(span.from, span.length);
}

void BrandDS::SetName(int32_t index, QStringView name)
{
    if (m_chars.size() + name.size() > std::numeric_limits<uint32_t>::max())
        VariantConvert::RaiseRuntimeError(ErrNo::Overflow);
    m_names[static_cast<size_t>(index)] =
        NameSpan{static_cast<uint32_t>(m_chars.size()), static_cast<uint32_t>(name.size())};
    m_chars.append(name);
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
    m_chars.clear();
    m_names.assign(static_cast<size_t>(n) + 1, NameSpan{});
    m_ids.assign(static_cast<size_t>(n) + 1, 0);
}

void BrandDS::Add(int32_t index, const QString& name, int32_t id)
{
    if (index < 0 || index > m_count)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    // A replaced name's characters stay behind unused; a source is filled once.
    SetName(index, name);
    m_ids[static_cast<size_t>(index)] = id;
}

QString BrandDS::BrandNames(int32_t index) const
{
    WER::Assert(index <= m_count, QStringLiteral("BDS102"));
    if (index < 0)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    const QStringView name = Name(index);
    WER::Assert(!name.isEmpty(), QStringLiteral("BDS103"));
    return name.toString();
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
    for (int32_t i = 0; i <= m_count; ++i)
        if (Name(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void BrandDS::RaiseReadError(const QString& reason) const
{
    Err::Raise(kvsdrv::kReadError, kvsdrv::kErrorSource,
               QStringLiteral("Cannot read ") + m_displayName + QStringLiteral(": ") + reason);
}

QByteArray BrandDS::FileBytes() const
{
    QFile file(GlobalX::FileSystemPath(m_path));
    if (!file.open(QIODevice::ReadOnly))
        Err::Raise(ErrNo::PathFileAccess, kvsdrv::kErrorSource,
                   QStringLiteral("Cannot read ") + m_displayName + QStringLiteral(": ") + file.errorString());
    return file.readAll();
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
    BrandDS read;
    // The names' characters one after another: a name is a span of them,
    // not a string of its own.
    QString chars;
    std::vector<NameSpan> names;
    std::vector<int32_t> ids;
    std::optional<WordIndexBuilder> index;
    try {
        read.m_signature = reader.ReadText12();
        read.m_version = reader.ReadInteger();
        if (read.m_signature.trimmed().compare(kSignature, Qt::CaseInsensitive) != 0)
            RaiseReadError(QStringLiteral("file has an invalid header."));
        read.m_count = reader.ReadLong();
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
        chars.reserve(bytes.size() - reader.Position());
        if (indexWords)
            index.emplace(static_cast<qsizetype>(names.size()));
        for (NameSpan& name : names) {
            name.from = static_cast<uint32_t>(chars.size());
            reader.AppendText(chars);
            name.length = static_cast<uint32_t>(chars.size()) - name.from;
            // Indexed while its characters are still at hand.
            if (index)
                index->Add(QStringView(chars).mid(name.from, name.length));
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
    m_chars = std::move(chars);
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
        writer.WriteText(Name(i).toString());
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
    for (int32_t i = 0; i < static_cast<int32_t>(m_names.size()); ++i)
        builder.Add(Name(i));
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
                         : GlobalX::EditDistance(m_words[w], word) > allowed)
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
