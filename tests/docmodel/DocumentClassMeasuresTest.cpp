// Measures and ingredient information taken over from a food, and where
// other documents use a document with one of its measures.

#include "DocumentDatabase.h"

#include "core/VariantArray.h"
#include "data/DatabaseTools.h"
#include "docmodel/StoredDocumentOpener.h"

namespace DocModelTest {
namespace {

// Two groups of tests share this fixture. One takes measures, volume and liquid flag from a stored
// food into a new document through SetMeasuresTo, which needs the document opener that the derived
// fixture registers. The other asks MeasureUsage which documents use the open one with a given
// measure, judged by the quantity texts of their food items. Both fill the database in the
// callback passed to Open, before a document is opened.
class DocumentClassMeasuresTest : public DocumentDatabaseTest
{
protected:
    // Static, so that the callbacks filling the database can call it without capturing the test.
    // Without a data source the column is NULL.
    static void AddFoodItem(MyDatabase& d, int32_t owner, int32_t seq, int32_t food, const QString& qty,
                            const QVariant& dataSource = QVariant())
    {
        d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, Qty) VALUES (?, ?, ?, ?, ?)"),
                  {owner, seq, food, dataSource, qty});
    }
};

// A food of the database with a hidden and a plain measure, a default
// measure and its volume, and one without measures.
void AddFoods(MyDatabase& d)
{
    // Milk has all its figures, with IsLiquid stored as -1 for true. Salt has NULL where a figure
    // is unknown, but a definite 0 for IsLiquid.
    d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, DefaultMeasure, "
                             "IsLiquid, VolumeML, VolumeG, EdiblePortion) "
                             "VALUES (100, 'Milk', -1, 1, 1, 1, 'Cup', -1, 100, 103, 1), "
                             "(110, 'Salt', -1, 1, 1, 1, NULL, 0, NULL, NULL, NULL)"));
    // The leading underscore marks a measure as hidden.
    d.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (100, '_Cup', 250), "
                             "(100, 'glass', 200)"));
}

// Adds the registered opener and a new document based on template 2, which is the receiver of the
// measures.
class DocumentClassMeasuresFromAFoodTest : public DocumentClassMeasuresTest
{
protected:
    void SetUp() override
    {
        DocumentClassMeasuresTest::SetUp();
        // Must be in place before SetMeasuresTo is called, since the food is read through it.
        StoredDocumentOpener::Register();
        Open(3, AddFoods);
        ASSERT_TRUE(OpenDoc(2, true));
    }
    void TearDown() override
    {
        // The opener is shared beyond this fixture, so it is cleared again before the base fixture
        // takes the database down.
        DatabaseTools::DocumentOpener::Set({});
        DocumentClassMeasuresTest::TearDown();
    }
    // The measure names and descriptions of the document, element 0 left out.
    QStringList Column(int element)
    {
        QStringList texts;
        // Measures is an array of columns: the outer element selects names (1) or descriptions
        // (3), the inner one the measure.
        const QVariantList items = Items(Items(doc.DataProperty(u"Measures")).value(element));
        for (qsizetype i = 1; i < items.size(); ++i)
            texts.append(items[i].toString());
        // Sorted, so the tests do not depend on the order of the measures. Two columns are sorted
        // apart from each other, so equal positions need not belong to the same measure.
        texts.sort();
        return texts;
    }
};

TEST_F(DocumentClassMeasuresFromAFoodTest, AFoodsMeasuresAreDescribedByTheFood)
{
    doc.SetMeasuresTo(QStringLiteral("100"), QString(), false);
    // Without recovery the hidden measure keeps its underscore.
    EXPECT_EQ(Column(1), (QStringList{QStringLiteral("_Cup"), QStringLiteral("glass")}));
    EXPECT_EQ(Column(3), (QStringList{QStringLiteral("Source: Milk; "), QStringLiteral("Source: Milk; ")}));
    EXPECT_EQ(Items(doc.DataProperty(u"Measures")).value(0), QVariant::fromValue<int16_t>(1));
    EXPECT_EQ(doc.DataProperty(u"VolumeG"), QVariant(103.0f));
    EXPECT_TRUE(doc.DataProperty(u"IsLiquid").toBool());
    EXPECT_EQ(doc.DataProperty(u"DefaultMeasure").toString(), QString()) << "a food of the database";
}

