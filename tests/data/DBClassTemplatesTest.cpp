// The food database templates the build writes, and the file checks over them.

#include "FoodDatabaseTest.h"

#include "db/DaoTypes.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

namespace {

// Some tests read a template file in place, while others work on a copy or open one through a
// DBClass. The expected versions, columns, sizes and defaults are written out in the cases, so a
// schema change in a template has to be made here too. Loops over the editions close each database
// before the next pass opens another.
class DBClassTemplatesTest : public FoodDatabaseTest {};

// The version cannot be worked out from the edition: edition 4 is paired with schema version 19
// and edition 3 with the higher 20.
struct TemplateCase {
    int edition;
    int version;
};

// The first checks take only a path, so they need no open database. The later ones look inside an
// opened copy of the same template.
TEST_F(DBClassTemplatesTest, EachTemplateIsACurrentFoodDatabase)
{
    for (const TemplateCase c : {TemplateCase{4, 19}, TemplateCase{3, 20}}) {
        // Both passes run the same lines, so the trace is what tells a failure of edition 3 from
        // one of edition 4.
        SCOPED_TRACE(c.edition);
        const QString path = TestSupport::FoodDatabaseTemplatePath(c.edition);
        EXPECT_EQ(db.DBVersion2(path), c.version);
        EXPECT_EQ(db.DatabaseApplicationEdition2(path), c.edition);
        EXPECT_TRUE(db.IsKalorvaneDatabase(path)) << "the six required tables";
        // A separate DBClass opens the copy, which keeps the fixture's db to the checks by path.
        // The assertion ends the test on a failed open, because the lines below need the database.
        DBClass open;
        ASSERT_TRUE(open.OpenDB2(Copy(c.edition)));
        // Version 19 has to count as current for edition 4 and version 20 for edition 3, so the
        // comparison depends on the edition of the open file.
        EXPECT_TRUE(open.IsCurrentSchemaVersion());
        EXPECT_FALSE(open.IsNewerSchemaVersion());
        // A count(*) query returns a row even for an empty table, so n can be read without testing
        // IsEOF first. An empty Properties would give 0 and a duplicate row 2.
        const auto properties = open.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM Properties"), 0);
        EXPECT_EQ(properties->FValue(QStringLiteral("n")).toInt(), 1) << "one Properties row";
        properties->CloseRS();
        // Only the presence of the row matters here; its Name is not compared.
        const auto root = open.OpenRecordset(QStringLiteral("SELECT Name FROM Folders WHERE ID=-1"), 0);
        EXPECT_FALSE(root->IsEOF()) << "the root folder -1";
        root->CloseRS();
        // In DAO's text form of an index a plus sign marks an ascending field and a semicolon
        // parts the fields, so "+ID" is a key on ID alone.
        const MyIndex key = open.DB()->TableDefs()[QStringLiteral("Documents")].Indexes()[QStringLiteral("PrimaryKey")];
        EXPECT_TRUE(key.ThisDAOIndex()->Primary());
        EXPECT_EQ(key.Fields(), QStringLiteral("+ID"));
        const MyField version =
            open.DB()->TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("DBVersion")];
        // The expected text is "=19" for edition 4 and "=20" for edition 3. A new schema version
        // therefore has to change this rule together with the number that DBVersion2 reports.
        EXPECT_EQ(version.ValidationRule(), QStringLiteral("=") + QString::number(c.version));
        open.CloseDB();
    }
}

// Comparing Exists with a condition on the edition checks absence as well as presence. For edition
// 4 the first three fields must be missing and BestBeforeDays must be there; for edition 3 it is
// the other way round.
TEST_F(DBClassTemplatesTest, EditionsDifferInTheLabelDateAndOriginFields)
{
    for (const int edition : {3, 4}) {
        SCOPED_TRACE(edition);
        // The flags follow the argument order of DAO's OpenDatabase, not exclusive and then
        // read-only. The file opened is the template itself and not a copy, so it must not be
        // written to.
        auto file = DAODBEngine::OpenDatabase(TestSupport::FoodDatabaseTemplatePath(edition), false, true);
        MyFields documents = file->TableDefs()[QStringLiteral("Documents")].Fields();
        EXPECT_EQ(documents.Exists(QStringLiteral("CountryOfOrigin")), edition == 3);
        EXPECT_EQ(documents.Exists(QStringLiteral("NetWeight")), edition == 3);
        EXPECT_EQ(documents.Exists(QStringLiteral("ShelfLifeDays")), edition == 3);
        EXPECT_EQ(documents.Exists(QStringLiteral("BestBeforeDays")), edition == 4);
        file->CloseDB();
    }
}

