#pragma once
// A cabinet file written and read through libgcab. Written: the files
// given, each under its own name, in one compressed folder. Cabinets carry
// databases and data sources to other machines, where Windows' own tools and
// cabextract must read them, so the file is never left half written: it is
// written beside its target under a temporary name and renamed when
// complete. Read: its member names listed, or every member extracted into a
// folder under its stored folder path; a cabinet comes from outside, so a
// member whose name would reach outside that folder refuses the whole
// cabinet before anything is written.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class Cabinet {
public:
    // Failure codes of reading a cabinet; 0 is success.
    static constexpr int kCannotOpen = 1;   // missing or unreadable file
    static constexpr int kDamaged = 2;      // not a cabinet, or a damaged one
    static constexpr int kUnsafeName = 3;   // a member named outside the folder
    static constexpr int kCannotWrite = 4;  // a member could not be written

    // What a read reports: the code and a text naming the file or member.
    struct Result {
        int code = 0;
        QString text;
        bool Ok() const { return code == 0; }
    };

    // The names of the cabinet's members as stored ("\" between folders),
    // in the cabinet's order.
    static Result List(const QString& cabPath, QStringList& names);
    // Writes every member under folder with its stored folder path ("\" or
    // "/" as separator). A name that is absolute, has a drive or a ":", or a
    // ".." part refuses the cabinet with kUnsafeName and writes nothing.
    static Result Extract(const QString& cabPath, const QString& folder);
    // The member name as a path below the extraction folder ("/" between
    // parts, "." parts dropped), or "" when the name must be refused.
    static QString SafeRelativePath(const QString& memberName);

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
