// The connection of the food database: opening a file through the access
// layer, server database copies, and the name and folder of the database.
//
// A server database is worked on as a local copy that an outside
// server-database component fetches and keeps; that component is not part
// of this program, so every road to it ends in one message.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/EngineConnection.h"
#include "db/MyDatabase.h"


namespace {

const QString kCR = QStringLiteral("\r");
using GlobalX::kCrLf;
const QString kNoServerExtensions =
    QStringLiteral("Kalorvane Server Extensions are not installed or there is a configuration error.");

QString ServerRefusal(const QString& firstLine)
{
    return firstLine + kCR + kCR + kNoServerExtensions;
}

// The engine's product names in its error texts give way to the program's title.
QString WithAppTitle(QString text)
{
    const QString title = GlobalX::GetAppTitle();
    for (const QString& name : {QStringLiteral("The Microsoft Jet database engine"), QStringLiteral("Microsoft Jet"),
                                QStringLiteral("Microsoft")})
        text = GlobalX::ReplaceText(text, name, title);
    return text;
}

}  // namespace

bool DBClass::IsServerDatabaseCopy(const QString& path)
{
    const QString extension = GlobalX::GetFileExtension(path);
    return GlobalX::IsServerPath(path) || extension.compare(QLatin1String("KVZ"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String("INFO"), Qt::CaseInsensitive) == 0;
}

void DBClass::OpenConnection(const QString& path, bool& success, bool exclusive, bool openAsDAO, bool readOnly)
{
    DebugMod::Proc trace(5150001);
    success = false;
    m_revertOnClose = false;
    DebugMod::MarkLineText(5150002, QStringLiteral("Path=") + path);
    WER::Assert(IsValidDatabasePath(path), QStringLiteral("DBC82738712"));
    if (IsServerDatabaseCopy(path)) {
        // The window is where the component would live; it cannot be made.
        m_serverWindow = CreateServerDatabaseWindow();
        return;
    }
    if (MainModule::IsURL(path)) {
        MainModule::HideWelcome();
        GlobalX::ShowError(QStringLiteral("Unable to open ") + path + QStringLiteral(".") + kCrLf + kCrLf +
                           QStringLiteral("Databases on the web cannot be opened by this program."));
        return;
    }
    // A file the user may not write, or one marked read-only, is opened
    // read-only and shown as it is.
    readOnly = readOnly || !GlobalX::IsWritableFile(path);
    m_db = DAODBEngine::OpenDatabase(path, exclusive, readOnly, true, openAsDAO, false);
    const int32_t errorNumber = DAODBEngine::LastErrorNumber();
    if (errorNumber != 0 || !m_db) {
        m_openErrorNumber = errorNumber != 0 ? errorNumber : DAODBEngine::LastErrorNumber();
        m_openErrorText = WithAppTitle(DAODBEngine::LastErrorDescription());
        // Another kind of file under a database's name: nothing to mend.
        if (m_openErrorNumber == DaoErr::NotRecognised && !DAODBEngine::IsDatabaseFile(path) &&
            !EngineConnection::IsJetFile(path))
            m_openErrorText = NotAKalorvaneDatabase(path);
        // Another program keeps the file to itself: told as every way of
        // taking a file tells it.
        if (DaoErr::IsFileBusy(m_openErrorNumber))
            m_openErrorText = MyDatabase::HeldRefusal(path);
        m_errorFlag = true;
        CloseConnection();
        MainModule::HideWelcome();
        GlobalX::ShowError(QStringLiteral("Unable to open ") + path + QStringLiteral(".") + kCrLf + kCrLf +
                           m_openErrorText);
        return;
    }
    WER::Assert(m_db != nullptr, QStringLiteral("DBC8278738723"));
    success = true;
}

KVZDatabaseFrm* DBClass::CreateServerDatabaseWindow()
{
    DebugMod::Proc trace(6204001);
    MainModule::HideWelcome();
    GlobalX::ShowError(ServerRefusal(QStringLiteral("Unable to open database.")));
    return nullptr;
}

void DBClass::CloseServerDatabaseWindow()
{
    DebugMod::Proc trace(6204002);
    WER::Assert(m_serverWindow != nullptr, QStringLiteral("DBC984938498"));
    m_serverWindow = nullptr;
}

void DBClass::CreateKVZDatabase(QString& fn, bool& success)
{
    DebugMod::Proc trace(5150003);
    Q_UNUSED(fn);
    success = false;
    GlobalX::ShowError(ServerRefusal(QStringLiteral("Unable to create database.")));
}

void DBClass::RevertToServerVersion(const void* kvz)
{
    DebugMod::Proc trace(5150004);
    WER::Assert(kvz != nullptr, QStringLiteral("DBC823721873"));
    m_revertOnClose = true;
    CloseDB(false);
    bool ok = false;
    OpenConnection(m_path, ok, false, false);
    WER::Assert(ok, QStringLiteral("DBCC5452212"));
}

bool DBClass::IsModified() const
{
    if (m_db && m_db->IsWebDatabase())
        return false;
    return m_modified;
}

QString DBClass::LogInfo() const
{
    // Only a server database window has a log, and none is ever made here.
    return QString();
}

bool DBClass::IsExtensionsOkay() const
{
    WER::Assert(m_serverWindow != nullptr, QStringLiteral("DBC873487"));
    return false;
}

void DBClass::WriteLogInfo(const QString& text)
{
    if (!text.isEmpty())
        DebugMod::WriteLog(text, !LogSwitch(), true);
}

QString DBClass::LocalPath() const
{
    return m_db ? m_db->name() : QString();
}

QString DBClass::DatabaseNameOf(const QString& path)
{
    if (GlobalX::IsServerPath(path))
        return GlobalX::GetServerPathDatabase(path);
    if (MainModule::IsURL(path))
        return path;
    return GlobalX::GetFileTitle(path);
}

QString DBClass::DatabaseLocation() const
{
    if (m_db && m_db->IsWebDatabase())
        return QString();
    return DatabaseLocationOf(m_path);
}

QString DBClass::DatabaseLocationOf(const QString& path)
{
    if (GlobalX::IsServerPath(path))
        return GlobalX::ParseServerPath(path);
    return GlobalX::GetParentFolderPath(path);
}

QString DBClass::LabelDatabasePathOf(const QString& path)
{
    return DatabaseLocationOf(path) + QLatin1Char('/') + DatabaseNameOf(path) + kLabelDatabaseSuffix;
}

void DBClass::CheckConnection()
{
    DebugMod::Proc trace(5150005);
    if (IDESwitch())
        GlobalX::ShowInfo(QStringLiteral("test disconnections"));
    if (GlobalX::FileExists(m_path))
        return;
    GlobalX::ShowInfo(QStringLiteral("reconnecting"));
    for (;;) {
        if (!GlobalX::AskRetry(QStringLiteral("disk or network error"))) {
            if (GlobalX::AskQuestion(QStringLiteral("r u sure"), QString(), true))
                WER::FatalError(QString(), false);
        }
        if (GlobalX::FileExists(m_path)) {
            bool ok = false;
            OpenConnection(m_path, ok, false, false);
            if (ok)
                return;
        }
    }
}
