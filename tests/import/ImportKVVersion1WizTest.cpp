// The version-1 documents wizard driven through its pages with the mouse:
// the country and template checks before it shows, the search of a drive
// (each folder after its subfolders), the folders chosen, the import of
// every version-1 file into a folder of its own with the linking by name
// and the place holders, files that cannot be read, titles met twice, a
// cancel, and the database's two entry points.

#include "support/FoodDatabaseTemplates.h"
#include "support/SqliteCli.h"
#include "import/ImportKVVersion1Wiz.h"

#include "CompositionImportFixture.h"
#include "controls/DBCC.h"
#include "controls/ProgressBarEx.h"
#include "core/GlobalX.h"
#include "core/SettingsStore.h"
#include "core/Win32API.h"
#include "docmodel/LegacyFileBuilder.h"
#include "docmodel/StoredDocumentOpener.h"
#include "help/MakerContact.h"
#include "support/FakeVolumes.h"
#include "support/ModalWindows.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QUuid>

#include <map>

namespace {

using DocModelTest::LegacyFileBuilder;
using DocModelTest::V1DocumentFile;

// The shipped template's food record.
constexpr int32_t kV1FoodRecordTemplate = TestSupport::kFirstDietTemplateId;

// Holds one scratch drive tree, one fake volume that lists it and a database with two documents,
// so the tests share the same starting state. A test hands Run a step to play on the shown wizard,
// then reads cancelled, the scripted messages and the database once Run has returned.
class ImportKVVersion1WizTest : public ImportTestSupport::CompositionImportFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the code below already works on control and db.
        CompositionImportFixture::SetUp();
        StoredDocumentOpener::Register();
        // 61 is a code the wizard accepts, so a test gets past the country check unless it sets
        // another one, as the test with 33 does.
        SetCountry(QStringLiteral("61"));
        // A fresh name per test keeps files of an earlier test out of the search; the exact folder
        // lists and the file count of 5 depend on that.
        root = TestSupport::TempFolder() + QStringLiteral("/v1-") + QUuid::createUuid().toString(QUuid::Id128);
        // The drive list shows a volume by its path, which is how Search finds root in it.
        volumes.volumes = {{root, QStringLiteral("/dev/sdz1"), QStringLiteral("vfat"), QStringLiteral("STICK"), true}};
        // Diets/Old/Week.kvr, Diets/Monday.kvd, Recipes/Soup.kvr and Soup.kvf
        // (one title twice), Recipes/Foods.kvs (no document file), Empty/.
        Put(QStringLiteral("Diets/Monday.kvd"), V1DocumentFile({"Butter", "Dragon fruit"}));
        // Old lies inside Diets, so the search has to list Diets/Old before Diets.
        Put(QStringLiteral("Diets/Old/Week.kvr"), V1DocumentFile({}));
        Put(QStringLiteral("Recipes/Soup.kvr"), V1DocumentFile({"Butter"}));
        // It has the same title as Soup.kvr in the same folder, so one of the two documents must
        // arrive as "Soup 1".
        Put(QStringLiteral("Recipes/Soup.kvf"), V1DocumentFile({}));
        // The name matches *.KV?, so the file counts towards the progress maximum, yet it yields
        // no document in Recipes.
        Put(QStringLiteral("Recipes/Foods.kvs"), "not a document");
        // A folder without version-1 files must be missing from the folders found.
        QDir().mkpath(root + QStringLiteral("/Empty"));
        // A food of the database that the items name.
        QString name;
        // FolderAddNew takes foods by reference and leaves the new folder's id there; both inserts
        // below file their document under it.
        int32_t foods = -1;
        control.FolderAddNew(name, foods, QStringLiteral("My foods"));
        db->DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType) VALUES (700, 'Butter', ?, 1)"),
                          QVariantList{foods});
        // A menu of the database whose item names Butter by text only.
        db->DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType) VALUES (701, 'Old menu', ?, 2)"),
                          QVariantList{foods});
        // The row gets no FoodID. The first test expects 700 there after the import, so the
        // linking must also reach items that were in the database before it.
        db->DB()->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName) VALUES (701, 1, 'Butter')"));
    }
    // The openers are set through static functions and would outlive the test that registered
    // them. They are emptied before the base fixture is torn down, so the next test starts with
    // none.
    void TearDown() override
    {
        DBCCToolOpeners::Version1ImportOpener::Set({});
        DatabaseTools::Version1ImportOpener::Set({});
        DatabaseTools::DocumentOpener::Set({});
        CompositionImportFixture::TearDown();
    }
    // Writes one file below root, making its parent folders first. The file is closed when Put
    // returns, so its bytes are on disk before a wizard looks for them.
    void Put(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = root + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // ASSERT_TRUE leaves only Put, not the calling test, and it compiles here only because Put
        // returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The wizard checks the country at the beginning of StartWizard, so a test must call this
    // before starting one.
    static void SetCountry(const QString& code)
    {
        SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"), code);
    }
    // Puts the tick state into the text, so one comparison with plain paths checks order and ticks
    // together: an unticked Recipes would read "…/Recipes (not ticked)" and fail.
    static QStringList Lines(QListWidget* list)
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "" : " (not ticked)");
        return lines;
    }
    // Brings the whole list to one state with mouse clicks, as a user would, instead of setting
    // the check states directly.
    static void TickAll(QListWidget* list, bool ticked)
    {
        for (int i = 0; i < list->count(); ++i) {
            // visualItemRect answers in viewport coordinates, so the click must go to the viewport
            // and not to the list itself.
            const QRect rect = list->visualItemRect(list->item(i));
            // A click toggles the box, so only lines in the wrong state are clicked. The point 10
            // pixels from the left edge is meant to land on the check box rather than the text.
            if ((list->item(i)->checkState() == Qt::Checked) != ticked)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 10, rect.center().y()));
        }
    }
    // From the introduction to the folder list of the drive.
    void Search(ImportKVVersion1Wiz& w) const
    {
        // The wizard must stand on the introduction when Search is called, since this first Next
        // has to lead to the drive page.
        QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
        ASSERT_EQ(w.CurrentPage(), ImportKVVersion1Wiz::DrivePage);
        // findText gives -1 when root is not listed; that clears the selection, and the check on
        // the next line then fails instead of another drive being searched.
        w.Drive()->setCurrentIndex(w.Drive()->findText(root));
        ASSERT_EQ(w.Drive()->currentText(), root);
        // This Next starts the search. The page it leads to is left for the caller to check.
        QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
    }
    // Answers Yes to the country question and runs the wizard with step.
    void Run(const std::function<void(ImportKVVersion1Wiz&)>& step)
    {
        // The country question comes before the wizard shows, so its answer has to be queued
        // before StartWizard.
        messages.Answer(GlobalX::MsgResult::Yes);
        ImportKVVersion1Wiz wizard;
        // The step must be in place before StartWizard, because that call returns only when the
        // wizard has closed; the step plays while it is still running.
        TestSupport::WhenShown<ImportKVVersion1Wiz>(step);
        wizard.StartWizard(control, nullptr);
        // The wizard is local to Run, so its result is copied into the fixture for the test to
        // read afterwards.
        cancelled = wizard.Cancelled();
    }
    // Imports every folder found.
    void ImportAll()
    {
        // The folders found come up ticked, so Next goes straight to the ready page and Finish
        // imports the lot.
        Run([this](ImportKVVersion1Wiz& w) {
            Search(w);
            QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
            QTest::mouseClick(w.FinishCmd(), Qt::LeftButton);
        });
    }
    // Finds the folder by its name alone, and sorts by title so the result does not depend on the
    // order of import. A missing folder and an empty one both give no rows, which is why the
    // cancel test asks FolderId instead.
    QStringList InFolderNamed(const QString& folder) const
    {
        return Column(QStringLiteral("SELECT d.Name FROM Documents d, Folders f WHERE d.FolderID=f.ID AND f.Name=? "
                                     "ORDER BY d.Name"),
                      {folder});
    }

    TestSupport::FakeVolumes volumes;
    QString root;
    // Outcome of the latest Run; a second Run in the same test overwrites it.
    bool cancelled = false;
};

