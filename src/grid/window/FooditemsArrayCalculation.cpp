// The recalculation as the window drives and shows it: the passes over the
// rows, each row's food resolved, the document's totals and values by basis,
// and the selected nutrient's column.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenAnalysisSteps.h"
#include "grid/calculation/AnalysisBasisValues.h"
#include "grid/calculation/FoodItemsRecalcPass.h"
#include "grid/calculation/IngredientRows.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"
#include "grid/rows/FoodItemsCellMarks.h"
#include "grid/rows/GridPauses.h"
#include "grid/window/DocumentWindowHost.h"
#include "grid/window/FoodItemsGridLook.h"
#include "grid/window/FoodItemsNutrientColumn.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QTreeWidgetItem>

#include <algorithm>
#include <vector>

namespace {

const QString kNoDocument = QStringLiteral("** No Document **");

using CalcFunctions::kUnknown;

}  // namespace

// ==== The recalculation ==========================================================================
// The recalculation driver: passes over the rows that rebuild the
// document's analysis, and the binding to the document host.
//
// FoodItemsRecalcSchedule says when a background pass runs and when it
// gives way; rows resolved before a stop keep their compositions, so no row
// is resolved twice. Callers that need the result at once run a foreground
// pass, which is never interrupted. No pass runs during an interview.

// ---- Starting and stopping -----------------------------------------------------------------

void FooditemsArray::Refresh2(bool recalcAll, bool immediate)
{
    RecalcSchedule().Cancel();
    if (!mDocHost)
        return;
    if (recalcAll) {
        BindDocumentHost(mDocHost);
        mItems->ForgetCompositions();
        WER::Assert(mItems->CompositionCount() == Grid().Rows(),
                    QStringLiteral("FIA9989823111-%1/%2").arg(mItems->CompositionCount() - 1).arg(Grid().Rows() - 1));
    }
    if (immediate)
        RecalcAnalysis(false);
    else if (mIsBackgroundRecalc)
        ScheduleRecalc();
}

bool FooditemsArray::IsRecalculating() const
{
    if (RecalcSchedule().IsScheduled() || RecalcSchedule().IsPending())
        return true;
    const QObject* owner = parent();
    return owner && owner->property("IsLoading").toBool();
}

void FooditemsArray::CancelRefresh() { RecalcSchedule().Cancel(); }

void FooditemsArray::ScheduleRecalc()
{
    if (!InInterviewMode())
        RecalcSchedule().Schedule();
}

FoodItemsRecalcSchedule& FooditemsArray::RecalcSchedule() const
{
    if (!mRecalcSchedule)
        mRecalcSchedule = std::make_unique<FoodItemsRecalcSchedule>(*mRecalcTimer, Win32API::IsUserInputPending);
    return *mRecalcSchedule;
}

void FooditemsArray::RecalcTimer_Timer()
{
    RecalcSchedule().Cancel();
    RecalcAnalysis(true);
    QString status;
    if (RecalcSchedule().IsScheduled()) {
        if (!DevEnvSwitch())
            return;
        status = QStringLiteral("IDE: Recalculating [stopped]...");
    }
    Q_EMIT StatusMsgChanged(status);
}

// ---- One pass --------------------------------------------------------------------------------------

