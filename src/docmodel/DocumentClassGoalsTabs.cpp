// The document's nutrient goals and the tabs of its window. `Goals`
// (version 2: nutrient ids, minima, maxima, element 0 of each holding no
// goal; -32 where a goal is not set) against the DocGoals rows. `TabNames`
// and `IsTabVisible`, one element per tab 0 to 8, belong to a template: a
// document shows its template's tabs, and only a template's save writes
// DocTabs rows. Also the goal views and the small members of the same
// group.

#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/GoalViews.h"
#include "docmodel/StoredValues.h"
#include "nutrition/CalcFunctions.h"

using namespace GlobalDBFunctions;

namespace {

// LoadGoals writes this as element 0 of `Goals`. SaveGoals does not read it back, so the layout it
// expects is fixed by position alone.
constexpr int16_t kGoalsVersion = 2;
// Bounds the SeqNo values LoadTabs accepts, and sizes its two arrays at kLastTab + 1, nine
// elements.
constexpr int32_t kLastTab = 8;
constexpr int32_t kFoodItemsTab = 1;
constexpr int32_t kGoalsTab = 6;
using CalcFunctions::kUnknown;
// Ingredient types: a recipe whose food items are hidden is declared as a
// simple ingredient.
constexpr int32_t kSubRecipe = 5;
constexpr int32_t kSimpleIngredient = 4;

using StoredValues::Inner;
using StoredValues::IsWholeNumber;

// A Null bound must not turn into 0, which would read as a goal of zero. A row with MinGoal Null
// and MaxGoal 50 gives kUnknown as its minimum and 50 as its maximum.
float GoalOrUnknown(const QVariant& value)
{
    return value.isNull() ? kUnknown : VariantConvert::ToSingle(value);
}

}  // namespace

// ---- Goal views ----------------------------------------------------------------------

float DocumentClass::MinGoal(int32_t nutid)
{
    return mingoals()->MinGoal(nutid);
}

float DocumentClass::MaxGoal(int32_t nutid)
{
    return maxgoals()->MaxGoal(nutid);
}

// ---- Tabs ------------------------------------------------------------------------------

bool DocumentClass::IsFoodItemsGridTabVisible() const
{
    return IsTabVisible(kFoodItemsTab);
}

// The strict reader: a property that is not an array raises a type mismatch, so LoadTabs must have
// run or the property been set before this is asked.
bool DocumentClass::IsTabVisible(int32_t tab) const
{
    const QVariant stored = DataProperty(u"IsTabVisible");
    if (!VariantKind::IsArray(stored))
        VariantConvert::RaiseRuntimeError(ErrNo::TypeMismatch);
    return VariantConvert::ToBoolean(stored.value<VariantArray>().At(tab));
}

// The lenient reader: no array counts as hidden, and the element comes back unconverted, so the
// caller decides what an empty or error element means. LoadTabs does so through IfError.
QVariant DocumentClass::TabVisibility(int32_t tab) const
{
    const QVariant stored = DataProperty(u"IsTabVisible");
    if (!VariantKind::IsArray(stored))
        return false;
    return stored.value<VariantArray>().At(tab);
}

int32_t DocumentClass::Icon() const
{
    return VariantConvert::ToLong(DataProperty(u"Icon"));
}

void DocumentClass::SetIcon(int32_t icon)
{
    SetDataProperty(QStringLiteral("Icon"), icon);
}

// ---- Members no part of the program calls yet ----------------------------------------

bool DocumentClass::IsTabVisibleByDefault(int32_t tab)
{
    // LoadTabs does not consult this: it starts all nine flags as true, tab 6 included.
    return tab != kGoalsTab;
}

QObject* DocumentClass::EmptyObject1()
{
    return nullptr;
}

QObject* DocumentClass::EmptyObject2()
{
    return nullptr;
}

QObject* DocumentClass::EmptyObject3(const QVariant&, const QVariant&, const QVariant&)
{
    return nullptr;
}

QString DocumentClass::EmptyText()
{
    return QString();
}

QString DocumentClass::RetiredText1()
{
    WER::FatalError(QStringLiteral("KVCC827387"), true);
    return QString();
}

QString DocumentClass::RetiredText2()
{
    WER::FatalError(QStringLiteral("KVCC827387"), true);
    return QString();
}

