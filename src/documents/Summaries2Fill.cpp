// The analysis pane's values.
//
// For now the fill is the least that shows a view: the basis tabs for the
// kind of document, and each nutrient row's value on the chosen basis as text
// in the value column; the ingredient list as the whole of its view and
// under the label view. The stored values by row code, the yielding to user
// input, the tab brackets of a selected analysis and the drawn bars replace
// FillRowValues and FillBasisTabs when the pane's drawing is built.

#include "documents/Summaries2.h"

#include "controls/KVTabStrip.h"
#include "core/DebugMod.h"
#include "data/DBClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QLabel>

void Summaries2::FillGrid()
{
    DebugMod::Proc trace(12201001);
    if (mIsFullRefreshPending) {
        PrepareViewMenus();
        ApplyView(mView);
        mIsFullRefreshPending = false;
    }
    if (!mFoodItems)
        return;
    FillBasisTabs();
    if (mView == kIngredientListView) {
        mIsIngredientListView = true;
        SetGridRedraw(false);
        SetRows(0);
        Grid().SetOutlineBar(0);
        const IListRef list = mFoodItems->IList();
        int32_t index = 0;
        if (list)
            AddIngredientListRows(index, list.get(), 0, 1.0f, true);
        Grid().SetOutlineCol(8);
        AnalysesGrid()->AutoSize(8, 8);
        SetGridRedraw(true);
    } else {
        FillRowValues();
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
        }
    }
}

void Summaries2::FillBasisTabs()
{
    const bool styleOne = mFoodItems->Style() == 1;
    if (styleOne) {
        if (HasBasisTab(QStringLiteral("AvgDay")))
            return;
        mTabs->RemoveAllTabs();
        mTabs->SetTabCaption(0, QStringLiteral("Avg/Day"));
        mTabs->SetTabKey(0, QStringLiteral("AvgDay"));
        mTabs->SetTabCaption(1, QStringLiteral("1MJ"));
        mTabs->SetTabKey(1, QStringLiteral("1MJ"));
        SelectBasisTab(QStringLiteral("AvgDay"));
        ArrangeControls();
        return;
    }
    const bool serves = mFoodItems->IsServes();
    const bool liquid = mFoodItems->IsLiquid();
    if (HasBasisTab(QStringLiteral("100g")) && !HasBasisTab(QStringLiteral("AvgDay")) &&
        HasBasisTab(QStringLiteral("Serve")) == serves && HasBasisTab(QStringLiteral("100ml")) == liquid)
        return;
    const int16_t selected = mTabs->SelectedTab();
    const QString key = selected >= 0 && selected < mTabs->TabCount() ? mTabs->TabKey(selected) : QString();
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
    SelectBasisTab(key);
    ArrangeControls();
}

void Summaries2::FillRowValues()
{
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    for (int32_t row = 0; row < Rows(); ++row) {
        const QString code = RowCode(row);
        if (code.isEmpty() || code.compare(QStringLiteral("ILIST"), Qt::CaseInsensitive) == 0)
            continue;
        const int32_t id = CellText(row, 1).toInt();
        const float value = SourceNutrientValue(mFoodItems, id);
        SetRowData(row, value);
        const int16_t decimals = nuts && nuts->exists2(id) ? nuts->Item2(id)->DecimalPlaces : 1;
        SetCellText(row, 9, CalcFunctions::FormatValueDP(value, QStringLiteral("?"), decimals, -1) + CellText(row, 7));
    }
}
