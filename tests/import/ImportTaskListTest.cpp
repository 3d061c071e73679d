// What an import's window says while it backs the database up and while it
// reads a large file whole before its first write: its task list names each
// of these parts that runs, before its steps and in the order they run, and
// the bar's line names the part from its first paint, before a byte is
// copied or read; then each step's own words. Driven on copies of the
// shipped sample as users have them (UpdateID not 0), with the backup
// question answered Yes.

#include "import/ImportFromDataSourceDlg.h"
#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"
#include "import/ImportUSDAStandardReferenceFrm.h"
#include "import/NuttabImport.h"

#include "CompositionImportFixture.h"
#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "core/GlobalX.h"
#include "core/WorkBeside.h"
#include "data/KvsTestFiles.h"
#include "data/kvsdrv.h"
#include "nutrition/Sr28Release.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/LongFile.h"
#include "support/SqliteCli.h"
#include "support/UserFileKinds.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString kBackupWords = QStringLiteral("Making a backup of the database");
const QString kCheckWords = QStringLiteral("Checking the database");
const QStringList kUsdaSteps{QStringLiteral("Importing documents"), QStringLiteral("Importing nutrient profiles"),
                             QStringLiteral("Importing measures"), QStringLiteral("Update enabled nutrients")};

// What the window showed at one paint of the bar's line or of the task
// list's arrow.
struct Painted {
    QString status;
    // The rows the task list shows, the row under the arrow and the rows
    // ticked.
    QStringList rows;
    int row;
    QStringList ticked;
    bool barShown;
    int value;
    int maximum;
    // The bytes of the backup beside the database, whole or being written;
    // -1 while there is none.
    qint64 backupBytes;
};

// The words of the bar's line ("45% Importing documents. (2 seconds
// remaining)" has "Importing documents"); empty for a line without words.
QString Words(const QString& status)
{
    static const QRegularExpression line(QStringLiteral(R"(^\d+% (.+?)\.(?: \(.+ remaining\))?$)"));
    const QRegularExpressionMatch m = line.match(status);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Records every paint of the window's bar line and of its task list's arrow.
class PaintWatch : public QObject
{
public:
    PaintWatch(ProgressPane& pane, ProgressBarEx& bar, const QString& database)
        : m_pane(pane), m_bar(bar), m_database(QFileInfo(database))
    {
        m_status = bar.findChild<QLabel*>(QStringLiteral("Status"));
        m_barControl = bar.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
        EXPECT_NE(m_status, nullptr);
        EXPECT_NE(m_barControl, nullptr);
        if (m_status)
            m_status->installEventFilter(this);
        pane.Arrow()->installEventFilter(this);
    }
    std::vector<Painted> painted;
    // Told of each paint as it is recorded.
    std::function<void(const Painted&)> onPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Record();
        return QObject::eventFilter(watched, event);
    }

private:
    void Record()
    {
        Painted p;
        p.status = m_bar.isVisible() ? m_status->text() : QString();
        for (int row = 0; row < ProgressPane::kRows; ++row) {
            if (m_pane.ProgressLabel(row)->isHidden())
                continue;
            p.rows << m_pane.ProgressLabel(row)->text();
            if (m_pane.Tick(row)->isVisible())
                p.ticked << m_pane.ProgressLabel(row)->text();
        }
        p.row = m_pane.Arrow()->isVisible() ? m_pane.CurrentRow() : -1;
        p.barShown = m_bar.isVisible();
        p.value = m_barControl->value();
        p.maximum = m_barControl->maximum();
        p.backupBytes = -1;
        const QFileInfoList backups = m_database.dir().entryInfoList(
            {m_database.completeBaseName() + QStringLiteral(" Backup *")}, QDir::Files | QDir::Hidden);
        for (const QFileInfo& backup : backups)
            p.backupBytes = std::max(p.backupBytes, backup.size());
        painted.push_back(p);
        if (onPaint)
            onPaint(painted.back());
    }

    ProgressPane& m_pane;
    ProgressBarEx& m_bar;
    QFileInfo m_database;
    QLabel* m_status = nullptr;
    QProgressBar* m_barControl = nullptr;
};

// The first paint of the bar's line with those words; none when they never
// showed.
std::vector<Painted>::const_iterator FirstWith(const std::vector<Painted>& painted, const QString& words)
{
    return std::find_if(painted.begin(), painted.end(), [&words](const Painted& p) { return Words(p.status) == words; });
}

