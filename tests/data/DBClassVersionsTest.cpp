// Schema versions and application editions of food database files.

#include "FoodDatabaseTest.h"

#include "core/FatalAssertion.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

namespace {

class DBClassVersionsTest : public FoodDatabaseTest {};

TEST_F(DBClassVersionsTest, VersionRulesByEdition)
{
    struct Case {
        const char* why;
        int edition;
        int version;
        bool current;
        bool newer;
    };
    // A version equal to the edition's current one is current and a higher one is newer. A lower
    // one is neither, and that pair of false answers is what marks a file for upgrade.
    for (const Case c : {Case{"edition 3 at 20 is current", 3, 20, true, false},
                         Case{"edition 4 at 20 is newer than supported", 4, 20, false, true},
                         Case{"edition 0 at 19 is current", 0, 19, true, false},
                         Case{"edition 3 at 19 is upgraded", 3, 19, false, false},
                         Case{"edition 3 at 21 is newer", 3, 21, false, true}}) {
        SCOPED_TRACE(c.why);
        DBClass file;
        // Each case starts from the same edition 4 copy; only the edition and version written into
        // it differ, so the answers must come from those two values.
        Connect(file, Copy(4, EditionAndVersion(c.edition, c.version)));
        EXPECT_EQ(file.IsCurrentSchemaVersion(), c.current);
        EXPECT_EQ(file.IsNewerSchemaVersion(), c.newer);
        EXPECT_EQ(file.ReadSchemaVersion(), c.version);
        // The current version depends on the edition in the file: 20 for edition 3, 19 for the
        // others here. That is why 20 is current in the first case and too new in the second.
        EXPECT_EQ(file.CurrentSchemaVersion(), c.edition == 3 ? 20 : 19);
        file.CloseDB();
    }
}

TEST_F(DBClassVersionsTest, EditionOfAFile)
{
    // The edition is asked by path, with no connection opened on db beforehand.
    EXPECT_EQ(db.DatabaseApplicationEdition2(Copy(4, [](MyDatabase& file) {
                  file.Execute(QStringLiteral("UPDATE Properties SET StatusID=-1"));
              })),
              0)
        << "a negative StatusId reads 0";
    EXPECT_EQ(db.DatabaseApplicationEdition2(Copy(4, [](MyDatabase& file) {
                  file.TableDefs()[QStringLiteral("Properties")].Fields().Delete(QStringLiteral("StatusID"));
              })),
              0)
        << "no column reads 0";
    EXPECT_EQ(db.DatabaseApplicationEdition2(Copy(3)), 3);
}

TEST_F(DBClassVersionsTest, VersionFourFileKeepsItsVersionInID)
{
    // A file of version 4: the version in Properties.ID, pinned by its rule.
    const QString path = Copy(4, [](MyDatabase& file) {
        MyTableDef properties = file.TableDefs()[QStringLiteral("Properties")];
        // The index is deleted first because DAO refuses to delete a field that an index still
        // uses.
        properties.Indexes().Delete(QStringLiteral("PrimaryKey"));
        properties.Fields().Delete(QStringLiteral("DBVersion"));
        MyField id = properties.CreateField(QStringLiteral("ID"), DaoType::Integer);
        properties.Fields().Append(id);
        // The row gets its 4 before the rule "=4" is set, so the rule never meets a row that
        // breaks it.
        file.Execute(QStringLiteral("UPDATE Properties SET ID=4"));
        file.TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("ID")].SetValidationRule(
            QStringLiteral("=4"));
    });
    EXPECT_EQ(db.DBVersion2(path), 4);
    // Also true for a file at version 4, so the answer is not limited to the two versions in the
    // name.
    EXPECT_TRUE(db.IsVersion2Or3Database(path));
    Connect(db, path);
    EXPECT_TRUE(db.IsBelowVersion6());
    // With no DBVersion column the version is written to ID. The rule "=4" would refuse a 5, so
    // the rule has to change together with the value.
    db.WriteSchemaVersion(*db.DB(), 5);
    EXPECT_EQ(db.ReadSchemaVersion(), 5);
    EXPECT_EQ(db.DB()->TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("ID")].ValidationRule(),
              QStringLiteral("=5"));
    // The rule now reads "=5", so a plain UPDATE to 6 is refused and the version stays 5.
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.Execute(QStringLiteral("UPDATE Properties SET Id=6;")); }),
              DaoErr::ValidationRule)
        << "the rule pins the written version";
    EXPECT_EQ(db.ReadSchemaVersion(), 5);
}

TEST_F(DBClassVersionsTest, WriteSchemaVersionMovesTheRuleWithTheVersion)
{
    OpenCopy(4);
    // The same holds for a file that has DBVersion. Going from 19 to 20 makes this edition 4 file
    // newer than supported, since its edition stops at 19.
    db.WriteSchemaVersion(*db.DB(), 20);
    EXPECT_EQ(db.ReadSchemaVersion(), 20);
    EXPECT_EQ(db.DB()->TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("DBVersion")].ValidationRule(),
              QStringLiteral("=20"));
    EXPECT_TRUE(db.IsNewerSchemaVersion());
}

TEST_F(DBClassVersionsTest, ConnectionKindAndTemplate)
{
    OpenCopy(4);
    EXPECT_TRUE(db.IsAccessDatabase());
    EXPECT_FALSE(db.IsSQLServerDatabase());
    EXPECT_FALSE(db.IsSqlServerCompactDatabase());
    EXPECT_FALSE(db.IsWebDatabase());
    EXPECT_TRUE(db.CanCompactDatabase());
    EXPECT_TRUE(db.CanBackupDatabase());
    EXPECT_FALSE(db.istemplate());
    EXPECT_FALSE(db.IncompatibleBetaVersion());
    EXPECT_FALSE(db.IsBelowVersion7());
    EXPECT_EQ(db.version(), 19);
    EXPECT_TRUE(db.CanImportFromVersion());
    db.CloseDB();
    // The kind is taken from the live connection, so after CloseDB the question raises error 91
    // instead of answering false.
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.IsAccessDatabase(); }), 91) << "asked with no connection";

    DBClass templateFile;
    // The contents are left unchanged, so the file name is what makes this copy a template. Its
    // mixed-case extension shows that case does not matter.
    ASSERT_TRUE(templateFile.OpenDB2(Copy(4, {}, QStringLiteral("Standard.KvT"))));
    EXPECT_TRUE(templateFile.istemplate());
    templateFile.CloseDB();
}

TEST_F(DBClassVersionsTest, ConnectionStringOnlyWhileClosed)
{
    // While closed, any text is accepted and read back as given. Once a file is open, the same
    // call ends in a fatal assertion, because the string would no longer describe the connection
    // in use.
    db.SetConnectionString(QStringLiteral("x"));
    EXPECT_EQ(db.ConnectionString(), QStringLiteral("x"));
    OpenCopy(4);
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.SetConnectionString(QStringLiteral("y")); }),
              QStringLiteral("DBC4872387"));
}

TEST_F(DBClassVersionsTest, MembersNothingCalls)
{
    OpenCopy(4);
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.IsNonReplicableDatabase(*db.DB()); }),
              QStringLiteral("DBC98981"))
        << "files of this program are never replicated";
    // endsWith compares case here, so the path has to come back in lower case and with forward
    // slashes.
    EXPECT_TRUE(db.StandardTemplatePath().endsWith(QStringLiteral("/australia - standard.kvt")));
}

}  // namespace
