/*
 * Lays out a summary pane on the left and a tab strip above a graph on the right, all at fixed
 * positions. The constructor fills the tabs and places the controls before it connects the tab
 * signal and runs Form_Load, which restores the window's placement and the stored tab. Choosing a
 * tab hands its key to the graph, stores its number and replots through Refresh2. The document and
 * the database are held as guarded pointers, so both are tested or passed on as null once they are
 * gone.
 */
#include "reports/AnalysesAndGraphsFrm.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/ReferenceSource.h"
#include "panes/RDIS.h"
#include "panes/Summaries2.h"
#include "platform/ControlPlacement.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"
#include "reports/GraphWindow.h"
#include "reports/KVGraph.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTabBar>

const QString AnalysesAndGraphsFrm::kModule = QStringLiteral("AnalysesAndGraphsFrm");
const QString AnalysesAndGraphsFrm::kCaption = QStringLiteral("Analyses and Graphs");
const QString AnalysesAndGraphsFrm::kCurrentTab = QStringLiteral("CurrentTab");

namespace {

// The key goes into the tab's data and is later handed to the graph as its mode. An empty toolTip
// makes the constructor take the words from KVGraph::ModeInWords.
struct AnalysesGraphTab
{
    const char* caption;
    const char* key;
    const char* toolTip;
};

constexpr AnalysesGraphTab kAnalysesGraphTabs[] = {
    {"EARs", "EAR", ""},
    {"AIs", "AI", ""},
    {"ULs", "UL", ""},
    {"RDIs", "RDI", ""},
    {"Min.SDT", "SDTMin", "Minimum Suggested Dietary Targets"},
    {"Max.SDT", "SDTMax", "Maximum Suggested Dietary Targets"},
    {"Min.Goals", "MinGoal", ""},
    {"Max.Goals", "MaxGoal", ""},
    {"PFCA", "PFCA", ""},
    {"PMS", "PMS", ""},
};

// The window's inside and its controls as designed (twips); the window lays
// nothing out.
constexpr double kAnalysesFormWidth = 10200.0;
constexpr double kAnalysesFormHeight = 6180.0;
constexpr double kAnalysesMargin = 120.0;
constexpr double kAnalysesPaneWidth = 3495.0;
// The pane ends at 120 + 3495 = 3615, which leaves a gap of 105; the graph ends at 3720 + 6360 =
// 10080, one margin short of the width of 10200.
constexpr double kAnalysesGraphLeft = 3720.0;
constexpr double kAnalysesGraphWidth = 6360.0;

}  // namespace

