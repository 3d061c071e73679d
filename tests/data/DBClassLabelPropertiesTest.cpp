// The label settings table: made whole, brought up to date, left alone.

#include "OldDatabaseTest.h"

#include "db/DaoTypes.h"

namespace {

// Calls CreateLabelPropertiesTable on databases with different LabelProperties tables and checks
// which columns are there afterwards. Each test opens a database through the base class, runs the
// call on it and reads the table definition back with FieldNames, Field and IndexFields. The call
// is made twice in a row on every table, since it has to be repeatable: a table it has made or
// updated must come out of the next call unchanged.
class LabelPropertiesTest : public OldDatabaseTest {};

// Compared as a list, so the order counts as well as the names: a column made in another place
// fails the test just as a lacking one does.
const QStringList kNewColumns = {"Name",
                                 "ShowTitle",
                                 "ShowIngredientStatement",
                                 "ShowStorageInstructions",
                                 "ShowNIP",
                                 "ShowUserInfo",
                                 "IsV338Label",
                                 "IsShowLessThan",
                                 "IsShowCalories",
                                 "IsShowMMOLS",
                                 "IsUseRoundingRules",
                                 "IsShowNIPGridlines",
                                 "FontName",
                                 "FontBold",
                                 "FontItalic",
                                 "FontSize",
                                 "IngredientStatementCase",
                                 "NutrientCase",
                                 "StorageInstructionsCase"};

TEST_F(LabelPropertiesTest, NewTableHasNineteenColumnsAndItsKey)
{
    OpenOld(5);
    db.CreateLabelPropertiesTable(*db.DB());
    EXPECT_EQ(FieldNames("LabelProperties"), kNewColumns);
    EXPECT_EQ(Field("LabelProperties", "Name").Size(), 255);
    EXPECT_EQ(Field("LabelProperties", "FontName").Size(), 50);
    EXPECT_EQ(Field("LabelProperties", "FontSize").ftype(), DaoType::Single);
    EXPECT_EQ(Field("LabelProperties", "NutrientCase").ftype(), DaoType::Integer);
    EXPECT_EQ(Field("LabelProperties", "ShowStorageInstructions").Defaultvalue().toBool(), true);
    EXPECT_EQ(Field("LabelProperties", "IsV338Label").Defaultvalue().toBool(), false);
    EXPECT_EQ(IndexFields("LabelProperties", "PrimaryKey"), "+Name");
    EXPECT_TRUE(IsPrimary("LabelProperties", "PrimaryKey"));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM LabelProperties"), QVariantList{0});
    // The new table ends in StorageInstructionsCase, the column whose presence makes the call
    // leave a table alone, so the second call finds nothing to add.
    db.CreateLabelPropertiesTable(*db.DB());
    EXPECT_EQ(FieldNames("LabelProperties"), kNewColumns) << "a second call changes nothing";
}

TEST_F(LabelPropertiesTest, OlderTablesAreBroughtUpToDate)
{
    struct Case {
        const char* why;
        const char* table;
        QStringList after;
    };
    // The columns present decide what is added, and additions go at the end. With
    // IsShowNIPGridlines there, ShowStorageInstructions and then StorageInstructionsCase follow;
    // ShowTitle, FontName and the other columns of a new table are not filled in.
    for (const Case& c :
         {Case{"a table with StorageInstructionsCase is left alone",
               "CREATE TABLE LabelProperties (Name TEXT(255), StorageInstructionsCase SHORT)",
               {"Name", "StorageInstructionsCase"}},
          Case{"gridlines there: only the storage instructions switch and case are added",
               "CREATE TABLE LabelProperties (Name TEXT(255), IsShowNIPGridlines BIT)",
               {"Name", "IsShowNIPGridlines", "ShowStorageInstructions", "StorageInstructionsCase"}},
          Case{"gridlines and switch there: only the case is added",
               "CREATE TABLE LabelProperties (Name TEXT(255), IsShowNIPGridlines BIT, ShowStorageInstructions BIT)",
               {"Name", "IsShowNIPGridlines", "ShowStorageInstructions", "StorageInstructionsCase"}}}) {
        SCOPED_TRACE(c.why);
        OpenOld(5, [&c](MyDatabase& file) { file.Execute(QString::fromLatin1(c.table)); });
        db.CreateLabelPropertiesTable(*db.DB());
        EXPECT_EQ(FieldNames("LabelProperties"), c.after);
        db.CreateLabelPropertiesTable(*db.DB());
        EXPECT_EQ(FieldNames("LabelProperties"), c.after) << "a second call changes nothing";
        // The next round opens another database in the same db, so this one is closed first.
        db.CloseDB();
    }
}

}  // namespace
