#pragma once
// The XML documentor of this program: it writes the documents for web
// deployment of the folders it is given, from the food database at
// DatabasePath, into OutputFolder. Each published document (one that has a
// kv_labels row and lies in one of the folders) gets a file
// "document-<id>.xml" holding the document's stored rows (XMLSerializer)
// and its kv_labels and kv_labelnutrients rows; "index.xml" lists the
// folders in the order added and their documents by name; the XML Schema
// of the format, "kalorvane-documents.xsd", is copied from PublisherFolder
// beside them. resources/XMLPublisher/README.md describes the format.
//
// The database is opened read-only. Every file is written beside its name
// and takes its place only when complete, so a failed run leaves the files
// of the last one whole. Progress is reported by document.

#include "controls/XmlDocumentor.h"

#include <QList>

#include <functional>

class MyDatabase;
class QXmlStreamWriter;

class Documentor : public XmlDocumentor
{
    Q_OBJECT
public:
    static const QString kSchemaFile;
    static const QString kIndexFile;
    // The documentor's own folder in the program's folder.
    static const QString kPublisherFolder;

    using XmlDocumentor::XmlDocumentor;

    // Makes this documentor the one the database control and the XML
    // publishing page create; start-up calls it.
    static void Register();

    void AddFolder(int32_t folderId) override;
    int32_t DocumentsWritten() const override { return m_written; }
    QList<int32_t> Folders() const { return m_folders; }
    QString DatabasePath() const override { return m_databasePath; }
    void SetDatabasePath(const QString& path) override { m_databasePath = path; }
    QString PublisherFolder() const override { return m_publisherFolder; }
    void SetPublisherFolder(const QString& folder) override { m_publisherFolder = folder; }
    QString OutputFolder() const override { return m_outputFolder; }
    void SetOutputFolder(const QString& folder) override { m_outputFolder = folder; }
    // Raises 3024 for a database that cannot be opened, 3078 for one
    // without label tables, 76 for a missing output folder, 53 for a
    // missing schema and 75 for a file that cannot be written, each naming
    // the database or file.
    void Run() override;

    // The file of a document in the output folder.
    static QString DocumentFile(int32_t docId);

private:
    struct PublishedDocument {
        int32_t id;
        QString name;
    };
    struct PublishedFolder {
        int32_t id;
        QString name;
        QList<PublishedDocument> documents;
    };

    QList<PublishedFolder> ReadFolders(MyDatabase& db) const;
    void CopySchema() const;
    void WriteDocument(MyDatabase& db, const PublishedFolder& folder, const PublishedDocument& document) const;
    void WriteLabelRows(MyDatabase& db, QXmlStreamWriter& writer, const QString& table, int32_t docId) const;
    void WriteIndex(const QList<PublishedFolder>& folders) const;
    // Writes the whole file through a writer, then puts it in place.
    void WriteFile(const QString& name, const std::function<void(QXmlStreamWriter&)>& body) const;

    QList<int32_t> m_folders;
    int32_t m_written = 0;
    QString m_databasePath;
    QString m_publisherFolder;
    QString m_outputFolder;
};
