/*
 * Brings the project up to date with the delivery folders on disk and then refreshes the figures
 * derived from the photos. SyncImages loads the known photo names once and hands the same
 * dictionary to the import of each folder, so a name met in one folder is skipped in the next.
 * Naming and statistics come last because they work on the rows the imports have written. Each
 * folder is imported in a transaction of its own, so folders finished before a failure stay
 * recorded.
 */
#include "imaging/PhotoSync.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressMod.h"
#include "core/TextDictionary.h"
#include "core/WER.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "imaging/PhotoImport.h"

#include <QDir>
#include <QHash>

namespace PhotoSync {

namespace {

// ImageFolder values of older projects use "\".
QString FolderKey(QString folder)
{
    // The parameter is a copy, so the caller's text stays as it was: "Shelfswap\box1" becomes
    // "Shelfswap/box1", the form SyncImages builds its keys in.
    return folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

TextDictionary OldFolders(MyDatabase& db)
{
    TextDictionary loaded(TextDictionary::Compare::Text);
    // DateDiff with 'd' counts the midnights passed, not spans of 24 hours: with a limit of 5, a
    // photo recorded late on the 1st counts as old from the start of the 7th. One such photo is
    // enough to make its whole folder old.
    GlobalDBFunctions::LoadDictionary(
        db, loaded,
        GlobalX::FormatAt(QStringLiteral("SELECT ImageFolder, Count(*) FROM ProductImages "
                                         "WHERE DateDiff('d', DateCreated, Now()) > @ GROUP BY ImageFolder"),
                          kQuickSyncDays),
        true);
    TextDictionary folders(TextDictionary::Compare::Text);
    // Two spellings of one folder become the same key here, hence the test before adding.
    for (const QString& folder : loaded.Keys())
        if (!folders.Exists(FolderKey(folder)))
            folders.Add(FolderKey(folder), QVariant());
    return folders;
}

}  // namespace

QStringList SyncImages(MyDatabase& db, const QString& imageRoot, bool quick, const QString& user,
                       bool makeDisplayCopies, QWidget* progressOwner)
{
    DebugMod::Proc trace(34141001);
    const QString swap = GlobalX::FileSystemPath(imageRoot) + QLatin1Char('/') + PhotoImport::kSwapFolderName;
    WER::Assert(GlobalX::GetFileTitle(swap).compare(PhotoImport::kSwapFolderName, Qt::CaseInsensitive) == 0,
                QStringLiteral("PF7672366"));
    // Creates missing parent folders too and changes nothing when the folder is there, so a first
    // run simply finds no deliveries.
    QDir().mkpath(swap);
    TextDictionary knownPhotos(TextDictionary::Compare::Text);
    GlobalDBFunctions::LoadDictionary(db, knownPhotos, QStringLiteral("SELECT ImageName,Id FROM ProductImages"), true);
    const TextDictionary oldFolders = OldFolders(db);

    // Only subfolders count as deliveries; a photo lying directly in the swap folder isn't taken
    // in by this loop.
    const QStringList deliveries = QDir(swap).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList wrongCheckDigits;
    ProgressMod::ShowProgress(static_cast<int32_t>(deliveries.size()), QStringLiteral("sync with Shelfscan "),
                              progressOwner, true);
    for (const QString& delivery : deliveries) {
        const QString key = PhotoImport::kSwapFolderName + QLatin1Char('/') + delivery;
        ProgressMod::StepProgress(-1, delivery);
        // A full run enters old folders as well, but known names are skipped there, so it picks up
        // just the files added late.
        if (!quick || !oldFolders.Exists(key))
            PhotoImport::ImportPhotoFolder(db, imageRoot, swap + QLatin1Char('/') + delivery, knownPhotos, user,
                                           makeDisplayCopies, &wrongCheckDigits);
    }
    // The import leaves ProductName unset in new products, so this has to follow it. It fills the
    // name of any product where it is Null, not only of those made in this run.
    db.Execute(QStringLiteral("update products set productname= 'Product ' & GTIN WHERE IsNULL(productName)"));
    ProgressMod::HideProgress();
    UpdateProductPhotoStatistics(db);
    return wrongCheckDigits;
}

void UpdateProductPhotoStatistics(MyDatabase& db)
{
    DebugMod::Proc trace(34141002);
    QHash<int32_t, int32_t> devices;
    // Access SQL has no Count(DISTINCT ...), so the grouping gives one row per product and device,
    // and the loop counts those rows. Photos from devices A, A and B make two rows and the count
    // 2. Photos without a device form one group and add one.
    const std::shared_ptr<MyRecordset> pairs = db.OpenRecordset(
        QStringLiteral("SELECT ProductId, Device FROM ProductImages WHERE ProductId IS NOT NULL "
                       "GROUP BY ProductId, Device"),
        DAOConst::dbOpenSnapshot, false);
    for (; !pairs->IsEOF(); pairs->MoveNext())
        ++devices[pairs->FValueLng(QStringLiteral("ProductId"), 0)];
    pairs->CloseRS();
    TextDictionary latest(TextDictionary::Compare::Text);
    GlobalDBFunctions::LoadDictionary(db, latest,
                                      QStringLiteral("SELECT ProductId, Max(DateCreated) FROM ProductImages "
                                                     "WHERE ProductId IS NOT NULL GROUP BY ProductId"),
                                      true);

    // The list comes from Products and not from the photos, so a product that has lost its last
    // photo is set back to 0.
    const std::shared_ptr<MyRecordset> products =
        db.OpenRecordset(QStringLiteral("SELECT Id FROM Products"), DAOConst::dbOpenSnapshot, false);
    std::vector<int32_t> ids;
    for (; !products->IsEOF(); products->MoveNext())
        ids.push_back(products->FValueLng(QStringLiteral("Id"), 0));
    products->CloseRS();
    db.BeginTrans();
    try {
        for (const int32_t id : ids) {
            // LoadDictionary's first column is the key, so the numeric Id is looked up by its
            // text.
            const QVariant newest = latest.Item(QString::number(id));
            // Without a usable date the column is left out of the UPDATE; writing a null value
            // would erase the date kept there.
            if (newest.isNull() || !newest.canConvert<QDateTime>())
                db.Execute(QStringLiteral("UPDATE Products SET NumPhotos=? WHERE Id=?"), {devices.value(id, 0), id});
            else
                db.Execute(QStringLiteral("UPDATE Products SET NumPhotos=?, DateLatestPhoto=? WHERE Id=?"),
                           {devices.value(id, 0), newest.toDateTime(), id});
        }
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

}  // namespace PhotoSync
