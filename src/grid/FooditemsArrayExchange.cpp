// Loading the rows and settings from the document and storing them back; the
// column widths and names values.

#include "grid/FooditemsArray.h"

#include "grid/InterviewPrompt.h"

#include "controls/DBCC.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalConstants.h"
#include "core/GlobalX.h"
#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/ScopedCount.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "docmodel/FoodRowText.h"
#include "controls/DocumentControl.h"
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
constexpr int32_t kDefaultFoodWidth = 3000;
constexpr int32_t kDefaultHiddenWidth = -14400;
constexpr int32_t kZeroStoredWidth = -1440;
constexpr int32_t kRowHeaderWidth = 200;
constexpr int32_t kRestoredNutrientWidth = 550;
// Limits of the fitting of a post-interview database's columns.
constexpr int32_t kMaxDescriptionWidth = 2880;
constexpr int32_t kMaxFoodWidth = 4320;
constexpr int32_t kWrapSlack = 3000;

QString TextOf(const QVariant& value) { return GlobalX::NullToEmpty(value); }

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
    const QStringList foods = FoodsValue();
    host.SetDataProperty(QStringLiteral("Foods"),
                         QVariant::fromValue(VariantArray(VariantKind::Text, 0, QVariantList(foods.begin(), foods.end()))));
    // The open document's rows are the rows stored.
    if (host.Doc())
        host.Doc()->Open().SetFoodsValue(foods);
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
    BindDocumentHost(&host);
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
    const bool editable = vsFlexArrayFunctions::IsEditable(grid);
    vsFlexArrayFunctions::SetEditable(grid, false);
    const QVariant foods = Value(host, u"Foods");
    WER::Assert(VariantKind::IsArray(foods), QStringLiteral("FIA453232099"));
    QStringList elements;
    for (const QVariant& element : foods.value<VariantArray>().items)
        elements.append(TextOf(element));
    FillGridFromFoods(elements);
    WER::Assert(mItems->CompositionCount() == grid.Rows(),
                QStringLiteral("FIA9989823111-%1/%2").arg(mItems->CompositionCount() - 1).arg(grid.Rows() - 1));
    ApplyColumnWidths(Value(host, u"FoodGridColWidths"));
    ApplyColumnNames(Value(host, u"FoodGridColNames"));
    if (auto* dbcc = dynamic_cast<DBCC*>(doc ? host.DB() : nullptr);
        dbcc && dbcc->DBClass() && dbcc->DBClass()->IsPostInterviewProcessingDatabase())
        FitColumnsToContents();
    int32_t pass = GlobalX::NullToLong(Value(host, u"RecallPass"), 0);
    if (pass != 0 && !InterviewRows::IsPassCode(std::abs(pass))) {
        // Another tool's interview state: the interview starts its quick list again.
        DebugMod::WriteLog(QStringLiteral("Warning: the interview pass ") + QString::number(pass) +
                               QStringLiteral(" of the document is no pass of an interview; it was read as 1."),
                           false, true);
        pass = InterviewRows::kPassQuickList;
    }
    mInterview->SetSignedPass(pass);
    mGrid->Refresh();
    vsFlexArrayFunctions::SetEditable(grid, editable);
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
    const bool editable = vsFlexArrayFunctions::IsEditable(grid);
    if (isVisible())
        vsFlexArrayFunctions::SetEditable(grid, false);
    {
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
        vsFlexArrayFunctions::SetEditable(grid, editable);
    }
    FollowCurrentRowInRetentionWindow();
}

void FooditemsArray::FollowCurrentRowInRetentionWindow()
{
    auto* window = qobject_cast<RetentionFactorsDlg*>(mRFDlg);
    if (!window)
        return;
    const int32_t row = Grid().Row();
    const QString key = foodid(row);
    WER::Assert(!key.isEmpty(), QStringLiteral("FIA82738273"));
    window->SetRetentionFactorID(RetentionFactorID(row));
    window->SetScrollBarMax(static_cast<int16_t>(UsedRowCount() - 1));
    window->SetScrollbarValue(static_cast<int16_t>(row));
    QString title;
    if (mDocHost && mDocHost->Doc())
        if (auto* dbcc = dynamic_cast<DBCC*>(mDocHost->DB()); dbcc && dbcc->DBClass())
            title = dbcc->DBClass()->FoodNameFromId(key, false);
    window->SetTitle(title);
}

