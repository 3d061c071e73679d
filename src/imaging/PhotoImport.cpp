/*
 * Takes photo files from disk into the project's tables and reads them back for display. The
 * import gets GTIN, country and source from each file name, finds or adds the product and writes a
 * row that holds only the relative folder and the name; the loader turns these into a full path
 * again with PhotoPath, so both sides depend on the same spelling of ImageFolder. The caller's
 * dictionary of known names carries over from folder to folder and keeps a photo from being
 * recorded twice. The older import works apart from this in two steps, and its files must be
 * copied before they can be registered.
 */
#include "imaging/PhotoImport.h"

#include "core/DebugMod.h"
#include "core/FolderFile.h"
#include "core/GlobalX.h"
#include "core/TextDictionary.h"
#include "core/WER.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "imaging/GTINClass.h"
#include "imaging/PhotoFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PhotoImport {

namespace {

// Should several products share a GTIN and country, the order makes the one with the lowest Id the
// answer on each call.
const QString kFindProductSql = QStringLiteral("SELECT Id FROM Products WHERE GTIN=? AND Country=? ORDER BY Id");
// An updatable recordset with no rows, for adding them.
const QString kNoProductSql = QStringLiteral("SELECT * FROM Products WHERE Id IS NULL");
const QString kNoPhotoSql = QStringLiteral("SELECT * FROM ProductImages WHERE Id IS NULL");

// The product of the GTIN and country; -1 when there is none.
int32_t FindProduct(MyDatabase& db, double gtin, const QString& country)
{
    const std::shared_ptr<MyRecordset> rs =
        db.OpenRecordset(kFindProductSql, DAOConst::dbOpenSnapshot, false, {gtin, country});
    // FindProduct gives -1 for an Id that is Null as well as for no row, so callers need to test
    // one value only.
    const int32_t id = rs->IsEOF() ? -1 : rs->FValueLng(QStringLiteral("Id"), -1);
    rs->CloseRS();
    return id;
}

// A new product of a delivered photo: the first status of the workflow, in
// food group 1 until someone classifies it.
int32_t AddProduct(MyDatabase& db, MyRecordset& products, double gtin, const QString& country, const QString& gtinText)
{
    products.AddNew();
    MyFields fields = products.Fields();
    fields[QStringLiteral("GTIN")].SetValue(gtin);
    GlobalDBFunctions::SetStrField(fields[QStringLiteral("Country")], country);
    GlobalDBFunctions::SetLngField2(fields[QStringLiteral("FoodGroupId")], 1);
    GlobalDBFunctions::SetLngField2(fields[QStringLiteral("Status")], 1);
    products.Update();
    // The Id is read back by the same search the import uses. This runs inside the caller's
    // transaction, so the search has to see rows that aren't committed yet.
    const int32_t id = FindProduct(db, gtin, country);
    if (id == -1) {
        GlobalX::ShowError(GlobalX::FormatAt(QStringLiteral("Unable to find product with gtin @"), gtinText));
        DebugMod::MarkLineText(34140001, GlobalX::FormatAt(QStringLiteral("gtin=@"), gtinText));
        WER::FatalError(QStringLiteral("435435"), true);
    }
    return id;
}

bool IsAllowedSourceChar(QChar c)
{
    // Only the plain Latin letters are listed, so an accented one such as "é" is refused and ends
    // up as "-" in the copied name.
    static const QString kAllowed =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789() _~-.");
    return kAllowed.contains(c, Qt::CaseInsensitive);
}

QStringList JpegFiles(const QString& folder)
{
    QStringList jpegs;
    // Only the folder's own files are listed, as bare names in name order; subfolders aren't
    // entered.
    const QStringList files = QDir(GlobalX::FileSystemPath(folder)).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files)
        if (PhotoFiles::IsJpegName(file))
            jpegs.append(file);
    return jpegs;
}

}  // namespace

QString ImageFolderOf(const QString& folderPath)
{
    const QFileInfo folder(GlobalX::FileSystemPath(folderPath));
    // Without this case the swap folder would be given the name of the image root in front, and
    // PhotoPath, which adds the root itself, would point to a folder that doesn't exist.
    if (folder.fileName().compare(kSwapFolderName, Qt::CaseInsensitive) == 0)
        return folder.fileName();
    // absolutePath is the directory that holds the folder, so its last part is the parent's name:
    // "D:/photos/Shelfswap/box1" gives "Shelfswap/box1".
    return QFileInfo(folder.absolutePath()).fileName() + QLatin1Char('/') + folder.fileName();
}

