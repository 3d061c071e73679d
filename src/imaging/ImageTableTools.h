#pragma once
// Work on the photo table of the photo-group workflow (Images) and the
// handing out of products to keyers: the barcodes printed on the photos,
// whether NIP nutrient names still lack a catalogue nutrient, the food
// groups the photos' source folders name, and which product a keyer takes
// next. Barcodes are read with ZXing.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class MyDatabase;
class QWidget;

namespace ImageTableTools {

// The settings key (section "Imaging") of the folder names that mark a
// retailer's folder rather than a food group, ";" between them.
inline const QString kRetailerFoldersKey = QStringLiteral("RetailerFolders");
inline const QString kDefaultRetailerFolders = QStringLiteral("coles;woolworths;aldi;iga;countdown;new_world_");
// AllocateNextProduct when no product is free.
constexpr int32_t kNoFreeProduct = -1;

QStringList RetailerFolders();

// The text of the first barcode in the photo; "" when there is none. A file
// that cannot be read as a picture is told ("Scan Error 1: ...") and gives "".
QString ReadPhotoBarcode(const QString& path);
// For each product and its photo, in order: the barcode read into the
// Images row of the product's id (when its GTIN is empty, or always with
// rescanAll) and the row marked Scanned. A barcode equal to the one of the
// photo before counts as none. A product whose photo is missing is passed
// over; one without an Images row is told ("cannot find image").
void RescanImageBarcodes(MyDatabase& db, const std::vector<std::pair<int32_t, QString>>& productPhotos, bool rescanAll);
// Some Nutrients row has no catalogue nutrient.
bool HasUnmappedNutrients(MyDatabase& db);
// Asks, and adds to FoodGroups the food groups of Images that it lacks.
void AddNewImageFoodGroups(MyDatabase& db, QWidget* progressOwner);
// Each Images row's FoodGroup from its ProductName ("<folder>~...~<file>.jpg"):
// the folders, retailers' folders left out, joined by "~". A ProductName
// that names no JPEG file stops the run with "invalid ProductName: <name>"
// and false; the rows before it keep their new food group.
bool DeriveImageFoodGroups(MyDatabase& db, const QStringList& retailers);
// Frees the products allocated to the user.
void ReleaseAllocations(MyDatabase& db, const QString& user);
// Allocates to the user the free product with the fewest contributors and
// gives its id; kNoFreeProduct when none is free.
int32_t AllocateNextProduct(MyDatabase& db, const QString& user);

}  // namespace ImageTableTools
