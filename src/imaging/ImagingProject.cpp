/*
 * Works out where the imaging project lives, fills a new project folder from the sample, opens the
 * database and backs it up. Paths are built from two roots, one for the databases and one for the
 * images, which are the same folder unless the "-ide" switch is set. The roots are read from the
 * settings at each call, so nothing is cached. PrepareProjectRoot belongs before
 * OpenProjectDatabase, since it puts the sample database in place when there is none; opening then
 * completes the schema of a writable project.
 */
#include "imaging/ImagingProject.h"

#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace ImagingProject {

namespace {

// The development folders that "-ide" points at unless the settings say otherwise.
const QString kDefaultIdeProjectRoot = QStringLiteral("e:\\revudevuzudera");
const QString kDefaultIdeImageRoot = QStringLiteral("\\\\revudevuzudera\\images");
const QString kBackupsName = QStringLiteral("Backups");

QString DefaultProjectRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Tarvo Software/Imaging");
}

QString SettingPath(const QString& key, const QString& defaultPath)
{
    const QString path = Win32API::GetSetting(kSection, key, defaultPath).trimmed();
    // A setting of blanks falls back to the default too; an empty root would turn the paths built
    // by InRoot into ones such as "/Images". The trailing separator goes because InRoot adds its
    // own.
    return Win32API::StripTrailingBackslash(GlobalX::FileSystemPath(path.isEmpty() ? defaultPath : path));
}

QString InRoot(const QString& root, const QString& name) { return root + QLatin1Char('/') + name; }

// The sample's delivery folders and their photos, where the root has none of its own.
void CopySamplePhotos(const QString& sample, const QString& root)
{
    // Goes one level deep: the folders directly in the swap folder and the files directly in each.
    // QFile::copy makes no folders, hence the mkpath, and does not overwrite a photo that is
    // already there.
    const QDir from(InRoot(sample, kSwapFolderName));
    for (const QString& delivery : from.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(from.filePath(delivery));
        const QString target = InRoot(InRoot(root, kSwapFolderName), delivery);
        QDir().mkpath(target);
        for (const QString& photo : folder.entryList(QDir::Files, QDir::Name))
            QFile::copy(folder.filePath(photo), InRoot(target, photo));
    }
}

// The tables whose fields the completion adds; a project lacking one is not usable.
MyTableDef ProjectTable(MyDatabase& db, const QString& name)
{
    return db.TableDefs().Item(name);
}

}  // namespace

QString ProjectRootFolder()
{
    if (IDESwitch())
        return SettingPath(kIdeProjectRootKey, kDefaultIdeProjectRoot);
    return SettingPath(kProjectRootKey, DefaultProjectRoot());
}

QString ImageRootFolder()
{
    if (IDESwitch())
        return SettingPath(kIdeImageRootKey, kDefaultIdeImageRoot);
    // Without the switch there is no separate image setting, so moving the project root moves the
    // images with it.
    return ProjectRootFolder();
}

QString ProjectDatabaseFileName()
{
    // The test program gets a database name of its own, so both programs can share one root
    // without opening the same project.
    return ExecutableName().compare(QLatin1String("revudevuzuderatest"), Qt::CaseInsensitive) == 0
        ? kTestProjectDatabaseName
        : kProjectDatabaseName;
}

// Databases, backups and outputs hang on the project root, the image folders and the swap folder
// on the image root. Under "-ide" the two can lie on different drives.
QString ProjectDatabasePath() { return InRoot(ProjectRootFolder(), ProjectDatabaseFileName()); }
QString PermissionsDatabasePath() { return InRoot(ProjectRootFolder(), kPermissionsDatabaseName); }
QString ImagesFolder() { return InRoot(ImageRootFolder(), QStringLiteral("Images")); }
QString ImagesCacheFolder() { return InRoot(ImageRootFolder(), QStringLiteral("ImagesCache")); }
QString SourceImagesFolder() { return InRoot(ImageRootFolder(), QStringLiteral("SourceImages")); }
QString BackupsFolder() { return InRoot(ProjectRootFolder(), kBackupsName); }
QString SwapFolder() { return InRoot(ImageRootFolder(), kSwapFolderName); }
QString OutputsFolder() { return InRoot(ProjectRootFolder(), QStringLiteral("Outputs")); }

