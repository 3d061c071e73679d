// The maintenance tools: the anonymiser, the inline-recipe tags, the two
// widenings and the study database names.

#include "OldDatabaseTest.h"

#include "core/Switches.h"
#include "db/DaoTypes.h"

#include <QFile>

namespace {

// Runs the maintenance operations of DBClass on filled database copies and reads the result back
// with SQL. Each database test passes a function that inserts its rows into the file, then works
// on the opened copy through db. The operations rewrite existing data in place, so the tests look
// as much at what must stay (Null values, template names, indexes, rows without ingredients) as at
// what changes. The last test needs no database: it checks names against the global switches.
const QString kPlaceholder = QStringLiteral("xxx xxxx xxxx xxxx xxxx");

class MaintenanceTest : public OldDatabaseTest {
protected:
    // Static because the fill functions call it without capturing the test object. The day is the
    // same for all rows, so rows of one document differ in meal, code and food, and the meal alone
    // can separate a head from its ingredients.
    static void Row(MyDatabase& file, int doc, int seq, const QString& meal, const QVariant& code, const QString& food)
    {
        file.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Day, Meal, Reserved5, FoodName) VALUES (?, ?, "
                                    "'Monday', ?, ?, ?)"),
                     {doc, seq, meal, code, food});
    }
};

TEST_F(MaintenanceTest, ObfuscateNamesDocumentsAfterTheirTemplateAndHidesFreeText)
{
    OpenCopy(4, [](MyDatabase& file) {
        // All three documents are based on template 2, named "Recipe". They are numbered in the
        // order of their IDs, so 10, 11 and 12 become "Recipe 1", "Recipe 2" and "Recipe 3".
        for (int id : {10, 11, 12})
            file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, Notes, SourceID, "
                                        "FirstName, DOB, UserName) VALUES (?, ?, -1, 2, 'Ann''s recipe', 'A1', 'Ann', "
                                        "#1970-05-01#, 'ann')"),
                         {id, QStringLiteral("Private %1").arg(id)});
        // Gives the template a text of its own: templates are exempt from renaming but not from
        // the hiding of free text.
        file.Execute(QStringLiteral("UPDATE Documents SET Notes='Template notes' WHERE ID=2"));
    });
    const QString backup = db.Obfuscate();
    EXPECT_TRUE(QFile::exists(backup)) << backup.toStdString();
    EXPECT_EQ(Column("SELECT Name FROM Documents WHERE ID BETWEEN 10 AND 12 ORDER BY ID"),
              QVariantList({"Recipe 1", "Recipe 2", "Recipe 3"}));
    EXPECT_EQ(Column("SELECT Name FROM Documents WHERE ID<=2 ORDER BY ID"), QVariantList({"Food", "Recipe"}))
        << "templates keep their names";
    EXPECT_EQ(Column("SELECT Notes FROM Documents WHERE ID=2"), QVariantList{kPlaceholder});
    EXPECT_EQ(Column("SELECT Notes FROM Documents WHERE ID=1"), QVariantList{QVariant()}) << "Null stays Null";
    EXPECT_EQ(Column("SELECT SourceID FROM Documents WHERE ID=10"), QVariantList{kPlaceholder});
    // SourceID2 was not filled by the INSERT. The placeholder replaces existing text and must not
    // make an empty field look filled.
    EXPECT_EQ(Column("SELECT SourceID2 FROM Documents WHERE ID=10"), QVariantList{QVariant()});
    EXPECT_EQ(Column("SELECT Count(*) FROM Documents WHERE NOT FirstName IS NULL OR NOT DOB IS NULL OR NOT UserName "
                     "IS NULL"),
              QVariantList{0})
        << "no name, birth date or user is left";
}

TEST_F(MaintenanceTest, ObfuscateThatFailsPartWayLeavesTheDatabaseAsItWas)
{
    OpenCopy(4, [](MyDatabase& file) {
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, Notes) VALUES (10, "
                                    "'Private', -1, 2, 'Ann''s recipe')"));
    });
    db.DB()->RunEngineSql(QStringLiteral("CREATE TRIGGER refuse_notes BEFORE UPDATE OF Notes ON Documents BEGIN "
                                         "SELECT RAISE(ABORT, 'refused'); END;"));
    bool failed = false;
    try {
        db.Obfuscate();
    } catch (const std::exception&) {
        failed = true;
    }
    EXPECT_TRUE(failed);
    // A transaction left open after the error would swallow later writes, so the depth must be
    // back at zero and not just the values restored.
    EXPECT_EQ(db.DB()->TransactionDepth(), 0);
    // Column returns the values of the first selected column, here Name; Notes therefore needs the
    // query of its own that follows.
    EXPECT_EQ(Column("SELECT Name, Notes FROM Documents WHERE ID=10"), QVariantList{"Private"});
    EXPECT_EQ(Column("SELECT Notes FROM Documents WHERE ID=10"), QVariantList{"Ann's recipe"});
}

