// The document window's layout: the title bar, the tab strip and the panes
// inside the border, the warnings strip at the foot of the pane area, the
// splitter and the analysis pane at the right, and the rows of the General
// pane. Nothing is anchored: every size comes from the window's own size in
// whole twips, and no control is ever given a negative size.

#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/KVTabStrip.h"
#include "controls/KvTextBox.h"
#include "controls/KvTitle.h"
#include "controls/NutrientTabButton.h"
#include "controls/ResizerBar.h"
#include "controls/kvObjectsComboBox.h"
#include "core/DebugMod.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "documents/DocInfo.h"
#include "documents/DocStatus.h"
#include "grid/window/FooditemsArray.h"
#include "panes/GoalsGrid.h"
#include "panes/MeasuresDefinitionGrid.h"
#include "panes/Overrides.h"
#include "panes/PersonInfo.h"
#include "panes/Summaries2.h"
#include "panes/WarningsCtl.h"
#include "platform/Captions.h"
#include "platform/ControlPlacement.h"
#include "platform/InputArgs.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace Place = ControlPlacement;

namespace {

// The analysis pane's width lives in the user's settings, one value for
// every document window, kept from one run to the next.
const QString kWindowSection = QStringLiteral("Window");
const QString kAnalysisWidthKey = QStringLiteral("AnalysisWidth");

// Rows of the General pane grow no wider than this, however wide the pane.
constexpr double kMaxRowWidth = 7320;
// The description box keeps a useful height in a short window and does not
// push the document information out of sight in a tall one.
constexpr double kMinDescriptionHeight = 500;
constexpr double kMaxDescriptionHeight = 3000;
// The splitter stops this far from either edge, so it can always be caught.
constexpr double kSplitterMargin = 20;

// Layouts work in whole twips, halves to the even neighbour.
double Whole(double twips) { return Rounding::RoundHalfEven(twips); }
double WholeNonNegative(double twips) { return std::max(0.0, Whole(twips)); }

// A control's own visibility, whatever its container's.
bool IsShown(const QWidget* control) { return !control->isHidden(); }

}  // namespace

// The pane area under the title bar and the tab strip.
struct KalorvaneCC1::PaneArea
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

void KalorvaneCC1::InitLayout()
{
    PlaceDesignControls();
    connect(mUi.MoveSlider, &ResizerBar::MouseDown, this, &KalorvaneCC1::MoveSlider_MouseDown);
    connect(mUi.MoveSlider, &ResizerBar::MouseMove, this, &KalorvaneCC1::MoveSlider_MouseMove);
    connect(mUi.MoveSlider, &ResizerBar::MouseUp, this, &KalorvaneCC1::MoveSlider_MouseUp);
}

// The sizes and places of the design that the layout keeps or reads back.
void KalorvaneCC1::PlaceDesignControls()
{
    Place::Move(mUi.MoveSlider, 0, 0, 75, 0);
    Place::Move(mUi.AnalysisBarCloseBtn, 0, 30, 240, 240);
    Place::Move(mUi.Label, 0, 0, 0, 375);
    Place::Move(mUi.TabStrip, 0, 0, 0, 330);
    Place::Move(mUi.Warnings, 0, 0, 0, 420);

    Place::Move(mUi.NLabel, 96, 135, 1000, 192);
    Place::Move(mUi.NameBox, 1200, 90, 4185, 288);
    Place::Move(mUi.UID, 5485, 96, 1404, 288);
    // The user-id fields are copies of the first; ArrangeUserIDFields places them.
    for (size_t i = 0; i < mUi.UserIDBox.size(); ++i) {
        Place::Move(mUi.UserIDLabel[i], 96, 528, 1000, 192);
        Place::Move(mUi.UserIDBox[i], 1200, 480, 1260, 288);
    }
    Place::Move(mUi.FLabel, 96, 900, 1000, 192);
    Place::Move(mUi.FolderBox, 1200, 855, 4185, 325);
    Place::Move(mUi.BLabel, 96, 1296, 1000, 192);
    Place::Move(mUi.BasedOnBox, 1200, 1248, 3876, 288);
    Place::Move(mUi.ChangeTemplateCmd, 5085, 1260, 285, 288);
    Place::Move(mUi.IListPane, 0, 1556, 7320, 876);
    Place::Move(mUi.Person, 0, 1556, 7320, 3225);
    Place::Move(mUi.InterviewFrame, 0, 1556, 7320, 924);
    Place::Move(mUi.DLabel, 96, 2482, 1080, 192);
    Place::Move(mUi.DescriptionBox, 1200, 2482, 6070, 1000);
    Place::Move(mUi.Information, 0, 3482, 7270, 708);
    Place::Move(mUi.Status, 0, 7200, 6456, 648);
}

