// The held overrides and notes, the document values "Overrides" and
// "Moisture", the analyses before and after the overrides, and the
// stress-test drivers.

#include "panes/Overrides.h"

#include "controls/BoundPane.h"
#include "controls/DocumentControl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/Switches.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/OpenDocument.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/NutrientIds.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QScopeGuard>
#include <QWidget>

#include <algorithm>

namespace {

using CalcFunctions::kUnknown;
using GlobalX::kBlue;
using GlobalX::kRed;
using NutrientIds::kWeight;

// NutrientValue answers with this weight while no document is open, so the analyses still have a
// quantity to scale to.
constexpr float kOverridesWeight = 100.0f;
constexpr int16_t kDaysPerMonth = 28;
// The text of a value before or after the overrides.
QString AnalysisText(float value) { return CalcFunctions::FormatValueDP(value, QStringLiteral("?"), 3, -1); }

}  // namespace

// The grid, layout and options are built first, since the guarded block after them fills and
// styles them. The first row is selected only if there is one below the header.
Overrides::Overrides(QWidget* parent) : UserControl(QStringLiteral("Overrides"), parent)
{
    DebugMod::Proc trace(18101001);
    CreateGrid();
    BuildLayoutControls();
    BuildOptionControls();
    Handle("UserControl_ReadProperties", [this] {
        FillOverridesGrid();
        if (Grid().Rows() > 1)
            Grid().Select(1, kDefaultCol, 1, kDefaultCol);
        SetGridRedraw(true);
        ApplyLook();
    });
}

// The option relay filters the pane's own events and its children's, and
// calls into the pane: it goes first, before the children's destruction
// sends their events through it to a pane whose members are gone.
Overrides::~Overrides() { delete mOptionRelay; }

// ---- Partners -------------------------------------------------------------------------

DocumentControl* Overrides::GetDocumentControl()
{
    // The control is looked up by the data source's name and remembered. While none is found the
    // search is repeated on each call, so the pane may be created before its document control.
    if (!mHost)
        mHost = qobject_cast<DocumentControl*>(
            Publics::FindDocumentControlByName(BoundPanes::Container(this), mDataSource));
    return mHost;
}

std::shared_ptr<::Nutrients> Overrides::GetNutrients()
{
    const std::shared_ptr<::DBClass> db = GetDatabaseObject();
    return db ? db->Nutrients() : nullptr;
}

// ---- Held values ----------------------------------------------------------------------

// The overrides are the open document's: the pane shows them and changes
// them there, and holds none of its own.
OpenDocument* Overrides::HeldBy() const
{
    // The lookup may store mHost, hence the cast in a const method. The result belongs to the
    // document and is null without one; it is fetched anew for each access rather than kept.
    const DocumentControl* host = mHost ? mHost.data() : const_cast<Overrides*>(this)->GetDocumentControl();
    return host && host->Doc() ? &host->Doc()->Open() : nullptr;
}

float Overrides::NutrientValue(int32_t id, float weight) const
{
    if (const OpenDocument* open = HeldBy())
        return open->OverrideValue(id, weight);
    // Without a document each nutrient is unknown, but the weight has a default because the values
    // are stated for that quantity.
    return id == kWeight ? kOverridesWeight : kUnknown;
}

void Overrides::SetNutrientValue(int32_t id, float weight, float value)
{
    (void)weight;
    // kUnknown is the lowest value accepted, so an override can be set to unknown, but nothing
    // below it may be passed.
    WER::Assert(value >= kUnknown, QStringLiteral("OV34324736743"));
    if (OpenDocument* open = HeldBy())
        open->SetOverrideValue(id, value);
    mDirty = true;
}

QString Overrides::NutrientNote(int32_t id) const
{
    const OpenDocument* open = HeldBy();
    return open ? open->OverrideNote(id) : QString();
}

void Overrides::SetNutrientNote(int32_t id, const QString& text)
{
    if (OpenDocument* open = HeldBy())
        open->SetOverrideNote(id, text);
    mDirty = true;
}

