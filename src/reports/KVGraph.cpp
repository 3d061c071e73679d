/*
 * Builds the graph control's children and pop-up menu, arranges them, and copies the drawn graph
 * to the clipboard. The constructor creates the children first, then gives the control its mode,
 * fixed settings and size. UserControl_Resize does the arranging and is also called directly when
 * the caption or the style button is switched. The right mouse button and the style button share
 * one menu, whose marks are refreshed before each pop-up.
 */
#include "reports/KVGraph.h"

#include "core/ClipboardModule.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/UxThemeMod.h"
#include "platform/ControlPlacement.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"
#include "reports/KVGraphChart.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

const QString KVGraph::kModule = QStringLiteral("Graph");
const QString KVGraph::kNoGraphCaption = QStringLiteral("Cannot display graph - no data is available");

namespace {

// The caption's designed place and the no-data label's designed height.
constexpr double kGraphLabelLeft = 3075.0;
constexpr double kNoGraphLabelHeight = 300.0;
// The control as designed: 7290 by 5910 twips.
constexpr double kGraphDesignWidth = 7290.0;
constexpr double kGraphDesignHeight = 5910.0;

double RoundTwips(double twips) { return Rounding::RoundHalfEven(twips); }

// The palette is copied, changed and set again, so the label's other colours stay as they were.
void SetTextColour(QLabel& label, int32_t colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, GlobalX::ToQColor(colour));
    label.setPalette(palette);
}

}  // namespace

KVGraph::KVGraph(QWidget* parent)
    : UserControl(kModule, parent), mCaptionBackColor(SystemColours::WindowBackground)
{
    DebugMod::Proc trace(21102001);
    // The children and the menu must exist before SetGraphMode, which captions the graph and loads
    // the mode's stored style.
    CreateChildren();
    CreateGraphMenu();
    // Created: the mode "RDI" and its stored style.
    SetGraphMode(QStringLiteral("RDI"));
    // The caption and style button flags start as false, so they are set here, ahead of the first
    // sizing below; a layout run before this would hide both.
    UserControl_ReadProperties();
    Move(0, 0, kGraphDesignWidth, kGraphDesignHeight);
}

KVGraph::~KVGraph() = default;

void KVGraph::CreateChildren()
{
    mUi.GraphCtrl = new KVGraphChart(this);
    // The graph and the notice both start hidden, since nothing has been plotted yet.
    mUi.GraphCtrl->hide();
    connect(mUi.GraphCtrl, &KVGraphChart::MouseDown, this, [this](Qt::MouseButton button, const QPoint& at) {
        Handle("GraphCtrl_MouseDown", [&] { GraphCtrl_MouseDown(button, at); });
    });

    const QFont captionFont(UxThemeMod::UIFontName(1), UxThemeMod::UIFontSize(1));
    mUi.GraphLabel = new QLabel(QStringLiteral("#"), this);
    mUi.GraphLabel->setObjectName(QStringLiteral("GraphLabel"));
    mUi.GraphLabel->setAlignment(Qt::AlignCenter);
    mUi.GraphLabel->setFont(captionFont);
    // The left edge and the width of 150 last until the first layout, which stretches the label
    // across the control. The top and height do last: the layout reads them back from the label.
    ControlPlacement::Move(mUi.GraphLabel, kGraphLabelLeft, kCaptionTop, 150, kCaptionHeight);

    mUi.NoGraphLabel = new QLabel(kNoGraphCaption, this);
    mUi.NoGraphLabel->setObjectName(QStringLiteral("NoGraphLabel"));
    mUi.NoGraphLabel->setAlignment(Qt::AlignCenter);
    mUi.NoGraphLabel->setFont(captionFont);
    mUi.NoGraphLabel->setWordWrap(true);
    mUi.NoGraphLabel->hide();
    // Sized to its text.
    mNoGraphTextWidth = Twips::FromPixels(QFontMetrics(captionFont).horizontalAdvance(kNoGraphCaption) + 4);
    // This place is provisional as well. The layout centres the notice and limits its width to the
    // control's, using the one-line width measured above, which includes 4 spare pixels.
    ControlPlacement::Move(mUi.NoGraphLabel, 180, 1215, mNoGraphTextWidth, kNoGraphLabelHeight);

    mUi.Design = new QPushButton(QStringLiteral("&Style"), this);
    mUi.Design->setObjectName(QStringLiteral("Design"));
    ControlPlacement::Move(mUi.Design, 4725, 0, kDesignWidth, kDesignHeight);
    connect(mUi.Design, &QPushButton::clicked, this, [this] { Handle("Design_Click", [this] { Design_Click(); }); });
}

