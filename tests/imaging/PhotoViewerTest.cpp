// The photos of the shown product: the thumbnails and the large photo that
// show a moment after the product does, a thumbnail clicked shown large,
// and a photo turned into its display copy.

#include "PhotoFrmV4Fixture.h"

#include "core/ClockTimer.h"
#include "imaging/PhotoFiles.h"
#include "support/FakeClock.h"

#include <QCheckBox>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor kRedPhoto(220, 20, 20);
const QColor kBluePhoto(20, 20, 220);
const QColor kGreenPhoto(20, 200, 20);

class PhotoViewerTest : public ImagingTest::PhotoFrmV4Fixture {
protected:
    void SetUp() override
    {
        PhotoFrmV4Fixture::SetUp();
        project.RunInProject(QStringLiteral("DELETE FROM Products"));
        project.RunInProject(QStringLiteral("INSERT INTO Products (Id, Country, ProductName, Status) VALUES (1, 'AU', 'Oats', 1)"));
        project.RunInProject(QStringLiteral("INSERT INTO Products (Id, Country, ProductName, Status) VALUES (2, 'AU', 'Tea', 1)"));
    }
    // A photo of product 1 in a delivery folder (written with "\" as older
    // projects have it), drawn in two colours.
    QString Photo(const QString& name, const QColor& left, const QColor& right = QColor(), const QString& folder = QStringLiteral("2026-03-01"))
    {
        const QString path = project.Root() + QStringLiteral("/Shelfswap/") + folder + QLatin1Char('/') + name;
        WritePhoto(path, left, right);
        project.RunInProject(QStringLiteral("INSERT INTO ProductImages (ProductId, ImageName, ImageFolder, DateCreated) "
                                            "VALUES (1, ?, ?, Now())"),
                             {name, QStringLiteral("Shelfswap\\") + folder});
        return path;
    }
    // The window with the large photo shown as the product is shown.
    std::unique_ptr<PhotoFrmV4> OpenFast()
    {
        auto frm = Open(false, false);
        if (frm->IsSlowConnection())
            QTest::mouseClick(frm->SlowConnectionCB(), Qt::LeftButton);
        EXPECT_FALSE(frm->IsSlowConnection());
        return frm;
    }
    // Shows product 1 and lets the photos' wait pass.
    void ShowProduct(PhotoFrmV4& frm, int expectedDelayMs = PhotoFrmV4::kPhotoDelayMs)
    {
        ClickRow(frm, 0);
        ASSERT_EQ(frm.CurrentProductId(), 1);
        ClockTimer* timer = frm.LoadImageTimer();
        ASSERT_TRUE(timer->IsActive());
        EXPECT_EQ(timer->Interval(), expectedDelayMs);
        clock.Advance((expectedDelayMs - 1) / 1000.0);
        EXPECT_FALSE(timer->FireIfDue());
        clock.Advance(0.002);
        EXPECT_TRUE(timer->FireIfDue());
    }
    static QColor Colour(const QImage& picture, double x, double y)
    {
        return picture.pixelColor(static_cast<int>(x * (picture.width() - 1)), static_cast<int>(y * (picture.height() - 1)));
    }
    static bool Near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60 && std::abs(a.blue() - b.blue()) < 60;
    }
    static int Filled(const PhotoFrmV4& frm)
    {
        int filled = 0;
        for (int i = 0; i < frm.ThumbnailCount(); ++i)
            filled += frm.ProductImage(i)->pixmap().isNull() ? 0 : 1;
        return filled;
    }

    TestSupport::FakeClock clock;
};

TEST_F(PhotoViewerTest, OnePhotoIsShownLargeAndOfTwoTheSecond)
{
    const struct {
        int photos;
        QColor large;
    } cases[] = {{1, kRedPhoto}, {2, kBluePhoto}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photos);
        project.RunInProject(QStringLiteral("DELETE FROM ProductImages"));
        // Shown newest name first: "b" before "a".
        Photo(QStringLiteral("p_b.jpg"), kRedPhoto);
        if (c.photos == 2)
            Photo(QStringLiteral("p_a.jpg"), kBluePhoto);
        auto frm = OpenFast();
        ShowProduct(*frm);
        ASSERT_TRUE(frm->MainImage()->isVisible());
        EXPECT_TRUE(Near(Colour(frm->MainPicture(), 0.5, 0.5), c.large));
        EXPECT_EQ(Filled(*frm), c.photos);
        EXPECT_EQ(frm->ProductNameCaption()->text(), QStringLiteral("p %1 [2026-03-01]").arg(c.photos == 2 ? 'a' : 'b'));
        frm->close();
    }
}

TEST_F(PhotoViewerTest, TheCaptionFollowsTheProductWhenMovingOn)
{
    Photo(QStringLiteral("p_b.jpg"), kRedPhoto);
    auto frm = OpenFast();
    ShowProduct(*frm);
    ASSERT_EQ(frm->ProductNameCaption()->text(), QStringLiteral("p b [2026-03-01]"));
    // Save & Next moves on to Tea, which has no photo: the caption no longer names Oats's.
    QTest::mouseClick(frm->SaveAndNextCmd(), Qt::LeftButton);
    ASSERT_EQ(frm->CurrentProductId(), 2);
    EXPECT_EQ(frm->ProductNameCaption()->text(), QString());
    clock.Advance(PhotoFrmV4::kPhotoDelayMs / 1000.0 + 0.01);
    frm->LoadImageTimer()->FireIfDue();
    EXPECT_EQ(frm->ProductNameCaption()->text(), QString());
    EXPECT_FALSE(frm->MainImage()->isVisible());
    // Back on Oats the caption names its photo again once it shows.
    ClickRow(*frm, 0);
    EXPECT_EQ(frm->ProductNameCaption()->text(), QString());
    clock.Advance(PhotoFrmV4::kPhotoDelayMs / 1000.0 + 0.01);
    frm->LoadImageTimer()->FireIfDue();
    EXPECT_EQ(frm->ProductNameCaption()->text(), QStringLiteral("p b [2026-03-01]"));
}

