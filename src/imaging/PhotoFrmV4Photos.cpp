// The imaging window's photos: the thumbnails and the large photo of the
// shown product, their display copies, the photo import and the
// synchronisation of the delivery folders, and the photo-table tools.

#include "imaging/PhotoFrmV4.h"

#include "core/ClockTimer.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/TextDictionary.h"
#include "core/WER.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "imaging/ImageTableTools.h"
#include "imaging/ImagingProject.h"
#include "imaging/PhotoFiles.h"
#include "imaging/PhotoImport.h"
#include "imaging/PhotoSync.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Photos taken in although their GTIN's last digit is not its check digit:
// a GTIN mistyped on the phone, which a product of its own now carries.
const QString kWrongCheckDigits = QStringLiteral(
    "These photos were taken in under a GTIN whose check digit is wrong, so their products may carry a mistyped "
    "GTIN: @");

// A photo's display copy when there is one, else the photo.
QString ShownFile(const QString& path)
{
    // The existence of the copy alone decides here. When neither file exists the photo's own path
    // comes back, so callers still test the result before they read it.
    const QString copy = PhotoFiles::DisplayCopyPath(path);
    return GlobalX::FileExists(copy) ? copy : path;
}

// A file that cannot be read or decoded gives a null image instead of an error, and the callers
// test for that with isNull().
QImage ReadPicture(const QString& path)
{
    QImageReader reader(GlobalX::FileSystemPath(path));
    // An orientation stored in the file is not applied, so the picture appears exactly as its
    // pixels are stored.
    reader.setAutoTransform(false);
    return reader.read();
}

// Valid positions run from 0 to count - 1: with three photos 0, 1 and 2 pass and 3 fails. With an
// empty list no index passes, so callers must know that there is a photo before they ask for one.
// The two codes tell which end was overstepped.
void AssertPhotoIndex(int32_t index, int32_t count)
{
    WER::Assert(index >= 0, QStringLiteral("PH873478"));
    WER::Assert(index < count, QStringLiteral("PH8723872"));
}

}  // namespace

// ---- Thumbnails and the large photo --------------------------------------------------------------

void PhotoFrmV4::LoadImageTimer_Timer()
{
    // The timer is stopped before the photos are read, so that it cannot fire again for a load
    // already under way.
    m_loadImageTimer->Stop();
    ShowProductPhotos();
}

// Draws what LoadProductPhotos put into m_photoIndex. The labels are reused from product to
// product, so they are all hidden and emptied first; otherwise a product with two photos would
// keep the third thumbnail of the product before it.
void PhotoFrmV4::ShowProductPhotos()
{
    DebugMod::Proc trace(34131001);
    for (QLabel* thumbnail : m_productImage) {
        thumbnail->hide();
        thumbnail->clear();
    }
    // Photos beyond kMostThumbnails stay in m_photoIndex but get no thumbnail.
    const int32_t count = std::min(m_photoIndex->Count(), kMostThumbnails);
    for (int32_t index = 0; index < count; ++index)
        LoadThumbnail(index);
    // ShowMainPhoto scales the photo to the size m_mainImage has at that moment, so the area is
    // arranged before it. It is arranged again afterwards because the large photo may have been
    // shown or hidden in between.
    ArrangeImageArea();
    ShowFirstLargePhoto();
    ArrangeImageArea();
}

// The second photo large, or the only one; none while the connection is
// slow, until a thumbnail is clicked.
void PhotoFrmV4::ShowFirstLargePhoto()
{
    if (IsSlowConnection())
        m_mainImage->hide();
    else if (m_photoIndex->Count() >= 2)
        ShowMainPhoto(1);
    else if (m_photoIndex->Count() == 1)
        ShowMainPhoto(0);
}

// The window is the label's Qt parent and deletes it, so the vectors of thumbnails hold plain
// pointers. The label starts hidden in the window's corner, and placing and showing it is left to
// later steps.
QLabel* PhotoFrmV4::NewThumbnail(const char* name)
{
    auto* thumbnail = new QLabel(this);
    thumbnail->setObjectName(QString::fromLatin1(name));
    thumbnail->setFrameShape(QFrame::StyledPanel);
    thumbnail->setAlignment(Qt::AlignCenter);
    thumbnail->setGeometry(0, 0, Pixels(kThumbSize), Pixels(kThumbSize));
    thumbnail->hide();
    return thumbnail;
}

