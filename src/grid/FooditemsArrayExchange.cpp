// Loading the rows and settings from the document and storing them back; the
// column widths and names values.

#include "grid/FooditemsArray.h"

#include "grid/InterviewPrompt.h"

#include "controls/DBCC.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalConstants.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ScopedCount.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "docmodel/FoodRowText.h"
#include "controls/DocumentControl.h"
#include "grid/FoodItemsColumnLayout.h"
#include "grid/FoodItemsStoredValues.h"
#include "grid/GridEditingPause.h"
#include "grid/GridUndoRedo.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/RetentionFactorsDlg.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

using GlobalX::SameText;

// Element 0 of a Foods value written in the older layout.
const QString kLegacyLayout = QStringLiteral("1");
constexpr int32_t kSpareRows = 50;
constexpr int32_t kRowHeaderWidth = 200;
constexpr int32_t kRestoredNutrientWidth = 550;

// A document value, Null when the host has no such value.
QVariant Value(DocumentControl& host, const char16_t* name) { return host.DataProperty(QStringView(name)); }

}  // namespace

void FooditemsArray::Update(QObject* host, bool toDocument, bool endEdit)
{
    auto* docHost = qobject_cast<DocumentControl*>(host);
    if (!docHost)
        Err::Raise(ErrNo::ObjectNotSet, kModule, QStringLiteral("The food items are not bound to a document."));
    if (toDocument)
        StoreIntoDocument(*docHost, endEdit);
    else
        LoadFromDocument(*docHost);
}

void FooditemsArray::StoreIntoDocument(DocumentControl& host, bool endEdit)
{
    if (endEdit) {
        bool leaving = false;
        EndCellEdit(leaving);
    }
    StoreRowsInto(host);
    host.SetDataProperty(QStringLiteral("FoodGridColWidths"), GetColumnWidthsValue());
    host.SetDataProperty(QStringLiteral("FoodGridColNames"), GetColumnNamesValue());
    host.SetDataProperty(QStringLiteral("RecallPass"), QVariant::fromValue<int16_t>(static_cast<int16_t>(mInterview->SignedPass())));
    // The band's text as it stands is the document's serves and yield.
    mBand->TakeText();
    if (host.Doc())
        host.Doc()->Open().StoreServesAndYield();
    StartPromptTimer();
    // The recovery copy is no save: the rows stay changed against the
    // database, and undone back to its rows they are unchanged again.
    if (host.IsStoringRecoveryCopy())
        return;
    mDirty = false;
    UndoRedo().MarkUnchanged(StoredRowsForm());
}

void FooditemsArray::LoadFromDocument(DocumentControl& host)
{
    BindRowsToDocument(host);
    // A document that is no interview shows no prompt of the one before it.
    if (mPrompt && !InInterviewMode())
        mPrompt->hide();
    DocumentClass* doc = host.Doc();
    const int16_t icon = GlobalX::NullToInteger(Value(host, u"Icon"), 0);
    if (doc && !doc->GetCalculatedAnalysis()) {
        auto empty = std::make_shared<Composition>();
        empty->SetDoctype(icon);
        doc->SetCalculatedAnalysis(empty);
    }
    mRecalcTimer->stop();
    if (doc && doc->GetCalculatedAnalysis())
        doc->GetCalculatedAnalysis()->SetNutrients2Unknown(CalcFunctions::kUnknown);

    GridModel& grid = Grid();
    {
        const GridEditingPause paused(grid);
        const FoodItemsStoredValues stored =
            FoodItemsStoredValues::Read([&host](QStringView name) { return host.DataProperty(name); });
        FillGridFromFoods(stored.foods);
        WER::Assert(mItems->CompositionCount() == grid.Rows(),
                    QStringLiteral("FIA9989823111-%1/%2").arg(mItems->CompositionCount() - 1).arg(grid.Rows() - 1));
        ApplyColumnWidths(stored.widths);
        ApplyColumnNames(stored.names);
        if (auto* dbcc = dynamic_cast<DBCC*>(doc ? host.DB() : nullptr);
            dbcc && dbcc->DBClass() && dbcc->DBClass()->IsPostInterviewProcessingDatabase())
            FitColumnsToContents();
        mInterview->SetSignedPass(stored.pass);
        mGrid->Refresh();
    }
    UndoRedo().Clear();

    LoadServesAndYield(host);

    ShowRowsInfo(QString());
    if (doc) {
        auto analysis = std::make_shared<Composition>();
        analysis->SetDoctype(icon);
        doc->SetCalculatedAnalysis(analysis);
    }
    if (QAction* item = MenuItem(QStringLiteral("SetAsCompoundIngredForFoodLabel"))) {
        const int32_t row = grid.Row();
        item->setChecked(row > 0 && row < grid.Rows() && SameText(Cell(row, FoodItemsModel::kCompoundCol), QStringLiteral("TRUE")));
    }
    if (InInterviewMode()) {
        QApplication::clipboard()->clear();
        // The template's columns give way to the interview's, at the stored pass.
        PlaceInterviewCursor();
    } else {
        // Every document opens at its first row, the cursor there, whatever
        // the rows of the one before left the view scrolled to.
        ShowRowsAtCursor();
    }
    mDirty = false;
    UndoRedo().MarkUnchanged(StoredRowsForm());
}

