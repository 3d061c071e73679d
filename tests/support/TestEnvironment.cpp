#include "support/TestEnvironment.h"

#include "core/DebugMod.h"
#include "core/DeferredMessages.h"
#include "core/MessageService.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "core/WER.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace TestSupport {
namespace {
std::unique_ptr<QTemporaryDir> g_temp;
}

void MakePrivateHome()
{
    // Tests write their databases into temporary folders, and every commit of
    // the database engine waits for the disk: in a folder held in memory the
    // same tests run many times faster. A temporary folder the user chose
    // stays theirs.
    const QString memory = QStringLiteral("/dev/shm");
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(memory).isDir() && QFileInfo(memory).isWritable())
        qputenv("TMPDIR", memory.toUtf8());
    g_temp = std::make_unique<QTemporaryDir>();
    const QString root = g_temp->path();
    // The program's own temporary files (reports handed on, exports) go
    // into the test program's folder and leave with it.
    const QString temp = root + QStringLiteral("/tmp");
    QDir().mkpath(temp);
    qputenv("TMPDIR", temp.toUtf8());
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {{"XDG_CONFIG_HOME", "/config"}, {"XDG_CONFIG_DIRS", "/machine-config"},
                   {"XDG_DATA_HOME", "/data"},
                   {"XDG_CACHE_HOME", "/cache"},   {"XDG_RUNTIME_DIR", "/runtime"}};
    for (const auto& f : folders) {
        const QString path = root + QLatin1String(f.folder);
        QDir().mkpath(path);
        qputenv(f.variable, path.toUtf8());
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The machine-wide data folder (data sources shared by every user) is
    // the first of the system data folders: the test's own comes first, so
    // tests running side by side never read a data source another is
    // writing, and nothing lands in the machine's real folder. The system
    // folders stay behind it for what Qt reads there.
    const QString machineData = root + QStringLiteral("/machine-data");
    QDir().mkpath(machineData);
    const QByteArray system = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", machineData.toUtf8() + ':'
                                 + (system.isEmpty() ? QByteArray("/usr/local/share:/usr/share") : system));
    // The user's documents folder, where exports are kept, is the test's
    // own too: the desktop names it in the user's folder list.
    const QString documents = root + QStringLiteral("/Documents");
    QDir().mkpath(documents);
    QFile userDirs(root + QStringLiteral("/config/user-dirs.dirs"));
    if (userDirs.open(QIODevice::WriteOnly))
        userDirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
}

void Environment::SetUp()
{
    if (!g_temp)
        MakePrivateHome();
    DebugMod::SetLogFolder(g_temp->path() + QStringLiteral("/logs"));
    WER::SetTerminator([](int code) { throw ProcessEnded{code}; });
    // A test that lets the program's own box show a message (no scripted
    // answers) fails on one shown inside a transaction as a scripted one does.
    MessageService::SetInsideTransactionWatch([](const MessageRequest& request) {
        ADD_FAILURE() << "a message box shown while a transaction is open: " << request.text.toStdString();
    });
}

void Environment::TearDown() { g_temp.reset(); }

QString TempFolder() { return g_temp ? g_temp->path() : QDir::tempPath(); }

int TimeLimitMs(int ms) { return ms * std::max(1, qEnvironmentVariableIntValue("KV_TEST_TIME_FACTOR")); }

QString NewTestFolder(const QString& prefix)
{
    const QString folder = TempFolder() + QLatin1Char('/') + prefix + QLatin1Char('-') +
                           QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void ResetRuntime()
{
    SwitchFlags::Set(SwitchSet());
    SetProductString(QString());
    SetExecutableName(QStringLiteral("kalorvane"));
    SetStressTestRunning(false);
    SetIs24HourRecallMode(false);
    SetIsFlagNaBrands(false);
    DebugMod::ResetTrace();
    DebugMod::SetCapturedError(0, QString(), QString());
    WER::ResetForNewRun();
    DeferredMessages::Discard();
    Err::Clear();
    // Keys and clicks an earlier test sent are not waiting for this one: a
    // hidden list that gave way to them would never search again.
    Win32API::IsUserInputPending();
}

int ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const KvError& e) {
        return e.Number();
    }
    return 0;
}

QString ErrorDescriptionOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const KvError& e) {
        return e.Description();
    }
    return QString();
}

QString ScreenshotFolder()
{
    QString folder = qEnvironmentVariable("KV_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QStringLiteral(KV_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder;
}

void SaveScreenshot(QWidget* widget, const QString& name)
{
    widget->grab().save(ScreenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace TestSupport
