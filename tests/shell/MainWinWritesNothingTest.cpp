// Opening, refusing and cancelling write nothing: the shipped sample and
// templates open in the main window and close as they were shipped, their
// catalogue complete; a read-only copy shows the catalogue a writable one
// shows; a refused or cancelled import leaves the file byte for byte; an
// upgraded file that a batch publication finds nothing to publish in stays
// as the upgrade left it.

#include "MainWinSampleFixture.h"
#include "ImportOpeners.h"

#include "controls/DBCCToolOpeners.h"
#include "core/SettingsStore.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"
#include "data/KvsTestFiles.h"
#include "import/ImportFromDataSourceDlg.h"
#include "import/ImportKVVersion1Wiz.h"
#include "import/ImportOrvalinDataWiz.h"
#include "nutrition/Nutrients.h"
#include "support/ModalWindows.h"
#include "support/OldFoodDatabases.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SqliteCli.h"

#include <QCryptographicHash>
#include <QProcess>

#include <utility>

namespace MainWinWritesNothingTests {

QByteArray Md5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

// The catalogue rows a file holds, as the sqlite3 shell reads them.
QString CatalogueIds(const QString& path)
{
    return TestSupport::SqliteCli(path, QStringLiteral("SELECT id FROM Nutrients ORDER BY id"));
}

// The program run on the file with a command-line option, offscreen: its
// exit code and what it wrote out.
std::pair<int, QString> RunProgram(const QString& option, const QString& file)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {option, file});
    EXPECT_TRUE(program.waitForFinished(120000)) << "the run waited: a window or a question was open";
    const QString told = QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError());
    return std::make_pair(program.exitCode(), told);
}

class MainWinWritesNothing : public MainWinSampleFixture {
protected:
    void TearDown() override
    {
        window.reset();
        SetProductString(QString());
        MainWinSampleFixture::TearDown();
    }
    QString Copy(const QString& from, const QString& name) { return CopyBesideSample(from, name); }
    void OpenAndClose(const QString& path)
    {
        window = std::make_unique<MainWin>();
        window->resize(1100, 700);
        window->show();
        window->Init(path);
        ASSERT_FALSE(WER::Terminating());
        ASSERT_EQ(window->DB()->databasepath(), path);
        QApplication::processEvents();
        window.reset();
    }
    // Each entry's settings as the open database's catalogue holds them.
    static QStringList CatalogueSettings(DBClass& db)
    {
        QStringList rows;
        const std::shared_ptr<Nutrients> catalogue = db.Nutrients();
        for (int i = 0; i < catalogue->Count(); ++i) {
            const NutrientRef& n = catalogue->items(int16_t(i));
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(n->ID)
                        .arg(n->IsEnabledForDB)
                        .arg(n->ShowInSummaryView)
                        .arg(n->IsPublished);
        }
        return rows;
    }
    static QStringList CatalogueSettingsOf(const QString& path)
    {
        DBClass db;
        EXPECT_TRUE(db.OpenDB2(path));
        QStringList rows = CatalogueSettings(db);
        db.CloseDB();
        return rows;
    }
};

// Every file that ships, opened in the main window with no command and
// closed: the file as shipped, and its catalogue holds a row for every
// entry of the definitions that may be enabled.
TEST_F(MainWinWritesNothing, EachShippedFileOpensAndClosesAsShipped)
{
    const struct {
        const char* shipped;
        const char* copy;
        const char* product;
    } rows[] = {{"Databases/Sample.kvb", "Sample.kvb", ""},
                {"Databases/Sample.mvb", "Sample.mvb", "MV"},
                {"Templates/Standard.kvt", "From Standard.kvb", ""},
                {"Templates/Labelling.kvt", "From Labelling.kvb", ""},
                {"Templates/Menuvale.mvbt", "From Menuvale.mvb", "MV"}};
    const QString definitions = TestSupport::SqliteCli(
        shipped + QStringLiteral("/nutrients.mdb"), QStringLiteral("SELECT ID FROM Nutrients WHERE CanBeEnabled ORDER BY ID"));
    ASSERT_FALSE(definitions.isEmpty());
    window.reset();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shipped);
        SetProductString(QString::fromLatin1(row.product));
        const QString path = Copy(shipped + QLatin1Char('/') + QLatin1String(row.shipped), QString::fromLatin1(row.copy));
        EXPECT_EQ(CatalogueIds(path), definitions) << "the catalogue ships complete";
        const QByteArray before = Md5(path);
        ASSERT_NO_FATAL_FAILURE(OpenAndClose(path));
        EXPECT_EQ(Md5(path), before);
    }
}

