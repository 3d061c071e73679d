// The database control's tools: each entry point opens its tool afresh and
// hands it the control or its database; a tool nobody registered is only
// reported; the version-1 import refreshes the database unless cancelled;
// the XML publisher check reports the missing documentor.

#include "DBCCFixture.h"

#include "controls/DBCCToolOpeners.h"
#include "controls/Wizard.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "data/DatabaseTools.h"
#include "support/KvIni.h"
#include "support/ModalWindows.h"

#include <QDir>
#include <QFile>

using namespace DBCCTestSupport;
using namespace DBCCToolOpeners;

namespace {

// What the fake tools saw, in order, one line per call.
struct ToolLog {
    QStringList calls;
    // Raised by the constructors of RecordingWizard and RecordingMapping alone. The database
    // import and the publishing page leave it as it is, so it is no count of every tool opened.
    int made = 0;
};

// Fake wizard shared by the export, Orvalin and version 1 openers. Its answer to Cancelled is
// fixed when it is made, so a test picks the outcome in the opener's lambda. It keeps a reference
// to the log, which must outlive it; the fixture's log does.
class RecordingWizard : public ControlWizard
{
public:
    RecordingWizard(ToolLog& log, bool cancel) : m_log(log), m_cancel(cancel) { ++log.made; }
    void StartWizard(DBCC& control, QWidget* owner) override
    {
        // The number is the running count at the time of the call, not one the wizard keeps. It
        // tells wizards apart as long as each is started before the next tool is made. A null
        // owner is written as "-".
        m_log.calls << QStringLiteral("StartWizard %1 %2 #%3")
                           .arg(control.objectName(), owner ? owner->objectName() : QStringLiteral("-"))
                           .arg(m_log.made);
    }
    bool Cancelled() const override { return m_cancel; }

private:
    ToolLog& m_log;
    bool m_cancel;
};

// Logs Init and ShowModal as two separate lines, so a comparison of the whole log also proves that
// the control is handed over before the window opens.
class RecordingMapping : public IngredientMappingWindow
{
public:
    explicit RecordingMapping(ToolLog& log) : m_log(log) { ++log.made; }
    void Init(DBCC& control) override { m_log.calls << QStringLiteral("Init ") + control.objectName(); }
    void ShowModal() override { m_log.calls << QStringLiteral("ShowModal"); }

private:
    ToolLog& m_log;
};

class RecordingDatabaseImport : public DatabaseImportWindow
{
public:
    explicit RecordingDatabaseImport(ToolLog& log) : m_log(log) {}
    void Import(QWidget* owner, DBClass* db, std::shared_ptr<MyDatabase>) override
    {
        // The owner is dereferenced and so must not be null here, while a null database is
        // accepted and written as "-". The third argument, the open database, is left unnamed and
        // out of the log.
        m_log.calls << QStringLiteral("Import %1 %2").arg(owner->objectName(), db ? db->DatabaseName() : "-");
    }

private:
    ToolLog& m_log;
};

// A page is both a widget and a PublishingPage. Passing the frame to QWidget as its parent leaves
// the deletion to Qt, which is why the page factory can return a bare new.
class RecordingPublishingPage : public QWidget, public PublishingPage
{
public:
    RecordingPublishingPage(QWidget* frame, ToolLog& log) : QWidget(frame), m_log(log) {}
    void Init(DBClass* db, bool isPublishAsCabinet) override
    {
        // The flag goes through QString::arg as a number, so false is logged as 0 and true as 1.
        m_log.calls << QStringLiteral("Init %1 %2").arg(db ? db->DatabaseName() : "-").arg(isPublishAsCabinet);
    }

private:
    ToolLog& m_log;
};

class DBCCToolsTest : public DBCCTest
{
protected:
    // The openers are set through static calls and hold lambdas that capture this fixture. They
    // are emptied here so that no later test calls into a destroyed fixture, and so that the test
    // for unregistered tools really finds none registered.
    void TearDown() override
    {
        ExportAsAccessFileOpener::Set({});
        OrvalinImportOpener::Set({});
        Version1ImportOpener::Set({});
        DatabaseImportOpener::Set({});
        DataSourceImportOpener::Set({});
        IngredientMappingOpener::Set({});
        // Runs after every test of the fixture, though only the publishing page test registers
        // this page.
        Wizard::UnregisterPage(QString::fromLatin1(kPublishLabellingInfoPage));
        DBCCTest::TearDown();
    }