// The words of the bar's line in the order they showed, each once.
QStringList WordsInTurn(const std::vector<Painted>& painted)
{
    QStringList words;
    for (const Painted& p : painted) {
        const QString w = Words(p.status);
        if (!w.isEmpty() && (words.isEmpty() || words.last() != w))
            words << w;
    }
    return words;
}

QString Percent(const Painted& p)
{
    return QString::number(qRound(100.0 * p.value / std::max(p.maximum, 1)));
}

// A copy of the sample at path, alone in a folder of its own, as a user
// has it: a colleague's saves have moved its UpdateID on.
void SampleAsUsersHaveIt(const QString& path)
{
    ASSERT_NO_FATAL_FAILURE(TestSupport::CopyOfTheSample(path));
    ASSERT_EQ(TestSupport::SqliteCliChange(path, QStringLiteral("UPDATE Properties SET UpdateID = 48213;")), QString());
}

struct TaskListCase {
    const char* name;
    // The file is as large as those whose reads take long.
    bool large;
    // The release was imported into it before (in an earlier session):
    // the documents in Foods are then the import's own and it asks
    // nothing; the sample's foods are not, and it asks first and makes a
    // backup.
    bool importedBefore;
    // The task list's rows.
    QStringList rows;
};

class ImportTaskListTest : public TestSupport::OpenFoodDatabaseTest, public testing::WithParamInterface<TaskListCase>
{
protected:
    void SetUp() override
    {
        OpenFoodDatabaseTest::SetUp();
        path = TestSupport::NewTestFolder(QStringLiteral("tasks")) + QStringLiteral("/Sample.kvb");
        ASSERT_NO_FATAL_FAILURE(SampleAsUsersHaveIt(path));
        if (GetParam().importedBefore) {
            ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
            messages.Answer(GlobalX::MsgResult::Yes);
            RunUsda();
            db->CloseDB();
            for (const QFileInfo& backup : QFileInfo(path).dir().entryInfoList({QStringLiteral("* Backup *")}, QDir::Files))
                ASSERT_TRUE(QFile::remove(backup.filePath()));
            messages.Clear();
        }
        if (GetParam().large)
            ASSERT_TRUE(TestSupport::PadPastLongFileSize(path));
        ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
        ASSERT_EQ(QFileInfo(path).size() >= WorkBeside::kLongFileBytes, GetParam().large);
    }

    // The USDA import of the sample release, its window watched from its
    // first paint.
    std::vector<Painted> RunUsda()
    {
        ImportUSDAStandardReferenceFrm window;
        PaintWatch watch(*window.Progress(), *window.ProgressBar(), path);
        QStringList problems;
        window.ImportRelease(nullptr, *db,
                             std::make_shared<Sr28::ImportRows>(Sr28::ReadImportRows(
                                 QFileInfo(ImportTestSupport::kSampleRelease).absolutePath(), problems)));
        EXPECT_EQ(window.CompletedSteps(), kUsdaSteps);
        return watch.painted;
    }

    QString path;
    ScriptedMessages messages;
};

