// The label texts and nutrition panel switches of the open document, as
// properties of the window so that other windows never reach into the
// document; and the one refresh of the panes that show the analysis.

#include "documents/KalorvaneCC1.h"

#include "controls/DocumentControl.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/Composition.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"
#include "panes/GoalsGrid.h"
#include "panes/Overrides.h"
#include "panes/Summaries2.h"
#include "panes/WarningsCtl.h"

namespace {

// A variant that is empty or holds another type yields a null list, so callers must test the
// result.
std::shared_ptr<NutList> StoredList(const QVariant& value) { return value.value<std::shared_ptr<NutList>>(); }

// A null list becomes an empty variant, not one wrapping a null pointer; StoredList turns it back
// into null, so the round trip keeps "no list".
QVariant ListValue(const std::shared_ptr<NutList>& list) { return list ? QVariant::fromValue(list) : QVariant(); }

}  // namespace

// For members that cannot work without an open document: they get a reference and need no test of
// their own. Members that can do without one, such as DocumentDatabase, test Doc() themselves.
DocumentClass& KalorvaneCC1::RequireDocument() const
{
    DocumentClass* document = mUi.Doc->Doc();
    if (!document)
        Err::Raise(ErrNo::ObjectNotSet, Module(), QStringLiteral("Object variable or With block variable not set"));
    return *document;
}

// The common path of the label text setters. The document is required first, so with none open the
// error is raised before a pane is touched.
void KalorvaneCC1::SetLabelText(void (DocumentClass::*setter)(const QString&), const QString& value, bool refresh)
{
    (RequireDocument().*setter)(value);
    // The refresh passes labelOnly, which leaves the overrides and goals panes alone.
    if (refresh)
        RefreshAnalysisPanes(false, true);
}

// Unlike the texts, the switches are set through the document control. An open document is still
// needed, because the refresh that follows ends by requiring one.
void KalorvaneCC1::SetLabelSwitch(void (DocumentControl::*setter)(bool), bool value)
{
    (mUi.Doc->*setter)(value);
    RefreshAnalysisPanes(false, true);
}

// ---- Label texts -----------------------------------------------------------------------------

QString KalorvaneCC1::LabelName() const { return RequireDocument().LabelName(); }
void KalorvaneCC1::SetLabelName(const QString& value) { SetLabelText(&DocumentClass::SetLabelName, value, true); }

QString KalorvaneCC1::StorageInstructions() const { return RequireDocument().StorageInstructions(); }
void KalorvaneCC1::SetStorageInstructions(const QString& value)
{
    SetLabelText(&DocumentClass::SetStorageInstructions, value, true);
}

QString KalorvaneCC1::PreparationInstructions() const { return RequireDocument().PreparationInstructions(); }
void KalorvaneCC1::SetPreparationInstructions(const QString& value)
{
    SetLabelText(&DocumentClass::SetPreparationInstructions, value, true);
}

QString KalorvaneCC1::LabelFootnotes() const { return RequireDocument().LabelFootnotes(); }
void KalorvaneCC1::SetLabelFootnotes(const QString& value)
{
    SetLabelText(&DocumentClass::SetLabelFootnotes, value, true);
}

QString KalorvaneCC1::LabelDescription() const { return RequireDocument().LabelDescription(); }
void KalorvaneCC1::SetLabelDescription(const QString& value)
{
    SetLabelText(&DocumentClass::SetLabelDescription, value, true);
}

// The statement replaces the calculated ingredient list as it stands: the
// analysis does not change with it.
QString KalorvaneCC1::IngredientStatementOverride() const { return RequireDocument().IngredientStatementOverride(); }
// The only label text set without a refresh, so AnalysisChanged is not emitted for it either; a
// listener that must show the new statement cannot wait for that signal.
void KalorvaneCC1::SetIngredientStatementOverride(const QString& value)
{
    SetLabelText(&DocumentClass::SetIngredientStatementOverride, value, false);
}

QString KalorvaneCC1::ServingSizeDescription() const { return RequireDocument().ServingSizeDescription(); }
void KalorvaneCC1::SetServingSizeDescription(const QString& value)
{
    SetLabelText(&DocumentClass::SetServingSizeDescription, value, true);
}

// ---- Panel switches --------------------------------------------------------------------------

bool KalorvaneCC1::IsShowServesPerPackInNIP() const { return mUi.Doc->IsShowServesPerPackInNIP(); }
void KalorvaneCC1::SetIsShowServesPerPackInNIP(bool value)
{
    SetLabelSwitch(&DocumentControl::SetIsShowServesPerPackInNIP, value);
}

bool KalorvaneCC1::IsShowPerServeInNIP() const { return mUi.Doc->IsShowPerServeInNIP(); }
void KalorvaneCC1::SetIsShowPerServeInNIP(bool value) { SetLabelSwitch(&DocumentControl::SetIsShowPerServeInNIP, value); }

bool KalorvaneCC1::IsShowServeSizeInNIP() const { return mUi.Doc->IsShowServeSizeInNIP(); }
void KalorvaneCC1::SetIsShowServeSizeInNIP(bool value)
{
    SetLabelSwitch(&DocumentControl::SetIsShowServeSizeInNIP, value);
}

bool KalorvaneCC1::IsShowDIInNIP() const { return mUi.Doc->IsShowDIInNIP(); }
void KalorvaneCC1::SetIsShowDIInNIP(bool value) { SetLabelSwitch(&DocumentControl::SetIsShowDIInNIP, value); }

bool KalorvaneCC1::IsShowPer100gInNIP() const { return mUi.Doc->IsShowPer100gInNIP(); }
void KalorvaneCC1::SetIsShowPer100gInNIP(bool value) { SetLabelSwitch(&DocumentControl::SetIsShowPer100gInNIP, value); }

