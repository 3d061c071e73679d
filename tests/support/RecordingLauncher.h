#pragma once
// A launcher that records what the program would start or open, and starts
// nothing. Installed for the life of the object.

#include "core/Launcher.h"

#include <QList>
#include <QStringList>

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
        return succeeds;
    }

    // False: the desktop starts and opens nothing (no browser, say).
    bool succeeds = true;
    QList<Start> started;
    QStringList opened;
};

}  // namespace TestSupport