// A file that lacks catalogue rows (made by an older catalogue) gets them
// at its first open only when it may be written; a read-only copy of it
// shows the same catalogue in memory and is left as it was.
TEST_F(MainWinWritesNothing, AReadOnlyCopyShowsTheCatalogueAWritableOneShows)
{
    window.reset();
    const QString lacking = Copy(sample, QStringLiteral("Lacking.kvb"));
    // The sample's settings of the entries it enables stay; the rows of
    // disabled entries from 300 on go, as an older catalogue lacked them.
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {lacking, QStringLiteral("DELETE FROM Nutrients WHERE id >= 300 AND coalesce(IsEnabledForEdit, 0) = 0")});
    ASSERT_TRUE(shell.waitForFinished());
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    const QString rows = CatalogueIds(lacking);
    ASSERT_NE(rows, CatalogueIds(sample));
    const QString readOnly = Copy(lacking, QStringLiteral("ReadOnly.kvb"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray readOnlyBefore = Md5(readOnly);

    const QStringList shownReadOnly = CatalogueSettingsOf(readOnly);
    const QStringList shownWritable = CatalogueSettingsOf(lacking);
    EXPECT_EQ(shownReadOnly, shownWritable);
    EXPECT_EQ(Md5(readOnly), readOnlyBefore);
    EXPECT_EQ(CatalogueIds(readOnly), rows) << "nothing added to a file that may not be written";
    EXPECT_EQ(CatalogueIds(lacking), CatalogueIds(sample)) << "the rows it lacked are added";

    // Brought into line once, the writable copy is left alone at the next open.
    const QByteArray completed = Md5(lacking);
    CatalogueSettingsOf(lacking);
    EXPECT_EQ(Md5(lacking), completed);
}

class MainWinImportsWriteNothing : public MainWinWritesNothing {
protected:
    void SetUp() override
    {
        MainWinWritesNothing::SetUp();
        ImportKVVersion1Wiz::Register();
        ImportFromDataSourceDlg::Register();
        ImportOrvalinDataWiz::Register();
        window->show();
    }
    void TearDown() override
    {
        MainWinTestSupport::ForgetImportOpeners();
        MainWinWritesNothing::TearDown();
    }
    void Trigger(const QString& key) { window->Command(key)->trigger(); }
    QString UpdateId() const { return TestSupport::SqliteCli(sample, QStringLiteral("SELECT UpdateID FROM Properties")); }

    ScriptedFileDialogs dialogs;
};

// An import that brings foods marks the database changed for every other
// copy of the program on the file: a new change mark.
TEST_F(MainWinImportsWriteNothing, AnImportThatBringsFoodsMarksTheDatabaseChanged)
{
    const QString kvs = TestSupport::TempFolder() + QStringLiteral("/Garden Foods.kvs");
    ASSERT_TRUE(KvsTestFiles::WriteFoods(kvs, false, 9, 1, [](kvsdrv& drv, int32_t i) {
        KvsTestFiles::PutFood(drv, i, QStringLiteral("Carrot"), 4501);
    }));
    const QString before = UpdateId();
    dialogs.Answer(kvs);
    Trigger(QStringLiteral("ImportDataSourceCmd"));
    ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT d.Name FROM Documents d, Folders f WHERE "
                                                            "d.FolderID=f.ID AND f.Name='Garden Foods'")),
              QStringLiteral("Carrot"));
    EXPECT_NE(UpdateId(), before);
}