void FooditemsArray::RecalcAnalysis(bool isBackground)
{
    if (!BeginRecalcPass(isBackground))
        return;
    auto* window = dynamic_cast<DocumentWindowHost*>(parent());
    if (!window)
        return;
    DocumentControl* windowHost = window->GetDocumentControl();
    if (RecalcSchedule().MustStop(isBackground))
        return;
    RecalcWithProgress(isBackground);
    if (RecalcSchedule().MustStop(isBackground))
        return;

    WER::Assert(windowHost && windowHost->Doc(), QStringLiteral("FIA9823822"));
    CompositionRef analysis = CalculatedAnalysis();
    const int16_t doctype = GlobalX::NullToInteger(mDocHost->DataProperty(u"Icon"), 0);
    if (analysis)
        OpenAnalysisSteps::MarkEmptyFood(*analysis, doctype);
    DBCC* db = HostDatabase();
    const DocumentClass* named = mDocHost->Doc();
    OpenAnalysisSteps steps(
        db && db->DBClass() ? db->DBClass().get() : nullptr, *windowHost->Doc(),
        [this](QStringView name) { return mDocHost->DataProperty(name); }, named ? named->DocName() : QString(),
        mStyle == 0);
    steps.BeforeOverrides(analysis);
    if (RecalcSchedule().MustStop(isBackground))
        return;
    Q_EMIT AnalysisChangedA();
    if (RecalcSchedule().MustStop(isBackground))
        return;
    analysis = CalculatedAnalysis();
    steps.Finish(analysis);
    if (RecalcSchedule().MustStop(isBackground))
        return;
    if (analysis)
        analysis->SetDoctype(doctype);
    RecalcSchedule().Finished();
    Q_EMIT AnalysisChanged();
    RefreshNutrientColumn();
    ShowRowsInfo(QString());
    QString empty;
    Q_EMIT StatusMsgChanged(empty);
}

bool FooditemsArray::BeginRecalcPass(bool isBackground)
{
    if (InInterviewMode())
        return false;
    RecalcSchedule().Cancel();
    if (RecalcSchedule().MustStop(isBackground))
        return false;
    WER::Assert(mItems->CompositionCount() == Grid().Rows(),
                QStringLiteral("FIA993111-%1/%2").arg(mItems->CompositionCount() - 1).arg(Grid().Rows() - 1));
    if (isBackground) {
        bool cancel = false;
        Q_EMIT BeforeRecalc(cancel);
        if (RecalcSchedule().MustStop(isBackground))
            return false;
    }
    RecalcSchedule().Begin();
    if (mDocHost)
        return true;
    SetInfoText(kNoDocument, true);
    QString empty;
    Q_EMIT StatusMsgChanged(empty);
    RecalcSchedule().Finished();
    return false;
}

// ---- The rows and totals step ------------------------------------------------------------------

FoodItemsRecalcPass FooditemsArray::RecalcPass()
{
    FoodItemsRecalcPass::Hooks hooks;
    hooks.mustStop = [this] { return RecalcSchedule().MustStop(true); };
    hooks.status = [this](const QString& text) {
        QString status = text;
        Q_EMIT StatusMsgChanged(status);
    };
    hooks.refreshCell = [this](int32_t row) { RefreshRowNutrientCell(row); };
    return FoodItemsRecalcPass(*mItems, Resolver(), std::move(hooks));
}

void FooditemsArray::RecalcWithProgress(bool isBackground)
{
    WER::Assert(!RecalcSchedule().IsScheduled(), QStringLiteral("FIA989883"));
    if (!RecalcPass().ResolveRows(mItems->UsedRowCount(), isBackground))
        return;
    RefreshChangedRows();
    if (RecalcSchedule().MustStop(isBackground))
        return;
    RecalcTotals(isBackground);
    RefreshChangedRows();
    if (RecalcSchedule().MustStop(isBackground))
        return;
    // The weight before the yield, which the band's checks read; the yield
    // itself is a step of the document calculation that follows.
    if (const CompositionRef analysis = CalculatedAnalysis())
        mWeightBeforeYield = ServesYield::TotalWeight(analysis);
}

void FooditemsArray::RefreshChangedRows()
{
    GridModel& grid = Grid();
    const FoodItemsRecalcPass::Redraw redraw = FoodItemsRecalcPass::TakeChangedRows(*mItems, mItems->UsedRowCount());
    const bool editable = vsFlexArrayFunctions::IsEditable(grid);
    if (redraw.pauseEditing)
        vsFlexArrayFunctions::SetEditable(grid, false);
    for (const int32_t row : redraw.rows)
        RefreshRowNutrientCell(row);
    vsFlexArrayFunctions::SetEditable(grid, editable);
    // Rows that were not redrawn keep their shade.
    if (!redraw.rows.empty())
        ShadeNutrientColumn(-1);
}

