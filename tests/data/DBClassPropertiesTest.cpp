// The Properties row of the open food database, its kind and file generation.

#include "FoodDatabaseTest.h"

#include "core/FatalAssertion.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "db/DaoTypes.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

#include <QDir>
#include <QFile>

namespace {

// The tests check what DBClass reads from the Properties row, what it writes there and which
// values it keeps. To tell a kept value from one read at each call, they change the row with plain
// SQL behind the object's back and ask again. PropertiesValue reads the column through a
// recordset, so a setter is checked against the table and not against its own memory. Files are
// shaped beforehand by a callback that runs on a template copy; Status makes one that sets
// StatusID, for instance. Refused calls are recognised by the tag of the failed assertion.
class DBClassPropertiesTest : public FoodDatabaseTest
{
protected:
    QVariant PropertiesValue(const QString& column)
    {
        const auto rs = db.OpenRecordset(QStringLiteral("Properties"), 4);
        const QVariant value = rs->FValue(column);
        rs->CloseRS();
        return value;
    }
    static std::function<void(MyDatabase&)> Status(int status)
    {
        // Captured by value, because the returned function is run after this call has ended.
        return [status](MyDatabase& file) { file.Execute(QStringLiteral("UPDATE Properties SET StatusID=?"), QVariantList{status}); };
    }
};

TEST_F(DBClassPropertiesTest, ValuesKeptFromTheOpen)
{
    OpenCopy(4);
    EXPECT_EQ(db.DeletedItemsFolderID(), 2);
    EXPECT_EQ(db.templatesfolderid(), 3);
    EXPECT_EQ(db.StartUpTemplateID(), 2);
    EXPECT_TRUE(db.IsAllowSelectionFromDatabase());
    EXPECT_TRUE(db.IsAllowSelectionFromDataSources());
    EXPECT_EQ(db.ReferenceFileName(), QStringLiteral("IOM-DRI.KVX"));
}

TEST_F(DBClassPropertiesTest, PublishIdOfANullColumnAndAfterAWrite)
{
    OpenCopy(4);
    // The setter refuses 0, so -1 cannot be mistaken for an id that was written.
    EXPECT_EQ(db.PublishID(), -1) << "Null reads -1";
    EXPECT_FALSE(db.IsPublishedDatabase());
    db.SetPublishID(17);
    EXPECT_EQ(db.PublishID(), 17);
    EXPECT_TRUE(db.IsPublishedDatabase());
    // One call writes two columns: the id and the IsPublished flag that goes with it.
    EXPECT_EQ(PropertiesValue(QStringLiteral("PublishID")).toInt(), 17);
    EXPECT_TRUE(PropertiesValue(QStringLiteral("IsPublished")).toBool());
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.SetPublishID(0); }), QStringLiteral("DBC21738273"));
}

TEST_F(DBClassPropertiesTest, FailedPublishWriteKeepsTheOldId)
{
    // The rule makes the engine refuse 200, so the write fails after the call has begun.
    OpenCopy(4, [](MyDatabase& file) {
        file.TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("PublishID")].SetValidationRule(
            QStringLiteral("<100"));
    });
    EXPECT_NE(TestSupport::ErrorOf([&] { db.SetPublishID(200); }), 0);
    // The object may take over the new id only once the row has been written; otherwise it would
    // report 200 while the file holds Null.
    EXPECT_EQ(db.PublishID(), -1) << "the row was not written";
    EXPECT_FALSE(db.IsPublishedDatabase());
}

TEST_F(DBClassPropertiesTest, ValuesReadAtEachCall)
{
    OpenCopy(4);
    EXPECT_TRUE(db.PublishRevision().isNull());
    EXPECT_FALSE(db.IsCreateLocalDocsFromFoods()) << "Null reads False";
    EXPECT_EQ(db.DefaultLocalDocsFolder(), -1) << "Null reads -1";
    EXPECT_EQ(db.DefaultLocalDocsTemplate(), -1);
    // Written past the object. The new values show at the next calls without a reopen, so none of
    // the four is kept.
    db.Execute(QStringLiteral("UPDATE Properties SET PublishRevision=4, IsCreateLocalDocsFromFoods=True, "
                              "DefaultLocalDocFolder=7, DefaultLocalDocTemplate=1"));
    EXPECT_EQ(db.PublishRevision().toInt(), 4);
    EXPECT_TRUE(db.IsCreateLocalDocsFromFoods());
    EXPECT_EQ(db.DefaultLocalDocsFolder(), 7);
    EXPECT_EQ(db.DefaultLocalDocsTemplate(), 1);
}

