// The photo-table tools (barcodes read from the photos, food groups from
// their folders, the nutrients left unmapped, the products handed out to
// keyers) and the thumbnail and image-selection controls.

#include "PhotoFrmV4Fixture.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "imaging/ImageTableTools.h"
#include "imaging/ProductThumbnails.h"
#include "imaging/ctrlImage.h"
#include "platform/GridView.h"

#include <QDirIterator>
#include <QLabel>
#include <QSignalSpy>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {

// An EAN-13 barcode printed on a pack, as a photo of it.
void WriteBarcodePhoto(const QString& path, const QString& gtin)
{
    // The size asked for is a wish to the writer, so the code below goes by the width and height
    // of the matrix it returns.
    const ZXing::BitMatrix bars =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::EAN13).setMargin(20).encode(gtin.toStdString(), 380, 160);
    // The extra 40 pixels each way leave a white border of 20 on every side, which is the offset
    // added to each black pixel below. A reader needs this quiet space to find where the bars
    // begin and end.
    QImage photo(bars.width() + 40, bars.height() + 40, QImage::Format_RGB32);
    photo.fill(Qt::white);
    for (int y = 0; y < bars.height(); ++y)
        for (int x = 0; x < bars.width(); ++x)
            if (bars.get(x, y))
                photo.setPixel(x + 20, y + 20, qRgb(0, 0, 0));
    // Saving doesn't create folders, so the path has to exist first. The assertion below returns
    // from this helper only: the test is marked as failed, but its caller goes on.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(photo.save(path, "PNG"));
}

// Adds to the shared fixture a way to read back one column of an Images row. The tests prepare
// rows and photo files in the fixture's project, run a tool of the form, and then look at the
// stored values and the recorded messages.
class ImageToolsTest : public ImagingTest::PhotoFrmV4Fixture {
protected:
    QVariant Image(int id, const char* field) const
    {
        // A column name can't be bound as a parameter, so it is put into the statement, while the
        // id is bound.
        return Stored(QStringLiteral("SELECT %1 FROM Images WHERE Id=?").arg(QString::fromLatin1(field)), {id});
    }
};

TEST_F(ImageToolsTest, AnEAN13PrintedOnAPhotoReadsBackAsItsDigits)
{
    const QString path = project.Root() + QStringLiteral("/codes/pack.png");
    WriteBarcodePhoto(path, QStringLiteral("6291041500213"));
    EXPECT_EQ(PhotoFrmV4::ReadPhotoBarcode(path), QStringLiteral("6291041500213"));
    const QString blank = project.Root() + QStringLiteral("/codes/blank.png");
    WritePhoto(blank, Qt::white);
    // A picture without a barcode is an ordinary result: empty text and no message. A file that
    // can't be read also gives empty text but reports a scan error, so the message count is what
    // tells the two apart.
    EXPECT_EQ(PhotoFrmV4::ReadPhotoBarcode(blank), QString());
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(PhotoFrmV4::ReadPhotoBarcode(project.Root() + QStringLiteral("/codes/none.png")), QString());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("Scan Error 1: "))) << messages.Last().text.toStdString();
}

