#pragma once
// The source database of the importers that read the USDA Standard
// Reference tables by query, from what the user picked: a release folder in
// the USDA's ASCII format (picked by its FOOD_DES.txt), read into a SQLite
// database of the release's own tables in a temporary folder; or a release
// as a database file (Access, read through the converter, or SQLite),
// opened read-only. The source lives as long as this object. The USDA
// import itself reads a text release straight into its rows
// (Sr28::ReadImportRows).

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class MyDatabase;
namespace Sr28 {
struct ImportRows;
}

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
    // The question before an import that leaves rows out: the count and
    // the question, then the first few problems in a paragraph of their own
    // and the foods those rows belong to, by number and name.
    static QString ProblemsQuestion(const QStringList& problems, const Sr28::ImportRows* rows = nullptr);
    // Whether the user goes on with an import that leaves rows out: the
    // question asked with No the default, since a release whose rows do
    // not read is more often damaged than meant so.
    static bool GoOnWithProblems(const QStringList& problems, const Sr28::ImportRows& rows);
    // The foods named by the rows that were left out, "01001 Butter, salted".
    static QString AffectedFoods(const Sr28::ImportRows& rows);

private:
    QTemporaryDir m_folder;
    std::shared_ptr<MyDatabase> m_db;
};
