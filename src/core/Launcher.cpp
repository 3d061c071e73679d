#include "core/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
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
        if (!url.isLocalFile() && !HasDefaultProgram(url.scheme()))
            return false;
        return QDesktopServices::openUrl(url);
    }

private:
    // The desktop hands a web or mail address to its opener, which starts
    // even when no program takes such addresses, and the address is lost
    // without a word: the desktop's own registry says whether one does. A
    // desktop that cannot be asked is let try.
    static bool HasDefaultProgram(const QString& scheme)
    {
        const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (query.isEmpty() || scheme.isEmpty())
            return true;
        QProcess asked;
        asked.start(query, {QStringLiteral("query"), QStringLiteral("default"),
                            QStringLiteral("x-scheme-handler/") + scheme.toLower()});
        if (!asked.waitForFinished(3000) || asked.exitStatus() != QProcess::NormalExit)
            return true;
        return !asked.readAllStandardOutput().trimmed().isEmpty();
    }
};

DesktopLauncher g_desktop;
Launcher* g_currentLauncher = &g_desktop;

}  // namespace

Launcher& Launcher::Instance() { return *g_currentLauncher; }

void Launcher::SetInstance(Launcher* launcher) { g_currentLauncher = launcher ? launcher : &g_desktop; }
