// Products from photo groups: photos grouped by GTIN in the order they
// were taken, a product per group with the group's id, its NIP rows from
// one photo, and a step that fails leaving its table as it was.

#include "ProductsProjectFixture.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

namespace {

// Tests the rebuild of products from photos against a real project database. Photos and PhotoNip
// put the input rows in, the manager runs its steps, and the tables are read back as text. The
// steps build on each other: the grouping writes a group id and position on each photo, a product
// then takes its group's id, and the NIP rows are stored under that id. A RecordingProgress notes
// the progress display's calls while it is in scope, so where a test declares it decides which
// steps it sees.
class PhotoGroupsTest : public ImagingTest::ProductsProjectFixture {
protected:
    // One row of Images. An empty gtin is stored as empty text and nullptr as Null; the grouping
    // treats both as "no new GTIN".
    struct Photo {
        int id;
        const char* gtin;  // nullptr: Null
        const char* name = nullptr;
        bool unused = false;
        bool deleted = false;
        const char* foodGroup = nullptr;
    };
    // The photos in the order they were taken.
    void Photos(std::initializer_list<Photo> photos) const
    {
        // The place in the list, not the id, gives the order taken: the first photo is named
        // IMG0001, the second IMG0002. A test can therefore list photo 45 before photo 43.
        int taken = 0;
        for (const Photo& p : photos) {
            const auto text = [](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
            // Every photo starts at position 9, so a position the grouping did not touch can be
            // told from one it set.
            db->Execute(QStringLiteral("INSERT INTO Images (Id, GTIN, ProductName, FoodGroupID, ImageNameSeq, SeqNo, "
                                       "UnusedStatus, IsDeleted) VALUES (?, ?, ?, ?, ?, 9, ?, ?)"),
                        {p.id, text(p.gtin), text(p.name), text(p.foodGroup),
                         QStringLiteral("IMG%1").arg(++taken, 4, 10, QLatin1Char('0')), p.unused, p.deleted});
        }
    }
    void PhotoNip(int photo, int seqNo, const QString& name, const QString& value) const
    {
        db->Execute(QStringLiteral("INSERT INTO NIPs (ImageId, SeqNo, NutrientName, NutrientValue, KalorvaneNutrientID) "
                                   "VALUES (?, ?, ?, ?, 4)"),
                    {photo, seqNo, name, value});
    }
    // "id:group/position" of every photo in id order, "-" for no group.
    QString Groups() const
    {
        QStringList groups;
        // Rows parts the columns with "|" and writes Null as "-". So "3|1|2" becomes "3:1/2",
        // while "1|-|9" becomes "1:-" and its position is dropped.
        for (const QString& row : Rows(QStringLiteral("SELECT Id, ImageGroupID, SeqNo FROM Images ORDER BY Id"))) {
            const QStringList parts = row.split(QLatin1Char('|'));
            groups << parts[0] + QLatin1Char(':') + (parts[1] == QLatin1String("-") ? QStringLiteral("-") : parts[1] + QLatin1Char('/') + parts[2]);
        }
        return groups.join(QLatin1Char(' '));
    }
    // A product with one NIP row from before the run: a rebuild that succeeds must remove it, one
    // that fails must leave it.
    void OldProduct() const
    {
        Product(99, 1);
        Nip(99, 4, 5);
    }
};

TEST_F(PhotoGroupsTest, ARunOfPhotosIsAGroupUntilAnotherGtin)
{
    // Photo 1 opens group 1; 2 has no GTIN and 3 has the same one, so both join it. B opens group
    // 4, which takes in photo 5. The A of photo 6 opens a group of its own, because only an
    // unbroken run belongs together.
    Photos({{1, "A"}, {2, ""}, {3, "A"}, {4, "B"}, {5, nullptr}, {6, "A"}});
    RecordingProgress progress;
    Manager()->UpdatePhotoGroupings();
    EXPECT_EQ(Groups(), QStringLiteral("1:1/0 2:1/1 3:1/2 4:4/0 5:4/1 6:6/0"));
    EXPECT_EQ(progress.calls.first(), QStringLiteral("show 6 Updating photo groupings auto"));
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide"));
}

TEST_F(PhotoGroupsTest, PhotosBeforeTheFirstGtinAndDeletedPhotosAreInNoGroup)
{
    Photos({{1, ""}, {2, "x1"}, {3, "X1"}, {4, "y", nullptr, false, true}, {5, ""}});
    // Every photo starts with an old group, so "-" in the result means that the grouping cleared
    // it. Deleted photo 4 neither opens a group nor uses up a position: photo 5 follows as 2/2.
    db->Execute(QStringLiteral("UPDATE Images SET ImageGroupID=77"));
    Manager()->UpdatePhotoGroupings();
    // The first photo keeps its position of before; case does not part a GTIN.
    EXPECT_EQ(Groups(), QStringLiteral("1:- 2:2/0 3:2/1 4:- 5:2/2"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SeqNo FROM Images WHERE Id=1")), 9);
}

TEST_F(PhotoGroupsTest, TheRebuildMakesAProductPerGroupWithTheNipRowsOfOnePhoto)
{
    OldProduct();
    // This makes three groups: 10 with photos 10, 11 and 12, 20 on its own, and 40 with photos 40,
    // 45 and 43, in that order of taking.
    Photos({{10, "9300000000011", "Milk", false, false, "2"},
            {11, "", nullptr, true},
            {12, "9300000000011", "Milk 2L"},
            {20, "9300000000028", "Bread", false, false, "5"},
            {40, "9300000000035", "Cheese"},
            {45, ""},
            {43, ""}});
    PhotoNip(11, 0, QStringLiteral("Fat"), QStringLiteral("1 g"));
    PhotoNip(12, 1, QStringLiteral("Sugars"), QStringLiteral("4 g"));
    PhotoNip(12, 0, QStringLiteral("Fat"), QStringLiteral("2 g"));
    PhotoNip(20, 0, QStringLiteral("Fat"), QStringLiteral("3 g"));
    PhotoNip(45, 0, QStringLiteral("Fat"), QStringLiteral("45 g"));
    PhotoNip(43, 0, QStringLiteral("Fat"), QStringLiteral("43 g"));
    const auto manager = Manager();
    manager->UpdatePhotoGroupings();
    // Declared after the grouping, so that it records just the two steps below.
    RecordingProgress progress;
    manager->GenerateProducts();
    manager->GenerateProductNips();
    // Product 10 combines its photos: the name comes from photo 12, the later one that has a name,
    // the food group from photo 10, as 12 has none, and one unused photo is enough to mark it
    // unused. Old product 99 is gone.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id, GTIN, ProductName, FoodGroupId, UnusedStatus FROM Products ORDER BY Id")),
              (QStringList{QStringLiteral("10|9300000000011|Milk 2L|2|true"), QStringLiteral("20|9300000000028|Bread|5|false"),
                           QStringLiteral("40|9300000000035|Cheese|-|false")}));
    // The unused photo's rows are not taken; group 40 takes its lowest photo
    // with rows, though another with rows was taken before it.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ProductId, SeqNo, NutrientName, NutrientValue, KalorvaneNutrientID "
                                  "FROM ProductNIPs ORDER BY ProductId, SeqNo")),
              (QStringList{QStringLiteral("10|0|Fat|2 g|4"), QStringLiteral("10|1|Sugars|4 g|4"),
                           QStringLiteral("20|0|Fat|3 g|4"), QStringLiteral("40|0|Fat|43 g|4")}));
    EXPECT_EQ(progress.Calls(QStringLiteral("show")),
              (QStringList{QStringLiteral("show 7 Generating products auto"),
                           QStringLiteral("show 5 Generating product NIPs auto")}));
    // A product added later takes a number the rebuilt ones do not hold.
    db->Execute(QStringLiteral("INSERT INTO Products (ProductName) VALUES ('Added')"));
    EXPECT_GT(Scalar(QStringLiteral("SELECT Id FROM Products WHERE ProductName='Added'")).toInt(), 40);
}

