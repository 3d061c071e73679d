// Printing the open document, its print preview inside the main window and
// the page setup. The report control does the layout; the window gives it the
// document's name as typed, checks for a printer first and switches between
// its two layouts.

#include "shell/MainWin.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "documents/KalorvaneCC1.h"
#include "platform/HandlerGuard.h"
#include "platform/Printers.h"
#include "reports/KVPrinter.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

const QString kCloseKey = QStringLiteral("Close");

}  // namespace

void MainWin::CreatePrintPreview()
{
    DebugMod::Proc trace(14212001);
    m_kvPrinter = new KVPrinter(m_client);
    m_kvPrinter->SetDataSource(QStringLiteral("Doc"));
    m_kvPrinter->SetDoc(m_docWindow);
    m_kvPrinter->hide();

    m_printPreviewToolbar = new QToolBar(QStringLiteral("Print Preview"), this);
    m_printPreviewToolbar->setObjectName(QStringLiteral("PrintPreviewToolbar"));
    m_printPreviewToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_printPreviewToolbar->setMovable(false);
    // The preview decides when this toolbar shows, not the user.
    m_printPreviewToolbar->toggleViewAction()->setVisible(false);
    QAction* close = m_printPreviewToolbar->addAction(QStringLiteral("&Close"));
    close->setObjectName(kCloseKey);
    close->setProperty("Key", kCloseKey);
    close->setToolTip(QStringLiteral("Close the print preview"));
    connect(m_printPreviewToolbar, &QToolBar::actionTriggered, this, [this](QAction* button) {
        HandlerGuard::Run(kCommandsModule, QStringLiteral("PrintPreviewToolbar_ButtonClick"),
                          [this, button] { PrintPreviewToolbar_ButtonClick(button); });
    });
    addToolBar(m_printPreviewToolbar);
    m_printPreviewToolbar->hide();

    // The popup lives under the menu bar, so that Menu("PrintMenu") finds
    // it, without an entry in the bar: only the toolbar drops it down.
    auto* popup = new QMenu(menuBar());
    popup->setObjectName(QStringLiteral("PrintMenu"));
}

bool MainWin::IsPrinterInstalled()
{
    if (Printers::PrinterInstalled())
        return true;
    GlobalX::ShowInfo(QStringLiteral("No printer is installed."));
    return false;
}

void MainWin::PrintCmd_Click()
{
    DebugMod::Proc trace(14212002);
    if (!IsPrinterInstalled())
        return;
    m_kvPrinter->SetTitle(m_docWindow->DocName());
    GlobalX::SetHourglass(this, true, false);
    StatusMsg(QString());
    m_kvPrinter->PrintDoc(this);
    StatusMsg(QString());
    GlobalX::SetHourglass(this, false, false);
}

void MainWin::PrintpreviewCmd_Click()
{
    // Run from other commands too, so it reports under its own name.
    HandlerGuard::Run(kCommandsModule, QStringLiteral("PrintPreviewCmd_Click"), [this] {
        DebugMod::Proc trace(14212003);
        QAction* command = Command(QStringLiteral("PrintpreviewCmd"));
        if (!IsPrintPreview()) {
            if (!IsPrinterInstalled())
                return;
            command->setChecked(true);
            GlobalX::SetHourglass(this, true, false);
            StatusMsg(QStringLiteral("Busy"));
            m_kvPrinter->SetTitle(m_docWindow->DocName());
            m_kvPrinter->PreviewDoc();
            m_printPreviewToolbar->show();
            m_printPreviewToolbar->update();
            ShowToolbarForMode();
            m_kvPrinter->raise();
            m_kvPrinter->show();
            Resize();
            repaint();
            StatusMsg(QString());
            GlobalX::SetHourglass(this, false, false);
            return;
        }
        command->setChecked(false);
        ShowToolbarForMode();
        m_toolbar->update();
        m_printPreviewToolbar->hide();
        m_kvPrinter->SetPreview(false);
        m_kvPrinter->hide();
        Resize();
    });
}

void MainWin::FilePageSetup_Click()
{
    DebugMod::Proc trace(14212004);
    if (!IsPrinterInstalled())
        return;
    m_kvPrinter->SetTitle(m_docWindow->DocName());
    m_kvPrinter->ShowPageSetupDlg();
}

void MainWin::PrintCmd2_Click() { PrintCmd_Click(); }

void MainWin::PrintPreviewCmd2_Click() { PrintpreviewCmd_Click(); }

void MainWin::PageSetupCmd2_Click() { FilePageSetup_Click(); }

void MainWin::PrintPreviewToolbar_ButtonClick(QAction* button)
{
    DebugMod::Proc trace(14212005);
    if (button && button->property("Key").toString() == kCloseKey)
        PrintPreviewCloseCmd_Click();
}

void MainWin::PrintPreviewCloseCmd_Click() { PrintpreviewCmd_Click(); }
