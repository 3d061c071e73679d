// The main window's File > Import commands: the USDA Standard Reference
// release (its ASCII files or its Access database) imported into the open
// database, the open database itself
// refused, and the NUTTAB command only with "-ide".

#include "MainWinFixture.h"

#include "core/Switches.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "import/ImportUSDAStandardReferenceFrm.h"
#include "import/NuttabImport.h"
#include "nutrition/Sr28Release.h"
#include "support/ShownEstimates.h"
#include "support/FakeAccessFiles.h"
#include "support/FakeClock.h"
#include "support/FullRelease.h"
#include "support/ScriptedFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

using namespace MainWinTestSupport;

namespace {

// Runs the File > Import commands through the window, with the source picked by a scripted dialog,
// and checks the foods that reach the open database and the messages shown. SetUp registers both
// import windows on top of the fixture, and TearDown empties the openers before the fixture goes.
// Trigger comes back when the import has ended, so results are read right after it, and whatever
// must act during the run is put in place beforehand: ShowWatch catches the import window as it
// appears. ReleaseFolderCopy gives a case its own release to damage. A refused import must leave
// no "Foods" folder behind.
class MainWinImportTest : public MainWinFixture {
protected:
    void SetUp() override
    {
        MainWinFixture::SetUp();
        ImportUSDAStandardReferenceFrm::Register();
        ImportNuttabFrm::Register();
    }
    void TearDown() override
    {
        // The openers are static and outlive the test, so one left set would still be there for
        // the next test in the same process.
        DatabaseTools::USDAImporterOpener::Set({});
        DatabaseTools::NuttabImporterOpener::Set({});
        MainWinFixture::TearDown();
    }
    int InFoods() const
    {
        // Only documents directly in "Foods" count, since the query compares FolderID alone.
        // COUNT(*) gives one row even when nothing matches, so the first field can be read without
        // a check for an empty result.
        const std::shared_ptr<DBClass> db = window->DB()->DBClass();
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID=?"), 4,
                                                false, {db->FolderIdFromName(QStringLiteral("Foods"))});
        const int count = rs->FieldValue(0).toInt();
        rs->CloseRS();
        return count;
    }

    // Answer must be called before Trigger, because the command asks for its file while Trigger is
    // still running.
    ScriptedFileDialogs dialogs;
};

// Calls back with each widget the application shows.
class ShowWatch : public QObject {
public:
    // A filter on the application object sees the events of widgets made later too, so the watcher
    // needs no pointer to a window that the command has yet to create.
    explicit ShowWatch(std::function<void(QWidget*)> call) : m_call(std::move(call)) { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the widget handles its own show event. The isWidgetType test is
        // what makes the static_cast valid, as other objects pass through here as well.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            m_call(static_cast<QWidget*>(watched));
        // Returning true would swallow the event, and the widget would never learn that it was
        // shown.
        return false;
    }

private:
    // Called for child widgets too, and again whenever a widget is shown anew, so the callback has
    // to pick out its window and guard against repeats.
    std::function<void(QWidget*)> m_call;
};

TEST_F(MainWinImportTest, TheUsdaCommandImportsTheReleaseFolderPickedByItsFoodTable)
{
    QMenu* import = window->Menu(QStringLiteral("mnuImport"));
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->title(), "&Import");
    EXPECT_TRUE(import->actions().contains(window->Command(QStringLiteral("ImportUSDACmd"))));
    EXPECT_EQ(window->Command(QStringLiteral("ImportUSDACmd"))->text(), "USDA Standard Reference...");

    // The dialog picks one file, but the folder around it is what gets imported: the closing
    // message names sr28-sample.
    dialogs.Answer(QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample/FOOD_DES.txt"));
    Trigger(QStringLiteral("ImportUSDACmd"));
    EXPECT_EQ(InFoods(), 108);
    EXPECT_TRUE(messages.Last().text.startsWith("Finished importing from sr28-sample.")) << messages.Last().text.toStdString();
}

