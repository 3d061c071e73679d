// The Orvalin data wizard driven through its pages with the mouse: the
// export data file chosen, the templates and the country it checks, the
// transactions a cancel or a broken file rolls back, the linking of the
// imported food items and the place holders, the log beside the source, and
// the database's two entry points.

#include "import/ImportOrvalinDataWiz.h"

#include "OrvalinImportFixture.h"
#include "controls/DBCC.h"
#include "core/Win32API.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "docmodel/StoredDocumentOpener.h"
#include "support/ModalWindows.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

namespace {

using OrvalinTestSupport::Food;
using OrvalinTestSupport::OrvalinFile;
using OrvalinTestSupport::Person;
using OrvalinTestSupport::kFoodRecordTemplate;

// Id for the "Menu" template that the test without a food record template adds itself.
constexpr int32_t kWizMenuTemplate = 21;

// Gives each test a folder of its own for the export file and the log written beside it. Run plays
// the whole wizard for a path; the tests then read cancelled, the messages, the log and the
// database.
class ImportOrvalinDataWizTest : public OrvalinTestSupport::OrvalinImportFixture
{
protected:
    void SetUp() override
    {
        OrvalinImportFixture::SetUp();
        // The place holders are documents the database makes through the document model.
        StoredDocumentOpener::Register();
        // The log is found by its folder, so a fresh folder per test also makes sure that no log
        // of another test is read.
        m_folder = TestSupport::TempFolder() + QStringLiteral("/orvalin-") + QUuid::createUuid().toString(QUuid::Id128);
        QDir().mkpath(m_folder);
    }
    // The openers are set through static functions, so they are emptied here to keep one test's
    // registration from reaching the next.
    void TearDown() override
    {
        DBCCToolOpeners::OrvalinImportOpener::Set({});
        DatabaseTools::OrvalinImportOpener::Set({});
        DatabaseTools::DocumentOpener::Set({});
        OrvalinImportFixture::TearDown();
    }
    // The file name is fixed, so a second Write in the same test replaces the first file. The
    // returned path is the one to hand to the wizard.
    QString Write(const OrvalinFile& file) const
    {
        return file.WriteTo(m_folder + QStringLiteral("/~~orv2kv.tmp"));
    }
    QString LogPath() const { return m_folder + QLatin1Char('/') + ImportOrvalinDataWiz::kLogFileName; }
    // Returns "<no log>" when the file cannot be opened, which keeps a missing log apart from an
    // empty one; the test with the unsupported country relies on that difference.
    QString LogText() const
    {
        QFile log(LogPath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QStringLiteral("<no log>");
    }

    // Picks the file with Browse, goes on to the ready page and imports;
    // prepare may set the wizard up before the import starts.
    void Run(const QString& path, const std::function<void(ImportOrvalinDataWiz&)>& prepare = {})
    {
        ImportOrvalinDataWiz wizard;
        // The step is set before StartWizard, which returns only once the wizard has closed. That
        // is why the step may refer to locals of Run.
        TestSupport::WhenShown<ImportOrvalinDataWiz>([&](ImportOrvalinDataWiz& w) {
            // The Browse button opens the file dialog during the click, so the answer must already
            // be queued.
            dialogs.Answer(path);
            QTest::mouseClick(w.SourceBrowse(), Qt::LeftButton);
            EXPECT_EQ(w.Source()->text(), path);
            QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
            // Step 3 is the ready page and step 0 the source page. A path that is refused on the
            // source page therefore cannot be tested through Run.
            EXPECT_EQ(w.CurrentStep(), 3);
            EXPECT_TRUE(w.FinishCmd()->isVisible());
            EXPECT_FALSE(w.NextBtn()->isVisible());
            // This is the last moment before the import, so observers that prepare installs see
            // its first record.
            if (prepare)
                prepare(w);
            QTest::mouseClick(w.FinishCmd(), Qt::LeftButton);
        });
        wizard.StartWizard(control, nullptr);
        cancelled = wizard.Cancelled();
    }
    // Presses Close before the record of the section.
    static std::function<void(ImportOrvalinDataWiz&)> CloseAt(const QString& section, int32_t index)
    {
        // Section and index are copied, since the returned function runs long after CloseAt has
        // ended.
        return [section, index](ImportOrvalinDataWiz& w) {
            // The observer is told the section and the index of a record; CloseAt("RECIPES", 0)
            // thus presses Close when the first recipe is reached. It refers to the wizard, which
            // is still alive while its import runs.
            w.SetRecordObserver([&w, section, index](const QString& at, int32_t i) {
                if (at == section && i == index)
                    QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
            });
        };
    }
    // Gives 0 when there is no such document. The name is the imported form, such as "Apple pie"
    // for the file's "APPLE PIE".
    int32_t DocIdOf(const QString& name) const
    {
        return Scalar(QStringLiteral("SELECT ID FROM Documents WHERE Name=?"), {name}).toInt();
    }
    // A recipe of three ingredients: an imported food, a food of New
    // Zealand's data source, and a name nothing carries.
    static OrvalinFile ThreeSections(const QString& country)
    {
        // A Food left at its defaults carries the name "APPLE, RAW", which is what the recipe's
        // first ingredient refers to.
        Food apple;
        // The ingredients name their foods by text only, so each of the three has to be resolved
        // by another route: the imported documents, a data source, and a place holder.
        const Food pie = OrvalinTestSupport::Recipe(
            QStringLiteral("APPLE PIE"), {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("CUPS"), QStringLiteral("APPLE, RAW")},
                                          {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("AV"), QStringLiteral("KIWIFRUIT")},
                                          {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("MED"), QStringLiteral("DRAGON FRUIT")}});
        Person ann;
        // The diet names the recipe, so its link can be made only if recipes are matched as well
        // as foods.
        ann.days = {{QStringLiteral("Monday"), {{QStringLiteral("Lunch"), QStringLiteral("APPLE PIE"), QStringLiteral("1"),
                                                 QStringLiteral("SLICES"), QString()}}}};
        return OrvalinFile::Whole(country, {apple}, {pie}, {ann});
    }

