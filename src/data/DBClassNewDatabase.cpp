// New databases and the version-7 mark. A new database is a copy of a
// template stamped as new: no description, and Properties.ServerURL "7-0",
// the mark that tells the version-7 message the database never needs it.
// Older edition-4 databases get that message once, on the first open in
// this version, when they still select foods only from the earlier data
// sources.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <algorithm>
#include <initializer_list>

namespace {

const QString kPropertiesQuery = QStringLiteral("SELECT * FROM PROPERTIES;");
const QString kServerURL = QStringLiteral("ServerURL");
// The mark of a new database, and the one set once the message was considered.
const QString kNewDatabaseMark = QStringLiteral("7-0");
const QString kVersion7Mark = QStringLiteral("7");
constexpr int32_t kEdition4 = 4;
// The data sources of version 7, and the earlier ones they replace.
const std::initializer_list<int32_t> kNewDataSources = {35, 36};
const std::initializer_list<int32_t> kEarlierDataSources = {32, 30, 33, 6, 11, 12, 1, 20};

// The Properties row, open for editing; the row must be there.
std::shared_ptr<MyRecordset> PropertiesRow(MyDatabase& db)
{
    const auto rs = db.OpenRecordset(kPropertiesQuery, DAOConst::dbOpenDynaset);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBC762761"));
    return rs;
}

// A name in the temporary folder that no file has.
QString NewTemporaryPath()
{
    QString path;
    do
        path = GlobalX::BuildFilePath(GlobalX::GetTempFolder(), GlobalX::GetTempFileName(), QString());
    while (GlobalX::FileExists(path));
    return path;
}

QString NewDataSourcesMessage()
{
    static const char* const pieces[] = {
        "Kalorvane 7 has detected that this database was created using an|",
        "earlier version of Kalorvane. This database does not use the latest|",
        "Delvana and Pellora data sources now available in Kalorvane 7.|",
        "|",
        "To make use of these new data sources, after the database has|",
        "been opened:|",
        "|",
        "1. Click File, then click Database Properties.|",
        "2. Click Copy Properties From.|",
        "3. Select the type of database to use.|",
        "4. Click OK.|",
        "5. Click OK to close the Database Properties dialog.|",
        "|",
        "Alternatively you can set specific data sources and nutrients by clicking|",
        "on each tab in the Database Propertes dialog.|",
        "|",
        "If you want to keep working with your existing settings you do not|",
        "need to make any changes.",
    };
    QString text;
    for (const char* piece : pieces)
        text += QString::fromLatin1(piece);
    return text.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

}  // namespace

// ---- New databases -------------------------------------------------------------------

void DBClass::SetAsNewDatabase(const QString& path)
{
    DebugMod::Proc trace(5154001);
    WER::Assert(!m_db, QStringLiteral("DBC87483"));
    const auto db = DAODBEngine::OpenDatabase(path, true, false, false, false, true);
    if (!db)
        return;
    const auto rs = PropertiesRow(*db);
    rs->Edit();
    GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Description")), QString());
    GlobalDBFunctions::SetStrField(rs->Fields().Item(kServerURL), kNewDatabaseMark);
    rs->Update();
    rs->CloseRS();
    db->CloseDB();
}

void DBClass::CreateNewDatabase(const QString& pathname, const QString& templatePath, bool& success)
{
    DebugMod::Proc trace(5154002);
    success = false;
    WER::Assert(!GlobalX::FileExists(pathname), QStringLiteral("DBC2637236"));
    if (const QString refusal = TemplateRefusal(templatePath); !refusal.isEmpty()) {
        GlobalX::ShowError(refusal);
        return;
    }
    // The stamp is made on a copy elsewhere, so pathname appears only whole.
    const QString temporary = NewTemporaryPath();
    Win32API::CopyFile(templatePath, temporary, true);
    SetAsNewDatabase(temporary);
    Win32API::CopyFile(temporary, pathname, true);
    GlobalX::DeleteFile(temporary);
    // The user's own new file, made as the user's umask makes new files.
    GlobalX::GiveNewFileAccess(pathname);
    success = true;
}

QString DBClass::ServerURL()
{
    DebugMod::Proc trace(5154003);
    WER::Assert(m_db != nullptr, QStringLiteral("DBC87483"));
    const auto rs = PropertiesRow(*m_db);
    const QString value = rs->FValueStr(kServerURL);
    rs->CloseRS();
    return value;
}

void DBClass::SetServerURL(const QString& value)
{
    DebugMod::Proc trace(5154004);
    WER::Assert(m_db != nullptr, QStringLiteral("DBC87483"));
    const auto rs = PropertiesRow(*m_db);
    rs->Edit();
    GlobalDBFunctions::SetStrField(rs->Fields().Item(kServerURL), value);
    rs->Update();
    rs->CloseRS();
}

// ---- The version-7 message -------------------------------------------------------------

void DBClass::ShowUpgradeMessageToVersion7()
{
    DebugMod::Proc trace(5114001);
    if (DatabaseApplicationEdition() != kEdition4)
        return;
    if (IsMarkedVersion7())
        return;
    if (UsesEarlierDataSources())
        ShowNewDataSourcesMessage();
    MarkVersion7(true);
}

bool DBClass::IsMarkedVersion7()
{
    return ServerURL().startsWith(kVersion7Mark, Qt::CaseInsensitive);
}

void DBClass::MarkVersion7(bool flag)
{
    SetServerURL(flag ? kVersion7Mark : QString());
}

bool DBClass::UsesEarlierDataSources()
{
    DebugMod::Proc trace(5114002);
    const TextDictionary selected = FoodSelectionDSIds2();
    const auto anySelected = [&selected](std::initializer_list<int32_t> ids) {
        return std::any_of(ids.begin(), ids.end(),
                           [&selected](int32_t id) { return selected.Exists(QString::number(id)); });
    };
    const bool hasNew = anySelected(kNewDataSources);
    const bool hasMealPlan = docid(QStringLiteral("Meal Plan"), templatesfolderid()) != -1;
    const bool hasEarlier = anySelected(kEarlierDataSources);
    return hasEarlier && !hasNew && !hasMealPlan;
}

void DBClass::ShowNewDataSourcesMessage()
{
    // A plain box, as the text is laid out: no full stop added, no
    // wrapping, and no answer from test mode.
    MessageRequest request;
    request.mainInstruction = NewDataSourcesMessage();
    request.text = request.mainInstruction;
    request.style = GlobalX::MsgStyle::OKOnly;
    request.title = GlobalX::GetAppTitle();
    MessageService::Instance().Show(request);
}
