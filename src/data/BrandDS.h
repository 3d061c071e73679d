#pragma once
// The brand-names data source ("brands.kvp") that the food data server
// holds. This is its opening only; the brands and product codes it carries
// are read by the members that come with them.

#include <QByteArray>
#include <QString>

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

private:
    QString m_path;
    QByteArray m_bytes;
    bool m_open = false;
    bool m_indexesLoaded = false;
};
