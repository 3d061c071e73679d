// The schema steps from version 2 to 6, the field type conversions through a
// temporary field, and the steps that no upgrade runs.

#include "OldDatabaseTest.h"

#include "core/FatalAssertion.h"
#include "core/Switches.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"

namespace {

class UpgradeStepsTest : public OldDatabaseTest {
protected:
    void AddField(MyDatabase& file, const QString& table, const QString& name, int type, int size = 0)
    {
        MyTableDef def = file.TableDefs()[table];
        def.Fields().Append(size > 0 ? def.CreateField(name, type, size) : def.CreateField(name, type));
    }
    // Every table with its fields (name, type, size) and indexes, but for
    // the given field of Documents: what a step leaves alone.
    QStringList SchemaWithout(const QString& documentsField)
    {
        QStringList lines;
        MyTableDefs tables = db.DB()->TableDefs();
        for (int t = 0; t < tables.Count(); ++t) {
            const MyTableDef table = tables.Item(t);
            const MyFields fields = table.Fields();
            for (int i = 0; i < fields.Count(); ++i) {
                const MyField f = fields.Item(i);
                if (table.name() == QLatin1String("Documents") && f.name() == documentsField)
                    continue;
                lines << table.name() + QLatin1Char('.') + f.name() + QLatin1Char(' ') + QString::number(f.ftype()) +
                             QLatin1Char(' ') + (f.ftype() == DaoType::Text ? QString::number(f.Size()) : QString());
            }
            const MyIndexes indexes = table.Indexes();
            for (int i = 0; i < indexes.Count(); ++i)
                lines << table.name() + QStringLiteral(" index ") + indexes.Item(i).name() + QLatin1Char(' ') +
                             indexes.Item(i).Fields();
        }
        lines.sort();
        return lines;
    }
};

TEST_F(UpgradeStepsTest, Version2To3AddsMappingFieldsCellFormatsAndSenderAddress)
{
    OpenOld(2);
    db.UpgradeToVersion3(*db.DB());
    EXPECT_EQ(Field("Documents", "MapTo").ftype(), DaoType::Text);
    EXPECT_EQ(Field("Documents", "MapTo").Size(), 20);
    EXPECT_EQ(Field("Documents", "CalcMethod").ftype(), DaoType::Integer);
    EXPECT_EQ(Field("Documents", "CObj").ftype(), DaoType::Memo);
    EXPECT_EQ(Field("Properties", "SenderEmailAddress").ftype(), DaoType::Text);
    EXPECT_EQ(Field("Properties", "SenderEmailAddress").Size(), 50);
    for (const auto& [index, fields] : {std::pair{"MapToIdx", "+MapTo"}, std::pair{"CalcMethodIdx", "+CalcMethod"}}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(IndexFields("Documents", index), fields);
        EXPECT_FALSE(IsUnique("Documents", index));
        EXPECT_FALSE(IsPrimary("Documents", index));
    }
    EXPECT_EQ(FieldNames("DocCellFormats"),
              QStringList({"DocID", "RowNo", "ColNo", "Status", "ForeColor", "BackColor", "RowID"}));
    EXPECT_TRUE(IsPrimary("DocCellFormats", "PrimaryKey"));
    const QString insert = QStringLiteral("INSERT INTO DocCellFormats (DocID, RowNo, ColNo) VALUES (7, 1, ?)");
    db.DB()->Execute(insert, QVariantList{1});
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.DB()->Execute(insert, QVariantList{2}); }), 0) << "only ColNo differs";
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.DB()->Execute(insert, QVariantList{1}); }), DaoErr::DuplicateKey)
        << "all three key fields repeated";
    EXPECT_EQ(db.ReadSchemaVersion(), 3);
    EXPECT_EQ(Field("Properties", "ID").ValidationRule(), "=3");
}