QVariant FooditemsArray::GetColumnWidthsValue() const
{
    const GridModel& grid = Grid();
    QVariantList widths{0};
    for (int32_t col = 0; col <= FoodItemsModel::kNoteCol; ++col) {
        const int32_t width = GivenColWidth(col);
        widths.append(grid.ColHidden(col) ? -width : width);
    }
    return QVariant::fromValue(VariantArray(VariantKind::Long, 0, widths));
}

QStringList FooditemsArray::StoredRowsForm() const
{
    // The nutrient column and those after it only show figures of the
    // chosen nutrient, recalculated from the cells before them.
    const GridModel& grid = Grid();
    QStringList form;
    const int32_t rows = UsedRowCount();
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t col = FoodItemsModel::kStatusCol; col <= FoodItemsModel::kNoteCol; ++col)
            form << grid.TextMatrix(row, col);
    for (int32_t col = 0; col <= FoodItemsModel::kNoteCol; ++col)
        form << (grid.ColHidden(col) ? QStringLiteral("hidden") : QStringLiteral("shown"));
    return form;
}

QVariant FooditemsArray::GetColumnNamesValue() const
{
    QVariantList names{QString()};
    for (int32_t col = 0; col <= FoodItemsModel::kNoteCol; ++col)
        names.append(ColHeader(col));
    return QVariant::fromValue(VariantArray(VariantKind::Text, 0, names));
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
    const VariantArray stored = VariantKind::IsArray(value) ? value.value<VariantArray>() : VariantArray();
    for (int32_t col = 1; col <= FoodItemsModel::kFreqCol; ++col) {
        const bool fixed = GlobalConstants::IsFixedInfoColumn(col);
        int32_t width = 0;
        if (!fixed) {
            if (stored.Has(col + 1))
                width = VariantConvert::ToLong(stored.At(col + 1));
            else
                width = col == FoodItemsModel::kFoodCol || col == FoodItemsModel::kQuantityCol ? kDefaultFoodWidth : kDefaultHiddenWidth;
            if (width == 0)
                width = kZeroStoredWidth;
        }
        grid.SetColWidth(col, std::abs(width));
        grid.SetColHidden(col, width < 1 || fixed);
    }
    grid.SetColHidden(FoodItemsModel::kNutrientCol, true);
    if (!InInterviewMode()) {
        grid.SetColHidden(FoodItemsModel::kFoodCol, false);
        grid.SetColHidden(FoodItemsModel::kQuantityCol, false);
    }
    RestoreColumnWidths();
    FitColumns(-1);
}

void FooditemsArray::ApplyColumnNames(const QVariant& value)
{
    if (!VariantKind::IsArray(value))
        return;
    const VariantArray names = value.value<VariantArray>();
    for (int32_t col = 1; col <= FoodItemsModel::kNoteCol; ++col) {
        if (!names.Has(col + 1))
            continue;
        const QString name = TextOf(names.At(col + 1));
        if (!name.isEmpty())
            SetColHeader(col, name);
    }
}

void FooditemsArray::FitColumnsToContents()
{
    GridModel& grid = Grid();
    mGrid->AutoSize(FoodItemsModel::kDescriptionCol, FoodItemsModel::kQuantityCol);
    grid.SetColWidth(FoodItemsModel::kDescriptionCol, std::min(grid.ColWidth(FoodItemsModel::kDescriptionCol), kMaxDescriptionWidth));
    for (int32_t col : {FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol})
        grid.SetColWidth(col, std::min(grid.ColWidth(col), kMaxFoodWidth));
    int32_t shown = 0;
    for (int32_t col = 0; col <= FoodItemsModel::kFreqCol; ++col)
        if (!grid.ColHidden(col))
            shown += grid.ColWidth(col);
    if (!grid.ColHidden(FoodItemsModel::kNutrientCol))
        shown += grid.ColWidth(FoodItemsModel::kNutrientCol);
    if (mGrid->ClientWidth() - shown > kWrapSlack) {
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

std::vector<int32_t> FooditemsArray::GetColumnWidthsLong() const
{
    const GridModel& grid = Grid();
    std::vector<int32_t> widths;
    for (int32_t col = 0; col <= FoodItemsModel::kNoteCol; ++col)
        widths.push_back(grid.ColHidden(col) ? -grid.ColWidth(col) : grid.ColWidth(col));
    return widths;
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
