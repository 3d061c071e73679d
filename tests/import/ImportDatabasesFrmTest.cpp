// The batch import of a folder of recall databases: batches per tick,
// files imported once, and damaged files skipped and listed.

#include "DatabaseImportFixture.h"
#include "support/FakeAccessFiles.h"
#include "support/LaterFoodDatabases.h"
#include "support/PeerTools.h"

#include "controls/ProgressBarEx.h"
#include "core/WER.h"
#include "import/ImportDatabasesFrm.h"
#include "support/TestEnvironment.h"
#include "support/OtherProgram.h"
#include "support/UserFileKinds.h"

#include "core/MessageService.h"
#include "support/SqliteCli.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

class ImportDatabasesFrmTest : public DatabaseImportSupport::DatabaseImportFixture
{
protected:
    void SetUp() override
    {
        DatabaseImportFixture::SetUp();
        m_interview = Source([](MyDatabase& d) {
            DatabaseImportSupport::AddFolder(d, 100, QStringLiteral("Xmas"));
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, SourceID, SourceID2) "
                                     "VALUES (500, 'Day 1', 100, 1, '4711', '2')"));
        });
        m_folder = TestSupport::TempFolder() + QStringLiteral("/Wave 1");
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }
    // Copies of the interview database into the folder, named as given.
    void AddFiles(const QStringList& names) const
    {
        for (const QString& name : names)
            ASSERT_TRUE(QFile::copy(m_interview, m_folder + QLatin1Char('/') + name));
    }
    std::unique_ptr<ImportDatabasesFrm> Run()
    {
        auto window = std::make_unique<ImportDatabasesFrm>();
        window->Import(nullptr, *db, m_folder);
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window->Ended(); }, 120000));
        return window;
    }
    int Imported(const QString& title) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Description=?"), {title});
    }

    QString m_interview;
    QString m_folder;
};

// A food database in the folder of recall files: its documents carry no
// respondent's ids, so the import asks before bringing them in as recalls;
// No lists it unread, Yes takes it as asked. The recall beside it comes in
// either way.
TEST_F(ImportDatabasesFrmTest, AFileWithoutARecallInterviewIsAskedAboutFirst)
{
    const QString foods = Source([](MyDatabase& d) {
        DatabaseImportSupport::AddFolder(d, 100, QStringLiteral("Foods"));
        for (int id = 600; id < 605; ++id)
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (%1, "
                                     "'Food %1', 100, 1)")
                          .arg(id));
    });
    ASSERT_TRUE(QFile::copy(foods, m_folder + QStringLiteral("/Sample.kvb")));
    AddFiles({QStringLiteral("Respondent 1.kvb")});
    struct Case {
        const char* why;
        int answer;
        int foodsImported;  // documents that came in from Sample.kvb
    };
    for (const Case& c : {Case{"No: listed, nothing of it imported", GlobalX::MsgResult::No, 0},
                          Case{"Yes: imported as asked", GlobalX::MsgResult::Yes, 5}}) {
        SCOPED_TRACE(c.why);
        const int before = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
        messages.Clear();
        messages.Answer(c.answer);
        const auto window = Run();
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), QStringLiteral("Sample holds no recall interview."));
        EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().explanation).contains(QStringLiteral("None of its 5 documents")))
            << TestSupport::Unwrapped(messages.Last().explanation).toStdString();
        EXPECT_EQ(messages.Last().buttons(), GlobalX::MsgStyle::YesNo);
        EXPECT_EQ(Imported(QStringLiteral("Sample")), c.foodsImported);
        if (c.answer == GlobalX::MsgResult::No)
            EXPECT_EQ(window->Problems(), QStringList{QStringLiteral("Sample: holds no recall interview: not imported")});
        if (c.answer == GlobalX::MsgResult::No)
            EXPECT_EQ(Imported(QStringLiteral("Respondent 1")), 1) << "the recall beside it";
        EXPECT_GE(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")) - before, c.foodsImported);
    }
}

