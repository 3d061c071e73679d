// The connection of the food database: files, server database copies,
// web addresses, and the name and folder of a database.

#include "FoodDatabaseTest.h"

#include "core/FatalAssertion.h"
#include "core/GlobalX.h"
#include "db/DaoErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

namespace {

// Opens, names, closes and refuses databases through the fixture's db object, then compares the
// results with the messages it showed. Tests that need a working database open a fresh Copy(4),
// while those that need a file the engine or the server check must refuse write one with TextFile.
// A failed open is looked at from several sides: the success result, the error state kept in the
// object, and the one message shown. Messages add up within a test, so a test that makes several
// attempts clears them in between.
class DBClassConnectionTest : public FoodDatabaseTest
{
protected:
    // A file of the given name holding text, not a database.
    static QString TextFile(const QString& name)
    {
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/connection");
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("This is a letter, not a food database.\n");
        // The file object closes as it goes out of scope, so the text is on disk before the caller
        // opens the path.
        return file.fileName();
    }
};

const QString kServerMessage = QStringLiteral("Unable to open database. Kalorvane Server Extensions are not "
                                              "installed or there is a configuration error.");

TEST_F(DBClassConnectionTest, FileThatIsNotADatabase)
{
    // The .kvb ending sends the path down the file road, so the refusal comes from the content and
    // not from the name.
    const QString path = TextFile(QStringLiteral("letter.kvb"));
    // No repair is offered for a file that is no database at all.
    EXPECT_FALSE(db.OpenDB2(path));
    EXPECT_TRUE(db.iserror());
    EXPECT_EQ(db.OpenErrorNumber(), DaoErr::NotRecognised);
    // Must stop the test here on failure: Last() below needs a message to return.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(db.OpenErrorText(), QStringLiteral("The file ") + path + QStringLiteral(" is not a Kalorvane database."));
    EXPECT_EQ(Plain(messages.Last().mainInstruction), QStringLiteral("Unable to open ") + path + QStringLiteral("."));
    EXPECT_EQ(Plain(messages.Last().explanation), db.OpenErrorText())
        << "after a blank line: the layer's text, not its number";
    EXPECT_FALSE(db.OpenErrorText().isEmpty());
    EXPECT_FALSE(db.DB());

    // Number and text are taken before the second open, so the comparisons below are with the
    // first failure. After that open succeeds iserror() is still true, so the return value of
    // OpenDB2 tells whether the latest open worked, and iserror() does not.
    const QString number = QString::number(db.OpenErrorNumber());
    const QString text = db.OpenErrorText();
    ASSERT_TRUE(db.OpenDB2(Copy(4))) << "the same object opens a good file";
    EXPECT_EQ(QString::number(db.OpenErrorNumber()), number) << "the failure is kept";
    EXPECT_EQ(db.OpenErrorText(), text);
    EXPECT_TRUE(db.iserror());
}

TEST_F(DBClassConnectionTest, ServerDatabaseCopies)
{
    struct Case {
        const char* path;
        bool server;
    };
    // The ending is matched in any mix of case (.KVZ, .Kvz), and a kvserver:: path counts without
    // any ending.
    for (const Case c : {Case{"/data/Foods.KVZ", true}, Case{"x.info", true}, Case{"x.Kvz", true},
                         Case{"kvserver::Srv.Foods", true}, Case{"x.kvb", false}, Case{"/data/Foods.mdb", false}})
        EXPECT_EQ(DBClass::IsServerDatabaseCopy(QString::fromUtf8(c.path)), c.server) << c.path;
}

TEST_F(DBClassConnectionTest, ServerCopyShowsOneMessageAndOpensNothing)
{
    for (const QString& name : {QStringLiteral("Foods.KVZ"), QStringLiteral("x.info")}) {
        SCOPED_TRACE(name.toStdString());
        messages.Clear();
        const QString path = TextFile(name);
        // Starts as true, so a refusal that forgot to set it would show up.
        bool success = true;
        db.OpenConnection(path, success, false, false);
        EXPECT_FALSE(success);
        EXPECT_FALSE(db.DB());
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(Plain(messages.Last().mainInstruction), kServerMessage);
        EXPECT_EQ(db.OpenErrorNumber(), 0) << "not the engine's failure";
    }
    // The same refusal through OpenDB2, with a server path that has no file behind it; here the
    // object also reports an error.
    messages.Clear();
    EXPECT_FALSE(db.OpenDB2(QStringLiteral("kvserver::Srv.Foods")));
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_TRUE(db.iserror());
}

TEST_F(DBClassConnectionTest, KvbFileTakesTheFileRoad)
{
    const QString path = Copy(4, {}, QStringLiteral("x.kvb"));
    bool success = false;
    db.OpenConnection(path, success, false, false);
    EXPECT_TRUE(success);
    EXPECT_TRUE(db.DB());
    EXPECT_EQ(messages.Count(), 0);
    // Holds just while the database is open: CloseDB empties LocalPath, so a caller that needs it
    // must read it first.
    EXPECT_EQ(db.LocalPath(), db.DB()->name());
    db.CloseDB();
    EXPECT_EQ(db.LocalPath(), QString());
}

TEST_F(DBClassConnectionTest, WebAddressIsRefusedByName)
{
    const QString url = QStringLiteral("https://example.org/Foods");
    EXPECT_FALSE(db.OpenDB2(url));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(Plain(messages.Last().text).contains(url));
    EXPECT_FALSE(db.DB());
}

TEST_F(DBClassConnectionTest, CreatingAServerDatabaseIsRefused)
{
    // A marker value: the refusal must leave the caller's file name alone as well as set success
    // to false.
    QString fn = QStringLiteral("unchanged");
    bool success = true;
    db.CreateKVZDatabase(fn, success);
    EXPECT_FALSE(success);
    EXPECT_EQ(fn, QStringLiteral("unchanged"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Plain(messages.Last().mainInstruction),
              QStringLiteral("Unable to create database. Kalorvane Server Extensions are not installed or there "
                             "is a configuration error."));
}

TEST_F(DBClassConnectionTest, NamesAndLocations)
{
    struct Case {
        const char* path;
        const char* name;
        const char* location;
    };
    // The server path gives up its prefix and splits at the dot, "Srv.Foods" into location Srv and
    // name Foods. A file loses its folder and its ending, .KVB in capitals too, and a web address
    // is its own name, uncut.
    for (const Case c : {Case{"kvserver::Srv.Foods", "Foods", "Srv"}, Case{"/data/My Foods.KVB", "My Foods", "/data"},
                         Case{"https://example.org/x", "https://example.org/x", "https://example.org"}}) {
        EXPECT_EQ(DBClass::DatabaseNameOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
        if (QByteArray(c.path).startsWith("http"))
            continue;
        EXPECT_EQ(DBClass::DatabaseLocationOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.location)) << c.path;
    }
    const QString path = Copy(4, {}, QStringLiteral("Kitchen.kvb"));
    ASSERT_TRUE(db.OpenDB2(path));
    EXPECT_EQ(db.DatabaseName(), QStringLiteral("Kitchen"));
    EXPECT_EQ(db.DatabaseLocation(), QFileInfo(path).absolutePath());
}

TEST_F(DBClassConnectionTest, ServerCopyFlags)
{
    EXPECT_FALSE(db.IsModified());
    // Set before the first open, so the check after OpenCopy shows that opening does not reset it,
    // unlike the revert flag below.
    db.SetModified(true);
    OpenCopy(4);
    EXPECT_TRUE(db.IsModified()) << "kept across opens of the same object";
    db.SetIsRevertToServerVersionOnClose(true);
    db.CloseDB();
    bool success = false;
    // databasepath() still gives the path after CloseDB, which is what makes this second open
    // possible.
    db.OpenConnection(db.databasepath(), success, false, false);
    EXPECT_TRUE(success);
    EXPECT_FALSE(db.IsRevertToServerVersionOnClose()) << "every open clears it";
    EXPECT_EQ(db.LogInfo(), QString());
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.IsExtensionsOkay(); }), QStringLiteral("DBC873487"));
}

TEST_F(DBClassConnectionTest, CheckConnectionReturnsWhileTheFileIsThere)
{
    OpenCopy(4);
    // There is no result to check: the test passes when the call comes back and has shown nothing.
    db.CheckConnection();
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBClassConnectionTest, RevertToServerVersionOpensTheDatabaseAgain)
{
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.RevertToServerVersion(nullptr); }),
              QStringLiteral("DBC823721873"));
    OpenCopy(4);
    // Just its address is used, as a window that is not null; the null one above ends in the
    // assertion.
    const int window = 1;
    db.RevertToServerVersion(&window);
    EXPECT_TRUE(db.DB());
    EXPECT_FALSE(db.IsRevertToServerVersionOnClose());
}

}  // namespace
