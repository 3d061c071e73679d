// The first food search list's current food: what a host reads of it, the
// status line, the row-change event, clicks and single-click selection, the
// one-row selection, the drag of a food and the template wizard.

#include "foodlists/FoodList.h"

#include "controls/DBCC.h"
#include "foodlists/FoodListRows.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "panes/QuickCreate.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>

#include <algorithm>

namespace {

// Mouse buttons as the grid reports them.
constexpr int32_t kRightButton = 2;

}  // namespace

// ---- what a host reads ----

QString FoodList::foodid() const
{
    if (!mCreatedDocID.isEmpty())
        return mCreatedDocID;
    const GridModel& grid = Grid();
    if (grid.Row() < 1)
        return QString();
    if (IsWizardSelected())
        return QString();
    return grid.TextMatrix(grid.Row(), kColKey);
}

void FoodList::Setfoodid(const QString& id)
{
    (void)id;
    Err::Raise(393, kModule, QStringLiteral("Property cannot be set at run time."));
}

int32_t FoodList::ListIndex() const { return Grid().Row(); }

void FoodList::SetListIndex(int32_t index)
{
    GridModel& grid = Grid();
    index = std::clamp(index, 0, std::max(0, grid.Rows() - 1));
    try {
        grid.SetRow(index);
    } catch (const KvError&) {
        // The grid keeps its current row where it refuses the new one.
    }
}

QString FoodList::FoodName() const
{
    if (!mCreatedDocID.isEmpty()) {
        bool numeric = false;
        const int32_t id = mCreatedDocID.toInt(&numeric);
        WER::Assert(numeric, QStringLiteral("FL473721"));
        return mDBCC ? mDBCC->DocName(id) : QStringLiteral("?");
    }
    const GridModel& grid = Grid();
    return grid.Row() >= 1 && grid.Row() < grid.Rows() ? grid.TextMatrix(grid.Row(), kColName) : QString();
}

void FoodList::SetIsTreeView(bool on)
{
    mTreeView = on;
    SetFilter(mFilter);
    UserControl_Resize();
}

// ---- row changes and the status line ----

void FoodList::Foods_RowColChange()
{
    GridModel& grid = Grid();
    if (FoodListRows::SelectWholeRow(grid))
        return;
    if (grid.Row() >= 1) {
        mRowChosen = true;
        mNewSearchPending = false;
    }
    mCreatedDocID.clear();
    mChosen.reset();
    UpdateStatusLine();
    mRowChangeTimer->stop();
    mRowChangeTimer->start();
}

void FoodList::Foods_AfterSelChange()
{
    GridModel& grid = Grid();
    const int32_t previousEnd = mLastRowSel;
    mLastRowSel = grid.RowSel();
    if (grid.RowSel() == grid.Row())
        return;
    // A drag over the rows moves the current row; no selection keeps
    // several rows.
    if (previousEnd == grid.Row())
        grid.SetRow(grid.RowSel());
    else
        grid.SetRowSel(grid.Row());
}

void FoodList::UpdateStatusLine()
{
    const GridModel& grid = Grid();
    QString text;
    if (!mFilterComplete)
        text = QStringLiteral(" Searching...");
    else if (grid.Row() < 1)
        text = QStringLiteral(" Press Down arrow then Enter to select");
    else if (mMode != 0)
        text = QStringLiteral(" %1 of %2").arg(grid.Row()).arg(grid.Rows() - 1);
    else if (foodid().isEmpty())
        text = QStringLiteral(" Press Enter key to select");
    else
        text = u' ' + grid.TextMatrix(grid.Row(), kColSource);
    mInfo->setText(text);
}

// ---- clicks ----

bool FoodList::RunWizardIfTemplate()
{
    if (!IsWizardSelected())
        return true;
    mCreatedDocID = OpenWizard();
    return !mCreatedDocID.isEmpty();
}

void FoodList::Foods_Click()
{
    mChosen.reset();
    if (mFoods->MouseRow() == 0) {
        SortByHeaderClick();
        return;
    }
    if (!RunWizardIfTemplate())
        return;
    if (IsSingleClickSelect())
        Q_EMIT DblClick();
    else
        Q_EMIT click();
}

void FoodList::Foods_DblClick()
{
    if (mFoods->MouseRow() == 0)
        return;
    if (!RunWizardIfTemplate())
        return;
    Q_EMIT DblClick();
}

void FoodList::Foods_AfterScroll() { FillValues(false); }

// ---- drag ----

void FoodList::Foods_MouseDown(int32_t button) { mRightButtonDown = (button & kRightButton) != 0; }

void FoodList::Foods_MouseMove(int32_t button)
{
    const GridModel& grid = Grid();
    const int32_t row = mFoods->MouseRow();
    if ((button & kRightButton) == 0 || !mRightButtonDown || row < 1 || row != grid.Row())
        return;
    mRightButtonDown = false;
    Handle("Foods_OLEStartDrag", [this] { Foods_OLEStartDrag(); });
}

QMimeData* FoodList::FoodDragData() const
{
    const GridModel& grid = Grid();
    // Without a bound database control there is no database to name: the
    // drop target could not find the food.
    if (!mDBCC || grid.Row() < 1 || grid.Row() >= grid.Rows())
        return nullptr;
    return FoodListRows::FoodDragData(mDBCC->databasepath(), grid.TextMatrix(grid.Row(), kColKey));
}

void FoodList::Foods_OLEStartDrag()
{
    FoodListRows::StartFoodDrag(mFoods, FoodDragData());
}

// ---- the template wizard ----

bool FoodList::IsWizardSelected() const
{
    const GridModel& grid = Grid();
    if (grid.Rows() < 2 || grid.Row() < 1 || grid.Row() >= grid.Rows() || !mDBCC || !mDBCC->DBClass())
        return false;
    const QString key = grid.TextMatrix(grid.Row(), kColKey);
    if (key.trimmed().isEmpty() || GlobalX::IsDataSourceFoodId(key))
        return false;
    const int32_t templatesFolder = mDBCC->templatesfolderid();
    return templatesFolder != -1 && mDBCC->DocFolderID(GlobalX::GetFoodIdPart(key)) == templatesFolder;
}

QString FoodList::OpenWizard()
{
    const GridModel& grid = Grid();
    WER::Assert(grid.Row() > 0, QStringLiteral("FL9284384"));
    WER::Assert(grid.Row() < grid.Rows(), QStringLiteral("FL9284385"));
    if (!IsWizardSelected()) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to open wizard: please select the wizard to open."),
                                     QString(), QString());
        return QString();
    }
    const int32_t templateId = GlobalX::GetFoodIdPart(grid.TextMatrix(grid.Row(), kColKey));
    // A fresh window for every call, so nothing of the last one lingers.
    auto quickCreate = std::make_unique<QuickCreate>(GlobalX::GetParentForm(this));
    const int32_t newId = quickCreate->NewDoc(*mDBCC, templateId, mFilter);
    quickCreate->hide();
    const QString result = newId == -1 ? QString() : QString::number(newId);
    if (!result.isEmpty())
        mCreatedDocID = result;
    return result;
}