TEST_F(DBClassPropertiesTest, SenderEmailAddressIsCutToTheColumn)
{
    OpenCopy(4);
    // 63 characters go in, 60 letters and 3 spaces, and the first 50 letters are stored; the rest
    // is cut without an error.
    db.SetxSenderEmailAddress(QString(60, QLatin1Char('a')) + QStringLiteral("   "));
    EXPECT_EQ(PropertiesValue(QStringLiteral("SenderEmailAddress")).toString(), QString(50, QLatin1Char('a')));
    // An empty address becomes Null, not an empty text.
    db.SetxSenderEmailAddress(QString());
    EXPECT_TRUE(PropertiesValue(QStringLiteral("SenderEmailAddress")).isNull());
}

TEST_F(DBClassPropertiesTest, ReadOnlyAndEnd)
{
    // With no connection the answer is true, so code that asks before writing holds back.
    EXPECT_TRUE(db.IsReadOnly()) << "no database open";
    OpenCopy(4);
    EXPECT_FALSE(db.IsReadOnly());
    db.EmptyCache();
    bool ok = false;
    db.CheckDocumentDataSourceRevisions(ok);
    EXPECT_TRUE(ok);
    db.Terminate();
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_FALSE(db.DB());
    // ok is still true from the call above, so false here shows that the call sets it when no
    // database is open.
    db.CheckDocumentDataSourceRevisions(ok);
    EXPECT_FALSE(ok);
}

TEST_F(DBClassPropertiesTest, DescriptionOfAFileNotOpen)
{
    // Description opens the file itself and needs db to have no connection, so the copies are made
    // but not opened through db until the last step.
    const QString described = Copy(4, [](MyDatabase& file) {
        file.Execute(QStringLiteral("UPDATE Properties SET Description='Kitchen foods'"));
    });
    EXPECT_EQ(db.Description(described), QStringLiteral("Kitchen foods"));
    // A missing column counts as an empty description, whereas a missing row or table, below,
    // gives an explanation.
    const QString withoutColumn = Copy(4, [](MyDatabase& file) {
        file.TableDefs()[QStringLiteral("Properties")].Fields().Delete(QStringLiteral("Description"));
    });
    EXPECT_EQ(db.Description(withoutColumn), QString());
    // Files that are databases but not of ours are told as unreadable, at once.
    const QString withoutRow = Copy(4, [](MyDatabase& file) { file.Execute(QStringLiteral("DELETE FROM Properties")); });
    EXPECT_EQ(db.Description(withoutRow), QStringLiteral("Unable to read description: the file's Properties table is empty."));
    const QString withoutTable =
        Copy(4, [](MyDatabase& file) { file.Execute(QStringLiteral("DROP TABLE Properties")); });
    // Cleared so that the count of 0 belongs to the next call: the trouble is told in the returned
    // text and in no message box.
    messages.Clear();
    EXPECT_EQ(db.Description(withoutTable), QStringLiteral("Unable to read description: the file has no Properties table."));
    EXPECT_EQ(messages.Count(), 0);

    const QString folder = TestSupport::TempFolder() + QStringLiteral("/description");
    QDir().mkpath(folder);
    QFile letter(folder + QStringLiteral("/letter.kvb"));
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    letter.write("not a database");
    // Closed so that the text is on disk before the engine tries to open the file.
    letter.close();
    EXPECT_FALSE(db.DB());
    const QString text = db.Description(letter.fileName());
    // The reason is the engine's last error, so it is compared before anything else is opened. The
    // size check after it makes sure that there is a reason at all.
    EXPECT_EQ(text, QStringLiteral("Unable to read description: ") + DAODBEngine::LastErrorDescription());
    EXPECT_GT(text.size(), QStringLiteral("Unable to read description: ").size());

    OpenCopy(4);
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.Description(described); }), QStringLiteral("DBC87483"));
}

