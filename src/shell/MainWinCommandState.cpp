#include "shell/MainWin.h"

#include <QAction>

namespace {

// A command that is not in the window cannot be checked: its state is off.
bool IsChecked(const QAction* action) { return action && action->isChecked(); }

}  // namespace

bool MainWin::IsPrintPreview() const { return IsChecked(Command(QStringLiteral("PrintpreviewCmd"))); }

bool MainWin::IsQueryView() const { return IsChecked(Command(QStringLiteral("ViewQuery"))); }
