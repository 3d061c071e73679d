// Measures and ingredient information taken over from a food, and where
// other documents use a document with one of its measures.

#include "DocumentDatabase.h"

namespace DocModelTest {
namespace {

class DocumentClassMeasuresTest : public DocumentDatabaseTest
{
protected:
    static void AddFoodItem(MyDatabase& d, int32_t owner, int32_t seq, int32_t food, const QString& qty,
                            const QVariant& dataSource = QVariant())
    {
        d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, Qty) VALUES (?, ?, ?, ?, ?)"),
                  {owner, seq, food, dataSource, qty});
    }
};

TEST_F(DocumentClassMeasuresTest, MeasureUsageListsEachUsingDocumentOnceByName)
{
    Open(3, [](MyDatabase& d) {
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Meals')"));
        for (const auto& [id, name] : {std::pair{101, "Jam"}, {102, "Tart"}, {103, "Scone"}, {104, "Bun"}})
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (?, ?, 10, 2, 1)"),
                      {id, QString::fromLatin1(name)});
        AddFoodItem(d, 103, 1, 101, QStringLiteral("2 [cup"));
        AddFoodItem(d, 103, 2, 101, QStringLiteral("3 [CUP"));
        AddFoodItem(d, 102, 1, 101, QStringLiteral("1 [cup"));
        AddFoodItem(d, 104, 1, 101, QStringLiteral("1 large [cup")) ;
        AddFoodItem(d, 104, 2, 101, QStringLiteral("[cup"));
        AddFoodItem(d, 104, 3, 101, QStringLiteral("1 x[cup"));
        AddFoodItem(d, 104, 4, 101, QStringLiteral("1 [cup"), 61);
    });
    ASSERT_TRUE(OpenDoc(101));
    const TextDictionary usage = doc.MeasureUsage(QStringLiteral("[cup"));
    EXPECT_EQ(usage.Keys(), (QList<QString>{QStringLiteral("103"), QStringLiteral("102")}));
    EXPECT_EQ(usage.Items(), (QList<QVariant>{QStringLiteral("Scone in Meals [2 [cup]"),
                                              QStringLiteral("Tart in Meals [1 [cup]")}));
    EXPECT_EQ(doc.MeasureUsage(QStringLiteral("cup")).Count(), 0) << "the bracket is part of the name";
    EXPECT_EQ(doc.MeasureUsage(QString()).Count(), 0);
}

TEST_F(DocumentClassMeasuresTest, ANewDocumentUsesNoMeasureAndRunsNoQuery)
{
    Open();
    ASSERT_TRUE(OpenDoc(2, true));
    db->CloseDB();
    EXPECT_EQ(doc.MeasureUsage(QStringLiteral("cup")).Count(), 0);
}

}  // namespace
}  // namespace DocModelTest
