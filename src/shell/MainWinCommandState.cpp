/*
 * Tells whether print preview or query view is on from its command's check mark, storing no flag
 * here.
 */
#include "shell/MainWin.h"

#include <QAction>

bool MainWin::IsCommandChecked(const QString& key) const
{
    const QAction* action = Command(key);
    // A null action counts as unchecked.
    return action && action->isChecked();
}

bool MainWin::IsPrintPreview() const { return IsCommandChecked(QStringLiteral("PrintpreviewCmd")); }

bool MainWin::IsQueryView() const { return IsCommandChecked(QStringLiteral("ViewQuery")); }