// The whole release imported from the File menu with the clock advanced by
// each row it handles as each step of the import takes its rows on this
// machine kind (the whole release: documents 141 ms for its 8,789 foods,
// values 776 ms for its 679,045 rows, measures 76 ms for the foods again),
// sixty times over so that the estimate, renewed once a second, is renewed
// often. From the first estimate shown on (to the last two seconds), and
// at 20, 40, 60 and 80 % of the bar, the time the window says is left is within half of the time
// truly left, which the clock gives at the end.
TEST_F(MainWinImportTest, TheUsdaImportsEstimateIsWithinHalfOfTheTimeLeftAsItsBarFills)
{
    const QString release = TestSupport::UnpackedFullRelease();
    ASSERT_FALSE(release.isEmpty()) << "the release cannot be unpacked from "
                                    << TestSupport::FullReleaseFolder().toStdString();
    constexpr double kScale = 60.0;
    // The keys must equal the labels the import window hands to its row observer, since an unknown
    // label gives 0 and the clock would stand still. Scaled by 60, the steps take 8.46, 46.56 and
    // 4.56 seconds, 59.58 in all; one document row advances the clock by about 0.96 ms.
    const QHash<QString, double> perRow{
        {QStringLiteral("Importing documents"), kScale * 0.141 / 8789},
        {QStringLiteral("Importing nutrient profiles"), kScale * 0.776 / 679045},
        {QStringLiteral("Importing measures"), kScale * 0.076 / 8789},
    };
    TestSupport::FakeClock clock;
    // Declared before the watcher, as are the clock and the row times, because its callbacks hold
    // references to them.
    std::vector<TestSupport::ShownEstimate> shown;
    // The window is watched from the moment it shows, before its run begins.
    bool watched = false;
    ShowWatch watch([&](QWidget* shownWidget) {
        // The cast gives null for every other widget that shows, such as a message box or a child
        // of the import window.
        auto* window = qobject_cast<ImportUSDAStandardReferenceFrm*>(shownWidget);
        if (!window || watched)
            return;
        // A second show of the window would connect the bar again and record each estimate twice.
        watched = true;
        window->SetRowObserver([&clock, &perRow](const QString& label, int32_t) { clock.Advance(perRow.value(label)); });
        auto* bar = window->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
        auto* status = window->findChild<QLabel*>(QStringLiteral("Status"));
        // A failed ASSERT here leaves only this lambda, not the test; the import would still run,
        // and the check for an empty list below would stop the test.
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(status, nullptr);
        // Each change of the bar records its filled part, the status text and the clock. The cast
        // to double matters: 20 of 100 is 0.2, while integer division would give 0. With the
        // window as context, the connection ends when the window is destroyed, and so do the bar
        // and label it uses.
        QObject::connect(bar, &QProgressBar::valueChanged, window, [&shown, &clock, bar, status](int value) {
            shown.push_back({double(value) / bar->maximum(), status->text(), clock.Now()});
        });
    });
    dialogs.Answer(release + QStringLiteral("/FOOD_DES.txt"));
    Trigger(QStringLiteral("ImportUSDACmd"));
    // The time truly left at a sample is this end less the sample's own time, so the clock is read
    // as soon as the import is over.
    const double end = clock.Now();
    EXPECT_EQ(InFoods(), 8789);
    ASSERT_FALSE(shown.empty());
    // For example, a sample taken 40 seconds before the end should say between 20 and 60 seconds.
    TestSupport::ExpectEstimatesWithinHalf(shown, end);
}

