// The food database templates the build writes, and the file checks over them.

#include "FoodDatabaseTest.h"

#include "db/DaoTypes.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

namespace {

class DBClassTemplatesTest : public FoodDatabaseTest {};

struct TemplateCase {
    int edition;
    int version;
};

TEST_F(DBClassTemplatesTest, EachTemplateIsACurrentFoodDatabase)
{
    for (const TemplateCase c : {TemplateCase{4, 19}, TemplateCase{3, 20}}) {
        SCOPED_TRACE(c.edition);
        const QString path = TestSupport::FoodDatabaseTemplatePath(c.edition);
        EXPECT_EQ(db.DBVersion2(path), c.version);
        EXPECT_EQ(db.DatabaseApplicationEdition2(path), c.edition);
        EXPECT_TRUE(db.IsKalorvaneDatabase(path)) << "the six required tables";
        DBClass open;
        ASSERT_TRUE(open.OpenDB2(Copy(c.edition)));
        EXPECT_TRUE(open.IsCurrentSchemaVersion());
        EXPECT_FALSE(open.IsNewerSchemaVersion());
        const auto properties = open.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM Properties"), 0);
        EXPECT_EQ(properties->FValue(QStringLiteral("n")).toInt(), 1) << "one Properties row";
        properties->CloseRS();
        const auto root = open.OpenRecordset(QStringLiteral("SELECT Name FROM Folders WHERE ID=-1"), 0);
        EXPECT_FALSE(root->IsEOF()) << "the root folder -1";
        root->CloseRS();
        const MyIndex key = open.DB()->TableDefs()[QStringLiteral("Documents")].Indexes()[QStringLiteral("PrimaryKey")];
        EXPECT_TRUE(key.ThisDAOIndex()->Primary());
        EXPECT_EQ(key.Fields(), QStringLiteral("+ID"));
        const MyField version =
            open.DB()->TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("DBVersion")];
        EXPECT_EQ(version.ValidationRule(), QStringLiteral("=") + QString::number(c.version));
        open.CloseDB();
    }
}

TEST_F(DBClassTemplatesTest, EditionsDifferInTheLabelDateAndOriginFields)
{
    for (const int edition : {3, 4}) {
        SCOPED_TRACE(edition);
        auto file = DAODBEngine::OpenDatabase(TestSupport::FoodDatabaseTemplatePath(edition), false, true);
        MyFields documents = file->TableDefs()[QStringLiteral("Documents")].Fields();
        EXPECT_EQ(documents.Exists(QStringLiteral("CountryOfOrigin")), edition == 3);
        EXPECT_EQ(documents.Exists(QStringLiteral("NetWeight")), edition == 3);
        EXPECT_EQ(documents.Exists(QStringLiteral("ShelfLifeDays")), edition == 3);
        EXPECT_EQ(documents.Exists(QStringLiteral("BestBeforeDays")), edition == 4);
        file->CloseDB();
    }
}

TEST_F(DBClassTemplatesTest, FieldsKeepTheirTypesSizesAndRequiredFlags)
{
    auto file = DAODBEngine::OpenDatabase(TestSupport::FoodDatabaseTemplatePath(4), false, true);
    MyFields properties = file->TableDefs()[QStringLiteral("Properties")].Fields();
    EXPECT_EQ(properties[QStringLiteral("SenderEmailAddress")].ftype(), DaoType::Text);
    EXPECT_EQ(properties[QStringLiteral("SenderEmailAddress")].Size(), 50);
    EXPECT_EQ(properties[QStringLiteral("StatusID")].ftype(), DaoType::Integer);
    EXPECT_EQ(properties[QStringLiteral("DBVersion")].ftype(), DaoType::Integer);
    EXPECT_EQ(properties[QStringLiteral("KVSCacheTimeStamp")].ftype(), DaoType::Date);
    EXPECT_EQ(properties[QStringLiteral("Description")].ftype(), DaoType::Memo);
    EXPECT_EQ(properties[QStringLiteral("DBGuid")].ftype(), DaoType::GUID);
    EXPECT_TRUE(properties[QStringLiteral("DeletedItemsfolder")].Required());
    EXPECT_FALSE(properties[QStringLiteral("PublishID")].Required());
    MyFields measures = file->TableDefs()[QStringLiteral("DocMeasures")].Fields();
    EXPECT_EQ(measures[QStringLiteral("Measure")].Size(), 255);
    EXPECT_EQ(file->TableDefs()[QStringLiteral("DocMeasures")].Indexes()[QStringLiteral("PrimaryKey")].Fields(),
              QStringLiteral("+Id;+Measure"));
    EXPECT_EQ(file->TableDefs()[QStringLiteral("DocNutrients")].Fields()[QStringLiteral("Status")].ftype(),
              DaoType::Byte);
    EXPECT_EQ(file->TableDefs()[QStringLiteral("NewPIFDocuments")].Indexes()[QStringLiteral("PrimaryKey")].Fields(),
              QStringLiteral("+SPDocLibURL;+SPDocId"));
    file->CloseDB();
}

TEST_F(DBClassTemplatesTest, CopyWithoutFoldersLacksTheRequiredTables)
{
    const QString path = Copy(4, [](MyDatabase& file) { file.Execute(QStringLiteral("DROP TABLE Folders")); });
    auto file = DAODBEngine::OpenDatabase(path);
    EXPECT_FALSE(db.HasRequiredTables(file.get()));
    file->CloseDB();
    EXPECT_FALSE(db.IsKalorvaneDatabase(path));
    EXPECT_FALSE(db.HasRequiredTables(nullptr)) << "no database, no assertion";
}

TEST_F(DBClassTemplatesTest, ValidDatabasePaths)
{
    struct Case {
        const char* path;
        bool valid;
    };
    const QString existing = Copy(4);
    for (const Case c : {Case{"kvserver::Srv.Foods", true}, Case{"https://example.org/foods", true}, Case{"", false},
                         Case{"/no/such/folder/Foods.kvb", false}}) {
        EXPECT_EQ(db.IsValidDatabasePath(QString::fromUtf8(c.path)), c.valid) << c.path;
    }
    EXPECT_TRUE(db.IsValidDatabasePath(existing));
}

}  // namespace
