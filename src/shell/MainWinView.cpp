// The View menu of the main window: the companion windows that show the
// open document beside it (graphs, label, food/ingredient tree, dynamic
// help), the query pane over the document area, and the toolbar state that
// follows them. Each companion window is either closed (no reference, its
// command unchecked, its button up) or open (reference set, command
// checked, button pressed); the commands and the windows' own closing move
// it between the two.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/HourglassScope.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "documents/XListFrm.h"
#include "foodlists/QueryCtrl.h"
#include "help/DynamicHelpFrm.h"
#include "help/DynamicHelpUC.h"
#include "help/HTMLHelp.h"
#include "labelling/LabelForm.h"
#include "nutrition/XList.h"
#include "panes/GoalsGrid.h"
#include "panes/RDIS.h"
#include "platform/HandlerGuard.h"
#include "platform/Printers.h"
#include "reports/CompareDocumentsFrm.h"
#include "reports/GraphForm.h"
#include "reports/GraphFormXX.h"
#include "shell/DBView.h"

#include <QAction>
#include <QTimer>

namespace {

void Enable(QAction* button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}

}  // namespace

GraphForm* MainWin::GraphWin() const { return m_graphWin; }

GraphFormXX* MainWin::GraphKindWin() const { return m_graphKindWin; }

LabelForm* MainWin::LabelWin() const { return m_labelWin; }

XListFrm* MainWin::AnalyserWin() const { return m_xlistFrm; }

DynamicHelpFrm* MainWin::DynamicHelpWin() const { return m_dynamicHelpWin; }

bool MainWin::IsGraphWinOpen() const { return !m_graphWin.isNull(); }

bool MainWin::IsDynamicHelpWinOpen() const { return !m_dynamicHelpWin.isNull(); }

void MainWin::CreateViewPanes()
{
    DebugMod::Proc trace(14213001);
    m_queryCtrl = new QueryCtrl(m_client);
    m_queryCtrl->hide();
    // The POMRA view was never finished: its command stays out of sight.
    if (QAction* pomra = Command(QStringLiteral("ViewPomra")))
        pomra->setVisible(false);
    connect(m_docWindow, &KalorvaneCC1::AnalysisChanged, this, [this] {
        HandlerGuard::Run(kCommandsModule, QStringLiteral("Doc_AnalysisChanged"), [this] { Doc_AnalysisChanged(); });
    });
    connect(m_docWindow, &KalorvaneCC1::BeforeRecalc, this, [this](bool& cancel) {
        HandlerGuard::Run(kCommandsModule, QStringLiteral("Doc_BeforeRecalc"), [&] { Doc_BeforeRecalc(cancel); });
    });
}

void MainWin::CheckCommand(const QString& key, bool checked)
{
    if (QAction* item = Command(key))
        item->setChecked(checked);
}

void MainWin::SetToolbarButton(const QString& key, bool pressed)
{
    QAction* button = Command(key);
    if (!button)
        return;
    // A plain button that shows a window's state stays down while it is open.
    if (pressed)
        button->setCheckable(true);
    button->setChecked(pressed);
}

// ---- Graphs ----------------------------------------------------------------------------------

void MainWin::ViewGraphs_Click()
{
    DebugMod::Proc trace(14213002);
    const bool show = !IsCommandChecked(QStringLiteral("ViewGraphs"));
    CheckCommand(QStringLiteral("ViewGraphs"), show);
    if (!show) {
        CloseGraphWin();
        return;
    }
    if (!m_graphWin) {
        m_graphWin = new GraphForm(m_docWindow, this);
        connect(m_graphWin, &CompanionWindow::Unloaded, this, [this] {
            HandlerGuard::Run(kCommandsModule, QStringLiteral("graphwin_Unloaded"), [this] { graphwin_Unloaded(); });
        });
    }
    m_graphWin->Refresh2();
    m_graphWin->show();
    m_graphWin->activateWindow();
    UpdateGraphsButton();
    CheckCommand(QStringLiteral("ViewGraphs"), true);
}

