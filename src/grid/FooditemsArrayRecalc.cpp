// The recalculation driver: passes over the rows that rebuild the
// document's analysis, and the binding to the document host.
//
// After an edit a pass runs in the background 200 ms after the last
// scheduling. It gives way as soon as a key press or mouse click waits or a
// newer edit has restarted the timer, and starts again 200 ms later; rows
// resolved before the stop keep their compositions, so no row is resolved
// twice. Callers that need the result at once run a foreground pass, which
// is never interrupted. No pass runs during an interview.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/TimerClass.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "nutrition/DocCalc.h"
#include "controls/DocumentControl.h"
#include "grid/DocumentWindowHost.h"
#include "grid/FoodItemsRecalcPass.h"
#include "grid/FoodSelectionList.h"
#include "grid/MeasuresListBox.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientIds.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"

#include <QLineEdit>
#include <QTimer>

namespace {

constexpr int kRecalcDelayMs = 200;
using CalcFunctions::kUnknown;
constexpr float kDefaultWeight = 100.0f;
constexpr int32_t kMaxRedrawnWithEditing = 4;
const QString kNoDocument = QStringLiteral("** No Document **");

}  // namespace

// ---- Starting and stopping -----------------------------------------------------------------

void FooditemsArray::Refresh2(bool recalcAll, bool immediate)
{
    mRecalcTimer->stop();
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

void FooditemsArray::SetIsBackgroundRecalc(bool value)
{
    if (value == mIsBackgroundRecalc)
        return;
    mIsBackgroundRecalc = value;
    if (value)
        Refresh2(true, false);
}

bool FooditemsArray::IsRecalculating() const
{
    if (mRecalcTimer->isActive() || mIsRecalcPending)
        return true;
    const QObject* owner = parent();
    return owner && owner->property("IsLoading").toBool();
}

void FooditemsArray::CancelRefresh()
{
    mRecalcTimer->stop();
}

void FooditemsArray::ScheduleRecalc()
{
    if (InInterviewMode())
        return;
    mRecalcTimer->stop();
    mRecalcTimer->setInterval(kRecalcDelayMs);
    mRecalcTimer->start();
    mIsRecalcPending = true;
}

bool FooditemsArray::PassMustStop(bool isBackground)
{
    if (!isBackground || !(mRecalcTimer->isActive() || Win32API::IsUserInputPending()))
        return false;
    ScheduleRecalc();
    return true;
}

void FooditemsArray::RecalcTimer_Timer()
{
    mRecalcTimer->stop();
    RecalcAnalysis(true);
    QString status;
    if (mRecalcTimer->isActive()) {
        if (DevEnvSwitch())
            status = QStringLiteral("IDE: Recalculating [stopped]...");
        mRecalcTimer->setInterval(kRecalcDelayMs);
        if (status.isEmpty())
            return;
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
    if (PassMustStop(isBackground))
        return;
    RecalcWithProgress(isBackground);
    if (PassMustStop(isBackground))
        return;

    WER::Assert(windowHost != nullptr, QStringLiteral("FIA9823823"));
    WER::Assert(windowHost && windowHost->Doc(), QStringLiteral("FIA9823822"));
    DocumentClass* doc = windowHost->Doc();
    CompositionRef analysis = CalculatedAnalysis();
    const int16_t doctype = GlobalX::NullToInteger(mDocHost->DataProperty(u"Icon"), 0);
    if (analysis && analysis->Weight() == 0.0f && doctype == 1) {
        analysis->SetNutrients2Unknown(kUnknown);
        analysis->SetWeight(kDefaultWeight);
    }
    // After the sum the steps are the document calculation's, over the open
    // document's values: the analysis shown is the one the document gives
    // once saved.
    DocCalc calc;
    DBCC* db = HostDatabase();
    const bool calculates = db && db->DBClass();
    if (calculates)
        calc.Init(*db->DBClass());
    DocCalc::HeldDocument held = doc->Open().Held(false);
    // Only a recipe's band shows a yield: another kind of document has none.
    if (mStyle != 0)
        held.row.yieldValue = kUnknown;
    if (analysis && calculates) {
        int16_t error = DocCalc::kOK;
        calc.ApplyStepsBeforeOverrides(held, analysis, error);
    }
    if (PassMustStop(isBackground))
        return;
    Q_EMIT AnalysisChangedA();
    if (PassMustStop(isBackground))
        return;

    analysis = CalculatedAnalysis();
    if (analysis && calculates)
        calc.ApplyOverridesAndMoisture(held, analysis);
    FinishDocumentAnalysis(analysis, doc);
    if (PassMustStop(isBackground))
        return;
    if (analysis)
        analysis->SetDoctype(doctype);
    mIsRecalcPending = false;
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
    mRecalcTimer->stop();
    WER::Assert(!InInterviewMode(), QStringLiteral("FIA9898398"));
    if (PassMustStop(isBackground))
        return false;
    WER::Assert(mItems->CompositionCount() == Grid().Rows(),
                QStringLiteral("FIA993111-%1/%2").arg(mItems->CompositionCount() - 1).arg(Grid().Rows() - 1));
    if (isBackground) {
        bool cancel = false;
        Q_EMIT BeforeRecalc(cancel);
        if (PassMustStop(isBackground))
            return false;
    }
    mIsRecalcPending = true;
    if (mDocHost)
        return true;
    SetInfoText(kNoDocument, true);
    QString empty;
    Q_EMIT StatusMsgChanged(empty);
    mIsRecalcPending = false;
    return false;
}

void FooditemsArray::FinishDocumentAnalysis(const CompositionRef& analysis, DocumentClass* doc)
{
    if (!analysis)
        return;
    ApplyLabellingFields(*analysis);
    ::IList& list = *analysis->IList();
    list.ApplyReconstitutedIngredientTransform();
    if (doc)
        list.ApplyGroupingTransform(doc->IngredientGroups());
    list.ApplyAdditiveGroupingTransform();
    list.ApplySingleCompoundIngredientTransform();
}

void FooditemsArray::ApplyLabellingFields(Composition& analysis)
{
    const ::IListRef& list = analysis.IList();
    auto value = [this](const char16_t* name) { return mDocHost->DataProperty(QStringView(name)); };
    int32_t type = GlobalX::NullToLong(value(u"IngredientType"), IList::kNotSet);
    // A stored type that is none of the types is damage: it is reported and
    // taken as not set, and never reaches the list's checks of its types.
    if (type != IList::kNotSet && (type < IList::kAdditive || type > IList::kAdditiveClassEntry)) {
        const DocumentClass* doc = mDocHost->Doc();
        analysis.AddWarning(IList::StoredTypeWarning(type, doc ? doc->DocName() : QString()));
        type = IList::kNotSet;
    }
    list->SetIngredientType(type);
    list->SetDeclarationGroup(GlobalX::NullToEmpty(value(u"DeclarationGroup")));
    // The document keeps the declaration name and additive code under these names.
    list->SetDeclarationName(GlobalX::NullToEmpty(value(u"IlistName")));
    list->SetCompoundIngredientListGE5(GlobalX::NullToEmpty(value(u"IListSubIngredientStatement")).trimmed());
    list->SetCompoundIngredientListLT5(GlobalX::NullToEmpty(value(u"IListSubIngredientStatementLT5")).trimmed());
    list->SetAdditiveClass(GlobalX::NullToEmpty(value(u"AdditiveClassName")));
    list->SetAdditiveCode(GlobalX::NullToEmpty(value(u"IlistAdditiveCodeNumber")));
    list->SetReconstitutionRatio(CalcFunctions::VarToSng(value(u"ReconstitutionRatio")));
    const bool keepsEntries = type == IList::kSimpleIngredient || type == IList::kSubRecipe ||
                              type == IList::kCompoundFromIngredients ||
                              (type == IList::kCompoundFromOverrides && list->CompoundIngredientListGE5().isEmpty());
    if (list->Count() > 0 && !keepsEntries)
        list->ClearIngredients();
    list->FixPropertiesBasedOnIngredientType();
}

// ---- The rows and totals step ------------------------------------------------------------------

FoodItemsRecalcPass FooditemsArray::RecalcPass()
{
    FoodItemsRecalcPass::Hooks hooks;
    hooks.mustStop = [this] { return PassMustStop(true); };
    hooks.status = [this](const QString& text) {
        QString status = text;
        Q_EMIT StatusMsgChanged(status);
    };
    hooks.refreshCell = [this](int32_t row) { RefreshRowNutrientCell(row); };
    return FoodItemsRecalcPass(*mItems, Resolver(), std::move(hooks));
}

void FooditemsArray::RecalcWithProgress(bool isBackground)
{
    WER::Assert(!mRecalcTimer->isActive(), QStringLiteral("FIA989883"));
    if (!RecalcPass().ResolveRows(UsedRowCount(), isBackground))
        return;
    RefreshChangedRows();
    if (PassMustStop(isBackground))
        return;
    RecalcTotals(isBackground);
    UsedRowCount();
    RefreshChangedRows();
    if (PassMustStop(isBackground))
        return;
    ApplyYieldSettings();
}

void FooditemsArray::ApplyYieldSettings()
{
    // The yield itself is a step of the document calculation that follows.
    const CompositionRef analysis = CalculatedAnalysis();
    if (analysis)
        mWeightBeforeYield = analysis->NutrientVal(0, 100.0f, CalcFunctions::kQtyPer100g);
}

void FooditemsArray::RefreshChangedRows()
{
    GridModel& grid = Grid();
    const int32_t used = UsedRowCount();
    int32_t flagged = 0;
    for (int32_t row = 1; row < used && row < mItems->ChangedCount(); ++row)
        if (mItems->IsChanged(row))
            ++flagged;
    const bool editable = vsFlexArrayFunctions::IsEditable(grid);
    if (flagged > kMaxRedrawnWithEditing)
        vsFlexArrayFunctions::SetEditable(grid, false);
    for (int32_t row = 1; row < used && row < mItems->ChangedCount(); ++row) {
        if (!mItems->IsChanged(row))
            continue;
        RefreshRowNutrientCell(row);
        mItems->UnmarkChanged(row);
    }
    mItems->ClearChanged();
    vsFlexArrayFunctions::SetEditable(grid, editable);
    // Rows that were not redrawn keep their shade.
    if (flagged > 0)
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
    const int32_t current = std::max(0, Grid().Row());
    // The count is taken now, not at the last recalculation, and the row
    // being typed on below the last one counts: the line never reads "5 of
    // 4 rows." nor counts rows that were deleted since.
    const int32_t rows = std::max(UsedRowCount() - 1, current);
    // A row that cannot be calculated is named whichever row is current:
    // its cells alone would show only red.
    const QString unresolved = message.isEmpty() ? UnresolvedRowNote() : QString();
    const QString said = unresolved.isEmpty() ? message : unresolved;
    QString text;
    if (Grid().ColHidden(FoodItemsModel::kDayCol))
        text = GlobalX::FormatAt(QStringLiteral("@ of @ rows. @"), current, rows, said);
    else {
        // Rows summed inside one day meet no day heading, and a document
        // without headings is one day: either way the rows span a day.
        const int32_t days = std::max<int32_t>(mDayCount, 1);
        const QString unit = GetHeaderText(FoodItemsModel::kDayCol) + (days == 1 ? QString() : QStringLiteral("s"));
        text = GlobalX::FormatAt(QStringLiteral("@ of @ rows (@ @). @"), current, rows, days, unit, said);
    }
    SetInfoText(text.trimmed(), !unresolved.isEmpty());
}