// Each part that runs has a row of its own, in the order the parts run;
// from the first paint of its words the arrow stands on its row with the
// rows before it ticked. The backup's words are painted before its file
// exists, the check's once the backup is whole and before the bar moves
// past where the backup left it.
TEST_P(ImportTaskListTest, TheWindowNamesTheBackupAndTheCheckWhileTheyRunThenEachStep)
{
    const TaskListCase& c = GetParam();
    const bool backup = !c.importedBefore;
    if (backup)
        messages.Answer(GlobalX::MsgResult::Yes);
    const qint64 size = QFileInfo(path).size();
    const std::vector<Painted> painted = RunUsda();
    ASSERT_FALSE(painted.empty());
    if (backup)
        EXPECT_TRUE(messages.Messages().front().text.contains(QStringLiteral("A backup of the database is made")));
    else
        EXPECT_EQ(messages.Messages().size(), 1u) << "only the end message";
    for (const Painted& p : painted)
        EXPECT_EQ(p.rows, c.rows) << p.status.toStdString();
    EXPECT_EQ(WordsInTurn(painted), c.rows);
    for (int row = 0; row < c.rows.size(); ++row) {
        const auto first = FirstWith(painted, c.rows[row]);
        ASSERT_NE(first, painted.end()) << c.rows[row].toStdString();
        SCOPED_TRACE(first->status.toStdString());
        EXPECT_EQ(first->row, row);
        EXPECT_EQ(first->ticked, c.rows.mid(0, row));
        EXPECT_TRUE(first->barShown);
        if (row == 0)
            EXPECT_EQ(first->status, QStringLiteral("0% ") + c.rows[0] + QLatin1Char('.'));
    }
    if (backup) {
        const auto copy = FirstWith(painted, kBackupWords);
        ASSERT_NE(copy, painted.end());
        EXPECT_EQ(copy->status, "0% Making a backup of the database.");
        EXPECT_EQ(copy->backupBytes, -1) << "painted before the copy began";
        // Every line shown while the copy was being written names it.
        for (const Painted& p : painted)
            if (p.backupBytes >= 0 && p.backupBytes < size && p.barShown)
                EXPECT_EQ(Words(p.status), kBackupWords) << p.status.toStdString();
    }
    if (c.large) {
        const auto check = FirstWith(painted, kCheckWords);
        ASSERT_NE(check, painted.end());
        EXPECT_EQ(check->status, Percent(*check) + QStringLiteral("% Checking the database."));
        if (backup) {
            EXPECT_EQ(check->backupBytes, size) << "the backup is whole";
            // The bar stands where the backup's part ended: nothing read yet.
            const auto lastBackup =
                std::find_if(std::make_reverse_iterator(check), painted.rend(),
                             [](const Painted& p) { return Words(p.status) == kBackupWords; });
            ASSERT_NE(lastBackup, painted.rend());
            EXPECT_EQ(check->value, lastBackup->value);
        } else {
            EXPECT_EQ(check->value, 0);
        }
        const auto documents = FirstWith(painted, kUsdaSteps.first());
        EXPECT_TRUE(std::any_of(check, documents, [&](const Painted& p) { return p.value > check->value; }))
            << "the bar filled as the file was read";
    }
    const auto documents = FirstWith(painted, kUsdaSteps.first());
    ASSERT_NE(documents, painted.end());
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d+% Importing documents\.( \(\d.* remaining\))?$)"))
                    .match(documents->status)
                    .hasMatch())
        << documents->status.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sample, ImportTaskListTest,
    testing::Values(
        TaskListCase{"ASecondImportAsksNothingAndMakesNoBackup", false, true, kUsdaSteps},
        TaskListCase{"TheSamplesFoodsMoveSoABackupIsMadeFirst", false, false, QStringList{kBackupWords} + kUsdaSteps},
        TaskListCase{"ALargeFileIsCheckedBeforeTheFirstWrite", true, true, QStringList{kCheckWords} + kUsdaSteps},
        TaskListCase{"ALargeFileIsBackedUpThenChecked", true, false,
                     QStringList{kBackupWords, kCheckWords} + kUsdaSteps}),
    [](const testing::TestParamInfo<TaskListCase>& info) { return std::string(info.param.name); });

// The other import windows on a large copy of the sample: each lists the
// read of the whole file before its first write and names it from its
// first paint, before the bar has moved.
class ImportOnALargeSampleTest : public TestSupport::OpenFoodDatabaseTest
{
protected:
    void SetUp() override
    {
        OpenFoodDatabaseTest::SetUp();
        path = TestSupport::NewTestFolder(QStringLiteral("large")) + QStringLiteral("/Sample.kvb");
        ASSERT_NO_FATAL_FAILURE(SampleAsUsersHaveIt(path));
        ASSERT_TRUE(TestSupport::PadPastLongFileSize(path));
        ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
    }

