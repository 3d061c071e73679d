#pragma once
// kv.ini beside the program, as start-up reads it: a test writes the lines
// it wants (or none) into a folder of its own and has them read into the
// program's settings file.

#include "core/Switches.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace TestSupport {

// Writes kv.ini into folder with these contents (no file when null) and
// reads it as start-up does; false when the file cannot be written.
inline bool ReadKvIni(const QString& folder, const char* contents)
{
    QDir().mkpath(folder);
    QFile::remove(folder + QStringLiteral("/kv.ini"));
    if (contents) {
        QFile ini(folder + QStringLiteral("/kv.ini"));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(contents) < 0)
            return false;
    }
    SwitchSet switches;
    MainModule::ReadSettingsFile(folder, switches);
    return true;
}

}  // namespace TestSupport