TEST_F(MaintenanceTest, ReportRecipesTagsInlineRecipes)
{
    const QString longName = QString(60, QLatin1Char('L'));
    OpenCopy(4, [&longName](MyDatabase& file) {
        // A row coded "1" is a head and the rows coded "- 1" and "- 2" after it are its
        // ingredients. Head and ingredients all get the head's food name as Description. Apple,
        // coded "2", has no ingredients and keeps Null.
        Row(file, 10, 1, "Lunch", "1", "Sandwich");
        Row(file, 10, 2, "Lunch", "- 1", "Bread");
        Row(file, 10, 3, "Lunch", "- 2", "Butter");
        Row(file, 10, 4, "Lunch", "2", "Apple");
        // Ingredient rows in another meal make no recipe of the head.
        Row(file, 11, 1, "Lunch", "1", "Soup");
        Row(file, 11, 2, "Dinner", "- 1", "Stock");
        Row(file, 12, 1, "Lunch", "1", longName);
        Row(file, 12, 2, "Lunch", "- 1", "Flour");
    });
    // The second run meets rows that already carry a Description and must arrive at the same tags.
    for (const char* run : {"first run", "second run"}) {
        SCOPED_TRACE(run);
        db.ReportRecipes();
        EXPECT_EQ(Column("SELECT Description FROM DocFoods WHERE Id=10 ORDER BY SeqNo"),
                  QVariantList({"Sandwich", "Sandwich", "Sandwich", QVariant()}));
        EXPECT_EQ(Column("SELECT Description FROM DocFoods WHERE Id=11 ORDER BY SeqNo"),
                  QVariantList({QVariant(), QVariant()}));
        // The name has 60 characters and the tag keeps the first 50, on the head and the
        // ingredient row alike. Two recipes whose names differ only after that point get the same
        // tag.
        EXPECT_EQ(Column("SELECT Description FROM DocFoods WHERE Id=12 ORDER BY SeqNo"),
                  QVariantList({longName.left(50), longName.left(50)}));
    }
}

TEST_F(MaintenanceTest, WideningsKeepValues)
{
    // A Qty of 255 already: nothing changes, not even the field's place.
    OpenCopy(4, [](MyDatabase& file) {
        file.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Qty) VALUES (10, 1, '1 cup')"));
    });
    const QStringList before = FieldNames("DocFoods");
    db.WidenDocFoodsQty();
    EXPECT_EQ(FieldNames("DocFoods"), before);
    EXPECT_EQ(Column("SELECT Qty FROM DocFoods WHERE Qty IS NOT NULL"), QVariantList{"1 cup"});
    db.CloseDB();

    // A file without the index on Measure is widened all the same.
    OpenLater(18, 4, [](MyDatabase& file) {
        // Deletes the index named Measure, while the one expected afterwards is named Measures:
        // the widening must not depend on finding the old index, and it still leaves one on the
        // field.
        file.TableDefs()[QStringLiteral("DocMeasures")].Indexes().Delete(QStringLiteral("Measure"));
        file.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure) VALUES (10, 'cup')"));
    });
    db.WidenDocMeasuresMeasure();
    EXPECT_EQ(Field("DocMeasures", "Measure").Size(), 255);
    EXPECT_EQ(Column("SELECT Measure FROM DocMeasures"), QVariantList{"cup"});
    EXPECT_EQ(IndexFields("DocMeasures", "Measures"), "+Measure");
    // Measure is part of the primary key too, so replacing the field must bring back the key with
    // both fields in their old order.
    EXPECT_EQ(IndexFields("DocMeasures", "PrimaryKey"), "+Id;+Measure");
}

TEST_F(MaintenanceTest, StudyDatabasesByName)
{
    struct Case {
        const char* path;
        bool extended;
        bool vollarn;
        bool pastrel;
        bool carrow;
    };
    // Each name is tried against all three checks, so a path that matches one study must not match
    // another. "VOLLARN_wave2" counts but "myvollarn" does not, and with extended features off
    // neither does. The path with backslashes has to work on every platform the test runs on.
    for (const Case& c : {Case{"/studies/VOLLARN_wave2.kvb", true, true, false, false},
                          Case{"/studies/myvollarn.kvb", true, false, false, false},
                          Case{"/studies/VOLLARN_wave2.kvb", false, false, false, false},
                          Case{"/studies/myvollarn.kvb", false, false, false, false},
                          Case{"C:\\Studies\\Pastrel 3.kvb", true, false, true, false},
                          Case{"/studies/carrow.mdb", true, false, false, true}}) {
        SCOPED_TRACE(std::string(c.path) + (c.extended ? " with extended features" : " without"));
        SwitchSet switches;
        switches.extendedFeatures = c.extended;
        SwitchFlags::Set(switches);
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(db.IsVollarn(path), c.vollarn);
        EXPECT_EQ(db.IsPastrel(path), c.pastrel);
        EXPECT_EQ(db.IsCarrow(path), c.carrow);
    }
}

}  // namespace