// The shipped sample among the recall files, its question answered by
// Enter on the message box itself: Yes would write every one of its
// documents as a recall, so the box's default is No and nothing of it
// comes in.
TEST_F(ImportDatabasesFrmTest, EnterOnTheQuestionAboutAFileWithoutARecallImportsNothingOfIt)
{
    const QString shipped = QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb");
    ASSERT_TRUE(QFile::copy(shipped, m_folder + QStringLiteral("/Sample.kvb")));
    const int documents = TestSupport::SqliteCli(shipped,
        QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID NOT IN (SELECT ID FROM Folders WHERE Name = 'Templates');"))
        .trimmed().toInt();
    ASSERT_GT(documents, 100);
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    QString asked;
    QString defaultButton;
    // The box is modal: the key is pressed once it shows.
    std::function<void()> pressEnter = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle()) {
            QTimer::singleShot(20, pressEnter);
            return;
        }
        asked = box->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    };
    QTimer::singleShot(0, pressEnter);
    MessageService::SetInstance(nullptr);
    const auto window = Run();
    MessageService::SetInstance(&messages);
    EXPECT_TRUE(asked.contains(QStringLiteral("None of its %1 documents").arg(documents))) << asked.toStdString();
    EXPECT_EQ(defaultButton.remove(QLatin1Char('&')), QStringLiteral("No"));
    EXPECT_EQ(Imported(QStringLiteral("Sample")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), before);
    EXPECT_EQ(window->Problems(), QStringList{QStringLiteral("Sample: holds no recall interview: not imported")});
}

TEST_F(ImportDatabasesFrmTest, HundredFilesComeInThreeTicks)
{
    QStringList names;
    for (int i = 0; i < 100; ++i)
        names << QStringLiteral("R%1.kvb").arg(i, 3, 10, QLatin1Char('0'));
    AddFiles(names);
    const auto window = Run();
    EXPECT_EQ(window->TickSizes(), (QList<int>{40, 40, 20}));
    EXPECT_EQ(window->Progress()->value(), 100);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID=?"),
                    {db->FolderIdFromName(QStringLiteral("Wave 1"))}),
              100);
    EXPECT_EQ(Imported(QStringLiteral("R042")), 1);
}

TEST_F(ImportDatabasesFrmTest, SecondRunImportsOnlyNewFilesAndTitlesWithQuotesAreRecognised)
{
    AddFiles({QStringLiteral("A17.kvb"), QStringLiteral("Wave'2.kvb")});
    Run();
    EXPECT_EQ(Imported(QStringLiteral("Wave'2")), 1);
    AddFiles({QStringLiteral("B3.kvb")});
    const auto second = Run();
    EXPECT_EQ(Imported(QStringLiteral("A17")), 1);
    EXPECT_EQ(Imported(QStringLiteral("Wave'2")), 1);
    EXPECT_EQ(Imported(QStringLiteral("B3")), 1);
    // The last file, Wave'2, was skipped, which clears the status line.
    EXPECT_EQ(second->Msg()->text(), QString());
}

