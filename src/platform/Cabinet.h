#pragma once
// A cabinet file written through libgcab: the files given, each under its
// own name, in one compressed folder. Cabinets carry databases and data
// sources to other machines, where Windows' own tools and cabextract must
// read them, so the file is never left half written: it is written beside
// its target under a temporary name and renamed when complete.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class Cabinet {
public:
    // Adds the file at path, stored under nameInCabinet (its own file name
    // when empty). Nothing is read before Write.
    void AddFile(const QString& path, const QString& nameInCabinet = QString());
    // The names the files will carry, in the order added.
    QStringList Names() const;
    // Writes the cabinet to cabPath, replacing a file there. A file that
    // cannot be read or a cabinet that cannot be written raises error 75
    // with the reason; cabPath is then as it was.
    void Write(const QString& cabPath) const;

private:
    // Source path and name in the cabinet.
    std::vector<std::pair<QString, QString>> m_files;
};
