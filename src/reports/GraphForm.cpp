/*
 * Shows one graph under a row of tabs, each tab's key being the mode handed to the graph. Refresh2
 * is the main path: BuildTabs fits the tabs to the document and settles the selection, then the
 * graph takes the selected key and plots. A click on a tab stores its key and goes through
 * Refresh2 too. mSelectingTab separates clicks from selection changes made by the code. Events run
 * through HandlerGuard under handler names such as Form_Load and Form_Resize.
 */
#include "reports/GraphForm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Win32API.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/ReferenceSource.h"
#include "panes/RDIS.h"
#include "platform/ControlPlacement.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"
#include "reports/GraphWindow.h"
#include "reports/KVGraph.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QTabBar>

#include <algorithm>
#include <iterator>
#include <vector>

const QString GraphForm::kModule = QStringLiteral("GraphForm");
const QString GraphForm::kCaption = QStringLiteral("Graphs");
const QString GraphForm::kCurrentTabKey = QStringLiteral("CurrentTabKey");

namespace {

// The key selects the graph mode and is what gets stored; the caption is only what the tab shows,
// as with SDTMIN and "Min.SDT".
struct GraphTab
{
    const char* key;
    const char* caption;
};

// A food or recipe made of ingredients (document type 1): its shares.
constexpr GraphTab kRecipeTabs[] = {{"PFCA", "PFCA"}, {"PMS", "PMS"}};
// A food record, no document, and every other kind of document: the
// person's reference values, the document's goals and the shares.
constexpr GraphTab kFoodRecordTabs[] = {
    {"EAR", "EAR"},          {"AI", "AI"},           {"RDI", "RDI"},           {"UL", "UL"},
    {"SDTMIN", "Min.SDT"},   {"SDTMAX", "Max.SDT"},  {"MINGOAL", "Min.Goal"},  {"MAXGOAL", "Max.Goal"},
    {"PFCA", "PFCA"},        {"PMS", "PMS"},
};
constexpr int32_t kRecipeDocType = 1;
constexpr int32_t kFoodRecordDocType = 2;

// The window's size with nothing stored, and its margins from the screen's
// lower right corner (twips).
constexpr double kGraphFormWidth = 11520.0;
constexpr double kGraphFormHeight = 7200.0;
// The share of the screen taken in a direction where the full size does not fit.
constexpr double kGraphFormSmallScreenShare = 0.75;
constexpr double kGraphFormRightMargin = 400.0;
constexpr double kGraphFormBottomMargin = 600.0;

}  // namespace

GraphForm::GraphForm(KalorvaneCC1* doc, QWidget* owner)
    : CompanionWindow(kModule, kCaption, owner), mDoc(doc), mTabStrip(new QTabBar(this)), mGraph(new KVGraph(this))
{
    DebugMod::Proc trace(21103001);
    // The window lays out its tab strip and graph itself, down to nothing.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    mTabStrip->setObjectName(QStringLiteral("TabStrip"));
    mTabStrip->setExpanding(false);
    mGraph->setObjectName(QStringLiteral("KVGraph"));
    // The strip also emits this signal when tabs are added, removed or selected by code, which is
    // why TabStrip_Click checks mSelectingTab.
    connect(mTabStrip, &QTabBar::currentChanged, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("TabStrip_Click"), [this] { TabStrip_Click(); }); });
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

