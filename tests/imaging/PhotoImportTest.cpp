// Contributors' photos taken into the project: the file-name convention, the
// products the photos make by GTIN and country, each photo recorded once,
// the photo list and captions the viewer shows, and the synchronisation of
// the delivery folders with the products' photo statistics.

#include "PhotoFrmV4Fixture.h"

#include "core/GlobalX.h"
#include "core/TextDictionary.h"
#include "imaging/PhotoImport.h"

#include <QPushButton>

namespace {

class PhotoImportTest : public ImagingTest::PhotoFrmV4Fixture {
protected:
    QString Delivery(const QString& folder) const { return project.Root() + QStringLiteral("/Shelfswap/") + folder; }
    void Deliver(const QString& folder, const QString& name) const
    {
        WritePhoto(Delivery(folder) + QLatin1Char('/') + name, QColor(200, 100, 50));
    }
    // "name device app product GTIN country" of every photo row, in name order.
    QStringList Photos() const
    {
        const auto db = project.Project();
        const auto rs = db->OpenRecordset(
            QStringLiteral("SELECT ImageName, Device, AppID, ImageFolder, GTIN, Country FROM ProductImages "
                           "INNER JOIN Products ON ProductImages.ProductId = Products.Id ORDER BY ImageName"),
            DAOConst::dbOpenSnapshot, false);
        QStringList photos;
        for (; !rs->IsEOF(); rs->MoveNext())
            photos.append(QStringList{rs->FValueStr(QStringLiteral("ImageName")), rs->FValueStr(QStringLiteral("Device")),
                                      rs->FValueStr(QStringLiteral("AppID")), rs->FValueStr(QStringLiteral("ImageFolder")),
                                      ProductListQuery::NumberText(rs->FValue(QStringLiteral("GTIN")).toDouble()),
                                      rs->FValueStr(QStringLiteral("Country"))}
                              .join(QLatin1Char(' ')));
        rs->CloseRS();
        db->CloseDB();
        return photos;
    }
};

TEST_F(PhotoImportTest, ThePartsOfAPhotosNameSayWhoseItIs)
{
    const struct {
        const char* name;
        const char* device;
        const char* gtin;
        const char* app;
        const char* country;
    } cases[] = {
        {"a_b_dev_0009300000000001_x_app1.y_z_NZ.jpg", "dev", "0009300000000001", "app1", "NZ"},
        {"a_b_dev_9300000000001_x_app1_z.jpg", "dev", "9300000000001", "app1", "AU"},
        {"a_b_c_9300000000001_x_a_z_N$Z.jpg", "c", "9300000000001", "a", "N"},
        {"a_b", "", "", "", "AU"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(PhotoFrmV4::GetPhotoDevicePart(name), QString::fromLatin1(c.device));
        EXPECT_EQ(PhotoFrmV4::GetPhotoGtinPart(name), QString::fromLatin1(c.gtin));
        EXPECT_EQ(PhotoFrmV4::GetPhotoAppIdPart(name), QString::fromLatin1(c.app));
        EXPECT_EQ(PhotoFrmV4::GetPhotoCountryPart(name), QString::fromLatin1(c.country));
    }
}

TEST_F(PhotoImportTest, AFolderIsTakenInByGtinAndCountryAndItsOddFilesLeft)
{
    const QString folder = QStringLiteral("2026-03-01");
    for (const char* name : {"a_b_dev_0009300000000001_x_app1.y_z_NZ.jpg",
                             "a_b_phone_9300000000002_x_app2.jpg",
                             "a_b_c_0000_x_a_z_AU.jpg",
                             "a_b_c_1234567890123456_x_a_z_AU.jpg",
                             "a_b_c_123456789012345_x_a_z_AU.jpg",
                             "a_b_c_9300000000003_x_a_z_AU$.jpg",
                             "a_b_c_9300000000003_x_a_z_AU.png",
                             "a_b_c_9300000000004_x_a_z_AU.JPEG"})
        Deliver(folder, QString::fromLatin1(name));
    auto frm = Open(false, false);
    TextDictionary known(TextDictionary::Compare::Text);
    frm->ImportPhotoFolder(Delivery(folder), known);
    EXPECT_EQ(Photos(), (QStringList{QStringLiteral("a_b_c_123456789012345_x_a_z_AU.jpg c a Shelfswap/2026-03-01 123456789012345 AU"),
                                     QStringLiteral("a_b_c_9300000000004_x_a_z_AU.JPEG c a Shelfswap/2026-03-01 9300000000004 AU"),
                                     QStringLiteral("a_b_dev_0009300000000001_x_app1.y_z_NZ.jpg dev app1 Shelfswap/2026-03-01 9300000000001 NZ"),
                                     QStringLiteral("a_b_phone_9300000000002_x_app2.jpg phone app2 Shelfswap/2026-03-01 9300000000002 AU")}));
    EXPECT_EQ(known.Count(), 4);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM Products WHERE GTIN=9300000000001 AND Status=1 AND FoodGroupId=1")), 1);
    EXPECT_TRUE(QFile::exists(Delivery(folder) + QStringLiteral("/a_b_phone_9300000000002_x_app2$.jpg"))) << "its display copy";
}

// A GTIN whose last digit is not its check digit (9300000000096 where the
// digit is 5) is taken in as delivered, and the user is told which photos
// carry it: it was made into a product without a word.
TEST_F(PhotoImportTest, AGtinWithAWrongCheckDigitIsNamedWhenSynced)
{
    Deliver(QStringLiteral("2026-03-01"), QStringLiteral("a_b_d1_9300000000095_x_a1_z_AU.jpg"));
    Deliver(QStringLiteral("2026-03-01"), QStringLiteral("a_b_d1_9300000000096_x_a1_z_AU.jpg"));
    auto frm = Open(true, true);
    frm->SyncImages(false);
    ASSERT_EQ(messages.Count(), 1);
    const QString told = TestSupport::Unwrapped(messages.Last().mainInstruction + messages.Last().text);
    EXPECT_TRUE(told.contains(QStringLiteral("a_b_d1_9300000000096_x_a1_z_AU.jpg"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("9300000000095"))) << "the valid GTIN is not named";
    EXPECT_TRUE(told.startsWith(QStringLiteral("These photos were taken in under a GTIN whose check digit is wrong")))
        << told.toStdString();
}

TEST_F(PhotoImportTest, APhotoIsTakenInOnceAndAGtinOfTwoCountriesMakesTwoProducts)
{
    Deliver(QStringLiteral("2026-03-01"), QStringLiteral("a_b_d1_9300000000001_x_a1_z_AU.jpg"));
    Deliver(QStringLiteral("2026-03-02"), QStringLiteral("a_b_d1_9300000000001_x_a1_z_AU.jpg"));
    Deliver(QStringLiteral("2026-03-02"), QStringLiteral("A_B_D1_9300000000001_X_A1_Z_AU.JPG"));
    Deliver(QStringLiteral("2026-03-02"), QStringLiteral("a_b_d2_9300000000001_x_a2_z_AU.jpg"));
    Deliver(QStringLiteral("2026-03-02"), QStringLiteral("a_b_d2_9300000000001_x_a2_z_NZ.jpg"));
    auto frm = Open(true, true);
    frm->SyncImages(false);
    EXPECT_EQ(Photos(), (QStringList{QStringLiteral("a_b_d1_9300000000001_x_a1_z_AU.jpg d1 a1 Shelfswap/2026-03-01 9300000000001 AU"),
                                     QStringLiteral("a_b_d2_9300000000001_x_a2_z_AU.jpg d2 a2 Shelfswap/2026-03-02 9300000000001 AU"),
                                     QStringLiteral("a_b_d2_9300000000001_x_a2_z_NZ.jpg d2 a2 Shelfswap/2026-03-02 9300000000001 NZ")}));
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM Products WHERE GTIN=9300000000001")), 2);
}

TEST_F(PhotoImportTest, TheTextsOfAPhotoListAreJoinedWithoutTheEmptyOnes)
{
    const QStringList parts{QString(), QStringLiteral("a"), QString(), QStringLiteral("b")};
    EXPECT_EQ(PhotoFrmV4::str_join(parts, QStringLiteral("~")), QStringLiteral("a~b"));
    EXPECT_EQ(PhotoFrmV4::str_join({QString(), QString()}, QStringLiteral("~")), QString());
    EXPECT_EQ(PhotoFrmV4::str_join({}, QStringLiteral("~")), QString());
    EXPECT_EQ(PhotoFrmV4::str_joinparts(parts, QStringLiteral("~"), 1), QStringLiteral("a"));
    EXPECT_EQ(PhotoFrmV4::str_joinparts(parts, QStringLiteral("~"), 9), QStringLiteral("a~b"));
}

TEST_F(PhotoImportTest, APhotosCaptionIsItsTitleInWordsAndItsFolder)
{
    const struct {
        const char* path;
        const char* caption;
    } cases[] = {
        {"/root/Shelfswap/F/a_b_c_d_fop.jpg", "a b   [F]"},
        {"/root/Shelfswap/F/a_b_c_d_NIP.jpg", "a b   [F]"},
        {"/root/Shelfswap/F/x_y_z.jpg", "x y z [F]"},
        {"/root/Shelfswap/F/a_b_c_d_back.jpg", "a b c d back [F]"},
        {"c:\\root\\Shelfswap\\F\\x_y.jpg", "x y [F]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhotoImport::PhotoCaption(QString::fromLatin1(c.path)), QString::fromLatin1(c.caption)) << c.path;
}

TEST_F(PhotoImportTest, TheSeparatorFollowsThePhotosTakenSinceTheLastStatusChange)
{
    project.RunInProject(QStringLiteral("DELETE FROM Products"));
    project.RunInProject(QStringLiteral("INSERT INTO Products (Id, Country, ProductName, Status) VALUES (1, 'AU', 'Oats', 1)"));
    project.RunInProject(QStringLiteral("INSERT INTO Products (Id, Country, ProductName, Status, DateLastStatusChange) "
                                        "VALUES (2, 'AU', 'Tea', 1, #2026-03-05 12:00:00#)"));
    for (const int product : {1, 2})
        for (const char* taken : {"2026-03-01", "2026-03-10", "2026-03-12"})
            project.RunInProject(QStringLiteral("INSERT INTO ProductImages (ProductId, ImageName, ImageFolder, DateCreated) "
                                                "VALUES (?, 'p.jpg', ?, ?)"),
                                 {product, QStringLiteral("Shelfswap/") + QString::fromLatin1(taken),
                                  QDateTime(QDate::fromString(QString::fromLatin1(taken), Qt::ISODate), QTime(9, 0))});
    project.RunInProject(QStringLiteral("INSERT INTO ProductImages (ProductId, ImageName, ImageFolder, DateCreated) "
                                        "VALUES (2, 'old.jpg', 'Images', #2026-03-20 09:00:00#)"));
    auto frm = Open(false, false);
    frm->SelectProductRowById(1);
    EXPECT_EQ(frm->SeparatorIndex(), PhotoImport::kNoSeparator) << "no status change: no photo is new";
    frm->SelectProductRowById(2);
    ASSERT_EQ(frm->PhotoIndex().Count(), 4);
    EXPECT_EQ(frm->SeparatorIndex(), 2) << "the photos of the 12th and the 10th come first";
    EXPECT_TRUE(frm->PhotoIndex().Items().at(0).toString().endsWith(QStringLiteral("/Shelfswap/2026-03-12/p.jpg")));
    EXPECT_TRUE(frm->PhotoIndex().Items().at(3).toString().endsWith(QStringLiteral("/Images/old.jpg")))
        << "the older import's photos last, whatever their date";
}

// ---- Synchronisation ------------------------------------------------------------------------------

TEST_F(PhotoImportTest, AQuickRunPassesOverAFolderOfPhotosRecordedDaysAgo)
{
    Deliver(QStringLiteral("2026-03-01"), QStringLiteral("a_b_d1_9300000000001_x_a1_z_AU.jpg"));
    project.RunInProject(QStringLiteral("INSERT INTO ProductImages (ProductId, ImageName, ImageFolder, DateCreated) "
                                        "VALUES (1, 'older.jpg', 'Shelfswap\\2026-03-01', ?)"),
                         {QDateTime::currentDateTime().addDays(-6)});
    auto frm = Open(true, true);
    frm->SyncImages(true);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM ProductImages")), 1) << "the folder was passed over";
    frm->SyncImages(false);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM ProductImages")), 2);
}

TEST_F(PhotoImportTest, SynchronisationNamesTheNewProductsAndCountsTheirContributors)
{
    project.RunInProject(QStringLiteral("DELETE FROM Products"));
    project.RunInProject(QStringLiteral("INSERT INTO Products (Id, GTIN, Country, ProductName, Status) "
                                        "VALUES (1, 9300000000002, 'AU', 'Named', 1)"));
    project.RunInProject(QStringLiteral("INSERT INTO Products (Id, GTIN, Country, ProductName, Status, NumPhotos, DateLatestPhoto) "
                                        "VALUES (2, 9300000000003, 'AU', 'No photos', 1, 4, #2025-12-01 10:00:00#)"));
    for (const char* name : {"a_b_d1_9300000000001_fop_a1_z_AU.jpg", "a_b_d1_9300000000001_nip_a1_z_AU.jpg",
                             "a_b_d1_9300000000001_back_a1_z_AU.jpg", "a_b_d1_9300000000002_fop_a1_z_AU.jpg",
                             "a_b_d2_9300000000002_fop_a2_z_AU.jpg"})
        Deliver(QStringLiteral("2026-03-01"), QString::fromLatin1(name));
    auto frm = Open(true, true);
    frm->SyncImages(true);
    EXPECT_EQ(Stored(QStringLiteral("SELECT ProductName FROM Products WHERE GTIN=9300000000001")),
              QStringLiteral("Product 9300000000001"));
    EXPECT_EQ(Stored(QStringLiteral("SELECT ProductName FROM Products WHERE Id=1")), QStringLiteral("Named"));
    EXPECT_EQ(Stored(QStringLiteral("SELECT NumPhotos FROM Products WHERE GTIN=9300000000001")), 1) << "one device";
    EXPECT_EQ(Stored(QStringLiteral("SELECT NumPhotos FROM Products WHERE Id=1")), 2) << "two devices";
    EXPECT_EQ(Stored(QStringLiteral("SELECT NumPhotos FROM Products WHERE Id=2")), 0);
    EXPECT_EQ(Stored(QStringLiteral("SELECT DateLatestPhoto FROM Products WHERE Id=2")).toDateTime(),
              QDateTime(QDate(2025, 12, 1), QTime(10, 0)));
    EXPECT_FALSE(Stored(QStringLiteral("SELECT DateLatestPhoto FROM Products WHERE Id=1")).isNull());
}

TEST_F(PhotoImportTest, SyncPhotosInTheWorkstationTakesInTheDeliveredPhotos)
{
    project.DeliverSamplePhotos();
    auto frm = Open(true, true);
    ClickRow(*frm, 0);
    messages.Answer(GlobalX::MsgResult::Yes);  // Start Sync?
    messages.Answer(GlobalX::MsgResult::Yes);  // Perform quick sync?
    QTest::mouseClick(frm->SyncCmd(), Qt::LeftButton);
    EXPECT_EQ(messages.PendingAnswers(), 0);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM ProductImages")), 5);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM Products WHERE ProductName='Product 9300000000101'")), 1);
    EXPECT_TRUE(frm->LoadProductsLBTimer()->isActive()) << "the list is loaded again";
    Reload(*frm);
    EXPECT_TRUE(Names(*frm).contains(QStringLiteral("Product 9300000000101")));
}

}  // namespace