    ScriptedFileDialogs dialogs;
    QString m_folder;
    // Outcome of the latest Run; tests that run twice check it after each one.
    bool cancelled = false;
};

TEST_F(ImportOrvalinDataWizTest, AWholeFileBecomesThreeFoldersWithItsFoodItemsLinkedAndALog)
{
    // The data source is written into the database's own folder and holds Kiwifruit under the id
    // 7701, the number the linked ingredient must show later.
    ASSERT_TRUE(KvsTestFiles::WriteFoods(QFileInfo(db->databasepath()).path() + QStringLiteral("/nz.kvs"), false, 2, 1,
                                         [](kvsdrv& drv, int32_t i) {
                                             KvsTestFiles::PutFood(drv, i, QStringLiteral("Kiwifruit"), 7701);
                                         }));
    // The data source file was made after the fixture was set up, so the list has to be read again
    // before the import can find it.
    Server::Instance().DataSources().Refresh();
    const QString path = Write(ThreeSections(QStringLiteral("nz")));
    Run(path, [](ImportOrvalinDataWiz& w) {
        // Takes the picture at the first recipe, when the foods are already done and the import is
        // still running.
        w.SetRecordObserver([&w](const QString& section, int32_t index) {
            if (section == QLatin1String("RECIPES") && index == 0)
                TestSupport::SaveScreenshot(&w, QStringLiteral("ImportOrvalinDataWiz-Importing"));
        });
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Shown(), "Finished importing Orvalin data.");
    // One document per folder: the apple, the pie and the person's diet.
    EXPECT_EQ(InFolder(QStringLiteral("Orvalin Foods")), 1);
    EXPECT_EQ(InFolder(QStringLiteral("Orvalin Recipes")), 1);
    EXPECT_EQ(InFolder(QStringLiteral("Orvalin Diets")), 1);

    const int32_t pie = DocIdOf(QStringLiteral("Apple pie"));
    // Joins name, FoodID and FoodDSID into one text per ingredient, with Nz writing "Null" for a
    // missing value; otherwise a link without a data source could not be compared as plain text.
    const QStringList items = Column(
        QStringLiteral("SELECT FoodName & '|' & Nz(FoodID, 'Null') & '|' & Nz(FoodDSID, 'Null') FROM DocFoods WHERE Id=? "
                       "ORDER BY SeqNo"),
        {pie});
    const int32_t placeHolder = Scalar(QStringLiteral("SELECT d.ID FROM Documents d, Folders f WHERE d.FolderID=f.ID "
                                                      "AND f.Name='Orvalin Place Holders' AND d.Name='Dragon fruit'"))
                                    .toInt();
    ASSERT_NE(placeHolder, 0) << "the name nothing carries has a place holder";
    // The apple and the place holder are documents of the database, so they have no data source
    // id; Kiwifruit is food 7701 of data source 2. The order follows SeqNo, the order in the
    // recipe.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Apple, raw|%1|Null").arg(DocIdOf(QStringLiteral("Apple, raw"))),
                                  QStringLiteral("Kiwifruit|7701|2"), QStringLiteral("Dragon fruit|%1|Null").arg(placeHolder)}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=?"), {DocIdOf(QStringLiteral("Jones, ann"))}).toInt(),
              pie)
        << "a diet's item names an imported recipe";