// Walks through the pages once, forwards and back, with a refused Next on the way, and then checks
// folders, templates and links in the database.
TEST_F(ImportKVVersion1WizTest, TheFoundFoldersAreTickedEachAfterItsSubfoldersAndEveryFileArrives)
{
    Run([this](ImportKVVersion1Wiz& w) {
        EXPECT_EQ(w.windowTitle(), "Import Kalorvane Version 1 Documents");
        EXPECT_FALSE(w.PreviousBtn()->isEnabled());
        TestSupport::SaveScreenshot(&w, QStringLiteral("ImportKVVersion1Wiz-Introduction"));
        QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
        EXPECT_EQ(w.Drive()->itemText(0), QDir::homePath()) << "the home folder comes first";
        EXPECT_NE(w.Drive()->findText(root), -1);
        TestSupport::SaveScreenshot(&w, QStringLiteral("ImportKVVersion1Wiz-Drive"));
        // Search begins at the introduction, so the wizard goes back there after the look at the
        // drive page.
        QTest::mouseClick(w.PreviousBtn(), Qt::LeftButton);
        Search(w);
        ASSERT_EQ(w.CurrentPage(), ImportKVVersion1Wiz::FoldersPage);
        EXPECT_EQ(Lines(w.Folders()), (QStringList{root + QStringLiteral("/Diets/Old"), root + QStringLiteral("/Diets"),
                                                   root + QStringLiteral("/Recipes")}));
        // The lines are ticked but none is selected.
        EXPECT_EQ(w.Folders()->currentRow(), -1);
        TestSupport::SaveScreenshot(&w, QStringLiteral("ImportKVVersion1Wiz-Folders"));
        // With nothing ticked, Next must show the message and stay on the folder page; ticking the
        // lines again lets the same button go on.
        TickAll(w.Folders(), false);
        QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
        EXPECT_EQ(w.CurrentPage(), ImportKVVersion1Wiz::FoldersPage);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), "No folders have been selected.");
        TickAll(w.Folders(), true);
        QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
        ASSERT_EQ(w.CurrentPage(), ImportKVVersion1Wiz::Ready);
        EXPECT_TRUE(w.FinishCmd()->isVisible());
        EXPECT_FALSE(w.NextBtn()->isVisible());
        TestSupport::SaveScreenshot(&w, QStringLiteral("ImportKVVersion1Wiz-Ready"));
        // The observer has to be set before Finish is pressed, as that click starts the import. It
        // is called with the path of a file while the wizard still shows its progress.
        w.SetFileObserver([&w](const QString& path) {
            if (!path.endsWith(QLatin1String("Soup.kvr")))
                return;
            TestSupport::SaveScreenshot(&w, QStringLiteral("ImportKVVersion1Wiz-Importing"));
            // The five are Monday.kvd, Week.kvr, Soup.kvr, Soup.kvf and Foods.kvs.
            EXPECT_EQ(w.ProgressBar()->Max(), 5) << "every *.KV? file counts, the data source too";
        });
        QTest::mouseClick(w.FinishCmd(), Qt::LeftButton);
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Shown(), "Finished importing data.");
    EXPECT_EQ(InFolderNamed(QStringLiteral("Old")), QStringList{QStringLiteral("Week")});
    EXPECT_EQ(InFolderNamed(QStringLiteral("Diets")), QStringList{QStringLiteral("Monday")});
    EXPECT_EQ(InFolderNamed(QStringLiteral("Recipes")), (QStringList{QStringLiteral("Soup"), QStringLiteral("Soup 1")}))
        << "a KVR and a KVF file of one title both arrive";
    // Monday was a KVD file, and such a document must be based on the food record template.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BasedOnTemplateID FROM Documents WHERE Name='Monday'")).toInt(),
              kV1FoodRecordTemplate);

    // The items naming Butter link to it, the old menu's too; Dragon fruit
    // has a place holder.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE FoodName='Butter' AND FoodID=700")), 3);
    // Of the three links counted above, Monday.kvd and Soup.kvr bring one each; this is the third,
    // the row SetUp inserted without a FoodID.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=701")).toInt(), 700);
    const QVariant placeHolder = Scalar(QStringLiteral("SELECT d.ID FROM Documents d, Folders f WHERE d.FolderID=f.ID "
                                                       "AND f.Name='Version 1 Place Holders' AND d.Name='Dragon fruit'"));
    // Without this stop a missing place holder would leave a null here, and the comparison below
    // could pass by matching it with an unlinked item's null FoodID.
    ASSERT_FALSE(placeHolder.isNull());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FoodID FROM DocFoods WHERE FoodName='Dragon fruit'")), placeHolder);
}