bool KalorvaneCC1::IsShowPer100mlInNIP() const { return mUi.Doc->IsShowPer100mlInNIP(); }
void KalorvaneCC1::SetIsShowPer100mlInNIP(bool value)
{
    SetLabelSwitch(&DocumentControl::SetIsShowPer100mlInNIP, value);
}

// The window says ForCI where the control says InCI; both accessors here map to the control's
// pair.
bool KalorvaneCC1::IsAutoUseDocNameForCI() const { return mUi.Doc->IsAutoUseDocNameInCI(); }
void KalorvaneCC1::SetIsAutoUseDocNameForCI(bool value)
{
    SetLabelSwitch(&DocumentControl::SetIsAutoUseDocNameInCI, value);
}

bool KalorvaneCC1::IsLiquid() const { return mUi.Doc->IsLiquid(); }

// ---- Label nutrient lists --------------------------------------------------------------------

std::shared_ptr<NutList> KalorvaneCC1::NutLabelDefs() const
{
    // The property name must stay identical to the one SetNutLabelDefs writes, as the text is the
    // only link between the two.
    return StoredList(mUi.Doc->DataProperty(u"NutLabelDefs"));
}

void KalorvaneCC1::SetNutLabelDefs(const std::shared_ptr<NutList>& list)
{
    WER::Assert(mUi.Doc != nullptr, QStringLiteral("FIA120934381"));
    // The list goes to two places, the stored property that NutLabelDefs reads back and the
    // document object below; updating one alone would let them disagree.
    mUi.Doc->SetDataProperty(QStringLiteral("NutLabelDefs"), ListValue(list));
    // The document derives its panel list from this one again on next use.
    RequireDocument().SetNutLabelDefs(list);
    // Marked modified only after both have the list. The panes are not refreshed here, unlike
    // after a label text or switch.
    mUi.Doc->SetDirty(true);
}

std::shared_ptr<NutList> KalorvaneCC1::CharacterisingComponentsDefs() const
{
    return StoredList(mUi.Doc->DataProperty(u"CharacterisingComponentsDefs"));
}

void KalorvaneCC1::SetCharacterisingComponentsDefs(const std::shared_ptr<NutList>& list)
{
    WER::Assert(mUi.Doc != nullptr, QStringLiteral("FIA120934381"));
    // Only the stored property is written; this list is not handed to the document object as the
    // label nutrient list is.
    mUi.Doc->SetDataProperty(QStringLiteral("CharacterisingComponentsDefs"), ListValue(list));
    mUi.Doc->SetDirty(true);
}

// ---- Selection and publisher relay -----------------------------------------------------------

void KalorvaneCC1::CancelSelection() { mUi.FoodItemsGrid->CancelSelection(); }

// The label window goes with the ingredients of a food or recipe.
bool KalorvaneCC1::IsShowLabelWindow() const { return Style() == 1 && IsTabShown(1); }

void KalorvaneCC1::RaiseWord97PublisherChange(int16_t code, const QVariant& value)
{
    // The signal is given local copies, so a slot that writes to its arguments cannot alter the
    // caller's values, and what it writes is not passed back.
    int16_t c = code;
    QVariant v = value;
    Q_EMIT Word97PublisherChange(c, v);
}

// ---- The refresh of the analysis panes -------------------------------------------------------

void KalorvaneCC1::RefreshAnalysisPanes(bool fullSummary, bool labelOnly)
{
    mUi.Summaries->Refresh2(fullSummary);
    // Fetched once, so the overrides and the warnings are fed from the same totals. It may be
    // null, which the warnings branch below handles.
    const CompositionRef totals = GetTotalsComposition();
    // Changes to label texts and switches skip these two panes; changes to the foods, the person
    // or the goals come with labelOnly false and update them.
    if (!labelOnly) {
        mUi.OverridesGrid->SetDefaultAnalyses(totals);
        mUi.Goals->Refresh2();
    }
    // Must be read before SetWarnings replaces the lines, or the comparison below would find no
    // difference.
    const int32_t linesBefore = mUi.Warnings->Count();
    if (totals) {
        const std::shared_ptr<DBClass> db = DocumentDatabase();
        // Without a database the warnings are still worked out, with a null nutrient table and
        // labelling false. Holding the shared pointer in a local keeps the table alive while
        // GetWarnings uses the raw pointer.
        const std::shared_ptr<Nutrients> nutrients = db ? db->Nutrients() : nullptr;
        const bool labelling = db && db->DatabaseApplicationEdition() == DBClass::LabellingEdition;
        const CompositionWarningLines warnings = totals->GetWarnings(nutrients.get(), labelling);
        // The pointer is to a local that ends with this block.
        mUi.Warnings->SetWarnings(&warnings);
    } else {
        mUi.Warnings->SetWarnings(nullptr);
    }
    // The layout is redone only when the number of lines changes: going from 2 to 3 resizes, while
    // 2 lines replaced by 2 others do not.
    if (mUi.Warnings->Count() != linesBefore)
        Resize();
    // The document is told before the window's listeners. With no document open this raises an
    // error, so the signal below is not emitted although the panes are already updated.
    RequireDocument().AdviseAnalysisChanged();
    Q_EMIT AnalysisChanged();
}

// The database of the open document, through the control it is bound to.
std::shared_ptr<DBClass> KalorvaneCC1::DocumentDatabase() const
{
    // The control is asked for its database only when a document is open; otherwise the result is
    // null, and callers must allow for that.
    DocumentDatabaseControl* control = mUi.Doc->Doc() ? mUi.Doc->DB() : nullptr;
    return control ? control->DBClass() : nullptr;
}
