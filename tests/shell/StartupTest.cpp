#include "controls/DatabaseLink.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "import/ImportFromBrindleBrandsFrm.h"
#include "import/ImportFromDataSourceDlg.h"
#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"
#include "import/ImportKVVersion1Wiz.h"
#include "import/ImportOrvalinDataWiz.h"
#include "import/ImportUSDAStandardReferenceFrm.h"
#include "import/LinkAppClass.h"
#include "import/NuttabImport.h"
#include "labelling/PublishLabellingInformation.h"
#include "shell/MainWin.h"
#include "shell/Startup.h"
#include "shell/StressTestFrm.h"

#include <QTest>
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        DebugMod::ShowDebugWin(false, nullptr);
        TestSupport::ResetRuntime();
    }
};

TEST_F(StartupTest, CommandLineSetsSwitchesAndProduct)
{
    MainModule::ReadCommandLine(QStringLiteral("/opt/kv/kalorvane"), {QStringLiteral("-LOG"), QStringLiteral("-menuvale")});
    EXPECT_TRUE(LogSwitch());
    EXPECT_TRUE(ErrorTrapping());
    EXPECT_EQ(ProductString(), QStringLiteral("MV"));
    EXPECT_EQ(GlobalX::GetAppTitle(), QStringLiteral("Menuvale"));

    MainModule::ReadCommandLine(QStringLiteral("/opt/kv/kalorvane"), {QStringLiteral("-noerrh")});
    EXPECT_FALSE(ErrorTrapping());
    EXPECT_EQ(GlobalX::GetAppTitle(), QStringLiteral("Kalorvane"));
}

