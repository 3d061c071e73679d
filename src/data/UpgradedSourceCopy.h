#pragma once
// A copy of a food database that an import reads in place of the file the
// user chose: upgraded to the open database's schema version and, where a
// standard database's documents go into a labelling database, to the
// labelling kind. The chosen file is only read; the copy lives in a folder
// of its own under the temporary folder and goes with this object.

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

class UpgradedSourceCopy
{
public:
    // Copies and upgrades source (a food database of this program) for a
    // database of the kind targetEdition. Path() is empty when it could not
    // be done: the user has been told why.
    UpgradedSourceCopy(const QString& source, int32_t targetEdition);
    UpgradedSourceCopy(const UpgradedSourceCopy&) = delete;
    UpgradedSourceCopy& operator=(const UpgradedSourceCopy&) = delete;

    // The upgraded copy; empty when there is none.
    QString Path() const { return m_path; }

private:
    void Make(const QString& source, int32_t targetEdition);
    // The upgrade of the copy in place; false when it was refused (the user
    // has been told why).
    static bool Upgrade(const QString& copy, int32_t targetEdition);

    QTemporaryDir m_folder;
    QString m_path;
};
