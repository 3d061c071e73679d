/*
 * Publishes the labelled documents of chosen folders as XML: one file per document, an index of
 * them all and a copy of the schema. Run drives it in a fixed order: open the database, check its
 * tables and the output folder, copy the schema, read the folder contents, write the documents,
 * then the index. The folder list read once by ReadFolders serves the progress total, the
 * documents and the index alike, so the three agree. A failure is raised as an error and ends the
 * run, leaving the files finished so far in place.
 */
#include "labelling/Documentor.h"

#include "controls/DBCCToolOpeners.h"
#include "core/DebugMod.h"
#include "core/KvError.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "labelling/XMLSerializer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamWriter>

const QString Documentor::kSchemaFile = QStringLiteral("kalorvane-documents.xsd");
const QString Documentor::kIndexFile = QStringLiteral("index.xml");
const QString Documentor::kPublisherFolder = QStringLiteral("XMLPublisher");

namespace {

const QString kDocumentorModule = QStringLiteral("Documentor");
// The engine's numbers for a database that cannot be opened and a table
// it lacks.
constexpr int kDatabaseNotOpened = 3024;
constexpr int kLabelTableMissing = 3078;

}  // namespace

void Documentor::Register()
{
    // The opener gets a new Documentor from each call of this factory, so folders added for one
    // publication do not carry over to another.
    DBCCToolOpeners::XmlDocumentorOpener::Set([] { return std::make_unique<Documentor>(); });
}

void Documentor::AddFolder(int32_t folderId)
{
    // The order of adding is the order in the index; a repeated id is accepted here and dropped in
    // ReadFolders.
    m_folders.append(folderId);
}

QString Documentor::DocumentFile(int32_t docId)
{
    // Id 42 gives "document-42.xml". Going by id keeps documents of the same name apart.
    return QStringLiteral("document-%1.xml").arg(docId);
}

void Documentor::WriteFile(const QString& name, const std::function<void(QXmlStreamWriter&)>& body) const
{
    const QString path = QDir(m_outputFolder).filePath(name);
    // QSaveFile puts the new content in place at commit. If body raises an error or writing fails,
    // a file already there under this name stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Err::Raise(ErrNo::PathFileAccess, kDocumentorModule,
                   QStringLiteral("Unable to create file ") + path + QStringLiteral(": ") + file.errorString());
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    // Written before any element is open, so the declaration lands on the root element that body
    // writes. body must write exactly one root element, in this namespace.
    writer.writeDefaultNamespace(XMLSerializer::kNamespace);
    body(writer);
    writer.writeEndDocument();
    // The writer is asked first: after a write error commit is not reached.
    if (writer.hasError() || !file.commit())
        Err::Raise(ErrNo::PathFileAccess, kDocumentorModule,
                   QStringLiteral("Unable to write file ") + path + QStringLiteral(": ") + file.errorString());
}

QList<Documentor::PublishedFolder> Documentor::ReadFolders(MyDatabase& db) const
{
    QList<PublishedFolder> folders;
    QSet<int32_t> seen;
    for (const int32_t id : m_folders) {
        // Ids 5, 7, 5 give two folders; a second pass over 5 would write its documents again and
        // count them twice in the progress.
        if (seen.contains(id))
            continue;
        seen.insert(id);
        const auto folder = db.OpenRecordset(QStringLiteral("SELECT Name FROM Folders WHERE ID=?"),
                                             DAOConst::dbOpenSnapshot, false, {id});
        const bool exists = !folder->IsEOF();
        const QString name = exists ? folder->FValue(QStringLiteral("Name")).toString() : QString();
        folder->CloseRS();
        // An id with no row in Folders is left out without an error.
        if (!exists)
            continue;
        PublishedFolder published{id, name, {}};
        // The join keeps documents that have a row in kv_labels. A folder without such documents
        // is still returned, with an empty list, and so appears in the index. The id settles the
        // order among equal names.
        const auto documents = db.OpenRecordset(
            QStringLiteral("SELECT d!ID AS DocID, d!Name AS DocName FROM Documents AS d, kv_labels AS l"
                           " WHERE l!DocID=d!ID AND d!FolderID=? ORDER BY d!Name, d!ID"),
            DAOConst::dbOpenSnapshot, false, {id});
        for (; !documents->IsEOF(); documents->MoveNext())
            published.documents.append({static_cast<int32_t>(documents->FValue(QStringLiteral("DocID")).toLongLong()),
                                        documents->FValue(QStringLiteral("DocName")).toString()});
        documents->CloseRS();
        folders.append(published);
    }
    return folders;
}

