/*
 * Unpacks a zip package into parts held in memory, lets them be looked up and changed, and builds
 * a new zip from them. Read checks the file and hands its bytes to FromBytes, which stores the
 * parts and then parses the content types and relationships into lookup tables. m_order keeps the
 * names as spelled and drives writing, while m_parts finds the bytes by lower-case name. On
 * saving, the content types are generated from their tables, whereas relationship parts go out as
 * stored bytes, which AddRelationship renews with each addition.
 */
#include "platform/DocxPackage.h"

#include "core/KvError.h"
#include "platform/ZipParts.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zip.h>

namespace Docx {

namespace {

const QString kContentTypesPart = QStringLiteral("[Content_Types].xml");
const QString kContentTypesNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString kRelationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// Lookups by part name go through this key, so "Word/Document.xml" and "word/document.xml" are the
// same part.
QString PartKey(const QString& part) { return part.toLower(); }

}  // namespace

// Callers rely on this not returning: Part, for one, dereferences its iterator right after the
// check.
void Raise(int number, const QString& text, const QString& file, const QString& part)
{
    QString description = text + QStringLiteral(": ") + file;
    if (!part.isEmpty())
        description += QStringLiteral(" (") + part + QLatin1Char(')');
    Err::Raise(number, kErrorSource, description);
}

Package Package::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Raise(ErrNum::Damaged, QStringLiteral("The document cannot be opened"), path);
    // Checked before readAll, so an oversized file is not loaded into memory. Exactly 256 MiB
    // still passes.
    if (file.size() > kMaxPackageSize)
        Raise(ErrNum::Damaged, QStringLiteral("The document is larger than 256 MiB"), path);
    return FromBytes(file.readAll(), path);
}

Package Package::FromBytes(const QByteArray& bytes, const QString& file)
{
    Package package;
    package.m_file = file;
    const ZipParts::Result zip = ZipParts::Read(bytes, {kMaxPartSize, kMaxParts});
    // The cases need no break because Raise does not return. Where the failure concerns a single
    // part, zip.part puts its name in the message.
    switch (zip.failure) {
    case ZipParts::Failure::None:
        break;
    case ZipParts::Failure::NotZip:
        Raise(ErrNum::Damaged, QStringLiteral("The document is not a Word document package (not a zip file)"), file);
    case ZipParts::Failure::TooManyParts:
        Raise(ErrNum::Damaged, QStringLiteral("The document package holds too many parts"), file);
    case ZipParts::Failure::Damaged:
        Raise(ErrNum::Damaged, QStringLiteral("The document package is damaged"), file);
    case ZipParts::Failure::PartTooLarge:
        Raise(ErrNum::Damaged, QStringLiteral("A part of the document is larger than 64 MiB"), file, zip.part);
    case ZipParts::Failure::NamedTwice:
        Raise(ErrNum::Damaged, QStringLiteral("The document package names a part twice"), file, zip.part);
    case ZipParts::Failure::PartUnreadable:
        Raise(ErrNum::Damaged, QStringLiteral("A part of the document cannot be read"), file, zip.part);
    }
    for (const ZipParts::Part& part : zip.parts) {
        package.m_order.append(part.name);
        package.m_parts.insert(PartKey(part.name), part.data);
    }
    package.ReadContentTypes();
    package.ReadRelationships();
    return package;
}

// Fills m_defaults and m_overrides, which from then on replace the part's own bytes as the source
// for lookups and saving. Elements of other namespaces are skipped.
void Package::ReadContentTypes()
{
    if (!Has(kContentTypesPart))
        Raise(ErrNum::Damaged, QStringLiteral("The document package has no content types"), m_file, kContentTypesPart);
    QXmlStreamReader reader(Part(kContentTypesPart));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.namespaceUri() != kContentTypesNs)
            continue;
        const auto attributes = reader.attributes();
        // Extensions are stored in lower case, as ContentType looks them up. An override's
        // PartName starts with a slash that part names here lack, so mid(1) turns
        // "/word/document.xml" into "word/document.xml".
        if (reader.name() == QLatin1String("Default"))
            m_defaults.insert(attributes.value(QLatin1String("Extension")).toString().toLower(),
                              attributes.value(QLatin1String("ContentType")).toString());
        else if (reader.name() == QLatin1String("Override"))
            m_overrides.append({attributes.value(QLatin1String("PartName")).toString().mid(1),
                                attributes.value(QLatin1String("ContentType")).toString()});
    }
    // The loop also ends on malformed XML, so the error has to be asked for afterwards.
    if (reader.hasError())
        Raise(ErrNum::Damaged, QStringLiteral("A part of the document is not XML"), m_file, kContentTypesPart);
}