// A folder name already taken gets a number, so the second import adds to nothing that the first
// one made.
TEST_F(ImportKVVersion1WizTest, ImportingAFolderAgainMakesASecondNumberedFolder)
{
    ImportAll();
    ImportAll();
    EXPECT_EQ(InFolderNamed(QStringLiteral("Recipes")), (QStringList{QStringLiteral("Soup"), QStringLiteral("Soup 1")}));
    // Titles are numbered within their folder: the second import has "Soup" and "Soup 1" again,
    // not "Soup 2" and "Soup 3".
    EXPECT_EQ(InFolderNamed(QStringLiteral("Recipes 1")), (QStringList{QStringLiteral("Soup"), QStringLiteral("Soup 1")}));
}

TEST_F(ImportKVVersion1WizTest, AFileThatCannotBeReadIsNamedAndTheOthersArrive)
{
    // The file has the extension of a document but holds only "KV" and 40 filler characters, so it
    // is found and then fails to open. It lies beside the two Soup files, which must still arrive.
    Put(QStringLiteral("Recipes/Broken.kvr"), QByteArray("KV") + QByteArray(40, 'x'));
    // The file that cannot be read is named once the import's transaction
    // has ended: another program reads the file then and finds the others.
    const QString target = db->DB()->name();
    // Stays null if the message about Broken.kvr never comes, and the comparison after the import
    // then fails.
    QString recipesWhenNamed;
    // The hook runs while the message is up, which is the moment at which the database must
    // already be free for others.
    messages.onShow = [&](const ScriptedMessages::Shown& shown) {
        // The query runs in a separate sqlite process with a timeout of 0, so a lock still held by
        // the import makes it fail at once instead of waiting for the lock to go.
        if (shown.text.contains(QStringLiteral("Broken.kvr")))
            recipesWhenNamed = TestSupport::SqliteCli(
                target,
                QStringLiteral("SELECT group_concat(Name, ',') FROM (SELECT d.Name FROM Documents d, Folders f "
                               "WHERE d.FolderID=f.ID AND f.Name='Recipes' ORDER BY d.Name)"),
                {QStringLiteral("-cmd"), QStringLiteral(".timeout 0")});
    };
    ImportAll();
    // The hook refers to locals of this test, so it is removed as soon as the import is over.
    messages.onShow = nullptr;
    EXPECT_EQ(recipesWhenNamed, QStringLiteral("Soup,Soup 1"));
    // At least three are expected: the country question, the file that could not be opened and the
    // closing message. The index Count() - 2 below is therefore valid and names the one before
    // last.
    ASSERT_GE(messages.Count(), 3);
    const QString unable = TestSupport::Unwrapped(messages.Messages()[messages.Count() - 2].text);
    EXPECT_TRUE(unable.startsWith(QStringLiteral("Unable to open ") + root + QStringLiteral("/Recipes/Broken.kvr")))
        << unable.toStdString();
    EXPECT_EQ(Shown(), "Finished importing data.");
    EXPECT_EQ(InFolderNamed(QStringLiteral("Recipes")), (QStringList{QStringLiteral("Soup"), QStringLiteral("Soup 1")}));
}

