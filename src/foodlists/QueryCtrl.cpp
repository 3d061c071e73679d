/*
 * Builds the query pane, binds it to a database and lays out its three parts. Construction creates
 * the controls, connects them and sets their start-up properties; Init later supplies the
 * database, the data sources and the first search. ArrangePanes is the single layout routine:
 * resizing, both drag bars and a change of the list's columns all lead to it. It reads the side
 * widths from the settings each time, so a bar's handler must store the new width before calling
 * it. PlaceNutrientButton is the last step of a layout and also runs alone when the button's
 * caption changes.
 */
#include "foodlists/QueryCtrl.h"

#include "controls/DBCC.h"
#include "controls/DatasourceSelListBox2.h"
#include "controls/DragResizer.h"
#include "controls/KvTitle.h"
#include "controls/TextBox2.h"
#include "core/AppColours.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "foodlists/DataSourceSelection.h"
#include "foodlists/FoodList2.h"
#include "panes/Summaries2.h"
#include "platform/ControlPlacement.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <cmath>

const QString QueryCtrl::kModule = QStringLiteral("QueryCtrl");
const QString QueryCtrl::kSection = QStringLiteral("Query");
const QString QueryCtrl::kLeftPaneWidthKey = QStringLiteral("LeftPaneWidth");
const QString QueryCtrl::kRightPaneWidthKey = QStringLiteral("RightPaneWidth");

namespace CP = ControlPlacement;

