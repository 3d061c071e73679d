#pragma once
// Synchronisation of the contributors' photos: every delivery folder of the
// swap folder under the image root is taken in (a quick run passes over the
// folders that hold a photo recorded more than five days ago), the products
// the photos made are named "Product <GTIN>", and every product's count of
// contributing devices and date of its latest photo are worked out again.

#include <QString>

class MyDatabase;
class QWidget;

namespace PhotoSync {

// A quick run passes over a folder holding a photo recorded longer ago than this.
constexpr int kQuickSyncDays = 5;

// Synchronises the swap folder of the image root (made when missing), with
// the shared progress window over the owner; the photos taken in whose GTIN
// ends in the wrong check digit.
QStringList SyncImages(MyDatabase& db, const QString& imageRoot, bool quick, const QString& user,
                       bool makeDisplayCopies, QWidget* progressOwner);
// NumPhotos: the distinct devices that sent photos of the product (0 for
// none); DateLatestPhoto: the newest photo's, kept when it has none.
void UpdateProductPhotoStatistics(MyDatabase& db);

}  // namespace PhotoSync