void MainWin::ViewGraphsByKind_Click()
{
    DebugMod::Proc trace(14213021);
    if (!m_graphKindWin)
        m_graphKindWin = new GraphFormXX(m_docWindow, this);
    m_graphKindWin->Refresh2();
    m_graphKindWin->show();
    m_graphKindWin->activateWindow();
}

void MainWin::ViewCompareDocuments_Click()
{
    DebugMod::Proc trace(14213022);
    if (!m_compareWin) {
        const int32_t open = m_docWindow ? m_docWindow->docid() : 0;
        m_compareWin = new CompareDocumentsFrm(m_dbcc->DBClass(), open, this);
        // Closed, the comparison gives the window back with the list and the
        // where-used pane on the document open in it, however it was opened.
        connect(m_compareWin, &QDialog::finished, this, [this] {
            QTimer::singleShot(0, this, [this] {
                HandlerGuard::Run(kCommandsModule, QStringLiteral("CompareWin_Finished"), [this] {
                    const auto db = m_dbcc->iserror() ? nullptr : m_dbcc->DBClass();
                    DocumentClass* doc = m_docWindow ? m_docWindow->DocC() : nullptr;
                    if (db && doc && !doc->isnew() && db->DocExists(doc->docid()))
                        m_dbView->Setdocid(doc->docid());
                });
            });
        });
    }
    m_compareWin->show();
    m_compareWin->raise();
    m_compareWin->activateWindow();
}

void MainWin::CloseGraphWin()
{
    DebugMod::Proc trace(14213003);
    if (m_graphWin) {
        m_graphWin->hide();
        m_graphWin->close();
    }
    m_graphWin = nullptr;
    CheckCommand(QStringLiteral("ViewGraphs"), false);
    UpdateGraphsButton();
}

void MainWin::graphwin_Unloaded()
{
    DebugMod::Proc trace(14213004);
    m_graphWin = nullptr;
    UpdateGraphsButton();
    CheckCommand(QStringLiteral("ViewGraphs"), false);
}

void MainWin::UpdateGraphsButton()
{
    DebugMod::Proc trace(14213005);
    FollowWindowButton(QStringLiteral("Graphs"), IsGraphWinOpen());
}

void MainWin::FollowWindowButton(const QString& key, bool open)
{
    QAction* button = Command(key);
    if (!button)
        return;
    // The query pane covers the document the window would show.
    const bool query = IsQueryView();
    button->setEnabled(!query);
    SetToolbarButton(key, !query && open);
}

// ---- Label -----------------------------------------------------------------------------------

void MainWin::ViewReports_Click()
{
    DebugMod::Proc trace(14213006);
    ShowLabelWin(!IsCommandChecked(QStringLiteral("ViewReports")));
}

void MainWin::ShowLabelWin(bool show)
{
    DebugMod::Proc trace(14213007);
    // The label window lays out label sheets for a printer.
    if (show && !Printers::PrinterInstalled()) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("No printer is installed."), QString(), QString());
        SetToolbarButton(QStringLiteral("Label"), false);
        CheckCommand(QStringLiteral("ViewReports"), false);
        return;
    }
    CheckCommand(QStringLiteral("ViewReports"), show);
    if (!show) {
        CloseLabelWin();
        return;
    }
    if (!m_labelWin) {
        m_labelWin = new LabelForm(m_docWindow, this);
        connect(m_labelWin, &CompanionWindow::Unloaded, this, [this] {
            HandlerGuard::Run(kCommandsModule, QStringLiteral("labelwin_Unloaded"), [this] { labelwin_Unloaded(); });
        });
    }
    m_labelWin->Refresh2();
    m_labelWin->show();
    m_labelWin->activateWindow();
    SetToolbarButton(QStringLiteral("Label"), true);
    CheckCommand(QStringLiteral("ViewReports"), true);
}

void MainWin::CloseLabelWin()
{
    DebugMod::Proc trace(14213008);
    if (m_labelWin) {
        m_labelWin->hide();
        m_labelWin->close();
    }
    m_labelWin = nullptr;
    SetToolbarButton(QStringLiteral("Label"), false);
    CheckCommand(QStringLiteral("ViewReports"), false);
}

