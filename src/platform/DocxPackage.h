#pragma once
// A Word package (.docx, .dotx) as a set of named parts: the zip container
// read into memory and written back, its content types and its
// relationships. Parts the program does not understand are carried over
// byte for byte. A package from outside is read with limits: it must be a
// zip, no part may be larger than kMaxPartSize, the content types and
// relationships must be XML and no relationship may point outside the
// package. Nothing is ever extracted to disk.
//
// Every failure raises KvError with source Docx::kErrorSource and a
// description naming the file and, where one is concerned, the part.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace Docx {

inline const QString kErrorSource = QStringLiteral("Docx");

// Error numbers of the document layer, the numbers the word processor's
// automation uses for the same conditions.
namespace ErrNum {
constexpr int Damaged = 5792;          // not a package, a part unreadable or not XML
constexpr int CannotSave = 5153;       // the file could not be written
constexpr int ObjectDeleted = 5825;    // the document was closed
constexpr int NoSuchMember = 5941;     // no such bookmark, variable, table, cell
constexpr int VariableExists = 5903;   // a variable added twice
constexpr int BadBookmarkName = 5828;  // a bookmark name Word refuses
constexpr int NotAvailable = 4605;     // the operation does not apply here
}  // namespace ErrNum

// The largest part read from a package, and the largest package file.
constexpr qint64 kMaxPartSize = 64LL * 1024 * 1024;
constexpr qint64 kMaxPackageSize = 256LL * 1024 * 1024;
constexpr int kMaxParts = 10000;

// Relationship types and content types the layer reads or writes.
inline const QString kRelOfficeDocument =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
inline const QString kRelCoreProperties =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties");
inline const QString kRelSettings =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings");
inline const QString kRelImage =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
inline const QString kTypeDocument =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
inline const QString kTypeTemplate =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
inline const QString kTypeSettings =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml");
inline const QString kTypeCore = QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml");
inline const QString kTypeRelationships = QStringLiteral("application/vnd.openxmlformats-package.relationships+xml");

// Raises the layer's error: "<text>: <file>" or "<text>: <file> (<part>)".
[[noreturn]] void Raise(int number, const QString& text, const QString& file, const QString& part = QString());

struct Relationship {
    QString id;
    QString type;
    QString target;    // as written in the part
    bool external = false;
};

class Package {
public:
    // Reads the package file; raises Damaged (naming the file) for anything
    // that is not a well-formed package within the limits.
    static Package Read(const QString& path);
    // The same from bytes; file only names the package in messages.
    static Package FromBytes(const QByteArray& bytes, const QString& file);

    // The zip container's bytes.
    QByteArray ToBytes() const;
    // Writes the package to a temporary file in the target's folder and
    // renames it over the target, so a failed save leaves the old file.
    void Write(const QString& path) const;

    const QString& File() const { return m_file; }
    void SetFile(const QString& file) { m_file = file; }

    bool Has(const QString& part) const;
    // The part's bytes; raises Damaged when the package has no such part.
    QByteArray Part(const QString& part) const;
    // Sets a part's bytes (a new part is added at the end).
    void SetPart(const QString& part, const QByteArray& bytes);
    QStringList PartNames() const { return m_order; }

    // The part's content type: its override, else the default of its extension.
    QString ContentType(const QString& part) const;
    void SetOverride(const QString& part, const QString& contentType);
    void SetDefault(const QString& extension, const QString& contentType);

    // The relationships of a part ("" for the package's own).
    QList<Relationship> Relationships(const QString& source) const;
    // The part the first relationship of that type points at, resolved to a
    // part name; "" when there is none.
    QString TargetOf(const QString& source, const QString& type) const;
    // Adds a relationship and returns its id.
    QString AddRelationship(const QString& source, const QString& type, const QString& target);

    // The part name a relationship's target names, seen from source; ""
    // when it leaves the package.
    static QString ResolveTarget(const QString& source, const QString& target);
    static QString RelationshipsPart(const QString& source);

private:
    void ReadContentTypes();
    void ReadRelationships();
    QByteArray ContentTypesXml() const;
    static QByteArray RelationshipsXml(const QList<Relationship>& relationships);

    QString m_file;
    QStringList m_order;                 // part names in the container's order
    QMap<QString, QByteArray> m_parts;   // keyed by the lower-case name
    QMap<QString, QString> m_defaults;   // extension (lower case) -> type
    QList<QPair<QString, QString>> m_overrides;  // part name -> type, in order
    QMap<QString, QList<Relationship>> m_relationships;  // source part (lower case) -> relationships
};

}  // namespace Docx
