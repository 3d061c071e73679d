// The cabinet builder and its wizard: what a cabinet holds, read back with
// cabextract, and the wizard's pages driven through its buttons.

#include "controls/ProgressBarEx.h"
#include "core/GlobalX.h"
#include "help/CabSetupWiz.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds cabinets from small made-up files and checks their members, their bytes and the messages,
// first by calling the builder directly and then through the wizard's buttons. WriteBuildFile()
// lays down the input files and makes their folder first; a failed ASSERT in it ends only the
// helper and not the calling test. The wizard tests queue their clicks with WhenShown before
// StartWizard() blocks, so the last click has to close the window. Choices pass into and out of
// the wizard through its saved settings, which the tests write beforehand or read afterwards.
void WriteBuildFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One row of the table below: name becomes part of the test's name and so may hold only letters,
// digits and underscores, target is the path as typed, and file is the path expected.
struct TargetCase {
    const char* name;
    const char* target;
    const char* file;
};

class CabinetTargetName : public ::testing::TestWithParam<TargetCase> {};

TEST_P(CabinetTargetName, EndsInTheCabinetExtension)
{
    EXPECT_EQ(CabSetupWiz::CabinetFileName(QString::fromLatin1(GetParam().target)), QString::fromLatin1(GetParam().file));
}

// Only an ending of .kvc counts, in capitals or small letters, and it is then left as typed.
// Otherwise .KVC is added and nothing is replaced: "b.cab" becomes "b.cab.KVC" and "b.KVC.old"
// becomes "b.KVC.old.KVC". A .kvc in a folder name does not count.
INSTANTIATE_TEST_SUITE_P(
    Targets, CabinetTargetName,
    ::testing::Values(TargetCase{"NoExtension", "Backup", "Backup.KVC"}, TargetCase{"SmallLetters", "b.kvc", "b.kvc"},
                      TargetCase{"MixedCase", "/d/b.Kvc", "/d/b.Kvc"}, TargetCase{"OtherExtension", "b.cab", "b.cab.KVC"},
                      TargetCase{"KvcBeforeAnotherExtension", "b.KVC.old", "b.KVC.old.KVC"},
                      TargetCase{"DotInTheFolderOnly", "/d/v2.kvc/Backup", "/d/v2.kvc/Backup.KVC"}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

class CabinetBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = TestSupport::TempFolder() + QStringLiteral("/build-") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since one test compares the whole list of
        // files in this folder.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + QStringLiteral("/out"));
        shared = GlobalX::GetSharedDataFolder();
        QDir().mkpath(shared);
        WriteBuildFile(shared + QStringLiteral("/USDA SR28.KVS"), "data source bytes\x01\x02");
        database = folder + QStringLiteral("/Foods.kvb");
        // 70003 bytes in all. The different ending makes a copy that was cut short or mixed up at
        // the tail compare unequal.
        WriteBuildFile(database, QByteArray(70000, 'f') + "end");
    }
    void TearDown() override
    {
        // Lies in the shared data folder, outside the test's own folder, so it has to be removed
        // by itself.
        QFile::remove(shared + QStringLiteral("/USDA SR28.KVS"));
        QDir(folder).removeRecursively();
    }

    QStringList Extracted(const QString& cab) { return TestSupport::CabextractMembers(cab, folder + QStringLiteral("/out")); }

    // Members are built before SetUp() runs, so the temporary settings are in place when it asks
    // for the shared data folder.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QString folder;
    QString shared;
    QString database;
};