// Only the edition 4 template is read here; the next test compares its columns in both editions.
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
    // The key has two fields, so one document can hold many measures but each measure only once.
    EXPECT_EQ(file->TableDefs()[QStringLiteral("DocMeasures")].Indexes()[QStringLiteral("PrimaryKey")].Fields(),
              QStringLiteral("+Id;+Measure"));
    EXPECT_EQ(file->TableDefs()[QStringLiteral("DocNutrients")].Fields()[QStringLiteral("Status")].ftype(),
              DaoType::Byte);
    // The same SPDocId may occur under two SPDocLibURL values; only the pair has to be unique.
    EXPECT_EQ(file->TableDefs()[QStringLiteral("NewPIFDocuments")].Indexes()[QStringLiteral("PrimaryKey")].Fields(),
              QStringLiteral("+SPDocLibURL;+SPDocId"));
    file->CloseDB();
}

TEST_F(DBClassTemplatesTest, LabelAndDocumentColumnsKeepTheirTypesSizesAndDefaults)
{
    // One row describes one column, and the loop below runs the same checks on each row in both
    // editions. A column that differs between editions does not belong in this list.
    struct Case {
        const char* table;
        const char* column;
        int type;
        // The other types carry 0 here, which is a filler and is never compared.
        int size;  // Text only
        // The default is compared as text. "-1" is the DAO value for true, and "" stands for no
        // default, because a null QVariant turns into an empty string that equals it.
        const char* defaultValue;
    };
    const Case cases[] = {
        {"Documents", "EnergyCalculationMethod", DaoType::Integer, 0, "0"},
        {"Documents", "ServingSizeDescription", DaoType::Text, 20, ""},
        {"Documents", "FirstName", DaoType::Text, 50, ""},
        {"LabelProperties", "Name", DaoType::Text, 255, ""},
        {"LabelProperties", "ShowStorageInstructions", DaoType::Boolean, 0, "-1"},
        {"LabelProperties", "IsV338Label", DaoType::Boolean, 0, ""},
        {"LabelProperties", "FontName", DaoType::Text, 50, ""},
        {"LabelProperties", "FontSize", DaoType::Single, 0, ""},
        {"LabelProperties", "StorageInstructionsCase", DaoType::Integer, 0, ""},
        {"LabelProperties", "ContaminantsStatement", DaoType::Memo, 0, ""},
        {"LabelProperties", "IsEmphasizeAllergens", DaoType::Boolean, 0, "-1"},
        {"LabelProperties", "ShowAdvisories", DaoType::Boolean, 0, ""},
        {"LabelProperties", "IgnoreMissingValuesForVitamins", DaoType::Boolean, 0, "-1"},
        {"LabelProperties", "IsExcludeAllergenProductStatements", DaoType::Boolean, 0, ""},
        {"kv_labels", "DatePublished", DaoType::Date, 0, ""},
        {"kv_labels", "IsPer100ML", DaoType::Boolean, 0, ""},
        {"kv_labels", "IngredientStatement", DaoType::Memo, 0, ""},
        {"kv_labels", "CountryOfOrigin", DaoType::Text, 50, ""},
        {"kv_labels", "CountryOfOriginStatementType", DaoType::Integer, 0, ""},
        {"kv_labels", "ShelfLifeWords", DaoType::Text, 15, ""},
        {"kv_labels", "SecondaryShelfLifeDays", DaoType::Long, 0, ""},
        {"kv_labels", "NetWeight", DaoType::Single, 0, ""},
        {"kv_labels", "RefID4", DaoType::Text, 255, ""},
        {"kv_labelnutrients", "SeqNo", DaoType::Integer, 0, ""},
        {"kv_labelnutrients", "NutrientName", DaoType::Text, 50, ""},
        {"kv_labelnutrients", "DailyIntakePercentValue", DaoType::Single, 0, ""},
    };
    for (const int edition : {3, 4}) {
        auto file = DAODBEngine::OpenDatabase(TestSupport::FoodDatabaseTemplatePath(edition), false, true);
        for (const Case& c : cases) {
            // The trace names table, column and edition, as in "kv_labels.RefID4 of edition 3",
            // since a failed line alone would not tell which case it was.
            SCOPED_TRACE(std::string(c.table) + "." + c.column + " of edition " + std::to_string(edition));
            const MyField field = file->TableDefs()[QString::fromUtf8(c.table)].Fields()[QString::fromUtf8(c.column)];
            EXPECT_EQ(field.ftype(), c.type);
            if (c.type == DaoType::Text) {
                EXPECT_EQ(field.Size(), c.size);
            }
            EXPECT_EQ(field.Defaultvalue().toString(), QString::fromUtf8(c.defaultValue));
            // QByteArray makes this a comparison of text; two plain char pointers would be
            // compared by address. LabelProperties.Name is the single case that matches, so each
            // other column listed must be optional.
            EXPECT_EQ(field.Required(), QByteArray(c.column) == "Name") << "only the label settings' key";
        }
        file->CloseDB();
    }
}

