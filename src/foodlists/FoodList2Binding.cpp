// Which database the list reads, which data sources and kinds of entry a
// search covers, the nutrient filter kept for the hosts, the template rows
// that start a new food document, and the host's font.

#include "foodlists/FoodList2.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "panes/QuickCreate.h"
#include "platform/GridView.h"

#include <QEvent>

// Keeps the state that decides what the food list shows and turns mouse clicks on its grid into a
// chosen food. Changes to data sources or status masks schedule a search, while the nutrient
// filter is only stored. SetDataSource drops the database control, so SetDatabaseControl has to
// follow it before template rows can be added or recognised. Template rows carry a document id as
// their key; clicking one runs OpenWizard, and the id of the new document becomes the chosen food
// before the click signal goes out.
void FoodList2::SetDataSource(const QString& name)
{
    mDataSourceName = name;
    mDBCC = nullptr;
    update();
}

void FoodList2::SetDatabaseControl(DBCC* dbcc) { mDBCC = dbcc; }

void FoodList2::Update(QObject* document, bool toDocument)
{
    (void)document;
    (void)toDocument;
    update();
}

void FoodList2::Clear()
{
    // The header keeps its captions: the query layout shows them.
    GridModel& grid = FoodsGrid();
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        for (int32_t col = 0; col < grid.Cols(); ++col)
            grid.SetTextMatrix(row, col, QString());
        grid.SetRowData(row, QVariant());
    }
    CutToHeader();
    CheckCellFonts();
    mSelectionMade = false;
}

void FoodList2::CutToHeader() { FoodsGrid().SetRows(1); }

void FoodList2::ResetDataSources()
{
    // The list restarts with the single entry 0 rather than empty, which is why HasOwnDataSources
    // tests for more than one: after one AddDataSource the size is 2.
    mDataSourceIDs = QVector<int32_t>{0};
    ScheduleSearch(100, true);
}

void FoodList2::AddDataSource(int32_t dataSourceId)
{
    mDataSourceIDs.append(dataSourceId);
    ScheduleSearch(100, true);
}

bool FoodList2::HasOwnDataSources() const { return mDataSourceIDs.size() > 1; }

void FoodList2::SetSearchIncludeStatusSettings(int32_t settings)
{
    mIncludeStatus = settings;
    ScheduleSearch(100, false);
}

void FoodList2::SetSearchExcludeStatusSettings(int32_t settings)
{
    mExcludeStatus = settings;
    ScheduleSearch(100, false);
}

bool FoodList2::IsKindShown(int32_t status) const
{
    // An include mask of 0 lets every kind in, and exclusion wins over inclusion. With include 6
    // and exclude 4, status 2 is shown and status 6 is hidden; status 0 is shown only while the
    // include mask is 0.
    return ((status & mIncludeStatus) != 0 || mIncludeStatus == 0) && (status & mExcludeStatus) == 0;
}

void FoodList2::SetNutrientFilter(const QVector<int32_t>& nlist, const QVector<float>& firstValues,
                                  const QVector<float>& secondValues)
{
    mNutrientFilterIds = nlist;
    mNutrientFilterFirstValues = firstValues;
    mNutrientFilterSecondValues = secondValues;
    mNutrientFilterOn = true;
}

void FoodList2::ClearNutrientFilter()
{
    // Each array is left with one zero element, not empty, so their size can't tell whether a
    // filter is set; mNutrientFilterOn does.
    mNutrientFilterIds = QVector<int32_t>(1);
    mNutrientFilterFirstValues = QVector<float>(1);
    mNutrientFilterSecondValues = QVector<float>(1);
    mNutrientFilterOn = false;
}

void FoodList2::SetisShadow(bool on)
{
    mShadow = on;
    LayoutControls();
}

bool FoodList2::IsWizardSelected() const
{
    const GridModel& grid = FoodsGrid();
    if (grid.Rows() < 2)
        return false;
    return IsWizardSelected0(grid.Row());
}

bool FoodList2::IsWizardSelected0(int32_t row) const
{
    const GridModel& grid = FoodsGrid();
    // Row 0 is the header, so it never counts as a wizard.
    if (row < 1 || row >= grid.Rows() || !mDBCC || !mDBCC->DBClass())
        return false;
    const QString key = grid.TextMatrix(row, kColKey);
    if (key.isEmpty() || GlobalX::IsDataSourceFoodId(key))
        return false;
    const int32_t templatesFolder = mDBCC->templatesfolderid();
    // A folder id of -1 means no templates folder, and then no row is a wizard.
    return templatesFolder != -1 && mDBCC->DocFolderID(GlobalX::GetFoodIdPart(key)) == templatesFolder;
}

