// Creating, opening and closing the food database, its transactions and
// its record access.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/DocCalc.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/Nutrients.h"
#include "nutrition/RecordReads.h"

#include <exception>

namespace {

// Where the password of protected files made by other programs is kept;
// our own files carry none, so it is empty unless a user sets it.
const QString kPasswordSection = QStringLiteral("General");
const QString kPasswordKey = QStringLiteral("DatabasePassword");

}  // namespace

DBClass::DBClass()
    : m_databasePassword(Win32API::GetSetting(kPasswordSection, kPasswordKey, QString()))
{
    WER::Assert(!m_db, QStringLiteral("DBC9823981111"));
}

DBClass::~DBClass()
{
    Err::Trap([this] { CloseDB(); });
}

bool DBClass::OpenDB2(const QString& path, bool readOnly)
{
    DebugMod::Proc trace(5101001);
    CloseDB(false);
    if (path.isEmpty() || !IsValidDatabasePath(path)) {
        m_path.clear();
        m_errorFlag = true;
        return false;
    }
    TerminateCaches();
    bool success = false;
    OpenConnection(path, success, false, false, readOnly);
    if (!success) {
        m_errorFlag = true;
        return false;
    }
    m_path = path;
    m_applicationEdition = 0;
    ReadPropertiesValues();
    const std::shared_ptr<::Nutrients> catalogue = Nutrients();
    SetDefaultEnergyNutrientID(catalogue->DefaultEnergyForDB() ? catalogue->DefaultEnergyForDB()->ID : 0);
    SetDefaultCHONutrientID(catalogue->DefaultCHOForDB() ? catalogue->DefaultCHOForDB()->ID : 0);
    return true;
}

void DBClass::ReadPropertiesValues()
{
    DebugMod::Proc trace(5101002);
    m_referenceFileName.clear();
    m_referenceSource.reset();
    // The least databases of the nutrition tools carry only some columns
    // and no row: what is missing keeps its value from creation.
    QString name;
    if (GlobalDBFunctions::TableExists(*m_db, QStringLiteral("Properties"))) {
        const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT * FROM Properties;"), DAOConst::dbOpenDynaset);
        if (!rs->IsEOF()) {
            const auto readLong = [&rs](const QString& column, int32_t& member, int32_t nullValue) {
                if (RecordReads::HasField(*rs, column))
                    member = RecordReads::Lng(*rs, column, nullValue);
            };
            const auto readBool = [&rs](const QString& column, bool& member) {
                if (RecordReads::HasField(*rs, column))
                    member = RecordReads::Bool(*rs, column);
            };
            readLong(QStringLiteral("DeletedItemsfolder"), m_deletedItemsFolderID, 0);
            readLong(QStringLiteral("TemplatesFolder"), m_templatesFolderID, 0);
            readLong(QStringLiteral("StartUpTemplateID"), m_startUpTemplateID, 0);
            readLong(QStringLiteral("PublishID"), m_publishID, -1);
            readBool(QStringLiteral("IsAllowSelectionFromDatabase"), m_allowSelectionFromDatabase);
            readBool(QStringLiteral("IsAllowSelectionFromDataSources"), m_allowSelectionFromDataSources);
            if (RecordReads::HasField(*rs, QStringLiteral("RefDataSourcePathName")))
                name = RecordReads::Str(*rs, QStringLiteral("RefDataSourcePathName"));
        }
        rs->CloseRS();
    }
    if (GlobalX::GetFileExtension(name).isEmpty())
        name += QStringLiteral(".KVX");
    m_referenceFileName = name;
}

void DBClass::CloseDB(bool isRevertToPreviousVersion)
{
    DebugMod::Proc trace(5101003);
    if (!m_db)
        return;
    m_measures.reset();
    TerminateCaches();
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
    m_calculator.reset();
    m_referenceSource.reset();
    if (m_updateIdRS) {
        m_updateIdRS->CloseRS();
        m_updateIdRS.reset();
    }
    if (m_documentsRS) {
        m_documentsRS->CloseRS();
        m_documentsRS.reset();
    }
    CloseConnection();
    if (m_serverWindow) {
        Q_UNUSED(isRevertToPreviousVersion);
        CloseServerDatabaseWindow();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void DBClass::Terminate()
{
    DebugMod::Proc trace(6101001);
    m_calculator.reset();
    CloseDB(false);
}

void DBClass::CloseConnection()
{
    DebugMod::Proc trace(5101011);
    m_isOpen = false;
    if (m_db) {
        const auto db = std::move(m_db);
        m_db.reset();
        db->CloseDB();
    }
}

MyDatabase& DBClass::Connection() const
{
    if (!m_db)
        Err::Raise(91, QStringLiteral("DBClass"), QStringLiteral("No food database is open."));
    return *m_db;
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

// ---- Transactions ----------------------------------------------------------------

void DBClass::BeginTrans()
{
    Connection().BeginTrans();
}

void DBClass::CommitTrans()
{
    Connection().CommitTrans();
}

void DBClass::Rollback(bool ignoreErrors)
{
    if (!ignoreErrors)
        return Connection().Rollback();
    Err::Trap([this] { Connection().Rollback(); });
}

// ---- Record access ---------------------------------------------------------------

std::shared_ptr<MyRecordset> DBClass::OpenRecordset(const QString& source, int type)
{
    DebugMod::Proc trace(6104001);
    return Connection().OpenRecordset(source, type == 0 ? DAOConst::dbOpenDynaset : type, false);
}

void DBClass::EditRecord(MyRecordset& rs)
{
    DebugMod::Proc trace(6104002);
    WER::Assert(!rs.IsEOF(), QStringLiteral("DBC87871"));
    rs.Edit();
}

void DBClass::UpdateRecord(MyRecordset& rs)
{
    DebugMod::Proc trace(6104003);
    rs.Update();
}

void DBClass::Execute(const QString& sql)
{
    DebugMod::Proc trace(6104004);
    Connection().Execute(sql, DAOConst::dbFailOnError);
}

void DBClass::CopyRowsAsNameValuePairs(const QString& sourceSql, const QString& targetSql)
{
    DebugMod::Proc trace(6104005);
    const auto source = OpenRecordset(sourceSql, 0);
    const auto target = OpenRecordset(targetSql, 0);
    MyFields sourceFields(source);
    MyFields targetFields(target);
    for (; !source->IsEOF(); source->MoveNext()) {
        for (int i = 1; i < sourceFields.Count(); ++i) {
            target->AddNew();
            targetFields.Item(0).SetValue(sourceFields.Item(0).value());
            targetFields.Item(1).SetValue(sourceFields.Item(i).name());
            targetFields.Item(2).SetValue(sourceFields.Item(i).value());
            target->Update();
        }
    }
    source->CloseRS();
    target->CloseRS();
}

// ---- What kind of database ----------------------------------------------------------

bool DBClass::IsStudy(const QString& dbName, const QString& prefix) const
{
    if (!IsExtendedFeatures())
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
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT IngredientGroups FROM Documents WHERE Id=?"),
                                               DAOConst::dbOpenSnapshot, false, {id});
    const QString groups = rs->IsEOF() ? QString() : RecordReads::Str(*rs, QStringLiteral("IngredientGroups"));
    rs->CloseRS();
    return groups;
}
