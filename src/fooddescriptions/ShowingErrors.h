#pragma once
// The commands of the food description tools' windows and controls: an
// error a command meets is shown to the user, naming what failed, and the
// window stays usable with what the command had done. Nothing runs while
// the program is ending after a fatal error.

#include <QString>

#include <functional>

namespace ShowingErrors {

void Run(const QString& what, const std::function<void()>& command);

}  // namespace ShowingErrors