int16_t Overrides::Count() const
{
    const OpenDocument* open = HeldBy();
    return static_cast<int16_t>(open ? open->OverrideCount() : 0);
}

float Overrides::Weight() const
{
    // This must not be called: it asserts every time. The weight in use is read through
    // NutrientValue with kWeight, as the analyses do.
    WER::Assert(false, QStringLiteral("OV442"));
    return kUnknown;
}

bool Overrides::Dirty()
{
    // An entry still in the cell editor is stored first, so that it counts as a change; asking
    // this question can therefore change the overrides.
    CommitEdit();
    return mDirty;
}

void Overrides::SetDataSource(const QString& name)
{
    mDataSource = name;
    FillOverridesGrid();
}

void Overrides::Refresh2()
{
    DebugMod::Proc trace(18101002);
    FillOverridesGrid();
    InitBaseOnRows(GetDocumentControl());
}

void Overrides::ClearAllOverrides()
{
    if (OpenDocument* open = HeldBy())
        open->ClearOverrides();
    mDirty = true;
    // The grid is filled again from the document, which now holds no overrides.
    Refresh2();
}

void Overrides::MarkCellAgainstLimit(int32_t row, int32_t col, bool below, float limit)
{
    GridModel& grid = Grid();
    // This moves the selection to the cell as well as marking it.
    grid.Select(row, col, row, col);
    double number = 0;
    const bool ok = VariantConvert::ParseNumber(grid.TextMatrix(row, col), number);
    // The limit itself is not marked: with a limit of 5 and below set, 4.9 turns bold and 5 does
    // not. A text that is no number, such as "?", is set back to normal weight.
    const bool bold = ok && (below ? number < limit : number > limit);
    grid.SetCell(GridModel::CellProperty::FontBold, row, col, -1, -1, bold);
}

// ---- Document values ------------------------------------------------------------------

bool Overrides::IsBaseAnalysisMethod(const QVariant& calcMethod)
{
    const int type = VariantKind::VarTypeOf(calcMethod);
    // The type is checked before the conversion because an empty value or a word would convert to
    // 0 and pass for a base method.
    if (type != VariantKind::Integer && type != VariantKind::Long)
        return false;
    const int32_t code = calcMethod.toInt();
    return code == 0 || code == 1;
}

bool Overrides::IsBaseAnalysisMethod() const
{
    // This relies on the document control already found and does not search for one; without it
    // the answer is false.
    const DocumentControl* host = mHost;
    return host && host->Doc() && IsBaseAnalysisMethod(host->DataProperty(u"CalcMethod"));
}

QVariant Overrides::BuildOverridesValue()
{
    DebugMod::Proc trace(18101003);
    DocumentControl* host = GetDocumentControl();
    WER::Assert(host != nullptr, QStringLiteral("OV8998099"));
    // The ids to write: the catalogue's in display order; without one every
    // held override in id order, so that a save keeps them.
    std::vector<int32_t> order;
    if (const std::shared_ptr<::Nutrients> catalogue = GetNutrients()) {
        for (int16_t i = 0; i < catalogue->Count(); ++i) {
            // Gaps in the catalogue are skipped, so the order holds ids of real entries only.
            if (const NutrientRef& entry = catalogue->items(i))
                order.push_back(entry->ID);
        }
    }
    WER::Assert(mHost != nullptr, QStringLiteral("OV7623"));
    const OpenDocument* open = HeldBy();
    const QString moisture = open ? open->Moisture() : QString();
    // Building the value has a side effect: the moisture, held as text, is written to the document
    // as a number here, while the overrides are returned for the caller to write.
    host->SetDataProperty(QStringLiteral("Moisture"), CalcFunctions::ParseCodedValue(moisture));
    return open ? open->OverridesValue(order) : QVariant();
}

