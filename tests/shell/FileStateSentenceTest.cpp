// One table of the files users give the program (a text file, another
// program's SQLite file, a damaged page, a copy cut short, a food database
// whose Properties table has no row, a file another program keeps to itself)
// on every way a database file comes in: the window's open from the command
// line and File > Open, File > Import > Kalorvane Database, "-run:pli",
// "-updateschema", the label database of Tools > Publish Labelling
// Information and the permissions database of "-sync". Each way tells the
// file in the sentence the window's open uses, before it lists anything of
// it, and leaves its bytes as they were. The window's ways are driven with
// the keyboard through its menus; the batch ways run the program itself.

#include "shell/MainWinSampleFixture.h"

#include "controls/Wizard.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/WER.h"
#include "import/ImportFromKalorvaneDatabaseFrm.h"
#include "labelling/PublishLabellingInfoWizard.h"
#include "support/OtherProgram.h"
#include "support/ScriptedFileDialogs.h"
#include "support/UserFileKinds.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iostream>
#include <memory>

namespace FileStateSentenceTests {

enum class Way { CommandLine, FileOpen, Import, RunPli, UpdateSchema, LabelDatabase, Sync };
constexpr int kWays = 7;
const char* const kWayNames[kWays] = {"the command line", "File > Open",  "Import > Kalorvane Database",
                                      "-run:pli",         "-updateschema", "the label database",
                                      "-sync"};

// The sentences; %1 is the file's path.
const char* const kForeign = "The file %1 is not a Kalorvane database.";
const char* const kNotValid = "The file %1 does not appear to be a valid Kalorvane database or is corrupt.";
const char* const kDamaged = "The database %1 is damaged: part of the file cannot be read.";
const char* const kNoRow =
    "The database %1 is damaged: its Properties table has no row, so its version cannot be read.";
const char* const kHeld = "The database %1 is in use by another program: close it there and try again.";
// The import's own words for a file that is no database of ours ("Given"
// is the file's title), and the permissions database's for a database
// without its table.
const char* const kImportForeign = "The file 'Given' does not appear to be a valid Kalorvane database.";
const char* const kNoPermissions =
    "the permissions database %1 has no Permissions table, so it is no permissions database.";

// A message box's text with its line breaks as blanks.
QString Flat(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

struct Told {
    QString text;        // all the way said: the first message, or standard error
    bool listed = false; // the way showed the file's contents (the import's lists, the window on it)
    bool ended = true;   // a batch way's run ended by itself
};

class FileStateSentenceTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        ImportFromKalorvaneDatabaseFrm::Register();
        Wizard::Register();
        PublishLabellingInfoWizard::Register();
        messages.SetDefaultAnswer(GlobalX::MsgResult::No);
        window->show();
    }
    void TearDown() override
    {
        Wizard::UnregisterPage(QString::fromLatin1(PublishLabellingInfoWizard::staticMetaObject.className()));
        MainWinSampleFixture::TearDown();
    }