TEST_F(ImageToolsTest, TheRescanStoresABarcodeSeenTwiceInARowForTheFirstPhotoOnly)
{
    // The products of the sample would give the form further rows; without them the grid holds
    // just the three added here.
    project.RunInProject(QStringLiteral("DELETE FROM Products"));
    for (const int id : {1, 2, 3}) {
        project.RunInProject(QStringLiteral("INSERT INTO Products (Id, Country, ProductName, Status) VALUES (?, 'AU', ?, 1)"),
                             {id, QStringLiteral("Product %1").arg(id)});
        project.RunInProject(QStringLiteral("INSERT INTO ProductImages (ProductId, ImageName, ImageFolder, DateCreated) "
                                            "VALUES (?, 'pack.png', ?, Now())"),
                             {id, QStringLiteral("Shelfswap/p%1").arg(id)});
        // Photo 3 starts with a GTIN that differs from the barcode on its picture, so an overwrite
        // would show.
        project.RunInProject(QStringLiteral("INSERT INTO Images (Id, GTIN) VALUES (?, ?)"),
                             {id, id == 3 ? QVariant(QStringLiteral("111")) : QVariant()});
    }
    for (const int id : {1, 2, 3})
        WriteBarcodePhoto(project.Root() + QStringLiteral("/Shelfswap/p%1/pack.png").arg(id),
                          id == 3 ? QStringLiteral("5012345678900") : QStringLiteral("6291041500213"));
    auto frm = Open(false, false);
    ASSERT_EQ(frm->GetRowCount(), 3);
    // Photos 1 and 2 carry the same barcode and photo 3 another. Photo 1 gets its digits, photo 2
    // repeats the barcode just read and stays Null, and photo 3 keeps 111. All three are marked as
    // scanned, whether or not a GTIN was stored.
    frm->RescanImageBarcodes();
    EXPECT_EQ(Image(1, "GTIN"), QStringLiteral("6291041500213"));
    EXPECT_TRUE(Image(2, "GTIN").isNull()) << "the same barcode as the photo before";
    EXPECT_EQ(Image(3, "GTIN"), QStringLiteral("111")) << "a stored GTIN stays without rescan all";
    for (const int id : {1, 2, 3})
        EXPECT_TRUE(Image(id, "Scanned").toBool()) << id;
}

TEST_F(ImageToolsTest, APhotosFoldersGiveItsFoodGroupAndAFileThatIsNoPhotoStopsTheRun)
{
    // The parts between the tildes are folders, and the last part is the file. In row 2 the first
    // folder drops out of the group; in row 3 both do, so nothing is left to store. An empty group
    // marks a row that is processed without a result, a null pointer one at or after the stop: row
    // 4 is no photo and ends the run, so row 5 gets no group although its name is good.
    const struct {
        int id;
        const char* productName;
        const char* foodGroup;
    } rows[] = {
        {1, "Dairy~Cheese~IMG_1.jpg", "Dairy~Cheese"},
        {2, "coles_west~Dairy~Milk~IMG_2.JPG", "Dairy~Milk"},
        {3, "Woolworths~Aldi stores~IMG_3.jpg", ""},
        {4, "Dairy~notes.txt", nullptr},
        {5, "Bakery~IMG_5.jpg", nullptr},
    };
    for (const auto& row : rows)
        project.RunInProject(QStringLiteral("INSERT INTO Images (Id, ProductName) VALUES (?, ?)"),
                             {row.id, QString::fromLatin1(row.productName)});
    auto frm = Open(true, true);
    frm->DeriveImageFoodGroups(*frm->ProjectDb());
    // One message shows that the run stopped at row 4. It names the file part only, not the folder
    // in front of it.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), QStringLiteral("invalid ProductName: notes.txt."));
    for (const auto& row : rows) {
        const QVariant group = Image(row.id, "FoodGroup");
        // The pointer is tested before the character it points to, since rows 4 and 5 have none.
        if (row.foodGroup && *row.foodGroup)
            EXPECT_EQ(group, QString::fromLatin1(row.foodGroup)) << row.productName;
        else
            EXPECT_TRUE(group.isNull()) << row.productName << " stays without a food group";
    }
}

