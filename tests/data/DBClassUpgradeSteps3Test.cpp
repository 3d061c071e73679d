// The labelling steps of the upgrade, from version 14 to version 20.

#include "OldDatabaseTest.h"

#include "core/FatalAssertion.h"
#include "core/Switches.h"
#include "db/DaoTypes.h"

namespace {

// Fixture for the steps from 15 to 20. A test plants rows or fields while OpenLater makes the
// file, runs one or more steps on db and compares the fields, indexes and values that come out.
// Many cases plant a field that a step would add, to show whether the step keeps, skips or
// replaces it.
class UpgradeSteps3Test : public OldDatabaseTest {
protected:
    // Takes steps that return nothing and report only through the flag. It starts as false, so a
    // step that leaves without setting it counts as failed.
    bool Step(void (DBClass::*step)(bool&))
    {
        bool success = false;
        (db.*step)(success);
        return success;
    }
    static void AddField(MyDatabase& file, const QString& table, const QString& name, int type, int size = 0)
    {
        MyTableDef def = file.TableDefs()[table];
        // A size of 0 means that none is passed on, for types such as Boolean or Integer that have
        // no length. Text fields give theirs.
        def.Fields().Append(size > 0 ? def.CreateField(name, type, size) : def.CreateField(name, type));
    }
};

TEST_F(UpgradeSteps3Test, Version14To15AddsTheVitaminSetting)
{
    struct Case {
        const char* why;
        bool there;
        QVariantList values;
    };
    for (const Case& c : {Case{"a new field reads its default True", false, {true}},
                          Case{"an existing field keeps its values", true, {false}}}) {
        SCOPED_TRACE(c.why);
        OpenLater(14, 4, [&c](MyDatabase& file) {
            // The field has to exist before the row is inserted and updated. The value is set to
            // False, the opposite of the default, so a step that wrote the default over it would
            // be noticed.
            if (c.there)
                AddField(file, QStringLiteral("LabelProperties"), QStringLiteral("IgnoreMissingValuesForVitamins"),
                         DaoType::Boolean);
            // Without a row there would be no value to read. In the first case the row is older
            // than the field, so the default must reach existing rows too.
            file.Execute(QStringLiteral("INSERT INTO LabelProperties (Name) VALUES ('Default')"));
            if (c.there)
                file.Execute(QStringLiteral("UPDATE LabelProperties SET IgnoreMissingValuesForVitamins=False"));
        });
        EXPECT_TRUE(Step(&DBClass::UpgradeToVersion15));
        EXPECT_EQ(db.ReadSchemaVersion(), 15);
        EXPECT_EQ(Column("SELECT IgnoreMissingValuesForVitamins FROM LabelProperties"), c.values);
        db.CloseDB();
    }
}

TEST_F(UpgradeSteps3Test, Versions15To17)
{
    OpenLater(15);
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion16));
    EXPECT_EQ(Field("LabelProperties", "IsExcludeAllergenProductStatements").ftype(), DaoType::Boolean);
    EXPECT_EQ(db.ReadSchemaVersion(), 16);
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion17));
    EXPECT_EQ(db.ReadSchemaVersion(), 17);
    // The four fields are added as a group, each with its own length.
    for (const auto& [field, size] : {std::pair{"FoodGroup", 15}, std::pair{"SourceIdConfig", 30},
                                      std::pair{"SourceId3", 10}, std::pair{"SourceId4", 10}}) {
        EXPECT_EQ(Field("Documents", field).ftype(), DaoType::Text) << field;
        EXPECT_EQ(Field("Documents", field).Size(), size) << field;
    }
    db.CloseDB();

    // SourceId4 marks the group: none of the four when it is there.
    OpenLater(16, 4, [](MyDatabase& file) {
        // Only the marker field is planted. The step then takes the group as complete and adds
        // none of the other three, but still succeeds.
        AddField(file, QStringLiteral("Documents"), QStringLiteral("SourceId4"), DaoType::Text, 10);
    });
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion17));
    for (const char* field : {"FoodGroup", "SourceIdConfig", "SourceId3"})
        EXPECT_FALSE(HasField("Documents", field)) << field;
    db.CloseDB();

    OpenLater(15);
    // Starts as true, so the false below shows that the step clears the flag before its assertion
    // fails. A file at version 15 has not had the step to 16.
    bool success = true;
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.UpgradeToVersion17(success); }), "DBC5113003");
    EXPECT_FALSE(success);
}

