// File > New > Kalorvane Database File > "Other...", given files as they
// arrive in practice under a template's name: empty, random, cut short,
// damaged, another program's files, a database of the wrong schema or of a
// later version, a folder, a named pipe, a file another program holds. Each
// is checked as a database is before anything is asked or copied: the user
// is told why it cannot make a database, no new file is left anywhere, the
// picked file stays as it was, and the program goes on.

#include "NewDatabaseFixture.h"

#include "core/WER.h"
#include "support/DamagedPages.h"
#include "support/PeerTools.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRandomGenerator>

#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>

// A namespace of its own: the shell's tests build in unity batches.
namespace BadTemplateTests {

// Runs SQL on a file as another program would, outside the program's layer.
void RunSql(const QString& path, const char* sql)
{
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &file,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(file, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(file);
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray RandomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// Every file under the folder, as "name" or "sub/name".
QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

class BadTemplateTest : public NewDatabaseFixture {
public:
    // The cases' makers reach these through the fixture.
    QString StandardTemplate() const { return shipped + QStringLiteral("/Templates/Standard.kvt"); }
    // A copy of the shipped template at path, changed by SQL run on it as
    // another program would run it.
    void ChangedCopy(const QString& path, const char* sql)
    {
        ASSERT_TRUE(QFile::copy(StandardTemplate(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        RunSql(path, sql);
    }
    // A copy whose Properties row is set as given, the table made again
    // without the rules that guard its values, as another program may.
    void CopyWithProperties(const QString& path, const QString& assignment)
    {
        const QByteArray sql = ("CREATE TABLE p2 AS SELECT * FROM Properties; DROP TABLE Properties; "
                                "ALTER TABLE p2 RENAME TO Properties; UPDATE Properties SET " +
                                assignment + QLatin1Char(';'))
                                   .toUtf8();
        ChangedCopy(path, sql.constData());
    }
    void CutCopy(const QString& path, qint64 size)
    {
        WriteBytes(path, TestSupport::FileBytes(StandardTemplate()).left(size));
    }
};

TEST_F(BadTemplateTest, EachBadTemplatePickedWithOtherIsRefusedWithItsReasonAndNothingIsLeft)
{
    const qint64 templateSize = QFileInfo(StandardTemplate()).size();
    ASSERT_GT(templateSize, 8192);
    struct Case {
        const char* name;
        std::function<void(BadTemplateTest&, const QString&)> make;
        const char* reason;  // after the path, or the whole sentence's end
    };
    const Case cases[] = {
        {"zero length", [](BadTemplateTest&, const QString& p) { WriteBytes(p, QByteArray()); },
         ": it is empty."},
        {"4 KB of random bytes", [](BadTemplateTest&, const QString& p) { WriteBytes(p, RandomBytes(4096, 171)); },
         ": it is not a Kalorvane database file."},
        {"a text file", [](BadTemplateTest&, const QString& p) { WriteBytes(p, "Food,Energy\nApple,218\n"); },
         ": it is not a Kalorvane database file."},
        {"an empty zip archive",
         [](BadTemplateTest&, const QString& p) { WriteBytes(p, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')); },
         ": it is not a Kalorvane database file."},
        {"the template compressed",
         [](BadTemplateTest& t, const QString& p) {
             WriteBytes(p, QByteArray("\x1f\x8b", 2) + qCompress(TestSupport::FileBytes(t.StandardTemplate())));
         },
         ": it is not a Kalorvane database file."},
        {"a PDF document", [](BadTemplateTest&, const QString& p) { WriteBytes(p, "%PDF-1.4\n%\xe2\xe3\n1 0 obj\n"); },
         ": it is not a Kalorvane database file."},
        {"UTF-16 text", [](BadTemplateTest&, const QString& p) { WriteBytes(p, QByteArray("\xff\xfe" "F\0o\0o\0d\0", 10)); },
         ": it is not a Kalorvane database file."},
        {"an Access file made by another program",
         [](BadTemplateTest&, const QString& p) {
             WriteBytes(p, QByteArray("\0\x01\0\0Standard Jet DB\0", 20) + RandomBytes(2028, 7));
         },
         ": it is an Access database made by another program."},
        {"the database header alone",
         [](BadTemplateTest& t, const QString& p) { t.CutCopy(p, 100); }, " is damaged and cannot be used: "},
        {"cut short after its first page",
         [](BadTemplateTest& t, const QString& p) { t.CutCopy(p, 4096); }, " is damaged and cannot be used: "},
        {"cut short in the middle",
         [templateSize](BadTemplateTest& t, const QString& p) { t.CutCopy(p, templateSize / 2); },
         " is damaged and cannot be used: "},
        {"a damaged table page",
         [](BadTemplateTest& t, const QString& p) {
             ASSERT_TRUE(QFile::copy(t.StandardTemplate(), p));
             QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
             TestSupport::DamageFirstPage(p, QStringLiteral("Documents"));
         },
         " is damaged and cannot be used: "},
        {"another program's SQLite file",
         [](BadTemplateTest&, const QString& p) {
             RunSql(p, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'x');");
         },
         ": it lacks the tables or rows of a Kalorvane food database."},
        {"an empty SQLite database", [](BadTemplateTest&, const QString& p) { RunSql(p, "PRAGMA user_version = 1;"); },
         ": it lacks the tables or rows of a Kalorvane food database."},
        {"a food database without its food items' table",
         [](BadTemplateTest& t, const QString& p) { t.ChangedCopy(p, "DROP TABLE DocFoods;"); },
         ": it lacks the tables or rows of a Kalorvane food database."},
        {"no Properties row",
         [](BadTemplateTest& t, const QString& p) { t.ChangedCopy(p, "DELETE FROM Properties;"); },
         ": it lacks the tables or rows of a Kalorvane food database."},
        {"no templates folder in its Properties",
         [](BadTemplateTest& t, const QString& p) { t.CopyWithProperties(p, QStringLiteral("TemplatesFolder = NULL")); },
         ": it lacks the tables or rows of a Kalorvane food database."},
        {"no root folder",
         [](BadTemplateTest& t, const QString& p) { t.ChangedCopy(p, "DELETE FROM Folders WHERE ID = -1;"); },
         ": it lacks the tables or rows of a Kalorvane food database."},
        {"no version",
         [](BadTemplateTest& t, const QString& p) { t.CopyWithProperties(p, QStringLiteral("DBVersion = NULL")); },
         ": it lacks the tables or rows of a Kalorvane food database."},
        {"a later version of the program's",
         [](BadTemplateTest& t, const QString& p) { t.CopyWithProperties(p, QStringLiteral("DBVersion = 99")); },
         " was created by a more recent version of Kalorvane, which this version cannot use."},
        {"a folder", [](BadTemplateTest&, const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); },
         " is a folder, not a plain file."},
        {"a named pipe",
         [](BadTemplateTest&, const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         " is a named pipe, not a plain file."},
        {"a link to a device",
         [](BadTemplateTest&, const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); },
         " is a device, not a plain file."},
        {"a link to nothing",
         [](BadTemplateTest&, const QString& p) {
             ASSERT_TRUE(QFile::link(p + QStringLiteral(".gone"), p));
         },
         " does not exist."},
    };
    ASSERT_EQ(std::size(cases), 24U);
    const QString work = TestSupport::NewTestFolder(QStringLiteral("bad-templates"));
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = work + QStringLiteral("/case-") + QString::number(++index);
        QDir().mkpath(folder);
        const QString picked = folder + QStringLiteral("/Picked.kvt");
        ASSERT_NO_FATAL_FAILURE(c.make(*this, picked));
        const bool plain = QFileInfo(picked).isFile();
        const QByteArray bytes = plain ? TestSupport::FileBytes(picked) : QByteArray();
        const QStringList filesBefore = FilesUnder(folder);

        messages.Clear();
        // What is no plain file is refused by the file dialog itself, which
        // leaves the chooser open for another choice: the user cancels it.
        TestSupport::WhenShown<GetDBDlg>([](GetDBDlg& chooser) {
            QTest::mouseClick(chooser.FindTemplateCmd(), Qt::LeftButton);
            if (chooser.isVisible())
                QTest::mouseClick(chooser.CancelCmd(), Qt::LeftButton);
        });
        dialogs.Answer(picked);
        Trigger(QStringLiteral("NewDBCmd"));

        EXPECT_EQ(dialogs.PendingAnswers(), 0) << "the template was asked for";
        EXPECT_EQ(dialogs.Last().title, QStringLiteral("Other Database Template")) << "and no new file's name";
        ASSERT_EQ(messages.Count(), 1);
        const QString told = TestSupport::Unwrapped(messages.Last().text).simplified();
        EXPECT_TRUE(told.contains(QLatin1String(c.reason))) << told.toStdString();
        EXPECT_TRUE(told.contains(picked)) << told.toStdString();
        EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        EXPECT_EQ(WER::CrashLogPath(), QString());
        EXPECT_EQ(FilesUnder(folder), filesBefore) << "nothing left beside it";
        if (plain)
            EXPECT_EQ(TestSupport::FileBytes(picked), bytes) << "the picked file as it was";
        EXPECT_EQ(window->DB()->databasepath(), sample) << "the window goes on with its database";
        EXPECT_FALSE(window->DB()->iserror());
    }
    // A sound template picked the same way still makes a database.
    const QString made = work + QStringLiteral("/Made.kvb");
    messages.Clear();
    TestSupport::WhenShown<GetDBDlg>([](GetDBDlg& chooser) {
        QTest::mouseClick(chooser.FindTemplateCmd(), Qt::LeftButton);
    });
    dialogs.Answer(StandardTemplate());
    dialogs.Answer(made);
    Trigger(QStringLiteral("NewDBCmd"));
    EXPECT_EQ(messages.Count(), 0) << messages.Last().text.toStdString();
    EXPECT_EQ(window->DB()->databasepath(), made);
}

// The same check, in one place, for a template another program holds
// exclusively while it is picked: it cannot be read, so it is refused.
TEST_F(BadTemplateTest, ATemplateAnotherProgramHoldsIsRefusedAndLeftAsItWas)
{
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("held-template"));
    const QString picked = folder + QStringLiteral("/Held.kvt");
    ASSERT_TRUE(QFile::copy(StandardTemplate(), picked));
    QFile::setPermissions(picked, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(picked).constData(), &holder, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    TestSupport::WhenShown<GetDBDlg>([](GetDBDlg& chooser) {
        QTest::mouseClick(chooser.FindTemplateCmd(), Qt::LeftButton);
    });
    dialogs.Answer(picked);
    Trigger(QStringLiteral("NewDBCmd"));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_EQ(messages.Count(), 1);
    const QString told = TestSupport::Unwrapped(messages.Last().text).simplified();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The template ") + picked + QStringLiteral(" cannot be read: ")))
        << told.toStdString();
    EXPECT_FALSE(WER::Terminating());
    EXPECT_EQ(FilesUnder(folder), QStringList{QStringLiteral("Held.kvt")});
    EXPECT_EQ(window->DB()->databasepath(), sample);
}

}  // namespace BadTemplateTests
