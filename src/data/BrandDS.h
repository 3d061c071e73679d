#pragma once
// The brand-names data source ("brands.kvp") that the food data server
// holds: its opening, and the brand names a recall interview checks an
// answer against. The file's brands and product codes are read by the
// members that come with them; until then the names are those added.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class BrandDS
{
public:
    // Empties the source; for an existing file (isNew False) reads it in,
    // and with preloadIndexes prepares its lookups at once. A missing file
    // is reported ("Cannot find brands database") and leaves it empty.
    void Init(const QString& path, bool isNew, bool preloadIndexes);
    const QString& path() const { return m_path; }
    bool IsOpen() const { return m_open; }
    bool IndexesLoaded() const { return m_indexesLoaded; }

    // The highest brand index; entry 0 is no brand.
    int32_t Count() const { return static_cast<int32_t>(m_names.size()) - 1; }
    // Count becomes n, every entry empty.
    void Alloc(int32_t n);
    // The brand's name and id at the index (0 to Count; else a subscript error).
    void Add(int32_t index, const QString& name, int32_t id);
    QString BrandNames(int32_t index) const;
    // One of the brand names equals the name, letter case aside.
    bool BrandExists(const QString& name) const;

private:
    QString m_path;
    QByteArray m_bytes;
    QStringList m_names{QString()};
    QList<int32_t> m_ids{0};
    bool m_open = false;
    bool m_indexesLoaded = false;
};
