#pragma once
// A most-recently-used list of paths kept in one settings section as the
// values File01 to File14 (File01 the most recent). The settings are the only
// copy: every instance, and every running program, sees the same list.

#include <QString>
#include <cstdint>

class FileListClass {
public:
    static constexpr int16_t MaxFiles = 14;

    // "Default" until a section is set.
    QString Section() const;
    void SetSection(const QString& section);

    // Puts the path first; an entry equal to it (ignoring case) moves up
    // instead of being repeated, otherwise the 14th entry drops off.
    void Add(const QString& path);
    QString FileName(int16_t position) const;
    QString ShortFileName(int16_t position) const;
    // Keeps only entries whose file exists, in order and without gaps.
    void RemoveDeletedFiles();
    // Empties File00 to File20.
    void ClearAll();
    // "Foods (C:/Data)", "Foods on Srv1", or a web address as it is.
    QString DisplayName(int16_t position) const;

private:
    void SetFileName(int16_t position, const QString& path);

    QString m_section;
};