    // Checks the read's row of the task list and its line: listed at row,
    // named from its first paint with the bar empty, then the next row
    // under way with the read's row ticked.
    void ExpectTheCheckNamedAt(const std::vector<Painted>& painted, int row, const QStringList& rows)
    {
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.front().rows, rows);
        const auto check = FirstWith(painted, kCheckWords);
        ASSERT_NE(check, painted.end());
        EXPECT_EQ(check->status, "0% Checking the database.");
        EXPECT_EQ(check->row, row);
        EXPECT_EQ(check->rows.value(row), kCheckWords);
        EXPECT_EQ(check->value, 0) << "painted before anything was read";
        EXPECT_TRUE(std::any_of(check, painted.cend(), [&](const Painted& p) {
            return Words(p.status) == kCheckWords && p.value > 0;
        })) << "the bar filled as the file was read";
        const auto next = std::find_if(check, painted.cend(), [row](const Painted& p) { return p.row == row + 1; });
        ASSERT_NE(next, painted.end());
        EXPECT_EQ(next->rows.value(row + 1), rows.value(row + 1));
        EXPECT_TRUE(next->ticked.contains(kCheckWords));
    }

    // Clicks Cancel, as the window system delivers a click, once the
    // check's words have painted.
    static void CancelAtTheCheck(PaintWatch& watch, QDialog& window, QPushButton* cancel, bool& clicked)
    {
        watch.onPaint = [&window, cancel, &clicked](const Painted& p) {
            if (clicked || Words(p.status) != kCheckWords)
                return;
            clicked = true;
            QMetaObject::invokeMethod(
                &window, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); }, Qt::QueuedConnection);
        };
    }

    // The data-source import of two foods, Apple and Pear; cancelled at
    // the check when asked.
    std::vector<Painted> RunDataSourceImport(bool cancel, int32_t& saved)
    {
        const QString kvsPath = TestSupport::NewTestFolder(QStringLiteral("kvs")) + QStringLiteral("/Sample Foods.kvs");
        EXPECT_TRUE(KvsTestFiles::WriteFoods(kvsPath, false, 7, 2, [](kvsdrv& drv, int32_t i) {
            KvsTestFiles::PutFood(drv, i, i == 0 ? QStringLiteral("Apple") : QStringLiteral("Pear"), 1234 + i);
        }));
        auto kvs = std::make_shared<kvsdrv>();
        kvs->Init(kvsPath, false);
        ImportFromDataSourceDlg window;
        PaintWatch watch(*window.Progress(), *window.ProgressBar(), path);
        bool clicked = false;
        if (cancel)
            CancelAtTheCheck(watch, window, window.CancelCmd(), clicked);
        window.Import(nullptr, db.get(), kvs);
        QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
        EXPECT_EQ(clicked, cancel);
        saved = window.DocumentsSaved();
        return watch.painted;
    }

    // The import of folder Lunch (100) of another database, holding Soup;
    // cancelled at the check when asked.
    std::vector<Painted> RunDatabaseImport(bool cancel)
    {
        const QString source = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("tasks-source"), [](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (100, 'Lunch')"));
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (500, 'Soup', 100, 1, 1)"));
        });
        ImportFromKalorvaneDatabaseProgressDlg window;
        auto* bar = window.findChild<ProgressBarEx*>(QStringLiteral("ProgressBar"));
        EXPECT_NE(bar, nullptr);
        if (!bar)
            return {};
        PaintWatch watch(*window.Progress(), *bar, path);
        bool clicked = false;
        if (cancel)
            CancelAtTheCheck(watch, window, window.CancelCmd(), clicked);
        ImportIdList folders;
        folders.Add(100, 100);
        const auto from = ImportTestSupport::OpenSource(source);
        window.Import(nullptr, *db, from, folders);
        from->CloseDB();
        QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
        EXPECT_EQ(clicked, cancel);
        return watch.painted;
    }

    QByteArray FileBytes()
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QString path;
    ScriptedMessages messages;
};

// NUTTAB lists seven tasks of its own: with the backup and the check the
// list would pass the pane's eight rows, so the two share the first row,
// which names the one under way, and are ticked together.
TEST_F(ImportOnALargeSampleTest, NuttabsBackupAndCheckShareTheFirstRowNamingTheOneUnderWay)
{
    const QString source = ImportTestSupport::SourceWith(
        QStringLiteral("nuttab-tasks"),
        ImportTestSupport::kNuttab2010Tables +
            QStringList{
                QStringLiteral("INSERT INTO FoodFile VALUES ('13A10955', 'Bread, white', Null, Null, Null, Null)"),
                QStringLiteral("INSERT INTO Nuttab2010Nutrients VALUES ('PROT', 1000)"),
                QStringLiteral("INSERT INTO NutrientFileAllFoods VALUES ('13A10955', 'PROT', 2.5)")});
    // The sample's recipes hold ingredients that the import would empty.
    messages.Answer(GlobalX::MsgResult::Yes);
    const qint64 size = QFileInfo(path).size();
    std::vector<Painted> painted;
    {
        ImportNuttabFrm window;
        PaintWatch watch(*window.Progress(), *window.ProgressBar(), path);
        const auto from = ImportTestSupport::OpenSource(source);
        window.Import(nullptr, *db, from);
        from->CloseDB();
        painted = watch.painted;
        EXPECT_TRUE(window.CompletedSteps().contains(QStringLiteral("Importing documents")));
    }
    const QStringList steps{QStringLiteral("Creating folders"),      QStringLiteral("Importing documents"),
                            QStringLiteral("Importing nutrient profiles"), QStringLiteral("Importing measures"),
                            QStringLiteral("Importing Ingredients"), QStringLiteral("Update Recipe Yields"),
                            QStringLiteral("Update enabled nutrients")};
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front().rows, QStringList{kBackupWords} + steps);
    const auto backup = FirstWith(painted, kBackupWords);
    ASSERT_NE(backup, painted.end());
    EXPECT_EQ(backup->status, "0% Making a backup of the database.");
    EXPECT_EQ(backup->row, 0);
    EXPECT_EQ(backup->backupBytes, -1) << "painted before the copy began";
    const auto check = FirstWith(painted, kCheckWords);
    ASSERT_NE(check, painted.end());
    EXPECT_EQ(check->status, "0% Checking the database.");
    EXPECT_EQ(check->rows, QStringList{kCheckWords} + steps);
    EXPECT_EQ(check->row, 0);
    EXPECT_TRUE(check->ticked.isEmpty());
    EXPECT_EQ(check->backupBytes, size) << "the backup is whole";
    const auto folders = std::find_if(check, painted.cend(), [](const Painted& p) { return p.row == 1; });
    ASSERT_NE(folders, painted.end());
    EXPECT_EQ(folders->rows.value(1), "Creating folders");
    EXPECT_EQ(folders->ticked, QStringList{kCheckWords});
}