    // A control named "DB" on a form named "Owner", bound to a new database.
    void Bind()
    {
        // The form is the parent and deletes the control, so the tests hold it as a plain pointer
        // and do not delete it.
        control = new DBCC(&form);
        control->setObjectName(QStringLiteral("DB"));
        form.setObjectName(QStringLiteral("Owner"));
        // The object names set above are what the fake tools write to the log, hence "StartWizard
        // DB Owner" in the expected lines.
        control->Setdatabasepath(NewDatabase());
        ASSERT_FALSE(control->iserror());
    }

    QWidget form;
    DBCC* control = nullptr;
    ToolLog log;
};

// The text of a message as one line (the box wraps it with lone CRs).
std::string Plain(const ScriptedMessages::Shown& shown)
{
    // Turning each CR into a blank makes the text comparable with the unwrapped sentence, wherever
    // the box chose to break it.
    return QString(shown.mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')).toStdString();
}

// Writes kv.ini into a folder of its own and reads it as start-up does.
void ReadKvIni(const char* contents)
{
    // The contents may be null, which the XML publisher test uses for the state without the
    // setting. The ASSERT needs a function returning void, so a failure is recorded here and not
    // returned.
    ASSERT_TRUE(TestSupport::ReadKvIni(TestSupport::TempFolder() + QStringLiteral("/dbcctools-kvini"), contents));
}

TEST_F(DBCCToolsTest, AToolNobodyRegisteredIsReportedAndNothingChanges)
{
    Bind();
    // A pane tied to the control named "DB" writes to updates when it is refreshed. Without it the
    // check for an empty list below would prove nothing.
    new RecordingPane(&form, QStringLiteral("Pane"), QStringLiteral("DB"), &updates);
    struct Case {
        const char* tool;
        std::function<void(DBCC&)> call;
    };
    // Both export entry points expect the same tool name, since they open the same tool. The
    // lambdas that pass the form as owner capture this; the others need only the control.
    const Case cases[] = {
        {"The XML documents publisher", [](DBCC& c) { c.PublishXMLDocumentsWizard(); }},
        {"The labelling information publisher", [](DBCC& c) { c.PublishLabellingInfo(); }},
        {"The import from a Kalorvane database", [this](DBCC& c) { c.ImportFromKalorvaneDatabase(&form, nullptr); }},
        {"The import from a data source", [this](DBCC& c) { c.ImportFromtKVSFile(&form, nullptr); }},
        {"The export to a Microsoft Access file", [this](DBCC& c) { c.ExportDataAsMDBWizard(&form); }},
        {"The export to a Microsoft Access file", [this](DBCC& c) { c.ExportData(&form); }},
        {"The Orvalin data import", [](DBCC& c) { c.ImportOrvalinData(); }},
        {"The version 1 document import", [this](DBCC& c) { c.ImportKVVersion1Data(&form); }},
        {"The mapping of ingredients to foods", [](DBCC& c) { c.MapIngredients(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Messages and updates are cleared before each call, so the count of exactly one message
        // belongs to this entry point and not to an earlier one.
        messages.Clear();
        updates.clear();
        c.call(*control);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(Plain(messages.Last()), DatabaseTools::NotAvailableText(QString::fromLatin1(c.tool)).toStdString());
        EXPECT_TRUE(updates.isEmpty()) << "nothing is refreshed";
        // A missing tool must also leave the control's database open, as some of these entry
        // points could otherwise have closed it first.
        EXPECT_TRUE(IsOpen(*control));
    }
}

TEST_F(DBCCToolsTest, AVersion1ImportRefreshesTheDatabaseOnlyWhenItWasNotCancelled)
{
    Bind();
    new RecordingPane(&form, QStringLiteral("Pane"), QStringLiteral("DB"), &updates);
    // The cancelled run comes first and the completed one second, on the same control and pane, so
    // the only difference between them is the wizard's answer.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "completed");
        updates.clear();
        log.calls.clear();
        // Set replaces the opener of the previous turn. The flag is captured by value because it
        // belongs to this turn of the loop.
        Version1ImportOpener::Set([this, cancel] { return std::make_unique<RecordingWizard>(log, cancel); });
        control->ImportKVVersion1Data(&form);
        EXPECT_EQ(log.calls.size(), 1);
        // Only the start of the line is compared, because the count in the log is not reset
        // between the turns and the number after # goes on rising.
        EXPECT_TRUE(log.calls.value(0).startsWith(QStringLiteral("StartWizard DB Owner")));
        EXPECT_EQ(updates, cancel ? QStringList() : QStringList{QStringLiteral("Pane:DB")});
    }
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBCCToolsTest, ExportDataAndTheExportWizardEntryBehaveAlike)
{
    Bind();
    ExportAsAccessFileOpener::Set([this] { return std::make_unique<RecordingWizard>(log, false); });
    control->ExportDataAsMDBWizard(&form);
    control->ExportData(&form);
    // Without an owner the wizard still starts, and the log shows "-" in the owner's place.
    control->ExportData(nullptr);
    // Each call sees a wizard of its own, given the control and the owner.
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("StartWizard DB Owner #1"), QStringLiteral("StartWizard DB Owner #2"),
                                      QStringLiteral("StartWizard DB - #3")}));
}

TEST_F(DBCCToolsTest, EachToolGetsTheControlOrItsDatabaseAsItsCallExpects)
{
    Bind();
    OrvalinImportOpener::Set([this] { return std::make_unique<RecordingWizard>(log, false); });
    IngredientMappingOpener::Set([this] { return std::make_unique<RecordingMapping>(log); });
    DatabaseImportOpener::Set([this] { return std::make_unique<RecordingDatabaseImport>(log); });
    control->ImportOrvalinData();
    control->MapIngredients();
    control->ImportFromKalorvaneDatabase(&form, nullptr);
    // This control never gets a database path, so its DBClass is null. The import tool is opened
    // all the same and logs "Import Owner -".
    DBCC unbound;
    unbound.ImportFromKalorvaneDatabase(&form, nullptr);
    const QString name = control->DBClass()->DatabaseName();
    // The Orvalin import passes no owner, hence "DB -". Its number is 1 although a mapping window
    // is counted too, since that window is made only by the next call.
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("StartWizard DB - #1"), QStringLiteral("Init DB"),
                                      QStringLiteral("ShowModal"), QStringLiteral("Import Owner ") + name,
                                      QStringLiteral("Import Owner -")}));
}