QString PhotoPath(const QString& imageRoot, const QString& imageFolder, const QString& imageName)
{
    return GlobalX::FileSystemPath(imageRoot + QLatin1Char('/') + imageFolder + QLatin1Char('/') + imageName);
}

void ImportPhotoFolder(MyDatabase& db, const QString& imageRoot, const QString& folderPath, TextDictionary& knownPhotos,
                       const QString& user, bool makeDisplayCopies, QStringList* wrongCheckDigits)
{
    DebugMod::Proc trace(34140010);
    const QString imageFolder = ImageFolderOf(folderPath);
    const QStringList files = QDir(GlobalX::FileSystemPath(folderPath)).entryList(QDir::Files, QDir::Name);
    // One transaction covers the whole folder, products and photos alike, so a failure leaves no
    // new product behind without its photos.
    db.BeginTrans();
    try {
        const std::shared_ptr<MyRecordset> products = db.OpenRecordset(kNoProductSql, DAOConst::dbOpenDynaset);
        const std::shared_ptr<MyRecordset> photos = db.OpenRecordset(kNoPhotoSql, DAOConst::dbOpenDynaset);
        // Older projects have no Device and AppID.
        const bool withSource = photos->Fields().Exists(QStringLiteral("Device"));
        for (const QString& name : files) {
            // These tests need only the name and no query, so a folder imported before is passed
            // over quickly. Display copies lie beside their photos and must be left out here, or
            // the next run would record them as photos.
            if (!PhotoFiles::IsJpegName(name) || PhotoFiles::IsDisplayCopyName(name) || knownPhotos.Exists(name))
                continue;
            // A name without a usable GTIN is skipped and not added to knownPhotos, so the file is
            // looked at again by each later import of the folder.
            const std::optional<double> gtin = PhotoFiles::GtinNumber(name);
            if (!gtin)
                continue;
            GTINClass typed;
            typed.SetGtin(PhotoFiles::GtinPart(name).trimmed());
            // A wrong check digit is only reported; the import goes on with the number as typed.
            // Callers that pass no list get no report.
            if (wrongCheckDigits && !typed.IsValid())
                wrongCheckDigits->append(name);
            const QString country = PhotoFiles::CountryPart(name);
            // The search is made for each photo, not once per folder. When two photos of an
            // unknown GTIN and country arrive together, the first gets -1 and adds the product,
            // and the second finds that row.
            int32_t product = FindProduct(db, *gtin, country);
            if (product == -1)
                product = AddProduct(db, *products, *gtin, country, PhotoFiles::GtinPart(name).trimmed());
            photos->AddNew();
            MyFields fields = photos->Fields();
            GlobalDBFunctions::SetLngField2(fields[QStringLiteral("ProductId")], product);
            GlobalDBFunctions::SetStrField(fields[QStringLiteral("ImageName")], name);
            // The folder is kept relative to the image root, so the rows stay right when the root
            // moves as a whole.
            GlobalDBFunctions::SetStrField(fields[QStringLiteral("ImageFolder")], imageFolder);
            GlobalDBFunctions::SetBoolField(fields[QStringLiteral("Processed")], false);
            // This is the time of the import, not of the shot. LoadProductPhotos compares it with
            // the last status change, and the quick sync counts its days from it.
            GlobalDBFunctions::SetDateField(fields[QStringLiteral("DateCreated")], QDateTime::currentDateTime());
            GlobalDBFunctions::SetStrField(fields[QStringLiteral("CreatedBy")], user);
            if (withSource) {
                GlobalDBFunctions::SetStrField(fields[QStringLiteral("Device")], PhotoFiles::DevicePart(name));
                GlobalDBFunctions::SetStrField(fields[QStringLiteral("AppID")], PhotoFiles::AppIdPart(name));
            }
            photos->Update();
            // The copy is made after Update, so a row that can't be stored leaves no display copy
            // behind.
            if (makeDisplayCopies)
                PhotoFiles::MakeDisplayCopy(PhotoPath(imageRoot, imageFolder, name));
            // Recording the name at once also catches the same file name in a later delivery
            // folder of the same run.
            knownPhotos.Add(name, name);
        }
        products->CloseRS();
        photos->CloseRS();
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

ProductPhotos LoadProductPhotos(MyDatabase& db, const QString& imageRoot, int32_t productId)
{
    DebugMod::Proc trace(34140020);
    ProductPhotos result;
    const std::shared_ptr<MyRecordset> product = db.OpenRecordset(
        QStringLiteral("SELECT DateLastStatusChange FROM Products WHERE Id=?"), DAOConst::dbOpenSnapshot, false,
        {productId});
    // A missing product and a status that never changed both give a null value here. Then "since"
    // stays empty and separatorIndex keeps kNoSeparator.
    const QVariant changed = product->IsEOF() ? QVariant() : product->FValue(QStringLiteral("DateLastStatusChange"));
    product->CloseRS();
    const std::optional<QDateTime> since =
        changed.isNull() ? std::nullopt : std::optional<QDateTime>(changed.toDateTime());

    const QString delivered = QStringLiteral("SELECT Id, ImageName, ImageFolder, DateCreated FROM ProductImages "
                                             "WHERE ProductId=? AND ImageFolder<>? "
                                             "ORDER BY ImageFolder DESC, ImageName DESC");
    const QString older = QStringLiteral("SELECT Id, ImageName, ImageFolder, DateCreated FROM ProductImages "
                                         "WHERE ProductId=? AND ImageFolder=? "
                                         "ORDER BY ImageFolder DESC, ImageName DESC");
    // The first pass reads the delivered photos, the second those of the older import, and this
    // order is the order shown. Both queries take the same two parameters. A row whose ImageFolder
    // is Null matches neither comparison and isn't listed.
    for (const bool dated : {true, false}) {
        const QString& sql = dated ? delivered : older;
        const std::shared_ptr<MyRecordset> rs =
            db.OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, {productId, kImagesFolderName});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QVariant created = rs->FValue(QStringLiteral("DateCreated"));
            // Each later match overwrites the index, so the last one counts. It must be worked out
            // before the photo is appended: if the delivered photos at positions 0 and 2 match, it
            // becomes 1 and then 3, which puts the separator before position 3. Photos of the
            // older import never move it.
            if (dated && since && !created.isNull() && created.toDateTime() >= *since)
                result.separatorIndex = static_cast<int32_t>(result.photos.size()) + 1;
            result.photos.emplace_back(
                rs->FValueLng(QStringLiteral("Id"), 0),
                PhotoPath(imageRoot, rs->FValueStr(QStringLiteral("ImageFolder")), rs->FValueStr(QStringLiteral("ImageName"))));
        }
        rs->CloseRS();
    }
    return result;
}