TEST_F(DocumentClassMeasuresFromAFoodTest, ASourceComesFirstAndHiddenMeasuresMayBeRecovered)
{
    // The given source text goes before the food's own, and recovery turns _Cup into Cup.
    doc.SetMeasuresTo(QStringLiteral("100"), QStringLiteral("$$"), true);
    EXPECT_EQ(Column(1), (QStringList{QStringLiteral("Cup"), QStringLiteral("glass")}));
    for (const QString& description : Column(3))
        EXPECT_TRUE(description.startsWith(QStringLiteral("$$; Source: "))) << description.toStdString();
}

TEST_F(DocumentClassMeasuresFromAFoodTest, AFoodWithoutMeasuresLeavesTheMeasuresAndUnknownFigures)
{
    doc.SetMeasuresTo(QStringLiteral("100"), QString(), false);
    const QVariant before = doc.DataProperty(u"Measures");
    // Salt brings no measures, so those of Milk stay. Its NULL volume leaves 103 in place, while
    // its known IsLiquid of 0 replaces Milk's true.
    doc.SetMeasuresTo(QStringLiteral("110"), QString(), false);
    EXPECT_EQ(doc.DataProperty(u"Measures"), before);
    EXPECT_EQ(doc.DataProperty(u"VolumeG"), QVariant(103.0f)) << "Salt's volume is unknown";
    EXPECT_FALSE(doc.DataProperty(u"IsLiquid").toBool());
}

TEST_F(DocumentClassMeasuresTest, MeasureUsageListsEachUsingDocumentOnceByName)
{
    Open(3, [](MyDatabase& d) {
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Meals')"));
        for (const auto& [id, name] : {std::pair{101, "Jam"}, {102, "Tart"}, {103, "Scone"}, {104, "Bun"}})
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (?, ?, 10, 2, 1)"),
                      {id, QString::fromLatin1(name)});
        // Scone uses the cup twice, in different case, and is listed once with its first quantity.
        // Tart has the higher position by id but comes second, as the order goes by name.
        AddFoodItem(d, 103, 1, 101, QStringLiteral("2 [cup"));
        AddFoodItem(d, 103, 2, 101, QStringLiteral("3 [CUP"));
        AddFoodItem(d, 102, 1, 101, QStringLiteral("1 [cup"));
        // None of Bun's rows counts: there is a word or a letter between number and measure, no
        // number at all, or, in the last row, a data source.
        AddFoodItem(d, 104, 1, 101, QStringLiteral("1 large [cup")) ;
        AddFoodItem(d, 104, 2, 101, QStringLiteral("[cup"));
        AddFoodItem(d, 104, 3, 101, QStringLiteral("1 x[cup"));
        AddFoodItem(d, 104, 4, 101, QStringLiteral("1 [cup"), 61);
    });
    ASSERT_TRUE(OpenDoc(101));
    const TextDictionary usage = doc.MeasureUsage(QStringLiteral("[cup"));
    EXPECT_EQ(usage.Keys(), (QList<QString>{QStringLiteral("103"), QStringLiteral("102")}));
    // The text joins name, folder and the quantity in square brackets, so the bracket that opens
    // the measure name appears inside the outer pair.
    EXPECT_EQ(usage.Items(), (QList<QVariant>{QStringLiteral("Scone in Meals [2 [cup]"),
                                              QStringLiteral("Tart in Meals [1 [cup]")}));
    EXPECT_EQ(doc.MeasureUsage(QStringLiteral("cup")).Count(), 0) << "the bracket is part of the name";
    EXPECT_EQ(doc.MeasureUsage(QString()).Count(), 0);
}

TEST_F(DocumentClassMeasuresTest, ANewDocumentUsesNoMeasureAndRunsNoQuery)
{
    Open();
    ASSERT_TRUE(OpenDoc(2, true));
    // With the database closed no query could be answered, so the empty result must come from the
    // document being new.
    db->CloseDB();
    EXPECT_EQ(doc.MeasureUsage(QStringLiteral("cup")).Count(), 0);
}

}  // namespace
}  // namespace DocModelTest
