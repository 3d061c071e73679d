// The recalculation driver: passes over the rows that rebuild the
// document's analysis, and the binding to the document host.
//
// FoodItemsRecalcSchedule says when a background pass runs and when it
// gives way; rows resolved before a stop keep their compositions, so no row
// is resolved twice. Callers that need the result at once run a foreground
// pass, which is never interrupted. No pass runs during an interview.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenAnalysisSteps.h"
#include "controls/DocumentControl.h"
#include "grid/window/DocumentWindowHost.h"
#include "grid/calculation/FoodItemsRecalcPass.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"


namespace {

const QString kNoDocument = QStringLiteral("** No Document **");

}  // namespace

// ---- Starting and stopping -----------------------------------------------------------------

void FooditemsArray::Refresh2(bool recalcAll, bool immediate)
{
    // A waiting pass is dropped before anything else, even when no host is bound. After that an
    // immediate call runs a foreground pass, and otherwise a pass is scheduled only if
    // mIsBackgroundRecalc is set. With neither, forgotten compositions wait for whichever pass
    // comes next.
    RecalcSchedule().Cancel();
    if (!mDocHost)
        return;
    if (recalcAll) {
        // Binding the same host again is not idle: it hands the food and measures lists the
        // database control the host has now.
        BindDocumentHost(mDocHost);
        mItems->ForgetCompositions();
        // The rows' model keeps one composition entry for each grid row, the header included. The
        // message takes the header off both counts, so 11 entries against 12 grid rows read as
        // 10/11.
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
    // The owner counts as busy while its IsLoading property is true; an owner without that
    // property gives an invalid variant, which reads as false.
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
    // Built on first use, so mRecalcTimer must exist before anything asks for the schedule.
    if (!mRecalcSchedule)
        mRecalcSchedule = std::make_unique<FoodItemsRecalcSchedule>(*mRecalcTimer, Win32API::IsUserInputPending);
    return *mRecalcSchedule;
}

void FooditemsArray::RecalcTimer_Timer()
{
    // Clearing the schedule first means that IsScheduled, read after the pass, can only tell of a
    // pass scheduled while this one ran, for instance through the resolver's scheduleAgain hook.
    RecalcSchedule().Cancel();
    RecalcAnalysis(true);
    QString status;
    if (RecalcSchedule().IsScheduled()) {
        // Work remains, so the empty status that would mark the end is not sent; only the
        // development switch reports the stop.
        if (!DevEnvSwitch())
            return;
        status = QStringLiteral("IDE: Recalculating [stopped]...");
    }
    Q_EMIT StatusMsgChanged(status);
}

// ---- One pass --------------------------------------------------------------------------------------

void FooditemsArray::RecalcAnalysis(bool isBackground)
{
    // MustStop is asked again after each longer step and after the first signal, because slots and
    // progress reports can run other code. A pass that stops early sends no AnalysisChanged, so
    // listeners to that signal hear only of completed passes.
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
    // This signal falls between the two groups of steps: listeners see the analysis after
    // BeforeOverrides and can still act on it before Finish.
    Q_EMIT AnalysisChangedA();
    if (RecalcSchedule().MustStop(isBackground))
        return;
    // Fetched again because a slot of the signal above may have given the document another
    // analysis through SetCalculatedAnalysis.
    analysis = CalculatedAnalysis();
    steps.Finish(analysis);
    if (RecalcSchedule().MustStop(isBackground))
        return;
    if (analysis)
        analysis->SetDoctype(doctype);
    // The pass is closed before the signal goes out, so a listener that asks for another
    // recalculation does not do so from within an open one.
    RecalcSchedule().Finished();
    Q_EMIT AnalysisChanged();
    RefreshNutrientColumn();
    ShowRowsInfo(QString());
    QString empty;
    Q_EMIT StatusMsgChanged(empty);
}

bool FooditemsArray::BeginRecalcPass(bool isBackground)
{
    // ScheduleRecalc makes the same test, but an interview can begin between scheduling and the
    // timer's tick, and foreground passes do not go through ScheduleRecalc.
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
    // From here the schedule holds an open pass, so the exit without a host below must call
    // Finished itself.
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
    // The hook asks as a background pass would; whether the current run is one goes to ResolveRows
    // separately. The hooks hold this window by pointer, which suits a pass object used as a
    // temporary in RecalcWithProgress.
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
    // When the rows are not all worked through, the totals are skipped and mWeightBeforeYield
    // keeps the figure of an earlier pass.
    if (!RecalcPass().ResolveRows(mItems->UsedRowCount(), isBackground))
        return;
    RefreshChangedRows();
    if (RecalcSchedule().MustStop(isBackground))
        return;
    RecalcTotals(isBackground);
    // A second redraw is needed for rows marked as changed since the first, as the totals step
    // runs in between.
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
    // The state is remembered so that a grid that was read-only before the redraw is read-only
    // after it too.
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
    // The control stays null without a document, or when the host's database is not a DBCC, and
    // the lists are then given null. The food list may not exist yet; the measures list must.
    DBCC* dbcc = nullptr;
    if (host && host->Doc())
        dbcc = dynamic_cast<DBCC*>(host->DB());
    if (mFoodList)
        mFoodList->SetDatabaseControl(dbcc);
    mMeasuresList->SetDatabaseControl(dbcc);
}

void FooditemsArray::ShowRowsInfo(const QString& message)
{
    // A row that cannot be calculated is named whichever row is current:
    // its cells alone would show only red.
    const QString unresolved = message.isEmpty() ? RowErrors().FirstUnresolved() : QString();
    const bool dayShown = !Grid().ColHidden(FoodItemsModel::kDayCol);
    SetInfoText(FoodItemsTotals::RowsInfoText(Grid().Row(), mItems->UsedRowCount(), dayShown, mDayCount,
                                              dayShown ? Cell(0, FoodItemsModel::kDayCol).trimmed() : QString(),
                                              unresolved.isEmpty() ? message : unresolved),
                !unresolved.isEmpty());
}