TEST_F(ImageToolsTest, TheOlderImportCopiesTheSourceTreeAndRegistersItsPhotosOnce)
{
    // The tree holds two photos to import and two files to pass over, the one whose name starts
    // with "._" and the PNG. The names also contain a space and a plus sign, which the import has
    // to replace.
    const QString source = project.Root() + QStringLiteral("/SourceImages");
    WritePhoto(source + QStringLiteral("/Dairy/Cheese/IMG 1.jpg"), Qt::yellow);
    WritePhoto(source + QStringLiteral("/Dairy/Cheese/._IMG 1.jpg"), Qt::yellow);
    WritePhoto(source + QStringLiteral("/Bakery/Rye+Spelt.jpg"), Qt::darkYellow);
    WritePhoto(source + QStringLiteral("/Bakery/notes.png"), Qt::darkYellow);
    auto frm = Open(true, true);
    frm->ImportSourceImages();
    // The second run meets files and rows that are already there and must add neither.
    frm->ImportSourceImages();
    const QString images = project.Root() + QStringLiteral("/Images");
    // The folders become parts of one flat name joined by tildes, the space an underscore and the
    // plus a hyphen: Dairy/Cheese/IMG 1.jpg ends as Dairy~Cheese~IMG_1.jpg.
    EXPECT_EQ(QDir(images).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Bakery~Rye-Spelt.jpg"), QStringLiteral("Dairy~Cheese~IMG_1.jpg")}));
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM Images")), 2) << "each registered once";
    EXPECT_EQ(Stored(QStringLiteral("SELECT CreatedBy FROM Images WHERE ProductName='Dairy~Cheese~IMG_1.jpg'")),
              QStringLiteral("keyer1"));
    // The names written by the import are in the form that this step splits, so the two tools work
    // one after the other.
    frm->DeriveImageFoodGroups(*frm->ProjectDb());
    EXPECT_EQ(Stored(QStringLiteral("SELECT FoodGroup FROM Images WHERE ImageName='Dairy~Cheese~IMG_1.jpg'")),
              QStringLiteral("Dairy~Cheese"));
    const auto db = project.Project();
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Images"), DAOConst::dbOpenDynaset);
    EXPECT_TRUE(frm->ImageNameExists(*rs, QStringLiteral("Bakery~Rye-Spelt.jpg")));
    // An apostrophe would end a quoted text early if it went into a search condition as it is. The
    // call has to answer false and not fail.
    EXPECT_FALSE(frm->ImageNameExists(*rs, QStringLiteral("O'Brien.jpg")));
    rs->CloseRS();
    db->CloseDB();
}

TEST_F(ImageToolsTest, WalkingThePhotoFoldersGoesThroughTheirSubfoldersAndChangesNothing)
{
    const QString images = project.Root() + QStringLiteral("/Images");
    // The walk has to cope with a project that has no photo folder, and the check after it shows
    // that it doesn't create one.
    QDir(images).removeRecursively();
    EXPECT_EQ(PhotoFrmV4::WalkImageFolders(), QStringList()) << "no photo folder";
    EXPECT_FALSE(QFileInfo::exists(images));
    WritePhoto(images + QStringLiteral("/Dairy/Cheese/IMG_1.jpg"), Qt::yellow);
    WritePhoto(images + QStringLiteral("/Bakery/IMG_2.jpg"), Qt::darkYellow);
    WritePhoto(images + QStringLiteral("/Loose.jpg"), Qt::red);
    // Takes a picture of the tree as sorted lines of path and size, so that files added, removed,
    // renamed or changed in length show in a comparison. The sorting is needed because the
    // iterator promises no order.
    const auto tree = [&images] {
        QStringList entries;
        QDirIterator walk(images, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QFileInfo entry(walk.next());
            entries << entry.filePath() + QLatin1Char(' ') + QString::number(entry.size());
        }
        entries.sort();
        return entries;
    };
    const QStringList before = tree();
    // Only the top folders are returned. Cheese, one level further down, and the loose photo
    // beside the folders don't appear.
    EXPECT_EQ(PhotoFrmV4::WalkImageFolders(), (QStringList{QStringLiteral("Bakery"), QStringLiteral("Dairy")}));
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM Images")), 0);
}

TEST_F(ImageToolsTest, APhotoLookedUpByTheProductsNameEndsThroughTheFatalReport)
{
    // Under test the end of the process arrives as an exception, so the run survives it and the
    // signature of the report can be read afterwards.
    EXPECT_THROW(PhotoFrmV4::FailImageLookup(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("F-PF91291283"))) << WER::Signature().toStdString();
}

TEST_F(ImageToolsTest, NewFoodGroupsOfThePhotosAreAddedWhenTheUserAgrees)
{
    // Two photos share one new group, which must be added once. The third photo's group is made a
    // known one by the update below, so a second Bakery row would mean that existing groups aren't
    // recognised.
    project.RunInProject(QStringLiteral("INSERT INTO Images (Id, FoodGroup) VALUES (1, 'Dairy~Cheese')"));
    project.RunInProject(QStringLiteral("INSERT INTO Images (Id, FoodGroup) VALUES (2, 'Dairy~Cheese')"));
    project.RunInProject(QStringLiteral("INSERT INTO Images (Id, FoodGroup) VALUES (3, 'Bakery')"));
    project.RunInProject(QStringLiteral("UPDATE FoodGroups SET FoodGroup='Bakery' WHERE ID=5"));
    auto frm = Open(true, true);
    // The answer has to be queued before the call, because the question is asked and answered
    // inside it.
    messages.Answer(GlobalX::MsgResult::Yes);
    frm->AddNewImageFoodGroups(*frm->ProjectDb());
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), QStringLiteral("new food groups found, add now?"));
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM FoodGroups WHERE FoodGroup='Dairy~Cheese'")), 1);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM FoodGroups WHERE FoodGroup='Bakery'")), 1);
    // Clearing drops the first question, so the count below covers the second run alone.
    messages.Clear();
    frm->AddNewImageFoodGroups(*frm->ProjectDb());
    EXPECT_EQ(messages.Count(), 0) << "nothing new, nothing asked";
}

