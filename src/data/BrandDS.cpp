#include "data/BrandDS.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/BinaryCodec.h"
#include "data/kvsdrv.h"

#include <QFile>
#include <QFileInfo>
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

// The first two letters of a word, compared without regard to case.
QString BrandWordPrefix(const QString& word)
{
    return word.left(2).toCaseFolded();
}

// Words of up to four letters must match exactly; longer ones allow an edit
// for every five letters.
int BrandWordDistance(const QString& word)
{
    return word.size() >= 4 ? static_cast<int>(word.size() / 5) : 0;
}

// A hash of a word's characters taken four at a time: most words are a few
// letters long, and a character-by-character hash would cost more than
// finding the word.
uint32_t BrandWordHash(const char16_t* word, uint32_t length)
{
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
    uint32_t at = 0;
    for (; at + 4 <= length; at += 4) {
        uint64_t chunk;
        std::memcpy(&chunk, word + at, sizeof chunk);
        hash = (hash ^ chunk) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    if (at < length) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, word + at, (length - at) * sizeof(char16_t));
        hash = (hash ^ chunk) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    return static_cast<uint32_t>(hash);
}

}  // namespace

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
    m_names = QStringList{QString()};
    m_ids = std::vector<int32_t>{0};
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
        LoadFromFile();
        if (preloadIndexes)
            BuildWordIndex();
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
        LoadFromFile();
}

void BrandDS::Alloc(int32_t n)
{
    if (n < 0)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    m_count = n;
    m_names = QStringList(static_cast<qsizetype>(n) + 1, QString());
    m_ids.assign(static_cast<size_t>(n) + 1, 0);
}

void BrandDS::Add(int32_t index, const QString& name, int32_t id)
{
    if (index < 0 || index > m_count)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    m_names[index] = name;
    m_ids[static_cast<size_t>(index)] = id;
}

QString BrandDS::BrandNames(int32_t index) const
{
    WER::Assert(index <= m_count, QStringLiteral("BDS102"));
    if (index < 0)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    const QString& name = m_names.at(index);
    WER::Assert(!name.isEmpty(), QStringLiteral("BDS103"));
    return name;
}

int32_t BrandDS::BrandIDs(int32_t index) const
{
    WER::Assert(index <= m_count, QStringLiteral("BDS104"));
    if (index < 0)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    return m_ids[static_cast<size_t>(index)];
}