TEST_F(UpgradeStepsTest, Version2To3WithMapToAlreadyThere)
{
    struct Case {
        const char* why;
        bool devEnv;
        bool fails;
        int version;
    };
    for (const Case c : {Case{"outside development mode: fails with nothing added", false, true, 2},
                         Case{"development mode: the rest is made", true, false, 3}}) {
        SCOPED_TRACE(c.why);
        OpenOld(2, [this](MyDatabase& file) { AddField(file, "Documents", "MapTo", DaoType::Text, 20); });
        SwitchSet switches;
        switches.devEnv = c.devEnv;
        SwitchFlags::Set(switches);
        const int error = TestSupport::ErrorOf([&] { db.UpgradeToVersion3(*db.DB()); });
        SwitchFlags::Set(SwitchSet());
        EXPECT_EQ(error != 0, c.fails);
        EXPECT_EQ(HasField("Documents", "CalcMethod"), !c.fails);
        EXPECT_EQ(HasField("Documents", "CObj"), !c.fails);
        EXPECT_EQ(HasTable("DocCellFormats"), !c.fails);
        EXPECT_EQ(HasField("Properties", "SenderEmailAddress"), !c.fails);
        EXPECT_EQ(db.ReadSchemaVersion(), c.version);
        db.CloseDB();
    }
}

TEST_F(UpgradeStepsTest, Version3To5)
{
    OpenOld(3, [](MyDatabase& file) {
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, DescriptionA, MapTo) VALUES "
                                    "(10, 'Apple pie', 'Apple pie list', 'ABCDEFGHIJKLMNOPQRST')"));
    });
    db.UpgradeToVersion5(*db.DB());
    EXPECT_FALSE(HasField("Documents", "DescriptionA"));
    EXPECT_EQ(Column("SELECT IListName FROM Documents WHERE ID=10"), QVariantList{"Apple pie list"});
    EXPECT_EQ(Field("Documents", "MapTo").Size(), 30);
    EXPECT_EQ(Column("SELECT MapTo FROM Documents WHERE ID=10"), QVariantList{"ABCDEFGHIJKLMNOPQRST"});
    EXPECT_EQ(IndexFields("Documents", "MapToIdx"), "+MapTo");
    EXPECT_FALSE(IsUnique("Documents", "MapToIdx"));
    for (const char* table : {"DocNutLabelDefs", "Nutrients3", "DocCharacterisingIngredients"})
        EXPECT_TRUE(HasTable(table)) << table;
    EXPECT_FALSE(IsUnique("DocNutLabelDefs", "PrimaryKey"));
    for (const char* field : {"ServesPerPack", "IsAutoUseDocNameInCI", "IListSubIngredientStatement",
                              "IListCalculationMethod"})
        EXPECT_TRUE(HasField("Documents", field)) << field;
    for (const char* field : {"IsCreateLocalDocsFromFoods", "LicenseAgreement", "Description"})
        EXPECT_TRUE(HasField("Properties", field)) << field;
    EXPECT_EQ(db.ReadSchemaVersion(), 5);
    EXPECT_EQ(Field("Properties", "ID").ValidationRule(), "=5");

    // Again: every append meets its table or field; only the version stamp
    // and MapTo, rebuilt with the same values and now last, change.
    const QStringList before = SchemaWithout(QStringLiteral("MapTo"));
    db.UpgradeToVersion5(*db.DB());
    EXPECT_EQ(SchemaWithout(QStringLiteral("MapTo")), before);
    EXPECT_EQ(FieldNames("Documents").last(), "MapTo");
    EXPECT_EQ(Column("SELECT MapTo FROM Documents WHERE ID=10"), QVariantList{"ABCDEFGHIJKLMNOPQRST"});
    EXPECT_EQ(IndexFields("Documents", "MapToIdx"), "+MapTo");
    EXPECT_EQ(db.ReadSchemaVersion(), 5);
}

