#pragma once
// The XML documentor: it writes the XML documents for web deployment of the
// chosen folders of a food database into an output folder, from the
// database's documents and its label tables, and reports how far it got.
// The database control makes one to learn whether the XML publisher can be
// used here; the XML publishing page makes one for each run. It lives above
// the controls: its layer registers the way to make it
// (DBCCToolOpeners::XmlDocumentorOpener), and until then none can be made.

#include <QObject>
#include <QString>

#include <cstdint>

class XmlDocumentor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // One call per folder to publish, in the order they are to be listed.
    virtual void AddFolder(int32_t folderId) = 0;
    virtual QString DatabasePath() const = 0;
    virtual void SetDatabasePath(const QString& path) = 0;
    // The documentor's own folder: the XML Schema of its documents.
    virtual QString PublisherFolder() const = 0;
    virtual void SetPublisherFolder(const QString& folder) = 0;
    virtual QString OutputFolder() const = 0;
    virtual void SetOutputFolder(const QString& folder) = 0;
    // Writes the documents; returns when it is done. A failure is raised
    // with its number and a description that names the file or database.
    virtual void Run() = 0;
    // The documents the last run wrote: none when the folders hold no
    // published document.
    virtual int32_t DocumentsWritten() const = 0;

Q_SIGNALS:
    // What the documentor is doing now.
    void ProgressDescription(const QString& description);
    // How much of the run is done, 0 to 100.
    void ProgressPercent(int32_t percent);
};
