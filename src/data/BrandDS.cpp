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

#include <limits>
#include <unordered_map>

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
    m_wordBrands.clear();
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

namespace {

struct BrandWordHash {
    size_t operator()(QStringView word) const noexcept { return qHash(word); }
};

}  // namespace

// Words are looked up as views into the names: only a word seen for the
// first time is copied.
void BrandDS::BuildWordIndex()
{
    DebugMod::Proc trace(7140104);
    m_words.clear();
    m_wordPrefixes.clear();
    m_wordBrands.clear();
    std::unordered_map<QStringView, size_t, BrandWordHash> positions;
    for (int32_t i = 0; i < static_cast<int32_t>(m_names.size()); ++i) {
        const QStringView name(m_names.at(i));
        if (name.isEmpty())
            continue;
        // Split at every single blank: two blanks in a row give an empty word.
        qsizetype start = 0;
        while (start <= name.size()) {
            qsizetype end = name.indexOf(QLatin1Char(' '), start);
            if (end < 0)
                end = name.size();
            const QStringView word = name.mid(start, end - start);
            start = end + 1;
            const auto found = positions.find(word);
            if (found != positions.end()) {
                std::vector<int32_t>& brands = m_wordBrands[found->second];
                if (brands.back() != i)
                    brands.push_back(i);
                continue;
            }
            // The key views the kept copy, whose characters stay put when
            // the list grows.
            m_words.push_back(word.toString());
            positions.emplace(QStringView(m_words.back()), m_words.size() - 1);
            m_wordPrefixes.push_back(BrandWordPrefix(m_words.back()));
            m_wordBrands.push_back({i});
        }
    }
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
        for (const int32_t brand : m_wordBrands[w])
            matches->Add(brand);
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
