// A database with a damaged table page, opened the ways a user opens one:
// named on the command line (the window's first open) and from
// File > Open. The window names the file as damaged and offers the repair;
// No leaves the file as it was and the program at work, Yes repairs it.

#include "shell/MainWinSampleFixture.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "support/DamagedPages.h"
#include "support/MenuChoice.h"
#include "support/PeerTools.h"
#include "support/RepairedRows.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SqliteCli.h"
#include "dbtools/CompactAndRepairDlg.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"

#include "platform/Captions.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QListView>
#include <QCollator>
#include <QProcess>

#include <algorithm>
#include <functional>

namespace {

const QFileDevice::Permissions kOthersAndGroup = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther;

class MainWinDamagedDatabaseTest : public MainWinSampleFixture {
protected:
    // The first question shown since the last Clear, its line breaks as blanks.
    QString Asked() const
    {
        return messages.Count() == 0 ? QString()
                                     : TestSupport::Unwrapped(messages.Messages().front().text)
                                           .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                           .simplified();
    }
    // The window made anew and given the database as the command line
    // gives it, or made on the sample and given it from File > Open.
    void OpenInNewWindow(const QString& path, bool fromCommandLine)
    {
        window = std::make_unique<MainWin>();
        window->show();
        window->Init(fromCommandLine ? path : sample);
        if (!fromCommandLine)
            FileOpen(path);
    }
    void FileOpen(const QString& path)
    {
        dialogs.Answer(path);
        window->Command(QStringLiteral("OpenDBCmd"))->trigger();
        EXPECT_EQ(dialogs.PendingAnswers(), 0);
    }
    bool IsOpenOn(const QString& path) const
    {
        return window->DB()->databasepath() == path && !window->DB()->iserror();
    }
    // The texts the document list shows, top to bottom.
    static QStringList ListedTexts(const DocumentsView* list)
    {
        QStringList texts;
        for (int row = 0; row < list->Docs()->model()->rowCount(); ++row)
            texts << list->ItemText(row);
        return texts;
    }
    ScriptedFileDialogs dialogs;
};

TEST_F(MainWinDamagedDatabaseTest, TheWindowNamesADamagedDatabaseOffersTheRepairAndNoKeepsItYesRepairsIt)
{
    const QStringList tables = {QStringLiteral("Documents"), QStringLiteral("Nutrients"), QStringLiteral("Properties")};
    for (const QString& table : tables) {
        for (const bool fromCommandLine : {true, false}) {
            SCOPED_TRACE(table.toStdString() + (fromCommandLine ? " from the command line" : " from File > Open"));
            const QString folder = TestSupport::NewTestFolder(QStringLiteral("damaged-") + table +
                                                              (fromCommandLine ? QStringLiteral("-start")
                                                                               : QStringLiteral("-open")));
            const QString path = folder + QStringLiteral("/Foods.kvb");
            ASSERT_TRUE(QFile::copy(sample, path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QHash<QString, QStringList> rows;
            for (const QString& read : tables)
                rows[read] = TestSupport::TableRows(path, read);
            ASSERT_FALSE(rows[table].isEmpty());
            TestSupport::DamageFirstPage(path, table);
            const QByteArray damaged = TestSupport::FileBytes(path);

            messages.Clear();
            messages.Answer(GlobalX::MsgResult::No);
            OpenInNewWindow(path, fromCommandLine);
            EXPECT_TRUE(Asked().contains(QStringLiteral("The database ") + path + QStringLiteral(" is damaged: ")))
                << Asked().toStdString();
            EXPECT_TRUE(Asked().contains(DAODBEngine::kRecoverQuestion)) << Asked().toStdString();
            EXPECT_EQ(messages.PendingAnswers(), 0);
            EXPECT_EQ(TestSupport::FileBytes(path), damaged);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Foods.kvb")});
            EXPECT_FALSE(WER::Terminating());
            EXPECT_EQ(WER::CrashLogPath(), QString()) << "no error report";
            EXPECT_FALSE(window->IsUnloaded());
            // Still at work: the sample opens (or stayed open) in the same window.
            if (fromCommandLine) {
                EXPECT_FALSE(IsOpenOn(path));
                FileOpen(sample);
            }
            ASSERT_TRUE(IsOpenOn(sample));
            EXPECT_EQ(window->windowTitle(), QStringLiteral("24 hour recall - Sample - Kalorvane"));
            Open(applePie);

            messages.Clear();
            messages.Answer(GlobalX::MsgResult::Yes);
            OpenInNewWindow(path, fromCommandLine);
            EXPECT_TRUE(Asked().contains(QStringLiteral("The database ") + path + QStringLiteral(" is damaged: ")))
                << Asked().toStdString();
            ASSERT_TRUE(IsOpenOn(path)) << messages.Last().text.toStdString();
            int32_t number = 0;
            EXPECT_EQ(DAODBEngine::CheckDatabaseFile(path, number), QString());
            EXPECT_EQ(number, 0);
            // Every row of the damaged table is read from its pages, as it was.
            for (const QString& read : tables)
                EXPECT_EQ(TestSupport::TableRows(path, read), rows[read]) << read.toStdString();
            EXPECT_EQ(TestSupport::FileBytes(path + QStringLiteral(".damaged")), damaged);
            EXPECT_FALSE(WER::Terminating());
        }
    }
}

// A leaf of the documents' table damaged where the open does not read: the
// window opens the file and says once, by name, that it is damaged and that
// Tools > Compact Database can mend it, however often its reads meet the damage;
// Tools > Compact Database, chosen with the mouse and agreed to, repairs it.
// The repaired file passes the engine's check, every table holds the rows
// of the undamaged copy (the damaged leaf's read from its cells), the
// damaged file is kept beside it byte for byte, the message names both and
// says that nothing was lost, and the window works on the repaired file,
// its document list filled.
TEST_F(MainWinDamagedDatabaseTest, CompactAndRepairMendsADamagedLeafAndKeepsTheDamagedFile)
{
    CompactAndRepairDlg::Register();
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("damaged-leaf"));
    const QString path = folder + QStringLiteral("/Foods.kvb");
    ASSERT_TRUE(QFile::copy(sample, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QStringList tables = TestSupport::TableNames(path);
    ASSERT_TRUE(tables.contains(QStringLiteral("DocNutrients")));
    QHash<QString, QStringList> rows;
    for (const QString& table : tables)
        rows[table] = TestSupport::TableRows(path, table);
    TestSupport::DamageLeafPage(path, QStringLiteral("Documents"), 1);
    const QByteArray damaged = TestSupport::FileBytes(path);

    messages.Clear();
    OpenInNewWindow(path, true);
    ASSERT_TRUE(IsOpenOn(path));
    // The window's first reads meet the damage more than once.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("A database file is damaged and cannot be read: Unrecognized database format '") + path +
                  QStringLiteral("'. (database disk image is malformed)."));
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation),
              QStringLiteral("Nothing more is written to it. Tools > Compact Database can mend it."));

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // A file the engine found damaged takes no changes: the caption says so.
    EXPECT_TRUE(window->windowTitle().contains(MainWin::kReadOnlyMark)) << window->windowTitle().toStdString();
    QMenu* tools = window->Menu(QStringLiteral("mnuTools"));
    QAction* compact = window->Command(QStringLiteral("ToolsCompactDatabase"));
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(compact, nullptr);
    // The message names the menu and the command as they read.
    EXPECT_EQ(Captions::Shown(tools->title()) + QStringLiteral(" > ") + Captions::Shown(compact->text()),
              QStringLiteral("Tools > Compact Database"));
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(TestSupport::ChooseFromToolsMenu(*window, QStringLiteral("ToolsCompactDatabase")));

    EXPECT_FALSE(WER::Terminating());
    ASSERT_EQ(messages.Count(), 2) << "the question, then the outcome";
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("The database ") + path + QStringLiteral(" was damaged and has been repaired."));
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().explanation)
                    .endsWith(QStringLiteral("the damaged file is kept as ") + path + QStringLiteral(".damaged.")))
        << messages.Last().explanation.toStdString();
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
    for (const QString& table : tables)
        if (table != QLatin1String("Documents"))
            EXPECT_EQ(TestSupport::TableRows(path, table), rows[table]) << table.toStdString();
    // The damaged leaf's rows are read from its cells: every document is there.
    EXPECT_EQ(TestSupport::TableRows(path, QStringLiteral("Documents")), rows[QStringLiteral("Documents")]);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().explanation).startsWith(QStringLiteral("Every row was saved.")))
        << messages.Last().explanation.toStdString();
    // The document list shows the documents, not "Searching...".
    DocumentsView* list = window->NavigationPane()->Documents();
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->IsBusy(); }));
    EXPECT_FALSE(list->NotifyMsg()->isVisibleTo(window.get())) << list->NotifyMsg()->text().toStdString();
    EXPECT_TRUE(list->Docs()->isVisibleTo(window.get()));
    const QStringList listed = ListedTexts(list);
    EXPECT_FALSE(listed.isEmpty());
    const QString names = TestSupport::SqliteCli(path, QStringLiteral("SELECT Name FROM Documents"));
    // Each shows as its name and its folder's: "Apple pie [Recipes]".
    for (const QString& text : listed)
        EXPECT_TRUE(names.split(QLatin1Char('\n')).contains(text.left(text.lastIndexOf(QStringLiteral(" [")))))
            << text.toStdString();
    EXPECT_EQ(TestSupport::FileBytes(path + QStringLiteral(".damaged")), damaged);
    // The lock file tells other copies that this one has it open again.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{QStringLiteral("Foods.kvb"), QStringLiteral("Foods.kvb.damaged"), QStringLiteral("Foods.kvb.ldb")}));
    EXPECT_EQ(QFileInfo(path).permissions() & kOthersAndGroup, QFileDevice::Permissions());
    EXPECT_TRUE(IsOpenOn(path)) << "open again on the repaired file";
    // The repaired file takes changes again, and the caption follows it.
    EXPECT_FALSE(window->DB()->IsReadOnly());
    EXPECT_FALSE(window->windowTitle().contains(MainWin::kReadOnlyMark)) << window->windowTitle().toStdString();
    messages.Clear();
    Open(applePie);
    EXPECT_EQ(messages.Count(), 0);
}

