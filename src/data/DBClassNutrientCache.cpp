// The nutrient data cache: a data-source file of the database's own foods
// beside it, valid while its time stamp equals the one stored in the
// Properties row, and dropped when a food document changes.
//
// File systems here keep no creation time, so the stamp is one the program
// sets: the rebuild gives the file a modification time of whole seconds and
// stores it; a file with any other modification time (replaced or touched
// since) is stale.

#include "data/DBClass.h"

#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DatabaseTools.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/RecordReads.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kStampColumn = QStringLiteral("KVSCacheTimeStamp");
constexpr int32_t kFoodDocType = 1;

bool SameStamp(const QVariant& stored, const QDateTime& fileStamp)
{
    return !stored.isNull() && fileStamp.isValid() &&
           stored.toDateTime().toMSecsSinceEpoch() == fileStamp.toMSecsSinceEpoch();
}

// Gives the file the stamp (its modification time) and makes it read-only.
void StampFile(const QString& path, const QDateTime& stamp)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(stamp, QFileDevice::FileModificationTime))
        Err::Raise(ErrNo::PathFileAccess, DBClass::kModule,
                   QStringLiteral("Unable to stamp the nutrient data cache ") + path + QStringLiteral(": ") +
                       file.errorString());
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

}  // namespace

QDateTime DBClass::CacheFileStamp(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

void DBClass::UpdateNutrientDataCache(bool& Cancelled, bool& IsUpdated)
{
    DebugMod::Proc trace(6111001);
    Cancelled = false;
    IsUpdated = false;
    if (m_nutrientDataCache)
        return;
    const QString path = NutrientCacheFilePath();
    if (GlobalX::FileExists(path)) {
        const auto rs = OpenRecordset(QStringLiteral("Properties"), 0);
        const QVariant stored = rs->IsEOF() ? QVariant() : rs->FValue(kStampColumn);
        rs->CloseRS();
        if (!SameStamp(stored, CacheFileStamp(path)))
            GlobalX::DeleteFile(path);
    }
    if (GlobalX::FileExists(path)) {
        auto driver = std::make_shared<kvsdrv>();
        driver->Init(path, true);
        m_nutrientDataCache = driver;
        return;
    }
    RebuildNutrientDataCache(path, Cancelled, IsUpdated);
}

void DBClass::RebuildNutrientDataCache(const QString& path, bool& Cancelled, bool& IsUpdated)
{
    DebugMod::Proc trace(6111002);
    m_nutrientDataCache.reset();
    std::unique_ptr<DatabaseTools::DataPublisher> publisher = DatabaseTools::DataPublisherOpener::Open();
    if (!publisher) {
        DatabaseTools::ShowNotAvailable(QStringLiteral("The data publisher"));
        return;
    }
    std::shared_ptr<kvsdrv> built;
    publisher->BuildKVS(*this, built);
    Cancelled = publisher->IsCancelled();
    publisher.reset();
    if (!built)
        return;
    WER::Assert(!Cancelled, QStringLiteral("DBC982938"));
    if (!built->WriteFile(path))
        return;
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    StampFile(path, stamp);
    const auto rs = OpenRecordset(QStringLiteral("Properties"), 0);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBC8237834783"));
    EditRecord(*rs);
    RecordReads::SetValue(*rs, kStampColumn, CacheFileStamp(path));
    UpdateRecord(*rs);
    rs->CloseRS();
    auto driver = std::make_shared<kvsdrv>();
    driver->Init(path, true);
    m_nutrientDataCache = driver;
    IsUpdated = true;
}

void DBClass::OnDocumentChanged(const QString& databasePath, int32_t docId)
{
    const auto handle = [this, &databasePath, docId] {
        DebugMod::Proc trace(6224001);
        // Another database's ids name none of this one's documents.
        if (WER::Terminating() || !m_db || !AppEvents::IsSameDatabase(databasePath, m_path))
            return;
        WER::Assert(m_documentsRS != nullptr, QStringLiteral("DBC82347834732"));
        if (doctype(docId) == kFoodDocType) {
            m_nutrientDataCache.reset();
            const QString path = NutrientCacheFilePath();
            if (GlobalX::FileExists(path))
                GlobalX::DeleteFile(path);
        }
        Requery();
    };
    if (!ErrorTrapping())
        return handle();
    try {
        handle();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("mAppevents_DocumentChanged"));
    }
}
