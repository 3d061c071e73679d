/*
 * Works on the project's tables through the open database it is handed and keeps no state between
 * calls. RescanImageBarcodes reads each photo with ReadPhotoBarcode and stores the result in
 * Images. DeriveImageFoodGroups turns the folder names in ProductName into FoodGroup, and
 * AddNewImageFoodGroups takes from that same field the groups that FoodGroups lacks, so it sees
 * what the derivation last wrote. An allocation is a mark on the product row: AllocatedTo holds
 * the user, and Null means free.
 */
#include "imaging/ImageTableTools.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressMod.h"
#include "core/Win32API.h"
#include "db/AccessFunctions.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "imaging/ImagingProject.h"
#include "imaging/PhotoImport.h"

#include <QImage>
#include <QImageReader>

// Results give their text as UTF-8.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <exception>

namespace ImageTableTools {

QStringList RetailerFolders()
{
    // Empty parts have to go: every folder name contains the empty text, so a stray ";" in the
    // setting would make DeriveImageFoodGroups clear all folders.
    return Win32API::GetSetting(ImagingProject::kSection, kRetailerFoldersKey, kDefaultRetailerFolders)
        .split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString ReadPhotoBarcode(const QString& path)
{
    DebugMod::Proc trace(34143001);
    QImageReader reader(GlobalX::FileSystemPath(path));
    const QImage photo = reader.read().convertToFormat(QImage::Format_Grayscale8);
    // A failed read gives a null image, which stays null through the conversion, so this one test
    // covers both steps.
    if (photo.isNull()) {
        GlobalX::ShowError(QStringLiteral("Scan Error 1: ") + reader.errorString() + QLatin1Char(' ') + path);
        return QString();
    }
    try {
        // The view points into the photo's pixels without copying them, so the photo must outlive
        // it. Grayscale8 and Lum both use one byte per pixel. The line length is passed because
        // QImage pads lines to four bytes: 101 pixels take 104.
        const ZXing::ImageView image(photo.constBits(), photo.width(), photo.height(), ZXing::ImageFormat::Lum,
                                     static_cast<int>(photo.bytesPerLine()));
        ZXing::DecodeHints hints;
        hints.setTryHarder(true);
        hints.setTryRotate(true);
        const ZXing::Result barcode = ZXing::ReadBarcode(image, hints);
        return barcode.isValid() ? QString::fromStdString(barcode.text()) : QString();
    } catch (const std::exception& e) {
        GlobalX::ShowError(QStringLiteral("Scan Error 2: ") + QString::fromLocal8Bit(e.what()) + QLatin1Char(' ') + path);
        return QString();
    }
}

void RescanImageBarcodes(MyDatabase& db, const std::vector<std::pair<int32_t, QString>>& productPhotos, bool rescanAll)
{
    DebugMod::Proc trace(34143002);
    QString previous;
    for (const auto& [productId, photo] : productPhotos) {
        if (!GlobalX::FileExists(photo))
            continue;
        const std::shared_ptr<MyRecordset> image = db.OpenRecordset(QStringLiteral("SELECT * FROM Images WHERE Id=?"),
                                                                    DAOConst::dbOpenDynaset, false, {productId});
        if (image->IsEOF()) {
            image->CloseRS();
            GlobalX::ShowInfo(QStringLiteral("cannot find image"));
            continue;
        }
        const QString stored = image->FValueStr(QStringLiteral("GTIN"));
        QString barcode = ReadPhotoBarcode(photo);
        // The last barcode found is remembered across photos that have none, so in the sequence A,
        // none, A the third photo counts as having none too.
        if (barcode.compare(previous, Qt::CaseInsensitive) == 0)
            barcode.clear();
        else if (!barcode.isEmpty())
            previous = barcode;
        image->Edit();
        MyFields fields = image->Fields();
        // A photo without a barcode never empties a stored GTIN, not even with rescanAll.
        if ((stored.isEmpty() || rescanAll) && !barcode.isEmpty() && barcode != stored)
            GlobalDBFunctions::SetStrField(fields[QStringLiteral("GTIN")], barcode);
        // Set whether or not a barcode was found, so it records the attempt rather than a success.
        GlobalDBFunctions::SetBoolField(fields[QStringLiteral("Scanned")], true);
        image->Update();
        image->CloseRS();
    }
}

bool HasUnmappedNutrients(MyDatabase& db)
{
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(
        QStringLiteral("SELECT TOP 1 NutrientName FROM Nutrients WHERE KalorvaneNutrientID IS NULL"),
        DAOConst::dbOpenSnapshot, false);
    const bool unmapped = !rs->IsEOF();
    rs->CloseRS();
    return unmapped;
}

void AddNewImageFoodGroups(MyDatabase& db, QWidget* progressOwner)
{
    DebugMod::Proc trace(34143003);
    // The inner Null test is needed: with a single Null in the list, NOT IN is true for no row,
    // and no new group would be found.
    const std::shared_ptr<MyRecordset> found = db.OpenRecordset(
        QStringLiteral("SELECT DISTINCT FoodGroup FROM Images WHERE FoodGroup IS NOT NULL AND FoodGroup NOT IN "
                       "(SELECT FoodGroup FROM FoodGroups WHERE FoodGroup IS NOT NULL)"),
        DAOConst::dbOpenSnapshot, false);
    QStringList groups;
    for (; !found->IsEOF(); found->MoveNext())
        groups.append(found->FValueStr(QStringLiteral("FoodGroup")));
    found->CloseRS();
    if (groups.isEmpty() || !GlobalX::AskQuestion(QStringLiteral("new food groups found, add now?")))
        return;
    // FoodGroups keys its rows by ID, which the project does not number itself.
    const std::shared_ptr<MyRecordset> last =
        db.OpenRecordset(QStringLiteral("SELECT Max(ID) AS LastId FROM FoodGroups"), DAOConst::dbOpenSnapshot, false);
    // Max over an empty table is Null; the 0 passed for that case makes the first ID 1.
    int32_t next = last->FValueLng(QStringLiteral("LastId"), 0) + 1;
    last->CloseRS();
    ProgressMod::ShowProgress(static_cast<int32_t>(groups.size()), QString(), progressOwner);
    for (const QString& group : groups) {
        db.Execute(QStringLiteral("INSERT INTO FoodGroups (ID, FoodGroup) VALUES (?, ?)"), {next++, group});
        ProgressMod::StepProgress(-1);
    }
    ProgressMod::HideProgress();
}

bool DeriveImageFoodGroups(MyDatabase& db, const QStringList& retailers)
{
    DebugMod::Proc trace(34143004);
    const std::shared_ptr<MyRecordset> rs =
        db.OpenRecordset(QStringLiteral("SELECT Id, ProductName, FoodGroup FROM Images"), DAOConst::dbOpenDynaset);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList parts = rs->FValueStr(QStringLiteral("ProductName")).split(QLatin1Char('~'));
        const QString file = parts.last();
        // An empty ProductName still splits into one empty part, so last() is valid and the row is
        // refused here.
        if (!AccessFunctions::LikeMatches(QStringLiteral("*.jpg"), file)) {
            rs->CloseRS();
            GlobalX::ShowError(QStringLiteral("invalid ProductName: ") + file);
            return false;
        }
        parts.last().clear();
        // With "coles~Dairy~Milk~1.jpg" the file name is already cleared and the retailer's folder
        // goes here, leaving Dairy and Milk. A retailer's name matches anywhere in a folder name,
        // so "Coles_new" goes as well.
        for (QString& part : parts)
            for (const QString& retailer : retailers)
                if (part.contains(retailer, Qt::CaseInsensitive))
                    part.clear();
        rs->Edit();
        GlobalDBFunctions::SetStrField(rs->Fields()[QStringLiteral("FoodGroup")],
                                       PhotoImport::str_join(parts, QStringLiteral("~")));
        rs->Update();
    }
    rs->CloseRS();
    return true;
}

void ReleaseAllocations(MyDatabase& db, const QString& user)
{
    db.Execute(QStringLiteral("UPDATE Products SET AllocatedTo=NULL WHERE AllocatedTo=?"), QVariantList{user});
}

int32_t AllocateNextProduct(MyDatabase& db, const QString& user)
{
    DebugMod::Proc trace(34143005);
    // The join offers only products that have a ProductStatistics row. Products the user already
    // holds are not released here; that is left to ReleaseAllocations.
    const std::shared_ptr<MyRecordset> free = db.OpenRecordset(
        QStringLiteral("SELECT Products.Id FROM ProductStatistics, Products "
                       "WHERE Products.ID=ProductStatistics.ProductId AND AllocatedTo IS NULL ORDER BY NumPhotos"),
        DAOConst::dbOpenSnapshot, false);
    const int32_t id = free->IsEOF() ? kNoFreeProduct : free->FValueLng(QStringLiteral("Id"), kNoFreeProduct);
    free->CloseRS();
    // Nothing is written when no product is free, so the caller has to test for kNoFreeProduct
    // before using the id.
    if (id != kNoFreeProduct)
        db.Execute(QStringLiteral("UPDATE Products SET AllocatedTo=? WHERE Id=?"), {user, id});
    return id;
}

}  // namespace ImageTableTools
