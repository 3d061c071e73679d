// New databases stamped from a template, ServerURL, and the version-7
// message of older edition-4 databases.

#include "FoodDatabaseTest.h"

#include "core/FatalAssertion.h"
#include "core/GlobalX.h"
#include "db/MyRecordset.h"

#include <QDir>
#include <QFile>

namespace {

// These tests check how a food database file gets its version mark in the ServerURL column of
// Properties, and when the upgrade message appears. They work on copies of an edition's template,
// prepared by a callback that changes the file before the code under test sees it.
// SetAsNewDatabase and CreateNewDatabase take paths and leave "7-0" in the file, while
// ShowUpgradeMessageToVersion7 works on the open database and puts "7" into an unmarked edition 4
// file. Results are read through the open db, or through a separate connection once the file is
// closed. The text below is compared whole, CRLF line ends included.
const QString kMessage = QStringLiteral(
    "Kalorvane 7 has detected that this database was created using an\r\n"
    "earlier version of Kalorvane. This database does not use the latest\r\n"
    "Delvana and Pellora data sources now available in Kalorvane 7.\r\n"
    "\r\n"
    "To make use of these new data sources, after the database has\r\n"
    "been opened:\r\n"
    "\r\n"
    "1. Click File, then click Database Properties.\r\n"
    "2. Click Copy Properties From.\r\n"
    "3. Select the type of database to use.\r\n"
    "4. Click OK.\r\n"
    "5. Click OK to close the Database Properties dialog.\r\n"
    "\r\n"
    "Alternatively you can set specific data sources and nutrients by clicking\r\n"
    "on each tab in the Database Propertes dialog.\r\n"
    "\r\n"
    "If you want to keep working with your existing settings you do not\r\n"
    "need to make any changes.");

class NewDatabaseTest : public FoodDatabaseTest {
protected:
    // One Properties value of a closed file.
    static QVariant PropertiesValue(const QString& path, const QString& field)
    {
        // A connection apart from the fixture's db. Recordset and file are both closed before the
        // return, so the caller can open or replace the file next.
        auto file = DAODBEngine::OpenDatabase(path, false, true, false, true, true);
        const auto rs = file->OpenRecordset(QStringLiteral("SELECT * FROM Properties"));
        const QVariant value = rs->FValue(field);
        rs->CloseRS();
        file->CloseDB();
        return value;
    }
    static QByteArray Bytes(const QString& path)
    {
        // A file that cannot be opened reads as an empty array, just like an empty file.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList TemporaryFiles()
    {
        // Bare names, which are compared before and after a call, so files that lay there earlier
        // do not disturb the result.
        return QDir(GlobalX::GetTempFolder()).entryList(QStringList{QStringLiteral("rad*.tmp")}, QDir::Files);
    }
    // An edition's template copy with the data sources selected, a
    // ServerURL, and optionally a "Meal Plan" template.
    QString Database(int edition, const QList<int>& sources, const QVariant& serverUrl, bool mealPlan = false)
    {
        return Copy(edition, [&](MyDatabase& file) {
            // One selected row for each source: {1, 35} gives two.
            for (int id : sources)
                file.Execute(QStringLiteral("INSERT INTO SelectFromDataSources (DSId, DSName, IsSelected) VALUES (?, 'x', True)"),
                             QVariantList{id});
            // A null QVariant is bound as Null, which is how a case asks for an unmarked file.
            file.Execute(QStringLiteral("UPDATE Properties SET ServerURL=?"), QVariantList{serverUrl});
            // A database of an earlier version: the shipped template has a meal plan.
            file.Execute(QStringLiteral("DELETE FROM Documents WHERE Name='Meal Plan'"));
            // The row lies in folder 3, the templates folder, and names itself as its base
            // template (30 and 30). It goes in after the delete above, which would otherwise
            // remove it again.
            if (mealPlan)
                file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES "
                                            "(30, 'Meal Plan', 3, 30)"));
        });
    }
};

TEST_F(NewDatabaseTest, SetAsNewDatabaseStampsTheFile)
{
    // Both columns start with a value, so that clearing the one and overwriting the other can be
    // seen.
    const QString path = Copy(4, [](MyDatabase& file) {
        file.Execute(QStringLiteral("UPDATE Properties SET Description='Old', ServerURL='http://x'"));
    });
    db.SetAsNewDatabase(path);
    EXPECT_TRUE(PropertiesValue(path, QStringLiteral("Description")).isNull());
    EXPECT_EQ(PropertiesValue(path, QStringLiteral("ServerURL")), "7-0");

    // A new database counts as marked: no message, and the mark stays.
    ASSERT_TRUE(db.OpenDB2(path));
    // "7-0" is already a mark, so the call must neither show the message nor replace the mark by
    // "7".
    db.ShowUpgradeMessageToVersion7();
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(db.ServerURL(), "7-0");
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.SetAsNewDatabase(path); }), "DBC87483")
        << "only without a connection";
}