TEST_F(StartupTest, CommandLineNamesTheDatabaseToOpen)
{
    struct Case {
        QStringList arguments;
        QString file;
        bool log;
    };
    const QString spaced = QStringLiteral("/data/My Foods.kvb");
    for (const Case& c : {Case{{}, QString(), false},
                          Case{{QStringLiteral("-log")}, QString(), true},
                          Case{{spaced}, spaced, false},
                          Case{{QStringLiteral("-log"), spaced, QStringLiteral("-devenv")}, spaced, true},
                          Case{{QStringLiteral("/a.kvb"), QStringLiteral("/b.kvb")}, QStringLiteral("/a.kvb"), false},
                          Case{{QString(), QStringLiteral("kvserver::Srv.Foods")},
                               QStringLiteral("kvserver::Srv.Foods"), false}}) {
        MainModule::ReadCommandLine(QStringLiteral("/opt/kv/kalorvane"), c.arguments);
        EXPECT_EQ(MainModule::CommandLineFile(), c.file) << c.arguments.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(LogSwitch(), c.log) << c.arguments.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(StartupTest, ExtendedFeaturesFromTheSwitchOrKvIni)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/kvini");
    QDir().mkpath(folder);
    const QString program = folder + QStringLiteral("/kalorvane");
    QFile::remove(folder + QStringLiteral("/kv.ini"));
    MainModule::ReadCommandLine(program, {});
    EXPECT_FALSE(IsExtendedFeatures()) << "no kv.ini, no switch";
    MainModule::ReadCommandLine(program, {QStringLiteral("-tarvoex")});
    EXPECT_TRUE(IsExtendedFeatures());

    struct Case {
        const char* ini;
        bool on;
    };
    // kv.ini is read as the program's other key=value files: CR LF lines,
    // keys in any case.
    for (const Case c : {Case{"Version=7\r\nExtendedFeatures=TRUE\r\n", true}, Case{"extendedfeatures = true\r\n", true},
                         Case{"ExtendedFeatures=False\r\n", false}, Case{"TestMode=True\r\n", false}}) {
        QFile ini(folder + QStringLiteral("/kv.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.ini);
        ini.close();
        MainModule::ReadCommandLine(program, {});
        EXPECT_EQ(IsExtendedFeatures(), c.on) << c.ini;
    }
}

TEST_F(StartupTest, KvIniTurnsOnTestModeAndTheXmlPublisher)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/kvini2");
    QDir().mkpath(folder);
    const QString program = folder + QStringLiteral("/kalorvane");
    struct Case {
        const char* ini;  // nullptr: no kv.ini
        bool testMode;
        bool xmlPublisher;
        QString publisherPath;
    };
    const Case cases[] = {
        {nullptr, false, false, QString()},
        {"TestMode=true\r\nXmlPublisher=TRUE\r\nXmlPublisherPath=/srv/xml\r\n", true, true, QStringLiteral("/srv/xml")},
        {"XmlPublisher=yes\r\n", false, false, QString()},
        // A key given twice makes the file unreadable: it is logged and nothing is switched on.
        {"TestMode=True\r\nTestMode=True\r\n", false, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini ? c.ini : "no kv.ini");
        QFile::remove(folder + QStringLiteral("/kv.ini"));
        if (c.ini) {
            QFile ini(folder + QStringLiteral("/kv.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(c.ini);
        }
        MainModule::ReadCommandLine(program, {});
        EXPECT_EQ(TestModeSwitch(), c.testMode);
        EXPECT_EQ(MainModule::IsXmlPublisherOn(), c.xmlPublisher);
        EXPECT_EQ(MainModule::SettingsFile().value(QStringLiteral("XmlPublisherPath")), c.publisherPath);
    }
    MainModule::ReadCommandLine(program, {QStringLiteral("-testmode")});
    EXPECT_TRUE(TestModeSwitch());
}

TEST_F(StartupTest, CommandLineReadsTheModesAndTheirDatabases)
{
    MainModule::ReadCommandLine(QStringLiteral("/opt/kv/kalorvane"),
                                {QStringLiteral("-pomra"), QStringLiteral("-updateschema"), QStringLiteral("/d/Old Foods.kvb"),
                                 QStringLiteral("-log")});
    EXPECT_TRUE(PomraMode());
    EXPECT_TRUE(UpdateSchemaSwitch());
    EXPECT_EQ(SwitchFlags::Current().updateSchemaPath, QStringLiteral("/d/Old Foods.kvb"));
    EXPECT_EQ(MainModule::CommandLine(), QStringLiteral("-updateschema /d/Old Foods.kvb -log")) << "-pomra taken out";
    EXPECT_EQ(MainModule::CommandLineFile(), QString()) << "the batch mode's database is not the file to open";

    MainModule::ReadCommandLine(QStringLiteral("/opt/kv/kalorvane"),
                                {QStringLiteral("-run:pli"), QStringLiteral("/d/a.kvb"), QStringLiteral("/d/b.kvb")});
    EXPECT_TRUE(RunPliSwitch());
    EXPECT_FALSE(PomraMode());
    EXPECT_EQ(SwitchFlags::Current().runPliPath, QStringLiteral("/d/a.kvb"));
    EXPECT_EQ(MainModule::CommandLineFile(), QStringLiteral("/d/b.kvb"));
}

TEST_F(StartupTest, RuntimeStartWritesStartAndShowsDebugWindow)
{
    WER::SetTerminating(true);
    MainModule::ReadCommandLine(QStringLiteral("kalorvane"), {QStringLiteral("-debug")});
    MainModule::StartRuntime();
    EXPECT_FALSE(WER::Terminating());
    EXPECT_EQ(qEnvironmentVariable("APPTITLE"), QStringLiteral("Kalorvane"));
    EXPECT_NE(dynamic_cast<PublishLabellingInformation*>(LabellingPublisher::Create().get()), nullptr)
        << "the food database's upgrade report reaches the labelling publisher";
    EXPECT_NE(dynamic_cast<LinkAppClass*>(DatabaseLinkOpener::Open().get()), nullptr)
        << "the database control asks the links to outside systems";
    // The food database's table importers open their windows, no longer
    // saying that they are not available.
    EXPECT_NE(dynamic_cast<ImportUSDAStandardReferenceFrm*>(DatabaseTools::USDAImporterOpener::Open().get()), nullptr);
    EXPECT_NE(dynamic_cast<ImportNuttabFrm*>(DatabaseTools::NuttabImporterOpener::Open().get()), nullptr);
    EXPECT_NE(dynamic_cast<ImportFeedingGuideFrm*>(DatabaseTools::FeedingGuideImporterOpener::Open().get()), nullptr);
    EXPECT_NE(dynamic_cast<ImportFromBrindleBrandsFrm*>(DatabaseTools::BrindleBrandsImporterOpener::Open().get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ImportFromKalorvaneDatabaseProgressDlg*>(DocumentImportOpener::Open().get()), nullptr)
        << "the food-items grid brings documents of another food database";
    // The imports of older formats open their windows from both the food
    // database and its control.
    EXPECT_NE(dynamic_cast<ImportOrvalinDataWiz*>(DatabaseTools::OrvalinImportOpener::Open().get()), nullptr);
    EXPECT_NE(dynamic_cast<ImportOrvalinDataWiz*>(DBCCToolOpeners::OrvalinImportOpener::Open().get()), nullptr);
    EXPECT_NE(dynamic_cast<ImportKVVersion1Wiz*>(DatabaseTools::Version1ImportOpener::Open().get()), nullptr);
    EXPECT_NE(dynamic_cast<ImportKVVersion1Wiz*>(DBCCToolOpeners::Version1ImportOpener::Open().get()), nullptr);
    EXPECT_NE(dynamic_cast<ImportFromDataSourceDlg*>(DBCCToolOpeners::DataSourceImportOpener::Open().get()), nullptr);
    EXPECT_NE(DebugMod::DebugWindow(), nullptr);
    EXPECT_TRUE(DebugMod::DebugFlag());
    QFile log(DebugMod::LogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\tSTART\r\n")));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1);
}

TEST_F(StartupTest, MainWindowCarriesTheProductTitle)
{
    MainModule::ReadCommandLine(QStringLiteral("kalorvane"), {QStringLiteral("-menuvale")});
    MainWin window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Menuvale"));
    window.SetCaption(QStringLiteral("Recipe"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Recipe - Menuvale"));
    TestSupport::SaveScreenshot(&window, QStringLiteral("MainWin"));
}

TEST_F(StartupTest, StressTestWindowSetsTheRunningFlag)
{
    StressTestFrm* frm = StressTestFrm::ShowStressTestWizard(nullptr, true);
    EXPECT_TRUE(StressTestRunning());
    TestSupport::SaveScreenshot(frm, QStringLiteral("StressTestFrm"));
    QTest::mouseClick(frm, Qt::LeftButton);
    EXPECT_FALSE(StressTestRunning());
    frm->Start();
    frm->Stop();
    EXPECT_FALSE(StressTestRunning());

    // The simulated error takes the fatal path: overflow, code 106.
    try {
        frm->SimulateErrorCmd();
        FAIL();
    } catch (const TestSupport::ProcessEnded& end) {
        EXPECT_EQ(end.code, 106);
    }
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("-F-StressTestFrm.SimulateErrorCmd-E6-")));
    delete frm;
}