// Adds one item at the end of the menu, so the order of the calls is the order shown. A caption of
// "-" makes a separator, which gets a name but no handler.
QAction* KVGraph::AddMenuItem(const QString& name, const QString& caption, void (KVGraph::*handler)())
{
    // A separator carries no text: the style would show it as an item.
    QAction* item = caption == QLatin1String("-") ? mUi.GraphMenu->addSeparator() : mUi.GraphMenu->addAction(caption);
    item->setObjectName(name);
    if (item->isSeparator())
        return item;
    if (handler) {
        // The item's name gives the routine name for error reports: "CopyCmd" becomes
        // "CopyCmd_Click".
        const QString routine = name + QStringLiteral("_Click");
        // The handler and the routine name are captured by value because the connection outlives
        // this call.
        connect(item, &QAction::triggered, this,
                [this, handler, routine] { HandlerGuard::Run(Module(), routine, [&] { (this->*handler)(); }); });
    }
    return item;
}

void KVGraph::CreateGraphMenu()
{
    mUi.GraphMenu = new QMenu(QStringLiteral("GraphMenu"), this);
    mUi.GraphMenu->setObjectName(QStringLiteral("GraphMenu"));
    mUi.CopyCmd = AddMenuItem(QStringLiteral("CopyCmd"), QStringLiteral("&Copy"), &KVGraph::CopyCmd_Click);
    mUi.GraphSep01 = AddMenuItem(QStringLiteral("GraphSep01"), QStringLiteral("-"), nullptr);
    mUi.Graph2DCmd = AddMenuItem(QStringLiteral("Graph2DCmd"), QStringLiteral("&2D"), &KVGraph::Graph2DCmd_Click);
    mUi.Graph3DCmd = AddMenuItem(QStringLiteral("Graph3DCmd"), QStringLiteral("&3D"), &KVGraph::Graph3DCmd_Click);
    mUi.SepGraph1 = AddMenuItem(QStringLiteral("SepGraph1"), QStringLiteral("-"), nullptr);
    mUi.GraphBarVCmd =
        AddMenuItem(QStringLiteral("GraphBarVCmd"), QStringLiteral("Bar - &Vertical"), &KVGraph::GraphBarVCmd_Click);
    mUi.GraphBarHCmd = AddMenuItem(QStringLiteral("GraphBarHCmd"), QStringLiteral("Bar - &Horizontal"),
                                   &KVGraph::GraphBarHCmd_Click);
    mUi.GraphPieCmd = AddMenuItem(QStringLiteral("GraphPieCmd"), QStringLiteral("&Pie"), &KVGraph::GraphPieCmd_Click);
    mUi.GraphSep2 = AddMenuItem(QStringLiteral("GraphSep2"), QStringLiteral("-"), nullptr);
    mUi.Graph100Cmd = AddMenuItem(QStringLiteral("Graph100Cmd"), QStringLiteral("&100%"), &KVGraph::Graph100Cmd_Click);
    mUi.Graph200Cmd = AddMenuItem(QStringLiteral("Graph200Cmd"), QStringLiteral("&200%"), &KVGraph::Graph200Cmd_Click);
    mUi.Graph500Cmd = AddMenuItem(QStringLiteral("Graph500Cmd"), QStringLiteral("&500%"), &KVGraph::Graph500Cmd_Click);
    // Qt flips a checkable item's mark by itself when it is chosen, so the marks are not a record
    // of the style; GraphMenu_Click sets them anew before each pop-up.
    for (QAction* item : {mUi.Graph2DCmd, mUi.Graph3DCmd, mUi.GraphBarVCmd, mUi.GraphBarHCmd, mUi.GraphPieCmd,
                          mUi.Graph100Cmd, mUi.Graph200Cmd, mUi.Graph500Cmd})
        item->setCheckable(true);
}

