// The analysis pane's values: the basis tabs for the kind of document, each
// row's stored value by its code, and the ingredient list as the whole of
// its view or under the label view.
//
// The fill runs from the refresh timer and gives way to the user: after the
// full rebuild, after the tabs and after every row it looks for a waiting key
// press or mouse click, and when there is one it asks for another refresh and
// returns. The next fill starts again from the top; rows already done are
// simply computed again.

#include "panes/Summaries2.h"

#include "controls/KVTabStrip.h"
#include "core/DebugMod.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QTabBar>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

using CalcFunctions::AddValues;
using CalcFunctions::DivideValues;
using CalcFunctions::IsUnknown;
using CalcFunctions::kUnknown;
using CalcFunctions::MultiplyValues;
using CalcFunctions::SubtractValues;

const QString kMessage = QStringLiteral("Click a nutrient to view more information.");

// Raised around the fill's own tab selections, lowered however they end.
class DepthGuard
{
public:
    explicit DepthGuard(int16_t& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int16_t& m_depth;
};

// A member of the source that may fail to answer: a failure reads as the
// fallback and the fill goes on.
template <typename Read, typename T>
T Tolerant(Read read, T fallback)
{
    try {
        return read();
    } catch (...) {
        return fallback;
    }
}

}  // namespace

void Summaries2::FillGrid()
{
    DebugMod::Proc trace(12201001);
    mIsFillIncomplete = false;
    if (mFoodItems)
        WER::Assert(!mFoodItems->IsRecalculating(), QStringLiteral("SU827383748"));
    if (mTabSelectDepth > 0)
        return;
    if (mNoNRVsMessage->isVisible())
        mNoNRVsMessage->raise();
    else
        mAnalyses->raise();

    if (mIsFullRefreshPending) {
        PrepareViewMenus();
        ApplyView(mView);
        if (InputWaiting(true))
            return;
        mIsFullRefreshPending = false;
    }
    if (!mFoodItems)
        return;

    FillBasisTabs();
    if (InputWaiting(false))
        return;

    if (mView == kIngredientListView) {
        mIsIngredientListView = true;
        SetRows(0);
        SetGridRedraw(false);
        const IListRef list = mFoodItems->IList();
        if (list) {
            Grid().SetOutlineBar(0);
            int32_t index = 0;
            AddIngredientListRows(index, list.get(), 0, 1.0f, true);
        }
        mAnalyses->AutoSize(8, 8);
        Grid().SetOutlineCol(8);
        const int32_t gridWidth = mAnalyses->Width();
        GridModel& grid = Grid();
        grid.SetColWidth(8, std::max(0, std::min(grid.ColWidth(8), gridWidth - 900)));
        if (gridWidth - grid.ColWidth(8) < 500)
            grid.SetColWidth(8, std::max(0, gridWidth - 500));
        SetGridRedraw(true);
    } else {
        const std::shared_ptr<Nutrients> nuts = GetNutrients();
        const int32_t rows = Rows();
        for (int32_t row = 0; row < rows; ++row) {
            const QString code = RowCode(row).toUpper();
            if (!code.isEmpty()) {
                const QVariant stored = StoredValue(row, code, CellText(row, 1).toInt(), nuts);
                if (stored.isValid())
                    SetRowData(row, stored);
            }
            if (InputWaiting(false))
                return;
        }
        SetGridRedraw(true);
        // The value cells are drawn from the rows' data, which the grid does
        // not watch: the new values are painted now, not at the next repaint.
        mAnalyses->Refresh();
        if (mIsLabelView) {
            mIsIngredientListView = false;
            SetRows(mViewRowCount);
            AddHeadingRow(Rows(), QStringLiteral("Ingredients"));
            SetGridRedraw(false);
            const IListRef list = mFoodItems->IList();
            if (list) {
                mByNutrientId = 0;
                int32_t index = 0;
                AddIngredientListRows(index, list.get(), 0, 1.0f, false);
            }
            SetGridRedraw(true);
            ArrangeControls();
        }
    }
    if (mMsg->text() != kMessage)
        mMsg->setText(kMessage);
}

// Waiting input stops the fill: a refresh is asked for (a full one while the
// full rebuild is still due) and the fill is marked incomplete.
bool Summaries2::InputWaiting(bool full)
{
    if (!Win32API::IsUserInputPending())
        return false;
    mIsFillIncomplete = true;
    RequestRefresh(full);
    return true;
}