QString PhotoCaption(const QString& path)
{
    QStringList parts = GlobalX::GetFileTitle(path).split(QLatin1Char('_'));
    // Only a title of exactly five parts ending in "fop" or "nip" is shortened. The parts are
    // emptied, not removed, so "123_AU_x_y_fop" is joined as "123_AU___", and the run of "_" is
    // what the next step shortens.
    if (parts.size() == 5 && (parts.at(4).compare(QLatin1String("fop"), Qt::CaseInsensitive) == 0 ||
                              parts.at(4).compare(QLatin1String("nip"), Qt::CaseInsensitive) == 0)) {
        for (int i = 2; i < 5; ++i)
            parts[i].clear();
    }
    QString caption = GlobalX::ReplaceText(parts.join(QLatin1Char('_')), QStringLiteral("__"), QStringLiteral("_"));
    caption.replace(QLatin1Char('_'), QLatin1Char(' '));
    // The name in brackets is that of the folder directly holding the file, not its whole path.
    return caption + QStringLiteral(" [") + GlobalX::GetFileTitle(GlobalX::GetFolderPart(path)) + QLatin1Char(']');
}

QString str_join(const QStringList& parts, const QString& separator)
{
    // An empty list gives a last index of -1, for which str_joinparts returns an empty text.
    return str_joinparts(parts, separator, static_cast<int32_t>(parts.size()) - 1);
}

