// The analysis pane's set-up, properties, view setting, profile commands,
// refresh and layout.

#include "panes/Summaries2.h"

#include "controls/KVTabStrip.h"
#include "controls/PropertyBag.h"
#include "core/DebugMod.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QTabBar>
#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kPaneRefreshDelayMs = 20;
const QString kViewSection = QStringLiteral("AnalysisPane");
const QString kPaneViewProperty = QStringLiteral("View");

const char* const kViewCaptions[Summaries2::kViewCount] = {
    "General", "Profile", "All Components", "EER,EAR,AI,UL", "SDT",
    "RDI",     "Goals",   "Label",          "Ingredient List", "Daily Intakes (%)",
};

QToolButton* NewArrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    return button;
}

// The basis tabs share a pane a few tabs wide: their captions keep a
// narrow margin, so each shows whole where the style's wide one would
// shorten it to its first letters.
class BasisTabStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? std::min(base, kBasisTabMargin) : base;
    }

private:
    static constexpr int kBasisTabMargin = 10;
};

}  // namespace

Summaries2::Summaries2(QWidget* parent)
    : UserControl(QStringLiteral("Summaries"), parent),
      mTabs(new KVTabStrip(this)),
      mAnalyses(new GridView(this)),
      mAnalysesViewButton(new QPushButton(QStringLiteral("Ratios"), this)),
      mPreviousViewButton(NewArrowButton(this, "PreviousViewButton", Qt::LeftArrow, QStringLiteral("Previous analysis"))),
      mNextViewButton(NewArrowButton(this, "NextViewButton", Qt::RightArrow, QStringLiteral("Next analysis"))),
      mDropDownBtn(NewArrowButton(this, "DropDownBtn", Qt::DownArrow, QStringLiteral("Select type of analysis"))),
      mNoNRVsMessage(new QPlainTextEdit(this)),
      mMsg(new QLabel(QStringLiteral("Click on a nutrient to view information about that nutrient."), this)),
      mInfoPane(new QFrame(this)),
      mInfo(new QLabel(mInfoPane)),
      mRefreshTimer(new QTimer(this)),
      mExtendedInfoTimer(new QTimer(this)),
      mExtendedInfoShowTimer(new QTimer(this)),
      mProfilesMenu(new QMenu(this))
{
    mViewTopRows.fill(-1);
    mTabs->setObjectName(QStringLiteral("KVTabStrip"));
    // The basis tabs share the pane's width: a caption that does not fit is
    // shortened with its whole text in the tab's tooltip, never scrolled out
    // of sight to its last letter.
    mTabs->Tabs()->setUsesScrollButtons(false);
    mTabs->Tabs()->setElideMode(Qt::ElideRight);
    auto* tabStyle = new BasisTabStyle;
    tabStyle->setParent(mTabs->Tabs());
    mTabs->Tabs()->setStyle(tabStyle);
    mAnalyses->setObjectName(QStringLiteral("Analyses"));
    mAnalysesViewButton->setObjectName(QStringLiteral("AnalysesViewButton"));
    mAnalysesViewButton->setToolTip(QStringLiteral("Select type of analysis"));
    mNoNRVsMessage->setObjectName(QStringLiteral("NoNRVsMessage"));
    mNoNRVsMessage->setReadOnly(true);
    mNoNRVsMessage->hide();
    mMsg->setObjectName(QStringLiteral("msg"));
    mMsg->hide();
    mInfoPane->setObjectName(QStringLiteral("InfoPane"));
    mInfoPane->setFrameShape(QFrame::Box);
    mInfoPane->setAutoFillBackground(true);
    // The box lies over the rows below the one it describes: the pointer
    // moving on to them must reach the grid, so that the box follows it.
    mInfoPane->setAttribute(Qt::WA_TransparentForMouseEvents);
    mInfoPane->hide();
    mInfo->setObjectName(QStringLiteral("Info"));
    mInfo->setWordWrap(false);

    mRefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    mRefreshTimer->setSingleShot(true);
    mRefreshTimer->setInterval(kPaneRefreshDelayMs);
    connect(mRefreshTimer, &QTimer::timeout, this, [this] { Handle("RefreshTimer_Timer", [this] { RefreshTimer_Timer(); }); });
    mExtendedInfoTimer->setObjectName(QStringLiteral("ExtendedInfoTimer"));
    mExtendedInfoTimer->setInterval(300);
    mExtendedInfoShowTimer->setObjectName(QStringLiteral("ExtendedInfoShowTimer"));
    mExtendedInfoShowTimer->setInterval(500);

    mProfilesMenu->setObjectName(QStringLiteral("ProfilesMenu"));
    for (int32_t i = 0; i < kViewCount; ++i) {
        QAction* item = mProfilesMenu->addAction(QString::fromLatin1(kViewCaptions[i]));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, i] { Handle("Profiles_Click", [this, i] { Profiles_Click(i); }); });
        mProfiles.append(item);
    }
    // "Daily Intakes (%)" is never offered.
    mProfiles[9]->setVisible(false);
    mSep = mProfilesMenu->addSeparator();

    GridModel& grid = Grid();
    grid.SetCols(10);
    grid.SetRows(1);
    // The widget's header row stays hidden: the views start at the first row.
    grid.SetRowHidden(0, true);
    grid.SetAppearance(0);
    grid.SetBorderStyle(0);
    grid.SetMergeCells(GridModel::MergeSpill);
    grid.SetGridLines(0);
    grid.SetEditable(0);
    // A name longer than the caption column wraps in its row.
    grid.SetWordWrap(true);
    grid.SetRow(0);
    ResetViewLayout();
    grid.RowColChange = [this] { Handle("Analyses_RowColChange", [this] { Analyses_RowColChange(); }); };
    connect(mAnalyses, &GridView::AfterScroll, this, [this](int32_t, int32_t, int32_t newTopRow, int32_t) {
        Handle("Analyses_AfterScroll", [this, newTopRow] { SetViewTopRow(mView, newTopRow - 1); });
    });
    // The energy requirement's row is named by its abbreviation; its words
    // are the name cell's tooltip.
    mAnalyses->SetCellToolTip([this](int32_t row, int32_t col) {
        return col == kCaptionCol ? EnergyRequirementInWords(Grid().TextMatrix(row, col)) : QString();
    });
    // A tab the fill selects itself needs no second fill.
    connect(mTabs, &KVTabStrip::Click, this, [this](int32_t&) {
        Handle("KVTabStrip_Click", [this] {
            if (mTabSelectDepth == 0)
                Refresh2(false);
        });
    });
    connect(mNextViewButton, &QToolButton::clicked, this,
            [this] { Handle("NextViewButton_Click", [this] { NextViewButton_Click(); }); });
    connect(mPreviousViewButton, &QToolButton::clicked, this,
            [this] { Handle("PreviousViewbutton_Click", [this] { PreviousViewButton_Click(); }); });
    connect(mDropDownBtn, &QToolButton::clicked, this, [this] { Handle("DropDownBtn_Click", [this] { ShowViewsMenu(); }); });
    connect(mAnalysesViewButton, &QPushButton::pressed, this,
            [this] { Handle("AnalysesViewButton_MouseDown", [this] { ShowViewsMenu(); }); });
    SetUpEventsAndMenus();
    ConnectCellDrawing();
}