void KalorvaneCC1::UserControl_Resize() { Resize(); }

void KalorvaneCC1::Resize()
{
    Handle("Resize", [this] {
        DebugMod::Proc trace(11111001);
        const DBCC* dbcc = GetDBCC();
        if (!mAppEvents || !dbcc || !dbcc->DBClass())
            return;
        const bool interview = IsInterviewMode();
        if (interview)
            mShowSummary = false;
        mUi.AnalysisBarCloseBtn->hide();
        mUi.MoveSlider->setVisible(mShowSummary);
        PlaceSplitter();
        PaneArea area = PlaceBorder(interview);
        PlaceTitleAndTabs(area, interview);
        PlaceAnalysisPane();
        PlaceWarnings(area, interview);
        // A hidden window places every pane, so each is ready when it shows.
        const bool shown = IsShown(this);
        if (!shown || IsShown(mUi.General))
            PlaceGeneralPane(area, interview);
        PlacePanes(area, shown);
    });
}

// A negative stored width counts as none. Until the user drags the splitter
// the pane is as wide as its columns need.
double KalorvaneCC1::AnalysisWidth() const
{
    return std::max(0, Win32API::GetLongSetting(kWindowSection, kAnalysisWidthKey, mUi.Summaries->FittingWidth()));
}

void KalorvaneCC1::PlaceSplitter()
{
    const double width = mUi.MoveSlider->Width();
    mUi.MoveSlider->Move(WholeNonNegative(ScaleWidth() - width - AnalysisWidth()), 0, width, Height());
}

// The border round the pane area, and the area inside it.
KalorvaneCC1::PaneArea KalorvaneCC1::PlaceBorder(bool interview)
{
    QFrame* border = mUi.rect;
    border->setVisible(!interview);
    QPalette palette = border->palette();
    palette.setColor(QPalette::WindowText, SystemColours::Resolve(SystemColours::ButtonShadow));
    border->setPalette(palette);
    const double right = mShowSummary ? mUi.MoveSlider->Left() : ScaleWidth();
    Place::Move(border, 0, 0, mShowSummary ? WholeNonNegative(mUi.MoveSlider->Left() - 1) : ScaleWidth(), ScaleHeight());

    const double edge = border->lineWidth() * Twips::PerPixel();
    PaneArea area;
    area.width = WholeNonNegative(right - 2 * edge);
    area.top = Whole(edge);
    area.height = WholeNonNegative(ScaleHeight() - 2 * edge);
    area.left = Whole(edge);
    return area;
}

// The title bar, then the tab strip, at the top of the pane area; what is
// left below them is the panes' height.
void KalorvaneCC1::PlaceTitleAndTabs(PaneArea& area, bool interview)
{
    const double pixel = Twips::PerPixel();
    KvTitle* title = mUi.Label;
    title->setVisible(!interview);
    title->Move(area.left, area.top, area.width, title->Height());
    if (!interview) {
        area.top = Whole(title->Height() + area.top + pixel);
        area.height = WholeNonNegative(area.height - title->Height() - pixel);
    }
    KVTabStrip* tabs = mUi.TabStrip;
    tabs->Move(area.left, area.top, area.width, tabs->Height());
    area.top = Whole(area.top + tabs->Height());
    area.height = WholeNonNegative(area.height - tabs->Height());
}

void KalorvaneCC1::PlaceAnalysisPane()
{
    Summaries2* analysis = mUi.Summaries;
    analysis->hide();
    if (!mShowSummary)
        return;
    analysis->Move(mUi.MoveSlider->Left() + mUi.MoveSlider->Width(), 0, AnalysisWidth(), ScaleHeight());
    analysis->show();
    analysis->raise();
    QPushButton* close = mUi.AnalysisBarCloseBtn;
    Place::Move(close, WholeNonNegative(Width() - Place::Width(close)), 30, Place::Width(close), Place::Height(close));
    close->raise();
}