// File > Import > Kalorvane Version 1 Documents where the computer's
// country is one the import does not know: refused with the reason, the
// file byte for byte as it was.
TEST_F(MainWinImportsWriteNothing, ARefusedVersion1ImportLeavesTheFileAsItWas)
{
    SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"), QStringLiteral("1"));
    const QByteArray before = Md5(sample);
    Trigger(QStringLiteral("ImportVersion1Cmd"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Messages().front().text.contains(QStringLiteral("The country code 1 is not yet supported")))
        << messages.Messages().front().text.toStdString();
    EXPECT_EQ(Md5(sample), before);
}

// File > Import > Orvalin Database closed with Escape at its first page.
TEST_F(MainWinImportsWriteNothing, AnOrvalinImportCancelledAtItsFirstPageLeavesTheFileAsItWas)
{
    const QByteArray before = Md5(sample);
    bool shown = false;
    TestSupport::WhenShown<ImportOrvalinDataWiz>([&shown](ImportOrvalinDataWiz& wizard) {
        shown = true;
        QTest::keyClick(&wizard, Qt::Key_Escape);
    });
    Trigger(QStringLiteral("ImportOrvalinCmd"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(Md5(sample), before);
}

// A version-1 file upgraded by "-updateschema" has the columns a
// publication writes, as the templates do; "-run:pli" that finds nothing
// to publish in it then leaves it byte for byte.
TEST_F(MainWinWritesNothing, AnUpgradedFileThatPublishesNothingStaysAsTheUpgradeLeftIt)
{
    window.reset();
    const QString database = TestSupport::NewOldFoodDatabase(1, QStringLiteral("upgrade-then-publish"), [](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
        for (int id = 10; id < 62; ++id)
            db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (?, ?, 17, 2)"),
                       QVariantList{id, QStringLiteral("Soup %1").arg(id)});
    }, QStringLiteral("Soups.kvb"));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    const auto [upgraded, upgradeTold] = RunProgram(QStringLiteral("-updateschema"), database);
    ASSERT_EQ(upgraded, 0) << upgradeTold.toStdString();

    const QString columns = QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE name IN (%2) ORDER BY name");
    const QString properties = columns.arg(QStringLiteral("Properties"),
                                           QStringLiteral("'FirstPublished','LastPublished','LastPublishFileName',"
                                                          "'LastPublishSourcePath'"));
    const QString documents = columns.arg(QStringLiteral("Documents"), QStringLiteral("'LastPublishRevisionNo'"));
    const QString expectedProperties =
        QStringLiteral("FirstPublished\nLastPublishFileName\nLastPublishSourcePath\nLastPublished");
    for (const QString& file : {database, shipped + QStringLiteral("/Templates/Standard.kvt"),
                                shipped + QStringLiteral("/Templates/Labelling.kvt"),
                                shipped + QStringLiteral("/Templates/Menuvale.mvbt")}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(TestSupport::SqliteCli(file, properties), expectedProperties);
        EXPECT_EQ(TestSupport::SqliteCli(file, documents), QStringLiteral("LastPublishRevisionNo"));
    }

    const QByteArray before = Md5(database);
    const QString rows = TestSupport::SqliteCli(database, QStringLiteral("SELECT * FROM Documents ORDER BY ID"));
    const auto [published, publishTold] = RunProgram(QStringLiteral("-run:pli"), database);
    EXPECT_EQ(published, 2) << publishTold.toStdString();
    EXPECT_TRUE(publishTold.contains(QStringLiteral("Nothing was published"))) << publishTold.toStdString();
    EXPECT_EQ(Md5(database), before);
    EXPECT_EQ(TestSupport::SqliteCli(database, QStringLiteral("SELECT * FROM Documents ORDER BY ID")), rows);
}

// A version-1 file upgraded by "-updateschema" holds the "Default" label
// settings row the templates hold; its recipe's label viewed with
// View > Label and its Print Preview shown then write nothing to it.
TEST_F(MainWinWritesNothing, AnUpgradedFilesLabelAndPreviewWriteNothing)
{
    window.reset();
    const QString database = TestSupport::NewOldFoodDatabase(1, QStringLiteral("upgrade-then-label"), [](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
        db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (10, 'Soup', 17, 2)"));
    }, QStringLiteral("Soup.kvb"));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    const auto [upgraded, told] = RunProgram(QStringLiteral("-updateschema"), database);
    ASSERT_EQ(upgraded, 0) << told.toStdString();
    const QString settings = QStringLiteral("SELECT * FROM LabelProperties");
    EXPECT_EQ(TestSupport::SqliteCli(database, settings),
              TestSupport::SqliteCli(shipped + QStringLiteral("/Templates/Standard.kvt"), settings))
        << "the row the templates hold";

    const QByteArray before = Md5(database);
    window = std::make_unique<MainWin>();
    window->resize(1100, 700);
    window->show();
    window->Init(database);
    ASSERT_EQ(window->DB()->databasepath(), database);
    Open(10);
    window->Command(QStringLiteral("ViewReports"))->trigger();
    QApplication::processEvents();
    EXPECT_NE(window->LabelWin(), nullptr) << "the label shows";
    window->Command(QStringLiteral("ViewReports"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    QApplication::processEvents();
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    QApplication::processEvents();
    window.reset();
    EXPECT_EQ(Md5(database), before);
    EXPECT_FALSE(WER::Terminating());
}

}  // namespace MainWinWritesNothingTests