// Width and height are judged separately. A screen of 10000 by 8000 twips gives a width of 7500
// and the full height of 7200, placed at left 10000 - 7500 - 400 = 2100 and top 8000 - 7200 - 600
// = 200. Where the margin does not fit, the position stops at 0: a screen 11520 wide gives left 0.
QRect GraphForm::DefaultPlacement(const QSizeF& screen)
{
    const double width = screen.width() < kGraphFormWidth
        ? Rounding::RoundHalfEven(kGraphFormSmallScreenShare * screen.width())
        : kGraphFormWidth;
    const double height = screen.height() < kGraphFormHeight
        ? Rounding::RoundHalfEven(kGraphFormSmallScreenShare * screen.height())
        : kGraphFormHeight;
    const double left = std::max(0.0, screen.width() - width - kGraphFormRightMargin);
    const double top = std::max(0.0, screen.height() - height - kGraphFormBottomMargin);
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

void GraphForm::Form_Load()
{
    // The window shows its graph, never a notice.
    SetNotice(QString());
    // This placement is the fallback handed to the restore, which uses the same settings section
    // that Form_Unload saves to.
    const QRect placement = DefaultPlacement(GraphWindow::ScreenTwips());
    Win32API::RestoreWindowPlacement(this, GraphWindow::kPlacementSection, true, placement.left(), placement.top(),
                                     placement.width(), placement.height(), true);
    // The tabs come with the first Refresh2.
    mSelectingTab = true;
    while (mTabStrip->count() > 0)
        mTabStrip->removeTab(0);
    mSelectingTab = false;
    Form_Resize();
}

void GraphForm::resizeEvent(QResizeEvent* event)
{
    CompanionWindow::resizeEvent(event);
    HandlerGuard::Run(kModule, QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
}

// Works in twips and clamps at zero, so a very small window gives no negative sizes. The tab row
// is at most as high as the strip, which keeps the graph's height from going below zero.
void GraphForm::Form_Resize()
{
    const double stripWidth = std::max(0.0, Twips::FromPixels(width()) - 2 * kTabStripMargin);
    const double stripHeight = std::max(0.0, Twips::FromPixels(height()) - 2 * kTabStripMargin);
    // The tab row along the top of the strip; the graph fills the strip's
    // area below it.
    const double tabsHeight = std::min(stripHeight, Twips::FromPixels(mTabStrip->sizeHint().height()));
    ControlPlacement::Move(mTabStrip, kTabStripMargin, kTabStripMargin, stripWidth, tabsHeight);
    mGraph->Move(kTabStripMargin, kTabStripMargin + tabsHeight, stripWidth, stripHeight - tabsHeight);
}

// ---- Tabs ------------------------------------------------------------------------------------

QString GraphForm::TabKey(int index) const { return mTabStrip->tabData(index).toString(); }

QString GraphForm::SelectedTabKey() const
{
    const int index = mTabStrip->currentIndex();
    return index < 0 ? QString() : TabKey(index);
}

// The result is 1-based, so the caller subtracts 1 before handing it to the tab bar.
int GraphForm::FindTabIndex(const QString& key) const
{
    for (int index = 0; index < mTabStrip->count(); ++index) {
        if (TabKey(index) == key)
            return index + 1;
    }
    return -1;
}

// Fits the tabs to the document type while keeping the selection where possible. With EAR
// selected, a change to a recipe leaves its first tab, PFCA; a food record opened next keeps PFCA,
// since the stored key is read only while there are no tabs.
void GraphForm::BuildTabs(int32_t docType)
{
    DebugMod::Proc trace(21103003);
    // Read before any tab is removed, as removal changes the selection.
    const QString previousKey = mTabStrip->count() > 0
        ? SelectedTabKey()
        : Win32API::GetSetting(GraphWindow::kPlacementSection, kCurrentTabKey, QString());
    const bool recipe = docType == kRecipeDocType;
    const GraphTab* first = recipe ? std::begin(kRecipeTabs) : std::begin(kFoodRecordTabs);
    const GraphTab* last = recipe ? std::end(kRecipeTabs) : std::end(kFoodRecordTabs);
    // Without suggested targets the two SDT tabs are left out, so the food record set shrinks from
    // ten tabs to eight.
    const bool targets = GraphWindow::OffersSuggestedTargets(mDoc.data());
    std::vector<const GraphTab*> offered;
    for (const GraphTab* tab = first; tab != last; ++tab) {
        const QLatin1String key(tab->key);
        if (targets || (key != QLatin1String("SDTMIN") && key != QLatin1String("SDTMAX")))
            offered.push_back(tab);
    }

    mSelectingTab = true;
    // The keys are compared as well as the count, so a set of equal size but different tabs is
    // rebuilt too. An unchanged set is left standing.
    bool same = mTabStrip->count() == static_cast<int>(offered.size());
    for (int i = 0; same && i < mTabStrip->count(); ++i)
        same = TabKey(i) == QLatin1String(offered[static_cast<size_t>(i)]->key);
    if (!same) {
        while (mTabStrip->count() > 0)
            mTabStrip->removeTab(0);
        for (const GraphTab* tab : offered) {
            const int index = mTabStrip->addTab(QString::fromLatin1(tab->caption));
            // Adding the first tab selects it and signals the change before its key is set here,
            // one more reason for mSelectingTab to be on.
            mTabStrip->setTabData(index, QString::fromLatin1(tab->key));
            // A tab is named by its abbreviation; its tooltip gives the words.
            mTabStrip->setTabToolTip(index, KVGraph::ModeInWords(QString::fromLatin1(tab->key)));
        }
        // The row of tabs takes its height now that it has tabs.
        Form_Resize();
    }
    // A rebuilt strip already has its first tab selected. That selection stands when the previous
    // key is not on offer, and the stored setting is not touched.
    if (SelectedTabKey() != previousKey) {
        const int index = FindTabIndex(previousKey);
        if (index != -1)
            mTabStrip->setCurrentIndex(index - 1);
        else if (mTabStrip->count() > 0 && mTabStrip->currentIndex() < 0)
            mTabStrip->setCurrentIndex(0);
    }
    mSelectingTab = false;
}

// mDoc becomes null once the document window is destroyed; the food record's tabs are then used
// and the graph is handed a null document. BuildTabs must come before SetGraphMode because it may
// change the selected tab.
void GraphForm::Refresh2()
{
    DebugMod::Proc trace(21103002);
    const DocumentClass* document = mDoc ? mDoc->DocC() : nullptr;
    // Any kind of document other than a recipe shows the food record's
    // tabs: each of them plots whatever the document holds.
    BuildTabs(document ? document->doctype() : kFoodRecordDocType);
    mGraph->SetGraphMode(SelectedTabKey());
    mGraph->Plot(mDoc.data());
}

// Runs on a change of tab, so a click on the tab already selected does nothing.
void GraphForm::TabStrip_Click()
{
    if (mSelectingTab)
        return;
    DebugMod::Proc trace(21103004);
    mGraph->SetGraphMode(SelectedTabKey());
    // Stored before Refresh2, which may rebuild the tabs and move the selection away from the one
    // the user chose.
    Win32API::SaveSetting(GraphWindow::kPlacementSection, kCurrentTabKey, SelectedTabKey());
    Refresh2();
}

// ---- Keys and closing ------------------------------------------------------------------------

void GraphForm::keyPressEvent(QKeyEvent* event)
{
    // Keys that CloseOnKey does not take go on to the base class.
    if (!GraphWindow::CloseOnKey(*this, kModule, *event))
        CompanionWindow::keyPressEvent(event);
}

// The placement is saved before the base class handles the close, while the window still has it.
void GraphForm::closeEvent(QCloseEvent* event)
{
    HandlerGuard::Run(kModule, QStringLiteral("Form_Unload"), [this] { Form_Unload(); });
    CompanionWindow::closeEvent(event);
}

void GraphForm::Form_Unload()
{
    DebugMod::Proc trace(21103005);
    Win32API::SaveWindowPlacement(this, GraphWindow::kPlacementSection);
}

// The leading :: selects the free function; without it the name would find this member, which
// takes no argument.
void GraphForm::DisableUI() { ::DisableUI(this); }
