#include "shell/MainWin.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"

#include <QStatusBar>

MainWin::MainWin(QWidget* parent)
    : QMainWindow(parent)
{
    DebugMod::Proc trace(13020001);
    setObjectName(QStringLiteral("MainWin"));
    resize(1024, 720);
    SetCaption();
    statusBar();
}

void MainWin::SetCaption(const QString& documentTitle)
{
    const QString title = GlobalX::GetAppTitle();
    setWindowTitle(documentTitle.isEmpty() ? title : documentTitle + QStringLiteral(" - ") + title);
}

void MainWin::StatusMsg(const QString& text) { statusBar()->showMessage(text); }
