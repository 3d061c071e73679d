#include "core/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

class DesktopLauncher : public Launcher {
public:
    bool StartProgram(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }

    bool OpenDocument(const QString& pathOrUrl) override
    {
        const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl)
                                                      : QUrl::fromUserInput(pathOrUrl);
        return QDesktopServices::openUrl(url);
    }
};

DesktopLauncher g_desktop;
Launcher* g_currentLauncher = &g_desktop;

}  // namespace

Launcher& Launcher::Instance() { return *g_currentLauncher; }

void Launcher::SetInstance(Launcher* launcher) { g_currentLauncher = launcher ? launcher : &g_desktop; }