Summaries2::~Summaries2() = default;

// ---- Set-up -------------------------------------------------------------------------------

void Summaries2::Init(std::shared_ptr<DBClass> db, AnalysesSource* foodItems, ReferenceValuesSource* rdis,
                      GoalsSource* goals)
{
    DebugMod::Proc trace(12204001);
    mDB = std::move(db);
    mFoodItems = foodItems;
    mGoals = goals;
    mRdis = rdis;
    if (mDB)
        mView = StoredView(mView);
}

void Summaries2::SetDefaultView()
{
    DebugMod::Proc trace(12204002);
    if (mDB)
        mView = StoredView(DefaultView());
}

int32_t Summaries2::DefaultView() { return IsEnergyEnabledForDB() ? 0 : 2; }

bool Summaries2::IsEnergyEnabledForDB()
{
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    if (!nuts)
        return false;
    for (int32_t id : {1, 111}) {
        if (nuts->exists2(id) && nuts->Item2(id)->IsEnabledForDB)
            return true;
    }
    return false;
}

std::shared_ptr<Nutrients> Summaries2::GetNutrients() const { return mDB ? mDB->Nutrients() : nullptr; }

bool Summaries2::IsStyleOneDocument() const { return mFoodItems && mFoodItems->Style() == 1; }

QString Summaries2::ViewSettingKey() const
{
    return QStringLiteral("Analysis") + (IsStyleOneDocument() ? QStringLiteral("A") : QStringLiteral("B"));
}

// A stored text that is no whole number from 0 to 9 (a damaged or foreign
// setting) reads as nothing stored: it must neither stop the document from
// opening nor name a view that does not exist.
int32_t Summaries2::StoredView(int32_t fallback)
{
    const QString text = mDB->GetUserSetting(kViewSection, ViewSettingKey(), QString::number(fallback)).trimmed();
    bool ok = false;
    const int32_t view = text.toInt(&ok);
    return ok && view >= 0 && view < kViewCount ? view : fallback;
}

void Summaries2::StoreView()
{
    if (mDB)
        mDB->SaveUserSetting(kViewSection, ViewSettingKey(), QString::number(mView));
}

// ---- Properties ---------------------------------------------------------------------------

void Summaries2::SetView(int32_t view)
{
    DebugMod::Proc trace(12202001);
    mView = view;
    ApplyView(view);
    Refresh2(false);
}

void Summaries2::ApplyView(int32_t index)
{
    mView = index;
    ShowView(0, false);
}