bool BrandDS::BrandExists(const QString& name) const
{
    for (const QString& brand : m_names)
        if (brand.compare(name, Qt::CaseInsensitive) == 0)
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
void BrandDS::LoadFromFile()
{
    DebugMod::Proc trace(7140102);
    WER::Assert(GlobalX::FileExists(m_path), QStringLiteral("BDS105"));
    m_lastModified = QFileInfo(GlobalX::FileSystemPath(m_path)).lastModified();
    const QByteArray bytes = FileBytes();
    if (bytes.isEmpty())
        RaiseReadError(QStringLiteral("file is empty."));
    if (bytes.size() < kEmptyFileSize)
        RaiseReadError(QStringLiteral("file has an invalid size."));

    BinaryReader reader(bytes);
    BrandDS read;
    QStringList names;
    std::vector<int32_t> ids;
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
        names.reserve(static_cast<qsizetype>(read.m_count) + 1);
        for (int32_t i = 0; i <= read.m_count; ++i)
            names.append(reader.ReadText());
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
    m_names = std::move(names);
    m_ids = std::move(ids);
    m_loaded = true;
}

bool BrandDS::SaveToFile(const QString& path)
{
    DebugMod::Proc trace(7140103);
    BuildWordIndex();
    WER::Assert(m_signature.trimmed().compare(kSignature, Qt::CaseInsensitive) == 0, QStringLiteral("BDS106"));
    WER::Assert(m_names.size() == static_cast<qsizetype>(m_count) + 1 &&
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
    for (const QString& name : m_names)
        writer.WriteText(name);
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

// Builds the index in two passes over the names' words: the first gives
// each word its number (looked up as a view into the name, so that only a
// word seen for the first time is copied) and counts the brands holding it,
// the second lays each word's brands out in one shared array.
void BrandDS::BuildWordIndex()
{
    DebugMod::Proc trace(7140104);
    m_words.clear();
    m_wordPrefixes.clear();
    m_wordBrandStart.assign(1, 0);
    m_wordBrandList.clear();

    // Open addressing on the words' hashes. A slot holds the hash and the
    // word number + 1 (0: free); the words' characters are also kept one
    // after another in a pool, so that comparing a word reads memory near
    // the last one.
    struct Slot {
        uint32_t hash = 0;
        uint32_t word = 0;
    };
    std::vector<Slot> slots(4096);
    size_t mask = slots.size() - 1;
    std::vector<char16_t> pool;
    std::vector<std::pair<uint32_t, uint32_t>> poolSpan;  // start, length
    pool.reserve(65536);
    const auto grow = [&] {
        std::vector<Slot> larger(slots.size() * 2);
        const size_t largerMask = larger.size() - 1;
        for (const Slot& slot : slots) {
            if (!slot.word)
                continue;
            size_t at = slot.hash & largerMask;
            while (larger[at].word)
                at = (at + 1) & largerMask;
            larger[at] = slot;
        }
        slots.swap(larger);
        mask = largerMask;
    };

    std::vector<int32_t> tokenWord;
    std::vector<int32_t> tokenBrand;
    std::vector<int32_t> lastBrand;
    std::vector<int32_t> brandCount;
    tokenWord.reserve(static_cast<size_t>(m_names.size()) * 3);
    tokenBrand.reserve(static_cast<size_t>(m_names.size()) * 3);
    for (int32_t i = 0; i < static_cast<int32_t>(m_names.size()); ++i) {
        const QString& name = m_names.at(i);
        const char16_t* chars = reinterpret_cast<const char16_t*>(name.constData());
        const qsizetype size = name.size();
        if (size == 0)
            continue;
        // Split at every single blank: two blanks in a row give an empty word.
        qsizetype start = 0;
        while (start <= size) {
            qsizetype end = start;
            while (end < size && chars[end] != u' ')
                ++end;
            const char16_t* word = chars + start;
            const uint32_t length = static_cast<uint32_t>(end - start);
            const uint32_t hash = BrandWordHash(word, length);
            start = end + 1;
            size_t at = hash & mask;
            uint32_t number = 0;
            while (slots[at].word) {
                if (slots[at].hash == hash) {
                    const auto& [from, count] = poolSpan[slots[at].word - 1];
                    if (count == length && std::equal(word, word + length, pool.data() + from)) {
                        number = slots[at].word;
                        break;
                    }
                }
                at = (at + 1) & mask;
            }
            if (!number) {
                poolSpan.emplace_back(static_cast<uint32_t>(pool.size()), length);
                pool.insert(pool.end(), word, word + length);
                m_words.push_back(QString(reinterpret_cast<const QChar*>(word), length));
                m_wordPrefixes.push_back(BrandWordPrefix(m_words.back()));
                lastBrand.push_back(-1);
                brandCount.push_back(0);
                number = static_cast<uint32_t>(m_words.size());
                slots[at] = Slot{hash, number};
                if (m_words.size() * 2 > slots.size())
                    grow();
            }
            const size_t w = number - 1;
            if (lastBrand[w] == i)
                continue;
            lastBrand[w] = i;
            ++brandCount[w];
            tokenWord.push_back(static_cast<int32_t>(w));
            tokenBrand.push_back(i);
        }
    }

    m_wordBrandStart.resize(m_words.size() + 1);
    for (size_t w = 0; w < m_words.size(); ++w)
        m_wordBrandStart[w + 1] = m_wordBrandStart[w] + brandCount[w];
    m_wordBrandList.resize(tokenWord.size());
    std::vector<int32_t> next(m_wordBrandStart.begin(), m_wordBrandStart.end() - 1);
    for (size_t t = 0; t < tokenWord.size(); ++t)
        m_wordBrandList[static_cast<size_t>(next[static_cast<size_t>(tokenWord[t])]++)] = tokenBrand[t];
}

void BrandDS::FindMatchesForWord(const QString& word, std::optional<BrandMatches>& matches)
{
    if (m_words.empty())
        BuildWordIndex();
    const int allowed = BrandWordDistance(word);
    const QString prefix = BrandWordPrefix(word);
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