// Copies of the sample damaged as a disk damages files, each opened and
// then mended with Tools > Compact Database > Yes: the end of the
// repair names each document it lost by the ID and name the damaged file
// still gives (its index, the row's cell) and counts the rows lost of each
// table, naming the documents whose rows went, as the sqlite3 tool tells it
// from the two files.
TEST_F(MainWinDamagedDatabaseTest, TheRepairNamesWhatItLostByWhatTheDamagedFileStillGives)
{
    CompactAndRepairDlg::Register();
    struct Case {
        const char* name;
        std::function<void(const QString& path)> damage;
        const char* lostDocument;  // as the message names it
    };
    const Case cases[] = {
        // The first bytes of one document's row, its key among them, garbled.
        {"damaged-cell",
         [](const QString& path) { TestSupport::DamageCellBefore(path, "Spices,cinnamon,ground", 12, '\xA5'); },
         "Spices,cinnamon,ground (ID 2010)"},
        {"destroyed-values-page",
         [](const QString& path) { TestSupport::DamageLeafPage(path, QStringLiteral("DocNutrients"), 3, '\xA5', true); },
         nullptr},
    };
    const auto collated = [](QStringList names) {
        QCollator order;
        order.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(names.begin(), names.end(), [&order](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = TestSupport::NewTestFolder(QLatin1String(c.name));
        const QString path = folder + QStringLiteral("/Foods.kvb");
        const QString original = folder + QStringLiteral("/original.kvb");
        ASSERT_TRUE(QFile::copy(sample, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(QFile::copy(path, original));
        ASSERT_NO_FATAL_FAILURE(c.damage(path));
        messages.Clear();
        messages.SetDefaultAnswer(GlobalX::MsgResult::No);
        OpenInNewWindow(path, true);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Yes);
        ASSERT_NO_FATAL_FAILURE(TestSupport::ChooseFromToolsMenu(*window, QStringLiteral("ToolsCompactDatabase")));
        ASSERT_GE(messages.Count(), 2);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
                  QStringLiteral("The database ") + path + QStringLiteral(" was damaged and has been repaired."));
        const QString told = TestSupport::Unwrapped(messages.Last().explanation);
        const auto fromBoth = [&](const QString& sql) {
            return TestSupport::SqliteCli(path, QStringLiteral("ATTACH '%1' AS o; ").arg(original) + sql);
        };
        // The documents lost, the tables' rows lost and whose rows they were,
        // from the undamaged copy and the repaired file.
        const QStringList lost = fromBoth(QStringLiteral("SELECT Name || ' (ID ' || ID || ')' FROM o.Documents "
                                                         "WHERE ID NOT IN (SELECT ID FROM main.Documents)"))
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QString expected;
        if (c.lostDocument) {
            ASSERT_EQ(lost, QStringList{QLatin1String(c.lostDocument)});
            expected = QStringLiteral("1 document could not be saved: ") + lost.front() + QStringLiteral(". ");
        } else {
            ASSERT_EQ(lost, QStringList());
        }
        // The rows of a document lost go with it: those of the documents
        // kept are the rows that could not be saved.
        for (const auto& [table, kept] : {std::pair{QStringLiteral("Documents"), QString()},
                                          std::pair{QStringLiteral("DocNutrients"),
                                                    QStringLiteral(" WHERE Id IN (SELECT ID FROM main.Documents)")}}) {
            const int rows = fromBoth(QStringLiteral("SELECT (SELECT count(*) FROM o.%1%2) - (SELECT count(*) FROM main.%1)")
                                          .arg(table, kept))
                                 .toInt();
            if (rows > 0)
                expected += QStringLiteral("%1 row%2 of %3 could not be saved. ")
                                .arg(rows)
                                .arg(rows == 1 ? QString() : QStringLiteral("s"), table);
        }
        if (const QString removed = TestSupport::RowsRemovedSentence(path, original, lost.size()); !removed.isEmpty())
            expected += removed + QLatin1Char(' ');
        EXPECT_EQ(TestSupport::RowsLeftWithoutTheirDocument(path), QString());
        const QStringList owners = collated(
            fromBoth(QStringLiteral("SELECT d.Name || ' (ID ' || d.ID || ')' FROM main.Documents AS d WHERE "
                                    "(SELECT count(*) FROM o.DocNutrients WHERE Id = d.ID) > "
                                    "(SELECT count(*) FROM main.DocNutrients WHERE Id = d.ID)"))
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        if (!owners.isEmpty())
            expected += QStringLiteral("The rows of DocNutrients lost were those of ") +
                        (owners.size() == 1 ? owners.front()
                                            : owners.mid(0, owners.size() - 1).join(QStringLiteral(", ")) +
                                                  QStringLiteral(" and ") + owners.last()) +
                        QStringLiteral(". ");
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_TRUE(told.startsWith(expected)) << told.toStdString() << "\n" << expected.toStdString();
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
        window.reset();
    }
}

// The open's own repair, agreed to when the window offers it for a damaged
// cell of the documents' table, names what it lost as Compact and Repair
// does: the document whose row it could not read and the rows per table,
// worked out from the undamaged copy and the repaired file with sqlite3.
TEST_F(MainWinDamagedDatabaseTest, TheOpensRepairNamesTheDocumentsAndRowsItLost)
{
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("open-repair-losses"));
    const QString path = folder + QStringLiteral("/Foods.kvb");
    const QString original = folder + QStringLiteral("/original.kvb");
    ASSERT_TRUE(QFile::copy(sample, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::copy(path, original));
    // A garbled row of the documents' table, and a first page the open
    // reads damaged, so that the open offers the repair.
    TestSupport::DamageCellBefore(path, "Spices,cinnamon,ground", 12, '\xA5');
    TestSupport::DamageFirstPage(path, QStringLiteral("Properties"));
    messages.Clear();
    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    OpenInNewWindow(path, true);
    ASSERT_TRUE(Asked().contains(DAODBEngine::kRecoverQuestion)) << Asked().toStdString();
    ASSERT_TRUE(IsOpenOn(path));
    ASSERT_GE(messages.Count(), 2);
    const QString told = TestSupport::Unwrapped(messages.Last().text);
    const auto fromBoth = [&](const QString& sql) {
        return TestSupport::SqliteCli(path, QStringLiteral("ATTACH '%1' AS o; ").arg(original) + sql);
    };
    const QStringList lost = fromBoth(QStringLiteral("SELECT Name || ' (ID ' || ID || ')' FROM o.Documents "
                                                     "WHERE ID NOT IN (SELECT ID FROM main.Documents)"))
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lost, QStringList{QStringLiteral("Spices,cinnamon,ground (ID 2010)")});
    EXPECT_TRUE(told.contains(QStringLiteral("The database ") + path + QStringLiteral(" was damaged and has been repaired.")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("1 document could not be saved: Spices,cinnamon,ground (ID 2010). ")))
        << told.toStdString();
    const int rows = fromBoth(QStringLiteral("SELECT (SELECT count(*) FROM o.Documents) - (SELECT count(*) FROM "
                                             "main.Documents)"))
                         .toInt();
    EXPECT_TRUE(told.contains(QStringLiteral("%1 row%2 of Documents could not be saved.")
                                  .arg(rows)
                                  .arg(rows == 1 ? QString() : QStringLiteral("s"))))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("the damaged file is kept as ") + path + QStringLiteral(".damaged")))
        << told.toStdString();
    // The document's own rows went with it, named; none is left behind.
    const QString removed = TestSupport::RowsRemovedSentence(path, original, 1);
    EXPECT_TRUE(removed.contains(QStringLiteral(" of DocNutrients"))) << removed.toStdString();
    EXPECT_TRUE(told.contains(removed)) << told.toStdString();
    EXPECT_EQ(TestSupport::RowsLeftWithoutTheirDocument(path), QString());
    EXPECT_FALSE(WER::Terminating());
}