// ---- The document's analysis and the pane links --------------------------------------------------

CompositionRef FooditemsArray::CalculatedAnalysis() const
{
    if (!mDocHost || !mDocHost->Doc())
        return nullptr;
    return mDocHost->Doc()->GetCalculatedAnalysis();
}

void FooditemsArray::SetCalculatedAnalysis(const CompositionRef& analysis)
{
    WER::Assert(mDocHost != nullptr, QStringLiteral("FIA873827"));
    WER::Assert(mDocHost && mDocHost->Doc(), QStringLiteral("FIA378273"));
    mDocHost->Doc()->SetCalculatedAnalysis(analysis);
}

void FooditemsArray::BindDocumentHost(DocumentControl* host)
{
    mDocHost = host;
    DBCC* dbcc = nullptr;
    if (host && host->Doc())
        dbcc = dynamic_cast<DBCC*>(host->DB());
    if (mFoodList)
        mFoodList->SetDatabaseControl(dbcc);
    mMeasuresList->SetDatabaseControl(dbcc);
}

void FooditemsArray::ShowRowsInfo(const QString& message)
{
    // While a refused entry stays open to be put right, the info line keeps
    // its reason: a calculation that ends meanwhile does not replace it.
    if (message.isEmpty() && !mHeldReason.isEmpty() && mEditCtrl && !mEditCtrl->isHidden())
        return;
    // A row that cannot be calculated is named whichever row is current:
    // its cells alone would show only red.
    const QString unresolved = message.isEmpty() ? RowErrors().FirstUnresolved() : QString();
    const bool dayShown = !Grid().ColHidden(FoodItemsModel::kDayCol);
    SetInfoText(FoodItemsTotals::RowsInfoText(Grid().Row(), mItems->UsedRowCount(), dayShown, mDayCount,
                                              dayShown ? Cell(0, FoodItemsModel::kDayCol).trimmed() : QString(),
                                              unresolved.isEmpty() ? message : unresolved, mDaysWithoutFoods),
                !unresolved.isEmpty());
}

// ==== Row food resolution ========================================================================
// Row food resolution as the window shows it: the resolver works each row
// out over the rows and the document's food database; the window gives it
// the food database's answer, gives way to the user's typing, and shows
// what a resolved row shows (its colours, its nutrient cell).

void FooditemsArray::CalcRowAmount(DBCC& db, CompositionRef& c, const QString& name, const QString& key, float amount,
                                   const QString& measure, const QString& freq, QString& newName, QString& newKey,
                                   QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                                   const RetentionFactorProfile* rf, bool isBackground)
{
    db.CalcAmount(c, name, key, amount, measure, QString(), freq, newName, newKey, newMeasureG, mapStatus, errorCode,
                  rf, isBackground, false);
}

FoodItemsResolver& FooditemsArray::Resolver() const
{
    if (mResolver)
        return *mResolver;
    auto* self = const_cast<FooditemsArray*>(this);
    FoodItemsResolver::Hooks hooks;
    hooks.database = [self] { return self->HostDatabase(); };
    hooks.isWebDatabase = [self] { return self->HostDatabase()->DBClass()->IsWebDatabase(); };
    hooks.isCarrow = [self] { return self->HostDatabase()->DBClass()->IsCarrow(QString()); };
    hooks.lookUp = [self](DBCC& db, CompositionRef& c, const FoodItemsResolver::FoodLookup& food,
                          FoodItemsResolver::Resolution& r) {
        self->CalcRowAmount(db, c, food.name, food.key, food.amount, food.measure, food.freq, r.newName, r.newKey,
                            r.newMeasureG, r.mapStatus, r.errorCode, food.retention, food.isBackground);
    };
    hooks.retention = [self](int32_t row) { return self->RetentionFactor(row); };
    hooks.mustGiveWay = [self] { return self->RecalcSchedule().MustGiveWay(); };
    hooks.scheduleAgain = [self] { self->ScheduleRecalc(); };
    hooks.show = [self](int32_t row, const FoodItemsResolver::Outcome& outcome) {
        FoodItemsResolver::MarkRow(self->Grid(), row, outcome);
        if (self->RowErrorCode(row) != outcome.errorCode)
            self->SetRowErrorCode(row, outcome.errorCode);
    };
    hooks.refreshCell = [self](int32_t row) { self->RefreshRowNutrientCell(row); };
    mResolver = std::make_unique<FoodItemsResolver>(*mItems, *mInterview, std::move(hooks));
    return *mResolver;
}