TEST_F(ImportOnALargeSampleTest, TheDataSourceImportListsTheCheckBeforeItsFolders)
{
    int32_t saved = 0;
    const std::vector<Painted> painted = RunDataSourceImport(false, saved);
    EXPECT_EQ(saved, 2);
    ExpectTheCheckNamedAt(painted, 0,
                          {kCheckWords, QStringLiteral("Creating folders"), QStringLiteral("Importing documents")});
}

TEST_F(ImportOnALargeSampleTest, TheDatabaseImportListsTheCheckBeforeItsFolders)
{
    const std::vector<Painted> painted = RunDatabaseImport(false);
    EXPECT_NE(db->docid(QStringLiteral("Soup"), db->FolderIdFromName(QStringLiteral("Lunch"))), -1);
    ExpectTheCheckNamedAt(painted, 1,
                          {QStringLiteral("Finding document to import"), kCheckWords,
                           QStringLiteral("Creating folders"), QStringLiteral("Importing documents")});
}

// In both, Cancel clicked during the check ends the run there: no folder,
// no document, no word, the file byte for byte as it was.
TEST_F(ImportOnALargeSampleTest, CancelDuringTheCheckOfTheDataSourceAndTheDatabaseImportsWritesNothing)
{
    db->CloseDB();
    const QByteArray before = FileBytes();
    for (const bool dataSource : {true, false}) {
        SCOPED_TRACE(dataSource ? "the data-source import" : "the database import");
        ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
        int32_t saved = 0;
        const std::vector<Painted> painted = dataSource ? RunDataSourceImport(true, saved) : RunDatabaseImport(true);
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(messages.Count(), 0);
        EXPECT_NE(FirstWith(painted, kCheckWords), painted.end());
        db->CloseDB();
        EXPECT_TRUE(FileBytes() == before) << "nothing written";
    }
}

// Cancel, clicked as the check begins, is taken while the file is read: the
// run ends there, before its first write, without a word, the backup the
// user was told of made and the database byte for byte as it was.
TEST_F(ImportOnALargeSampleTest, CancelDuringTheCheckEndsTheRunBeforeItsFirstWrite)
{
    messages.Answer(GlobalX::MsgResult::Yes);
    db->CloseDB();
    const QByteArray before = FileBytes();
    ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
    bool clicked = false;
    std::vector<Painted> painted;
    {
        ImportUSDAStandardReferenceFrm window;
        PaintWatch watch(*window.Progress(), *window.ProgressBar(), path);
        CancelAtTheCheck(watch, window, window.CancelCmd(), clicked);
        QStringList problems;
        window.ImportRelease(nullptr, *db,
                             std::make_shared<Sr28::ImportRows>(Sr28::ReadImportRows(
                                 QFileInfo(ImportTestSupport::kSampleRelease).absolutePath(), problems)));
        QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
        EXPECT_TRUE(window.CancelRequested());
        EXPECT_TRUE(window.CompletedSteps().isEmpty());
        EXPECT_FALSE(window.isVisible());
        painted = watch.painted;
    }
    EXPECT_TRUE(clicked);
    EXPECT_EQ(messages.Count(), 1) << "the question alone: a cancelled run ends silently";
    EXPECT_TRUE(std::none_of(painted.begin(), painted.end(),
                             [](const Painted& p) { return Words(p.status) == kUsdaSteps.first(); }))
        << "no step began";
    db->CloseDB();
    EXPECT_TRUE(FileBytes() == before) << "nothing written";
    EXPECT_EQ(QFileInfo(path).dir().entryList({QStringLiteral("Sample Backup *")}, QDir::Files).size(), 1);
}

}  // namespace
