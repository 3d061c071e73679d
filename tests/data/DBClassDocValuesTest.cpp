// Small values of documents and of the database: pick lists, the
// data-source flag of templates, regions, and one document's measures,
// volume, mapping and questions.

#include "FoodListsTest.h"

#include "core/SettingsStore.h"
#include "core/Win32API.h"
#include "db/MyRecordset.h"

namespace {

// Tests here fill and open a file through OpenWith, call the database's methods, and use Value to
// see what was really stored, so a method's answer and the column behind it can be checked apart.
class DBClassDocValuesTest : public FoodListsTest
{
protected:
    // The statement runs after AddFoods, so it can change the documents added there, and before
    // the open, so the database starts with its effect in place. An empty text runs nothing.
    void OpenWith(const QString& sql = QString(), int edition = 4)
    {
        ASSERT_TRUE(db.OpenDB2(Copy(edition, [sql](MyDatabase& f) {
            AddFoods(f);
            if (!sql.isEmpty())
                f.Execute(sql);
        })));
    }
    // Gives the first column of the first row, fetched before the recordset is closed. With no row
    // the result is an invalid QVariant, for which isNull() is true just as for a Null column.
    QVariant Value(const QString& sql)
    {
        const auto rs = db.OpenRecordset(sql, 0);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->FieldValue(0);
        rs->CloseRS();
        return value;
    }
};

TEST_F(DBClassDocValuesTest, DocVCFIsTheCodedQuotientOfTheVolumesWeightAndMillilitres)
{
    // 103 g over 100 ml gives 1.03. The other three documents have no usable quotient, and each
    // gives -32: a zero divisor, no volume and no row.
    OpenWith(QStringLiteral("UPDATE Documents SET VolumeG=103, VolumeML=100 WHERE ID=100"));
    // This change is made on the database already open, so a Requery comes before the values are
    // read.
    db.Execute(QStringLiteral("UPDATE Documents SET VolumeG=50, VolumeML=0 WHERE ID=101"));
    db.Requery();
    EXPECT_FLOAT_EQ(db.DocVCF(100), 1.03f);
    EXPECT_EQ(db.DocVCF(101), -32.0f) << "VolumeML 0";
    EXPECT_EQ(db.DocVCF(102), -32.0f) << "no volume";
    EXPECT_EQ(db.DocVCF(99999), -32.0f) << "no such document";
}

TEST_F(DBClassDocValuesTest, SetVolumeRequiredGivesADocumentWithoutAVolumeOneMillilitre)
{
    OpenWith(QStringLiteral("UPDATE Documents SET VolumeG=260, VolumeML=250 WHERE ID=100"));
    // Document 100 already has a volume, so both of its figures must stay as they were.
    db.SetVolumeRequired(100);
    EXPECT_EQ(Value(QStringLiteral("SELECT VolumeML FROM Documents WHERE ID=100")).toFloat(), 250.0f);
    EXPECT_EQ(Value(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID=100")).toFloat(), 260.0f);
    EXPECT_FALSE(db.VolumeExists(101));
    // Only VolumeML is filled, with 1; VolumeG stays Null. VolumeExists still turns true, so it
    // does not need a weight.
    db.SetVolumeRequired(101);
    EXPECT_EQ(Value(QStringLiteral("SELECT VolumeML FROM Documents WHERE ID=101")).toFloat(), 1.0f);
    EXPECT_TRUE(Value(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID=101")).isNull());
    EXPECT_TRUE(db.VolumeExists(101));
}

TEST_F(DBClassDocValuesTest, MeasuresAreAddedAndFoundAsTheEngineComparesText)
{
    OpenWith();
    // A weight of -32 and a description of blanks alone are both stored as Null, not as given.
    db.AddMeasure(100, QStringLiteral("Cup"), -32.0f, QStringLiteral("   "));
    // The apostrophe would end a quoted SQL text early, so this name checks both the insert and
    // the later search.
    db.AddMeasure(100, QStringLiteral("Baker's dozen"), 480.0f, QStringLiteral("twelve and one"));
    EXPECT_TRUE(Value(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Measure='Cup'")).isNull());
    EXPECT_TRUE(Value(QStringLiteral("SELECT Description FROM DocMeasures WHERE Measure='Cup'")).isNull());
    // The search ignores case, but looks only at the measures of the document given: 101 does not
    // have the cup of 100.
    EXPECT_TRUE(db.MeasureExists(100, QStringLiteral("cup")));
    EXPECT_TRUE(db.MeasureExists(100, QStringLiteral("Baker's dozen")));
    EXPECT_FALSE(db.MeasureExists(101, QStringLiteral("Cup")));
}

TEST_F(DBClassDocValuesTest, MappingQuestionsAndFoodItems)
{
    OpenWith(QStringLiteral("UPDATE Documents SET MapTo='300:5' WHERE ID=100"));
    EXPECT_EQ(db.DocMapTo(100), QStringLiteral("300:5"));
    EXPECT_EQ(db.DocMapTo(101), QString()) << "Null";
    // All three calls give 0 and none fails, whether the column, the document or the source is
    // what is absent.
    EXPECT_EQ(db.GetQuestions(QStringLiteral("100")), 0) << "no RecallQuestions column";
    EXPECT_EQ(db.GetQuestions(QStringLiteral("99999")), 0);
    EXPECT_EQ(db.GetQuestions(QStringLiteral("777:1")), 0) << "a source not loaded";
    // A row with just a FoodName and no food key is enough for the document to count as having
    // food items.
    db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName) VALUES (104, 1, 'Apple')"));
    EXPECT_TRUE(db.IsFoodItems(104));
    EXPECT_FALSE(db.IsFoodItems(103));
}

TEST_F(DBClassDocValuesTest, CanImportFromVersionAnswersForTheCurrentVersionOfTheKind)
{
    struct Case {
        int kind;
        int version;
        int32_t answer;
    };
    // The answer depends on kind and version together: version 19 gives 0 for kind 3 but -1 for
    // kind 2, and kind 3 itself gives -1 at version 20.
    for (const Case c : {Case{3, 19, 0}, Case{2, 19, -1}, Case{3, 20, -1}, Case{4, 18, 0}}) {
        // Kind and version share one number in the trace: kind 3 at version 19 shows as 319.
        SCOPED_TRACE(c.kind * 100 + c.version);
        DBClass file;
        Connect(file, Copy(4, EditionAndVersion(c.kind, c.version)));
        EXPECT_EQ(file.version(), c.version);
        EXPECT_EQ(file.CanImportFromVersion(), c.answer);
        file.CloseDB();
    }
}

TEST_F(DBClassDocValuesTest, PickListsHoldEachTextOnceAfterAnEmptyFirst)
{
    OpenWith();
    EXPECT_EQ(db.StorageInstructions(), QStringList{QString()}) << "none in use";
    // Two documents share the text 'A', yet the list must hold it once: empty, A, B. The
    // preparation text set below must not appear among the storage texts.
    db.Execute(QStringLiteral("UPDATE Documents SET StorageInstructions='A' WHERE ID IN (100, 101)"));
    db.Execute(QStringLiteral("UPDATE Documents SET StorageInstructions='B' WHERE ID=102"));
    db.Execute(QStringLiteral("UPDATE Documents SET PreparationInstructions='Bake' WHERE ID=103"));
    EXPECT_EQ(db.StorageInstructions(), (QStringList{QString(), "A", "B"}));
    EXPECT_EQ(db.PreparationInstructions(), (QStringList{QString(), "Bake"}));
}

TEST_F(DBClassDocValuesTest, TheDataSourceFlagOfATemplateIsStoredNegated)
{
    OpenWith();
    EXPECT_TRUE(db.AllowFoodSelectionsFromDataSourcesFor(2)) << "a Null flag";
    // The column says "do not allow" while the method says "allow", so false is stored as true. A
    // Null flag therefore reads as allowed.
    db.SetAllowFoodSelectionsFromDataSourcesFor(2, false);
    EXPECT_TRUE(Value(QStringLiteral("SELECT DoNotAllowFoodSelectionsFromDataSources FROM Documents WHERE ID=2"))
                    .toBool());
    EXPECT_FALSE(db.AllowFoodSelectionsFromDataSourcesFor(2));
    db.SetAllowFoodSelectionsFromDataSourcesFor(2, true);
    EXPECT_TRUE(db.AllowFoodSelectionsFromDataSourcesFor(2));
}

TEST_F(DBClassDocValuesTest, WizardTemplatesBeginWithAnAt)
{
    // Document 8 has its at sign inside the name, which must not count; only the first character
    // decides.
    OpenWith(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID) VALUES (7, '@Diet history', 3), "
                            "(8, 'Diet @ home', 3)"));
    EXPECT_TRUE(db.IsDocWizard(7));
    EXPECT_FALSE(db.IsDocWizard(8));
    EXPECT_FALSE(db.IsDocWizard(2));
}

TEST_F(DBClassDocValuesTest, ANullRegionIsTheUsersCountryCode)
{
    // Neither region is set in the file, so both fall back on this setting and read 61. Storing 64
    // for one leaves the other on the fallback until it gets its own value.
    SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"),
                         QStringLiteral("61"));
    OpenWith();
    EXPECT_EQ(db.FoodSelectionsRegion(), 61);
    EXPECT_EQ(db.DataSourcePublishingRegion(), 61);
    db.SetFoodSelectionsRegion(64);
    EXPECT_EQ(db.FoodSelectionsRegion(), 64);
    EXPECT_EQ(db.DataSourcePublishingRegion(), 61);
    db.SetDataSourcePublishingRegion(44);
    EXPECT_EQ(db.DataSourcePublishingRegion(), 44);
}

TEST_F(DBClassDocValuesTest, CopyDocumentRowCopiesEveryColumnUnderTheNewIdAndName)
{
    OpenWith(QStringLiteral("UPDATE Documents SET VolumeG=103, Description='Red' WHERE ID=100"));
    // Only the ID and the name are replaced. The description and the weight come from the
    // statement above, and the SourceID shows that a column this test never sets is copied as
    // well.
    db.CopyDocumentRow(100, 900, QStringLiteral("Apple copy"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=900")).toString(), QStringLiteral("Apple copy"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Description FROM Documents WHERE ID=900")).toString(), QStringLiteral("Red"));
    EXPECT_EQ(Value(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID=900")).toFloat(), 103.0f);
    EXPECT_EQ(Value(QStringLiteral("SELECT SourceID FROM Documents WHERE ID=900")).toString(), QStringLiteral("A12"));
}

}  // namespace