TEST_F(UpgradeStepsTest, MapToConversion)
{
    struct Case {
        const char* why;
        std::function<void(MyDatabase&)> leftover;
        int error;
    };
    const auto renameMapTo = [](MyDatabase& file) {
        MyTableDef documents = file.TableDefs()[QStringLiteral("Documents")];
        documents.Indexes().Delete(QStringLiteral("MapToIdx"));
        documents.Fields()[QStringLiteral("MapTo")].SetName(QStringLiteral("MapTo2"));
    };
    const auto dropMapTo = [](MyDatabase& file) {
        MyTableDef documents = file.TableDefs()[QStringLiteral("Documents")];
        documents.Indexes().Delete(QStringLiteral("MapToIdx"));
        documents.Fields().Delete(QStringLiteral("MapTo"));
    };
    for (const Case& c : {Case{"a Text 20 field becomes Text 30", {}, 0},
                          Case{"a leftover MapTo2 without MapTo is recovered", renameMapTo, 0},
                          Case{"neither MapTo nor MapTo2: the engine's error", dropMapTo, DaoErr::ItemNotFound}}) {
        SCOPED_TRACE(c.why);
        OpenOld(3, [&c](MyDatabase& file) {
            file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, MapTo) VALUES (10, 'Pie', 'M10')"));
            if (c.leftover)
                c.leftover(file);
        });
        EXPECT_EQ(TestSupport::ErrorOf([&] { db.ConvertMapToField(*db.DB()); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(Field("Documents", "MapTo").Size(), 30);
            EXPECT_EQ(FieldNames("Documents").last(), "MapTo");
            EXPECT_FALSE(HasField("Documents", "MapTo2"));
            EXPECT_EQ(Column("SELECT MapTo FROM Documents WHERE ID=10"), QVariantList{"M10"});
            EXPECT_EQ(IndexFields("Documents", "MapToIdx"), "+MapTo");
        }
        db.CloseDB();
    }
}

TEST_F(UpgradeStepsTest, SubIngredientStatementBecomesMemo)
{
    OpenOld(5, [this](MyDatabase& file) {
        AddField(file, "Documents", "IlistSubIngredientStatement2", DaoType::Text, 10);
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, IListSubIngredientStatement) VALUES "
                                    "(10, 'Pie', 'flour (wheat), water')"));
    });
    db.ConvertIListSubIngredientStatementToMemo(*db.DB());
    EXPECT_EQ(Field("Documents", "IlistSubIngredientStatement").ftype(), DaoType::Memo);
    EXPECT_FALSE(HasField("Documents", "IlistSubIngredientStatement2")) << "the leftover is deleted first";
    EXPECT_EQ(Column("SELECT IlistSubIngredientStatement FROM Documents WHERE ID=10"),
              QVariantList({"flour (wheat), water"}));
    const QStringList after = FieldNames("Documents");
    db.ConvertIListSubIngredientStatementToMemo(*db.DB());
    EXPECT_EQ(FieldNames("Documents"), after) << "a Memo already stays";
}

TEST_F(UpgradeStepsTest, DocFoodsValueBecomesSingle)
{
    OpenOld(5, [](MyDatabase& file) {
        file.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, [Value]) VALUES (10, 1, 2.5)"));
    });
    db.ConvertDocFoodsValueToSingle(*db.DB());
    EXPECT_EQ(Field("DocFoods", "Value").ftype(), DaoType::Single);
    EXPECT_EQ(FieldNames("DocFoods").last(), "Value");
    EXPECT_EQ(Column("SELECT [Value] FROM DocFoods WHERE Id=10"), QVariantList{QVariant(2.5f)});
}

