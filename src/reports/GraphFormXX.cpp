#include "reports/GraphFormXX.h"

#include "controls/ListBoxEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "platform/ControlPlacement.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"
#include "panes/RDIS.h"
#include "platform/UserControl.h"
#include "reports/GraphWindow.h"
#include "reports/KVGraph.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

const QString GraphFormXX::kModule = QStringLiteral("GraphFormXX");
const QString GraphFormXX::kCaption = QStringLiteral("Graphs by Kind");

namespace {

// The kinds, in the list's order; graph i plots kind i.
const QStringList kGraphKinds =
    QStringLiteral("EAR|AI|UL|RDI|SDTMin|SDTMax|MinGoal|MaxGoal").split(QLatin1Char('|'));
// The kinds as the list shows them, by the names the graph window's tabs use.
const QStringList kGraphKindCaptions =
    QStringLiteral("EAR|AI|UL|RDI|Min.SDT|Max.SDT|Min.Goal|Max.Goal").split(QLatin1Char('|'));

// The window's inside and the list as designed (twips).
constexpr double kKindsFormWidth = 8865.0;
constexpr double kKindsFormHeight = 3780.0;
constexpr double kKindsListLeft = 120.0;
constexpr double kKindsListWidth = 1695.0;

}  // namespace

GraphFormXX::GraphFormXX(KalorvaneCC1* doc, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , mDoc(doc)
    , mGraphTypeListBox(new ListBoxEx(this))
    , mGraphsArea(new QScrollArea(this))
    , mColumn(new QWidget)
    , mTimer(new QTimer(this))
{
    DebugMod::Proc trace(21104001);
    setObjectName(kModule);
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    mGraphTypeListBox->setObjectName(QStringLiteral("GraphTypeListBox"));
    mGraphTypeListBox->Move(kKindsListLeft, kTopMargin, kKindsListWidth, kKindsFormHeight - 2 * kTopMargin);
    mGraphsArea->setObjectName(QStringLiteral("GraphsArea"));
    mGraphsArea->setFrameShape(QFrame::NoFrame);
    mGraphsArea->setWidgetResizable(false);
    mColumn->setObjectName(QStringLiteral("GraphColumn"));
    mGraphsArea->setWidget(mColumn);
    mTimer->setObjectName(QStringLiteral("Timer"));
    mTimer->setInterval(kLayoutDelay);
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("Timer_Timer"), [this] { Timer_Timer(); }); });
    // The list names the kinds by their abbreviations; each one's tooltip
    // gives its words, as its graph's caption does.
    mGraphTypeListBox->SetItemToolTip([this](int32_t index) {
        const KVGraph* graph = ListedGraph(index);
        return graph ? KVGraph::ModeInWords(graph->GraphMode()) : QString();
    });
    connect(mGraphTypeListBox, &ListBoxEx::Click, this, [this] {
        HandlerGuard::Run(kModule, QStringLiteral("GraphTypeListBox_Click"), [this] { GraphTypeListBox_Click(); });
    });
    // The first graph as designed; the others come with the load.
    mGraphs.push_back(new KVGraph(mColumn));
    resize(Twips::SizeToPixels(kKindsFormWidth), Twips::SizeToPixels(kKindsFormHeight));
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void GraphFormXX::Form_Load()
{
    GlobalX::ApplyFormStyle(this);
    GraphWindow::RestoreSmallWindowPlacement(this, QSizeF(kOpeningWidth, kOpeningHeight));
    for (int i = 0; i < kGraphKinds.size(); ++i) {
        if (static_cast<size_t>(i) >= mGraphs.size()) {
            auto* graph = new KVGraph(mColumn);
            graph->hide();
            mGraphs.push_back(graph);
        }
        KVGraph* graph = mGraphs[static_cast<size_t>(i)];
        graph->setObjectName(QStringLiteral("KVGraph%1").arg(i));
        graph->SetGraphMode(kGraphKinds[i]);
        graph->SetIsShowStyleButton(false);
    }
    ListKinds();
}

void GraphFormXX::ListKinds()
{
    // The suggested dietary targets are graphs only of a person whose
    // reference values give them; otherwise they would say that no data is
    // available, so they are not offered, as the graph window offers none.
    // A window of no document lists every kind.
    KalorvaneCC1* doc = mDoc.data();
    const bool targets =
        !doc || (doc->RDIS()->IsPersonDescribed() && GraphWindow::OffersSuggestedTargets(doc));
    std::vector<size_t> listed;
    for (size_t i = 0; i < mGraphs.size(); ++i) {
        const QString kind = kGraphKinds.value(static_cast<int>(i));
        if (targets || (kind != QLatin1String("SDTMin") && kind != QLatin1String("SDTMax")))
            listed.push_back(i);
    }
    if (listed == mListed && mGraphTypeListBox->ListCount() == static_cast<int32_t>(listed.size()))
        return;
    const int32_t index = mGraphTypeListBox->ListIndex();
    const size_t chosen = index >= 0 && static_cast<size_t>(index) < mListed.size() ? mListed[static_cast<size_t>(index)] : 0;
    mListed = listed;
    mGraphTypeListBox->Clear();
    int32_t keep = 0;
    for (size_t n = 0; n < mListed.size(); ++n) {
        mGraphTypeListBox->AddItem(kGraphKindCaptions.value(static_cast<int>(mListed[n])));
        if (mListed[n] == chosen)
            keep = static_cast<int32_t>(n);
    }
    if (index >= 0)
        mGraphTypeListBox->SetListIndex(keep);
}