TEST_F(CabinetBuildTest, HoldsTheDataSourceAndTheDatabaseByteForByte)
{
    // Remembered because the build must not leave the process in another working folder, where
    // relative paths would change their meaning.
    const QString before = QDir::currentPath();
    CabSetupWiz builder;
    // A component is given by its bare name. The builder finds the file of that name in the shared
    // folder and stores it as Data/USDA SR28.KVS.
    builder.AddComponent(QStringLiteral("USDA SR28"));
    builder.AddDatabase(database);
    builder.Setcabfilepath(folder + QStringLiteral("/Backup"));
    builder.BuildCabinet();
    EXPECT_EQ(QDir::currentPath(), before);
    const QString cab = folder + QStringLiteral("/Backup.KVC");
    ASSERT_TRUE(QFile::exists(cab));
    EXPECT_EQ(Extracted(cab), (QStringList{QStringLiteral("Data/USDA SR28.KVS"), QStringLiteral("Databases/Foods.kvb")}));
    EXPECT_EQ(TestSupport::FileBytes(folder + QStringLiteral("/out/Data/USDA SR28.KVS")),
              TestSupport::FileBytes(shared + QStringLiteral("/USDA SR28.KVS")));
    EXPECT_EQ(TestSupport::FileBytes(folder + QStringLiteral("/out/Databases/Foods.kvb")), TestSupport::FileBytes(database));
    EXPECT_EQ(messages.Count(), 0) << "a window only loaded shows no success";
    EXPECT_EQ(builder.NextBtn()->text(), QStringLiteral("&Close"));
    // Only files are listed, so the out folder does not appear. What remains is the finished
    // cabinet and the database that went into it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("Backup.KVC"), QStringLiteral("Foods.kvb")}))
        << "no temporary file is left beside the target";
}

TEST_F(CabinetBuildTest, OnlyADatabaseGivesNoDataMember)
{
    CabSetupWiz builder;
    builder.AddDatabase(database);
    // Another extension is kept and .KVC is added after it, so the cabinet to read back is
    // b.cab.KVC.
    builder.Setcabfilepath(folder + QStringLiteral("/b.cab"));
    builder.BuildCabinet();
    EXPECT_EQ(Extracted(folder + QStringLiteral("/b.cab.KVC")), QStringList{QStringLiteral("Databases/Foods.kvb")});
}

TEST_F(CabinetBuildTest, OneComponentCabinetHoldsOnlyItsDataSource)
{
    CabSetupWiz builder;
    // Takes the component and the target in one call, so neither AddComponent() nor
    // Setcabfilepath() is needed before it.
    builder.BuildComponentCabinet(QStringLiteral("USDA SR28"), folder + QStringLiteral("/sr28.kvc"));
    EXPECT_EQ(Extracted(folder + QStringLiteral("/sr28.kvc")), QStringList{QStringLiteral("Data/USDA SR28.KVS")});
}

TEST_F(CabinetBuildTest, NothingSelectedBuildsNoCabinet)
{
    CabSetupWiz builder;
    builder.Setcabfilepath(folder + QStringLiteral("/Empty"));
    builder.BuildCabinet();
    // Told on the page itself and not in a message box. The button still reads Finish and Cancel
    // stays enabled, so the wizard can go on from here, unlike after a finished build, where the
    // button reads Close.
    EXPECT_EQ(builder.Info()->text(), QStringLiteral("No files were found: cabinet file cannot be built."));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Empty.KVC")));
    EXPECT_TRUE(builder.ProgressBar()->isHidden());
    EXPECT_EQ(builder.NextBtn()->text(), QStringLiteral("&Finish"));
    EXPECT_TRUE(builder.CancelCmd()->isEnabled());
}

TEST_F(CabinetBuildTest, AFailedBuildLeavesTheExistingTargetAsItWas)
{
    const QString cab = folder + QStringLiteral("/Keep.KVC");
    WriteBuildFile(cab, "the cabinet of last week");
    CabSetupWiz builder;
    builder.AddComponent(QStringLiteral("No Such Source"));
    builder.Setcabfilepath(cab);
    // A missing data source leaves BuildCabinet() as an error with number 53, which the caller has
    // to catch. A target that cannot be written is instead told in a message, as the next test
    // shows.
    EXPECT_EQ(TestSupport::ErrorOf([&] { builder.BuildCabinet(); }), 53);
    // The old cabinet survives byte for byte, so a failed build must not open or empty the target
    // before its sources are found.
    EXPECT_EQ(TestSupport::FileBytes(cab), QByteArray("the cabinet of last week"));
    EXPECT_TRUE(builder.CancelCmd()->isEnabled());
}