void KVGraph::UserControl_ReadProperties()
{
    mIsShowStyleButton = true;
    HideGraphServerWindow();
    mShowCaption = true;
    mUi.GraphCtrl->SetBorderStyle(0);
}

// ---- Properties ------------------------------------------------------------------------------

void KVGraph::SetShowCaption(bool show)
{
    mShowCaption = show;
    // The control's size has not changed, so no resize event would follow; the layout is run
    // directly.
    Handle("UserControl_Resize", [this] { UserControl_Resize(); });
}

void KVGraph::SetBackColor(int32_t colour)
{
    // The colour value is kept as given, for BackColor to return; only the palette gets the
    // resolved colour. The label fills its background from the first call of this method on.
    mCaptionBackColor = colour;
    mUi.GraphLabel->setAutoFillBackground(true);
    QPalette palette = mUi.GraphLabel->palette();
    palette.setColor(QPalette::Window, SystemColours::Resolve(colour));
    mUi.GraphLabel->setPalette(palette);
}

// The count comes straight from the graph component. GraphFormXX sizes its graphs by it: 10 points
// take 390 + 10 * 600 = 6390 twips.
int32_t KVGraph::NumPoints() const { return mUi.GraphCtrl->NumPoints(); }

void KVGraph::SetIsShowStyleButton(bool show)
{
    mIsShowStyleButton = show;
    // The layout that follows may hide the button again where the control is too narrow for it.
    mUi.Design->setVisible(show);
    // The graph takes the button's room, or gives it back.
    UserControl_Resize();
}

void KVGraph::DisableUI() { UserControl::DisableUI(); }

KVGraphPicture KVGraph::GraphPicture() const { return mUi.GraphCtrl->Picture(); }

// ---- Layout ----------------------------------------------------------------------------------