TEST_F(DBClassTemplatesTest, LabelTablesHaveTheirColumnsForEachEdition)
{
    // The count covers columns that the other tests do not name, so adding or dropping any column
    // in these tables means changing the number here. For LabelProperties the step from 45 to 51
    // is six more columns in edition 3.
    struct Case {
        int edition;
        const char* table;
        int columns;
    };
    // The label settings gain the net weight, date marking and country of
    // origin switches with edition 3; the published label tables start
    // without per-nutrient columns, which follow the enabled nutrients.
    for (const Case c : {Case{4, "LabelProperties", 45}, Case{3, "LabelProperties", 51}, Case{4, "kv_labels", 29},
                         Case{3, "kv_labels", 29}, Case{4, "kv_labelnutrients", 15}, Case{3, "kv_labelnutrients", 15}}) {
        SCOPED_TRACE(std::string(c.table) + " of edition " + std::to_string(c.edition));
        auto file = DAODBEngine::OpenDatabase(TestSupport::FoodDatabaseTemplatePath(c.edition), false, true);
        const MyTableDef table = file->TableDefs()[QString::fromUtf8(c.table)];
        EXPECT_EQ(table.Fields().Count(), c.columns);
        // The field must exist for just one of the six cases, LabelProperties of edition 3. The
        // published label tables must lack it in both editions.
        EXPECT_EQ(table.Fields().Exists(QStringLiteral("IsShowNetWeight")),
                  c.edition == 3 && QByteArray(c.table) == "LabelProperties");
        file->CloseDB();
    }
}

// The templates ship the one settings row, "Default", with the columns'
// defaults: a label read on a new database writes nothing.
TEST_F(DBClassTemplatesTest, TheShippedLabelSettingsRowHoldsTheDefaults)
{
    for (const int edition : {3, 4}) {
        SCOPED_TRACE(edition);
        // Each pass opens its copy in the fixture's db, and the CloseDB at the end of the loop
        // frees it for the next edition.
        OpenCopy(edition);
        const MyIndex key =
            db.DB()->TableDefs()[QStringLiteral("LabelProperties")].Indexes()[QStringLiteral("PrimaryKey")];
        EXPECT_TRUE(key.ThisDAOIndex()->Primary());
        EXPECT_EQ(key.Fields(), QStringLiteral("+Name"));
        const auto row = db.OpenRecordset(QStringLiteral("SELECT * FROM LabelProperties"), 0);
        // The fields below are read from the current row, so the test stops here if the table is
        // empty.
        ASSERT_FALSE(row->IsEOF());
        EXPECT_EQ(row->FValue(QStringLiteral("Name")).toString(), QStringLiteral("Default"));
        EXPECT_EQ(row->RecordCount2(), 1);
        // These values follow from the column defaults. A Boolean without a default, such as
        // IsV338Label, reads false, while FontSize, also without a default, reads null.
        struct Case {
            const char* column;
            const char* value;  // "true", "false" or "null"
            int edition;        // 0: every edition
        };
        for (const Case c : {Case{"ShowTitle", "true", 0}, Case{"IsShowNIPGridlines", "true", 0},
                             Case{"IsV338Label", "false", 0}, Case{"IsRoundVerySmallValuesToZero", "false", 0},
                             Case{"IgnoreMissingValuesForVitamins", "true", 0}, Case{"FontSize", "null", 0},
                             Case{"NutrientCase", "null", 0}, Case{"ContaminantsStatement", "null", 0},
                             Case{"IsShowDateMarking", "true", 3}, Case{"DateMarkingCase", "null", 3}}) {
            // The date marking columns are looked up only in edition 3, where they are expected to
            // exist.
            if (c.edition != 0 && c.edition != edition)
                continue;
            const QVariant value = row->FValue(QString::fromUtf8(c.column));
            // Null is tested first because toBool gives false for a null QVariant. Without that
            // order an unset FontSize would be reported as "false".
            const QString seen = value.isNull() ? QStringLiteral("null")
                                                : (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            EXPECT_EQ(seen, QString::fromUtf8(c.value)) << c.column;
        }
        row->CloseRS();
        db.CloseDB();
    }
}

TEST_F(DBClassTemplatesTest, CopyWithoutFoldersLacksTheRequiredTables)
{
    // The function passed to Copy changes the copied file before any check sees it, so the
    // template keeps its Folders table.
    const QString path = Copy(4, [](MyDatabase& file) { file.Execute(QStringLiteral("DROP TABLE Folders")); });
    auto file = DAODBEngine::OpenDatabase(path);
    // The same lack is checked twice, first on an open database and then by path. The handle is
    // closed in between, so the second check opens the file afresh.
    EXPECT_FALSE(db.HasRequiredTables(file.get()));
    file->CloseDB();
    EXPECT_FALSE(db.IsKalorvaneDatabase(path));
    EXPECT_FALSE(db.HasRequiredTables(nullptr)) << "no database, no assertion";
}

TEST_F(DBClassTemplatesTest, ValidDatabasePaths)
{
    // Server names and web addresses are accepted by their form, as the test sets up neither. A
    // local path has to lead to an existing file, so the one in a missing folder fails and the
    // fresh copy passes.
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
