#pragma once
// Lists the files of a folder that match a pattern, or its subfolders, and
// hands the names back by index. Each search replaces the last one's result;
// the names come in name order.

#include <QString>
#include <QStringList>
#include <cstdint>

class ExtDir {
public:
    // Attribute bits of FindFor's mask; 0 lists normal files only.
    static constexpr int16_t AttrHidden = 2;
    static constexpr int16_t AttrSystem = 4;
    static constexpr int16_t AttrDirectory = 16;
    // A search keeps at most this many names; one more raises overflow (6).
    static constexpr int16_t MaxNames = 32700;

    // Files named "*.<extension>", kept without that ending.
    void FindNamesFor(const QString& folder, const QString& extension);
    // Entries matching the pattern (such as "*.KVB", any case). Only the
    // folder itself is searched: searchSubFolders is kept for callers and
    // changes nothing. A missing folder lists nothing.
    void FindFor(const QString& folder, const QString& pattern, int16_t attributes, bool searchSubFolders);
    void FindSubFoldersFor(const QString& folder);

    int16_t Count() const { return m_count; }
    // The folder searched followed by the i-th name (from 0).
    QString file(int16_t index) const;
    QString FileName(int16_t index) const;

    // Retired: they end in an assertion. Kept for code written against the
    // older interface.
    void Sort();
    void Sort2(QStringList& names);
    void Sort2n(QStringList& names, QStringList& unsorted);
    void FindAll(const QString& folder, QStringList& subFolders, QStringList& files);

private:
    void Begin(const QString& folder);
    void Store(const QString& name);
    const QString& NameAt(int16_t index) const;

    QStringList m_names;
    int16_t m_count = 0;
    QString m_folder;
};