void FooditemsArray::ResolveRowFood(DBCC* db, int32_t row, bool refreshCell, bool isBackground)
{
    if (!InInterviewMode())
        Resolver().Resolve(db, row, refreshCell, isBackground);
}

QVariant FooditemsArray::GetRowNutrientCellText(int32_t row, int32_t nutrientId) const
{
    if (nutrientId == -1)
        WER::FatalError(QStringLiteral("FIA892378732"), true);
    if (nutrientId == -2)
        return Resolver().IngredientLabelText(row);
    return Resolver().FormatRowNutrientValue(row, nutrientId);
}

void FooditemsArray::RefreshRowNutrientCell(int32_t row)
{
    if (row == 0 || mSelectedNutrient < 0)
        return;
    const QString text = GetRowNutrientCellText(row, mSelectedNutrient).toString();
    if (mItems->Text(row, FoodItemsModel::kNutrientCol) != text)
        mItems->SetText(row, FoodItemsModel::kNutrientCol, text);
    FoodItemsCellMarks(Grid()).NutrientFigure(row);
}

bool FooditemsArray::AnyNodeChecked(const QTreeWidgetItem* node)
{
    for (int i = 0; node && i < node->childCount(); ++i) {
        const QTreeWidgetItem* child = node->child(i);
        if (child->checkState(0) == Qt::Checked || AnyNodeChecked(child))
            return true;
    }
    return false;
}

// ==== Totals and values by basis =================================================================
// The document's totals and the analysis values per basis. The sum itself is
// the recalculation pass's; the window keeps what it gives as the document's
// analysis. When the user has selected whole rows the analysis covers those
// rows only.

// ---- Summing the rows -----------------------------------------------------------------------

FoodItemsTotals::Rows FooditemsArray::RowsSummed() const
{
    const GridModel& grid = Grid();
    return FoodItemsTotals::RowsToSum(grid.Rows(), grid.Row(), grid.RowSel(), grid.Col(), grid.ColSel());
}

void FooditemsArray::RecalcTotals(bool isBackground)
{
    const FoodItemsRecalcPass::Totals totals = RecalcPass().SumTotals(RowsSummed(), isBackground);
    mIsSelectedAnalysis = totals.isSelection;
    mDayCount = totals.dayCount;
    mDaysWithoutFoods = totals.daysWithoutFoods;
    if (totals.analysis)
        SetCalculatedAnalysis(totals.analysis);
}

// ---- Values by basis -------------------------------------------------------------------------