QString DocumentClass::RemoveLineBreaks(const QString& text)
{
    // Only the CR LF pair goes, and nothing takes its place: "a\r\nb\nc" becomes "ab\nc". The copy
    // is needed because remove() changes the string it is called on.
    return QString(text).remove(QStringLiteral("\r\n"));
}

QString DocumentClass::NotesText()
{
    return RemoveLineBreaks(QStringLiteral("notes"));
}

QString DocumentClass::TabName(int32_t)
{
    return QStringLiteral("tab n ");
}

int32_t DocumentClass::TemplateFolderID() const
{
    // The condition is constant, so each call reports. If the assertion lets the call go on, a
    // Null folder reads as -1.
    WER::Assert(false, QStringLiteral("KVCC7676"));
    return GlobalX::NullToLong(DataProperty(u"TemplateFolder"), -1);
}

// The goals grid stores its goals into the document before a save; a
// change needs nothing here.
void DocumentClass::GoalsGrid_Change() {}

// ---- Save ------------------------------------------------------------------------------

void DocumentClass::SaveGoals(int32_t id)
{
    DebugMod::Proc trace(8110001);
    const QVariant stored = DataProperty(u"Goals");
    const VariantArray goals = VariantKind::IsArray(stored) ? stored.value<VariantArray>() : VariantArray();
    // ids, minima and maxima are parallel: position k in each describes the same goal.
    const VariantArray ids = Inner(goals, 1);
    // An upper bound of 0 means only the placeholder is there, which is what LoadGoals leaves for
    // a document without goals. The table is then not opened at all.
    if (ids.UBound() < 1)
        return;
    const VariantArray minima = Inner(goals, 2);
    const VariantArray maxima = Inner(goals, 3);
    const auto rs = mDB->OpenRecordset(QStringLiteral("DocGoals"), 0);
    rs->SetLockEdits(false);
    // Starts at 1 to pass over the placeholder. The loop only adds rows and removes none, so rows
    // already stored under this id have to be dealt with by the caller.
    for (int32_t k = 1; k <= ids.UBound(); ++k) {
        rs->AddNew();
        MyFields fields = rs->Fields();
        fields[QStringLiteral("ID")].SetValue(id);
        // Checked before the conversion, since a fraction forced into a whole number could name
        // another nutrient.
        WER::Assert(IsWholeNumber(ids.At(k)), QStringLiteral("DC76875489"));
        fields[QStringLiteral("Nutrient")].SetValue(VariantConvert::ToLong(ids.At(k)));
        WriteAmountValue(fields[QStringLiteral("MinGoal")], minima.At(k));
        WriteAmountValue(fields[QStringLiteral("MaxGoal")], maxima.At(k));
        mDB->UpdateRecord(*rs);
    }
    rs->CloseRS();
}

void DocumentClass::SaveTabs(int32_t id, bool isTemplateRow)
{
    DebugMod::Proc trace(8110002);
    if (!isTemplateRow)
        return;
    const QVariant storedNames = DataProperty(u"TabNames");
    // Without names no rows are written, and a template that has none opens with LoadTabs'
    // defaults: empty captions and every tab shown.
    if (!VariantKind::IsArray(storedNames))
        return;
    const VariantArray names = storedNames.value<VariantArray>();
    const QVariant storedVisible = DataProperty(u"IsTabVisible");
    const VariantArray visible = VariantKind::IsArray(storedVisible) ? storedVisible.value<VariantArray>() : VariantArray();
    const auto rs = mDB->OpenRecordset(QStringLiteral("DocTabs"), 0);
    rs->SetLockEdits(false);
    // The names alone set the range, so `visible` must hold a Boolean at every index `names` has.
    for (int32_t i = names.lowerBound; i <= names.UBound(); ++i) {
        rs->AddNew();
        MyFields fields = rs->Fields();
        fields[QStringLiteral("ID")].SetValue(id);
        // The index is the tab number. SeqNo is the column LoadTabs places a row by; TabID gets
        // the same number but is not read there.
        fields[QStringLiteral("SeqNo")].SetValue(QVariant::fromValue<int16_t>(static_cast<int16_t>(i)));
        SetStrField(fields[QStringLiteral("Caption")], GlobalX::NullToEmpty(names.At(i)));
        fields[QStringLiteral("TabID")].SetValue(QVariant::fromValue<int16_t>(static_cast<int16_t>(i)));
        const QVariant shown = visible.At(i);
        // toBool() would also convert a number or text without complaint, so the type is checked
        // first.
        WER::Assert(VariantKind::VarTypeOf(shown) == VariantKind::Boolean, QStringLiteral("DC768121789"));
        SetBoolField(fields[QStringLiteral("isvisible")], shown.toBool());
        mDB->UpdateRecord(*rs);
    }
    rs->CloseRS();
}

