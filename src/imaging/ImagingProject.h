#pragma once
// Where the imaging workstation keeps its files, and how its project
// database is opened, brought up to the current set of fields and backed up.
//
// Everything the workstation writes (the project database and its sessions,
// the permissions database, the photo folders, the backups) lives under the
// project root, a per-user setting that defaults to a folder in the user's
// data folder, never beside the installed program. The first run copies the
// sample project that ships with the program there.

#include <QString>

#include <cstdint>
#include <memory>

class MyDatabase;
class QWidget;

namespace ImagingProject {

// The settings section of the workstation.
inline const QString kSection = QStringLiteral("Imaging");
// Settings of the folders: the project root, and the root and the image
// share used under the diagnostic switch "-ide".
inline const QString kProjectRootKey = QStringLiteral("ProjectRoot");
inline const QString kIdeProjectRootKey = QStringLiteral("IdeProjectRoot");
inline const QString kIdeImageRootKey = QStringLiteral("IdeImageRoot");
// The window's settings: the "Slow Connection" box and the view drop-down's position.
inline const QString kSlowConnectionKey = QStringLiteral("SlowConnection");
inline const QString kShowPublishedProductsKey = QStringLiteral("ShowPublishedProducts");

inline const QString kProjectDatabaseName = QStringLiteral("ProductImages.MDB");
inline const QString kTestProjectDatabaseName = QStringLiteral("ProductImagesTest.MDB");
inline const QString kPermissionsDatabaseName = QStringLiteral("Permissions.MDB");
// The folder beside the program that holds the sample project.
inline const QString kSampleFolderName = QStringLiteral("Imaging");
// The folder under the image root into which the apps deliver their photos,
// one dated folder a delivery.
inline const QString kSwapFolderName = QStringLiteral("Shelfswap");

// The project root, without a trailing separator.
QString ProjectRootFolder();
// The root of the photo folders: the project root, or the share under "-ide".
QString ImageRootFolder();
// "ProductImagesTest.MDB" when the executable is named "revudevuzuderatest"
// (any case), otherwise "ProductImages.MDB".
QString ProjectDatabaseFileName();
QString ProjectDatabasePath();
QString PermissionsDatabasePath();
QString ImagesFolder();
QString ImagesCacheFolder();
QString SourceImagesFolder();
QString BackupsFolder();
QString SwapFolder();
// Beside the project database: where the phone databases' generator writes
// its files, archive and log.
QString OutputsFolder();

// Copies the sample project beside the program, its delivered photos with
// it, into the project root when the root holds no project database yet,
// and makes the photo, swap, backup and output folders.
void PrepareProjectRoot();

// Opens the project database for shared use (a file that does not open is
// the fatal report "DB-<number>-<description>") and, when it may be written
// now, adds the fields a project made by an older version lacks; one that
// may not is read as it stands.
std::shared_ptr<MyDatabase> OpenProjectDatabase();
// The fields the workstation needs in Products, ProductNIPs and
// ProductImages, added where missing; a missing table is an error.
void CompleteSchema(MyDatabase& db);
// Adds the field of the engine type (default False, 0) when the table lacks it.
void EnsureProjectField(MyDatabase& db, const QString& table, const QString& field, int32_t fieldType);

// "Backups/<yyyy-mm-dd>_<database file title>.mdb": at most one a day;
// the old numbered backups "Backup_0.mdb" to "Backup_24.mdb" are deleted.
void BackupProjectDatabase(QWidget* owner);
QString BackupPath();

}  // namespace ImagingProject