TEST_F(MainWinImportTest, TheUsdaCommandImportsAReleaseInAccessFormatThroughItsCopy)
{
    // The release's tables, made from the sample, in a file of the USDA's
    // Access form.
    QStringList problems;
    const QString tables = TestSupport::TempFolder() + QStringLiteral("/sr28-tables.sqlite");
    // Anything that goes wrong while the tables are written is reported in the list, so an empty
    // list is required before the file is used.
    Sr28::WriteSource(QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample"), tables, problems);
    ASSERT_TRUE(problems.isEmpty());
    TestSupport::FakeAccessFiles access;
    const QString release = TestSupport::TempFolder() + QStringLiteral("/sr28.accdb");
    access.Write(release, tables);
    dialogs.Answer(release);
    Trigger(QStringLiteral("ImportUSDACmd"));
    EXPECT_EQ(InFoods(), 108);
    // The count alone would not show that the text of a food came through the file, so one name is
    // read back as well.
    const auto rs = window->DB()->DBClass()->DB()->OpenRecordset(
        QStringLiteral("SELECT Name FROM Documents WHERE ID=1001"), DAOConst::dbOpenSnapshot);
    EXPECT_EQ(rs->FieldValue(0).toString(), "Butter,salted");
    rs->CloseRS();
    // For a single file the message gives its name without the extension, where the folder import
    // gives the folder's name.
    EXPECT_TRUE(messages.Last().text.startsWith("Finished importing from sr28.")) << messages.Last().text.toStdString();
}

// A release folder of the sample's tables, less or with what a case says.
QString ReleaseFolderCopy(const QString& name)
{
    const QString folder = TestSupport::TempFolder() + QLatin1Char('/') + name;
    QDir().mkpath(folder);
    for (const char* file : {"FD_GROUP.txt", "NUTR_DEF.txt", "FOOD_DES.txt", "NUT_DATA.txt", "WEIGHT.txt"}) {
        // QFile::copy does not overwrite, so a file left by an earlier run, perhaps with a row
        // added by its test, would otherwise stay in place.
        QFile::remove(folder + QLatin1Char('/') + QLatin1String(file));
        QFile::copy(QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample/") + QLatin1String(file),
                    folder + QLatin1Char('/') + QLatin1String(file));
    }
    return folder;
}

QByteArray DatabaseFileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(MainWinImportTest, AReleaseWithoutItsValuesIsRefusedBeforeAnyWriteNamingTheFile)
{
    const QString release = ReleaseFolderCopy(QStringLiteral("no-values"));
    ASSERT_TRUE(QFile::remove(release + QStringLiteral("/NUT_DATA.txt")));
    const QByteArray before = DatabaseFileBytes(path);
    // Two failed reads would compare equal at the end, so the test goes on only if there are bytes
    // to compare.
    ASSERT_FALSE(before.isEmpty());
    dialogs.Answer(release + QStringLiteral("/FOOD_DES.txt"));
    Trigger(QStringLiteral("ImportUSDACmd"));
    ASSERT_EQ(messages.Count(), 1) << "no question before the refusal";
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(shown.contains(QStringLiteral("The release has no NUT_DATA.txt"))) << shown.toStdString();
    // FolderIdFromName gives -1 when there is no folder of that name, which shows that the import
    // did not get as far as making it.
    EXPECT_EQ(window->DB()->DBClass()->FolderIdFromName(QStringLiteral("Foods")), -1);
    EXPECT_EQ(DatabaseFileBytes(path), before) << "the database is byte for byte as it was";
}

// Without the release's nutrient definitions the units of its values are
// unknown: the release is refused before anything is written.
TEST_F(MainWinImportTest, AReleaseWithoutItsNutrientDefinitionsIsRefusedBeforeAnyWrite)
{
    const QString release = ReleaseFolderCopy(QStringLiteral("no-units"));
    ASSERT_TRUE(QFile::remove(release + QStringLiteral("/NUTR_DEF.txt")));
    const QByteArray before = DatabaseFileBytes(path);
    dialogs.Answer(release + QStringLiteral("/FOOD_DES.txt"));
    Trigger(QStringLiteral("ImportUSDACmd"));
    // The refusal is the only message, so no question came before it.
    ASSERT_EQ(messages.Count(), 1);
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(shown.contains(QStringLiteral("The release has no NUTR_DEF.txt"))) << shown.toStdString();
    EXPECT_EQ(window->DB()->DBClass()->FolderIdFromName(QStringLiteral("Foods")), -1);
    EXPECT_EQ(DatabaseFileBytes(path), before) << "the database is byte for byte as it was";
}

TEST_F(MainWinImportTest, TheQuestionAboutUnreadableRowsAsksFirstAndListsThemApart)
{
    const QString release = ReleaseFolderCopy(QStringLiteral("bad-row"));
    QFile values(release + QStringLiteral("/NUT_DATA.txt"));
    ASSERT_TRUE(values.open(QIODevice::Append));
    // The third field has a letter l where a digit belongs, so it is not a number. The rest of the
    // copied table is untouched, and exactly 1 row is reported.
    values.write("~01001~^~203~^8l.11^^^^^^^^^^^^^^^\r\n");
    // Closing writes out the buffered row; until then the import could read the table without it.
    values.close();
    messages.Answer(GlobalX::MsgResult::No);
    dialogs.Answer(release + QStringLiteral("/FOOD_DES.txt"));
    Trigger(QStringLiteral("ImportUSDACmd"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              "1 row of the release cannot be read and will be left out. Go on with the import?");
    // The unreadable rows are listed in the explanation under their file's name, apart from the
    // question itself.
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().explanation).startsWith(QStringLiteral("NUT_DATA.txt:")))
        << messages.Last().explanation.toStdString();
    EXPECT_EQ(window->DB()->DBClass()->FolderIdFromName(QStringLiteral("Foods")), -1);
}