// The warnings strip sits at the foot of the pane area and takes its
// height from the panes only while it has something to say.
void KalorvaneCC1::PlaceWarnings(PaneArea& area, bool interview)
{
    WarningsCtl* warnings = mUi.Warnings;
    warnings->Move(area.left + 50, WholeNonNegative(area.height - warnings->Height()) + area.top,
                   WholeNonNegative(area.width - 50), warnings->Height());
    if (warnings->Count() > 0 && !interview) {
        warnings->show();
        warnings->raise();
        area.height = WholeNonNegative(area.height - warnings->Height());
    } else {
        warnings->hide();
    }
}

// The General pane: the name, id and template rows at the top, then the
// ingredient statement or the person details, the interview box in an
// interview, the description and the document information.
void KalorvaneCC1::PlaceGeneralPane(const PaneArea& area, bool interview)
{
    QWidget* general = mUi.General;
    Place::Move(general, area.left, area.top, area.width, area.height);
    mUi.UID->setVisible(DevEnvSwitch());

    const double rowWidth = std::min(Place::Width(general), kMaxRowWidth);
    QLineEdit* name = mUi.NameBox;
    Place::SetWidth(name, WholeNonNegative(rowWidth - Place::Left(name) - 50));
    Place::SetLeft(mUi.UID, Whole(Place::Width(name) + Place::Left(name) + 100));
    ArrangeUserIDFields();

    const bool personPane = mStyle == 2;
    // The rows below start under the last row shown: a hidden row leaves
    // no gap.
    const bool basedOn = IsBasedOnRowShown(interview);
    const QWidget* above = basedOn ? static_cast<QWidget*>(mUi.BasedOnBox)
                           : interview ? static_cast<QWidget*>(mUi.UserIDBox[0])
                                       : static_cast<QWidget*>(mUi.FolderBox);
    double rowTop = Whole(Place::Top(above) + Place::Height(above) + 20);
    mUi.BLabel->setVisible(basedOn);
    mUi.BasedOnBox->setVisible(basedOn);
    mUi.ChangeTemplateCmd->setVisible(basedOn);

    QWidget* statement = mUi.IListPane;
    Place::Move(statement, 0, rowTop, rowWidth, Place::Height(statement));
    statement->setVisible(!personPane);
    if (!personPane)
        rowTop = Whole(rowTop + Place::Height(statement));

    PersonInfo* person = mUi.Person;
    person->setVisible(personPane);
    person->Move(0, Place::Top(statement), rowWidth, person->Height());
    if (personPane)
        rowTop = Whole(rowTop + person->Height());

    QWidget* interviewBox = mUi.InterviewFrame;
    Place::Move(interviewBox, area.left, rowTop, area.width, Place::Height(interviewBox));
    ArrangeInterviewFrame();
    interviewBox->setVisible(interview);
    interviewBox->raise();
    if (interview)
        rowTop = Whole(rowTop + Place::Height(interviewBox));

    PlaceDescription(rowTop, rowWidth);
}

// The interview button is as wide as the longer of its two captions, so
// neither "Start Interview" nor "Resume Interview" loses its ends in the
// window's font; the information label takes the rest of the frame.
void KalorvaneCC1::ArrangeInterviewFrame()
{
    QPushButton* button = mUi.StartInterviewCmd;
    const double margin = 96;
    const double width =
        Twips::FromPixels(Captions::FittingWidth(button, {kStartInterviewCaption, kResumeInterviewCaption}));
    const double height = Twips::FromPixels(button->sizeHint().height());
    Place::Move(button, margin, margin, width, height);
    const double infoLeft = Whole(margin + width + margin);
    Place::Move(mUi.Info, infoLeft, margin, WholeNonNegative(Place::Width(mUi.InterviewFrame) - infoLeft - margin),
                WholeNonNegative(Place::Height(mUi.InterviewFrame) - 2 * margin));
}

