#pragma once
// The guidance pages that ship with the program (default.htm, pass_1.htm to
// pass_5.htm, start.htm), read by the guidance windows.

#include <QString>

namespace Guidance {

inline const QString kFolder = QStringLiteral("qrc:/guidance/");
// The address of the named page ("start" gives the folder and "start.htm").
inline QString Page(const QString& name) { return kFolder + name + QStringLiteral(".htm"); }

}  // namespace Guidance
