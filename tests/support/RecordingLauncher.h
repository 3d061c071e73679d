#pragma once
// A launcher that records what the program would start or open, and starts
// nothing. Installed for the life of the object.

#include "core/Launcher.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QUrl>

namespace TestSupport {

class RecordingLauncher : public Launcher {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };

    RecordingLauncher() { Launcher::SetInstance(this); }
    ~RecordingLauncher() override { Launcher::SetInstance(nullptr); }

    bool StartProgram(const QString& program, const QStringList& arguments) override
    {
        started.append({program, arguments});
        return succeeds;
    }
    bool OpenDocument(const QString& pathOrUrl) override
    {
        opened.append(pathOrUrl);
        if (!succeeds)
            return false;
        const QUrl url(pathOrUrl);
        return opensFiles || (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir());
    }

    // False: the desktop starts and opens nothing (no browser, say).
    bool succeeds = true;
    QList<Start> started;
    QStringList opened;
    // False: a desktop with no program for files; it still opens folders.
    bool opensFiles = true;
};

}  // namespace TestSupport