void Documentor::CopySchema() const
{
    const QString source = QDir(m_publisherFolder).filePath(kSchemaFile);
    QFile schema(source);
    if (!schema.open(QIODevice::ReadOnly))
        Err::Raise(ErrNo::FileNotFound, kDocumentorModule,
                   QStringLiteral("The XML Schema of the documents is missing: ") + source);
    const QByteArray text = schema.readAll();
    const QString target = QDir(m_outputFolder).filePath(kSchemaFile);
    QSaveFile copy(target);
    // A short write counts as a failure too, and the commit is then skipped, so a schema already
    // in the output folder is kept.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size() || !copy.commit())
        Err::Raise(ErrNo::PathFileAccess, kDocumentorModule,
                   QStringLiteral("Unable to write file ") + target + QStringLiteral(": ") + copy.errorString());
}

void Documentor::WriteLabelRows(MyDatabase& db, QXmlStreamWriter& writer, const QString& table, int32_t docId) const
{
    const bool panel = table == QLatin1String("kv_labelnutrients");
    // A table name cannot be a bound parameter, so it is joined into the query and has to be one
    // of the fixed names WriteDocument passes; the document id is bound. The nutrient rows are
    // sorted by SeqNo to keep their sequence, while kv_labels is read without an order.
    const auto rows = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] WHERE DocID=?") +
                                           (panel ? QStringLiteral(" ORDER BY SeqNo") : QString()),
                                       DAOConst::dbOpenSnapshot, false, {docId});
    for (; !rows->IsEOF(); rows->MoveNext())
        XMLSerializer::WriteRow(writer, XMLSerializer::ReadRow(table, *rows));
    rows->CloseRS();
}