void KVGraph::UserControl_Resize()
{
    // The layout works from the top down: caption, style button, graph, then the notice over the
    // graph's area. Each step uses the room left by the one before, so their order matters.
    const double w = RoundTwips(ScaleWidth());
    const double h = RoundTwips(ScaleHeight());
    const double captionTop = ControlPlacement::Top(mUi.GraphLabel);
    const double captionHeight = ControlPlacement::Height(mUi.GraphLabel);

    mUi.Design->setVisible(mIsShowStyleButton);
    mUi.GraphLabel->setVisible(mShowCaption);
    ControlPlacement::Move(mUi.GraphLabel, 0, captionTop, w, captionHeight);

    const double buttonWidth = ControlPlacement::Width(mUi.Design);
    // With the button 870 twips wide, a control narrower than 3750 twips hides it, even when it is
    // switched on.
    if (w - buttonWidth < kMinWidthBesideButton) {
        mUi.Design->setVisible(false);
    } else {
        // The button keeps the caption's top distance from the right edge: in a width of 7290 it
        // starts at 7290 - 870 - 45 = 6375.
        const double left = std::max(0.0, RoundTwips(Width() - buttonWidth - captionTop));
        ControlPlacement::Move(mUi.Design, left, captionTop + captionHeight, buttonWidth,
                               ControlPlacement::Height(mUi.Design));
        mUi.Design->setVisible(mIsShowStyleButton);
        mUi.Design->raise();
    }

    // With the caption alone the graph starts at 2 * 45 + 300 = 390. A shown button reaches from
    // 345 to 660 and moves the start to 660. The check below uses isHidden because isVisible would
    // also be false while a parent is not yet shown.
    double top = mShowCaption ? RoundTwips(2 * captionTop + captionHeight) : 0.0;
    // The graph starts under the style button, which would hide its corner.
    if (!mUi.Design->isHidden())
        top = std::max(top, ControlPlacement::Bottom(mUi.Design));
    // A control lower than its caption leaves the graph a height of 0, not a negative one.
    const double graphHeight = std::max(0.0, h - top);
    ControlPlacement::Move(mUi.GraphCtrl, 0, top, w, graphHeight);

    // The notice keeps to one line where the graph is wide enough for it,
    // and breaks into lines where it is not.
    QLabel* notice = mUi.NoGraphLabel;
    const double labelWidth = std::min(mNoGraphTextWidth, w);
    // heightForWidth counts in pixels, so the width is converted on the way in and the height on
    // the way out. A wrapped notice never gets less than the one-line height.
    const double labelHeight =
        labelWidth < mNoGraphTextWidth
            ? std::max(kNoGraphLabelHeight, Twips::FromPixels(notice->heightForWidth(Twips::SizeToPixels(labelWidth))))
            : kNoGraphLabelHeight;
    // The notice is centred across and set a third of the free height down: in a graph 5250 twips
    // high, a line of 300 starts 1650 below the graph's top.
    ControlPlacement::Move(mUi.NoGraphLabel, std::max(0.0, RoundTwips(w - labelWidth) / 2),
                           top + std::max(0.0, RoundTwips(graphHeight - labelHeight) / 3), labelWidth, labelHeight);

    // The text colours are fetched again at each layout, so a changed theme colour shows from the
    // next layout on.
    SetTextColour(*mUi.NoGraphLabel, UxThemeMod::UITextColour(2));
    SetTextColour(*mUi.GraphLabel, UxThemeMod::UITextColour(1));
}

// ---- Events ----------------------------------------------------------------------------------

void KVGraph::showEvent(QShowEvent* event)
{
    UserControl::showEvent(event);
    Handle("UserControl_Show", [this] { HideGraphServerWindow(); });
}

void KVGraph::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}

void KVGraph::GraphCtrl_MouseDown(Qt::MouseButton button, const QPoint& globalPosition)
{
    DebugMod::Proc trace(21102002);
    if (button != Qt::RightButton)
        return;
    // The marks and enabled states must be current before the menu opens, as the style may have
    // changed since the last pop-up.
    GraphMenu_Click();
    PopUpGraphMenu(globalPosition);
}

void KVGraph::Design_Click()
{
    DebugMod::Proc trace(21102003);
    GraphMenu_Click();
    // The button offers the style alone.
    mUi.CopyCmd->setVisible(false);
    mUi.GraphSep01->setVisible(false);
    // The menu runs its own event loop, in which this control can be destroyed. The guarded
    // pointer then turns null, and the menu items below must not be touched.
    QPointer<KVGraph> self(this);
    // The menu opens at the button's lower left corner, in screen coordinates.
    PopUpGraphMenu(mUi.Design->mapToGlobal(QPoint(0, mUi.Design->height())));
    if (!self)
        return;
    // The right mouse button opens this same menu, so Copy and its separator are put back for it.
    mUi.CopyCmd->setVisible(true);
    mUi.GraphSep01->setVisible(true);
}

void KVGraph::PopUpGraphMenu(const QPoint& globalPosition) { mUi.GraphMenu->exec(globalPosition); }

void KVGraph::CopyCmd_Click()
{
    DebugMod::Proc trace(21102004);
    ClipboardModule::ClearClipboard();
    // If clearing the clipboard failed, the copy ends here, before a picture is made.
    if (ClipboardModule::ClipboardError())
        return;
    const KVGraphPicture picture = GraphPicture();
    // The picture's own size, rounded to whole units, serves for both forms, so the image and the
    // SVG match.
    const QSize size = picture.Size().toSize();
    ClipboardModule::CopyPicture(picture.ToImage(size), picture.ToSvg(size));
}