TEST_F(NewDatabaseTest, ServerUrlReadsAndWrites)
{
    OpenCopy(4);
    // The two trailing spaces are lost on the way; the address itself comes back unchanged.
    db.SetServerURL(QStringLiteral("http://server/foods  "));
    EXPECT_EQ(db.ServerURL(), "http://server/foods");
    // An empty address is stored as Null and reads back as "", so callers of ServerURL cannot tell
    // the two apart.
    db.SetServerURL(QString());
    EXPECT_EQ(db.ServerURL(), "");
    const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT ServerURL FROM Properties"));
    EXPECT_TRUE(rs->FValue(QStringLiteral("ServerURL")).isNull()) << "stored as Null";
    rs->CloseRS();
    db.CloseDB();
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.ServerURL(); }), "DBC87483");
}

TEST_F(NewDatabaseTest, CreateNewDatabaseFromATemplate)
{
    const QString templatePath = Copy(4);
    // Bytes and file list are taken before the create, to show afterwards that the template was
    // not touched and no temporary file was added.
    const QByteArray templateBytes = Bytes(templatePath);
    const QStringList temporaryBefore = TemporaryFiles();
    const QString path = TestSupport::NewFoodDatabasePath(QStringLiteral("dbclass"), QStringLiteral("New.kvb"));
    bool success = false;
    db.CreateNewDatabase(path, templatePath, success);
    EXPECT_TRUE(success);
    EXPECT_EQ(PropertiesValue(path, QStringLiteral("ServerURL")), "7-0");
    EXPECT_EQ(Bytes(templatePath), templateBytes);
    EXPECT_EQ(TemporaryFiles(), temporaryBefore) << "no temporary file left";
    // The first call left a file at this path, and a second create there is refused. success still
    // holds true from the first call, so false shows that the refused call set it.
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.CreateNewDatabase(path, templatePath, success); }),
              "DBC2637236");
    EXPECT_FALSE(success);
}

TEST_F(NewDatabaseTest, VersionSevenMessage)
{
    // shown tells whether the first call brings up the message, after what ServerURL holds once it
    // has returned.
    struct Case {
        const char* why;
        int edition;
        QList<int> sources;
        QVariant serverUrl;
        bool mealPlan;
        bool shown;
        QString after;
    };
    // The first three cases end with the mark "7" though only the first shows the message: source
    // 35 or a meal plan withholds the message, not the mark. Edition 3 keeps its own "abc".
    for (const Case& c : {
             Case{"edition 4 on data source 1 only, unmarked", 4, {1}, QVariant(), false, true, "7"},
             Case{"the new data source 35 also selected", 4, {1, 35}, QVariant(), false, false, "7"},
             Case{"a Meal Plan template", 4, {1}, QVariant(), true, false, "7"},
             Case{"edition 3 is left alone", 3, {1}, QStringLiteral("abc"), false, false, "abc"},
             Case{"7-0 counts as marked", 4, {1}, QStringLiteral("7-0"), false, false, "7-0"},
         }) {
        SCOPED_TRACE(c.why);
        // Without this the count would include the message of the case before.
        messages.Clear();
        ASSERT_TRUE(db.OpenDB2(Database(c.edition, c.sources, c.serverUrl, c.mealPlan)));
        db.ShowUpgradeMessageToVersion7();
        ASSERT_EQ(messages.Count(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(messages.Last().text, kMessage);
            EXPECT_EQ(messages.Last().buttons(), GlobalX::MsgStyle::OKOnly);
            EXPECT_EQ(messages.Last().icon(), 0);
            EXPECT_EQ(messages.Last().title, GlobalX::GetAppTitle());
        }
        EXPECT_EQ(db.ServerURL(), c.after);
        // Never again once marked.
        db.ShowUpgradeMessageToVersion7();
        // The count stays at 1 or 0, so the second call added nothing.
        EXPECT_EQ(messages.Count(), c.shown ? 1 : 0);
        db.CloseDB();
    }
}

}  // namespace