// The index is a position in m_photoIndex, not a photo id. The key at that position is the id as
// text and the item is the photo's path. A negative key is not treated as a photo: the caption
// says so and the label is left untouched.
void PhotoFrmV4::LoadThumbnail(int32_t index)
{
    AssertPhotoIndex(index, m_photoIndex->Count());
    if (m_photoIndex->Keys().at(index).toInt() < 0) {
        m_productNameCaption->setText(QStringLiteral("Invalid"));
        return;
    }
    LoadThumbnailPicture(index, ShownFile(m_photoIndex->Items().at(index).toString()));
}

// The thumbnails after the first are made as products need them and kept.
bool PhotoFrmV4::LoadThumbnailPicture(int32_t index, const QString& path)
{
    // Fills the row up to the wanted position: with one label present and index 3, the labels 1, 2
    // and 3 are made. The "index" property is read from the size before push_back, so it equals
    // the label's own position in the vector; the two must stay equal for a click to lead to the
    // right photo.
    while (static_cast<int32_t>(m_productImage.size()) <= index) {
        QLabel* thumbnail = NewThumbnail("ProductImage");
        thumbnail->setProperty("index", static_cast<int32_t>(m_productImage.size()));
        thumbnail->installEventFilter(this);
        m_productImage.push_back(thumbnail);
    }
    QLabel* thumbnail = m_productImage[static_cast<size_t>(index)];
    // Emptied before the file is tried, so that a missing or unreadable photo leaves a blank label
    // rather than the picture shown there before.
    thumbnail->clear();
    if (path.isEmpty() || !GlobalX::FileExists(path))
        return false;
    const QImage picture = ReadPicture(path);
    if (picture.isNull())
        return false;
    thumbnail->setPixmap(QPixmap::fromImage(FitPictureToBox(picture, QSize(Pixels(kThumbSize), Pixels(kThumbSize)))));
    return true;
}

// Reads the file anew on each call, so a changed display copy appears as soon as this runs again.
// The index must be a valid position in m_photoIndex. If the picture cannot be opened, the caption
// names the path and the large view is hidden.
void PhotoFrmV4::ShowMainPhoto(int32_t index)
{
    AssertPhotoIndex(index, m_photoIndex->Count());
    const QString path = ShownFile(m_photoIndex->Items().at(index).toString());
    const QImage picture = GlobalX::FileExists(path) ? ReadPicture(path) : QImage();
    if (picture.isNull()) {
        m_productNameCaption->setText(QStringLiteral("Error: Cannot open ") + path);
        m_mainImage->hide();
        return;
    }
    m_mainPicture->setPixmap(QPixmap::fromImage(picture));
    // A scene's rectangle does not shrink by itself. Without this line a small photo that follows
    // a large one would be laid out in the larger photo's area.
    m_mainImage->scene()->setSceneRect(m_mainPicture->boundingRect());
    m_mainImage->show();
    m_mainImage->fitInView(m_mainPicture, Qt::KeepAspectRatio);
    // Set once the picture has been opened; RotateShownPhoto relies on this position to know which
    // photo to turn.
    m_shownPhotoIndex = index;
    ShowPhotoCaption(index);
}

QImage PhotoFrmV4::MainPicture() const
{
    // isVisibleTo asks whether the view would be visible if the window were, so a large photo
    // still counts while the window itself is hidden. With the view hidden the result is a null
    // image.
    return m_mainImage->isVisibleTo(this) ? m_mainPicture->pixmap().toImage() : QImage();
}

void PhotoFrmV4::ProductImage_Click(int32_t index)
{
    // A click outside the current list is ignored here, because ShowMainPhoto would treat the same
    // index as a failed assertion.
    if (index >= 0 && index < m_photoIndex->Count())
        ShowMainPhoto(index);
}

void PhotoFrmV4::RotateShownPhoto(int32_t degrees)
{
    // LoadProductPhotos sets -1 for a newly loaded product, so until a large photo has been opened
    // there is nothing to rotate.
    if (m_shownPhotoIndex == -1)
        return;
    AssertPhotoIndex(m_shownPhotoIndex, m_photoIndex->Count());
    // The photo's own path is passed, not the path of its display copy. ShowMainPhoto then looks
    // the file up again through ShownFile, which prefers the copy, and so the turned picture comes
    // into view.
    PhotoFiles::RotateDisplayCopy(m_photoIndex->Items().at(m_shownPhotoIndex).toString(), degrees);
    AssertPhotoIndex(m_shownPhotoIndex, m_photoIndex->Count());
    ShowMainPhoto(m_shownPhotoIndex);
}

QString PhotoFrmV4::DisplayCopyPath(const QString& path) { return PhotoFiles::DisplayCopyPath(path); }

void PhotoFrmV4::MakeDisplayCopy(const QString& path) { PhotoFiles::MakeDisplayCopy(path); }