TEST_F(MainWinImportTest, TheOpenDatabaseIsRefusedAsTheSource)
{
    // This is the path of the database the window has open, so source and target are the same
    // file.
    dialogs.Answer(path);
    Trigger(QStringLiteral("ImportUSDACmd"));
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              "The open database cannot be imported into itself. Choose another file.");
    EXPECT_EQ(window->DB()->DBClass()->FolderIdFromName(QStringLiteral("Foods")), -1);
}

TEST_F(MainWinImportTest, AReleaseFileThatCannotBeReadIsRefusedWithItsName)
{
    const QString junk = TestSupport::TempFolder() + QStringLiteral("/junk.mdb");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends like an Access database but the content is plain text, so the failure comes
    // from reading the file and not from its name.
    file.write("not a database");
    file.close();
    dialogs.Answer(junk);
    Trigger(QStringLiteral("ImportUSDACmd"));
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith("Unable to import from " + junk + "."))
        << messages.Last().text.toStdString();
    EXPECT_EQ(window->DB()->DBClass()->FolderIdFromName(QStringLiteral("Foods")), -1);
}

TEST_F(MainWinImportTest, TheNuttabCommandIsShownOnlyWithTheIdeSwitch)
{
    window->RefreshMenus();
    EXPECT_FALSE(window->Command(QStringLiteral("ImportNuttabCmd"))->isVisible());
    SwitchSet switches;
    switches.ide = true;
    SwitchFlags::Set(switches);
    // The switches are looked at when the menus are refreshed, so the command appears only after
    // this second call.
    window->RefreshMenus();
    EXPECT_TRUE(window->Command(QStringLiteral("ImportNuttabCmd"))->isVisible());
    EXPECT_EQ(window->Command(QStringLiteral("ImportNuttabCmd"))->text(), "NUTTAB...");
}

TEST_F(MainWinImportTest, WithTheIdeSwitchTheNuttabCommandImportsATable)
{
    SwitchSet switches;
    switches.ide = true;
    SwitchFlags::Set(switches);
    const QString source = TestSupport::TempFolder() + QStringLiteral("/nuttab.sqlite");
    // Tables left in the file by an earlier run would make the CREATE TABLE statements fail.
    QFile::remove(source);
    DAODBEngine::CreateDatabase(source);
    {
        // The database is closed and its handle released at the end of this block, before the
        // import opens the same file.
        const auto d = DAODBEngine::OpenDatabase(source);
        for (const char* statement :
             {"CREATE TABLE FoodFile (FoodID TEXT(8), Name TEXT(255), Derivation TEXT(255), Description TEXT(255), "
              "[Scientific Name] TEXT(255), [Sampling Details] TEXT(255))",
              "CREATE TABLE NutrientFileAllFoods ([Food ID] TEXT(8), [Nutrient ID] TEXT(20), [Value] DOUBLE)",
              "CREATE TABLE Nuttab2010Nutrients (NuttabNutrientID TEXT(20), ConvFactor DOUBLE)",
              "CREATE TABLE RecipeFile ([Food ID] TEXT(8), [Ingredient ID] TEXT(8), [Ingredient Weight (G)] DOUBLE, "
              "[Retention Factor] LONG, [Total Weight Change (%)] DOUBLE)",
              "CREATE TABLE matchingfile ([Nuttab 2010] TEXT(8), [Nuttab 2006] TEXT(8))",
              "INSERT INTO FoodFile (FoodID, Name) VALUES ('13A10955', 'Bread, white')"})
            d->Execute(QString::fromLatin1(statement));
        d->CloseDB();
    }
    dialogs.Answer(source);
    Trigger(QStringLiteral("ImportNuttabCmd"));
    // FoodFile holds one row and the other tables are empty, so exactly one food arrives.
    EXPECT_EQ(InFoods(), 1);
    EXPECT_EQ(messages.Last().text, "Finished importing from nuttab.");
}

}  // namespace