TEST_F(PhotoGroupsTest, NoPhotosLeaveNoProducts)
{
    // With no group to build from, the steps must still clear out what the last rebuild left.
    OldProduct();
    const auto manager = Manager();
    manager->UpdatePhotoGroupings();
    manager->GenerateProducts();
    manager->GenerateProductNips();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM Products")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM ProductNIPs")), 0);
}

TEST_F(PhotoGroupsTest, AStepThatFailsLeavesItsTableAsItWas)
{
    OldProduct();
    // The good photo comes before the bad one, so the step fails with product 10 possibly already
    // written, and all of that has to be undone.
    Photos({{10, "9300000000011", "Milk"}, {20, "not a number", "Bread"}});
    PhotoNip(10, 0, QStringLiteral("Fat"), QStringLiteral("2 g"));
    const auto manager = Manager();
    manager->UpdatePhotoGroupings();
    RecordingProgress progress;
    QString description;
    // Should nothing be thrown, the description stays empty and the check after the block fails.
    try {
        manager->GenerateProducts();
    } catch (const KvError& error) {
        description = error.Description();
    }
    EXPECT_TRUE(description.startsWith(QStringLiteral("The photo 20 gives its product's field GTIN the value \"not a number\"")))
        << description.toStdString();
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id, ProductName FROM Products")), QStringList{QStringLiteral("99|Product 99")});

    // SQLite's ABORT undoes only the failing statement and leaves the transaction open, so the
    // step has to roll back by itself. Photo 10 still has its group and its NIP row, which gives
    // the step something to insert and sets the trigger off.
    db->RunEngineSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ProductNIPs "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_NE(TestSupport::ErrorOf([&] { manager->GenerateProductNips(); }), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT ProductId, [Value] FROM ProductNIPs")), QStringList{QStringLiteral("99|5")});
    // A transaction left open would take in later changes to the project, so the failed step must
    // have ended its own.
    EXPECT_EQ(db->TransactionDepth(), 0);
}

}  // namespace