AnalysesAndGraphsFrm::AnalysesAndGraphsFrm(KalorvaneCC1* doc, DBCC* db, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , mMainDoc(doc)
    , mMainDB(db)
    , mSummaries(new Summaries2(this))
    , mGraph(new KVGraph(this))
    , mTabStrip(new QTabBar(this))
{
    DebugMod::Proc trace(21103201);
    setObjectName(kModule);
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    mSummaries->setObjectName(QStringLiteral("Summaries"));
    mGraph->setObjectName(QStringLiteral("KVGraph"));
    mTabStrip->setObjectName(QStringLiteral("TabStrip"));
    // Graphs of suggested dietary targets show nothing on reference values
    // that have none for anybody.
    const bool targets = GraphWindow::OffersSuggestedTargets(doc);
    // Leaving tabs out shifts those after them: without the two target tabs, Min.Goals stands at
    // index 4 instead of 6. The mode is therefore read from the tab's data, not from its position.
    for (const AnalysesGraphTab& tab : kAnalysesGraphTabs) {
        const QLatin1String key(tab.key);
        if (!targets && (key == QLatin1String("SDTMin") || key == QLatin1String("SDTMax")))
            continue;
        const int index = mTabStrip->addTab(QString::fromLatin1(tab.caption));
        mTabStrip->setTabData(index, QString::fromLatin1(tab.key));
        // Each tab's abbreviation has its words in its tooltip.
        const QString tip = QString::fromLatin1(tab.toolTip);
        mTabStrip->setTabToolTip(index, tip.isEmpty() ? KVGraph::ModeInWords(QString::fromLatin1(tab.key)) : tip);
    }
    resize(Twips::SizeToPixels(kAnalysesFormWidth), Twips::SizeToPixels(kAnalysesFormHeight));
    // Both columns share 6180 - 240 = 5940 twips. The strip's height comes in pixels and is turned
    // into twips, and the graph takes what is left, so pane and graph end at the same height.
    const double inside = kAnalysesFormHeight - 2 * kAnalysesMargin;
    const double tabsHeight = Twips::FromPixels(mTabStrip->sizeHint().height());
    mSummaries->Move(kAnalysesMargin, kAnalysesMargin, kAnalysesPaneWidth, inside);
    ControlPlacement::Move(mTabStrip, kAnalysesGraphLeft, kAnalysesMargin, kAnalysesGraphWidth, tabsHeight);
    mGraph->Move(kAnalysesGraphLeft, kAnalysesMargin + tabsHeight, kAnalysesGraphWidth, inside - tabsHeight);
    // Connected only after the tabs are added: adding the first tab makes it current and emits
    // currentChanged, which would overwrite the stored tab number before Form_Load reads it.
    connect(mTabStrip, &QTabBar::currentChanged, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("TabStrip_Click"), [this] { TabStrip_Click(); }); });
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void AnalysesAndGraphsFrm::Form_Load()
{
    GlobalX::ApplyFormStyle(this);
    GraphWindow::RestoreSmallWindowPlacement(this);
    // A number that names no tab selects the first.
    const int32_t stored = Win32API::GetLongSetting(GraphWindow::kPlacementSection, kCurrentTab, 1);
    // The setting counts from 1 and the strip from 0: with ten tabs, 3 gives index 2, while 0 or
    // 11 gives index 0.
    const int index = stored >= 1 && stored <= mTabStrip->count() ? stored - 1 : 0;
    mTabStrip->setCurrentIndex(index);
    Init(mMainDB ? mMainDB->DBClass() : nullptr);
}

void AnalysesAndGraphsFrm::Init(const std::shared_ptr<DBClass>& db)
{
    DebugMod::Proc trace(21103202);
    if (db)
        mSummaries->Init(db, mMainDoc ? mMainDoc->FoodItemsGrid() : nullptr, nullptr, nullptr);
    else
        mSummaries->Init(nullptr, nullptr, nullptr, nullptr);
}

void AnalysesAndGraphsFrm::Refresh2()
{
    DebugMod::Proc trace(21103203);
    mGraph->Plot(mMainDoc.data());
}

void AnalysesAndGraphsFrm::TabStrip_Click()
{
    DebugMod::Proc trace(21103204);
    // The number is saved one higher than the index, which Form_Load takes off again.
    const int index = mTabStrip->currentIndex();
    mGraph->SetGraphMode(mTabStrip->tabData(index).toString());
    Win32API::SaveSetting(GraphWindow::kPlacementSection, kCurrentTab, index + 1);
    Refresh2();
}

void AnalysesAndGraphsFrm::mDoc_AfterOpenDocument() { Publics::DebugStop(); }

void AnalysesAndGraphsFrm::keyPressEvent(QKeyEvent* event)
{
    if (!GraphWindow::CloseOnKey(*this, kModule, *event))
        QWidget::keyPressEvent(event);
}

void AnalysesAndGraphsFrm::closeEvent(QCloseEvent* event)
{
    HandlerGuard::Run(kModule, QStringLiteral("Form_Unload"),
                      [this] { Win32API::SaveWindowPlacement(this, GraphWindow::kPlacementSection); });
    // Closed goes out while the window still exists; Qt deletes it after the accepted close
    // because of WA_DeleteOnClose.
    event->accept();
    Q_EMIT Closed();
}

// The leading :: picks the free function; without it the name would find this method, which takes
// no argument.
void AnalysesAndGraphsFrm::DisableUI() { ::DisableUI(this); }
