#pragma once
// A project folder of the imaging workstation for one test: the sample
// project the build writes (Imaging/ under the build folder) copied into a
// new folder of the test's own, the settings pointing the workstation at it,
// and the workstation's account set to a name the test chooses. Needs a
// TempSettings alive for its life. Header-only: programs that use it link
// the imaging layer.

#include "core/Win32API.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "imaging/ImagingProject.h"
#include "imaging/UserPermissions.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace TestSupport {

class ImagingProjectFolder {
public:
    // The shipped project whole, or without its panels: no reference panel,
    // panel names, photo panels or keyed panels, for the tests that key
    // their own.
    enum class Panels { Shipped, None };

    explicit ImagingProjectFolder(const QString& account = QStringLiteral("keyer1"), Panels panels = Panels::None)
        : m_root(TempFolder() + QStringLiteral("/imaging-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QDir().mkpath(m_root);
        for (const QString& name : {ImagingProject::kProjectDatabaseName, ImagingProject::kPermissionsDatabaseName}) {
            QFile::copy(QStringLiteral(KV_BINARY_DIR "/Imaging/") + name, m_root + QLatin1Char('/') + name);
            QFile(m_root + QLatin1Char('/') + name).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        if (panels == Panels::None)
            for (const char* table : {"RefNIPNutrients", "Nutrients", "NIPs", "ProductNIPs"})
                RunInProject(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        Win32API::SaveSetting(ImagingProject::kSection, ImagingProject::kProjectRootKey, m_root);
        SetAccount(account);
    }
    ~ImagingProjectFolder() { UserPermissions::SetAccountSource(nullptr); }
    ImagingProjectFolder(const ImagingProjectFolder&) = delete;
    ImagingProjectFolder& operator=(const ImagingProjectFolder&) = delete;

    const QString& Root() const { return m_root; }
    QString Path(const QString& name) const { return m_root + QLatin1Char('/') + name; }
    void SetAccount(const QString& account)
    {
        UserPermissions::SetAccountSource([account] { return account; });
    }

    // The sample's delivered photos (Imaging/Shelfswap, as the build draws
    // them) copied into the swap folder of a project root.
    static void DeliverSamplePhotos(const QString& root)
    {
        const QDir sample(QStringLiteral(KV_BINARY_DIR "/Imaging/Shelfswap"));
        for (const QString& delivery : sample.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString target = root + QStringLiteral("/Shelfswap/") + delivery;
            QDir().mkpath(target);
            const QDir folder(sample.filePath(delivery));
            for (const QString& photo : folder.entryList(QDir::Files, QDir::Name))
                QFile::copy(folder.filePath(photo), target + QLatin1Char('/') + photo);
        }
    }
    void DeliverSamplePhotos() const { DeliverSamplePhotos(m_root); }
    // The first column of the query's first row, as a number.
    int32_t Number(const QString& sql, const QVariantList& values = {}) const
    {
        const std::shared_ptr<MyDatabase> db = Project();
        const std::shared_ptr<MyRecordset> rs = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
        const int32_t number = rs->IsEOF() ? 0 : rs->FieldValue(0).toInt();
        rs->CloseRS();
        db->CloseDB();
        return number;
    }
    // The project database, opened by the access layer; closed by the caller.
    std::shared_ptr<MyDatabase> Project() const { return Open(ImagingProject::kProjectDatabaseName); }
    std::shared_ptr<MyDatabase> Permissions() const { return Open(ImagingProject::kPermissionsDatabaseName); }
    void RunInProject(const QString& sql, const QVariantList& values = {}) const { Run(Project(), sql, values); }
    // A permissions row: administrator and approver as the flags say.
    void Grant(const QString& country, const QString& user, bool administrator, bool canApprove) const
    {
        Run(Permissions(),
            QStringLiteral("INSERT INTO Permissions (Country, UserName, Administrator, CanApprove) VALUES (?, ?, ?, ?)"),
            {country, user, administrator ? -1 : 0, canApprove ? -1 : 0});
    }

private:
    std::shared_ptr<MyDatabase> Open(const QString& name) const
    {
        return DAODBEngine::OpenDatabase(Path(name), false, false, false, true, false);
    }
    static void Run(const std::shared_ptr<MyDatabase>& db, const QString& sql, const QVariantList& values)
    {
        db->Execute(sql, values);
        db->CloseDB();
    }

    QString m_root;
};

}  // namespace TestSupport