TEST_F(UpgradeSteps3Test, Versions17To19WidenQuantitiesAndMeasures)
{
    OpenLater(17, 4, [](MyDatabase& file) {
        file.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Qty) VALUES (10, 1, '2 cups')"));
        file.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (10, 'slice', 30)"));
    });
    // The state before the steps: a short Qty and an index called Measure. Without these checks
    // the later ones could pass on a file that had the new layout from the start.
    ASSERT_EQ(Field("DocFoods", "Qty").Size(), 50);
    ASSERT_EQ(IndexFields("DocMeasures", "Measure"), "+Measure");
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion18));
    EXPECT_EQ(db.ReadSchemaVersion(), 18);
    EXPECT_EQ(Field("DocFoods", "Qty").Size(), 255);
    EXPECT_EQ(Column("SELECT Qty FROM DocFoods WHERE Qty IS NOT NULL"), QVariantList{"2 cups"});
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion19));
    EXPECT_EQ(db.ReadSchemaVersion(), 19);
    EXPECT_EQ(Field("DocMeasures", "Measure").ftype(), DaoType::Text);
    EXPECT_EQ(Field("DocMeasures", "Measure").Size(), 255);
    EXPECT_EQ(Column("SELECT Measure FROM DocMeasures WHERE Id=10"), QVariantList{"slice"});
    // The key joins document and measure, so 'slice' may occur in many documents but once in each.
    EXPECT_EQ(IndexFields("DocMeasures", "PrimaryKey"), "+Id;+Measure");
    EXPECT_TRUE(IsPrimary("DocMeasures", "PrimaryKey"));
    // The index on the name alone comes back as Measures, and the old name Measure is gone. It
    // must not be unique, as different documents share measure names.
    EXPECT_EQ(IndexFields("DocMeasures", "Measures"), "+Measure");
    EXPECT_FALSE(IsUnique("DocMeasures", "Measures"));
    EXPECT_FALSE(Table("DocMeasures").Indexes().Exists("Measure"));
}

TEST_F(UpgradeSteps3Test, Version18To19RemovesNutrientOneOnlyForTheSecondProduct)
{
    struct Case {
        const char* why;
        bool menuvale;
        QVariantList left;
    };
    for (const Case& c : {Case{"the first product deletes none", false, {1, 2}},
                          Case{"the second product deletes nutrient 1", true, {2}}}) {
        SCOPED_TRACE(c.why);
        // Set in each round before the file is opened, so the choice of one round does not carry
        // over to the next. The step to 19 looks at the product to decide whether nutrient 1 goes.
        SetProductString(c.menuvale ? QStringLiteral("MV") : QString());
        OpenLater(18, 4, [](MyDatabase& file) {
            // Nutrient 2 is the control: it stays for both products, so the step must delete by
            // number and not empty the table.
            file.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (10, 1, 5)"));
            file.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (10, 2, 6)"));
        });
        EXPECT_TRUE(Step(&DBClass::UpgradeToVersion19));
        EXPECT_EQ(Column("SELECT Nutrient FROM DocNutrients ORDER BY Nutrient"), c.left);
        db.CloseDB();
    }
}