AnalysisBasisValues FooditemsArray::BasisValues()
{
    AnalysisBasisValues::Figures figures;
    figures.gramsPerMl = [this] {
        return CalcFunctions::DivideValues(CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeG")),
                                           CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeML")));
    };
    figures.isNumberOfServes = [this] { return IsNumberOfServes(); };
    figures.serveWeight = [this] { return ServeWeight(); };
    figures.numServes = [this] { return NumServes(); };
    figures.nutrients = [this] {
        DBCC* db = HostDatabase();
        return db ? db->Nutrients() : nullptr;
    };
    return AnalysisBasisValues(CalculatedAnalysis(), std::move(figures));
}

double FooditemsArray::NutrientValue(int32_t nutid, const QString& perunit)
{
    return BasisValues().Value(nutid, perunit);
}

int32_t FooditemsArray::NutrientDerivation(int32_t nutid)
{
    const CompositionRef a = CalculatedAnalysis();
    return a ? a->NutrientDerivation(nutid) : Derivation::Missing;
}

IListRef FooditemsArray::IList()
{
    const CompositionRef a = CalculatedAnalysis();
    return a ? a->IList() : nullptr;
}

std::vector<float> FooditemsArray::Nutrients()
{
    if (RecalcSchedule().IsScheduled())
        Refresh2(true, true);
    const CompositionRef a = CalculatedAnalysis();
    if (!a)
        Err::Raise(ErrNo::ObjectNotSet, kModule, QStringLiteral("The document has no analysis."));
    return std::vector<float>(a->Nutrients().begin(), a->Nutrients().end());
}

CompositionRef FooditemsArray::NutrientsC()
{
    if (const CompositionRef a = CalculatedAnalysis())
        return a;
    auto unknown = std::make_shared<Composition>();
    unknown->SetNutrients2Unknown(kUnknown);
    return unknown;
}

// ==== The nutrient column ========================================================================
// The selected nutrient's column: its title, its values filled row by row on
// the nutrient timer, giving way to the user's keys and clicks, and the
// highlighting of the rows that hold a chosen ingredient.

// ---- The nutrient column ----------------------------------------------------------------------------

void FooditemsArray::FillNutrientColumn()
{
    GridModel& grid = Grid();
    DBCC* db = mDocHost ? dynamic_cast<DBCC*>(mDocHost->DB()) : nullptr;
    const bool database = db && db->DBClass();
    const std::shared_ptr<::Nutrients> catalogue = database ? db->Nutrients() : nullptr;
    const FoodItemsNutrientColumn::Heading heading =
        FoodItemsNutrientColumn::HeadingFor(database, catalogue.get(), mSelectedNutrient);
    if (heading.rightAligned)
        grid.SetColAlignment(FoodItemsModel::kNutrientCol, GridModel::kRightCentre);
    mItems->SetText(0, FoodItemsModel::kNutrientCol, heading.title);
    if (mSelectedNutrient == -1)
        return;

    const GridEditingPause paused(grid);
    const auto figure = [this](int32_t row) { return GetRowNutrientCellText(row, mSelectedNutrient).toString(); };
    if (!FoodItemsNutrientColumn::Fill(*mItems, figure, [] { return Win32API::IsUserInputPending(); })) {
        // The user comes first: the next tick starts over from row 1.
        mNutrientTimer->start();
        return;
    }
    ShowColumn(FoodItemsModel::kNutrientCol, true, FoodItemsNutrientColumn::Width(db));
    FitColumns(-1);
}

void FooditemsArray::RefreshNutrientColumn()
{
    if (mSelectedNutrient >= 0)
        FillNutrientColumn();
    else if (FoodItemsNutrientColumn::Hide(Grid()))
        FitColumns(-1);
}

// ---- Ingredient highlighting ----------------------------------------------------------------------------

void FooditemsArray::HighlightIngredient(const QString& name)
{
    const GridEditingPause paused(Grid());
    ShadeNutrientColumn(-1);
    // An empty name holds nothing: the highlighting is cleared.
    const std::vector<int32_t> held = IngredientRows(name).In(*mItems);
    FoodItemsGridLook(Grid()).MarkIngredientRows(*mItems, held, GlobalX::GetBandedRowColor(mGrid, 0),
                                                 GlobalX::GetBandedRowColor(mGrid, 1));
    if (std::none_of(held.begin(), held.end(), [this](int32_t row) { return mGrid->RowIsVisible(row); }))
        mGrid->SetTopRow(GlobalX::NonNegative((held.empty() ? -1 : held.front()) - 6) + 1);
}

// ---- Timers -------------------------------------------------------------------------------------------

void FooditemsArray::NutrientTimer_Timer()
{
    mNutrientTimer->stop();
    if (mSelectedNutrient < 0) {
        ShowColumn(FoodItemsModel::kNutrientCol, false, -1);
        ArrangeControls();
    } else {
        // An interrupted redraw starts the timer again.
        RefreshNutrientColumn();
    }
    int32_t id = mSelectedNutrient;
    Q_EMIT SelectedNutrientChanged(id);
}