// A copy of the sample whose nutrient rows the open completes from the
// catalogue (as a file of an older catalogue, or a copy made before them,
// has them), with a leaf of the documents' table damaged where the open
// does not read: the open's first write finds the damage before it writes,
// so the window offers the repair. No leaves the file byte for byte as it
// was; Yes repairs it and keeps the user's file, as it was, beside it.
TEST_F(MainWinDamagedDatabaseTest, AFileTheOpenWouldWriteToIsOfferedForRepairBeforeAnythingIsWritten)
{
    const auto copy = [this](const QString& name) {
        const QString folder = TestSupport::NewTestFolder(name);
        const QString path = folder + QStringLiteral("/Foods.kvb");
        EXPECT_TRUE(QFile::copy(sample, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {path, QStringLiteral("DELETE FROM Nutrients WHERE id >= 100")});
        EXPECT_TRUE(sqlite.waitForFinished(TestSupport::TimeLimitMs(30000)));
        EXPECT_EQ(sqlite.exitCode(), 0);
        return path;
    };
    const QString nutrients = QStringLiteral("SELECT count(*) FROM Nutrients");
    // Undamaged, the open writes the rows the catalogue has and the file lacks.
    const QString whole = copy(QStringLiteral("completed-nutrients"));
    const int rowsBefore = TestSupport::SqliteCli(whole, nutrients).toInt();
    OpenInNewWindow(whole, true);
    ASSERT_TRUE(IsOpenOn(whole));
    ASSERT_GT(TestSupport::SqliteCli(whole, nutrients).toInt(), rowsBefore) << "the open writes to the file";
    window.reset();

    const QString path = copy(QStringLiteral("damaged-before-writes"));
    TestSupport::DamageLeafPage(path, QStringLiteral("Documents"), 1);
    const QByteArray damaged = TestSupport::FileBytes(path);
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::No);
    OpenInNewWindow(path, true);
    EXPECT_TRUE(Asked().startsWith(QStringLiteral("The database ") + path + QStringLiteral(" is damaged: ")))
        << Asked().toStdString();
    EXPECT_TRUE(Asked().endsWith(DAODBEngine::kRecoverQuestion)) << Asked().toStdString();
    EXPECT_EQ(messages.PendingAnswers(), 0);
    EXPECT_FALSE(IsOpenOn(path));
    EXPECT_EQ(TestSupport::FileBytes(path), damaged) << "nothing was written to it";
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Foods.kvb")});
    EXPECT_FALSE(WER::Terminating());

    messages.Clear();
    messages.Answer(GlobalX::MsgResult::Yes);
    OpenInNewWindow(path, true);
    EXPECT_TRUE(Asked().startsWith(QStringLiteral("The database ") + path + QStringLiteral(" is damaged: ")))
        << Asked().toStdString();
    ASSERT_TRUE(IsOpenOn(path)) << messages.Last().text.toStdString();
    EXPECT_FALSE(WER::Terminating());
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
    EXPECT_EQ(TestSupport::FileBytes(path + QStringLiteral(".damaged")), damaged) << "the user's file, as it was";
}

// A picture or a spreadsheet's text renamed as a database, chosen in
// File > Open: the window says by name that it is not a Kalorvane database,
// offers no repair, leaves the file as it was and stays on the sample.
TEST_F(MainWinDamagedDatabaseTest, AFileThatIsNoDatabaseIsNamedAndNoRepairIsOffered)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"picture.kvb", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20)},
        {"foods.kvb", QByteArray("Name,Energy (kJ)\nApple,218\nBread,1030\n")},
    };
    window->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = TestSupport::NewTestFolder(QStringLiteral("foreign-") + QLatin1String(c.name));
        const QString path = folder + QLatin1Char('/') + QLatin1String(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        messages.Clear();
        messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
        FileOpen(path);
        ASSERT_EQ(messages.Count(), 1) << "no repair is offered";
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
                  QStringLiteral("Unable to open ") + path + QStringLiteral("."));
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation),
                  QStringLiteral("The file ") + path + QStringLiteral(" is not a Kalorvane database."));
        EXPECT_EQ(TestSupport::FileBytes(path), c.bytes);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QLatin1String(c.name)});
        EXPECT_TRUE(IsOpenOn(sample));
        EXPECT_FALSE(WER::Terminating());
    }
}

}  // namespace