QString Summaries2::NutrientId() const
{
    const int32_t row = CurrentRow();
    if (row < 0 || Rows() == 0)
        return QString();
    if (RowCode(row).compare(QStringLiteral("ILIST"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("-2");
    const QString id = CellText(row, 1);
    bool ok = false;
    const double number = id.toDouble(&ok);
    return ok && number < -1 ? QString() : id;
}

QString Summaries2::iname() const
{
    const int32_t row = CurrentRow();
    if (row < 0 || row >= Rows() || RowCode(row).compare(QStringLiteral("ILIST"), Qt::CaseInsensitive) != 0)
        return QString();
    return CellText(row, 8);
}

void Summaries2::Update() { WER::Assert(false, QStringLiteral("SU8899")); }

void Summaries2::UserControl_InitProperties()
{
    ResetViewLayout();
    mView = 0;
    ApplyView(mView);
    Refresh2(false);
}

void Summaries2::UserControl_ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [this, &bag] {
        mViewTopRows.fill(-1);
        ResetViewLayout();
        mView = PropertyBag::Read(bag, kPaneViewProperty, 0).toInt();
        mView = mDB ? StoredView(DefaultView()) : 2;
        SetGridRedraw(true);
        ApplyView(mView);
        Refresh2(false);
    });
}

void Summaries2::UserControl_WriteProperties(QVariantMap& bag) const
{
    PropertyBag::Write(bag, kPaneViewProperty, mView, 0);
}

// ---- Profile ------------------------------------------------------------------------------

void Summaries2::ViewAddToSummaryCmd_Click()
{
    Handle("ViewAddToSummaryCmd_Click", [this] { ChangeProfile(true); });
}

void Summaries2::ViewRemoveFromSummary_Click()
{
    Handle("ViewRemoveFromSummary_Click", [this] { ChangeProfile(false); });
}

// The "N" rows between the current row and the other end of the selection,
// in either direction, join or leave the profile. Removing asks for a
// selection below the first row, and rebuilds the profile view.
void Summaries2::ChangeProfile(bool add)
{
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    const int32_t r1 = std::min(CurrentRow(), RowSel());
    const int32_t r2 = std::max(CurrentRow(), RowSel());
    if (!add && r1 < 1)
        return;
    if (!nuts || r1 < 0)
        return;
    for (int32_t row = r1; row <= r2 && row < Rows(); ++row) {
        if (RowCode(row).compare(QStringLiteral("N"), Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int32_t id = CellText(row, 1).toInt(&ok);
        WER::Assert(ok, QStringLiteral("SU897897"));
        if (ok && nuts->Exists(QString::number(id)))
            nuts->Item(QString::number(id))->ShowInSummaryView = add;
    }
    if (!add)
        Refresh2(true);
}

// ---- Routines nothing calls ----------------------------------------------------------------

void Summaries2::AnalysesUnitButton_Click()
{
    Handle("AnalysesUnitButton_Click", [this] { Refresh2(false); });
}

void Summaries2::RefreshValues() { Refresh2(false); }

QObject* Summaries2::FindFormControl(const QString& name) const
{
    const QWidget* form = window();
    for (QObject* control : form->findChildren<QObject*>()) {
        if (control->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return control;
    }
    return nullptr;
}

QObject* Summaries2::FindDocumentHost(const QString& name) const
{
    QObject* host = FindFormControl(name);
    WER::Assert(host != nullptr, QStringLiteral("PU875-"));
    return host;
}

// ---- Refresh ------------------------------------------------------------------------------

void Summaries2::Refresh2(bool full) { RequestRefresh(full); }

void Summaries2::RequestRefresh(bool full)
{
    if (full)
        mIsFullRefreshPending = true;
    mRefreshTimer->stop();
    mRefreshTimer->setInterval(kPaneRefreshDelayMs);
    mRefreshTimer->start();
}

bool Summaries2::IsRefreshPending() const { return mRefreshTimer->isActive(); }

void Summaries2::RefreshTimer_Timer()
{
    mRefreshTimer->stop();
    if (!mFoodItems)
        return;
    if (mFoodItems->IsRecalculating()) {
        mRefreshTimer->setInterval(250);
        mRefreshTimer->start();
        return;
    }
    // Input handled before the fill starts (the click on a basis tab that
    // asked for it, above all) is in what the fill reads: only input that
    // comes while it runs makes it give way.
    Win32API::IsUserInputPending();
    FillGrid();
    ShowNoIntakeNote();
}

void Summaries2::SetNoIntakeNote(const QString& text)
{
    mNoIntakeNote = text;
    ShowNoIntakeNote();
}

// A document whose answers are not weighed (a diet history) has no intake
// to show: the note stands over the figures instead of a column of zeros,
// whatever view the fill chose.
void Summaries2::ShowNoIntakeNote()
{
    const bool shown = !mNoIntakeNote.isEmpty();
    if (shown)
        ShowNoNRVsMessage(mNoIntakeNote, true);
    else if (mNoIntakeNoteShown)
        ShowNoNRVsMessage(QString(), false);
    // The figures go while the note stands in their place, and come back with the next document's.
    mAnalyses->setVisible(!shown);
    mNoIntakeNoteShown = shown;
}

int32_t Summaries2::TextWidthTwips(const QString& text) const
{
    return static_cast<int32_t>(Twips::FromPixels(QFontMetrics(font()).horizontalAdvance(text)));
}
