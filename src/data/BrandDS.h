#pragma once
// The brand-names data source ("brands.kvp") that the food data server
// holds: brand names with an id each, found by typed words with room for a
// slip of the keyboard, and asked whether an answer is a known brand. The EAN
// product import builds a new file through Alloc, Add and SaveToFile.
//
// The file: a 14-byte signature record ("Tarvo_DS_P", version 6), a header
// record, Count + 1 names (8-bit texts) and Count + 1 ids, little-endian and
// unpadded. Entry 0 is no brand: it keeps an empty name and id 0.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

// The brand indexes one word matches, in the order they were found, each once.
class BrandMatches
{
public:
    void Add(int32_t index)
    {
        if (m_seen.insert(index).second)
            m_order.push_back(index);
    }
    bool Contains(int32_t index) const { return m_seen.count(index) != 0; }
    const std::vector<int32_t>& Indexes() const { return m_order; }

private:
    std::vector<int32_t> m_order;
    std::unordered_set<int32_t> m_seen;
};

class BrandDS
{
public:
    static const QString kSignature;
    static constexpr int16_t kVersion = 6;
    // The shortest whole file: the signature, a header of empty texts and entry 0.
    static constexpr qsizetype kEmptyFileSize = 90;

    QDateTime LastModified() const { return m_lastModified; }
    int16_t VersionMajor() const { return m_versionMajor; }
    void SetVersionMajor(int16_t value) { m_versionMajor = value; }
    int16_t Revision() const { return m_revision; }
    void SetRevision(int16_t value) { m_revision = value; }
    // Kept in 32 bits; a stored value beyond 16 bits is an overflow error.
    int16_t Country() const;
    void SetCountry(int16_t value) { m_country = value; }
    QString Description() const { return m_description; }
    void SetDescription(const QString& value) { m_description = value; }
    QDateTime ReleaseDate() const;
    void SetReleaseDate(const QDateTime& value);
    // The release date as the file keeps it: days since 30 December 1899.
    double ReleaseDateDays() const { return m_releaseDate; }
    // The highest brand index; entry 0 is no brand.
    int32_t Count() const { return m_count; }
    int32_t ID() const { return m_id; }
    void SetID(int32_t value) { m_id = value; }
    QString name() const { return m_name; }
    void SetName(const QString& value) { m_name = value; }
    // A whole number kept as its decimal text; reading an empty or
    // non-numeric text is a type-mismatch error.
    int32_t copyright() const;
    void SetCopyright(int32_t value) { m_copyright = QString::number(value); }

    // Empties the source. A new one (isNew) is ready for Alloc and Add and
    // is written by SaveToFile; no file may stand at the path yet. Otherwise
    // the file is read, with its word index when preloadIndexes; a missing
    // file is told ("Cannot find brands database") and leaves it empty. A
    // damaged file raises the read error naming it.
    void Init(const QString& path, bool isNew, bool preloadIndexes);
    // Reads the file again when it changed since it was read.
    void Refresh2(bool& changed);
    // Reads the file again and builds the word index.
    void Refresh();
    // Count becomes n, every entry empty.
    void Alloc(int32_t n);
    // The brand's name and id at the index (0 to Count; else a subscript
    // error). The name is kept as the file will hold it, in the code page: a
    // character the code page lacks reads back as the code page writes it.
    void Add(int32_t index, const QString& name, int32_t id);
    // Answers True whatever the state.
    bool isloaded() const { return true; }
    // Reads the file when it has not been read.
    void PreLoad();
    // The name and id at an index up to Count; a name asked for must not be empty.
    QString BrandNames(int32_t index) const;
    int32_t BrandIDs(int32_t index) const;
    // The name at an index from 0 to Count, empty or not.
    QString NameAt(int32_t index) const { return Name(index); }

    // The brand indexes whose names match every word of the text, in the
    // order of the first word's matches, at most limitTo + 1 (found True when
    // any). With no match found is False and ids holds the single 0; a blank
    // text leaves both as they were.
    void FindMatches(const QString& text, std::vector<int32_t>& ids, bool& found, int16_t limitTo);
    // Adds the brand indexes of the names holding a word within the allowed
    // distance of this one (none for up to four letters, one more for each
    // five) whose first two letters are the same; made at the first addition.
    void FindMatchesForWord(const QString& word, std::optional<BrandMatches>& matches);
    // One of the names equals this one, letter case aside (entry 0 included).
    bool BrandExists(const QString& name) const;
    // Writes the whole source to the file, replacing it only once written;
    // a file that cannot be written is told and answers False.
    bool SaveToFile(const QString& path);
    void BuildWordIndex();
    // A random whole number from 0 to 2147483647, for an id of a new brand.
    static int32_t NewRandomId();

    const QString& path() const { return m_path; }
    bool IsOpen() const { return m_loaded; }
    bool IndexesLoaded() const { return !m_words.empty(); }

private:
    class WordIndexBuilder;

    void ClearEntries();
    // Reads the file, and builds the word index when indexWords.
    void LoadFromFile(bool indexWords);
    [[noreturn]] void RaiseReadError(const QString& reason) const;
    QByteArray FileBytes() const;

    QString m_path;
    QString m_displayName;
    bool m_loaded = false;
    QDateTime m_lastModified;

    QString m_signature;
    int16_t m_version = 0;
    int32_t m_count = 0;
    int16_t m_reserved16 = 0;
    int32_t m_id = 0;
    int32_t m_reserved32 = 0;
    QString m_name;
    QString m_copyright;
    int16_t m_versionMajor = 0;
    int16_t m_revision = 0;
    int32_t m_country = 0;
    double m_releaseDate = 0;
    QString m_description;
    std::array<QByteArray, 5> m_reservedTexts;
    QByteArray m_reserved24;

    // Where a name's bytes lie in m_text.
    struct NameSpan {
        uint32_t from = 0;
        uint32_t length = 0;
    };
    const char* NameBytes(int32_t index) const;
    QString Name(int32_t index) const;
    // The name's bytes go to the end of m_text.
    void SetName(int32_t index, const QByteArray& name);

    // The names as the file keeps them (code-page bytes), each decoded when
    // asked for: a file read keeps its bytes whole and the names lie in
    // them, so that 50,000 names are neither 50,000 strings nor copied.
    QByteArray m_text;
    std::vector<NameSpan> m_names{NameSpan{}};
    std::vector<int32_t> m_ids{0};

    // Every distinct word of the names in order of first appearance, its
    // first two letters case-folded, and the brands holding it (ascending):
    // word w's are m_wordBrandList[m_wordBrandStart[w]] up to the next word's start.
    std::vector<QString> m_words;
    std::vector<uint64_t> m_wordPrefixes;
    std::vector<int32_t> m_wordBrandStart;
    std::vector<int32_t> m_wordBrandList;
};
