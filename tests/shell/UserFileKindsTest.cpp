// Every kind of file a user can give the window, on each way the window
// takes a database file: named on the command line (the window's first
// open), File > Open, File > New with "Other..." picking it as the template,
// File > Import > Kalorvane Database, the compact and repair tool, and
// File > Import > Data Source File (for which none of them is a source). Each
// ends without a fatal report or a crash log, the program at work on the
// database it had, the file told in a sentence that names it (or opened as
// it is), and its bytes as they were: nobody answers Yes to an upgrade or a
// repair here. The batch modes' column of the same table is in
// BatchModeRefusalTest.

#include "shell/MainWinSampleFixture.h"

#include "core/WER.h"
#include "data/CompactAndRepairTool.h"
#include "dbtools/CompactAndRepairDlg.h"
#include "dbtools/GetDBDlg.h"
#include "import/ImportFromKalorvaneDatabaseFrm.h"
#include "support/ModalWindows.h"
#include "support/OldFoodDatabases.h"
#include "support/SqliteCli.h"
#include "support/OtherProgram.h"
#include "support/ScriptedFileDialogs.h"
#include "support/UserFileKinds.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <iostream>
#include <memory>

namespace UserFileKindsTests {

enum class Way { CommandLine, FileOpen, NewFromOther, Import, CompactAndRepair, ImportDataSource };

const char* NameOf(Way way)
{
    switch (way) {
    case Way::CommandLine:
        return "the command line";
    case Way::FileOpen:
        return "File > Open";
    case Way::NewFromOther:
        return "File > New, Other...";
    case Way::Import:
        return "Import > Kalorvane Database";
    case Way::CompactAndRepair:
        return "Compact and Repair";
    case Way::ImportDataSource:
        return "Import > Data Source File";
    }
    return "";
}

// What a way does with a kind of file: tells it (a message naming it), or
// takes it as it is (opens it, lists its folders, makes the new database).
// Or asks whether to try again, in the words the tool has always used.
enum class Outcome { Told, Taken, AskedAgain };

class UserFileKindsTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        ImportFromKalorvaneDatabaseFrm::Register();
        CompactAndRepairDlg::Register();
        messages.SetDefaultAnswer(GlobalX::MsgResult::No);
        // The shipped templates where File > New finds them.
        QDir().mkpath(GlobalX::GetTemplatesFolder());
        for (const QString& name : QDir(QStringLiteral(KV_BINARY_DIR "/Templates")).entryList({QStringLiteral("*.kvt")}))
            QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/") + name,
                        GlobalX::GetTemplatesFolder() + QLatin1Char('/') + name);
    }
    void TearDown() override
    {
        QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
        MainWinSampleFixture::TearDown();
    }
    // Every top-level window of the type shown while the call runs is
    // closed as Cancel closes it; whether one was.
    template <typename Window>
    static bool CancellingShown(const std::function<void()>& call)
    {
        bool shown = false;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) {
                    shown = true;
                    window->reject();
                }
        });
        closer.start();
        call();
        return shown;
    }
    // Gives the file the way; whether it was taken.
    bool Give(Way way, const QString& path)
    {
        ScriptedFileDialogs dialogs;
        switch (way) {
        case Way::CommandLine:
            window = std::make_unique<MainWin>();
            window->show();
            window->Init(path);
            return window->DB()->databasepath() == path && !window->DB()->iserror();
        case Way::FileOpen:
            dialogs.Answer(path);
            window->Command(QStringLiteral("OpenDBCmd"))->trigger();
            return window->DB()->databasepath() == path && !window->DB()->iserror();
        case Way::NewFromOther: {
            const QString made = TestSupport::TempFolder() + QStringLiteral("/every-kind-made/Made.kvb");
            QDir().mkpath(QFileInfo(made).absolutePath());
            QFile::remove(made);
            TestSupport::WhenShown<GetDBDlg>(
                [](GetDBDlg& chooser) { QTest::mouseClick(chooser.FindTemplateCmd(), Qt::LeftButton); });
            dialogs.Answer(path);
            dialogs.Answer(made);
            window->Command(QStringLiteral("NewDBCmd"))->trigger();
            const bool taken = window->DB()->databasepath() == made;
            if (!taken && window->DB()->databasepath() != sample)
                window->OpenDatabasePath(sample);
            return taken;
        }
        case Way::Import:
            dialogs.Answer(path);
            return CancellingShown<ImportFromKalorvaneDatabaseFrm>(
                [this] { window->Command(QStringLiteral("ImportKalorvaneDatabaseCmd"))->trigger(); });
        case Way::CompactAndRepair:
            // The tool as Tools > Compact Database starts it, on the file:
            // what it cannot rewrite is told before the work starts.
            return CompactAndRepairTool::CompactAndRepairDatabase(path, true);
        case Way::ImportDataSource:
            dialogs.Answer(path);
            window->Command(QStringLiteral("ImportDataSourceCmd"))->trigger();
            return messages.Count() && TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("Finished"));
        }
        return false;
    }
};