TEST_F(UpgradeStepsTest, Version5To6)
{
    OpenOld(5, [](MyDatabase& file) {
        file.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (20, 'Published', True)"));
        file.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (21, 'Private', False)"));
    });
    db.UpgradeToVersion6();
    EXPECT_EQ(db.ReadSchemaVersion(), 6);
    EXPECT_EQ(Field("Properties", "DBVersion").ftype(), DaoType::Integer);
    EXPECT_EQ(Field("Properties", "DBVersion").ValidationRule(), "=6");
    EXPECT_EQ(IndexFields("Properties", "PrimaryKey"), "+DBVersion");
    EXPECT_FALSE(IsPrimary("Properties", "PrimaryKey"));
    EXPECT_FALSE(IsUnique("Properties", "PrimaryKey"));
    EXPECT_FALSE(HasField("Properties", "ID"));
    EXPECT_FALSE(Table("Properties").Indexes().Exists("ID1"));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Folders WHERE IsPublishedForLabels <> IsPublished"), QVariantList{0});
    EXPECT_EQ(Column("SELECT IsPublishedForLabels FROM Folders WHERE ID=20"), QVariantList{true});
    EXPECT_EQ(Field("Documents", "Name").Size(), 100);
    EXPECT_EQ(Field("Documents", "OriginalName").Size(), 100);
    EXPECT_EQ(IndexFields("DocOverrideMappings", "PrimaryKey"), "+DocID;+Type");
    EXPECT_TRUE(IsPrimary("DocOverrideMappings", "PrimaryKey"));
    EXPECT_EQ(Field("Documents", "IlistSubIngredientStatement").ftype(), DaoType::Memo);
    EXPECT_EQ(Field("Documents", "PreparationInstructions").Size(), 255);
    EXPECT_EQ(Field("DocNutrients", "Status").ftype(), DaoType::Byte);
    EXPECT_TRUE(HasField("LabelProperties", "IsRoundVerySmallValuesToZero"));
    EXPECT_TRUE(HasField("Properties", "FoodSelectionsRegion"));
    EXPECT_TRUE(HasField("DocFoods", "RetentionFactorID"));
    EXPECT_TRUE(HasField("Documents", "RMRMeasured"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(UpgradeStepsTest, Version5To6KeysOverrideMappings)
{
    struct Case {
        const char* why;
        const char* table;   // "" for none
        const char* key;
    };
    for (const Case c :
         {Case{"a new table", "", "+DocID;+Type"},
          Case{"a key over DocID only is rebuilt",
               "CREATE TABLE DocOverrideMappings (DocID LONG NOT NULL, Type SHORT, CONSTRAINT PrimaryKey PRIMARY KEY (DocID))",
               "+DocID;+Type"},
          Case{"a key that differs only in letter case is left alone",
               "CREATE TABLE DocOverrideMappings (docid LONG NOT NULL, type SHORT NOT NULL, "
               "CONSTRAINT PrimaryKey PRIMARY KEY (docid, type))",
               "+docid;+type"}}) {
        SCOPED_TRACE(c.why);
        OpenOld(5, [&c](MyDatabase& file) {
            if (*c.table)
                file.Execute(QString::fromLatin1(c.table));
        });
        db.UpgradeToVersion6();
        EXPECT_EQ(IndexFields("DocOverrideMappings", "PrimaryKey"), c.key);
        EXPECT_TRUE(IsPrimary("DocOverrideMappings", "PrimaryKey"));
        db.CloseDB();
    }
}

TEST_F(UpgradeStepsTest, Version5To6CutsMemoPreparationInstructionsTo255)
{
    const QString longText = QString(300, QLatin1Char('x'));
    OpenOld(5, [&](MyDatabase& file) {
        AddField(file, "Documents", "PreparationInstructions", DaoType::Memo);
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, PreparationInstructions) VALUES (10, 'Stew', ?)"),
                     QVariantList{longText});
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, PreparationInstructions) VALUES "
                                    "(11, 'Soup', 'Heat gently.')"));
    });
    db.UpgradeToVersion6();
    EXPECT_EQ(Field("Documents", "PreparationInstructions").ftype(), DaoType::Text);
    EXPECT_EQ(Field("Documents", "PreparationInstructions").Size(), 255);
    EXPECT_EQ(Column("SELECT PreparationInstructions FROM Documents WHERE ID IN (10, 11) ORDER BY ID"),
              QVariantList({longText.left(255), "Heat gently."}));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(Unwrapped(messages.Last().text).contains("cut to 255 characters: Stew."));
}

TEST_F(UpgradeStepsTest, Version6StepRefusesVersion4)
{
    OpenOld(4);
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.UpgradeToVersion6(); }), "DBC65324");
    EXPECT_TRUE(HasField("Properties", "ID"));
}

TEST_F(UpgradeStepsTest, StepsThatNoUpgradeRuns)
{
    OpenOld(5);
    db.CreatePLIDestinationsTable(*db.DB());
    EXPECT_EQ(FieldNames("PLIDestinations"), QStringList({"PLIPath", "PLIType", "IsEnabled"}));
    EXPECT_EQ(Field("PLIDestinations", "PLIPath").Size(), 255);
    EXPECT_EQ(Field("PLIDestinations", "PLIType").Size(), 10);
    EXPECT_FALSE(Field("PLIDestinations", "PLIType").AllowZeroLength());
    EXPECT_EQ(IndexFields("PLIDestinations", "PrimaryKey"), "+PLIPath");
    EXPECT_FALSE(IsUnique("PLIDestinations", "PrimaryKey"));
    db.DB()->Execute(QStringLiteral("INSERT INTO PLIDestinations (PLIPath) VALUES ('/labels')"));
    db.CreatePLIDestinationsTable(*db.DB());
    EXPECT_EQ(Column("SELECT PLIPath FROM PLIDestinations"), QVariantList{"/labels"}) << "a second run keeps it";

    const QStringList before = FieldNames("Properties");
    db.AlterPropertiesTable(*db.DB());
    EXPECT_EQ(FieldNames("Properties"), before);

    // The step to version 4 is a fatal report, whatever the database.
    EXPECT_TRUE(TestSupport::FailedAssertionTag([&] { db.UpgradeToVersion4(*db.DB()); }).endsWith("F-DBC934898348"));
    EXPECT_EQ(db.ReadSchemaVersion(), 5);
}

}  // namespace
