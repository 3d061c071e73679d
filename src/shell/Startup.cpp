#include "shell/Startup.h"

#include "controls/ProgressDlg.h"
#include "controls/Wizard.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/UxThemeMod.h"
#include "core/WER.h"
#include "dbtools/CompactAndRepairDlg.h"
#include "docmodel/StoredDocumentOpener.h"
#include "foodlists/FoodList2.h"
#include "help/CabSetupWiz.h"
#include "documents/GoalViewsRegistration.h"
#include "labelling/PublishLabellingInformation.h"
#include "publishing/datasource/DataPublisherWiz.h"
#include "shell/DevelopmentChecks.h"
#include "shell/MainWin.h"
#include "shell/StressTestFrm.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

KvApplication::KvApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool KvApplication::notify(QObject* receiver, QEvent* event)
{
    if (!ErrorTrapping())
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        WER::ReportError(QStringLiteral("KvApplication"), QStringLiteral("notify"));
    }
    return false;
}

namespace MainModule {

bool KvIniExtendedFeatures(const QString& programFolder)
{
    QFile file(programFolder + QStringLiteral("/kv.ini"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed().compare(QLatin1String("ExtendedFeatures"), Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

namespace {
QString g_commandLineFile;
}  // namespace

QString FileArgument(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-')))
            return argument;
    return QString();
}

const QString& CommandLineFile() { return g_commandLineFile; }

void ReadCommandLine(const QString& executablePath, const QStringList& arguments)
{
    const QString commandLine = arguments.join(QLatin1Char(' '));
    SwitchSet switches = SwitchFlags::Parse(commandLine);
    switches.extendedFeatures = switches.extendedFeatures || KvIniExtendedFeatures(QFileInfo(executablePath).absolutePath());
    SwitchFlags::Set(switches);
    SetExecutableName(QFileInfo(executablePath).completeBaseName());
    SetProductString(switches.menuvale ? QStringLiteral("MV") : QString());
    g_commandLineFile = FileArgument(arguments);
}

void StartRuntime()
{
    WER::SetTerminating(false);
    DebugMod::WriteLog(QStringLiteral("START"), true, true);
    GlobalX::SetAppTitleEnv(GlobalX::GetAppTitle());
    GlobalX::SetThemeActive(UxThemeMod::IsThemed());
    GoalViewsRegistration::Register();
    CompactAndRepairDlg::Register();
    ProgressDlg::Install();
    Wizard::Register();
    DataPublisherWiz::Register();
    StoredDocumentOpener::Register();
    CabSetupWiz::Register();
    FoodList2::Register();
    PublishLabellingInformation::Register();
    if (DebugSwitch()) {
        DebugMod::ShowDebugWin(true, nullptr);
        DebugMod::SetLogging(true, nullptr);
    }
}

int Main(KvApplication& app)
{
    DebugMod::Proc trace(13010001);
    std::set_terminate([] {
        DebugMod::CaptureErr();
        WER::FatalError(QStringLiteral("MM13010002-") + QString::number(DebugMod::ErrNumber()), false);
        std::_Exit(1);
    });
    ReadCommandLine(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
    StartRuntime();
    QApplication::setApplicationName(GlobalX::GetAppTitle());
    QApplication::setApplicationDisplayName(GlobalX::GetAppTitle());

    if (DevelopmentChecks::RunAtStartup())
        return 0;
    MainWin window;
    window.show();
    if (StressSwitch())
        StressTestFrm::ShowStressTestWizard(&window, false);
    const int code = app.exec();
    DebugMod::SetLogging(false, nullptr);
    return code;
}

}  // namespace MainModule
