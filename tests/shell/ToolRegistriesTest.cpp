// The tools and dialogs that the lower layers open through a registry, as
// the started program has them: start-up registers every one, so no command
// a user gives meets "<tool> is not available yet.". The registration starts
// from empty slots, as a new process has them, so a registration left over
// from another test of this program hides no missing one.

#include "MainWinFixture.h"

#include "controls/DatabaseLink.h"
#include "controls/DBCCToolOpeners.h"
#include "controls/DocumentDialog.h"
#include "controls/NutrientTabButton.h"
#include "controls/Wizard.h"
#include "core/GlobalX.h"
#include "core/RegisteredFactory.h"
#include "data/CabinetBuilder.h"
#include "data/CompactAndRepairTool.h"
#include "data/DatabaseDialogs.h"
#include "data/DatabaseTools.h"
#include "data/LabellingPublisher.h"
#include "dbtools/CreateNewDatabaseWizard.h"
#include "documents/Word97Publisher.h"
#include "grid/recall/BrandFinder.h"
#include "grid/window/DocumentImportWindow.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/recall/InterviewPrompt.h"
#include "panes/DietHistoryPane.h"
#include "panes/FoodPicker.h"
#include "panes/LabelIngredientsPane.h"
#include "shell/Startup.h"
#include "support/QStringPrinting.h"

#include <functional>
#include <memory>
#include <vector>

using namespace MainWinTestSupport;