TEST_F(CabinetBuildTest, ACabinetThatCannotBeWrittenIsToldWithTheReason)
{
    CabSetupWiz builder;
    builder.AddDatabase(database);
    builder.Setcabfilepath(folder + QStringLiteral("/no-such-folder/Backup"));
    builder.BuildCabinet();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("Unable to create cabinet.")));
    // The attempt counts as over although it failed, so the button reads Close and not Finish.
    EXPECT_EQ(builder.NextBtn()->text(), QStringLiteral("&Close"));
}

TEST_F(CabinetBuildTest, FromTheDataFolderTheDataSourcesOfTheProgramGoAndTheCreationIsTold)
{
    WriteBuildFile(GlobalX::GetDataFolder() + QStringLiteral("/NUTTAB 2010.KVS"), "nuttab");
    CabSetupWiz builder;
    builder.AddComponent(QStringLiteral("NUTTAB 2010"));
    // Added on purpose: this way of building packs data sources only, and the database must not
    // turn up among the members.
    builder.AddDatabase(database);
    builder.Setcabfilepath(folder + QStringLiteral("/Sources"));
    builder.BuildCabinetFromDataFolder();
    // Removed before the checks, because a failed ASSERT would leave the test early and the file
    // would stay in a folder that the wizard tests also use.
    QFile::remove(GlobalX::GetDataFolder() + QStringLiteral("/NUTTAB 2010.KVS"));
    EXPECT_EQ(Extracted(folder + QStringLiteral("/Sources.KVC")), QStringList{QStringLiteral("Data/NUTTAB 2010.KVS")});
    // This call reports its success even though the window was never shown, whereas BuildCabinet()
    // stays silent in that case.
    ASSERT_EQ(messages.Count(), 1);
    // The message names the cabinet without its extension and gives the folder separately.
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("Kalorvane cabinet file Sources created in ") + folder + QStringLiteral("."));
}

// ---- The wizard, through its buttons ------------------------------------------------------

class CabinetWizardTest : public CabinetBuildTest {
protected:
    void SetUp() override
    {
        CabinetBuildTest::SetUp();
        // The files end in small .kvs, while the cabinet is later expected to hold them as .KVS,
        // so both the search and the member name have to cope with the difference. Each file holds
        // its own name as content.
        for (const char* name : {"AUSNUT 2007", "NUTTAB 2010", "USDA SR28"})
            WriteBuildFile(GlobalX::GetDataFolder() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".kvs"),
                           name);
    }
    void TearDown() override
    {
        for (const char* name : {"AUSNUT 2007", "NUTTAB 2010", "USDA SR28"})
            QFile::remove(GlobalX::GetDataFolder() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".kvs"));
        CabinetBuildTest::TearDown();
    }
    static QStringList SelectedTexts(const QListWidget* list)
    {
        QStringList texts;
        // Walks the rows in order, so the result follows the list. selectedItems() promises no
        // such order.
        for (int n = 0; n < list->count(); ++n)
            if (list->item(n)->isSelected())
                texts << list->item(n)->text();
        return texts;
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Built with the fixture, so before SetUp() has written the data sources and before a test
    // saves its settings. The wizard therefore has to read both later than in its constructor.
    CabSetupWiz wizard;
};