void Documentor::WriteDocument(MyDatabase& db, const PublishedFolder& folder, const PublishedDocument& document) const
{
    DebugMod::Proc trace(25109101);
    XMLSerializer record;
    // Done before WriteFile, so an error here comes before the document's file is opened.
    record.Init(db.shared_from_this(), document.id);
    WriteFile(DocumentFile(document.id), [&](QXmlStreamWriter& writer) {
        writer.writeStartElement(XMLSerializer::kNamespace, QStringLiteral("document"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(document.id));
        writer.writeAttribute(QStringLiteral("name"), XMLSerializer::AttributeText(document.name));
        writer.writeAttribute(QStringLiteral("folder"), XMLSerializer::AttributeText(folder.name));
        // The document's own record comes first inside the root element, followed by the label
        // element with the kv_labels rows and then the nutrient rows.
        record.Write(writer);
        writer.writeStartElement(XMLSerializer::kNamespace, QStringLiteral("label"));
        WriteLabelRows(db, writer, QStringLiteral("kv_labels"), document.id);
        WriteLabelRows(db, writer, QStringLiteral("kv_labelnutrients"), document.id);
        writer.writeEndElement();
        writer.writeEndElement();
    });
}

void Documentor::WriteIndex(const QList<PublishedFolder>& folders) const
{
    WriteFile(kIndexFile, [&](QXmlStreamWriter& writer) {
        writer.writeStartElement(XMLSerializer::kNamespace, QStringLiteral("publication"));
        writer.writeAttribute(QStringLiteral("database"), XMLSerializer::AttributeText(m_databasePath));
        // Local time without an offset, as Qt writes ISO dates for local times.
        writer.writeAttribute(QStringLiteral("published"),
                              QDateTime::currentDateTime().toString(Qt::ISODate));
        for (const PublishedFolder& folder : folders) {
            writer.writeStartElement(XMLSerializer::kNamespace, QStringLiteral("folder"));
            writer.writeAttribute(QStringLiteral("id"), QString::number(folder.id));
            writer.writeAttribute(QStringLiteral("name"), XMLSerializer::AttributeText(folder.name));
            for (const PublishedDocument& document : folder.documents) {
                writer.writeStartElement(XMLSerializer::kNamespace, QStringLiteral("document"));
                writer.writeAttribute(QStringLiteral("id"), QString::number(document.id));
                writer.writeAttribute(QStringLiteral("name"), XMLSerializer::AttributeText(document.name));
                // Built by the same function that named the file in WriteDocument, so the entry
                // and the file on disk match.
                writer.writeAttribute(QStringLiteral("file"), DocumentFile(document.id));
                writer.writeEndElement();
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
    });
}

void Documentor::Run()
{
    DebugMod::Proc trace(25109100);
    // Counted up after each finished document, so after a failed run it tells how many files were
    // completed.
    m_written = 0;
    Q_EMIT ProgressPercent(0);
    Q_EMIT ProgressDescription(QStringLiteral("Opening ") + m_databasePath);
    const auto db = DAODBEngine::OpenDatabase(m_databasePath, false, true, false, true, false);
    if (!db)
        Err::Raise(kDatabaseNotOpened, kDocumentorModule,
                   QStringLiteral("Unable to open the database ") + m_databasePath + QStringLiteral(": ") +
                       DAODBEngine::LastErrorDescription());
    // Closes the database on every way out of Run, errors included. Being declared after db, it is
    // destroyed first, while the database object still exists. The Trap is there because an
    // exception leaving a destructor would end the program.
    struct Closer {
        MyDatabase& db;
        ~Closer() { Err::Trap([this] { db.CloseDB(); }); }
    } closer{*db};
    // The tables and the output folder are checked before CopySchema, the first step that writes,
    // so a run refused here leaves the output folder untouched. The folder is not created.
    for (const QString& table : {QStringLiteral("kv_labels"), QStringLiteral("kv_labelnutrients")})
        if (!db->TableDefs().Exists(table))
            Err::Raise(kLabelTableMissing, kDocumentorModule,
                       QStringLiteral("The database ") + m_databasePath + QStringLiteral(" has no table ") + table +
                           QStringLiteral(": its labels have not been published."));
    if (!QFileInfo(m_outputFolder).isDir())
        Err::Raise(ErrNo::PathNotFound, kDocumentorModule, QStringLiteral("The output folder does not exist: ") + m_outputFolder);
    CopySchema();

    const QList<PublishedFolder> folders = ReadFolders(*db);
    qsizetype total = 0;
    for (const PublishedFolder& folder : folders)
        total += folder.documents.size();
    qsizetype done = 0;
    for (const PublishedFolder& folder : folders) {
        for (const PublishedDocument& document : folder.documents) {
            Q_EMIT ProgressDescription(QStringLiteral("Publishing ") + document.name);
            WriteDocument(*db, folder, document);
            ++done;
            ++m_written;
            // Three documents give 33, 66 and 100. total cannot be 0 here, because without
            // documents the loop body does not run.
            Q_EMIT ProgressPercent(static_cast<int32_t>(done * 100 / total));
        }
    }
    Q_EMIT ProgressDescription(QStringLiteral("Writing the index"));
    // Written last, so an index from this run lists documents whose files have all been committed.
    WriteIndex(folders);
    Q_EMIT ProgressPercent(100);
}
