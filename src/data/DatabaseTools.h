#pragma once
// The windows and objects of higher layers that the food database reaches
// for its own work: the document model (to read a food's measures and to
// make placeholder recipes), the data publisher (the nutrient data cache
// and the publish command) and the import tools. Each is an interface here
// with one opener slot (Registered); the layer that implements it registers
// its opener at start-up, tests register fakes.
//
// Until a tool is registered its entry point tells the user, with the one
// text of NotAvailableText, that the tool is not available yet, and
// changes nothing.

#include "core/Registered.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <memory>

class DBClass;
class DatabaseControlEntry;
class MyDatabase;
class QWidget;
class kvsdrv;

namespace DatabaseTools {

// "<tool> is not available yet."
QString NotAvailableText(const QString& toolName);
// Tells the user, with NotAvailableText.
void ShowNotAvailable(const QString& toolName);
// A file's size as the user reads it: "240 KB" for 245,760 bytes, "1,206
// KB" for 1,234,567, kilobytes of 1024 bytes as the desktop's file manager
// counts them, in the user's number format.
QString FileSizeText(qint64 bytes);

// One stored document of the open database, as the document model opens it.
class StoredDocument
{
public:
    virtual ~StoredDocument() = default;
    // The stored document docid, or with isnew a new document made from it.
    virtual void OpenDoc(int32_t docid, bool isnew, bool IsFullRead, bool& success) = 0;
    // The named value (case ignored); Null when the document has none.
    virtual QVariant DataProperty(QStringView name) const = 0;
    virtual void SetDocName(const QString& name) = 0;
    virtual void Setfolderid(int32_t id) = 0;
    virtual void SaveAs(const QString& name, int32_t folderid, bool& success) = 0;
};
// Made for the database, bound through the control when one is given.
using DocumentOpener = Registered<StoredDocument, 0, DBClass&, DatabaseControlEntry*>;

// The data publisher.
class DataPublisher
{
public:
    virtual ~DataPublisher() = default;
    // Fills kvs with a new data source of the database's foods, showing its
    // progress; kvs stays unset when the user cancels.
    virtual void BuildKVS(DBClass& db, std::shared_ptr<kvsdrv>& kvs) = 0;
    // The user cancelled the last BuildKVS.
    virtual bool IsCancelled() const = 0;
    // The publishing wizard for the database, shown modally; flag is not used.
    virtual void PublishData(DBClass& db, bool flag) = 0;
};
using DataPublisherOpener = Registered<DataPublisher>;

// The wizards that import documents from older files and programs.
class ImportWizard
{
public:
    virtual ~ImportWizard() = default;
    // Runs the wizard for the database over owner (which may be null).
    virtual void StartWizard(DBClass& db, QWidget* owner) = 0;
};
constexpr int kOrvalinImport = 1;
constexpr int kVersion1Import = 2;
using OrvalinImportOpener = Registered<ImportWizard, kOrvalinImport>;
using Version1ImportOpener = Registered<ImportWizard, kVersion1Import>;

// The importers of published food composition tables.
class ImporterWindow
{
public:
    virtual ~ImporterWindow() = default;
    // Imports from source (null for an importer that reads no database)
    // into db, shown modally over owner.
    virtual void Import(QWidget* owner, DBClass& db, std::shared_ptr<MyDatabase> source) = 0;
};
constexpr int kUSDAStandardReferenceImport = 1;
constexpr int kNuttabImport = 2;
constexpr int kFeedingGuideImport = 3;
constexpr int kBrindleBrandsImport = 4;
using USDAImporterOpener = Registered<ImporterWindow, kUSDAStandardReferenceImport>;
using NuttabImporterOpener = Registered<ImporterWindow, kNuttabImport>;
using FeedingGuideImporterOpener = Registered<ImporterWindow, kFeedingGuideImport>;
using BrindleBrandsImporterOpener = Registered<ImporterWindow, kBrindleBrandsImport>;

}  // namespace DatabaseTools
