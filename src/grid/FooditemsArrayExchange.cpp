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
#include "grid/FoodItemsColumnFitter.h"
#include "grid/FoodItemsColumnLayout.h"
#include "grid/FoodItemsNutrientColumn.h"
#include "grid/FoodItemsStoredValues.h"
#include "grid/GridEditingPause.h"
#include "grid/GridUndoRedo.h"
#include "nutrition/RetentionFactorsDlg.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>

#include <cstdlib>

namespace {


constexpr int32_t kSpareRows = 50;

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
    const FoodItemsStoredValues stored{{}, GetColumnWidthsValue(), FoodItemsColumnLayout::NamesValue(Grid()),
                                       mInterview->SignedPass()};
    stored.Write([&host](const QString& name, const QVariant& value) { host.SetDataProperty(name, value); });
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
    UndoRedo().MarkUnchanged();
}

void FooditemsArray::LoadFromDocument(DocumentControl& host)
{
    BindRowsToDocument(host);
    // A document that is no interview shows no prompt of the one before it.
    if (mPrompt && !InInterviewMode())
        mPrompt->hide();
    DocumentClass* doc = host.Doc();
    const int16_t icon = GlobalX::NullToInteger(Value(host, u"Icon"), 0);
    if (doc)
        doc->ForgetCalculatedAnalysis(icon);
    mRecalcTimer->stop();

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
            dbcc && dbcc->DBClass() && dbcc->DBClass()->IsPostInterviewProcessingDatabase()) {
            FoodItemsColumnFitter::FitToContents(grid, *mGrid);
            FitColumns(-1);
        }
        mInterview->SetSignedPass(stored.pass);
        mGrid->Refresh();
    }
    UndoRedo().Clear();

    LoadServesAndYield(host);

    ShowRowsInfo(QString());
    if (doc)
        doc->StartCalculatedAnalysis(icon);
    if (QAction* item = MenuItem(QStringLiteral("SetAsCompoundIngredForFoodLabel"))) {
        const int32_t row = grid.Row();
        item->setChecked(row > 0 && row < grid.Rows() && mItems->IsCompound(row));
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
    UndoRedo().MarkUnchanged();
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
        mItems->Load(foods, kSpareRows);
        ShadeNutrientColumn(-1);
        FoodItemsStoredValues::ShowLoadedRows(*mItems, foods, GlobalX::IsNoteColumnHidden(), &DefaultColumnCaption);
        UpdateTree(1, grid.Rows() - 1);
        grid.Outline(-1);
        FoodItemsStoredValues::ConvertOlderLayout(*mItems, foods, DefaultColumnCaption(FoodItemsModel::kQuantityCol));

        const int32_t cursorCol = InInterviewMode() && !grid.ColHidden(FoodItemsModel::kDescriptionCol)
                                      ? FoodItemsModel::kDescriptionCol
                                      : vsFlexArrayFunctions::FirstVisibleCol(grid);
        if (grid.Rows() > 1)
            grid.Select(1, cursorCol, 1, cursorCol);
        mItems->ForgetCompositions();
        mItems->SetText(0, FoodItemsModel::kNutrientCol, QString());
    }
    FeedRetentionFactorsWindow();
}

QVariant FooditemsArray::GetColumnWidthsValue() const
{
    std::vector<FoodItemsColumnLayout::Column> columns;
    for (int32_t col = 0; col <= FoodItemsModel::kNoteCol; ++col)
        columns.push_back({GivenColWidth(col), Grid().ColHidden(col)});
    return FoodItemsColumnLayout::WidthsValue(columns);
}

void FooditemsArray::ApplyColumnWidths(const QVariant& value)
{
    FoodItemsColumnLayout::ApplyStoredWidths(Grid(), value, InInterviewMode(),
                                             FoodItemsNutrientColumn::Width(HostDatabase()));
    RestoreColumnWidths();
    FitColumns(-1);
}

void FooditemsArray::ApplyColumnNames(const QVariant& value)
{
    for (const auto& [col, name] : FoodItemsColumnLayout::StoredNames(value))
        SetColHeader(col, name);
}

void FooditemsArray::ShowColumn(int32_t col, bool show, int32_t width)
{
    Grid().SetColHidden(col, !show);
    if (width != -1)
        Grid().SetColWidth(col, width);
}
