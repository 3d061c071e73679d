// The food items and the document they belong to: the rows, which live in
// the open document of the bound host; loading them and the settings from the
// document and storing them back; the days and meals over the rows; the
// serves and yield; and the foods and documents dropped on the grid.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/Monitor.h"
#include "controls/OLEDragDropObject.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "core/VariantArray.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/OpenDocument.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/rows/FoodItemsSpokenPhrase.h"
#include "grid/rows/FoodItemsStoredValues.h"
#include "grid/rows/FoodItemsTimeSort.h"
#include "grid/rows/GridPauses.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/window/FoodItemsColumnLayout.h"
#include "grid/window/FoodItemsDrop.h"
#include "grid/window/ServesYieldBand.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using GlobalX::SameText;

constexpr int32_t kSpareRows = 50;

// A document value, Null when the host has no such value.
QVariant Value(DocumentControl& host, const char16_t* name) { return host.DataProperty(QStringView(name)); }

}  // namespace

// ==== The rows and the document ==================================================================
// The rows and the document: they live in the open document of the bound
// host and reach the stored document through its Foods value.

void FooditemsArray::BindRowsToDocument(DocumentControl& host)
{
    BindDocumentHost(&host);
    mItems->Bind(host.Doc() ? &host.Doc()->Open() : nullptr);
}

void FooditemsArray::StoreRowsInto(DocumentControl& host) const
{
    DocumentClass* doc = host.Doc();
    if (doc && &doc->Open() == &mItems->Store()) {
        doc->Open().StoreRows();
        return;
    }
    // Rows shown from a store of the window's own (a host whose document
    // came after the rows were loaded): the document takes them as they stand.
    const QStringList foods = mItems->FoodsValue();
    host.SetDataProperty(QStringLiteral("Foods"),
                         QVariant::fromValue(VariantArray(VariantKind::Text, 0, QVariantList(foods.begin(), foods.end()))));
    if (doc)
        doc->Open().SetFoodsValue(foods);
}

// ==== Exchange with the document =================================================================
// Loading the rows and settings from the document and storing them back.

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
        MarkInterviewRows();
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