TEST_F(PhotoViewerTest, TwentyFivePhotosFillTwentyThumbnailsAndAClickShowsOneLarge)
{
    for (int i = 0; i < 25; ++i)
        Photo(QStringLiteral("p_%1.jpg").arg(i, 2, 10, QLatin1Char('0')), i == 21 ? kGreenPhoto : kRedPhoto);
    auto frm = OpenFast();
    frm->resize(1800, 1100);
    ShowProduct(*frm);
    EXPECT_EQ(Filled(*frm), 20);
    // Newest name first: the photo "21" is the fourth.
    QTest::mouseClick(frm->ProductImage(3), Qt::LeftButton);
    EXPECT_EQ(frm->ShownPhotoIndex(), 3);
    EXPECT_TRUE(Near(Colour(frm->MainPicture(), 0.5, 0.5), kGreenPhoto));
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-photos"));
}

TEST_F(PhotoViewerTest, RotateRightTurnsTheDisplayCopyAndTurnsItAgain)
{
    const QString photo = Photo(QStringLiteral("p_a.jpg"), kRedPhoto, kBluePhoto);
    auto frm = Open(false, false);
    ShowProduct(*frm, PhotoFrmV4::kSlowPhotoDelayMs);
    EXPECT_FALSE(frm->MainImage()->isVisible()) << "on a slow connection the large photo waits for a click";
    QTest::mouseClick(frm->RotateLeftCmd(), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(PhotoFiles::DisplayCopyPath(photo))) << "no photo shown, nothing turned";
    QTest::mouseClick(frm->ProductImage(0), Qt::LeftButton);
    ASSERT_TRUE(frm->MainImage()->isVisible());

    QTest::mouseClick(frm->RotateRightCmd(), Qt::LeftButton);
    const QString copy = project.Root() + QStringLiteral("/Shelfswap/2026-03-01/p_a$.jpg");
    ASSERT_TRUE(QFile::exists(copy));
    const QImage turned(copy);
    EXPECT_EQ(turned.size(), QSize(20, 40));
    EXPECT_TRUE(Near(Colour(turned, 0.5, 0.1), kRedPhoto)) << "the left half is on top";
    EXPECT_EQ(frm->MainPicture().size(), QSize(20, 40));
    EXPECT_EQ(QImage(photo).size(), QSize(40, 20)) << "the photo itself is left";

    QTest::mouseClick(frm->RotateRightCmd(), Qt::LeftButton);
    const QImage twice(copy);
    EXPECT_EQ(twice.size(), QSize(40, 20));
    EXPECT_TRUE(Near(Colour(twice, 0.1, 0.5), kBluePhoto)) << "a half turn from the photo";
}

TEST_F(PhotoViewerTest, ARemovedPhotoShowsFromItsCopyAndAMissingOneIsNamed)
{
    const QString kept = Photo(QStringLiteral("p_b.jpg"), kRedPhoto);
    const QString missing = Photo(QStringLiteral("p_a.jpg"), kBluePhoto);
    ASSERT_TRUE(PhotoFiles::MakeDisplayCopy(kept));
    ASSERT_TRUE(QFile::remove(kept));
    ASSERT_TRUE(QFile::remove(missing));
    auto frm = OpenFast();
    ShowProduct(*frm);
    EXPECT_EQ(frm->ProductNameCaption()->text(), QStringLiteral("Error: Cannot open ") + missing);
    EXPECT_FALSE(frm->MainImage()->isVisible());
    QTest::mouseClick(frm->ProductImage(0), Qt::LeftButton);
    ASSERT_TRUE(frm->MainImage()->isVisible()) << "shown from its display copy";
    EXPECT_EQ(frm->MainPicture().size(), QSize(20, 40));
}

TEST_F(PhotoViewerTest, MovingOnBeforeTheWaitShowsOnlyTheLastProductsPhotos)
{
    Photo(QStringLiteral("p_a.jpg"), kRedPhoto);
    auto frm = OpenFast();
    ClickRow(*frm, 0);
    clock.Advance(0.1);
    ClickRow(*frm, 1);
    clock.Advance(0.25);
    EXPECT_FALSE(frm->LoadImageTimer()->FireIfDue()) << "the wait started again";
    clock.Advance(0.1);
    EXPECT_TRUE(frm->LoadImageTimer()->FireIfDue());
    EXPECT_EQ(Filled(*frm), 0) << "the second product has no photo";
    EXPECT_FALSE(frm->MainImage()->isVisible());
}

TEST_F(PhotoViewerTest, AnExifHeaderGivesItsFirstTextWithAColon)
{
    const QString path = project.Root() + QStringLiteral("/exif.jpg");
    const struct {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {QByteArray::fromHex("ffd8ffe10010") + QByteArray("Exif", 4) + QByteArray(2, '\0') + QByteArray("MM", 2) +
             QByteArray(1, '\0') + QByteArray("Apple", 5) + QByteArray(1, '\0') + QByteArray("2026:03:01 09:15:00") +
             QByteArray(1, '\0'),
         "2026:03:01 09:15:00"},
        {QByteArray("no:mark") + QByteArray(1, '\0') + QByteArray("here"), ""},
        {QByteArray(), ""},
    };
    for (const auto& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(PhotoFrmV4::ReadExifText(path), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(PhotoFrmV4::FitPictureToBox(QImage(400, 100, QImage::Format_RGB32), QSize(80, 80)).size(), QSize(80, 20));
}

}  // namespace
