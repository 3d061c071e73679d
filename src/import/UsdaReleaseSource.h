#pragma once
// The source database of the USDA Standard Reference import, from what the
// user picked: a release folder in the USDA's ASCII format (picked by its
// FOOD_DES.txt), read into a SQLite database of the release's own tables in
// a temporary folder; or a release as a database file (Access, read through
// the converter, or SQLite), opened read-only. The source lives as long as
// this object.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class MyDatabase;

class UsdaReleaseSource
{
public:
    // Opens the release at path; problems gets the rows of an ASCII release
    // that were left out ("file:line: message"). A source that cannot be
    // read raises the engine's error.
    explicit UsdaReleaseSource(const QString& path, QStringList& problems);
    ~UsdaReleaseSource();
    UsdaReleaseSource(const UsdaReleaseSource&) = delete;
    UsdaReleaseSource& operator=(const UsdaReleaseSource&) = delete;

    std::shared_ptr<MyDatabase> Database() const { return m_db; }

    // Whether path names the FOOD_DES.txt of an ASCII release (any case).
    static bool IsAsciiRelease(const QString& path);
    // The text that tells the user about rows left out: the count and the
    // first few problems.
    static QString ProblemsText(const QStringList& problems);

private:
    QTemporaryDir m_folder;
    std::shared_ptr<MyDatabase> m_db;
};