    // Chooses the command from the menu that holds it, with the keyboard.
    void Choose(const char* name)
    {
        QAction* command = window->Command(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        QMenu* menu = nullptr;
        for (QObject* holder : command->associatedObjects())
            if (auto* found = qobject_cast<QMenu*>(holder))
                menu = found;
        ASSERT_NE(menu, nullptr) << name;
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        menu->setActiveAction(command);
        QTest::keyClick(menu, Qt::Key_Return);
    }

    // Runs the call; the first visible top-level window of the type shown
    // meanwhile is given to the step, which closes it. Whether one was shown.
    template <typename Window>
    static bool ShownWhile(const std::function<void()>& call, const std::function<void(Window&)>& step)
    {
        bool shown = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&shown, &step, &watch] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible() && !shown) {
                    shown = true;
                    watch.stop();
                    step(*window);
                    if (window->isVisible())
                        window->close();
                }
        });
        watch.start();
        call();
        return shown;
    }

    // The program itself in a batch mode, with its own cache and settings.
    Told RunProgram(const QStringList& arguments, const QProcessEnvironment& environment)
    {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), arguments);
        Told told;
        told.ended = program.waitForStarted() && program.waitForFinished(TestSupport::TimeLimitMs(120000));
        if (!told.ended) {
            program.kill();
            program.waitForFinished();
        }
        told.text = Flat(QString::fromLocal8Bit(program.readAllStandardError()));
        const QString output = Flat(QString::fromLocal8Bit(program.readAllStandardOutput()));
        told.listed = !output.isEmpty();
        if (told.ended && program.exitCode() != 1)
            told.text += QStringLiteral(" [exit code %1]").arg(program.exitCode());
        return told;
    }
    QProcessEnvironment BatchEnvironment(const QString& home) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        return environment;
    }

    // Where the way takes the file: a food database of its own name, the
    // label database beside the open sample, the permissions database of
    // the imaging project in a home of the run's own.
    QString PlaceFor(Way way) const
    {
        if (way == Way::LabelDatabase)
            return QFileInfo(sample).absolutePath() + QStringLiteral("/Sample labels.MDB");
        if (way == Way::Sync)
            return SyncHome() + QStringLiteral("/data/Tarvo Software/Imaging/Permissions.MDB");
        return TestSupport::TempFolder() + QStringLiteral("/file-states/Given.kvb");
    }
    static QString SyncHome() { return TestSupport::TempFolder() + QStringLiteral("/file-states-sync"); }

    Told Give(Way way, const QString& path)
    {
        Told told;
        const auto firstMessage = [this] {
            return messages.Count() ? Flat(messages.Messages().front().text) : QString();
        };
        ScriptedFileDialogs dialogs;
        switch (way) {
        case Way::CommandLine:
            window = std::make_unique<MainWin>();
            window->show();
            window->Init(path);
            told.text = firstMessage();
            told.listed = window->DB()->databasepath() == path && !window->DB()->iserror();
            return told;
        case Way::FileOpen:
            dialogs.Answer(path);
            Choose("OpenDBCmd");
            told.text = firstMessage();
            told.listed = window->DB()->databasepath() == path && !window->DB()->iserror();
            return told;
        case Way::Import:
            dialogs.Answer(path);
            told.listed = ShownWhile<ImportFromKalorvaneDatabaseFrm>(
                [this] { Choose("ImportKalorvaneDatabaseCmd"); },
                [](ImportFromKalorvaneDatabaseFrm& chooser) { chooser.reject(); });
            told.text = firstMessage();
            return told;
        case Way::RunPli:
        case Way::UpdateSchema: {
            const QString home = TestSupport::TempFolder() + QStringLiteral("/file-states-batch");
            QDir(home).removeRecursively();
            return RunProgram({QString::fromLatin1(way == Way::RunPli ? "-run:pli" : "-updateschema"), path},
                              BatchEnvironment(home));
        }
        case Way::LabelDatabase:
            // Every folder ticked, the wizard goes on to its end with Next.
            EXPECT_TRUE(ShownWhile<Wizard>([this] { Choose("ToolsPublishLabellingInfoCmd"); },
                                           [&told](Wizard& frame) {
                                               auto* page = qobject_cast<PublishLabellingInfoWizard*>(frame.Page());
                                               ASSERT_NE(page, nullptr);
                                               for (int16_t i = 0; i < page->FoldersToPublish()->ListCount(); ++i)
                                                   page->FoldersToPublish()->SetSelected(i, true);
                                               for (int click = 0; click < 8 && page->Panes()->currentIndex() < 8;
                                                    ++click)
                                                   QTest::mouseClick(frame.NextCmd(), Qt::LeftButton);
                                               told.listed = page->FinishedText()->text() !=
                                                             QStringLiteral("Labelling information was not published.");
                                           }));
            told.text = firstMessage();
            return told;
        case Way::Sync:
            return RunProgram({QStringLiteral("-sync")}, BatchEnvironment(SyncHome()));
        }
        return told;
    }
    // The imaging project "-sync" works on, its permissions database left
    // for the case to make.
    static void MakeSyncHome()
    {
        QDir(SyncHome()).removeRecursively();
        const QString root = SyncHome() + QStringLiteral("/data/Tarvo Software/Imaging");
        QDir().mkpath(root);
        const QString project = root + QStringLiteral("/ProductImages.MDB");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Imaging/ProductImages.MDB"), project));
        QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    }
};

