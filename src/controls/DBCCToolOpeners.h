#pragma once
// The tool windows and wizards that the database control opens for its
// database: imports, the export to an Access file, the ingredient mapping,
// the two publishing pages of the shared wizard frame and the XML
// documentor. They all live in
// layers above the control, so each tool is an interface here with one
// opener slot (Registered) keyed by the tool; the tool's own layer registers
// its opener at start-up, tests register fakes. Until a tool is registered
// the control's entry point tells the user that it is not available yet
// (DatabaseTools::NotAvailableText) and changes nothing.

#include "controls/XmlDocumentor.h"
#include "core/Registered.h"

#include <memory>

class DBCC;
class DBClass;
class MyDatabase;
class QWidget;
class kvsdrv;

namespace DBCCToolOpeners {

// A wizard run modally for the control's database.
class ControlWizard
{
public:
    virtual ~ControlWizard() = default;
    // Runs the wizard modally over owner (which may be null).
    virtual void StartWizard(DBCC& databaseControl, QWidget* owner) = 0;
    // True when the user cancelled the last run.
    virtual bool Cancelled() const = 0;
};
constexpr int kExportAsAccessFile = 1;
// The template in the program's folder that the export starts from; the
// main window offers the export only while it is there.
inline constexpr const char* kExportTemplateFile = "ExpTempl2K.mdb";
constexpr int kOrvalinImport = 2;
constexpr int kVersion1Import = 3;
using ExportAsAccessFileOpener = Registered<ControlWizard, kExportAsAccessFile>;
using OrvalinImportOpener = Registered<ControlWizard, kOrvalinImport>;
using Version1ImportOpener = Registered<ControlWizard, kVersion1Import>;

// The windows that copy documents into the database from another food
// database or from a data source; db is null on an unbound control.
class DatabaseImportWindow
{
public:
    virtual ~DatabaseImportWindow() = default;
    virtual void Import(QWidget* owner, DBClass* db, std::shared_ptr<MyDatabase> source) = 0;
};
class DataSourceImportWindow
{
public:
    virtual ~DataSourceImportWindow() = default;
    virtual void Import(QWidget* owner, DBClass* db, std::shared_ptr<kvsdrv> source) = 0;
};
using DatabaseImportOpener = Registered<DatabaseImportWindow>;
using DataSourceImportOpener = Registered<DataSourceImportWindow>;

// The Map Ingredients to Foods window.
class IngredientMappingWindow
{
public:
    virtual ~IngredientMappingWindow() = default;
    // Binds the window to the control and fills it.
    virtual void Init(DBCC& databaseControl) = 0;
    virtual void ShowModal() = 0;
};
using IngredientMappingOpener = Registered<IngredientMappingWindow>;

// A publishing page of the shared wizard frame: the page registers itself
// with the frame under its type name and implements this as well, so that
// the control can hand it the database before the frame shows.
class PublishingPage
{
public:
    virtual ~PublishingPage() = default;
    // db is null on an unbound control; isPublishAsCabinet is False from
    // the control.
    virtual void Init(DBClass* db, bool isPublishAsCabinet) = 0;
};
// The XML documentor (XmlDocumentor.h).
using XmlDocumentorOpener = Registered<XmlDocumentor>;
// A new XML documentor; while none is registered, error 429 saying that
// the documentor is not installed.
std::unique_ptr<XmlDocumentor> CreateXmlDocumentor();

// The type names the pages register with the frame.
inline constexpr const char* kPublishXMLDocumentsPage = "PublishXMLDocumentsWizard";
inline constexpr const char* kPublishLabellingInfoPage = "PublishLabellingInfoWizard";

}  // namespace DBCCToolOpeners