    const QString rule(68, QLatin1Char('='));
    // Names are logged as the file spells them, "APPLE, RAW", although the document is called
    // "Apple, raw". The country too is logged in the file's small letters.
    EXPECT_TRUE(LogText().startsWith(rule + QStringLiteral("\nImport Orvalin Data to Kalorvane Log.\n") + rule +
                                     QStringLiteral("\n\n") + rule + QStringLiteral("\nSource Database:                ") +
                                     path + QStringLiteral("\nCountry:                        nz\n") + rule +
                                     QStringLiteral("\n\n") + rule + QStringLiteral("\nFoods Imported\n") + rule +
                                     QStringLiteral("\nAPPLE, RAW\n\n") + rule + QStringLiteral("\nRecipes Imported\n")))
        << LogText().toStdString();
    // The diets come last in the log, and no blank line follows them as it does after the foods.
    EXPECT_TRUE(LogText().endsWith(QStringLiteral("Diets Imported\n") + rule + QStringLiteral("\nJONES, ANN\n")))
        << LogText().toStdString();
    // The path is kept in the current user's settings, from where the next wizard takes it.
    EXPECT_EQ(Win32API::RegReadValue(Win32API::RegRoot::CurrentUser, ImportOrvalinDataWiz::SettingsKey(),
                                     QStringLiteral("Source"), QString())
                  .toString(),
              path);
    EXPECT_TRUE(QFile::exists(path)) << "the user's file stays";
}

// A file that is no export of Orvalin's tool (an Access database chosen by
// mistake, a file cut inside its header) is said so before the wizard
// offers the import, and the wizard stays on the source page.
TEST_F(ImportOrvalinDataWizTest, AFileThatIsNoOrvalinExportIsRefusedBeforeTheReadyPage)
{
    const QString access = m_folder + QStringLiteral("/Foods.mdb");
    // A copy of the test database serves as the wrong file, as its content has nothing of an
    // export's header.
    QFile::copy(db->databasepath(), access);
    const QString cut = m_folder + QStringLiteral("/cut.tmp");
    {
        // The block closes the file, so its bytes are written out before the wizard reads them.
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The header begins with a country that other tests import without trouble, so the refusal
        // must come from what is cut off after it.
        file.write(QByteArray("\"AUS\",1,2,3\n"));
    }
    for (const QString& path : {access, cut}) {
        SCOPED_TRACE(path.toStdString());
        // Messages of the previous path are dropped, so that the count of one below holds in both
        // rounds.
        messages.Clear();
        ImportOrvalinDataWiz wizard;
        TestSupport::WhenShown<ImportOrvalinDataWiz>([&](ImportOrvalinDataWiz& w) {
            w.Source()->setText(path);
            QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
            EXPECT_EQ(w.CurrentStep(), 0);
            EXPECT_FALSE(w.FinishCmd()->isVisible());
            // The wizard stays open after the refusal, and StartWizard would not return without
            // this Cancel.
            QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
        });
        wizard.StartWizard(control, nullptr);
        ASSERT_EQ(messages.Count(), 1);
        // Only the beginning is compared, because the reason after the colon differs from file to
        // file.
        EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().mainInstruction)
                        .startsWith(path + QStringLiteral(" is not an Orvalin export data file: ")))
            << messages.Last().mainInstruction.toStdString();
    }
    EXPECT_EQ(InFolder(QStringLiteral("Orvalin Foods")), 0);
}