QString FoodList2::OpenWizard()
{
    const GridModel& grid = FoodsGrid();
    WER::Assert(grid.Row() > 0, QStringLiteral("FL9284384"));
    WER::Assert(grid.Row() < grid.Rows(), QStringLiteral("FL9284385"));
    const QString key = grid.TextMatrix(grid.Row(), kColKey);
    if (!IsWizardSelected()) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to open wizard: please select the wizard to open."),
                                     QString(), QString());
        return QString();
    }
    // A fresh window for every call, so nothing of the last one lingers.
    auto quickCreate = std::make_unique<QuickCreate>(GlobalX::GetParentForm(this));
    const int32_t newId = quickCreate->NewDoc(*mDBCC, GlobalX::GetFoodIdPart(key), mFilter);
    // An empty result stands for "no document made"; both click handlers stop on it without
    // emitting a signal.
    const QString result = newId == -1 ? QString() : QString::number(newId);
    if (!result.isEmpty())
        mChosenFoodID = result;
    quickCreate->hide();
    return result;
}

void FoodList2::AddTemplateRow(int32_t row, int32_t templateId)
{
    WER::Assert(mDBCC && mDBCC->DocExists(templateId), QStringLiteral("FL7378723"));
    GridModel& grid = FoodsGrid();
    // Passing the current row count as the row appends: with 3 rows, row 3 grows the grid to 4.
    if (row >= grid.Rows())
        grid.SetRows(row + 1);
    grid.SetTextMatrix(row, kColName, QStringLiteral("New ") + mDBCC->DocName(templateId) + QStringLiteral("..."));
    grid.SetTextMatrix(row, kColSource, QString());
    grid.SetTextMatrix(row, kColKey, QString::number(templateId));
    grid.SetRowData(row, kRowFood);
}

void FoodList2::AppendTemplateRows()
{
    const TextDictionary templates = mDBCC->GetTemplates(1);
    // The row count is read again for each key, so every template lands below the one before.
    for (const QString& key : templates.Keys())
        AddTemplateRow(FoodsGrid().Rows(), key.toInt());
}

void FoodList2::Foods_Click()
{
    mChosenComposition.reset();
    const GridModel& grid = FoodsGrid();
    const int32_t row = mFoods->MouseRow();
    if (row == 0) {
        SortByClickedColumn();
        return;
    }
    // While the list is partial, its last row is not a food but the request to show everything, so
    // it must be caught before the wizard test.
    if (row == grid.Rows() - 1 && mListIsPartial) {
        mShowAllRequested = true;
        ScheduleSearch(1, false);
        return;
    }
    if (IsWizardSelected()) {
        mChosenFoodID = OpenWizard();
        if (mChosenFoodID.isEmpty())
            return;
    }
    if (IsSingleClickSelect())
        Q_EMIT DblClick();
    else
        Q_EMIT Click();
}

void FoodList2::Foods_DblClick()
{
    const int32_t row = mFoods->MouseRow();
    // Ignores the header and any double click whose row under the mouse is not the grid's current
    // one, since OpenWizard works on the current row.
    if (row <= 0 || row != FoodsGrid().Row())
        return;
    if (IsWizardSelected()) {
        mChosenFoodID = OpenWizard();
        if (mChosenFoodID.isEmpty())
            return;
    }
    Q_EMIT DblClick();
}

void FoodList2::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName != QLatin1String("Font"))
        return;
    const QFont ambient = font();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        GlobalX::ApplyFont(child, &ambient);
    mFoods->SetFontName(ambient.family());
    mFoods->SetFontSize(ambient.pointSizeF());
    GridModel& grid = FoodsGrid();
    // An empty grid would give a last row or column of -1, so the cell range is set only when both
    // counts are positive.
    if (grid.Rows() > 0 && grid.Cols() > 0) {
        grid.SetCell(GridModel::CellProperty::FontName, 0, 0, grid.Rows() - 1, grid.Cols() - 1, ambient.family());
        grid.SetCell(GridModel::CellProperty::FontSize, 0, 0, grid.Rows() - 1, grid.Cols() - 1, ambient.pointSizeF());
    }
}