// Cell by cell: the sentence each way tells the kind of file in, nullptr
// where the way does not take such a file as that kind (any SQLite file may
// take the label tables; a permissions database is told by its own table).
TEST_F(FileStateSentenceTest, EveryWayTellsTheFileInTheWindowsSentenceBeforeAnyListOfIt)
{
    struct Case {
        const char* kind;
        const char* told[kWays];
    };
    const Case cases[] = {
        {"text", {kForeign, kForeign, kImportForeign, kForeign, kForeign, kForeign, kForeign}},
        {"another program's SQLite file",
         {kNotValid, kNotValid, kImportForeign, kNotValid, kNotValid, nullptr, kNoPermissions}},
        {"damaged page", {kDamaged, kDamaged, kDamaged, kDamaged, kDamaged, kDamaged, kDamaged}},
        {"truncated", {kDamaged, kDamaged, kDamaged, kDamaged, kDamaged, kDamaged, kDamaged}},
        {"no Properties row", {kNoRow, kNoRow, kNoRow, kNoRow, kNoRow, nullptr, kNoPermissions}},
        {"held exclusively by another program", {kHeld, kHeld, kHeld, kHeld, kHeld, kHeld, kHeld}},
    };
    QDir().mkpath(TestSupport::TempFolder() + QStringLiteral("/file-states"));
    for (const Case& c : cases) {
        const TestSupport::UserFileKind& kind = TestSupport::UserFileKindNamed(c.kind);
        for (int w = 0; w < kWays; ++w) {
            if (!c.told[w])
                continue;
            const Way way = static_cast<Way>(w);
            SCOPED_TRACE(std::string(c.kind) + ", " + kWayNames[w]);
            if (window->DB()->databasepath() != sample)
                window->OpenDatabasePath(sample);
            ASSERT_EQ(window->DB()->databasepath(), sample);
            if (way == Way::Sync)
                ASSERT_NO_FATAL_FAILURE(MakeSyncHome());
            const QString path = PlaceFor(way);
            std::unique_ptr<TestSupport::OtherProgram> holder;
            ASSERT_NO_FATAL_FAILURE(TestSupport::MakeKindAt(kind, path, holder));
            const QByteArray before = TestSupport::FileMd5(path);
            messages.Clear();
            const Told told = Give(way, path);
            holder.reset();
            ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
            EXPECT_EQ(WER::CrashLogPath(), QString());
            EXPECT_TRUE(told.ended);
            const QString sentence = QString::fromUtf8(c.told[w]).arg(path);
            const QString expected =
                way == Way::RunPli         ? QStringLiteral("RUN:PLI: ") + sentence + QStringLiteral(" It was not changed.")
                : way == Way::UpdateSchema ? QStringLiteral("UPDATESCHEMA: ") + sentence +
                                                 QStringLiteral(" It was not changed.")
                : way == Way::Sync         ? QStringLiteral("SYNC: ") + sentence + QStringLiteral(" No photo was taken in.")
                : way == Way::Import       ? QStringLiteral("Unable to import data. ") + sentence
                : way == Way::LabelDatabase ? QStringLiteral("Unable to open database: ") + sentence
                                            : sentence;
            EXPECT_TRUE(told.text.contains(expected)) << "expected: " << expected.toStdString() << "\ntold: "
                                                      << told.text.toStdString();
            EXPECT_FALSE(told.text.contains(QStringLiteral("Unrecognized database format"))) << told.text.toStdString();
            EXPECT_FALSE(told.listed) << "nothing of the file is listed or written";
            EXPECT_EQ(TestSupport::FileMd5(path), before);
            std::cout << "| " << c.kind << " | " << kWayNames[w] << " | " << told.text.left(240).toStdString() << "\n";
        }
    }
    window->OpenDatabasePath(sample);
}

}  // namespace FileStateSentenceTests