// The table: for each kind, what each way does with it. A file that the
// window opens read-only or beside another program's hold is taken as it
// is; an older version's file is offered its upgrade (which names it) and
// left as it was at No.
TEST_F(UserFileKindsTest, EveryKindOfFileIsToldInASentenceOrTakenOnEveryWay)
{
    struct Case {
        const char* kind;
        Outcome commandLine, fileOpen, newFromOther, import, compact, dataSource = Outcome::Told;
    };
    constexpr Outcome T = Outcome::Told;
    constexpr Outcome K = Outcome::Taken;
    constexpr Outcome A = Outcome::AskedAgain;
    const Case cases[] = {
        {"zero length", T, T, T, T, T},
        {"text", T, T, T, T, T},
        {"another program's SQLite file", T, T, T, T, T},
        {"empty SQLite file", T, T, T, T, T},
        {"no Properties row", T, T, T, T, T},
        {"Null DBVersion", T, T, T, T, T},
        {"Properties made again without types", T, T, T, T, T},
        // A file without a kind is the kind its contents make it: the
        // sample's labels make it a labelling database, which the import
        // into the (standard) sample tells as another type.
        {"Null StatusID", K, K, K, T, K},
        {"later version", T, T, T, T, T},
        {"version 1", T, T, K, T, K},
        // The import tells a damaged source before it lists its folders;
        // the window's open meets a damaged row only by the read that
        // walks into it.
        {"damaged page", T, T, T, T, K},
        {"damaged row", K, K, T, T, K},
        {"mode 0444", K, K, K, K, T},
        {"held by another program", K, K, K, K, A},
    };
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/every-kind");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Given.kvb");
    for (const Case& c : cases) {
        const TestSupport::UserFileKind& kind = TestSupport::UserFileKindNamed(c.kind);
        const std::pair<Way, Outcome> ways[] = {{Way::CommandLine, c.commandLine},
                                                {Way::FileOpen, c.fileOpen},
                                                {Way::NewFromOther, c.newFromOther},
                                                {Way::Import, c.import},
                                                {Way::CompactAndRepair, c.compact},
                                                {Way::ImportDataSource, c.dataSource}};
        for (const auto& [way, outcome] : ways) {
            SCOPED_TRACE(std::string(c.kind) + ", " + NameOf(way));
            if (window && window->DB()->databasepath() != sample)
                window->OpenDatabasePath(sample);
            std::unique_ptr<TestSupport::OtherProgram> holder;
            ASSERT_NO_FATAL_FAILURE(TestSupport::MakeKindAt(kind, path, holder));
            const QByteArray before = TestSupport::FileMd5(path);
            messages.Clear();
            const bool taken = Give(way, path);
            const QString told = messages.Count() ? TestSupport::Unwrapped(messages.Messages().front().text) : QString();
            ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
            EXPECT_EQ(WER::CrashLogPath(), QString());
            if (outcome == Outcome::Told) {
                EXPECT_FALSE(taken) << told.toStdString();
                // By its path, or by its name as the import and the upgrade name it.
                EXPECT_TRUE(told.contains(path) || told.contains(QStringLiteral("Given"), Qt::CaseInsensitive))
                    << told.toStdString();
            } else if (outcome == Outcome::AskedAgain) {
                EXPECT_FALSE(taken);
                EXPECT_TRUE(told.contains(QStringLiteral("try again?"))) << told.toStdString();
            } else {
                EXPECT_TRUE(taken) << told.toStdString();
            }
            // The open gives a file without a kind its kind, as an upgrade
            // does; a compaction taken rewrites the file, as it is asked to.
            const bool rewritten = outcome == Outcome::Taken &&
                                   (way == Way::CompactAndRepair || QLatin1String(c.kind) == QLatin1String("Null StatusID"));
            if (!rewritten)
                EXPECT_EQ(TestSupport::FileMd5(path), before) << told.toStdString();
            holder.reset();
            std::cout << "| " << c.kind << " | " << NameOf(way) << " | " << (taken ? "taken" : "not taken") << " | "
                      << told.left(200).toStdString() << "\n";
        }
    }
}