namespace {

// One registry slot: the tool it gives, how to empty it, and whether it
// gives the tool now.
struct Slot {
    // SlotOf finds a slot by this text, so two slots must not share one: the two Orvalin imports
    // differ by the suffix in brackets. For the tools that ToolFallbackTest takes away it is also
    // the name from which the expected message is built.
    const char* tool;
    std::function<void()> clear;
    // Many slots open or make the tool and test the result for null; others, such as the document
    // model and the food picker, ask only whether something is registered, so they do not prove
    // that the tool can be made.
    std::function<bool()> opens;
};

// Serves openers whose static Set takes an empty value and whose Open needs no arguments and
// returns something that compares with null. A tool of another shape has its slot written out in
// Slots.
template <typename Opener>
Slot Opened(const char* tool)
{
    return {tool, [] { Opener::Set({}); }, [] { return Opener::Open() != nullptr; }};
}

template <typename T>
Slot Made(const char* tool)
{
    return {tool, [] { RegisteredFactory<T>::Set({}); }, [] { return RegisteredFactory<T>::Create() != nullptr; }};
}

// A page of the shared wizard frame, known to the frame by its type name.
Slot Page(const char* tool, const QString& typeName)
{
    // Both lambdas copy the type name: the slots live in a static table, long after the string
    // passed in by reference may be gone.
    return {tool, [typeName] { Wizard::UnregisterPage(typeName); }, [typeName] { return Wizard::HasPage(typeName); }};
}

// The frame itself, made as the tools make it: through GlobalX with a page.
bool FrameLoadsPage(const QString& typeName)
{
    // The frame is tried with a page, so a missing page answers false here, before GlobalX is
    // asked to load anything. The wizard frame's slot therefore needs the new database page
    // registered as well as the factory.
    if (!Wizard::HasPage(typeName))
        return false;
    QWidget* page = nullptr;
    GlobalX::LoadWizard(page, typeName);
    // The pointer started as null, so a load that fills in nothing counts as a failure and
    // Wizard::Of is not called. Both tests come before the unload, after which the page may no
    // longer exist.
    const bool loaded = page != nullptr && Wizard::Of(page) != nullptr;
    GlobalX::UnloadWizard();
    return loaded;
}

const std::vector<Slot>& Slots()
{
    // Built once, at the first call, and kept until the program ends, so the references that
    // SlotOf hands out stay valid. A tool added here comes under the start-up test with no other
    // change.
    static const std::vector<Slot> slots = {
        // The database control's tools.
        Opened<DBCCToolOpeners::ExportAsAccessFileOpener>("The export to a Microsoft Access file"),
        Opened<DBCCToolOpeners::OrvalinImportOpener>("The Orvalin data import (database control)"),
        Opened<DBCCToolOpeners::Version1ImportOpener>("The version 1 document import (database control)"),
        Opened<DBCCToolOpeners::DatabaseImportOpener>("The import from a Kalorvane database"),
        Opened<DBCCToolOpeners::DataSourceImportOpener>("The import from a data source"),
        Opened<DBCCToolOpeners::IngredientMappingOpener>("The mapping of ingredients to foods"),
        {"The XML documentor", [] { DBCCToolOpeners::XmlDocumentorOpener::Set({}); },
         [] { return DBCCToolOpeners::CreateXmlDocumentor() != nullptr; }},
        Page("The XML documents publisher", QString::fromLatin1(DBCCToolOpeners::kPublishXMLDocumentsPage)),
        Page("The labelling information publisher", QString::fromLatin1(DBCCToolOpeners::kPublishLabellingInfoPage)),
        Page("The new database wizard", CreateNewDatabaseWizard::kPageType),
        {"The wizard frame", [] { GlobalX::SetWizardFactory(nullptr); },
         [] { return FrameLoadsPage(CreateNewDatabaseWizard::kPageType); }},
        Opened<DatabaseLinkOpener>("Synchronisation"),
        Opened<NutrientChooserOpener>("Choosing another nutrient"),
        Made<DocumentDialog>("The document Open and Save As dialog"),
        // The food database's tools and dialogs.
        {"The document model", [] { DatabaseTools::DocumentOpener::Set({}); },
         [] { return DatabaseTools::DocumentOpener::IsSet(); }},
        Opened<DatabaseTools::DataPublisherOpener>("The data publisher"),
        Opened<DatabaseTools::OrvalinImportOpener>("The Orvalin data import (food database)"),
        Opened<DatabaseTools::Version1ImportOpener>("The version 1 document import (food database)"),
        Opened<DatabaseTools::USDAImporterOpener>("The USDA Standard Reference import"),
        Opened<DatabaseTools::NuttabImporterOpener>("The NUTTAB import"),
        Opened<DatabaseTools::FeedingGuideImporterOpener>("The feeding guide import"),
        Opened<DatabaseTools::BrindleBrandsImporterOpener>("The Brindle brands import"),
        {"The database properties dialog", [] { DatabaseDialogs::SetPropertiesDialogOpener({}); },
         [] { return DatabaseDialogs::OpenPropertiesDialog() != nullptr; }},
        {"The commit dialog", [] { DatabaseDialogs::SetSaveToWebDialogOpener({}); },
         [] { return DatabaseDialogs::OpenSaveToWebDialog() != nullptr; }},
        {"The compact and repair tool", [] { CompactAndRepairTool::SetHandler({}); },
         [] { return CompactAndRepairTool::IsInstalled(); }},
        {"The cabinet builder", [] { CabinetBuilder::SetFactory({}); },
         [] { return CabinetBuilder::Create() != nullptr; }},
        {"The labelling publisher", [] { LabellingPublisher::SetFactory({}); },
         [] { return LabellingPublisher::Create() != nullptr; }},
        // The document window's.
        Opened<DocumentImportOpener>("The import of a document from another food database"),
        Made<BrandFinder>("The brand finder"),
        Made<Word97Publisher::ToolWindow>("The Word publisher"),
        {"The diet history interview", [] { DietHistoryPane::SetFactory({}); },
         [] { return DietHistoryPane::Create() != nullptr; }},
        {"The ingredient statement pane", [] { LabelIngredientsPane::SetFactory({}); },
         [] { return LabelIngredientsPane::Create() != nullptr; }},
        {"The food selection list", [] { FoodSelectionList::Register({}); },
         [] { return std::unique_ptr<QWidget>(FoodSelectionList::Create(nullptr)) != nullptr; }},
        {"The food picker", [] { FoodPicker::SetPicker({}); }, [] { return FoodPicker::IsInstalled(); }},
        {"The interview prompt bar", [] { InterviewPrompt::Register({}); },
         [] { return std::unique_ptr<QWidget>(InterviewPrompt::Create(nullptr)) != nullptr; }},
        {"The verbatim response dialog", [] { VerbatimDialog::Register({}); },
         [] { return VerbatimDialog::Create(nullptr) != nullptr; }},
        {"Speech input", [] { SpeechInput::Register({}); },
         [] { return std::unique_ptr<QObject>(SpeechInput::Create(nullptr)) != nullptr; }},
    };
    return slots;
}

// Compares the characters, not the pointers, since the name in a test case and the one in the
// table are separate literals. A name with no slot records a failure and yields the first slot,
// because a reference must refer to something; the caller then carries on with that slot.
const Slot& SlotOf(const char* tool)
{
    for (const Slot& slot : Slots())
        if (qstrcmp(slot.tool, tool) == 0)
            return slot;
    ADD_FAILURE() << "no slot for " << tool;
    return Slots().front();
}

void ClearEverySlot()
{
    for (const Slot& slot : Slots())
        slot.clear();
}

class ToolRegistriesTest : public ::testing::Test {
protected:
    // googletest builds the members before SetUp and destroys them after TearDown, so both resets
    // run while the temporary settings and the scripted messages are in place.
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_F(ToolRegistriesTest, StartUpRegistersEveryToolALowerLayerOpens)
{
    ClearEverySlot();
    MainModule::StartRuntime();
    for (const Slot& slot : Slots()) {
        SCOPED_TRACE(slot.tool);
        // Stays false when an error cuts the call short, so such a tool fails both expectations.
        // They are EXPECTs, so the loop goes on and one run names the other missing tools too.
        bool opens = false;
        EXPECT_EQ(TestSupport::ErrorOf([&] { opens = slot.opens(); }), 0);
        EXPECT_TRUE(opens);
    }
    // Counted over the whole loop: a tool that opens but also shows a message fails here, though
    // without its name, as the trace ends with each pass.
    EXPECT_EQ(messages.Count(), 0);
}

// The main window of the started program with one tool's registration
// taken away: the command that opens the tool says so in the one text.
class ToolFallbackTest : public MainWinFixture {
protected:
    void SetUp() override
    {
        MainWinFixture::SetUp();
        MainModule::StartRuntime();
    }
    // The commit reads the client's marks before it opens its dialog.
    void FillDatabase(MyDatabase& d) override
    {
        MainWinFixture::FillDatabase(d);
        // Created with no rows: the commit needs the table to read from, or it could stop there
        // before it reaches the empty dialog slot.
        d.Execute(
            QStringLiteral("CREATE TABLE DocumentsEx (DocId LONG, IsModifiedByClient LONG, IsRequestCommit LONG)"));
    }
};

TEST_F(ToolFallbackTest, ACommandWhoseToolIsNotRegisteredSaysItIsNotAvailableYet)
{
    struct Case {
        const char* tool;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"The database properties dialog", [this] { Trigger(QStringLiteral("FileDatabasePropertiesCmd")); }},
        {"The compact and repair tool",
         [this] {
             // Queued before the command is given, because the question comes up while the command
             // runs; the check for pending answers below shows that it was asked.
             messages.Answer(GlobalX::MsgResult::Yes);
             Trigger(QStringLiteral("ToolsCompactDatabase"));
         }},
        {"The commit dialog", [this] { Trigger(QStringLiteral("SyncCommitCmd")); }},
        {"The cabinet builder", [this] { window->DB()->CreateCABFile(path + QStringLiteral(".kvc")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        SlotOf(c.tool).clear();
        // Cleared for each case, so that the count and the last message belong to this command and
        // not to the case before it.
        messages.Clear();
        c.command();
        // Start-up's registration puts the tool back for the next case.
        MainModule::StartRuntime();
        // An ASSERT, since Last() below needs a message; it ends the test, so the cases after a
        // silent command are not run.
        ASSERT_GT(messages.Count(), 0);
        // The last message is the one compared, because the compact case has a question answered
        // first.
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
                  DatabaseTools::NotAvailableText(QString::fromLatin1(c.tool)));
        EXPECT_EQ(messages.PendingAnswers(), 0);
        EXPECT_FALSE(window->DB()->iserror()) << "the database stays open";
    }
}

}  // namespace