TEST_F(ImportKVVersion1WizTest, CancelDuringTheFilesTakesBackEveryFolderAndDocument)
{
    Run([this](ImportKVVersion1Wiz& w) {
        Search(w);
        QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
        // Soup.kvf is in Recipes, the last folder of the list, so the cancel comes late enough to
        // show that Old and Diets are taken back as well.
        w.SetFileObserver([&w](const QString& path) {
            if (path.endsWith(QLatin1String("Soup.kvf")))
                QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
        });
        QTest::mouseClick(w.FinishCmd(), Qt::LeftButton);
    });
    EXPECT_TRUE(cancelled);
    // FolderId gives -1 for a folder that does not exist; the import must not leave even empty
    // folders behind.
    for (const char* folder : {"Old", "Diets", "Recipes"})
        EXPECT_EQ(FolderId(QString::fromLatin1(folder)), -1) << folder;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name IN ('Week', 'Monday', 'Soup')")), 0);
}

// Both checks run inside StartWizard and end it with a message, so no step is set up with
// WhenShown here.
TEST_F(ImportKVVersion1WizTest, AnUnsupportedCountryOrAMissingTemplateEndsTheWizardBeforeItShows)
{
    // No answer is queued for this run, because an unsupported code ends it before the country
    // question; the count of one message confirms that.
    SetCountry(QStringLiteral("33"));
    // A number of the test's own shows that the message takes it from this setting.
    Win32API::SaveSetting(QStringLiteral("Support"), QStringLiteral("Telephone"), QStringLiteral("+61 7 5550 9999"));
    ImportKVVersion1Wiz wizard;
    wizard.StartWizard(control, nullptr);
    // Ending at a check does not count as a cancel by the user.
    EXPECT_FALSE(wizard.Cancelled());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, "Kalorvane is unable to import data.");
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation), "The country code 33 is not yet supported. Please contact technical support "
                                           "on +61 7 5550 9999 for more information.");

    SetCountry(QStringLiteral("64"));
    // The country now passes, so the missing template is what ends the second run, after the
    // question has been answered with Yes.
    db->DB()->Execute(QStringLiteral("DELETE FROM Documents WHERE ID=?"), QVariantList{kV1FoodRecordTemplate});
    messages.Answer(GlobalX::MsgResult::Yes);
    ImportKVVersion1Wiz again;
    again.StartWizard(control, nullptr);
    // The first run's message is still at index 0, so index 1 is the country question of the
    // second run.
    EXPECT_TRUE(messages.Messages()[1].text.contains(QStringLiteral("New Zealand")));
    EXPECT_EQ(messages.Last().mainInstruction, "Unable to import data.");
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation), "The following templates need to be created: Food Record.");
    EXPECT_FALSE(again.Cancelled());
}