// ---- Open ------------------------------------------------------------------------------

void DocumentClass::LoadGoals(int32_t docid)
{
    DebugMod::Proc trace(8110003);
    // Each array starts with a placeholder, so the first goal lands at index 1, where SaveGoals
    // begins.
    VariantArray ids(VariantKind::Long, 0, {0});
    VariantArray minima(VariantKind::Single, 0, {0.0f});
    VariantArray maxima(VariantKind::Single, 0, {0.0f});
    // The query sets no order, so a nutrient's position may differ between opens; only the pairing
    // across the three arrays counts.
    const auto rs =
        mDB->OpenRecordset(QStringLiteral("SELECT * FROM DocGoals WHERE ID=?;"), DAOConst::dbOpenSnapshot, {docid});
    while (!rs->IsEOF()) {
        MyFields fields = rs->Fields();
        // A row without a usable nutrient id is left out of all three arrays together, which keeps
        // them aligned. Rows for nutrient 10, an unusable one and 12 give ids {0, 10, 12}.
        if (const auto id = RowNutrientId(fields[QStringLiteral("Nutrient")].value(), QStringLiteral("DocGoals"), docid)) {
            ids.items.append(*id);
            minima.items.append(GoalOrUnknown(fields[QStringLiteral("MinGoal")].value()));
            maxima.items.append(GoalOrUnknown(fields[QStringLiteral("MaxGoal")].value()));
        }
        rs->MoveNext();
    }
    rs->CloseRS();
    // The order of these four elements is the contract with SaveGoals, which takes ids, minima and
    // maxima from positions 1, 2 and 3.
    SetDataProperty(QStringLiteral("Goals"),
                    QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                                     {QVariant::fromValue(kGoalsVersion), QVariant::fromValue(ids),
                                                      QVariant::fromValue(minima), QVariant::fromValue(maxima)})));
}

void DocumentClass::LoadTabs(int32_t templateId)
{
    DebugMod::Proc trace(8110004);
    // Defaults for tabs that have no row: an empty caption, and shown.
    VariantArray names(VariantKind::Text, 0, QVariantList(kLastTab + 1, QString()));
    VariantArray visible(VariantKind::Boolean, 0, QVariantList(kLastTab + 1, true));
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * FROM DocTabs WHERE Id=") + QString::number(templateId) +
                                           QStringLiteral(" ORDER BY SeqNo;"),
                                       DAOConst::dbOpenSnapshot);
    while (!rs->IsEOF()) {
        MyFields fields = rs->Fields();
        // A SeqNo of 8 fills the last element; 9, or the -1 fallback, fits no element and is
        // skipped. If two rows share a number, the one read last wins.
        const int16_t tab = ReadIntField(fields[QStringLiteral("SeqNo")], -1);
        if (tab >= 0 && tab <= kLastTab) {
            names.Set(tab, GlobalX::NullToEmpty(fields[QStringLiteral("Caption")].value()));
            // A flag left empty by another program reads as hidden, as
            // TabVisibility reads an empty element.
            visible.Set(tab, ReadBoolField(fields[QStringLiteral("isvisible")], false));
        }
        rs->MoveNext();
    }
    rs->CloseRS();
    SetDataProperty(QStringLiteral("TabNames"), QVariant::fromValue(names));
    SetDataProperty(QStringLiteral("IsTabVisible"), QVariant::fromValue(visible));

    // Must follow the two stores above, because TabVisibility reads the property and not the local
    // array. With tab 1 hidden, type 5 becomes 4; a Null type counts as 0 and stays. Nothing here
    // turns 4 back into 5 when the tab is shown.
    if (!GlobalX::IfError(TabVisibility(kFoodItemsTab), false) &&
        GlobalX::NullToLong(DataProperty(u"IngredientType"), 0) == kSubRecipe)
        SetDataProperty(QStringLiteral("ingredienttype"), QVariant::fromValue<int32_t>(kSimpleIngredient));
}
