// The import, export and publishing tools the database control opens for its
// database. Every call opens its tool afresh, runs it modally and discards
// it, so no run sees what the one before left in the window. None checks
// that a database is held: an unbound control hands the tools none, and
// the tools' own errors reach the caller.

#include "controls/DBCC.h"

#include "controls/DBCCToolOpeners.h"
#include "controls/Wizard.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "data/DatabaseTools.h"

using namespace DBCCToolOpeners;

namespace {

// The error number of a component that cannot be created.
constexpr int kCannotCreateComponent = 429;
const QString kDocumentorSource = QStringLiteral("Tarvo_Kalorvane_Interop");

// The publishing page of that type name in the shared wizard frame, given
// the database and shown modally; the frame is unloaded afterwards.
void RunPublishingPage(const char* pageName, const QString& toolName, ::DBClass* db)
{
    const QString name = QString::fromLatin1(pageName);
    if (!Wizard::HasPage(name))
        return DatabaseTools::ShowNotAvailable(toolName);
    QWidget* page = nullptr;
    GlobalX::LoadWizard(page, name);
    try {
        if (auto* publishing = dynamic_cast<PublishingPage*>(page))
            publishing->Init(db, false);
        GlobalX::ShowWizard();
    } catch (...) {
        GlobalX::UnloadWizard();
        throw;
    }
    GlobalX::UnloadWizard();
}

template <typename Opener>
auto OpenTool(const QString& toolName)
{
    auto tool = Opener::Open();
    if (!tool)
        DatabaseTools::ShowNotAvailable(toolName);
    return tool;
}

}  // namespace

std::unique_ptr<XmlDocumentor> DBCCToolOpeners::CreateXmlDocumentor()
{
    std::unique_ptr<XmlDocumentor> documentor = XmlDocumentorOpener::Open();
    if (!documentor)
        Err::Raise(kCannotCreateComponent, kDocumentorSource,
                   QStringLiteral("The XML documentor component (Tarvo_Kalorvane_Interop) is not installed with "
                                  "this version of Kalorvane"));
    return documentor;
}

void DBCC::PublishXMLDocumentsWizard()
{
    DebugMod::Proc trace(15103001);
    RunPublishingPage(kPublishXMLDocumentsPage, QStringLiteral("The XML documents publisher"), mDBClass.get());
}

void DBCC::PublishLabellingInfo()
{
    DebugMod::Proc trace(15103002);
    RunPublishingPage(kPublishLabellingInfoPage, QStringLiteral("The labelling information publisher"),
                      mDBClass.get());
}

bool DBCC::IsXMLPublisherInstalled()
{
    DebugMod::Proc trace(15103003);
    if (!MainModule::IsXmlPublisherOn())
        return false;
    if (Err::Trap([] { DBCCToolOpeners::CreateXmlDocumentor(); }))
        return true;
    const Err::Info failure = Err::Current();
    const QString message = QStringLiteral("Unable to configure XML publisher: ") + failure.description +
                            QStringLiteral(" (") + QString::number(failure.number) + QLatin1Char(')');
    GlobalX::ShowInfo(message + QStringLiteral("\r\n\r\n"));
    GlobalX::ShowInfo(message);
    return false;
}

void DBCC::ImportFromKalorvaneDatabase(QWidget* f, std::shared_ptr<MyDatabase> fromdb)
{
    DebugMod::Proc trace(15103004);
    if (auto window = OpenTool<DatabaseImportOpener>(QStringLiteral("The import from a Kalorvane database")))
        window->Import(f, mDBClass.get(), std::move(fromdb));
}

void DBCC::ImportFromtKVSFile(QWidget* f, std::shared_ptr<kvsdrv> kvs)
{
    DebugMod::Proc trace(15103005);
    if (auto window = OpenTool<DataSourceImportOpener>(QStringLiteral("The import from a data source")))
        window->Import(f, mDBClass.get(), std::move(kvs));
}

void DBCC::ExportDataAsMDBWizard(QWidget* ownerfrm)
{
    DebugMod::Proc trace(15103006);
    if (auto wizard = OpenTool<ExportAsAccessFileOpener>(QStringLiteral("The export to a Microsoft Access file")))
        wizard->StartWizard(*this, ownerfrm);
}

void DBCC::ExportData(QWidget* ownerfrm)
{
    DebugMod::Proc trace(15103007);
    ExportDataAsMDBWizard(ownerfrm);
}

void DBCC::ImportOrvalinData()
{
    DebugMod::Proc trace(15103008);
    auto wizard = OpenTool<OrvalinImportOpener>(QStringLiteral("The Orvalin data import"));
    if (!wizard)
        return;
    wizard->StartWizard(*this, nullptr);
    wizard.reset();
    DebugMod::SafeDoEvents();
}

void DBCC::ImportKVVersion1Data(QWidget* ownerfrm)
{
    DebugMod::Proc trace(15103009);
    auto wizard = OpenTool<Version1ImportOpener>(QStringLiteral("The version 1 document import"));
    if (!wizard)
        return;
    wizard->StartWizard(*this, ownerfrm);
    if (!wizard->Cancelled())
        Refresh(false);
}

void DBCC::MapIngredients()
{
    DebugMod::Proc trace(15103010);
    auto window = OpenTool<IngredientMappingOpener>(QStringLiteral("The mapping of ingredients to foods"));
    if (!window)
        return;
    window->Init(*this);
    window->ShowModal();
}

void DBCC::CreateCABFile(const QString& cabfilepath)
{
    DebugMod::Proc trace(15103011);
    Held().CreateCABFile(cabfilepath);
}