TEST_F(DBCCToolsTest, APublishingPageIsGivenTheDatabaseInTheSharedWizardFrame)
{
    Bind();
    // The frame is registered apart from the page: the first makes the shared wizard available,
    // the second gives it the page to show under that name.
    Wizard::Register();
    Wizard::RegisterPage(QString::fromLatin1(kPublishLabellingInfoPage),
                         [this](QWidget* frame) { return new RecordingPublishingPage(frame, log); });
    bool shown = false;
    // The handler is put in place before the call, because the frame is shown and closed while
    // PublishLabellingInfo is still running.
    TestSupport::WhenShown<Wizard>([&](Wizard& frame) {
        shown = true;
        EXPECT_EQ(frame.Page()->objectName(), QString::fromLatin1(kPublishLabellingInfoPage));
        // Rejecting the frame ends the dialog, so that PublishLabellingInfo returns and the checks
        // after it can run.
        frame.reject();
    });
    control->PublishLabellingInfo();
    EXPECT_TRUE(shown);
    // The final 0 is the cabinet flag: labelling information is not published as a cabinet.
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("Init ") + control->DBClass()->DatabaseName() + " 0"});
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBCCToolsTest, TheXmlPublisherIsOffWithoutTheSettingAndReportsTheMissingDocumentorWithIt)
{
    DBCC unbound;
    ReadKvIni(nullptr);
    EXPECT_FALSE(unbound.IsXMLPublisherInstalled());
    EXPECT_EQ(messages.Count(), 0) << "not switched on: nothing is tried";

    ReadKvIni("XmlPublisher=true\r\n");
    EXPECT_FALSE(unbound.IsXMLPublisherInstalled());
    const QString message = QStringLiteral("Unable to configure XML publisher: The XML documentor component "
                                           "(Tarvo_Kalorvane_Interop) is not installed with this version of "
                                           "Kalorvane (429)");
    // The first check raised no message and nothing was cleared since, so both messages come from
    // the single call with the setting on. They carry the same text.
    ASSERT_EQ(messages.Count(), 2);
    // The message box ends each text with a full stop.
    EXPECT_EQ(Plain(messages.Messages()[0]), (message + QLatin1Char('.')).toStdString());
    EXPECT_EQ(Plain(messages.Messages()[1]), (message + QLatin1Char('.')).toStdString());
    // Reads the settings again without the switch, so that it does not stay on for the tests that
    // follow.
    ReadKvIni(nullptr);
}

}  // namespace