TEST_F(ImportOrvalinDataWizTest, TheSourceIsAskedForAndKeptAndEachPageShown)
{
    const QString path = Write(ThreeSections(QStringLiteral("AUS")));
    {
        // The block destroys the first wizard before another one is made to look at the kept
        // source.
        ImportOrvalinDataWiz wizard;
        TestSupport::WhenShown<ImportOrvalinDataWiz>([&](ImportOrvalinDataWiz& w) {
            EXPECT_EQ(w.windowTitle(), "Import Orvalin Data");
            EXPECT_FALSE(w.PreviousBtn()->isEnabled());
            EXPECT_FALSE(w.FinishCmd()->isVisible());
            TestSupport::SaveScreenshot(&w, QStringLiteral("ImportOrvalinDataWiz-Source"));
            // The source is still empty here, which brings the first of the two messages; the path
            // typed next does not exist and brings the second.
            QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
            EXPECT_EQ(w.CurrentStep(), 0);
            QTest::keyClicks(w.Source(), m_folder + QStringLiteral("/none.tmp"));
            QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
            EXPECT_EQ(w.CurrentStep(), 0);
            // setText replaces the path typed before, whereas more key clicks would have been
            // added to it.
            w.Source()->setText(path);
            QTest::mouseClick(w.NextBtn(), Qt::LeftButton);
            EXPECT_EQ(w.CurrentStep(), 3);
            EXPECT_TRUE(w.PreviousBtn()->isEnabled());
            TestSupport::SaveScreenshot(&w, QStringLiteral("ImportOrvalinDataWiz-Ready"));
            QTest::mouseClick(w.PreviousBtn(), Qt::LeftButton);
            EXPECT_EQ(w.CurrentStep(), 0);
            QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
        });
        wizard.StartWizard(control, nullptr);
        EXPECT_TRUE(wizard.Cancelled());
    }
    // Two messages in total: the accepted path, going back and Cancel show none.
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Messages()[0].text), "Source Orvalin database is required.");
    EXPECT_EQ(TestSupport::Unwrapped(messages.Messages()[1].text),
              "Database " + m_folder + "/none.tmp does not exist.");
    EXPECT_EQ(InFolder(QStringLiteral("Orvalin Foods")), 0);
    // Cancel kept the file last named.
    ImportOrvalinDataWiz again;
    // The constructor alone fills in the source, so this wizard need not be started.
    EXPECT_EQ(again.Source()->text(), path);
}

TEST_F(ImportOrvalinDataWizTest, WithoutAFoodTemplateNothingIsReadAndWithoutFoodRecordTheDietsAreMenus)
{
    // The template is looked up by name, so renaming document 1 to "Base" hides both accepted
    // names, "Food" and "Ingredient", while the document itself stays.
    db->DB()->Execute(QStringLiteral("UPDATE Documents SET Name='Base' WHERE ID=1"));
    const QString path = Write(ThreeSections(QStringLiteral("AUS")));
    // Run still reaches the ready page here, so the templates are checked only after Finish is
    // pressed.
    Run(path);
    EXPECT_EQ(Shown(), "Unable to import data: the standard Food or Ingredient template is missing.");
    // This check comes before the log is made, while the check of the country comes after it.
    EXPECT_FALSE(QFile::exists(LogPath())) << "nothing was read";
    EXPECT_EQ(FolderId(QStringLiteral("Orvalin Foods")), -1);

    db->DB()->Execute(QStringLiteral("UPDATE Documents SET Name='Ingredient' WHERE ID=1"));
    // "Menus" differs from both "Food Record" and "Menu", so the diets can only take the template
    // added on the next line.
    db->DB()->Execute(QStringLiteral("UPDATE Documents SET Name='Menus' WHERE ID=?"), QVariantList{kFoodRecordTemplate});
    AddTemplate(kWizMenuTemplate, QStringLiteral("Menu"));
    // The file is used a second time; the failed run left it in place.
    Run(path);
    EXPECT_EQ(Shown(), "Finished importing Orvalin data.");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BasedOnTemplateID FROM Documents WHERE Name='Jones, ann'")).toInt(),
              kWizMenuTemplate);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BasedOnTemplateID FROM Documents WHERE Name='Apple, raw'")).toInt(), 1)
        << "\"Ingredient\" stands in for \"Food\"";
}