TEST_F(ImportKVVersion1WizTest, TheSupportNumberIsTheMakersUntilTheSettingNamesAnother)
{
    EXPECT_EQ(ImportKVVersion1Wiz::SupportTelephone(), MakerContact::Value(QStringLiteral("SupportInternational")));
    // Without this line the comparison above would also pass if both values were empty.
    EXPECT_FALSE(ImportKVVersion1Wiz::SupportTelephone().isEmpty());
}

TEST_F(ImportKVVersion1WizTest, TheSearchFollowsNoSymbolicLinkAndEntersNoFileSystemWithoutFiles)
{
    // The link inside Diets points back to root. A search that followed it would meet the same
    // folders again below Loop, and the exact list expected further down would not match.
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/Diets/Loop")));
    const QString proc = root + QStringLiteral("/proc");
    // The file is a proper version-1 document, so proc can be missing from the result only because
    // of the kind of its volume, not for lack of files.
    Put(QStringLiteral("proc/Hidden.kvd"), V1DocumentFile({}));
    volumes.volumes.append({proc, QString(), QStringLiteral("proc"), QString(), true});
    // The callback answers false throughout, and the search is expected to run to its end.
    const QStringList found = ImportKVVersion1Wiz::FindFolders(root, {}, [] { return false; });
    EXPECT_EQ(found, (QStringList{root + QStringLiteral("/Diets/Old"), root + QStringLiteral("/Diets"),
                                  root + QStringLiteral("/Recipes")}));
    // The same volume must not be offered on the drive page either.
    EXPECT_FALSE(ImportKVVersion1Wiz::Drives().contains(proc));
}

TEST_F(ImportKVVersion1WizTest, BothEntryPointsOfTheDatabaseOpenTheWizard)
{
    // Registers the wizard with the control and with the database, which each have an opener of
    // their own; TearDown empties both.
    ImportKVVersion1Wiz::Register();
    int shown = 0;
    // Cancels at once, because the test only needs to know that a wizard appeared; the counter
    // must reach 2, one for each entry point.
    const auto cancel = [&shown](ImportKVVersion1Wiz& w) {
        ++shown;
        QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
    };
    // Each opening asks the country question first, so an answer and a WhenShown step are set up
    // anew before each call.
    messages.Answer(GlobalX::MsgResult::Yes);
    TestSupport::WhenShown<ImportKVVersion1Wiz>(cancel);
    control.ImportKVVersion1Data(nullptr);
    messages.Answer(GlobalX::MsgResult::Yes);
    TestSupport::WhenShown<ImportKVVersion1Wiz>(cancel);
    db->ImportKVVersion1Data(nullptr);
    EXPECT_EQ(shown, 2);
    for (const auto& message : messages.Messages())
        EXPECT_FALSE(message.text.contains(QStringLiteral("is not available yet"))) << message.text.toStdString();
}

}  // namespace
