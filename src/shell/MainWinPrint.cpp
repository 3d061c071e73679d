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

// Each key is used twice: CreatePrintPreview stores it as the button's object name and as its
// "Key" property. PrintPreviewToolbar_ButtonClick picks the command by the property, and
// KVPrinter_PageChanged finds the paging buttons by the name.
const QString kCloseKey = QStringLiteral("Close");
const QString kPrintKey = QStringLiteral("Print");
const QString kPrintDialogKey = QStringLiteral("PrintDialog");
const QString kPreviousPageKey = QStringLiteral("PreviousPage");
const QString kNextPageKey = QStringLiteral("NextPage");

}  // namespace

// Runs once the client area and the document window exist, since both are handed on here, and
// before any print command, because those use m_kvPrinter and the toolbar without a null check.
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
    // The order of the rows is the order on the toolbar. The keys are held by reference, which is
    // sound because the constants above outlive this local table.
    const struct {
        const QString& key;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {kPrintKey, "&Print", "Print the report"},
        {kPrintDialogKey, "Print &Options...", "Choose the sections, printer and copies, then print"},
        {kPreviousPageKey, "Pre&vious Page", "Show the previous page"},
        {kNextPageKey, "&Next Page", "Show the next page"},
        {kCloseKey, "&Close", "Close the print preview"},
    };
    for (const auto& b : buttons) {
        QAction* button = m_printPreviewToolbar->addAction(QString::fromLatin1(b.caption));
        button->setObjectName(b.key);
        button->setProperty("Key", b.key);
        button->setToolTip(QString::fromLatin1(b.tip));
    }
    connect(m_kvPrinter, &KVPrinter::PageChanged, this, [this] {
        HandlerGuard::Run(kCommandsModule, QStringLiteral("KVPrinter_PageChanged"), [this] { KVPrinter_PageChanged(); });
    });
    // One connection serves the whole toolbar: the signal passes the action that was triggered,
    // and its key tells the buttons apart.
    connect(m_printPreviewToolbar, &QToolBar::actionTriggered, this, [this](QAction* button) {
        HandlerGuard::Run(kCommandsModule, QStringLiteral("PrintPreviewToolbar_ButtonClick"),
                          [this, button] { PrintPreviewToolbar_ButtonClick(button); });
    });
    addToolBar(m_printPreviewToolbar);
    // Hidden explicitly, so that showing the main window does not bring the toolbar up with it.
    m_printPreviewToolbar->hide();

    // The popup lives under the menu bar, so that Menu("PrintMenu") finds
    // it, without an entry in the bar: only the toolbar drops it down.
    auto* popup = new QMenu(menuBar());
    popup->setObjectName(QStringLiteral("PrintMenu"));
}

// Tells the user itself when there is no printer, so a caller only has to return on false.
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
    // The title is set again before each run, as the window may show another document, or the same
    // one renamed, since the last.
    m_kvPrinter->SetTitle(m_docWindow->DocName());
    GlobalX::SetHourglass(this, true, false);
    StatusMsg(QString());
    m_kvPrinter->PrintDoc(this);
    StatusMsg(QString());
    GlobalX::SetHourglass(this, false, false);
}

// One command both opens and closes the preview: IsPrintPreview() decides which, so the menu, the
// toolbar's Close button and the stress test can all call it.
void MainWin::PrintpreviewCmd_Click()
{
    // Run from other commands too, so it reports under its own name.
    HandlerGuard::Run(kCommandsModule, QStringLiteral("PrintPreviewCmd_Click"), [this] {
        DebugMod::Proc trace(14212003);
        QAction* command = Command(QStringLiteral("PrintpreviewCmd"));
        if (!IsPrintPreview()) {
            // Asked before anything changes, so a refusal leaves the query pane open.
            if (!IsPrinterInstalled())
                return;
            // The preview and the query pane take the same place: one at a time.
            if (IsQueryView())
                ViewQuery_Click();
            // Set by hand because Qt turns a checkable action over only when the action itself is
            // triggered, and this method is also called directly.
            command->setChecked(true);
            GlobalX::SetHourglass(this, true, false);
            StatusMsg(QStringLiteral("Busy"));
            m_kvPrinter->SetTitle(m_docWindow->DocName());
            m_kvPrinter->PreviewDoc();
            m_printPreviewToolbar->show();
            m_printPreviewToolbar->update();
            ShowToolbarForMode();
            // Brings the preview above its sibling widgets, which would otherwise cover it.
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
        // Hiding only takes the widget off the screen; the control is told separately that preview
        // mode has ended.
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
    if (!button)
        return;
    // An action without the property gives an empty string, which matches no key, so nothing
    // happens.
    const QString key = button->property("Key").toString();
    if (key == kCloseKey) {
        PrintPreviewCloseCmd_Click();
    } else if (key == kPrintKey) {
        // No printer check here: IsPrinterInstalled already passed when the preview was opened.
        m_kvPrinter->SetTitle(m_docWindow->DocName());
        m_kvPrinter->PrintDoc(this, false);
    } else if (key == kPrintDialogKey) {
        m_kvPrinter->SetTitle(m_docWindow->DocName());
        m_kvPrinter->ShowPrintDlg();
    } else if (key == kPreviousPageKey) {
        // Pages count from 1, so page 3 goes to 2 and page 1 stays. The cast is needed because
        // int16_t arithmetic yields an int.
        if (m_kvPrinter->PreviewPage() > 1)
            m_kvPrinter->SetPreviewPage(static_cast<int16_t>(m_kvPrinter->PreviewPage() - 1));
    } else if (key == kNextPageKey) {
        // With 5 pages, page 4 goes to 5 and page 5 stays; with no pages nothing moves.
        if (m_kvPrinter->PreviewPage() < m_kvPrinter->PageCount())
            m_kvPrinter->SetPreviewPage(static_cast<int16_t>(m_kvPrinter->PreviewPage() + 1));
    }
}

// Keeps the paging buttons in step with the limits the click handler applies: page 1 of 3 enables
// only Next, page 3 of 3 only Previous, and a single page neither. The lookups are not checked for
// null, so the object names must stay equal to the keys.
void MainWin::KVPrinter_PageChanged()
{
    const int16_t page = m_kvPrinter->PreviewPage();
    m_printPreviewToolbar->findChild<QAction*>(kPreviousPageKey)->setEnabled(page > 1);
    m_printPreviewToolbar->findChild<QAction*>(kNextPageKey)->setEnabled(page < m_kvPrinter->PageCount());
}

// Unlike printing, previewing and page setup, this does not ask for a printer first.
void MainWin::DesignReportCmd_Click()
{
    DebugMod::Proc trace(14212006);
    m_kvPrinter->SetTitle(m_docWindow->DocName());
    m_kvPrinter->ShowReportDesignerWindow();
}

// Closes by toggling, so it must be called only while the preview is showing; otherwise it would
// open it.
void MainWin::PrintPreviewCloseCmd_Click() { PrintpreviewCmd_Click(); }
