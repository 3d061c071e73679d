#pragma once
// Contributors' photos taken into the imaging project. Each new photo of a
// delivery folder becomes a ProductImages row of the product of its GTIN and
// country, which is made (status 1) when there is none; a product's photos
// are listed in the order the viewer shows them; a shown photo gets its
// caption. A photo's file name is its identity: a name recorded once, in any
// folder and in any letter case, is never taken in again.
//
// Folders and ImageFolder values may use "\" or "/"; what is written uses "/".

#include "imaging/ImagingProject.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class MyDatabase;
class TextDictionary;

namespace PhotoImport {

// The folder under the image root into which the apps deliver their photos.
inline const QString& kSwapFolderName = ImagingProject::kSwapFolderName;
// The folder of the photos of the older import, listed after the delivered ones.
inline const QString kImagesFolderName = QStringLiteral("Images");
// The separator index of a product with no photo taken since its last status change.
constexpr int32_t kNoSeparator = 100;

// The ImageFolder of a delivery folder's photos: "Shelfswap" for the swap
// folder itself, else "<parent>/<folder>" as the file system spells both.
QString ImageFolderOf(const QString& folderPath);
// The photo's file: the image root, its ImageFolder and its ImageName.
QString PhotoPath(const QString& imageRoot, const QString& imageFolder, const QString& imageName);

// Takes the new photos of the folder into the project in one transaction,
// rolled back when a step fails: JPEG files that are no display copy, whose
// name is not a known photo and whose GTIN part is 1 to 15 digits after its
// leading zeros. knownPhotos (file names, compared without regard to case)
// gets each name recorded. A display copy is made beside each photo taken
// in when makeDisplayCopies. A photo whose GTIN ends in the wrong check
// digit (a GTIN mistyped on the phone) is still taken in, and its name is
// added to wrongCheckDigits, when given, for the user to be told.
void ImportPhotoFolder(MyDatabase& db, const QString& imageRoot, const QString& folderPath, TextDictionary& knownPhotos,
                       const QString& user, bool makeDisplayCopies, QStringList* wrongCheckDigits = nullptr);

struct ProductPhotos {
    // The photos' ids and files, in the order they are shown.
    std::vector<std::pair<int32_t, QString>> photos;
    // The thumbnail row shows a separator before this position.
    int32_t separatorIndex = kNoSeparator;
};
// The product's delivered photos, newest folder and name first, then those
// of the older import; the separator stands after the last delivered photo
// recorded on or after the product's last status change (none when the
// status never changed).
ProductPhotos LoadProductPhotos(MyDatabase& db, const QString& imageRoot, int32_t productId);
// The photo's title with its parts joined by blanks (a five-part title of a
// front or panel shot keeps its first two), then " [<folder>]".
QString PhotoCaption(const QString& path);

// The non-empty parts joined with the separator between them.
QString str_join(const QStringList& parts, const QString& separator);
// The same over the parts 0 to lastIndex (to the last part when beyond it).
QString str_joinparts(const QStringList& parts, const QString& separator, int32_t lastIndex);

// The older import: the JPEG files of the folder's tree copied into the
// images folder under their path from it, folders and name joined by "~",
// blanks as "_" and any other character outside letters, digits and
// "() _~-." as "-"; a file already there is left, and one that is no plain
// file or is larger than any picture is left out, its reason in refused.
void CopySourceImages(const QString& folder, const QString& prefix, const QString& imagesFolder,
                      QStringList* refused = nullptr);
// One Images row for every JPEG of the images folder that has none yet.
void RegisterImagesFolder(MyDatabase& db, const QString& imagesFolder, const QString& user);

}  // namespace PhotoImport