// Parses each .rels part that lies in a _rels folder and files its entries under the part they
// belong to. It walks m_order, so the parts must be stored first.
void Package::ReadRelationships()
{
    for (const QString& name : std::as_const(m_order)) {
        const QString lower = name.toLower();
        if (!lower.endsWith(QLatin1String(".rels")))
            continue;
        const int folder = lower.lastIndexOf(QLatin1String("_rels/"));
        if (folder < 0)
            continue;
        // Undoes RelationshipsPart: "word/_rels/document.xml.rels" has its folder at 5, and
        // "word/" plus "document.xml" gives the source. For "_rels/.rels" both pieces are empty,
        // which stands for the package itself.
        const QString source = name.left(folder) + name.mid(folder + 6).chopped(5);
        QList<Relationship> relationships;
        QXmlStreamReader reader(Part(name));
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Relationship")
                || reader.namespaceUri() != kRelationshipsNs)
                continue;
            const auto attributes = reader.attributes();
            Relationship relationship;
            relationship.id = attributes.value(QLatin1String("Id")).toString();
            relationship.type = attributes.value(QLatin1String("Type")).toString();
            relationship.target = attributes.value(QLatin1String("Target")).toString();
            relationship.external = attributes.value(QLatin1String("TargetMode")) == QLatin1String("External");
            // External targets are not part names and are exempt. An internal one that resolves to
            // nothing, by climbing above the root or by being empty, rejects the whole package.
            if (!relationship.external && ResolveTarget(source, relationship.target).isEmpty())
                Raise(ErrNum::Damaged, QStringLiteral("A relationship of the document points outside the package"),
                      m_file, name);
            relationships.append(relationship);
        }
        if (reader.hasError())
            Raise(ErrNum::Damaged, QStringLiteral("A part of the document is not XML"), m_file, name);
        m_relationships.insert(PartKey(source == QLatin1String("") ? QString() : source), relationships);
    }
}