bool PhotoFrmV4::DictionaryHasKey(const TextDictionary& dictionary, const QString& key)
{
    return dictionary.Exists(key);
}

void PhotoFrmV4::SaveAndReloadList()
{
    SaveProduct();
    RequestProductListReload();
}

QImage PhotoFrmV4::FitPictureToBox(const QImage& picture, const QSize& box)
{
    // The picture keeps its proportions and fills the box in one direction: 4000 x 3000 in a box
    // of 100 x 100 becomes 100 x 75. Pictures smaller than the box are enlarged in the same way.
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// ---- The second thumbnail row -------------------------------------------------------------------

void PhotoFrmV4::ShowNewPhotos(const TextDictionary& photos)
{
    // This row's labels are reused too, so they are cleared before the new set is drawn. The
    // dictionary has the same form as m_photoIndex, with numbers as keys and paths as items.
    for (QLabel* thumbnail : m_newProductImage) {
        thumbnail->hide();
        thumbnail->clear();
    }
    const int32_t count = std::min(photos.Count(), kMostThumbnails);
    for (int32_t index = 0; index < count; ++index)
        LoadNewThumbnail(photos, index);
    // The large photo is still taken from m_photoIndex, not from the photos passed in.
    ShowFirstLargePhoto();
}

void PhotoFrmV4::LoadNewThumbnail(const TextDictionary& photos, int32_t index)
{
    AssertPhotoIndex(index, photos.Count());
    if (photos.Keys().at(index).toInt() < 0) {
        m_productNameCaption->setText(QStringLiteral("Invalid"));
        return;
    }
    LoadNewThumbnailPicture(index, ShownFile(photos.Items().at(index).toString()));
}

// The second row lies above the first, one thumbnail's height higher.
bool PhotoFrmV4::LoadNewThumbnailPicture(int32_t index, const QString& path)
{
    while (static_cast<int32_t>(m_newProductImage.size()) <= index) {
        // Unlike the labels of the first row, these get neither an "index" property nor the
        // window's event filter.
        m_newProductImage.push_back(NewThumbnail("NewProductImage"));
    }
    QLabel* thumbnail = m_newProductImage[static_cast<size_t>(index)];
    const QImage picture = GlobalX::FileExists(path) ? ReadPicture(path) : QImage();
    if (picture.isNull()) {
        thumbnail->clear();
        thumbnail->hide();
        return false;
    }
    // The first row must already hold its first label, since front() on an empty vector is
    // undefined. Its position sets the height of this row.
    const QRect first = Twips(m_productImage.front());
    // Positions are in twips. With a caption starting at 100 and a thumbnail size of 1000, index 2
    // lies at 100 + 2 * 1030 = 2160. A first row at 1200 puts this one at 170, and one at 500
    // would give a negative top, which becomes 0.
    MoveIfChanged(thumbnail, Twips(m_productNameCaption).left() + index * (kThumbSize + 30),
                  std::max(0, first.top() - kThumbSize - 30), kThumbSize, kThumbSize);
    thumbnail->setPixmap(QPixmap::fromImage(FitPictureToBox(picture, QSize(Pixels(kThumbSize), Pixels(kThumbSize)))));
    thumbnail->show();
    return true;
}

// ---- Small helpers no command reaches ------------------------------------------------------------

QString PhotoFrmV4::ReadExifText(const QString& path)
{
    QFile file(GlobalX::FileSystemPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Looks at the first 1024 bytes, cut at the zero bytes. The result is the first piece with a
    // colon that follows the piece holding the Exif mark. The colon is tested before afterMark is
    // set, so the marked piece itself is not returned. A file without such a piece gives an empty
    // string, like one that cannot be opened.
    const QStringList parts = QString::fromLatin1(file.read(1024)).split(QChar(u'\0'));
    bool afterMark = false;
    for (const QString& part : parts) {
        if (afterMark && part.contains(QLatin1Char(':')))
            return part;
        if (!afterMark && part.contains(QLatin1String("Exif"), Qt::CaseInsensitive))
            afterMark = true;
    }
    return QString();
}

QString PhotoFrmV4::ImagePathById(int32_t id)
{
    const std::shared_ptr<MyRecordset> rs = m_projectDb->OpenRecordset(
        QStringLiteral("SELECT * FROM ProductImages WHERE Id=?"), DAOConst::dbOpenSnapshot, false, {id});
    // An unknown id gives an empty path. The fields are read before CloseRS, while the record is
    // still current.
    const QString path = rs->IsEOF() ? QString()
                                     : PhotoImport::PhotoPath(ImagingProject::ImageRootFolder(),
                                                              rs->FValueStr(QStringLiteral("ImageFolder")),
                                                              rs->FValueStr(QStringLiteral("ImageName")));
    rs->CloseRS();
    return path;
}

QString PhotoFrmV4::ImagesCachePathOf(const QString& name)
{
    return ImagingProject::ImagesCacheFolder() + QLatin1Char('/') + name;
}

QString PhotoFrmV4::FileTitleOf(const QString& path) { return GlobalX::GetFileTitle(path); }

bool PhotoFrmV4::ImageNameExists(MyRecordset& records, const QString& name)
{
    // The search moves the caller's record set, so its current record is no longer the one from
    // before the call. The name becomes part of the criterion's text and therefore has to be
    // quoted.
    records.FindFirst(QStringLiteral("ImageName=") + GlobalDBFunctions::QuoteSQLString(name));
    return !records.NoMatch();
}

// ---- Photo import ---------------------------------------------------------------------------------

void PhotoFrmV4::ImportPhotoFolder(const QString& folder, TextDictionary& knownPhotos)
{
    // The import collects the doubtful GTINs in this list, so the user gets one warning at the end
    // instead of one for each photo.
    QStringList wrong;
    PhotoImport::ImportPhotoFolder(*m_projectDb, ImagingProject::ImageRootFolder(), folder, knownPhotos, m_userName,
                                   !IDESwitch(), &wrong);
    if (!wrong.isEmpty())
        GlobalX::ShowWarning(GlobalX::FormatAt(kWrongCheckDigits, wrong.join(QStringLiteral(", "))));
}

QString PhotoFrmV4::GetPhotoGtinPart(const QString& fileName) { return PhotoFiles::GtinPart(fileName); }
QString PhotoFrmV4::GetPhotoDevicePart(const QString& fileName) { return PhotoFiles::DevicePart(fileName); }
QString PhotoFrmV4::GetPhotoAppIdPart(const QString& fileName) { return PhotoFiles::AppIdPart(fileName); }
QString PhotoFrmV4::GetPhotoCountryPart(const QString& fileName) { return PhotoFiles::CountryPart(fileName); }

QString PhotoFrmV4::str_join(const QStringList& parts, const QString& separator)
{
    return PhotoImport::str_join(parts, separator);
}

QString PhotoFrmV4::str_joinparts(const QStringList& parts, const QString& separator, int32_t lastIndex)
{
    return PhotoImport::str_joinparts(parts, separator, lastIndex);
}

void PhotoFrmV4::LoadProductPhotos(int32_t productId)
{
    // A pending image load is stopped before the index it would read is replaced. This method only
    // prepares the data; drawing is done by ShowProductPhotos.
    StopImageTimer();
    const PhotoImport::ProductPhotos photos =
        PhotoImport::LoadProductPhotos(*m_projectDb, ImagingProject::ImageRootFolder(), productId);
    m_photoIndex = std::make_unique<TextDictionary>(TextDictionary::Compare::Text);
    // Thumbnails, captions and m_shownPhotoIndex all count by position in this dictionary, so the
    // order in which the photos are added matters. The ids serve as keys in text form.
    for (const auto& [id, path] : photos.photos)
        m_photoIndex->Add(QString::number(id), path);
    // The old position belonged to the replaced list and could point to a different photo, or past
    // the end, in the new one.
    m_shownPhotoIndex = -1;
    m_separatorIndex = photos.separatorIndex;
}

void PhotoFrmV4::ShowPhotoCaption(int32_t index)
{
    AssertPhotoIndex(index, m_photoIndex->Count());
    m_productNameCaption->setText(PhotoImport::PhotoCaption(m_photoIndex->Items().at(index).toString()));
}

void PhotoFrmV4::ImportSourceImages()
{
    QStringList refused;
    PhotoImport::CopySourceImages(ImagingProject::SourceImagesFolder(), QString(), ImagingProject::ImagesFolder(),
                                  &refused);
    // Registering comes after copying because it works on the folder the copies went into. The
    // refused files are reported last, so they do not keep the others from being registered.
    RegisterImagesFolder();
    if (!refused.isEmpty())
        GlobalX::ShowError(refused.join(QLatin1Char('\n')));
}

QStringList PhotoFrmV4::WalkImageFolders()
{
    // Gives the bare names of the direct subfolders, sorted by name, without their paths and
    // without going deeper. A folder that does not exist gives an empty list.
    return QDir(ImagingProject::ImagesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void PhotoFrmV4::FailImageLookup()
{
    WER::FatalError(QStringLiteral("PF91291283"), true);
}

void PhotoFrmV4::CopySourceImages(const QString& folder, const QString& prefix)
{
    PhotoImport::CopySourceImages(folder, prefix, ImagingProject::ImagesFolder());
}

void PhotoFrmV4::RegisterImagesFolder()
{
    PhotoImport::RegisterImagesFolder(*m_projectDb, ImagingProject::ImagesFolder(), m_userName);
}

// ---- Synchronisation -----------------------------------------------------------------------------

int32_t PhotoFrmV4::SyncImages(bool quick)
{
    // With no project open there is nothing to synchronise and the result is 0.
    if (!m_projectDb)
        return 0;
    // The synchronisation returns the GTINs with wrong check digits, not a number of photos, so
    // the table is counted before and after. With 120 rows before and 133 after the result is 13;
    // it is negative if rows have gone.
    const auto photos = [this] {
        const auto count = m_projectDb->OpenRecordset(QStringLiteral("SELECT Count(*) FROM ProductImages"),
                                                      DAOConst::dbOpenSnapshot);
        const int32_t n = count->IsEOF() ? 0 : count->FieldValue(0).toInt();
        count->CloseRS();
        return n;
    };
    const int32_t before = photos();
    const QStringList wrong =
        PhotoSync::SyncImages(*m_projectDb, ImagingProject::ImageRootFolder(), quick, m_userName, !IDESwitch(), this);
    if (!wrong.isEmpty())
        GlobalX::ShowWarning(GlobalX::FormatAt(kWrongCheckDigits, wrong.join(QStringLiteral(", "))));
    return photos() - before;
}

// Answering no does not cancel: it starts the synchronisation with quick set to false.
void PhotoFrmV4::AskAndSyncImages() { SyncImages(GlobalX::AskQuestion(QStringLiteral("Perform quick sync?"))); }

void PhotoFrmV4::SyncCmd_Click()
{
    if (RefuseProjectWriting(QStringLiteral("Sync Photos")))
        return;
    // The shown product is saved before the question, so its edits are stored even if the user
    // then declines to start.
    SaveProduct();
    if (!GlobalX::AskQuestion(QStringLiteral("Start Sync?")))
        return;
    AskAndSyncImages();
    SaveProduct();
    RequestProductListReload();
}

void PhotoFrmV4::UpdateProductPhotoStatistics() { PhotoSync::UpdateProductPhotoStatistics(*m_projectDb); }

// ---- Image-table tools and allocation --------------------------------------------------------------

// Each listed product's photo is the first its photo list shows.
void PhotoFrmV4::RescanImageBarcodes()
{
    DebugMod::Proc trace(34143010);
    // The question is asked only when IDESwitch() holds; otherwise rescanAll is false without
    // asking.
    const bool rescanAll = IDESwitch() && GlobalX::AskQuestion(QStringLiteral("rescan all"));
    std::vector<std::pair<int32_t, QString>> productPhotos;
    // Goes through the rows now in the list, so the current filters decide which products are
    // scanned.
    for (int32_t row = 0; row < GetRowCount(); ++row) {
        const int32_t id = GetRowProductId(row);
        // Calls the function in PhotoImport, not this window's method of the same name, which
        // would replace m_photoIndex and so the photos of the shown product.
        const PhotoImport::ProductPhotos photos =
            PhotoImport::LoadProductPhotos(*m_projectDb, ImagingProject::ImageRootFolder(), id);
        // Products without photos are left out, as front() needs at least one entry.
        if (!photos.photos.empty())
            productPhotos.emplace_back(id, photos.photos.front().second);
    }
    ImageTableTools::RescanImageBarcodes(*m_projectDb, productPhotos, rescanAll);
}

QString PhotoFrmV4::ReadPhotoBarcode(const QString& path) { return ImageTableTools::ReadPhotoBarcode(path); }

bool PhotoFrmV4::HasUnmappedNutrients(MyDatabase& db) { return ImageTableTools::HasUnmappedNutrients(db); }

void PhotoFrmV4::AddNewImageFoodGroups(MyDatabase& db) { ImageTableTools::AddNewImageFoodGroups(db, this); }

void PhotoFrmV4::DeriveImageFoodGroups(MyDatabase& db)
{
    ImageTableTools::DeriveImageFoodGroups(db, ImageTableTools::RetailerFolders());
}

void PhotoFrmV4::ReleaseAllocations() { ImageTableTools::ReleaseAllocations(*m_projectDb, m_userName); }

int32_t PhotoFrmV4::AllocateNextProduct() { return ImageTableTools::AllocateNextProduct(*m_projectDb, m_userName); }