TEST_F(UpgradeSteps3Test, Version19To20AddsDateMarkingAndOrigin)
{
    // Made as edition 3, the one whose files get the date and origin fields.
    OpenLater(19, 3, [](MyDatabase& file) {
        // Milk has both marks, 7 days use by and 30 days best before, and bread has best before
        // only. Milk becomes type 1 with 7 days and its 30 is dropped; bread becomes type 2 with 5
        // days. The secondary 3 is carried over as it is.
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, UseByDays, BestBeforeDays, SecondaryUseByDays) "
                                    "VALUES (10, 'Milk', 7, 30, 3)"));
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, BestBeforeDays) VALUES (11, 'Bread', 5)"));
        file.Execute(QStringLiteral("INSERT INTO LabelProperties (Name) VALUES ('Default')"));
    });
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion20));
    EXPECT_EQ(db.ReadSchemaVersion(), 20);
    // The old fields are deleted, so the step has to copy their values into the new ones first.
    for (const char* field : {"BestBeforeDays", "UseByDays", "SecondaryUseByDays"})
        EXPECT_FALSE(HasField("Documents", field)) << field;
    struct Expected {
        const char* field;
        int type;
    };
    for (const Expected& e : {Expected{"CountryOfOrigin", DaoType::Text}, Expected{"CountryOfOriginStatementType", DaoType::Integer},
                              Expected{"ShelfLifeType", DaoType::Integer}, Expected{"ShelfLifeDays", DaoType::Long},
                              Expected{"SecondaryShelfLifeDays", DaoType::Long}, Expected{"NetWeight", DaoType::Single}})
        EXPECT_EQ(Field("Documents", e.field).ftype(), e.type) << e.field;
    EXPECT_EQ(Field("Documents", "CountryOfOrigin").Size(), 50);
    EXPECT_EQ(Field("Documents", "ShelfLifeDays").Attributes() & DaoType::AttrAutoIncrement, 0);
    EXPECT_EQ(IndexFields("Documents", "CountryOfOriginIdx"), "+CountryOfOrigin");
    EXPECT_FALSE(IsUnique("Documents", "CountryOfOriginIdx"));
    EXPECT_FALSE(IsPrimary("Documents", "CountryOfOriginIdx"));
    // The earlier date marks: use by (1) wins over best before (2).
    EXPECT_EQ(Column("SELECT ShelfLifeType FROM Documents WHERE ID>=10 ORDER BY ID"), QVariantList({1, 2}));
    EXPECT_EQ(Column("SELECT ShelfLifeDays FROM Documents WHERE ID>=10 ORDER BY ID"), QVariantList({7, 5}));
    EXPECT_EQ(Column("SELECT SecondaryShelfLifeDays FROM Documents WHERE ID=10"), QVariantList{3});
    // The row was there before the step, so existing label settings show all three statements from
    // now on.
    for (const char* field : {"IsShowNetWeight", "IsShowDateMarking", "IsShowCountryOfOrigin"})
        EXPECT_EQ(Column(QStringLiteral("SELECT %1 FROM LabelProperties").arg(QLatin1String(field))), QVariantList{true})
            << field;
    for (const char* field : {"NetWeightCase", "DateMarkingCase", "CountryOfOriginCase"})
        EXPECT_EQ(Field("LabelProperties", field).ftype(), DaoType::Integer) << field;
    EXPECT_TRUE(db.IsExistLabelInfoTables(*db.DB()));
}

TEST_F(UpgradeSteps3Test, Version19To20OverFieldsThatAreThere)
{
    struct Case {
        const char* why;
        int kindType;
        QVariantList kinds;
    };
    // The type found in the file decides. Integer fields are kept with their 2 and 1. Text fields
    // are replaced by Integer ones, and what they held is not converted, so both read as Null.
    for (const Case& c : {Case{"Integer kinds keep their values", DaoType::Integer, {2, 1}},
                          Case{"kinds of another type are made again empty", DaoType::Text, {QVariant(), QVariant()}}}) {
        SCOPED_TRACE(c.why);
        OpenLater(19, 3, [&c](MyDatabase& file) {
            AddField(file, QStringLiteral("Documents"), QStringLiteral("CountryOfOrigin"), DaoType::Text, 50);
            // Only the Text variant needs a length; 0 makes AddField leave it out.
            const int size = c.kindType == DaoType::Text ? 5 : 0;
            AddField(file, QStringLiteral("Documents"), QStringLiteral("ShelfLifeType"), c.kindType, size);
            AddField(file, QStringLiteral("Documents"), QStringLiteral("CountryOfOriginStatementType"), c.kindType, size);
            // No day fields are given, so the old date marks have nothing to fill ShelfLifeType
            // with. What is read afterwards is either the planted value or Null.
            file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, CountryOfOrigin, ShelfLifeType, "
                                        "CountryOfOriginStatementType) VALUES (10, 'Milk', 'Australia', 2, 1)"));
        });
        EXPECT_TRUE(Step(&DBClass::UpgradeToVersion20));
        EXPECT_EQ(Column("SELECT CountryOfOrigin FROM Documents WHERE ID=10"), QVariantList{"Australia"});
        EXPECT_EQ(Column("SELECT ShelfLifeType FROM Documents WHERE ID=10") +
                      Column("SELECT CountryOfOriginStatementType FROM Documents WHERE ID=10"),
                  c.kinds);
        EXPECT_EQ(Field("Documents", "ShelfLifeType").ftype(), DaoType::Integer);
        // The index is made even though CountryOfOrigin was already there, so the step checks the
        // field and the index separately.
        EXPECT_EQ(IndexFields("Documents", "CountryOfOriginIdx"), "+CountryOfOrigin");
        db.CloseDB();
    }
}

TEST_F(UpgradeSteps3Test, DateAndOriginFieldsAreForEditionThreeOnly)
{
    OpenLater(19, 4);
    // Called directly on an edition 4 file, where the assertion fails. BestBeforeDays is still
    // there afterwards, so the refusal comes before the old date fields are removed.
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.AddLabelDateAndOriginFields(); }), "DBC5113007");
    EXPECT_TRUE(HasField("Documents", "BestBeforeDays"));
}

}  // namespace