void Overrides::LoadArrays(const QVariant& value)
{
    OpenDocument* open = HeldBy();
    if (!open)
        return;
    open->LoadMoisture();
    const QString document = mHost && mHost->Doc() ? mHost->DocName() : QString();
    // The callback refers to the local document name, so it may be used only while
    // SetOverridesValue runs. It puts that name into a log line for each complaint about the
    // value.
    open->SetOverridesValue(value, [&document](const QString& what) {
        DebugMod::WriteLog(QStringLiteral("Warning: The overrides of document ") + document + QLatin1Char(' ') + what,
                           false, true);
    });
}

void Overrides::LoadOverridesValue(const QVariant& value)
{
    DebugMod::Proc trace(18101004);
    DocumentControl* host = GetDocumentControl();
    InitBaseOnRows(host);
    // The value goes into the open document first, and FillOverridesGrid then reads it from there;
    // the other way round the grid would show the old overrides.
    LoadArrays(value);
    FillOverridesGrid();
    if (host && host->Doc())
        LoadCalcSettings(host);
}

void Overrides::Update(QObject* document, bool toDocument, bool force)
{
    (void)force;
    DebugMod::Proc trace(18101005);
    auto* docHost = qobject_cast<DocumentControl*>(document);
    if (docHost && !mHost)
        mHost = docHost;
    if (toDocument) {
        // An entry still being typed is stored first, or it would be missing from the saved value.
        CommitEdit();
        const QVariant value = BuildOverridesValue();
        if (docHost)
            docHost->SetDataProperty(QStringLiteral("Overrides"), value);
    } else {
        mLoading = true;
        {
            // The guard resets mLoading even if loading throws. The inner block ends before
            // RefreshBoundFoodItems, so that call already runs with the flag off.
            const auto loaded = qScopeGuard([this] { mLoading = false; });
            LoadOverridesValue(docHost && docHost->Doc() ? docHost->DataProperty(u"Overrides") : QVariant());
        }
        RefreshBoundFoodItems();
    }
    mDirty = false;
}

// ---- Analyses -------------------------------------------------------------------------

void Overrides::SetDefaultAnalysesA(CompositionRef composition)
{
    DebugMod::Proc trace(18101006);
    const bool base = IsBaseAnalysisMethod();
    GridModel& grid = Grid();
    grid.SetColHidden(kDefaultCol, !base);
    // The heading is "Override" only for a base method outside the Menuvale edition; everywhere
    // else the column is headed "Value". This and the column visibility are set even when there is
    // no composition to show.
    grid.SetTextMatrix(0, kOverrideCol,
                       !base || MainModule::IsMenuvale() ? QStringLiteral("Value") : QStringLiteral("Override"));
    grid.SetColHidden(kResultCol, MainModule::IsMenuvale());
    if (!base || !composition)
        return;
    // Scaling changes a composition in place, so it is done on a copy and the caller's keeps its
    // quantity.
    const CompositionRef copy = Composition::New();
    copy->Copy(composition);
    copy->ScaleToQuantity(NutrientValue(kWeight, -1.0f), CalcFunctions::kQtyGrams, QString(), kDaysPerMonth);
    SetGridRedraw(false);
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        const QVariant key = grid.RowData(row);
        WER::Assert(key.isValid(), QStringLiteral("OVR2354353265-") + QString::number(row));
        // Category rows are headings without a nutrient and are left as they are.
        if (key.toInt() != kCategoryKey)
            grid.SetTextMatrix(row, kDefaultCol, AnalysisText(copy->nutrient(key.toInt())));
    }
    FitValueColumns();
    FitNameColumn();
    SetGridRedraw(true);
}