TEST_F(CabinetWizardTest, TheSavedComponentsAreSelectedAndNextSkipsAnEmptyAnalysesPage)
{
    // Each saved component stands between two bars. The first is in small letters and must still
    // select NUTTAB 2010, so capitals make no difference.
    CabSetupWiz::SaveWizardSetting(QStringLiteral("Components"), QStringLiteral("|nuttab 2010||USDA SR28|"));
    // The checks sit inside the queued step. Without this flag the test would pass if the window
    // never appeared.
    bool ran = false;
    TestSupport::WhenShown<CabSetupWiz>([&](CabSetupWiz& shown) {
        ran = true;
        EXPECT_EQ(SelectedTexts(shown.Components()), (QStringList{QStringLiteral("NUTTAB 2010"), QStringLiteral("USDA SR28")}));
        EXPECT_EQ(shown.CurrentPage(), CabSetupWiz::Welcome);
        EXPECT_FALSE(shown.PreviousBtn()->isEnabled());
        TestSupport::SaveScreenshot(&shown, QStringLiteral("CabSetupWiz-Welcome"));
        Click(shown.NextBtn());
        EXPECT_EQ(shown.CurrentPage(), CabSetupWiz::ComponentsPage);
        EXPECT_FALSE(shown.Components()->isHidden());
        EXPECT_TRUE(shown.DatabaseList()->isHidden());
        TestSupport::SaveScreenshot(&shown, QStringLiteral("CabSetupWiz-Components"));
        Click(shown.NextBtn());
        EXPECT_EQ(shown.CurrentPage(), CabSetupWiz::CabinetFile) << "no recipe folder: no analyses page";
        // The empty page is skipped on the way back as well.
        Click(shown.PreviousBtn());
        EXPECT_EQ(shown.CurrentPage(), CabSetupWiz::ComponentsPage);
        Click(shown.NextBtn());
        ASSERT_EQ(shown.CurrentPage(), CabSetupWiz::CabinetFile);
        // keyClicks() adds to the text in the box, so anything already there has to go first.
        shown.cabinetfile()->clear();
        QTest::keyClicks(shown.cabinetfile(), folder + QStringLiteral("/missing/Pack"));
        Click(shown.NextBtn());
        // A folder that does not exist keeps the wizard on this page, and the user can correct the
        // path.
        EXPECT_EQ(shown.CurrentPage(), CabSetupWiz::CabinetFile);
        EXPECT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("Folder does not exist."));
        Click(shown.CancelCmd());
    });
    wizard.StartWizard(nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(CabSetupWiz::WizardSetting(QStringLiteral("KVCFile")), QString()) << "cancelling saves nothing";
}

TEST_F(CabinetWizardTest, ComponentsAreRequiredBeforeTheNextPage)
{
    // Saved before StartWizard(), which reads it to choose the first page.
    CabSetupWiz::SaveWizardSetting(QStringLiteral("SkipIntro"), QStringLiteral("1"));
    TestSupport::WhenShown<CabSetupWiz>([&](CabSetupWiz& shown) {
        EXPECT_EQ(shown.CurrentPage(), CabSetupWiz::ComponentsPage) << "the welcome page is skipped";
        EXPECT_TRUE(SelectedTexts(shown.Components()).isEmpty());
        // No components were saved, so nothing is selected and Next has to refuse.
        Click(shown.NextBtn());
        EXPECT_EQ(shown.CurrentPage(), CabSetupWiz::ComponentsPage);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("You must select at least one component."));
        EXPECT_EQ(messages.Last().title, QStringLiteral("Kalorvane Cabinet File Setup"));
        Click(shown.CancelCmd());
    });
    wizard.StartWizard(nullptr);
}