void MainWin::labelwin_Unloaded()
{
    DebugMod::Proc trace(14213009);
    m_labelWin = nullptr;
    SetToolbarButton(QStringLiteral("Label"), false);
    CheckCommand(QStringLiteral("ViewReports"), false);
}

// ---- Food/ingredient tree --------------------------------------------------------------------

void MainWin::ViewAnalyser_Click()
{
    DebugMod::Proc trace(14213010);
    const bool wasOn = IsCommandChecked(QStringLiteral("ViewAnalyser"));
    XList::SetAnalyserWindowShown(!wasOn);
    // The calculation records its compositions for the tree only while the
    // tree is shown, unless the database asks for them always: the document
    // is worked out again so that the tree opens full.
    if (!wasOn && !XList::GenAnalyserDataOn()) {
        HourglassScope busy(this);
        bool recalcAll = true;
        m_docWindow->Refresh2(true, recalcAll);
        StatusMsg(QString());
    }
    CheckCommand(QStringLiteral("ViewAnalyser"), !wasOn);
    if (!wasOn && !m_xlistFrm) {
        m_xlistFrm = new XListFrm(this);
        connect(m_xlistFrm, &XListFrm::WindowUnloaded, this, [this](bool& cancel) {
            HandlerGuard::Run(kCommandsModule, QStringLiteral("mXlistFrm_WindowUnloaded"),
                              [&] { mXlistFrm_WindowUnloaded(cancel); });
        });
        m_xlistFrm->SetDoc(m_docWindow);
        m_xlistFrm->show();
        SetToolbarButton(QStringLiteral("Analyses"), true);
    } else if (wasOn && m_xlistFrm) {
        m_xlistFrm->SetDoc(nullptr);
        m_xlistFrm->close();
        m_xlistFrm = nullptr;
        SetToolbarButton(QStringLiteral("Analyses"), false);
    }
}

void MainWin::mXlistFrm_WindowUnloaded(bool& cancel)
{
    DebugMod::Proc trace(14213011);
    cancel = false;
    m_xlistFrm = nullptr;
    XList::SetAnalyserWindowShown(false);
    SetToolbarButton(QStringLiteral("Analyses"), false);
    CheckCommand(QStringLiteral("ViewAnalyser"), false);
}

// ---- Dynamic help ----------------------------------------------------------------------------

void MainWin::ViewDynamicHelp_Click()
{
    DebugMod::Proc trace(14213012);
    const bool show = !IsCommandChecked(QStringLiteral("ViewDynamicHelp"));
    CheckCommand(QStringLiteral("ViewDynamicHelp"), show);
    if (!show) {
        CloseDynamicHelpWin();
        return;
    }
    if (!m_dynamicHelpWin) {
        m_dynamicHelpWin = new DynamicHelpFrm(this);
        connect(m_dynamicHelpWin, &CompanionWindow::Unloaded, this, [this] {
            HandlerGuard::Run(kCommandsModule, QStringLiteral("DynamicHelpWin_Unloaded"), [this] { DynamicHelpWin_Unloaded(); });
        });
    }
    m_dynamicHelpWin->show();
    ShowDynamicHelpPage();
    CheckCommand(QStringLiteral("ViewDynamicHelp"), true);
}

void MainWin::ShowDynamicHelpPage()
{
    if (m_dynamicHelpWin)
        m_dynamicHelpWin->Pane()->SetWindowPage(HTMLHelp::TaskPage(HelpFilePath(), HelpPageInFront()));
}

void MainWin::CloseDynamicHelpWin()
{
    DebugMod::Proc trace(14213013);
    if (m_dynamicHelpWin) {
        m_dynamicHelpWin->hide();
        m_dynamicHelpWin->close();
    }
    m_dynamicHelpWin = nullptr;
    CheckCommand(QStringLiteral("ViewDynamicHelp"), false);
}

void MainWin::DynamicHelpWin_Unloaded()
{
    DebugMod::Proc trace(14213014);
    m_dynamicHelpWin = nullptr;
    CheckCommand(QStringLiteral("ViewDynamicHelp"), false);
}