TEST_F(DBClassPropertiesTest, KindNumbers)
{
    struct Case {
        const char* why;
        int status;
        int kind;
    };
    // -3 is raised to 0, while 7 is passed on as it is, although none of the four tests for a kind
    // is true for it.
    for (const Case c : {Case{"negative reads 0", -3, 0}, Case{"other kinds pass through", 7, 7},
                         Case{"Menuvale", 1, 1}, Case{"labelling", 3, 3}, Case{"brands", 4, 4}}) {
        SCOPED_TRACE(c.why);
        // A separate object for each case, because a kind once read is kept and could hide that of
        // the next file.
        DBClass file;
        Connect(file, Copy(4, Status(c.status)));
        EXPECT_EQ(file.DatabaseApplicationEdition(), c.kind);
        EXPECT_EQ(file.IsMenuvaleDatabase(), c.kind == 1);
        EXPECT_EQ(file.IsKind2Database(), c.kind == 2);
        EXPECT_EQ(file.IsKind3Database(), c.kind == 3);
        EXPECT_EQ(file.IsKind4Database(), c.kind == 4);
        file.CloseDB();
    }
}

TEST_F(DBClassPropertiesTest, KindIsKeptOnceReadAndWrittenAtOnce)
{
    OpenCopy(3);
    EXPECT_EQ(db.DatabaseApplicationEdition(), 3);
    db.Execute(QStringLiteral("UPDATE Properties SET StatusID=2"));
    EXPECT_EQ(db.DatabaseApplicationEdition(), 3) << "another route is not seen until the next open";
    // The setter changes both the row and the kept value, so the new kind is seen at once, unlike
    // the change by SQL above.
    db.SetDatabaseApplicationEdition(4);
    EXPECT_EQ(db.DatabaseApplicationEdition(), 4);
    EXPECT_EQ(PropertiesValue(QStringLiteral("StatusID")).toInt(), 4);
    // 0 is what a file without a kind reads as, and it is refused as a kind to write.
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.SetDatabaseApplicationEdition(0); }),
              QStringLiteral("DBC87848432"));
}

TEST_F(DBClassPropertiesTest, KindWithoutTheColumnIsReadAgainEachTime)
{
    ConnectCopy(4, [](MyDatabase& file) {
        file.TableDefs()[QStringLiteral("Properties")].Fields().Delete(QStringLiteral("StatusID"));
    });
    // Without the column the kind reads 0. That 0 is not kept, since the column may be added while
    // the file is open, as happens next.
    EXPECT_EQ(db.DatabaseApplicationEdition(), 0);
    EXPECT_FALSE(db.IsKind4Database());
    db.DB()->TableDefs()[QStringLiteral("Properties")].Fields().Append(
        db.DB()->TableDefs()[QStringLiteral("Properties")].CreateField(QStringLiteral("StatusID"), DaoType::Integer));
    db.Execute(QStringLiteral("UPDATE Properties SET StatusID=4"));
    EXPECT_EQ(db.DatabaseApplicationEdition(), 4) << "a kept 0 is not trusted";
}

TEST_F(DBClassPropertiesTest, StudyDatabasesOnlyWithExtendedFeatures)
{
    // The name matches, but the switch is off, so the answer is false.
    EXPECT_FALSE(db.IsVollarn(QStringLiteral("/data/Vollarn 2019.kvb")));
    SwitchSet switches;
    switches.extendedFeatures = true;
    SwitchFlags::Set(switches);
    EXPECT_TRUE(db.IsVollarn(QStringLiteral("/data/Vollarn 2019.kvb")));
    // Upper and lower case make no difference, and the title may go on after the name, as in
    // carrow-b.
    EXPECT_TRUE(db.IsPastrel(QStringLiteral("PASTREL.kvb")));
    EXPECT_TRUE(db.IsCarrow(QStringLiteral("carrow-b.kvb")));
    EXPECT_FALSE(db.IsCarrow(QStringLiteral("/carrow/Foods.kvb"))) << "the file's title, not its folder";
}

TEST_F(DBClassPropertiesTest, DatabasePasswordComesFromTheSettings)
{
    EXPECT_EQ(db.DatabasePassword(), QString()) << "none built in";
    Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("DatabasePassword"), QStringLiteral("s3cret"));
    // Made after the setting is saved, so the password is found whether it is read at construction
    // or at the call.
    const DBClass withPassword;
    EXPECT_EQ(withPassword.DatabasePassword(), QStringLiteral("s3cret"));
}

TEST_F(DBClassPropertiesTest, FileGenerationOfOurFiles)
{
    OpenCopy(4);
    // This 4 is the version of the file format, not the edition passed to OpenCopy.
    EXPECT_EQ(db.AccessVersion(), 4) << "the access layer reports 4.0";
    EXPECT_FALSE(db.IsKV3Compatible());
}

}  // namespace
