// The nutrient data cache: a data-source file of the database's own foods
// beside it, valid while its time stamp equals the one stored in the
// Properties row, and dropped when a food document changes: here, through
// the document-change event, or in another copy of the program on the same
// file, which the UpdateID and a digest of the food documents' rows tell.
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
#include "data/DocumentTables.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/RowDigest.h"
#include "nutrition/RecordReads.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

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

// The documents the cache compiles: those of a food template (the ones in
// Templates and Deleted Items too: a recipe may still name one).
constexpr const char* kFoodDocuments =
    "SELECT d.ID FROM Documents AS d JOIN Documents AS t ON d.BasedOnTemplateID = t.ID WHERE t.DocType = 1";

// Adds the rows of the statement to sums (each row hashed from its columns'
// stored values under two seeds, the rows' hashes summed, so that their
// order counts for nothing); false when the statement could not be made.
bool DigestRows(sqlite3* handle, const QByteArray& sql, quint64 seed, RowDigest::Sums& sums)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        sums.AddRow(statement, seed);
    sqlite3_finalize(statement);
    return true;
}

}  // namespace

QByteArray DBClass::FoodDocumentsDigest()
{
    sqlite3* handle = m_db ? Connection().ThisDAODatabase() : nullptr;
    if (!handle)
        return {};
    RowDigest::Sums sums;
    // One read of the file for every table, as a fresh start would see it.
    BeginReads();
    const auto reads = qScopeGuard([this] { EndReads(); });
    const QByteArray documents = QByteArrayLiteral("SELECT * FROM Documents WHERE ID IN (") + kFoodDocuments + ");";
    if (!DigestRows(handle, documents, 1, sums))
        return {};
    // A folder's publishing flag is the "in use" of the items it holds (an
    // older file without it has none).
    DigestRows(handle, QByteArrayLiteral("SELECT ID, IsPublished FROM Folders;"), 2, sums);
    quint64 seed = 3;
    for (const DocumentTables::ChildTable& t : DocumentTables::kChildTables) {
        // An older file may lack a child table: it holds none of the rows.
        DigestRows(handle,
                   QByteArrayLiteral("SELECT * FROM ") + t.table + " WHERE " + t.key + " IN (" + kFoodDocuments + ");",
                   seed++, sums);
    }
    return sums.Bytes();
}

bool DBClass::NutrientDataCacheIsCurrent()
{
    const double now = CurrentUpdateID();
    if (now == m_nutrientCacheUpdateID)
        return true;
    // A change of documents or folders: the cache stands while none of the
    // rows it compiled changed (a menu or a food record saved, a folder renamed).
    const QByteArray rows = FoodDocumentsDigest();
    if (rows.isEmpty() || rows != m_nutrientCacheRows)
        return false;
    m_nutrientCacheUpdateID = now;
    return true;
}

void DBClass::DropNutrientDataCache()
{
    m_nutrientDataCache.reset();
    m_nutrientCacheRows.clear();
    const QString path = NutrientCacheFilePath();
    if (GlobalX::FileExists(path))
        GlobalX::DeleteFile(path);
}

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
    if (m_nutrientDataCache) {
        if (NutrientDataCacheIsCurrent())
            return;
        DropNutrientDataCache();
    }
    const QString path = NutrientCacheFilePath();
    if (GlobalX::FileExists(path)) {
        const auto rs = OpenRecordset(QStringLiteral("Properties"), 0);
        const QVariant stored = rs->IsEOF() ? QVariant() : rs->FValue(kStampColumn);
        rs->CloseRS();
        if (!SameStamp(stored, CacheFileStamp(path)))
            GlobalX::DeleteFile(path);
    }
    if (GlobalX::FileExists(path)) {
        // A copy that changes a food deletes the file after its save: one
        // found here holds the rows the file holds now.
        m_nutrientCacheUpdateID = CurrentUpdateID();
        m_nutrientCacheRows = FoodDocumentsDigest();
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
    // Taken before the build reads the rows: a save by another copy while
    // it runs leaves a different digest, and the cache is built again at
    // its next read.
    const double updateId = CurrentUpdateID();
    const QByteArray rows = FoodDocumentsDigest();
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
    m_nutrientCacheUpdateID = updateId;
    m_nutrientCacheRows = rows;
    IsUpdated = true;
    // A food saved by another copy before the file was written found no
    // file to delete: the file is not left for the copies that open it (the
    // driver holds what it read, and is built again at its next read).
    if (FoodDocumentsDigest() != rows)
        GlobalX::DeleteFile(path);
}

void DBClass::OnDocumentChanged(const QString& databasePath, int32_t docId)
{
    const auto handle = [this, &databasePath, docId] {
        DebugMod::Proc trace(6224001);
        // Another database's ids name none of this one's documents.
        if (WER::Terminating() || !m_db || !AppEvents::IsSameDatabase(databasePath, m_path))
            return;
        WER::Assert(m_documentsRS != nullptr, QStringLiteral("DBC82347834732"));
        if (doctype(docId) == kFoodDocType)
            DropNutrientDataCache();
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