void MainWin::CloseCompanionWindows()
{
    DebugMod::Proc trace(14213015);
    if (m_graphWin)
        CloseGraphWin();
    if (m_graphKindWin)
        m_graphKindWin->close();
    if (m_compareWin)
        m_compareWin->close();
    if (m_dynamicHelpWin)
        CloseDynamicHelpWin();
    if (m_labelWin)
        CloseLabelWin();
}

// ---- Query pane ------------------------------------------------------------------------------

void MainWin::ViewQuery_Click()
{
    DebugMod::Proc trace(14213016);
    const bool show = !IsQueryView();
    if (show && IsPrintPreview())
        PrintpreviewCmd_Click();
    CheckCommand(QStringLiteral("ViewQuery"), show);
    if (show) {
        m_queryCtrl->Init(m_dbcc, m_docWindow->RDIS(), m_docWindow->ui().Goals);
        m_queryCtrl->show();
        m_queryCtrl->raise();
        SetToolbarButton(QStringLiteral("Query"), true);
        CheckCommand(QStringLiteral("ViewQuery"), true);
    } else {
        SetToolbarButton(QStringLiteral("Query"), false);
        CheckCommand(QStringLiteral("ViewQuery"), false);
    }
    UpdateToolbarState();
    Resize();
}

void MainWin::LayoutViewPanes(double left, double top, double width, double height)
{
    if (!m_queryCtrl)
        return;
    const bool query = IsQueryView();
    m_queryCtrl->setVisible(query);
    if (query) {
        m_queryCtrl->Move(left, top, width, height);
        m_queryCtrl->raise();
    }
    const bool companionsShown = !query && !IsPrintPreview() && !isMinimized();
    for (QWidget* companion : {static_cast<QWidget*>(m_graphWin.data()), static_cast<QWidget*>(m_labelWin.data())}) {
        if (companion)
            companion->setVisible(companionsShown);
    }
}

// ---- POMRA and the document window's pane ----------------------------------------------------

void MainWin::ViewPomra_Click()
{
    DebugMod::Proc trace(14213017);
    WER::FatalError(QStringLiteral("MW87873487"), true);
}

void MainWin::SetView(int16_t view)
{
    DebugMod::Proc trace(14213018);
    m_docWindow->SetView(view);
}

// ---- The document window's events ------------------------------------------------------------

void MainWin::Doc_BeforeRecalc(bool& cancel)
{
    DebugMod::Proc trace(14213020);
    // The analysis feeds the graph window when it is open and the document's
    // own panes otherwise: no recalculation is held back.
    cancel = false;
}

void MainWin::Doc_AnalysisChanged()
{
    DebugMod::Proc trace(14213019);
    if (m_graphWin)
        m_graphWin->Refresh2();
    if (m_graphKindWin)
        m_graphKindWin->Refresh2();
    if (m_labelWin)
        m_labelWin->Refresh2();
}

// ---- Toolbar state ---------------------------------------------------------------------------

void MainWin::UpdateToolbarState()
{
    DebugMod::Proc trace(13020037);
    const bool query = IsQueryView();
    const bool hasDocument = m_docWindow && m_docWindow->DocC();
    const bool hasDatabase = !m_dbcc->databasepath().isEmpty() && !m_dbcc->iserror();
    if (QAction* pane = Command(QStringLiteral("ANALYSISPANE"))) {
        pane->setEnabled(hasDocument && !query && !IsPrintPreview());
        pane->setChecked(hasDocument && m_docWindow->ShowSummary());
    }
    const int16_t cursor = m_fileBrowser.Cursor();
    Enable(Command(QStringLiteral("Back")), cursor >= 2 && !query);
    Enable(Command(QStringLiteral("Next")), cursor < m_fileBrowser.Count() && !query);
    for (const char* key : {"New", "Open", "Save"})
        Enable(Command(QString::fromLatin1(key)), hasDatabase && !query);
    Enable(Command(QStringLiteral("Print")), !query);
    UpdateGraphsButton();
    FollowWindowButton(QStringLiteral("Label"), !m_labelWin.isNull());
    FollowWindowButton(QStringLiteral("Analyses"), !m_xlistFrm.isNull());
}