TEST_F(ImportOrvalinDataWizTest, AnUnsupportedCountryEndsTheImportAfterTheLogWasMade)
{
    Run(Write(ThreeSections(QStringLiteral("UK"))));
    // The country is the one written in the file, so it appears in the message just as the file
    // gives it.
    EXPECT_EQ(Shown(), "Country UK not yet supported. Please contact Tarvo Software.");
    EXPECT_TRUE(QFile::exists(LogPath()));
    // The log exists but is empty: the import ends before even its heading is written. Had the
    // file been missing, the text would be "<no log>".
    EXPECT_EQ(LogText(), QString());
    EXPECT_EQ(FolderId(QStringLiteral("Orvalin Foods")), -1);
}

// Foods and recipes stand or fall together, while the diets are taken back on their own.
TEST_F(ImportOrvalinDataWizTest, CloseDuringTheRecipesTakesBackTheFoodsAndDuringTheDietsOnlyTheDiets)
{
    const QString path = Write(ThreeSections(QStringLiteral("AUS")));
    // By the first recipe the food has been imported, so its absence below shows that it was taken
    // back.
    Run(path, CloseAt(QStringLiteral("RECIPES"), 0));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(messages.Count(), 0) << "a cancel shows nothing";
    EXPECT_EQ(FolderId(QStringLiteral("Orvalin Foods")), -1);
    EXPECT_EQ(FolderId(QStringLiteral("Orvalin Recipes")), -1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name IN ('Apple, raw', 'Apple pie')")), 0);

    // The first run left nothing behind, so the same file can be imported again under the plain
    // folder names.
    Run(path, CloseAt(QStringLiteral("PERSONS"), 0));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(InFolder(QStringLiteral("Orvalin Foods")), 1);
    EXPECT_EQ(InFolder(QStringLiteral("Orvalin Recipes")), 1);
    // The folder of the diets goes along with the diet, while the two sections finished before it
    // remain.
    EXPECT_EQ(FolderId(QStringLiteral("Orvalin Diets")), -1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name='Jones, ann'")), 0);
}

TEST_F(ImportOrvalinDataWizTest, AFailedCheckTakesBackTheSectionAndNamesTheCheck)
{
    // The yield "abc" is not a number and fails a check. A good food stands before the broken one,
    // so there is something to take back when the second record fails.
    Food broken;
    broken.name = QStringLiteral("BROKEN");
    broken.yield = QStringLiteral("abc");
    const QString path = Write(OrvalinFile::Whole(QStringLiteral("AUS"), {Food(), broken}, {}, {}));
    Run(path);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, "Unable to import the Orvalin data.");
    // The explanation begins with the code of the check that failed, so a user's report can be
    // matched to it.
    EXPECT_TRUE(messages.Last().explanation.startsWith(QStringLiteral("X9343331"))) << messages.Last().explanation.toStdString();
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().explanation).contains(QStringLiteral("Nothing was imported.")));
    EXPECT_EQ(FolderId(QStringLiteral("Orvalin Foods")), -1);
    // The good food was read first and must be gone too, as the message says that nothing was
    // imported.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name='Apple, raw'")), 0);
}

TEST_F(ImportOrvalinDataWizTest, BothEntryPointsOfTheDatabaseOpenTheWizard)
{
    // Registers the wizard with the control and with the database, which each have an opener of
    // their own; TearDown empties both.
    ImportOrvalinDataWiz::Register();
    int shown = 0;
    // Counts the wizard that appeared and closes it, as StartWizard would otherwise keep the call
    // from returning.
    const auto cancel = [&shown](ImportOrvalinDataWiz& w) {
        ++shown;
        QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
    };
    // The step is set up again before the second call, so the counter reaches 2 only if both entry
    // points open a wizard.
    TestSupport::WhenShown<ImportOrvalinDataWiz>(cancel);
    control.ImportOrvalinData();
    TestSupport::WhenShown<ImportOrvalinDataWiz>(cancel);
    db->ImportOrvalinData();
    EXPECT_EQ(shown, 2);
    for (const auto& message : messages.Messages())
        EXPECT_FALSE(message.text.contains(QStringLiteral("is not available yet"))) << message.text.toStdString();
}

}  // namespace