TEST_F(ImageToolsTest, UnmappedNutrientsAndTheProductsHandedToAKeyer)
{
    auto frm = Open(false, false);
    EXPECT_FALSE(PhotoFrmV4::HasUnmappedNutrients(*frm->ProjectDb()));
    // Only the name is given, so whatever would map the nutrient stays unset.
    project.RunInProject(QStringLiteral("INSERT INTO Nutrients (NutrientName) VALUES ('Iodine')"));
    EXPECT_TRUE(PhotoFrmV4::HasUnmappedNutrients(*frm->ProjectDb()));

    EXPECT_EQ(frm->AllocateNextProduct(), ImageTableTools::kNoFreeProduct) << "no product has statistics";
    // Just these two products become eligible, which is why the third allocation below finds
    // nothing.
    project.RunInProject(QStringLiteral("INSERT INTO ProductStatistics (ProductId) SELECT Id FROM Products WHERE "
                                        "ProductName IN ('Full cream milk 2L', 'Light milk 1L')"));
    const int32_t fewer = Stored(QStringLiteral("SELECT Id FROM Products WHERE ProductName='Light milk 1L'")).toInt();
    EXPECT_EQ(frm->AllocateNextProduct(), fewer) << "the product of the fewest contributors first";
    // The first call has reserved its product for the keyer, so the next one must move on to the
    // other. Asking therefore changes the data, and the order of these calls matters.
    EXPECT_NE(frm->AllocateNextProduct(), fewer);
    EXPECT_EQ(frm->AllocateNextProduct(), ImageTableTools::kNoFreeProduct);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM Products WHERE AllocatedTo='keyer1'")), 2);
    frm->ReleaseAllocations();
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM Products WHERE AllocatedTo IS NOT NULL")), 0);
}

// ---- The controls ---------------------------------------------------------------------------------

class ImageControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        // The host is the parent and deletes the control, so the fixture never does.
        image = new ctrlImage(&host);
        image->setGeometry(0, 0, 400, 300);
        // 200 x 100 pixels shown 400 x 200: two of the control's pixels a picture pixel.
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        image->SetImage(picture);
        image->UpdateImage();
        host.show();
    }
    void Drag(QPoint from, QPoint to)
    {
        // The points are in the coordinates of the inner picture widget, not of the host or the
        // whole control.
        QWidget* target = image->Image1();
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        // The move is built by hand so that it reports the left button as held down, which is what
        // makes it a drag. The button that caused the event is none, as is usual for a move.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), target->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QTest::mouseRelease(target, Qt::LeftButton, {}, to);
    }
    std::array<int32_t, 4> Selected() const
    {
        std::array<int32_t, 4> s{};
        // The four values come back as left, top, right and bottom, in pixels of the picture.
        image->Selection(s[0], s[1], s[2], s[3]);
        return s;
    }

    QWidget host;
    ctrlImage* image;
};