void Overrides::SetDefaultAnalyses(CompositionRef composition)
{
    DebugMod::Proc trace(18101007);
    const float basis = NutrientValue(kWeight, -1.0f);
    // The composition is kept unscaled for later use. Passing null clears it and leaves the grid's
    // texts as they were.
    mResult = std::move(composition);
    if (!mResult)
        return;
    const CompositionRef copy = Composition::New();
    copy->Copy(mResult);
    copy->ScaleToQuantity(basis, CalcFunctions::kQtyGrams, QString(), kDaysPerMonth);
    GridModel& grid = Grid();
    SetGridRedraw(false);
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        const QVariant key = grid.RowData(row);
        WER::Assert(key.isValid(), QStringLiteral("OVR32452343265-") + QString::number(row));
        const int32_t id = key.toInt();
        if (id == kCategoryKey)
            continue;
        const bool derived = mResult->IsDerived(id);
        grid.SetTextMatrix(row, kResultCol, AnalysisText(copy->nutrient(id)));
        // An override typed for a nutrient that the result derives is shown in red; the derived
        // result beside it is blue. Both colours are set on each pass, so marks from an earlier
        // analysis do not linger.
        grid.SetCell(GridModel::CellProperty::ForeColor, row, kOverrideCol, -1, -1,
                     !grid.TextMatrix(row, kOverrideCol).isEmpty() && derived ? kRed : 0);
        grid.SetCell(GridModel::CellProperty::ForeColor, row, kResultCol, -1, -1,
                     derived ? kBlue : GridModel::kNoColour);
    }
    mShowWarning = false;
    grid.SetColHidden(kDefaultCol, !(IsBaseAnalysisMethod() && MainModule::IsKalorvane()));
    FitValueColumns();
    FitNameColumn();
    SetGridRedraw(true);
}

// ---- Stress test ----------------------------------------------------------------------

void Overrides::TestModify()
{
    DebugMod::Proc trace(18101008);
    GridModel& grid = Grid();
    if (grid.Rows() < 2)
        return;
    grid.Select(1, kOverrideCol, 1, kOverrideCol);
    const std::shared_ptr<::Nutrients> catalogue = GetNutrients();
    const auto number = [] {
        return QString::number(GlobalX::RandomInt(199)) + QLatin1Char('.') + QString::number(GlobalX::RandomInt(99));
    };
    for (int32_t pass = 0; pass <= grid.Rows(); ++pass) {
        FocusGrid();
        // The id is read from the current row in each pass, because the keys sent move the cursor.
        const int32_t id = RowKey(grid.Row());
        if (id == kCategoryKey) {
            // A category row takes no value, so the cursor only steps down past it.
            SendToGrid(QStringLiteral("{DOWN}"));
            continue;
        }
        const NutrientRef entry = catalogue && catalogue->exists2(id) ? catalogue->Item2(id) : nullptr;
        if (!entry)
            continue;
        switch (entry->Datatype) {
        case 3:
        case 4:
            SendToGrid(GlobalX::RandomInt(1) ? QStringLiteral("Y") : QStringLiteral("N"));
            break;
        case 1:
            SendToGrid(number() + QStringLiteral("{DOWN}"));
            break;
        case 2: {
            static const char* const kLetters[] = {"N", "Y", "F", "L"};
            // The argument of RandomInt has to match the table: the index must stay between 0 and
            // 3 for its four letters.
            SendToGrid(QString::fromLatin1(kLetters[GlobalX::RandomInt(3)]));
            break;
        }
        default:
            break;
        }
    }
    FocusGrid();
}

void Overrides::TestModifyQuick()
{
    DebugMod::Proc trace(18101009);
    GridModel& grid = Grid();
    if (grid.Rows() < 2)
        return;
    grid.Select(1, kUnitCol, 1, kUnitCol);
    // The test may be stopped at any moment, so this is asked again after each change of cell and
    // before any keys are sent.
    if (!StressTestRunning())
        return;
    FocusGrid();
    SendToGrid(QString::number(GlobalX::RandomInt(199)) + QLatin1Char('.') + QString::number(GlobalX::RandomInt(99)) +
               QStringLiteral("{DOWN}"));
    grid.Select(1, kOverrideCol, 1, kOverrideCol);
    if (!StressTestRunning())
        return;
    FocusGrid();
    SendToGrid(GlobalX::RandomString(10) + QStringLiteral("{DOWN}"));
}

void Overrides::SendToGrid(const QString& keys) { Publics::Sendkeys2(keys, mUi.Grid); }