// Starts from the source's folder, or from the root if the target begins with a slash, and applies
// the target's segments in turn. From "word/document.xml", "../customXml/item1.xml" drops "word"
// and gives "customXml/item1.xml"; one more ".." would find no segment left and return an empty
// string.
QString Package::ResolveTarget(const QString& source, const QString& target)
{
    QStringList segments;
    QString path = target;
    if (path.startsWith(QLatin1Char('/'))) {
        path = path.mid(1);
    } else {
        const int slash = source.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            segments = source.left(slash).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (segments.isEmpty())
                return QString();
            segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    return segments.join(QLatin1Char('/'));
}

// With no slash in source, lastIndexOf gives -1 and left(0) is empty, so the package's own ""
// yields "_rels/.rels", and "word/document.xml" yields "word/_rels/document.xml.rels".
QString Package::RelationshipsPart(const QString& source)
{
    const int slash = source.lastIndexOf(QLatin1Char('/'));
    return source.left(slash + 1) + QStringLiteral("_rels/") + source.mid(slash + 1) + QStringLiteral(".rels");
}

bool Package::Has(const QString& part) const { return m_parts.contains(PartKey(part)); }

QByteArray Package::Part(const QString& part) const
{
    const auto found = m_parts.constFind(PartKey(part));
    if (found == m_parts.cend())
        Raise(ErrNum::Damaged, QStringLiteral("The document package has no such part"), m_file, part);
    return *found;
}

void Package::SetPart(const QString& part, const QByteArray& bytes)
{
    // A known part keeps its place and its first spelling in m_order; only the bytes change. The
    // tables of content types and relationships are not parsed again from new bytes.
    if (!Has(part))
        m_order.append(part);
    m_parts.insert(PartKey(part), bytes);
}

QString Package::ContentType(const QString& part) const
{
    for (const auto& entry : m_overrides) {
        if (entry.first.compare(part, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    const int dot = part.lastIndexOf(QLatin1Char('.'));
    // A part with neither an override nor a known extension has an empty content type.
    return dot < 0 ? QString() : m_defaults.value(part.mid(dot + 1).toLower());
}

// Replaces an existing entry rather than adding a second, since ContentType stops at the first
// match. The part need not exist yet.
void Package::SetOverride(const QString& part, const QString& contentType)
{
    for (auto& entry : m_overrides) {
        if (entry.first.compare(part, Qt::CaseInsensitive) == 0) {
            entry.second = contentType;
            return;
        }
    }
    m_overrides.append({part, contentType});
}

void Package::SetDefault(const QString& extension, const QString& contentType)
{
    m_defaults.insert(extension.toLower(), contentType);
}

QList<Relationship> Package::Relationships(const QString& source) const
{
    return m_relationships.value(PartKey(source));
}

QString Package::TargetOf(const QString& source, const QString& type) const
{
    for (const Relationship& relationship : Relationships(source)) {
        // External relationships are passed over even when the type fits, because their targets
        // name no part.
        if (relationship.type == type && !relationship.external)
            return ResolveTarget(source, relationship.target);
    }
    return QString();
}

// Changes the table and the stored .rels part together; the part is rewritten in full from the
// list, so it must hold the earlier relationships too. A source without any gets an empty list
// first.
QString Package::AddRelationship(const QString& source, const QString& type, const QString& target)
{
    QList<Relationship>& relationships = m_relationships[PartKey(source)];
    // Counting starts after the list's size and moves on past ids in use: with rId1 and rId3
    // present, 3 is taken and the new id is rId4.
    int number = relationships.size() + 1;
    const auto taken = [&](const QString& id) {
        return std::any_of(relationships.cbegin(), relationships.cend(), [&](const Relationship& r) { return r.id == id; });
    };
    while (taken(QStringLiteral("rId%1").arg(number)))
        ++number;
    Relationship relationship{QStringLiteral("rId%1").arg(number), type, target, false};
    relationships.append(relationship);
    SetPart(RelationshipsPart(source), RelationshipsXml(relationships));
    // The .rels part may be the package's first, so its extension needs a content type.
    SetDefault(QStringLiteral("rels"), kTypeRelationships);
    return relationship.id;
}

QByteArray Package::RelationshipsXml(const QList<Relationship>& relationships)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("Relationships"));
    writer.writeDefaultNamespace(kRelationshipsNs);
    for (const Relationship& relationship : relationships) {
        writer.writeStartElement(QStringLiteral("Relationship"));
        writer.writeAttribute(QStringLiteral("Id"), relationship.id);
        writer.writeAttribute(QStringLiteral("Type"), relationship.type);
        writer.writeAttribute(QStringLiteral("Target"), relationship.target);
        if (relationship.external)
            writer.writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return bytes;
}

// Builds the part from the two tables, defaults before overrides. The defaults come out sorted by
// extension, as QMap iterates by key, and the overrides in the order they were added.
QByteArray Package::ContentTypesXml() const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("Types"));
    writer.writeDefaultNamespace(kContentTypesNs);
    for (auto it = m_defaults.cbegin(); it != m_defaults.cend(); ++it) {
        writer.writeStartElement(QStringLiteral("Default"));
        writer.writeAttribute(QStringLiteral("Extension"), it.key());
        writer.writeAttribute(QStringLiteral("ContentType"), it.value());
        writer.writeEndElement();
    }
    for (const auto& entry : m_overrides) {
        // An override may name a part the package does not hold; writing it would declare a type
        // for nothing.
        if (!Has(entry.first))
            continue;
        writer.writeStartElement(QStringLiteral("Override"));
        writer.writeAttribute(QStringLiteral("PartName"), QLatin1Char('/') + entry.first);
        writer.writeAttribute(QStringLiteral("ContentType"), entry.second);
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return bytes;
}

// Lets libzip write into a growing memory buffer and then reads the finished archive back out of
// it. An empty array serves as the failure mark at the end, since a finished archive has bytes.
QByteArray Package::ToBytes() const
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        zip_error_fini(&error);
        Raise(ErrNum::CannotSave, QStringLiteral("The document cannot be written"), m_file);
    }
    // zip_close gives up the archive's reference to the buffer. This extra one keeps the written
    // bytes readable afterwards, until the zip_source_free at the end.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(buffer);
        Raise(ErrNum::CannotSave, QStringLiteral("The document cannot be written"), m_file);
    }
    // libzip reads the parts' bytes when the archive closes: they stay
    // alive here until then.
    QList<QByteArray> kept;
    bool ok = true;
    const auto add = [&](const QString& name, const QByteArray& data) {
        // The copy shares its data with the caller's array, and kept holds on to it after a
        // temporary such as the ContentTypesXml result is gone.
        kept.append(data);
        zip_source_t* part = zip_source_buffer(zip, kept.last().constData(), static_cast<zip_uint64_t>(data.size()), 0);
        if (!part || zip_file_add(zip, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // The archive owns the source only once zip_file_add succeeds; after a failed add it
            // must be freed here.
            if (part)
                zip_source_free(part);
            ok = false;
        }
    };
    // The generated content types go first. The loop then skips the stored part of that name,
    // which would otherwise put back the types as they were read.
    add(kContentTypesPart, ContentTypesXml());
    for (const QString& name : m_order) {
        if (name.compare(kContentTypesPart, Qt::CaseInsensitive) != 0)
            add(name, m_parts.value(PartKey(name)));
    }
    if (!ok || zip_close(zip) != 0) {
        if (ok)
            zip_discard(zip);
        zip_source_free(buffer);
        Raise(ErrNum::CannotSave, QStringLiteral("The document cannot be written"), m_file);
    }
    QByteArray bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size is known only after closing. A short read clears the bytes, so a truncated archive
    // ends in the same error as an unreadable one.
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(static_cast<qsizetype>(stat.size));
        const zip_int64_t got = zip_source_read(buffer, bytes.data(), stat.size);
        zip_source_close(buffer);
        if (got != static_cast<zip_int64_t>(stat.size))
            bytes.clear();
    }
    zip_source_free(buffer);
    if (bytes.isEmpty())
        Raise(ErrNum::CannotSave, QStringLiteral("The document cannot be written"), m_file);
    return bytes;
}

void Package::Write(const QString& path) const
{
    // Built before the file is opened, so a package that cannot be assembled raises without
    // touching the target's folder.
    const QByteArray bytes = ToBytes();
    QSaveFile file(path);
    // Until commit succeeds the target stays as it was. A short write raises before commit, and
    // QSaveFile then discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Raise(ErrNum::CannotSave, QStringLiteral("The document cannot be saved"), path);
}

}  // namespace Docx