void GraphFormXX::PlotAndResize()
{
    DebugMod::Proc trace(21104002);
    ListKinds();
    for (KVGraph* graph : mGraphs)
        graph->Plot(mDoc.data());
    mPlotted = true;
    LayoutGraphs();
}

static_assert(GraphFormXX::kCaptionRoom == 2 * KVGraph::kCaptionTop + KVGraph::kCaptionHeight,
              "a graph's caption takes its room above the points");

double GraphFormXX::GraphHeight(const KVGraph& graph)
{
    return graph.IsShowGraph() ? kCaptionRoom + std::max(graph.NumPoints() * kPointHeight, kMinPlotHeight)
                               : kEmptyGraphHeight;
}

void GraphFormXX::Refresh2() { RestartLayoutTimer(); }

void GraphFormXX::RestartLayoutTimer()
{
    mTimer->stop();
    mTimer->start();
}

void GraphFormXX::Timer_Timer()
{
    mTimer->stop();
    PlotAndResize();
}

void GraphFormXX::GraphTypeListBox_Click() { LayoutGraphs(); }

void GraphFormXX::LayoutGraphs()
{
    if (mLayingOut)
        return;
    DebugMod::Proc trace(21104003);
    const QScopedValueRollback<bool> layingOut(mLayingOut, true);
    const double scaleWidth = Twips::FromPixels(width());
    const double scaleHeight = Twips::FromPixels(height());
    mGraphTypeListBox->Move(mGraphTypeListBox->Left(), kTopMargin, mGraphTypeListBox->Width(),
                            std::max(0.0, scaleHeight - 2 * kTopMargin));
    if (mGraphTypeListBox->ListIndex() < 0)
        mGraphTypeListBox->SetListIndex(0);

    // The area takes the window right of the list; the graphs keep a margin
    // on its right.
    const double graphLeft = 2 * mGraphTypeListBox->Left() + mGraphTypeListBox->Width();
    const double areaWidth = std::max(0.0, scaleWidth - graphLeft);
    mGraphsArea->setGeometry(Twips::ToPixels(QRectF(graphLeft, 0, areaWidth, scaleHeight)));
    const double barRoom = Twips::FromPixels(mGraphsArea->verticalScrollBar()->sizeHint().width());

    // The chosen kind always; the kinds after it down the area while they fit.
    bool show = false;
    double top = kTopMargin;
    std::vector<std::pair<KVGraph*, double>> shown;
    const int32_t index = mGraphTypeListBox->ListIndex();
    const QString chosen = index >= 0 && static_cast<size_t>(index) < mListed.size()
                               ? kGraphKinds.value(static_cast<int>(mListed[static_cast<size_t>(index)]))
                               : QString();
    for (size_t i = 0; i < mGraphs.size(); ++i) {
        KVGraph* graph = mGraphs[i];
        if (std::find(mListed.begin(), mListed.end(), i) == mListed.end()) {
            graph->hide();
            continue;
        }
        const double height = GraphHeight(*graph);
        const bool isChosen = graph->GraphMode().compare(chosen, Qt::CaseInsensitive) == 0;
        if (isChosen)
            show = true;
        else if (top + height > scaleHeight)
            show = false;
        if (show) {
            shown.emplace_back(graph, top);
            top += height;
        } else {
            graph->hide();
        }
    }
    const double scrollbar = top > scaleHeight ? barRoom : 0.0;
    const double graphWidth = std::max(kMinGraphWidth, areaWidth - scrollbar - kRightMargin);
    for (const auto& [graph, graphTop] : shown) {
        graph->Move(0, graphTop, graphWidth, GraphHeight(*graph));
        graph->show();
    }
    mColumn->resize(Twips::SizeToPixels(graphWidth + kRightMargin), Twips::SizeToPixels(top));
}

// The graphs keep their places at once and are plotted again once the
// resizing stops.
void GraphFormXX::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    HandlerGuard::Run(kModule, QStringLiteral("Form_Resize"), [this] {
        LayoutGraphs();
        RestartLayoutTimer();
    });
}

// The window opens on its graphs, not on an empty frame, and whole on the
// screen: its opening size at half the screen's width would reach past a
// laptop's right edge.
void GraphFormXX::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!mPlotted)
        HandlerGuard::Run(kModule, QStringLiteral("Form_Show"), [this] {
            Win32API::KeepOnScreen(this);
            PlotAndResize();
        });
}

void GraphFormXX::keyPressEvent(QKeyEvent* event)
{
    if (!GraphWindow::CloseOnKey(*this, kModule, *event))
        QWidget::keyPressEvent(event);
}

void GraphFormXX::closeEvent(QCloseEvent* event)
{
    HandlerGuard::Run(kModule, QStringLiteral("Form_Unload"),
                      [this] { Win32API::SaveWindowPlacement(this, GraphWindow::kPlacementSection); });
    event->accept();
    Q_EMIT Closed();
}

void GraphFormXX::DisableUI() { ::DisableUI(this); }
