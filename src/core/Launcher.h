#pragma once
// The one way the program starts outside programs and opens documents or
// addresses with the desktop. Tests put a recording launcher in its place.

#include <QString>
#include <QStringList>

class Launcher {
public:
    virtual ~Launcher() = default;

    // Starts a program with an argument list (never through a shell) and
    // does not wait for it.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a file, folder or web address with the desktop's handler.
    virtual bool OpenDocument(const QString& pathOrUrl) = 0;

    static Launcher& Instance();
    // Replaces the launcher; nullptr restores the desktop one.
    static void SetInstance(Launcher* launcher);
};