TEST_F(ImportDatabasesFrmTest, DamagedFileIsListedAndTheOthersImported)
{
    AddFiles({QStringLiteral("A.kvb"), QStringLiteral("C.kvb")});
    QFile damaged(m_folder + QStringLiteral("/B.kvb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("SQLite format 3, or so it says; the rest is lost.");
    damaged.close();
    const auto window = Run();
    EXPECT_EQ(Imported(QStringLiteral("A")), 1);
    EXPECT_EQ(Imported(QStringLiteral("C")), 1);
    ASSERT_EQ(window->Problems().size(), 1);
    EXPECT_TRUE(window->Problems().front().startsWith(QStringLiteral("B: "))) << window->Problems().front().toStdString();
    // The window stays for the user to read the list.
    EXPECT_TRUE(window->isVisible());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("ImportDatabasesFrm"));
    window->close();
}

// A later version's file in the folder is listed with the open's reason and
// left unread; the others come in.
TEST_F(ImportDatabasesFrmTest, ALaterVersionsFileIsListedWithTheReasonAndTheOthersImported)
{
    AddFiles({QStringLiteral("A.kvb")});
    const QString later = m_folder + QStringLiteral("/Later.kvb");
    ASSERT_TRUE(QFile::copy(TestSupport::NewLaterVersionDatabase(TestSupport::kLaterVersions[0],
                                                                 QStringLiteral("later-recall")),
                            later));
    const QByteArray before = TestSupport::FileBytes(later);
    const auto window = Run();
    EXPECT_EQ(Imported(QStringLiteral("A")), 1);
    EXPECT_EQ(Imported(QStringLiteral("Later")), 0);
    ASSERT_EQ(window->Problems().size(), 1);
    EXPECT_EQ(window->Problems().front(),
              QStringLiteral("Later: The database ") + later +
                  QStringLiteral(" was created by a more recent version of Kalorvane. You will need to update your "
                                 "version of Kalorvane to open this database."));
    EXPECT_EQ(TestSupport::FileBytes(later), before);
    window->close();
}

TEST_F(ImportDatabasesFrmTest, AStudyFileOfTheEarlierProgramIsImportedFromItsCopyAndAnUnreadableOneListed)
{
    TestSupport::FakeAccessFiles access;
    access.Write(m_folder + QStringLiteral("/Jet.kvb"), m_interview);
    // An Access file whose reader finds nothing to read.
    access.Write(m_folder + QStringLiteral("/Lost.kvb"), QString());
    const auto window = Run();
    EXPECT_EQ(Imported(QStringLiteral("Jet")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name='4711:2'")), 1);
    ASSERT_EQ(window->Problems().size(), 1);
    EXPECT_TRUE(window->Problems().front().startsWith(QStringLiteral("Lost: The file "))) << window->Problems().front().toStdString();
    window->close();
}

// Every kind of file a user can give, in the folder beside a sound study
// file: the study file comes in, and the other is listed by its title with
// a sentence naming it, or, when it is a whole food database of this
// version, asked about first (No leaves it listed, unread); no fatal
// report, its bytes as they were.
TEST_F(ImportDatabasesFrmTest, EveryKindOfFileInTheFolderIsListedOrImportedAndTheOthersImported)
{
    int number = 0;
    for (const TestSupport::UserFileKind& kind : TestSupport::UserFileKinds()) {
        SCOPED_TRACE(kind.name);
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        const QString sound = QStringLiteral("Sound %1").arg(++number);
        AddFiles({sound + QStringLiteral(".kvb")});
        const QString given = m_folder + QStringLiteral("/Given %1.kvb").arg(number);
        ASSERT_NO_FATAL_FAILURE(kind.make(given));
        std::unique_ptr<TestSupport::OtherProgram> holder;
        if (kind.held) {
            holder = std::make_unique<TestSupport::OtherProgram>(given);
            ASSERT_TRUE(holder->Hold());
        }
        const QByteArray before = TestSupport::FileMd5(given);
        // A copy of the sample is a whole food database of this version,
        // read (for reading only) however it is held or whatever its mode:
        // its documents are no recalls, which the import asks about first.
        // So is a damaged copy, whose Documents rows the question counts
        // before the import would meet the damage.
        const QString name = QString::fromLatin1(kind.name);
        const bool whole = name == QLatin1String("Null StatusID") || name == QLatin1String("mode 0444") ||
                           name == QLatin1String("damaged page") || name == QLatin1String("damaged row") || kind.held;
        messages.Clear();
        if (whole)
            messages.Answer(GlobalX::MsgResult::No);
        const auto window = Run();
        holder.reset();
        ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        EXPECT_EQ(WER::CrashLogPath(), QString());
        EXPECT_EQ(Imported(sound), 1);
        if (whole) {
            EXPECT_EQ(messages.PendingAnswers(), 0) << "the import asked first";
            EXPECT_EQ(window->Problems(),
                      QStringList{QStringLiteral("Given %1: holds no recall interview: not imported").arg(number)});
        } else {
            ASSERT_EQ(window->Problems().size(), 1);
            const QString listed = window->Problems().front();
            EXPECT_TRUE(listed.startsWith(QStringLiteral("Given %1: ").arg(number))) << listed.toStdString();
            EXPECT_TRUE(listed.contains(given) || listed.contains(QStringLiteral("'Given %1'").arg(number)))
                << listed.toStdString();
            EXPECT_EQ(listed.count(QStringLiteral("Given %1").arg(number)), 2) << "named once: " << listed.toStdString();
        }
        EXPECT_EQ(TestSupport::FileMd5(given), before);
        window->close();
    }
}

}  // namespace