// A version-1 file as version 1 left its files (no kind recorded), with a
// folder of two documents, imported by File > Import > Kalorvane Database
// into the sample, a new standard and a new labelling database: the
// upgraded copy is offered, Yes imports the folder's documents, and the
// file itself keeps its bytes.
TEST_F(UserFileKindsTest, AVersion1FileIsImportedFromItsUpgradedCopyIntoEveryKindOfDatabase)
{
    struct Target {
        const char* name;
        int edition;  // of a new database's template; 0 for the sample
    };
    const Target targets[] = {{"the sample", 0}, {"a new standard database", 4}, {"a new labelling database", 3}};
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        const QString into = target.edition ? TestSupport::CopyFoodDatabaseTemplate(target.edition, QStringLiteral("v1-into"))
                                            : sample;
        window->OpenDatabasePath(into);
        ASSERT_EQ(window->DB()->databasepath(), into);
        const QString old = TestSupport::NewOldFoodDatabase(1, QStringLiteral("v1-source"), [](MyDatabase& db) {
            db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
            db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) "
                                      "VALUES (10, 'Pea soup', 17, 2)"));
            db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) "
                                      "VALUES (11, 'Leek soup', 17, 2)"));
        }, QStringLiteral("Soups v1.kvb"));
        ASSERT_EQ(TestSupport::SqliteCli(old, QStringLiteral("SELECT count(*) FROM pragma_table_info('Properties') "
                                                             "WHERE name = 'StatusID'")),
                  QStringLiteral("0"))
            << "no kind, as version 1 had none";
        const QByteArray before = TestSupport::FileMd5(old);
        ScriptedFileDialogs dialogs;
        dialogs.Answer(old);
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Yes);
        bool shown = false;
        TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([&shown](ImportFromKalorvaneDatabaseFrm& chooser) {
            shown = true;
            QListWidget* folders = chooser.ImportFromFolders();
            const QList<QListWidgetItem*> found = folders->findItems(QStringLiteral("Soups"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            const QRect row = folders->visualItemRect(found.front());
            QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
            QTest::mouseClick(chooser.ImportCmd(), Qt::LeftButton);
        });
        window->Command(QStringLiteral("ImportKalorvaneDatabaseCmd"))->trigger();
        const QString asked = messages.Count() ? TestSupport::Unwrapped(messages.Messages().front().text) : QString();
        ASSERT_TRUE(shown) << (messages.Count() ? TestSupport::Unwrapped(messages.Last().text).toStdString() : "");
        EXPECT_TRUE(asked.contains(QStringLiteral("Import from an upgraded copy?"))) << asked.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("'Soups v1' itself is not changed"))) << asked.toStdString();
        ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        EXPECT_EQ(TestSupport::SqliteCli(into, QStringLiteral("SELECT group_concat(d.Name, ',') FROM (SELECT d.Name "
                                                              "FROM Documents d JOIN Folders f ON f.ID = d.FolderID "
                                                              "WHERE f.Name = 'Soups' ORDER BY d.Name) d")),
                  QStringLiteral("Leek soup,Pea soup"));
        EXPECT_EQ(TestSupport::FileMd5(old), before) << "the file itself is unchanged: its copy was upgraded";
        EXPECT_EQ(QDir(QFileInfo(old).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Soups v1.kvb")})
            << "nothing made beside it";
    }
    window->OpenDatabasePath(sample);
}