bool FooditemsArray::Dirty()
{
    EndCellEditLeaving();
    return mDirty;
}

void FooditemsArray::SetDirty(bool dirty)
{
    mDirty = dirty;
}

// The serves and yield boxes show the document's values; their change
// handlers keep still.
void FooditemsArray::LoadServesAndYield(DocumentControl& host)
{
    const ScopedCount suppress(mSuppressCount);
    OpenDocument* open = host.Doc() ? &host.Doc()->Open() : nullptr;
    if (open)
        open->LoadServesAndYield();
    const OpenDocument::Serves serves = open ? open->ServesValue() : OpenDocument::Serves();
    const OpenDocument::Yield yield = open ? open->YieldValue() : OpenDocument::Yield();
    mBand->ShowValues(serves, yield);
}

void FooditemsArray::FillGridFromFoods(const QStringList& foods)
{
    GridModel& grid = Grid();
    {
        const GridEditingPause paused(grid, isVisible());
        const ScopedCount suppress(mSuppressCount);
        const int32_t upper = static_cast<int32_t>(foods.size()) - 1;
        mItems->Load(foods, kSpareRows);
        ShadeNutrientColumn(-1);
        for (int32_t col = 0; col < FoodItemsModel::kColumnCount; ++col) {
            const QString header = GetHeaderText(col);
            if (header.isEmpty() || header.startsWith(QLatin1Char('[')))
                SetHeaderText(col, col == FoodItemsModel::kNoteCol && GlobalX::IsNoteColumnHidden() ? QString()
                                                                                    : DefaultColumnCaption(col));
        }
        for (int32_t row = 1; row < upper; ++row) {
            ClearFoodCellPicture(row);
            grid.SetCell(GridModel::CellProperty::FontBold, row, FoodItemsModel::kFoodCol, -1, -1,
                         Cell(row, FoodItemsModel::kCompoundCol) == QLatin1String("TRUE"));
        }
        mItems->NormaliseDayMealRows();
        UpdateTree(1, grid.Rows() - 1);
        grid.Outline(-1);

        if (foods[0] == kLegacyLayout)
            mItems->ConvertOldLayout(upper, DefaultColumnCaption(FoodItemsModel::kQuantityCol));

        const int32_t cursorCol = InInterviewMode() && !grid.ColHidden(FoodItemsModel::kDescriptionCol)
                                      ? FoodItemsModel::kDescriptionCol
                                      : vsFlexArrayFunctions::FirstVisibleCol(grid);
        if (grid.Rows() > 1)
            grid.Select(1, cursorCol, 1, cursorCol);
        mItems->ForgetCompositions();
        SetHeaderText(FoodItemsModel::kNutrientCol, QString());
    }
    FollowCurrentRowInRetentionWindow();
}

void FooditemsArray::FollowCurrentRowInRetentionWindow()
{
    auto* window = qobject_cast<RetentionFactorsDlg*>(mRFDlg);
    if (!window)
        return;
    const int32_t row = Grid().Row();
    const QString key = mItems->FoodKey(row);
    WER::Assert(!key.isEmpty(), QStringLiteral("FIA82738273"));
    window->SetRetentionFactorID(RetentionFactorID(row));
    window->SetScrollBarMax(static_cast<int16_t>(mItems->UsedRowCount() - 1));
    window->SetScrollbarValue(static_cast<int16_t>(row));
    QString title;
    if (mDocHost && mDocHost->Doc())
        if (auto* dbcc = dynamic_cast<DBCC*>(mDocHost->DB()); dbcc && dbcc->DBClass())
            title = dbcc->DBClass()->FoodNameFromId(key, false);
    window->SetTitle(title);
}

