// A new labelling database takes the shipped sample's foods with File >
// Import > Kalorvane Database: the sample is a standard database, and the
// import offers to read it from a copy upgraded to a labelling database.
// The user's file, read-only here, stays as it was; the foods come in with
// every stored value, read back with sqlite3 from both files.

#include "NewDatabaseFixture.h"

#include "controls/DBCCToolOpeners.h"
#include "import/ImportFromKalorvaneDatabaseFrm.h"
#include "support/QStringPrinting.h"
#include "support/SqliteCli.h"

#include <QCheckBox>
#include <QCryptographicHash>

namespace {

// Adds to the new-database fixture the import window, a read-only copy of the sample, and queries
// that read both files through sqlite3, so the program's own reading code does not vouch for its
// writing.
class LabellingDatabaseImportTest : public NewDatabaseFixture {
protected:
    void SetUp() override
    {
        NewDatabaseFixture::SetUp();
        ImportFromKalorvaneDatabaseFrm::Register();
    }
    void TearDown() override
    {
        // The opener is static and would outlive the fixture, so it is emptied before the base
        // class clears up and no later test in the process meets this window.
        DBCCToolOpeners::DatabaseImportOpener::Set({});
        NewDatabaseFixture::TearDown();
    }

    // A copy of the shipped sample as a user keeps it: read-only.
    QString ReadOnlySample()
    {
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/kept");
        QDir().mkpath(folder);
        const QString kept = folder + QStringLiteral("/Sample.kvb");
        // Both cases use the same path and QFile::copy does not overwrite. On Unix a read-only
        // file can still be removed, as that depends on the folder's permissions.
        QFile::remove(kept);
        // An expectation, because GoogleTest's fatal assertions need a function that returns void.
        EXPECT_TRUE(QFile::copy(shipped + QStringLiteral("/Databases/Sample.kvb"), kept));
        QFile(kept).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        return kept;
    }
    // Hashes the whole content, so a change shows even where the queried rows stay the same.
    static QByteArray Digest(const QString& file)
    {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
    }
    // Every stored value of the documents of the folder, by document name
    // and nutrient: what sqlite3 reads of the file.
    static QString FolderValues(const QString& file, const QString& folder)
    {
        // No document id is selected, since an imported food may get another id in the new file.
        // The fixed order lets the results of two files be compared as plain text.
        return TestSupport::SqliteCli(
            file, QStringLiteral("SELECT d.Name, n.Nutrient, n.Value, n.Status FROM Documents AS d "
                                 "JOIN Folders AS f ON f.ID = d.FolderID JOIN DocNutrients AS n ON n.Id = d.ID "
                                 "WHERE f.Name = '%1' ORDER BY d.Name, n.Nutrient;")
                      .arg(folder));
    }
    static QString FolderMeasures(const QString& file, const QString& folder)
    {
        return TestSupport::SqliteCli(
            file, QStringLiteral("SELECT d.Name, m.Measure, m.EPWeight FROM Documents AS d "
                                 "JOIN Folders AS f ON f.ID = d.FolderID JOIN DocMeasures AS m ON m.Id = d.ID "
                                 "WHERE f.Name = '%1' ORDER BY d.Name, m.Measure;")
                      .arg(folder));
    }
};

TEST_F(LabellingDatabaseImportTest, TheSamplesFoodsComeInFromAnUpgradedCopyWithTheirValues)
{
    // A fatal failure inside a helper returns only from that helper; the wrapper makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Labelling"), QStringLiteral("New labels.kvb")));
    ASSERT_EQ(Database()->DatabaseApplicationEdition(), DBClass::LabellingEdition);
    const QString kept = ReadOnlySample();
    const QByteArray before = Digest(kept);
    messages.Clear();
    // The answers are laid ready before the command runs, because the question and the file dialog
    // both come up while Trigger is at work.
    messages.Answer(GlobalX::MsgResult::Yes);
    dialogs.Answer(kept);
    bool shown = false;
    TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([&shown](ImportFromKalorvaneDatabaseFrm& chooser) {
        // Set before anything is checked: a fatal failure in here leaves only this function, so
        // shown tells that the window opened, not that the import was started.
        shown = true;
        QListWidget* folders = chooser.ImportFromFolders();
        const QList<QListWidgetItem*> foods = folders->findItems(QStringLiteral("Foods"), Qt::MatchExactly);
        ASSERT_EQ(foods.size(), 1);
        const QRect row = folders->visualItemRect(foods.front());
        // Ten pixels in from the row's left edge lies the check box; a click on the name would
        // select the row without ticking it. The next line makes sure the tick was set.
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
        ASSERT_EQ(foods.front()->checkState(), Qt::Checked);
        QTest::mouseClick(chooser.ImportCmd(), Qt::LeftButton);
    });
    Trigger(QStringLiteral("ImportKalorvaneDatabaseCmd"));
    ASSERT_GE(messages.Count(), 1);
    // The messages were cleared just before the command, so the first one is the question and the
    // last one the import's closing report.
    const QString asked = TestSupport::Unwrapped(messages.Messages().front().text).simplified();
    EXPECT_TRUE(asked.startsWith(QStringLiteral("The database 'Sample' is a standard database, and this one a "
                                                "labelling database.")))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("a copy of 'Sample' upgraded to a labelling database; 'Sample' itself "
                                              "is not changed")))
        << asked.toStdString();
    ASSERT_TRUE(shown) << "the way the question names leads to the folders";
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("The import from ")))
        << messages.Last().text.toStdString();

    EXPECT_EQ(Digest(kept), before) << "the user's file is only read";
    EXPECT_FALSE(QFile(kept).permissions().testFlag(QFile::WriteOwner)) << "and keeps its mode";
    const QString target = window->DB()->databasepath();
    const QString values = FolderValues(target, QStringLiteral("Foods"));
    // Two empty results would be equal, and the comparison below would pass without a single food
    // imported.
    ASSERT_FALSE(values.isEmpty());
    ASSERT_FALSE(values.startsWith(QLatin1Char('<'))) << values.toStdString();
    EXPECT_EQ(values, FolderValues(kept, QStringLiteral("Foods"))) << "every value of the sample's foods";
    EXPECT_EQ(FolderMeasures(target, QStringLiteral("Foods")), FolderMeasures(kept, QStringLiteral("Foods")));
    // Counts the documents by themselves, because the joins above drop any document that has no
    // nutrient or measure rows.
    EXPECT_EQ(TestSupport::SqliteCli(target, QStringLiteral("SELECT COUNT(*) FROM Documents AS d JOIN Folders AS f "
                                                           "ON f.ID = d.FolderID WHERE f.Name = 'Foods';"))
                  .trimmed(),
              QStringLiteral("108"));
    // sqlite3 puts a bar between columns, so this reads StatusId 3 and DBVersion 20.
    EXPECT_EQ(TestSupport::SqliteCli(target, QStringLiteral("SELECT StatusId, DBVersion FROM Properties;")).trimmed(),
              QStringLiteral("3|20"))
        << "the open database stays a labelling database";
}