void FooditemsArray::MarkInterviewRows()
{
    // An interview recalculates nothing, yet a row whose measure its food
    // cannot weigh shows marked when the interview goes on, as it was when
    // the measure was taken. A food still waiting for its amount is not.
    for (int32_t row = 1; row < mItems->UsedRowCount() && row < Grid().Rows(); ++row)
        if (!mItems->FoodKey(row).isEmpty() && !mItems->Quantity(row).trimmed().isEmpty())
            Resolver().Resolve(HostDatabase(), row, true, false);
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

// ==== Days and meals =============================================================================
// Days and meals: a day or a meal is text in a row's Day or Meal cell; that
// row becomes a node of the grid's outline and the rows below it, up to the
// next node, belong to it. Here are the accessors of both cells, the
// outline (FoodItemsOutline makes it), the time sort (FoodItemsTimeSort)
// and a spoken phrase put on the cursor row (FoodItemsSpokenPhrase says
// what it is); the rows' model finds the meals.

// ---- Day and meal cells ------------------------------------------------------------------

void FooditemsArray::Setdayname(int32_t row, const QString& text)
{
    if (!SameText(Cell(row, FoodItemsModel::kDayCol), text))
        SetItemText(row, FoodItemsModel::kDayCol, text);
}

void FooditemsArray::SetMealName(int32_t row, const QString& text)
{
    if (!SameText(Cell(row, FoodItemsModel::kMealCol), text))
        SetItemText(row, FoodItemsModel::kMealCol, text);
}

// ---- The outline ---------------------------------------------------------------------------

FoodItemsOutline FooditemsArray::Outline()
{
    return {*mItems, [this](int32_t row) { Insert(row); }};
}

void FooditemsArray::UpdateTree(int32_t, int32_t) { Outline().Update(InInterviewMode()); }

// ---- Time sort ---------------------------------------------------------------------------------

void FooditemsArray::SortRowsIntoTimeOrder()
{
    GridModel& grid = Grid();
    const int32_t current = grid.Row();
    if (!DevEnvSwitch())
        SetGridEditable(false);
    Outline().Clear();
    FoodItemsTimeSort(*mItems).Sort([&grid] { grid.Select(1, 1, 1, 1); });
    UpdateTree(1, -1);

    SetGridEditable(true);
    grid.SetRow(current < grid.Rows() && current > 0 ? current : 1);
    FocusGrid();
}

void FooditemsArray::RemoveEmptyRows()
{
    const int32_t current = mItems->RemoveBlankRows(Grid().Row());
    {
        const ScopedCount suppress(mSuppressCount);
        Grid().SetRow(std::clamp(current, 0, Grid().Rows() - 1));
    }
}

void FooditemsArray::ShadeNutrientColumn(int32_t)
{
    GridModel& grid = Grid();
    if (grid.Rows() <= 1 || grid.Cols() <= FoodItemsModel::kNutrientCol)
        return;
    // A pixmap has the screen's colour depth, which decides the shade.
    QPixmap screenSample(1, 1);
    QPainter dc(&screenSample);
    grid.SetCell(GridModel::CellProperty::BackColor, 1, FoodItemsModel::kNutrientCol, grid.Rows() - 1, FoodItemsModel::kNutrientCol,
                 Monitor::ShadeColour(3, &dc));
}

void FooditemsArray::HideCalendar() { mCalendar->hide(); }

void FooditemsArray::InsertSpokenPhrase(const QString& phrase)
{
    GridModel& grid = Grid();
    if (grid.Row() == 0)
        return;
    UndoRedo().SaveState(grid, QStringLiteral("Typing"), grid.Row(), -1);
    const FoodItemsSpokenPhrase spoken(phrase);
    if (spoken.IsHeading())
        UndoRedo().SaveState(grid, spoken.UndoCaption(), -1, -1);
    int32_t row = grid.Row();
    spoken.PutOn(*mItems, row, [this](int32_t at) { Insert(at); });
    if (spoken.IsHeading()) {
        Outline().UpdateRow(row);
        vsFlexArrayFunctions::MoveDown(grid);
    }
    SetDirty(true);
    WER::Assert(mDocHost != nullptr, QStringLiteral("FIA090"));
    ResolveRowFood(HostDatabase(), grid.Row(), false, false);
    RefreshRowNutrientCell(grid.Row());
    vsFlexArrayFunctions::MoveDown(grid);
}

// ==== Serves and yield ===========================================================================
// Serves and yield of the document: the band under the grid that shows and
// changes them, and the figures the window works out from them.

void FooditemsArray::ConnectServesAndYield()
{
    ServesYieldBand::Host host;
    host.document = [this] { return BandDocument(); };
    host.weights = [this] { return BandWeights(); };
    host.quiet = [this] { return mSuppressCount != 0; };
    host.changed = [this](const QStringList& properties) {
        if (mDocHost && mDocHost->Doc())
            Update(mDocHost, true, true);
        for (const QString& name : properties)
            PropertyChanged(name);
        mDirty = true;
        UndoRedo().ForgetUnchanged();
        Refresh2(false, false);
    };
    host.held = [this] {
        mDirty = true;
        UndoRedo().ForgetUnchanged();
    };
    host.database = [this]() -> QObject* {
        return mDocHost && mDocHost->Doc() ? dynamic_cast<QObject*>(mDocHost->DB()) : nullptr;
    };
    host.handle = [this](const char* routine, const std::function<void()>& body) { Handle(routine, body); };
    mBand->SetHost(std::move(host));
}

ServesYield::DocumentFigures FooditemsArray::Figures() const
{
    return {BandDocument(), CalculatedAnalysis(), mWeightBeforeYield};
}

ServesYield::Weights FooditemsArray::BandWeights() const { return Figures().RecipeWeights(); }

bool FooditemsArray::IsServes() { return !CalcFunctions::IsUnknown(NumServes()); }

float FooditemsArray::NumServes() { return Figures().NumServes(); }

float FooditemsArray::ServeWeight() { return Figures().ServeWeight(); }

float FooditemsArray::ServeVolume()
{
    const float mlPerGram = CalcFunctions::DivideValues(CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeML")),
                                                        CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeG")));
    return Figures().ServeVolume(mlPerGram);
}

float FooditemsArray::ServesPerPack() const { return Figures().Serves().perPack; }

float FooditemsArray::YieldWeight() { return Figures().YieldWeight(); }

float FooditemsArray::YieldPercent() { return Figures().YieldPercent(); }

OpenDocument* FooditemsArray::BandDocument() const
{
    return mDocHost && mDocHost->Doc() ? &mDocHost->Doc()->Open() : nullptr;
}

// ==== Dropped foods and imported documents =======================================================
// Foods dropped on the food-items grid, and the documents of another food
// database that such a drop brings into the open one.

int32_t FooditemsArray::ImportDocFromDatabase(const QString& path, int32_t docid)
{
    DocumentDatabaseControl* control = mDocHost && mDocHost->Doc() ? mDocHost->DB() : nullptr;
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    if (!db)
        return 0;
    return FoodItemsDrop::ImportDocument(*db, mDocHost->Doc()->folderid(), control->templatesfolderid(), path, docid);
}

Qt::DropAction FooditemsArray::FoodItemsGrid_OLEDragOver(const QMimeData* data, Qt::DropActions offered)
{
    Qt::DropAction effect = Qt::IgnoreAction;
    Handle("FoodItemsGrid_OLEDragOver", [&] {
        if (mDocHost && mDocHost->Doc() && mDocHost->DB() && IsGridEditable() &&
            OLEDragDropObject::CarriesOneDocument(data, offered))
            effect = Qt::CopyAction;
    });
    return effect;
}

void FooditemsArray::FoodItemsGrid_OLEDragDrop(const QMimeData* data, const QPoint& at)
{
    Handle("FoodItemsGrid_OLEDragDrop", [&] {
        if (FoodItemsGrid_OLEDragOver(data, Qt::CopyAction) == Qt::IgnoreAction)
            return;
        const std::shared_ptr<DBClass> db = mDocHost->DB()->DBClass();
        if (!db)
            return;
        OLEDragDropObject payload;
        payload.FromMimeData(data);
        QString key = payload.ID(1).trimmed();
        int32_t docid = 0;
        QString name;
        switch (FoodItemsDrop::Classify(key, payload.dbpath(), db->DB()->name(), docid)) {
        case FoodItemsDrop::Kind::Nothing:
            return;
        case FoodItemsDrop::Kind::OpenDatabaseFood:
            name = db->FoodNameFromId(key, false);
            break;
        case FoodItemsDrop::Kind::DataSourceFood:
            GlobalX::ShowWarning(FoodItemsDrop::DataSourceFoodRefusal(key, payload.dbpath()));
            return;
        case FoodItemsDrop::Kind::OtherDatabaseDocument: {
            const int32_t id = ImportDocFromDatabase(payload.dbpath(), docid);
            if (id == 0)
                return;
            key = QString::number(id);
            name = db->DocName(id);
            break;
        }
        }
        const int32_t row = FoodItemsDrop::TargetRow(mGrid->rowAt(at.y()), mItems->UsedRowCount());
        if (row >= Grid().Rows())
            mItems->SetRowCount(row + 1);
        mItems->SetText(row, FoodItemsModel::kFoodIdCol, key);
        mItems->SetText(row, FoodItemsModel::kFoodCol, name);
        Grid().SetRow(row);
        SetDirty(true);
        Refresh2(true, false);
    });
}