QString str_joinparts(const QStringList& parts, const QString& separator, int32_t lastIndex)
{
    QString joined;
    bool any = false;
    // The bound is cut to the list, so an index that is too large can't read past the end, and a
    // negative one skips the loop. Parts "a", "" and "b" with separator "," give "a,b" up to index
    // 2 and "a" up to index 1.
    const qsizetype last = std::min<qsizetype>(lastIndex, parts.size() - 1);
    for (qsizetype i = 0; i <= last; ++i) {
        if (parts.at(i).isEmpty())
            continue;
        if (any)
            joined += separator;
        joined += parts.at(i);
        any = true;
    }
    return joined;
}

void CopySourceImages(const QString& folder, const QString& prefix, const QString& imagesFolder, QStringList* refused)
{
    DebugMod::Proc trace(34140030);
    const QDir source(GlobalX::FileSystemPath(folder));
    // Each level adds its folder name to the prefix, which keeps equal file names of different
    // folders apart. With prefix "old", the file "a b.jpg" in subfolder "Milk" becomes
    // "old~Milk~a_b.jpg". Files directly in a folder given with an empty prefix get a name
    // starting with "~".
    for (const QString& sub : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        CopySourceImages(source.filePath(sub), prefix.isEmpty() ? sub : prefix + QLatin1Char('~') + sub, imagesFolder,
                         refused);
    // Pipes and devices too, so that one named as a photo is left out by what
    // it is: a copy of a link to a device would fill the disk.
    for (const QString& file : source.entryList(QDir::Files | QDir::System, QDir::Name)) {
        // Names starting with "._" are the companion files macOS writes on foreign disks; they
        // carry the picture's extension but hold no picture. The extension must be JPG in any
        // case, so "jpeg" is passed over.
        if (GlobalX::GetFileExtension(file).toUpper() != QLatin1String("JPG") || file.startsWith(QLatin1String("._")))
            continue;
        if (const QString refusal =
                GlobalX::FolderFileRefusal(source.filePath(file), GlobalX::kMaxPictureFile, QStringLiteral("photo"));
            !refusal.isEmpty()) {
            // A refused file doesn't stop the copying; its reason is collected if the caller gave
            // a list.
            if (refused)
                refused->append(refusal);
            continue;
        }
        QString target = prefix + QLatin1Char('~') + file;
        // Blanks are replaced before the check because a blank is itself an allowed character, and
        // the loop below would leave it in.
        target.replace(QLatin1Char(' '), QLatin1Char('_'));
        for (QChar& c : target)
            if (!IsAllowedSourceChar(c))
                c = QLatin1Char('-');
        const QString copy = GlobalX::FileSystemPath(imagesFolder) + QLatin1Char('/') + target;
        // A second run therefore copies only what is still missing and never replaces a file in
        // the images folder.
        if (!QFile::exists(copy))
            QFile::copy(source.filePath(file), copy);
    }
}

void RegisterImagesFolder(MyDatabase& db, const QString& imagesFolder, const QString& user)
{
    DebugMod::Proc trace(34140031);
    const QStringList files = JpegFiles(imagesFolder);
    const std::shared_ptr<MyRecordset> last =
        db.OpenRecordset(QStringLiteral("SELECT Max(Id) AS LastId FROM Images"), DAOConst::dbOpenSnapshot, false);
    // Max over an empty table gives one row holding Null, so the default 0 applies and the first
    // Id is 1. The Ids are handed out here and not by the table.
    int32_t next = last->FValueLng(QStringLiteral("LastId"), 0) + 1;
    last->CloseRS();
    db.BeginTrans();
    try {
        for (const QString& file : files) {
            const std::shared_ptr<MyRecordset> known = db.OpenRecordset(
                QStringLiteral("SELECT Id FROM Images WHERE ImageName=?"), DAOConst::dbOpenSnapshot, false, {file});
            const bool registered = !known->IsEOF();
            known->CloseRS();
            if (registered)
                continue;
            // The counter moves only for a file that is really added, since registered ones have
            // left the loop turn before. With a highest Id of 41, the new files get 42, 43 and so
            // on without gaps.
            db.Execute(QStringLiteral("INSERT INTO Images (Id, ProductName, ImageName, DateCreated, CreatedBy) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {next++, file, file, QDateTime::currentDateTime(), user});
        }
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

}  // namespace PhotoImport