// The same version values opened in the window, from the command line and
// by File > Open: the damage named, the window at work on the sample.
TEST_F(UserFileKindsTest, AVersionNoFileEverHeldIsDamageToTheWindowsOpen)
{
    const QString path = TestSupport::TempFolder() + QStringLiteral("/odd-versions/Odd.kvb");
    QDir().mkpath(QFileInfo(path).absolutePath());
    for (const char* change : TestSupport::kOddVersionChanges) {
        for (const Way way : {Way::CommandLine, Way::FileOpen}) {
            SCOPED_TRACE(std::string(change) + ", " + NameOf(way));
            if (window->DB()->databasepath() != sample)
                window->OpenDatabasePath(sample);
            ASSERT_NO_FATAL_FAILURE(TestSupport::ChangedSample(path, QLatin1String(change)));
            const QByteArray before = TestSupport::FileMd5(path);
            messages.Clear();
            EXPECT_FALSE(Give(way, path));
            ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
            EXPECT_EQ(WER::CrashLogPath(), QString());
            ASSERT_EQ(messages.Count(), 1);
            EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
                      QStringLiteral("The database ") + path +
                          QStringLiteral(" is damaged: its Properties row holds no valid version number."));
            EXPECT_EQ(TestSupport::FileMd5(path), before);
        }
    }
    window->OpenDatabasePath(sample);
    EXPECT_EQ(window->DB()->databasepath(), sample);
}

// Tools > Compact Database of the open database after another program
// emptied its Properties table or its version: the compaction is refused
// in a sentence naming the file before anything is closed, no fatal report,
// the file as it was and the window still on it.
TEST_F(UserFileKindsTest, CompactingADatabaseWhoseVersionWentIsToldInASentence)
{
    const struct {
        const char* name;
        const char* change;
        const char* told;
    } cases[] = {
        {"its Properties row deleted", "DELETE FROM Properties;",
         " is damaged: its Properties table has no row, so its version cannot be read."},
        {"its version made Null", "UPDATE Properties SET DBVersion = NULL;",
         " is damaged: its Properties row holds no valid version number."},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = TestSupport::TempFolder() + QStringLiteral("/compact-changed/Sample %1.kvb").arg(++number);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_NO_FATAL_FAILURE(TestSupport::CopyOfTheSample(path));
        window->OpenDatabasePath(path);
        ASSERT_EQ(window->DB()->databasepath(), path);
        ASSERT_EQ(TestSupport::SqliteCliChange(path, QStringLiteral("PRAGMA ignore_check_constraints = ON; ") +
                                                         QLatin1String(c.change)),
                  QString());
        const QByteArray before = TestSupport::FileMd5(path);
        messages.Clear();
        try {
            window->Command(QStringLiteral("ToolsCompactDatabase"))->trigger();
        } catch (const TestSupport::ProcessEnded&) {
            ADD_FAILURE() << "the program ended: " << WER::Signature().toStdString();
        }
        ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        EXPECT_EQ(WER::CrashLogPath(), QString());
        ASSERT_EQ(messages.Count(), 1) << "refused before it asks";
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("The database ") + path +
                                                                      QLatin1String(c.told));
        EXPECT_EQ(TestSupport::FileMd5(path), before);
        EXPECT_EQ(window->DB()->databasepath(), path);
    }
    window->OpenDatabasePath(sample);
}

}  // namespace UserFileKindsTests
