// Opening and closing the food database, its statements and transactions.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/Nutrients.h"
#include "nutrition/RecordReads.h"

#include <QFileInfo>

#include <exception>

namespace {

bool g_extendedFeatures = false;

}  // namespace

DBClass::DBClass() = default;

DBClass::~DBClass()
{
    Err::Trap([this] { CloseDB(); });
}

void DBClass::SetExtendedFeatures(bool on)
{
    g_extendedFeatures = on;
}

bool DBClass::OpenDB2(const QString& path, bool readOnly)
{
    DebugMod::Proc trace(5101001);
    CloseDB();
    if (path.isEmpty() || !GlobalX::FileExists(path))
        return false;
    // A file the user may not write is opened read-only and shown as it is.
    readOnly = readOnly || !QFileInfo(GlobalX::FileSystemPath(path)).isWritable();
    m_db = DAODBEngine::OpenDatabase(path, false, readOnly, false, true, false);
    if (!m_db)
        return false;
    m_path = path;
    ReadReferenceFileName();
    const std::shared_ptr<::Nutrients> catalogue = Nutrients();
    SetDefaultEnergyNutrientID(catalogue->DefaultEnergyForDB() ? catalogue->DefaultEnergyForDB()->ID : 0);
    SetDefaultCHONutrientID(catalogue->DefaultCHOForDB() ? catalogue->DefaultCHOForDB()->ID : 0);
    return true;
}

void DBClass::ReadReferenceFileName()
{
    DebugMod::Proc trace(5101002);
    m_referenceFileName.clear();
    m_referenceSource.reset();
    if (!RecordReads::TableExists(*m_db, QStringLiteral("Properties")) ||
        !RecordReads::ColumnExists(*m_db, QStringLiteral("Properties"), QStringLiteral("RefDataSourcePathName")))
        return;
    const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT * FROM Properties;"), 0);
    QString name;
    if (!rs->IsEOF())
        name = RecordReads::Str(*rs, QStringLiteral("RefDataSourcePathName"));
    rs->CloseRS();
    if (GlobalX::GetFileExtension(name).isEmpty())
        name += QStringLiteral(".KVX");
    m_referenceFileName = name;
}

void DBClass::CloseDB()
{
    DebugMod::Proc trace(5101003);
    if (!m_db)
        return;
    // The database closes whatever becomes of the flags: a failure that is
    // not the database's own refusal reaches the caller after the close.
    std::exception_ptr failure;
    try {
        if (m_nutrients && m_db->Updatable())
            WriteCatalogueFlags();
    } catch (...) {
        failure = std::current_exception();
    }
    if (CurrentNutrients() == m_nutrients && m_nutrients) {
        SetCurrentNutrients(nullptr);
        SetDefaultEnergyNutrientID(0);
        SetDefaultCHONutrientID(0);
    }
    m_nutrients.reset();
    m_measures.reset();
    m_referenceSource.reset();
    const auto db = std::move(m_db);
    m_db.reset();
    m_path.clear();
    db->CloseDB();
    if (failure)
        std::rethrow_exception(failure);
}

bool DBClass::WriteCatalogueFlags()
{
    DebugMod::Proc trace(5101004);
    return WriteAsOneTransaction(QStringLiteral("The nutrients' summary and publishing choices"), [this] {
        const auto rs = OpenRecordset(QStringLiteral("Nutrients"), 0);
        const bool hasPublished = RecordReads::HasField(*rs, QStringLiteral("IsPublished"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int32_t id = RecordReads::Lng(*rs, QStringLiteral("id"), -1);
            if (!m_nutrients->exists2(id))
                continue;
            const NutrientRef& n = m_nutrients->Item2(id);
            EditRecord(*rs);
            RecordReads::SetBool(*rs, QStringLiteral("ShowInSummaryView"), n->ShowInSummaryView);
            if (hasPublished)
                RecordReads::SetBool(*rs, QStringLiteral("IsPublished"), n->IsPublished);
            UpdateRecord(*rs);
        }
        rs->CloseRS();
    });
}

std::shared_ptr<MyRecordset> DBClass::OpenRecordset(const QString& sql, int options)
{
    DebugMod::Proc trace(5101005);
    // Options 0: an updatable dynaset, rows not locked while edited.
    Q_UNUSED(options);
    return m_db->OpenRecordset(sql, DAOConst::dbOpenDynaset, false);
}

void DBClass::EditRecord(MyRecordset& rs)
{
    DebugMod::Proc trace(5101006);
    WER::Assert(!rs.IsEOF(), QStringLiteral("DBC87871"));
    rs.Edit();
}

void DBClass::UpdateRecord(MyRecordset& rs)
{
    DebugMod::Proc trace(5101007);
    rs.Update();
}

void DBClass::Execute(const QString& sql)
{
    DebugMod::Proc trace(5101008);
    m_db->Execute(sql);
}

void DBClass::BeginTrans()
{
    m_db->BeginTrans();
}

void DBClass::CommitTrans()
{
    m_db->CommitTrans();
}

void DBClass::Rollback()
{
    m_db->Rollback();
}

int DBClass::AccessVersion() const
{
    DebugMod::Proc trace(5101009);
    // Compared as text: "3..." is 3, "4..." is 4, anything else 5.
    const QString version = m_db->version();
    if (version.compare(QLatin1String("3"), Qt::CaseInsensitive) >= 0 &&
        version.compare(QLatin1String("4"), Qt::CaseInsensitive) < 0)
        return 3;
    if (version.compare(QLatin1String("4"), Qt::CaseInsensitive) >= 0 &&
        version.compare(QLatin1String("5"), Qt::CaseInsensitive) < 0)
        return 4;
    return 5;
}

bool DBClass::IsStudy(const QString& dbName, const QString& prefix) const
{
    if (!g_extendedFeatures)
        return false;
    const QString title = GlobalX::GetFileTitle(dbName.isEmpty() ? m_path : dbName);
    return title.startsWith(prefix, Qt::CaseInsensitive);
}

bool DBClass::IsVollarn(const QString& dbName) const
{
    return IsStudy(dbName, QStringLiteral("vollarn"));
}

bool DBClass::IsPastrel(const QString& dbName) const
{
    return IsStudy(dbName, QStringLiteral("pastrel"));
}

bool DBClass::IsCarrow(const QString& dbName) const
{
    return IsStudy(dbName, QStringLiteral("carrow"));
}

QString DBClass::DocIngredientGroups(int32_t id)
{
    DebugMod::Proc trace(5101010);
    const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT IngredientGroups FROM Documents WHERE Id=?"),
                                        DAOConst::dbOpenSnapshot, false, {id});
    const QString groups = rs->IsEOF() ? QString() : RecordReads::Str(*rs, QStringLiteral("IngredientGroups"));
    rs->CloseRS();
    return groups;
}
