#include "support/TestEnvironment.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace TestSupport {
namespace {
std::unique_ptr<QTemporaryDir> g_temp;
}

void Environment::SetUp()
{
    g_temp = std::make_unique<QTemporaryDir>();
    DebugMod::SetLogFolder(g_temp->path() + QStringLiteral("/logs"));
    WER::SetTerminator([](int code) { throw ProcessEnded{code}; });
}

void Environment::TearDown() { g_temp.reset(); }

QString TempFolder() { return g_temp ? g_temp->path() : QDir::tempPath(); }

void ResetRuntime()
{
    SwitchFlags::Set(SwitchSet());
    SetProductString(QString());
    SetExecutableName(QStringLiteral("kalorvane"));
    SetStressTestRunning(false);
    DebugMod::ResetTrace();
    DebugMod::SetCapturedError(0, QString(), QString());
    WER::ResetForNewRun();
    Err::Clear();
}

void SaveScreenshot(QWidget* widget, const QString& name)
{
    QString folder = qEnvironmentVariable("KV_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QStringLiteral(KV_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace TestSupport