QVariant FooditemsArray::GetColumnWidthsValue() const
{
    std::vector<FoodItemsColumnLayout::Column> columns;
    for (int32_t col = 0; col <= FoodItemsModel::kNoteCol; ++col)
        columns.push_back({GivenColWidth(col), Grid().ColHidden(col)});
    return FoodItemsColumnLayout::WidthsValue(columns);
}

QStringList FooditemsArray::StoredRowsForm() const { return FoodItemsStoredValues::RowsForm(*mItems); }

QVariant FooditemsArray::GetColumnNamesValue() const
{
    QStringList titles;
    for (int32_t col = 0; col <= FoodItemsModel::kNoteCol; ++col)
        titles.append(ColHeader(col));
    return FoodItemsColumnLayout::NamesValue(titles);
}

void FooditemsArray::ApplyColumnWidths(const QVariant& value)
{
    GridModel& grid = Grid();
    ShowColumn(0, true, kRowHeaderWidth);
    int32_t nutrientWidth = kRestoredNutrientWidth;
    if (mDocHost && mDocHost->Doc())
        if (auto* dbcc = dynamic_cast<DBCC*>(mDocHost->DB()); dbcc && dbcc->DBClass())
            nutrientWidth = dbcc->GetUserSettingLong(QStringLiteral("FIA"), QStringLiteral("NutCol"),
                                                     kRestoredNutrientWidth);
    ShowColumn(FoodItemsModel::kNutrientCol, true, nutrientWidth);
    WER::Assert(grid.Cols() == FoodItemsModel::kColumnCount, QStringLiteral("FIA9232983"));
    const std::vector<FoodItemsColumnLayout::Column> columns =
        FoodItemsColumnLayout::StoredColumns(value, InInterviewMode());
    for (int32_t col = 1; col <= FoodItemsModel::kFreqCol; ++col) {
        grid.SetColWidth(col, columns[static_cast<size_t>(col)].width);
        grid.SetColHidden(col, columns[static_cast<size_t>(col)].hidden);
    }
    grid.SetColHidden(FoodItemsModel::kNutrientCol, true);
    RestoreColumnWidths();
    FitColumns(-1);
}

void FooditemsArray::ApplyColumnNames(const QVariant& value)
{
    for (const auto& [col, name] : FoodItemsColumnLayout::StoredNames(value))
        SetColHeader(col, name);
}

void FooditemsArray::FitColumnsToContents()
{
    GridModel& grid = Grid();
    mGrid->AutoSize(FoodItemsModel::kDescriptionCol, FoodItemsModel::kQuantityCol);
    for (int32_t col : {FoodItemsModel::kDescriptionCol, FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol})
        grid.SetColWidth(col, std::min(grid.ColWidth(col), FoodItemsColumnLayout::ContentWidthLimit(col)));
    int32_t shown = 0;
    for (int32_t col = 0; col <= FoodItemsModel::kFreqCol; ++col)
        if (!grid.ColHidden(col))
            shown += grid.ColWidth(col);
    if (!grid.ColHidden(FoodItemsModel::kNutrientCol))
        shown += grid.ColWidth(FoodItemsModel::kNutrientCol);
    if (FoodItemsColumnLayout::NotesWrap(shown, mGrid->ClientWidth())) {
        grid.SetWordWrap(true);
        mGrid->AutoSize(FoodItemsModel::kNoteCol, FoodItemsModel::kNoteCol);
    }
    FitColumns(-1);
}

QString FooditemsArray::GetHeaderText(int32_t col) const
{
    return Cell(0, col).trimmed();
}

void FooditemsArray::SetHeaderText(int32_t col, const QString& text)
{
    SetCell(0, col, text);
}

void FooditemsArray::ShowColumn(int32_t col, bool show, int32_t width)
{
    Grid().SetColHidden(col, !show);
    if (width != -1)
        Grid().SetColWidth(col, width);
}

void FooditemsArray::HideZeroWidthColumns()
{
    GridModel& grid = Grid();
    for (int32_t col = 1; col <= FoodItemsModel::kNutrientCol; ++col)
        if (grid.ColWidth(col) < 1)
            grid.SetColHidden(col, true);
}

int32_t FooditemsArray::CountLeadingDollars(const QString& text)
{
    int32_t count = 0;
    while (count < text.size() && text[count] == QLatin1Char('$'))
        ++count;
    return count;
}