namespace {

// The frame drawn around a pane: a 1-pixel rectangle in the pane border
// colour, behind the controls it surrounds and deaf to the mouse.
class PaneFrame : public QWidget
{
public:
    PaneFrame(const QString& name, QWidget* parent) : QWidget(parent)
    {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    static constexpr int kBorderPixels = 1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The colour is resolved at each paint against the current palette, so no stored colour
        // can go stale.
        painter.setPen(SystemColours::Resolve(MainModule::PaneBorderColour, palette()));
        // A 1-pixel outline drawn by QPainter extends one pixel beyond the rectangle's width and
        // height. For a 100 by 50 widget a 99 by 49 rectangle is drawn, which keeps the right and
        // bottom edges inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The layout's clamp: a whole number of twips, never negative.
int32_t NonNegativeTwips(double twips) { return GlobalX::NonNegative(Rounding::CLng(twips)); }

// Design sizes, in twips.
constexpr double kListTop = 672;
constexpr double kNameBoxHeight = 330;
constexpr double kTitleHeight = 420;
constexpr double kBottomStripHeight = 645;

}  // namespace

// The order is fixed: ConnectQueries and UserControl_ReadProperties use the control pointers that
// BuildControls sets. No database is bound yet; mDB stays null until Init or SetDB.
QueryCtrl::QueryCtrl(QWidget* parent) : UserControl(kModule, parent)
{
    setObjectName(kModule);
    BuildControls();
    ConnectQueries();
    Handle("UserControl_ReadProperties", [this] { UserControl_ReadProperties(); });
}

QueryCtrl::~QueryCtrl() = default;

void QueryCtrl::BuildControls()
{
    // The frames first: they lie under everything else.
    mRect = new PaneFrame(QStringLiteral("rect"), this);
    mRectL = new PaneFrame(QStringLiteral("REctL"), this);

    mNameBox = new TextBox2(this);
    mNameBox->setObjectName(QStringLiteral("NameBox"));
    mNameBox->ReadProperties({{QStringLiteral("DefaultText"), QStringLiteral("Search")}});
    mNutrientBtn = new QPushButton(QStringLiteral("By Weight"), this);
    mNutrientBtn->setObjectName(QStringLiteral("NutrientBtn"));
    mNutrientBtn->setToolTip(QStringLiteral("Select type of analysis"));
    mFoodsLB = new FoodList2(this);
    mFoodsLB->setObjectName(QStringLiteral("FoodsLB"));

    mTLFrame = new KvTitle(this);
    mTLFrame->setObjectName(QStringLiteral("TLFrame"));
    mBLFrame = new QWidget(this);
    mBLFrame->setObjectName(QStringLiteral("BLFrame"));
    mSelection = new DataSourceSelection(DataSourceSelection::ForQueryPane(), this);
    // The title bar names the list; the selection's own label is not needed.
    mSelection->ListLabel()->hide();
    // Once moved into the strip, the check box and the button are placed relative to mBLFrame, so
    // they travel with it and ArrangePanes only has to adjust the check box's width.
    mSelection->CheckLocalData()->setParent(mBLFrame);
    mSelection->SelectCmd()->setParent(mBLFrame);

    mAnalysisLabel = new KvTitle(this);
    mAnalysisLabel->setObjectName(QStringLiteral("AnalysisLabel"));
    mAnalysis = new Summaries2(this);
    mAnalysis->setObjectName(QStringLiteral("Analysis"));
    mHResizerL = new HResizer(this);
    mHResizerL->setObjectName(QStringLiteral("HResizerL"));
    mHResizer = new HResizer(this);
    mHResizer->setObjectName(QStringLiteral("HResizer"));

    mNutrientsMenu = new QMenu(this);
    mNutrientsMenu->setObjectName(QStringLiteral("NutrientsMenu"));
    // The separator must exist before the first nutrient item is made, as NutrientProfile inserts
    // its items in front of it. "Other Nutrient..." therefore stays below them all.
    mSep100 = mNutrientsMenu->addSeparator();
    mSep100->setObjectName(QStringLiteral("sep100"));
    mOtherNutrientCmd = mNutrientsMenu->addAction(QStringLiteral("Other Nutrient..."));
    mOtherNutrientCmd->setObjectName(QStringLiteral("OtherNutrientCmd"));
    // Makes slot 0, the weight item, which BuildNutrientsMenu reuses on every build.
    NutrientProfile(0);

    // Design places; the layout moves them all but keeps these heights and
    // the list's top edge.
    ControlPlacement::Move(mNameBox, 0, (kListTop - kNameBoxHeight) / 2, 2800, kNameBoxHeight);
    // The band above the list is 672 twips high and the box 330, so a top of (672 - 330) / 2 = 171
    // leaves equal space above and below.
    ControlPlacement::Move(mNutrientBtn, 3000, (kListTop - kNameBoxHeight) / 2, 1500, 330);
    ControlPlacement::Move(mFoodsLB, 0, kListTop, 4000, 3000);
    ControlPlacement::Move(mTLFrame, 0, 0, 3000, kTitleHeight);
    ControlPlacement::Move(mBLFrame, 0, 0, 3000, kBottomStripHeight);
    ControlPlacement::Move(mSelection->CheckLocalData(), 48, 48, 5000, 240);
    ControlPlacement::Move(mSelection->SelectCmd(), 48, 336, 1956, 285);
    ControlPlacement::Move(mAnalysisLabel, 0, 0, 3000, kTitleHeight);
    // Giving a widget a new parent hides it in Qt, so both controls moved into the strip have to
    // be shown again.
    mSelection->CheckLocalData()->show();
    mSelection->SelectCmd()->show();

    connect(mHResizerL, &DragResizer::Moved, this,
            [this] { Handle("HResizerL_Moved", [this] { HResizerL_Moved(); }); });
    connect(mHResizer, &DragResizer::Moved, this, [this] { Handle("HResizer_Moved", [this] { HResizer_Moved(); }); });
    connect(mFoodsLB, &FoodList2::ColResize, this,
            [this] { Handle("FoodsLB_ColResize", [this] { FoodsLB_ColResize(); }); });
}

void QueryCtrl::UserControl_ReadProperties()
{
    mSelection->DataSources()->SetIsBorder(false);
    // Decided once here; every layout and HResizerL_Moved rely on it afterwards.
    mShowLeftPane = MainModule::IsKalorvane();
    mTLFrame->SetCaption(QStringLiteral("Search In"));
    SetBackColor(GlobalX::IsThemeActive() ? GlobalX::RGB(250, 250, 250) : GlobalX::RGB(230, 230, 230));
    mFoodsLB->SetIsShowBorder(false);
    mFoodsLB->SetMode(1);
    mFoodsLB->SetisShadow(false);
    mFoodsLB->Setisshowall(true);
}

// May run repeatedly on the same pane. The list gets its database before the analysis and the
// selection are tied to it, and the filter comes after the data sources are open, so the first
// search already covers the right ones. db is used at once and must not be null.
void QueryCtrl::Init(DBCC* db, ReferenceValuesSource* rdis, GoalsSource* goals)
{
    mDB = db->DBClass();
    mFoodsLB->SetDatabaseControl(db);
    mFoodsLB->SetIsAutoSelectFirst(false);
    mFoodsLB->SetIsShowKeyWords(false);
    mFoodsLB->SetIsSingleClickSelect(true);
    mAnalysis->Init(mDB, mFoodsLB, rdis, goals);
    // Fills the list of data sources, starts the list's masks from 0 and
    // restores the stored choice and check box.
    mSelection->Open(db, mFoodsLB);
    // Applied without comparing, unlike in NameBox_Change: words left in the box from an earlier
    // Init must be searched again in the new database.
    mFoodsLB->SetFilter(mNameBox->Text());
    mAnalysis->Refresh2(true);
}

// Narrower than Init: the food list's database control, filter and data sources stay as they are.
void QueryCtrl::SetDB(std::shared_ptr<DBClass> db)
{
    mDB = std::move(db);
    mAnalysis->Init(mDB, mFoodsLB, nullptr, nullptr);
}

void QueryCtrl::UserControl_Resize() { ArrangePanes(); }

void QueryCtrl::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}

int32_t QueryCtrl::StoredPaneWidth(const QString& key, int32_t unstored)
{
    // The limit is applied on reading, so a negative number in the settings can't reach the
    // layout: -200 gives 0, a pane without width.
    return GlobalX::NonNegative(Win32API::GetLongSetting(kSection, key, unstored));
}

int32_t QueryCtrl::LeftPaneDefaultWidth() const
{
    // Wide enough for the check box under the data sources, caption whole.
    const QWidget* localData = mSelection->CheckLocalData();
    // Border and left margin count twice, once for each side. With 15 twips to the pixel, a check
    // box that wants 200 pixels and starts at 45 needs 3000 + 90 + 30 = 3120 twips, which beats
    // the default of 3000.
    const double border = Rounding::CLng(PaneFrame::kBorderPixels * Twips::PerPixel());
    const double fitting = std::ceil(Twips::FromPixels(localData->sizeHint().width())) +
                           2 * CP::Left(localData) + 2 * border;
    return std::max(kDefaultPaneWidth, static_cast<int32_t>(fitting));
}

// Places the bars first, then the middle pane between them, then the right and left panes. Every
// width or height made by subtraction passes through NonNegativeTwips, so a pane too small for its
// parts gives zero sizes instead of negative ones.
void QueryCtrl::ArrangePanes()
{
    const double px = Twips::PerPixel();
    const double bx = Rounding::CLng(PaneFrame::kBorderPixels * px);
    const double by = bx;
    const int32_t rpw = StoredPaneWidth(kRightPaneWidthKey, kDefaultPaneWidth);
    const int32_t lpw = StoredPaneWidth(kLeftPaneWidthKey, LeftPaneDefaultWidth());

    mHResizerL->Move(lpw, 0, mHResizerL->Width(), ScaleHeight());
    // The right bar is placed from the right edge: in a pane 15000 wide with a right width of 3000
    // and a bar of 60, it starts at 11940.
    mHResizer->Move(NonNegativeTwips(ScaleWidth() - rpw - mHResizer->Width()), 0, mHResizer->Width(), ScaleHeight());
    mHResizerL->setVisible(mShowLeftPane);

    // The middle pane takes what the side panes and the bars leave.
    const double leftPart = mShowLeftPane ? mHResizerL->Width() + lpw : 0;
    // Continuing that example with a left pane of 3000 and its bar of 60, leftPart is 3060 and the
    // middle frame is 11940 - 3060 = 8880 wide. With the left pane hidden leftPart is 0 and the
    // frame gets the full 11940.
    CP::Move(mRect, leftPart, 0, NonNegativeTwips((ScaleWidth() - rpw - mHResizer->Width()) - leftPart), ScaleHeight());
    mRect->show();
    const double inL = CP::Left(mRect) + bx;
    const double inW = NonNegativeTwips(CP::Width(mRect) - 2 * bx);
    const double inH = NonNegativeTwips(CP::Height(mRect) - 2 * by);
    const double g = Rounding::CLng(4 * px);
    // The list's top is read back from the control and not reset, so it keeps the value given at
    // design time; only the height below it changes.
    const double listTop = CP::Top(mFoodsLB);
    CP::Move(mFoodsLB, inL + g, listTop, NonNegativeTwips(inW - 2 * g), NonNegativeTwips(inH - listTop));
    // The name box is centred in the band above the list, as wide as its
    // name column.
    const double nameBoxHeight = CP::Height(mNameBox);
    // The column width is read after the list has been moved, so it belongs to the list's new
    // size.
    CP::Move(mNameBox, inL + g, NonNegativeTwips(listTop - nameBoxHeight) / 2.0, mFoodsLB->NameColWidth(), nameBoxHeight);

    const double titleHeight = CP::Height(mAnalysisLabel);
    CP::Move(mAnalysis, mHResizer->right(), CP::Top(mRect) + titleHeight, rpw,
             NonNegativeTwips(CP::Height(mRect) - titleHeight));
    CP::Move(mAnalysisLabel, CP::Left(mAnalysis), CP::Top(mRect), CP::Width(mAnalysis), titleHeight);

    // The left pane is laid out even when it is hidden; only the visibility set below depends on
    // mShowLeftPane.
    CP::Move(mRectL, 0, CP::Top(mRect), lpw, CP::Height(mRect));
    const double lL = CP::Left(mRectL) + bx;
    double lT = CP::Top(mRectL) + by;
    const double lW = NonNegativeTwips(CP::Width(mRectL) - 2 * bx);
    double lH = NonNegativeTwips(CP::Height(mRectL) - 2 * by);
    CP::Move(mTLFrame, lL, lT, lW, CP::Height(mTLFrame));
    // From here lT and lH describe what remains under the title: the data sources take it less the
    // bottom strip, and the strip follows directly below them.
    lT += CP::Height(mTLFrame);
    lH = NonNegativeTwips(lH - CP::Height(mTLFrame));
    QWidget* dataSources = mSelection->DataSources();
    CP::Move(dataSources, lL + g, lT, NonNegativeTwips(lW - 2 * g), NonNegativeTwips(lH - CP::Height(mBLFrame)));
    CP::Move(mBLFrame, lL, CP::Top(dataSources) + CP::Height(dataSources), lW, CP::Height(mBLFrame));
    // The check box stays inside its strip.
    QWidget* localData = mSelection->CheckLocalData();
    CP::SetWidth(localData, NonNegativeTwips(lW - 2 * CP::Left(localData)));
    for (QWidget* control : std::initializer_list<QWidget*>{mRectL, mTLFrame, dataSources, mBLFrame})
        control->setVisible(mShowLeftPane);

    // The bars stay above the panes they overlap.
    mHResizer->raise();
    mHResizerL->raise();
    // Has to come last, because it works from the final places of the list and the name box.
    PlaceNutrientButton();
}

int32_t QueryCtrl::CaptionWidth() const
{
    const QFontMetricsF metrics(font());
    // Measured in twips. The four extra letters are a margin that grows with the font.
    return Rounding::CLng(metrics.horizontalAdvance(mNutrientBtn->text() + QStringLiteral("aaaa")) *
                          Twips::PerPixel());
}

// Lines the button up with the list's nutrient columns. With 15 twips to the pixel and columns
// from 5000 to 6200, left is 4970 and width 1200 + 45 = 1245, a little over the columns on both
// sides. These values are relative to the list until buttonLeft adds the list's own position.
void QueryCtrl::PlaceNutrientButton()
{
    const double px = Twips::PerPixel();
    const int32_t minW = CaptionWidth();
    const int32_t colLeft = mFoodsLB->NutrientColLeft();
    int32_t left = NonNegativeTwips(colLeft - 2 * px);
    int32_t width = NonNegativeTwips(mFoodsLB->NutrientColRight() - colLeft) + Rounding::CLng(3 * px);
    // Squeezed into the list, but never narrower than its caption.
    const double listWidth = CP::Width(mFoodsLB);
    // For a list only 6000 wide, the button from 4970 to 6215 is cut to a width of 1030. For one
    // 4000 wide, less than left itself, the width becomes 0 and left becomes 4000.
    if (listWidth < left + width) {
        width = NonNegativeTwips(listWidth - left);
        left = NonNegativeTwips(listWidth - width);
    }
    // Applied after the squeeze, so the caption's width wins even if the button then reaches past
    // the list's edge.
    if (width < minW)
        width = minW;
    const double buttonLeft = CP::Left(mFoodsLB) + left;
    // From the name box's top down to the list, over the column it names.
    CP::Move(mNutrientBtn, buttonLeft, CP::Top(mNameBox), width, NonNegativeTwips(CP::Top(mFoodsLB) - CP::Top(mNameBox)));
    // Shown only if it starts clear of the name box and still reaches into the columns. In the
    // 4000-wide case, a caption of 900 ends the button at 4900, short of the column at 5000, so it
    // is hidden.
    mNutrientBtn->setVisible(CP::Left(mNameBox) + CP::Width(mNameBox) < buttonLeft && left + width > colLeft);
}

void QueryCtrl::HResizerL_Moved()
{
    // The bar of a hidden pane has nothing to store.
    if (!mShowLeftPane)
        return;
    // The left pane starts at 0, so the left edge of its bar is the pane's width. It must be
    // stored before the layout, which would otherwise put the bar back at the old width.
    Win32API::SaveSetting(kSection, kLeftPaneWidthKey, Rounding::CLng(mHResizerL->Left()));
    ArrangePanes();
}

void QueryCtrl::HResizer_Moved()
{
    // The right pane's width is what lies beyond the bar: in a pane 15000 wide, a bar ending at
    // 12000 stores 3000. A bar dragged past the edge stores 0.
    Win32API::SaveSetting(kSection, kRightPaneWidthKey, NonNegativeTwips(ScaleWidth() - mHResizer->right()));
    ArrangePanes();
}

// The name box and the nutrient button follow the list's columns, so a changed column needs a new
// layout.
void QueryCtrl::FoodsLB_ColResize() { ArrangePanes(); }