void KalorvaneCC1::PlaceDescription(double rowTop, double rowWidth)
{
    const double generalWidth = Place::Width(mUi.General);
    DocInfo* information = mUi.Information;
    DocStatus* status = mUi.Status;
    double descriptionTop = Whole(rowTop + 50);
    Place::SetTop(mUi.DLabel, descriptionTop);
    // The description takes what the information and the status rows under
    // it leave of the pane.
    const double rowsBelow = information->Height() + status->Height();
    const double descriptionHeight =
        std::clamp(WholeNonNegative(Place::Height(mUi.General) - descriptionTop - 50 - rowsBelow),
                   kMinDescriptionHeight, kMaxDescriptionHeight);
    KvTextBox* description = mUi.DescriptionBox;
    description->Move(description->Left(), descriptionTop, WholeNonNegative(rowWidth - description->Left() - 50),
                      descriptionHeight);

    descriptionTop = Whole(descriptionTop + description->Height());
    information->Move(0, descriptionTop, WholeNonNegative(generalWidth - 50), information->Height());
    status->Move(0, Whole(descriptionTop + information->Height()), status->Width(), status->Height());
}

// The other panes fill the pane area; while the window shows, a hidden pane
// keeps its place until it is shown.
void KalorvaneCC1::PlacePanes(const PaneArea& area, bool shown)
{
    const double left = area.left;
    const double top = area.top;
    const double width = area.width;
    const double height = area.height;
    const auto placed = [shown](const QWidget* pane) { return !shown || IsShown(pane); };
    if (placed(mUi.FoodItemsGrid))
        PlaceDietHistory(left, top, width, height);
    mUi.NutrientBtn->hide();
    mUi.FoodItemsGrid->raise();

    for (QWidget* pane : {static_cast<QWidget*>(mUi.MeasuresCC), static_cast<QWidget*>(mUi.NotesBox),
                          static_cast<QWidget*>(mUi.MethodBox), mUi.DescriptionPane, mUi.Advanced, mUi.Settings}) {
        if (placed(pane))
            Place::Move(pane, left, top, width, height);
    }
    if (placed(mUi.OverridesGrid)) {
        Place::Move(mUi.OverridesGrid, left + 100, top, WholeNonNegative(width - 200), height);
        mUi.OverridesGrid->raise();
    }
    if (placed(mUi.Goals))
        mUi.Goals->Move(0, 0, width, height);
}

// ---- The analysis pane's splitter ------------------------------------------------------
// The bar alone follows a drag with the left button; the panes are laid out
// again, with the width the bar leaves the analysis pane, when it is let go.

void KalorvaneCC1::MoveSlider_MouseDown(MouseArgs& args)
{
    Handle("MoveSlider_MouseDown", [&] {
        DebugMod::Proc trace(11132001);
        if (args.Button == MouseButtons::Left)
            mMoveSliderStartX = Rounding::CLng(args.X);
    });
}

void KalorvaneCC1::MoveSlider_MouseMove(MouseArgs& args)
{
    Handle("MoveSlider_MouseMove", [&] {
        DebugMod::Proc trace(11132002);
        if (args.Button != MouseButtons::Left)
            return;
        ResizerBar* bar = mUi.MoveSlider;
        double newLeft = Whole(bar->Left() + args.X - mMoveSliderStartX);
        const double rightStop = ScaleWidth() - bar->Width() - kSplitterMargin;
        if (newLeft < kSplitterMargin)
            newLeft = kSplitterMargin;
        else if (newLeft > rightStop)
            newLeft = WholeNonNegative(rightStop);
        bar->Move(newLeft, 0, bar->Width(), ScaleHeight());
        bar->raise();
    });
}

void KalorvaneCC1::MoveSlider_MouseUp(MouseArgs& args)
{
    Handle("MoveSlider_MouseUp", [&] {
        DebugMod::Proc trace(11132003);
        if (args.Button != MouseButtons::Left)
            return;
        ResizerBar* bar = mUi.MoveSlider;
        if (bar->Left() < 0)
            bar->SetLeft(0);
        const int32_t width = Rounding::CLng(WholeNonNegative(ScaleWidth() - (bar->Left() + bar->Width())));
        Win32API::SaveSetting(kWindowSection, kAnalysisWidthKey, width);
        UserControl_Resize();
    });
}