// The tabs of the bases the kind of document has; the selected basis stays
// selected by its key while it exists. Captions are bracketed exactly while
// the analysis covers a selection of the food items.
void Summaries2::FillBasisTabs()
{
    const bool liquid = mFoodItems->IsLiquid();
    const bool serves = mFoodItems->IsServes();
    const int32_t style = Tolerant([this] { return mFoodItems->Style(); }, 0);
    const bool hasServe = HasBasisTab(QStringLiteral("Serve"));
    const bool hasAvgDay = HasBasisTab(QStringLiteral("AvgDay"));
    const bool has100ml = HasBasisTab(QStringLiteral("100ml"));
    const bool has100g = HasBasisTab(QStringLiteral("100g"));
    if (style == 1) {
        if (!hasAvgDay) {
            mTabs->RemoveAllTabs();
            mTabs->SetTabCaption(0, QStringLiteral("Avg/Day"));
            mTabs->SetTabKey(0, QStringLiteral("AvgDay"));
            mTabs->SetTabCaption(1, QStringLiteral("1MJ"));
            mTabs->SetTabKey(1, QStringLiteral("1MJ"));
            {
                DepthGuard depth(mTabSelectDepth);
                mTabs->SetSelectedTab(0);
            }
            // The room under the tabs follows them.
            ArrangeControls();
        }
    } else if (style == 0) {
        if (!(has100g && !hasAvgDay && hasServe == serves && has100ml == liquid)) {
            const int16_t selected = mTabs->SelectedTab();
            const QString key =
                selected >= 0 && selected < mTabs->TabCount() ? mTabs->TabKey(selected) : QString();
            mTabs->RemoveAllTabs();
            QStringList keys;
            if (serves)
                keys << QStringLiteral("Serve");
            keys << QStringLiteral("100g");
            if (liquid)
                keys << QStringLiteral("100ml");
            keys << QStringLiteral("1MJ") << QStringLiteral("Total");
            for (int16_t i = 0; i < keys.size(); ++i) {
                mTabs->SetTabCaption(i, keys[i]);
                mTabs->SetTabKey(i, keys[i]);
            }
            {
                DepthGuard depth(mTabSelectDepth);
                SelectBasisTab(key);
            }
            ArrangeControls();
        }
    } else {
        WER::Assert(false, QStringLiteral("SUMM827387"));
    }

    const bool selection = Tolerant([this] { return mFoodItems->IsSelectedAnalysis(); }, false);
    for (int16_t i = 0; i < mTabs->TabCount(); ++i) {
        QString caption = mTabs->TabCaption(i);
        if (caption.startsWith(QLatin1Char('(')))
            caption = caption.mid(1, caption.size() - 2);
        const QString shown = selection ? QStringLiteral("(") + caption + QStringLiteral(")") : caption;
        mTabs->SetTabCaption(i, shown);
        mTabs->Tabs()->setTabToolTip(i, BasisInWords(mTabs->TabKey(i), selection));
    }
}