void PrepareProjectRoot()
{
    DebugMod::Proc trace(34102001);
    const QString root = ProjectRootFolder();
    QDir().mkpath(root);
    const QString sample = InRoot(GlobalX::GetAppFolder(), kSampleFolderName);
    const QString database = ProjectDatabasePath();
    // The sample is used only when the project database is absent, so an existing project is never
    // overwritten.
    if (!QFile::exists(database) && QFile::exists(InRoot(sample, kProjectDatabaseName))) {
        DebugMod::WriteLog(QStringLiteral("Imaging: copying the sample project into ") + root, false, true);
        // The sample holds its database under the normal name; the copy takes the name the running
        // program expects, which can be the test one.
        QFile::copy(InRoot(sample, kProjectDatabaseName), database);
        // QFile::copy carries the permissions over, so a copy of a read-only sample would
        // otherwise be read-only as well.
        QFile(database).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QString permissions = PermissionsDatabasePath();
        if (!QFile::exists(permissions)) {
            QFile::copy(InRoot(sample, kPermissionsDatabaseName), permissions);
            QFile(permissions).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        // This test has to come before the loop below, which creates the swap folder; after it the
        // folder would always exist and the sample photos would never be copied.
        if (!IDESwitch() && !QFile::exists(InRoot(ImageRootFolder(), kSwapFolderName)))
            CopySamplePhotos(sample, ImageRootFolder());
    }
    // The generator's folder is the project's own, under "-ide" too.
    QDir().mkpath(OutputsFolder());
    // Under "-ide" neither the image folders nor the backup folder are created here;
    // BackupProjectDatabase makes the latter itself.
    if (IDESwitch())
        return;
    for (const QString& folder :
         {ImagesFolder(), ImagesCacheFolder(), SourceImagesFolder(), BackupsFolder(), SwapFolder()})
        QDir().mkpath(folder);
}

std::shared_ptr<MyDatabase> OpenProjectDatabase()
{
    DebugMod::Proc trace(34102002);
    std::shared_ptr<MyDatabase> db = DAODBEngine::OpenDatabase(ProjectDatabasePath(), false, false, false, true, true);
    // A project that may not be written now is read as it stands.
    if (db && db->WriteRefusal().isEmpty())
        CompleteSchema(*db);
    return db;
}

// Runs at every opening of a writable project, not just once, so a step added here must leave a
// project that already has the field as it is. The three tables have to exist, since only fields
// are added.
void CompleteSchema(MyDatabase& db)
{
    DebugMod::Proc trace(34102003);
    using namespace GlobalDBFunctions;
    MyTableDef products = ProjectTable(db, QStringLiteral("Products"));
    AddLngField(products, QStringLiteral("NIPType"), true, false, false);
    // The publication pair comes together: a project that has the date
    // already is left as it is, with or without the flag.
    if (!FieldExists(products, QStringLiteral("LastPublishedDate"))) {
        AddDateField(products, QStringLiteral("LastPublishedDate"), true);
        AddBoolField(products, QStringLiteral("IsPublished"), false, true, false);
    }
    AddBoolField(products, QStringLiteral("MoreNutrientsOnNIP"), false, true, false);
    AddTextField(products, QStringLiteral("AllocatedTo"), QString(), 20, true, false);
    AddTextField(products, QStringLiteral("BrandName"), QString(), 50, true, false);
    AddMemoField(products, QStringLiteral("Ingredients"), true);
    AddTextField(products, QStringLiteral("Contains"), QString(), 255, true, false);
    AddTextField(products, QStringLiteral("MayContain"), QString(), 255, true, false);
    AddTextField(products, QStringLiteral("Price"), QString(), 50, true, false);
    for (const char* flag : {"IsGDA", "IsTFL", "IsNHFTick", "IsDeclaredGlutenFree", "IsDeclaredVegetarian"})
        AddBoolField(products, QString::fromLatin1(flag), false, true, false);

    MyTableDef nips = ProjectTable(db, QStringLiteral("ProductNIPs"));
    AddTextField(nips, QStringLiteral("NutrientUnit"), QString(), 6, true, false);
    AddTextField(nips, QStringLiteral("NutrientValuePerServe"), QString(), 20, true, false);
    AddSngField(nips, QStringLiteral("ValuePerServe"), true, false);

    MyTableDef images = ProjectTable(db, QStringLiteral("ProductImages"));
    AddTextField(images, QStringLiteral("Device"), QString(), 50, true, false);
    AddTextField(images, QStringLiteral("AppID"), QString(), 10, true, false);
}

void EnsureProjectField(MyDatabase& db, const QString& table, const QString& field, int32_t fieldType)
{
    DebugMod::Proc trace(34102004);
    MyTableDef tabledef = ProjectTable(db, table);
    // An existing field is left alone even when its type differs from fieldType.
    if (!GlobalDBFunctions::FieldExists(tabledef, field))
        GlobalDBFunctions::AddField(tabledef, field, false, fieldType, false);
}

QString BackupPath()
{
    // The day leads the name, year first, so there is one name per calendar day and the files sort
    // by age.
    const QString name = Clock::Today().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_')
        + GlobalX::GetFileTitle(ProjectDatabasePath());
    return GlobalX::BuildFilePath(BackupsFolder(), name, QStringLiteral("mdb"));
}

void BackupProjectDatabase(QWidget* owner)
{
    DebugMod::Proc trace(34102005);
    QDir().mkpath(BackupsFolder());
    const QString backup = BackupPath();
    // The day's file marks the work as done: later calls on that day return before any progress is
    // shown or old files are removed.
    if (GlobalX::FileExists(backup))
        return;
    ProgressMod::ShowProgress(2, QStringLiteral("Creating backup"), owner, false);
    ProgressMod::StepProgress(-1, QString());
    // Under "-ide" no copy is made, so the day's file does not appear and the steps below run
    // again at each call.
    if (!IDESwitch())
        Win32API::CopyFile(ProjectDatabasePath(), backup, true);
    ProgressMod::StepProgress(-1, QString());
    // Removes backups with the numbered names, 0 to 24. The dated ones that BackupPath names are
    // not touched, so they pile up until someone deletes them.
    for (int n = 0; n <= 24; ++n) {
        const QString old = GlobalX::BuildFilePath(BackupsFolder(), GlobalX::FormatAt(QStringLiteral("Backup_@"), n),
                                                   QStringLiteral("mdb"));
        if (GlobalX::FileExists(old))
            GlobalX::DeleteFile(old);
    }
    ProgressMod::HideProgress();
}

}  // namespace ImagingProject