TEST_F(ImageControlsTest, ADragSelectsWithinThePictureWhicheverWayItGoes)
{
    // The scale is picture pixels per control pixel. The width allows a factor of 400 / 200 = 2
    // and the height 300 / 100 = 3; the smaller one fits both ways, so the scale is 1 / 2.
    ASSERT_DOUBLE_EQ(image->Scale(), 0.5);
    EXPECT_EQ(image->Image1()->size(), QSize(400, 200)) << "the picture keeps its proportions";
    QSignalSpy complete(image, &ctrlImage::SelectionComplete);
    // From 20 to 22 is two control pixels, and so one picture pixel, in width. The height of 20
    // picture pixels doesn't rescue it. The signal still comes, so a receiver has to ask
    // IsSelection before using the values.
    Drag(QPoint(20, 20), QPoint(22, 60));
    EXPECT_EQ(Selected(), (std::array<int32_t, 4>{0, 0, 0, 0})) << "one pixel wide is no selection";
    EXPECT_FALSE(image->IsSelection());
    EXPECT_EQ(complete.count(), 1);

    // Each coordinate is halved: 20 becomes 10, 100 becomes 50 and 60 becomes 30.
    Drag(QPoint(20, 20), QPoint(100, 60));
    const auto forwards = Selected();
    EXPECT_EQ(forwards, (std::array<int32_t, 4>{10, 10, 50, 30}));
    EXPECT_TRUE(image->IsSelection());
    TestSupport::SaveScreenshot(&host, QStringLiteral("ctrlImage-selection"));
    Drag(QPoint(100, 60), QPoint(20, 20));
    EXPECT_EQ(Selected(), forwards) << "right to left and bottom to top";

    // The start gives 150 and 75. The end would give 450 and 350, beyond the picture, and is held
    // at 199 and 99, as columns and rows count from 0.
    Drag(QPoint(300, 150), QPoint(900, 700));
    EXPECT_EQ(Selected(), (std::array<int32_t, 4>{150, 75, 199, 99})) << "the last pixel row and column";
    image->ClearSelection();
    EXPECT_FALSE(image->IsSelection());
    // Selects again, so that closing the image has a selection to remove.
    Drag(QPoint(20, 20), QPoint(100, 60));
    image->CloseImage();
    EXPECT_FALSE(image->IsSelection());
}

TEST_F(ImageControlsTest, ATallPictureIsScaledByItsHeight)
{
    // Here the height decides: 300 / 600 is 0.5 while the width would allow 4. That makes the
    // scale 600 / 300 = 2 and the picture 50 pixels wide.
    QImage tall(100, 600, QImage::Format_RGB32);
    tall.fill(Qt::gray);
    image->SetImage(tall);
    image->UpdateImage();
    EXPECT_DOUBLE_EQ(image->Scale(), 2.0);
    EXPECT_EQ(image->Image1()->size(), QSize(50, 300));
}

TEST_F(ImageToolsTest, TheThumbnailsOfAFolderAndTheOneClicked)
{
    const QString folder = project.Root() + QStringLiteral("/thumbs");
    // The files are written out of order on purpose. The click below on the second cell has to
    // give b.jpg, which it does only if the thumbnails are sorted by name.
    for (const char* name : {"b.jpg", "a.jpg", "c.jpg"})
        WritePhoto(folder + QLatin1Char('/') + QString::fromLatin1(name), QColor(90, 160, 60));
    QWidget host;
    host.resize(300, 600);
    auto* thumbnails = new ProductThumbnails(&host);
    thumbnails->setGeometry(0, 0, 300, 600);
    host.show();
    thumbnails->SetSourceFolder(folder);
    ASSERT_EQ(thumbnails->Count(), 3);
    QSignalSpy clicked(thumbnails, &ProductThumbnails::ImageClick);
    GridView* grid = thumbnails->Images();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, 1, 0));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(thumbnails->CurrentImagePath(), folder + QStringLiteral("/b.jpg"));
    TestSupport::SaveScreenshot(&host, QStringLiteral("ProductThumbnails"));

    const QString empty = project.Root() + QStringLiteral("/none-yet");
    QDir().mkpath(empty);
    // An existing folder without photos is a valid source: it empties the list and the current
    // path left by the click. A folder that doesn't exist is an error and throws.
    thumbnails->SetSourceFolder(empty);
    EXPECT_EQ(thumbnails->Count(), 0);
    EXPECT_EQ(thumbnails->CurrentImagePath(), QString());
    EXPECT_THROW(thumbnails->SetSourceFolder(project.Root() + QStringLiteral("/missing")), KvError);
}

}  // namespace