namespace {

// A short text the pane shows and the words it stands for.
struct ShortText {
    const char* shown;
    const char* words;
};

template <size_t N>
QString WordsOf(const ShortText (&table)[N], const QString& shown)
{
    for (const ShortText& entry : table)
        if (shown.trimmed().compare(QLatin1String(entry.shown), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.words);
    return QString();
}

}  // namespace

QString Summaries2::EnergyRequirementInWords(const QString& shown)
{
    static const ShortText kNames[] = {
        {"EER", "Estimated energy requirement, at the weight entered"},
        {"EERM", "Estimated energy requirement, at the weight entered"},
        {"DEER", "Estimated energy requirement at the desirable weight, the weight that gives a BMI of 22"},
    };
    return WordsOf(kNames, shown);
}

// A basis tab's tooltip: what its short caption stands for, and over which rows.
QString Summaries2::BasisInWords(const QString& key, bool selection)
{
    static const ShortText kBases[] = {
        {"Serve", "Per serve"},
        {"100g", "Per 100 g"},
        {"100ml", "Per 100 ml"},
        {"1MJ", "Per megajoule of energy"},
        {"AvgDay", "Average per day"},
    };
    if (key.compare(QLatin1String("Total"), Qt::CaseInsensitive) == 0)
        return selection ? QStringLiteral("Total of the selected rows") : QStringLiteral("Total of all the rows");
    const QString found = WordsOf(kBases, key);
    const QString words = found.isEmpty() ? key : found;
    return selection ? words + QStringLiteral(", of the selected rows") : words;
}

// The value a row keeps by its code (upper case): an invalid variant where
// nothing is written.
QVariant Summaries2::StoredValue(int32_t row, const QString& code, int32_t id, const std::shared_ptr<Nutrients>& nuts)
{
    if (code == QLatin1String("D") || code == QLatin1String("ILIST") || code == QLatin1String("AMDR"))
        return {};
    if (code == QLatin1String("AEERM")) {
        WER::FatalError(QStringLiteral("SU98988493"), true);
        return {};
    }
    if (code == QLatin1String("ADEER")) {
        WER::FatalError(QStringLiteral("SU98988322"), true);
        return {};
    }

    ReferenceValuesSource* refs = mRdis;
    const auto ref = [refs](auto read) { return refs ? read(refs) : kUnknown; };
    const auto energy = [&] {
        const NutrientRef entry = nuts ? nuts->DefaultEnergyForDB() : nullptr;
        return entry ? SourceNutrientValue(mFoodItems, entry->ID) : kUnknown;
    };
    const auto entryValue = [&](float nutrient::*member) {
        const NutrientRef entry = nuts ? (nuts->exists2(id) ? nuts->Item2(id) : nullptr) : nullptr;
        return entry ? (*entry).*member : kUnknown;
    };
    const float v = SourceNutrientValue(mFoodItems, id);

    if (code == QLatin1String("N") || code == QLatin1String("SDT"))
        return v;
    if (code == QLatin1String("BN"))
        return DivideValues(v, 100.0f);
    if (code == QLatin1String("RDI"))
        return DivideValues(v, ref([id](auto* r) { return r->rdi(id); }));
    if (code == QLatin1String("EAR"))
        return DivideValues(v, ref([id](auto* r) { return r->EAR(id); }));
    if (code == QLatin1String("AI"))
        return DivideValues(v, ref([id](auto* r) { return r->AI(id); }));
    if (code == QLatin1String("UL"))
        return DivideValues(v, ref([id](auto* r) { return r->ul(id); }));
    if (code == QLatin1String("SDTMIN"))
        return DivideValues(v, ref([id](auto* r) { return r->SDTMin(id); }));
    if (code == QLatin1String("SDTMAX"))
        return DivideValues(v, ref([id](auto* r) { return r->SDTMax(id); }));
    if (code == QLatin1String("NRV")) {
        float r = ref([id](auto* s) { return s->rdi(id); });
        if (IsUnknown(r))
            r = ref([id](auto* s) { return s->AI(id); });
        return DivideValues(v, r);
    }
    if (code == QLatin1String("ARDI") || code == QLatin1String("ADI")) {
        const float rdi = ref([id](auto* r) { return r->rdi(id); });
        const float energyRdi = ref([](auto* r) { return r->rdi(1); });
        const float a = refs ? DivideValues(MultiplyValues(v, energyRdi), SourceNutrientValue(mFoodItems, 1)) : kUnknown;
        return DivideValues(a, rdi);
    }
    if (code == QLatin1String("ANRV") || code == QLatin1String("ASDT")) {
        if (!refs)
            return kUnknown;
        return MultiplyValues(v, DivideValues(refs->DEER(), energy()));
    }
    if (code == QLatin1String("DI") || code == QLatin1String("REFRDI")) {
        const float r = entryValue(code == QLatin1String("DI") ? &nutrient::AnzfaDI : &nutrient::AnzfaRDI);
        if (IsUnknown(r))
            return QStringLiteral("");
        return DivideValues(v, r);
    }
    if (code == QLatin1String("GOAL"))
        return GoalPosition(v, id);
    if (code == QLatin1String("BGMIN"))
        return DivideValues(v, mGoals ? mGoals->MinGoal(id) : kUnknown);
    if (code == QLatin1String("BGMAX"))
        return DivideValues(v, mGoals ? mGoals->MaxGoal(id) : kUnknown);
    if (code == QLatin1String("EERM"))
        return DivideValues(energy(), ref([](auto* r) { return r->EERM(); }));
    if (code == QLatin1String("EER")) {
        if (refs)
            SetCellText(row, 8, refs->IsEERM() ? QStringLiteral("EERM") : QStringLiteral("DEER"));
        return DivideValues(energy(), ref([](auto* r) { return r->EER(); }));
    }
    if (code == QLatin1String("DEER"))
        return DivideValues(energy(), ref([](auto* r) { return r->DEER(); }));
    WER::Assert(false, QStringLiteral("SU6876-") + code);
    return {};
}

// Where a value stands against the goals: the minimum at 1.0, the midpoint
// between the goals at 1.5, the maximum at 2.0; below the midpoint the ratio
// to the minimum, at most 1.5. It needs both goals.
float Summaries2::GoalPosition(float value, int32_t id) const
{
    if (IsUnknown(value))
        return kUnknown;
    const float min = mGoals ? mGoals->MinGoal(id) : kUnknown;
    const float max = mGoals ? mGoals->MaxGoal(id) : kUnknown;
    if (IsUnknown(min))
        return DivideValues(value, min);
    if (IsUnknown(max))
        return DivideValues(value, max);
    const float mid = DivideValues(AddValues(min, max), 2.0f);
    if (value < mid)
        return std::min(DivideValues(value, min), 1.5f);
    return AddValues(1.5f, MultiplyValues(DivideValues(SubtractValues(value, mid), SubtractValues(max, mid)), 0.5f));
}