TEST_F(CabinetWizardTest, FinishBuildsTheChosenComponentsAndSavesTheChoice)
{
    // Given without an extension: the cabinet on disk gets .KVC, while the setting keeps the path
    // as typed.
    QString target = folder + QStringLiteral("/Pack");
    TestSupport::WhenShown<CabSetupWiz>([&](CabSetupWiz& shown) {
        QTest::mouseClick(shown.SkipIntro(), Qt::LeftButton, {}, QPoint(6, shown.SkipIntro()->height() / 2));
        // Saved by the click itself and not by Finish, so the choice holds even if the wizard is
        // cancelled later.
        EXPECT_EQ(CabSetupWiz::WizardSetting(QStringLiteral("SkipIntro")), QStringLiteral("1"));
        Click(shown.NextBtn());
        // value(0) gives null when no row matches, where indexing an empty list would fail, so the
        // next line can report it.
        const QListWidgetItem* row = shown.Components()->findItems(QStringLiteral("AUSNUT 2007"), Qt::MatchExactly).value(0);
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(shown.Components()->viewport(), Qt::LeftButton, {},
                          shown.Components()->visualItemRect(row).center());
        Click(shown.NextBtn());
        QTest::keyClicks(shown.cabinetfile(), target);
        EXPECT_TRUE(shown.FinishCmd()->isEnabled());
        // The whole build runs within this click: the progress page and the Close button are
        // checked straight after it, with no waiting.
        Click(shown.FinishCmd());
        EXPECT_EQ(shown.CurrentPage(), CabSetupWiz::Progress);
        TestSupport::SaveScreenshot(&shown, QStringLiteral("CabSetupWiz-Progress"));
        EXPECT_EQ(shown.NextBtn()->text(), QStringLiteral("&Close"));
        // Closes the window, which lets StartWizard() return so that the result can be read.
        Click(shown.NextBtn());
    });
    wizard.StartWizard(nullptr);
    EXPECT_EQ(Extracted(target + QStringLiteral(".KVC")), QStringList{QStringLiteral("Data/AUSNUT 2007.KVS")});
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("Kalorvane cabinet file Pack created in ") + folder + QStringLiteral("."));
    EXPECT_EQ(CabSetupWiz::WizardSetting(QStringLiteral("Components")), QStringLiteral("|AUSNUT 2007|"));
    EXPECT_EQ(CabSetupWiz::WizardSetting(QStringLiteral("KVCFile")), target);
}

TEST_F(CabinetWizardTest, FinishAsksBeforeReplacingACabinetAndNoBuildsNothing)
{
    const QString target = folder + QStringLiteral("/Existing.KVC");
    WriteBuildFile(target, "kept");
    // A saved component is needed to get past the components page, which does not let an empty
    // selection through.
    CabSetupWiz::SaveWizardSetting(QStringLiteral("Components"), QStringLiteral("|USDA SR28|"));
    CabSetupWiz::SaveWizardSetting(QStringLiteral("KVCFile"), target);
    // Queued before the window opens, because the question comes up in the middle of the Finish
    // click.
    messages.Answer(GlobalX::MsgResult::No);
    TestSupport::WhenShown<CabSetupWiz>([&](CabSetupWiz& shown) {
        // Two steps lead from the welcome page to the cabinet page, since the analyses page is
        // empty and skipped.
        Click(shown.NextBtn());
        Click(shown.NextBtn());
        ASSERT_EQ(shown.CurrentPage(), CabSetupWiz::CabinetFile);
        EXPECT_EQ(shown.cabinetfile()->text(), target);
        Click(shown.FinishCmd());
        // After No the wizard stays where the name can be changed. Neither the build nor the
        // progress page is reached.
        EXPECT_EQ(shown.CurrentPage(), CabSetupWiz::CabinetFile);
        Click(shown.CancelCmd());
    });
    wizard.StartWizard(nullptr);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("A file with this name already exists. Replace?"));
    EXPECT_EQ(TestSupport::FileBytes(target), QByteArray("kept"));
}

TEST(CabSetupWizNames, CapitaliseFirstAndAnalysesOnlyMembership)
{
    QString text = QStringLiteral("uSDA sr28");
    // Changes the text in place. The first letter is raised and the rest is lowered, so "uSDA"
    // becomes "Usda" and does not stay in capitals.
    CabSetupWiz::CapitaliseFirst(text);
    EXPECT_EQ(text, QStringLiteral("Usda sr28"));
    QString empty;
    // Empty text has no first letter to raise and must come back empty.
    CabSetupWiz::CapitaliseFirst(empty);
    EXPECT_EQ(empty, QString());
    CabSetupWiz wizard;
    // A wizard that has not been started knows no analyses folders, so any name is answered with
    // false.
    EXPECT_FALSE(wizard.IsAnalysesOnlyFolder(QStringLiteral("Recipes")));
}

}  // namespace