// Answering No leaves both files as they were and shows no window.
TEST_F(LabellingDatabaseImportTest, DecliningTheUpgradedCopyImportsNothing)
{
    ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Labelling"), QStringLiteral("Declined.kvb")));
    const QString kept = ReadOnlySample();
    const QByteArray before = Digest(kept);
    const QString target = window->DB()->databasepath();
    // The new database may already hold documents from its template, so the count is compared with
    // this one and not with zero.
    const QString documents = TestSupport::SqliteCli(target, QStringLiteral("SELECT COUNT(*) FROM Documents;"));
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::No);
    // The file is still chosen in this case: the question names the chosen database, so it can
    // only come after the dialog.
    dialogs.Answer(kept);
    bool shown = false;
    TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([&shown](ImportFromKalorvaneDatabaseFrm&) { shown = true; });
    Trigger(QStringLiteral("ImportKalorvaneDatabaseCmd"));
    EXPECT_FALSE(shown);
    // One message means that no closing report followed the question.
    EXPECT_EQ(messages.Count(), 1) << "the question alone";
    EXPECT_EQ(Digest(kept), before);
    EXPECT_EQ(TestSupport::SqliteCli(target, QStringLiteral("SELECT COUNT(*) FROM Documents;")), documents);
}

}  // namespace
