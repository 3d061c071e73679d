// The document window's display switches (style, analysis pane, tab strip,
// title bar) and the accessors through which reports, graphs and publishers
// read the open document through the window.

#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/KvTextBox.h"
#include "core/DebugMod.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "controls/DocumentControl.h"
#include "grid/window/FooditemsArray.h"
#include "panes/AnalysesClass.h"
#include "panes/RDIS.h"
#include "panes/fi.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"

#include <QLineEdit>

namespace {

// Only the line feeds go; a carriage return stays. "a\r\nb" comes back as "a\rb", so callers still
// find a mark between lines. The box that holds the text is not touched.
QString RemoveLineFeeds(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('\n'));
    return result;
}

}  // namespace

QVariant KalorvaneCC1::Properties(const QString& name) const
{
    return mUi.Doc->DataProperty(name);
}

// Marks the document dirty on every call, also when the value equals the stored one.
void KalorvaneCC1::SetProperties(const QString& name, const QVariant& value)
{
    mUi.Doc->SetDataProperty(name, value);
    SetDirty(true);
}

// Builds the settings key from the document's Icon and the current pane: Icon 3 with pane 1 gives
// "ShowPane-3-1", and a document without an Icon gives "ShowPane--1". Changing the format would
// orphan the choices users have already stored.
QString KalorvaneCC1::ShowPaneKey() const
{
    return QStringLiteral("ShowPane-") + ValueKeyPart(QStringLiteral("Icon")) + QLatin1Char('-') + QString::number(mView);
}

// An unchanged value returns before anything is written, resized or signalled. The key comes from
// mView, so the view must be set before this is called, or the choice is filed under another pane.
void KalorvaneCC1::SetShowSummary(bool value)
{
    DebugMod::Proc trace(7121001);
    if (value == mShowSummary)
        return;
    mShowSummary = value;
    if (!value)
        mUi.FoodItemsGrid->Setnutrient(-1);
    // Without a database control the pane still switches in this window, but the choice is not
    // stored.
    if (DBCC* dbcc = GetDBCC())
        dbcc->SaveUserSettingBoolean(QStringLiteral("AnalysisPane"), ShowPaneKey(), value);
    Resize();
    Q_EMIT ShowAnalysisChange();
}

// Has no test for an unchanged value, so each call lays the window out again and emits the signal.
void KalorvaneCC1::SetShowTabstrip(bool value)
{
    mShowTabstrip = value;
    Resize();
    Q_EMIT PropertyChanged(QStringLiteral("ShowTabstrip"));
}

void KalorvaneCC1::SetShowTitleBar(bool value)
{
    mShowTitleBar = value;
    Resize();
}

void KalorvaneCC1::SetStyle(int32_t value)
{
    DebugMod::Proc trace(7121002);
    if (value < 1 || value > 3) {
        // Another program may have stored any document type: the document
        // still opens, as a food record, rather than ending the program.
        DebugMod::WriteLog(QStringLiteral("Warning: The document type ") + QString::number(value) +
                               QStringLiteral(" is not 1, 2 or 3; the document is shown as type 2."),
                           false, true);
        value = 2;
    }
    // The style must be set before ApplyTabSettings, which asks IsPaneApplicable and
    // DefaultTabName, and both read mStyle.
    mStyle = value;
    ApplyTabSettings();
    mUi.FoodItemsGrid->SetStyle(value == 2 ? 1 : 0);
    Q_EMIT PropertyChanged(QStringLiteral("Style"));
}

// ---- Views of the document ------------------------------------------------------------------------

::RDIS* KalorvaneCC1::RDIS()
{
    // Made on first use and kept by the window. The caller gets a plain pointer that it must not
    // delete. The other view accessors below work the same way.
    if (!mRDIS)
        mRDIS = std::make_shared<::RDIS>();
    return mRDIS.get();
}

::mingoals* KalorvaneCC1::mingoals()
{
    if (!mMinGoals)
        mMinGoals = std::make_shared<::mingoals>();
    return mMinGoals.get();
}

::maxgoals* KalorvaneCC1::maxgoals()
{
    if (!mMaxGoals)
        mMaxGoals = std::make_shared<::maxgoals>();
    return mMaxGoals.get();
}

float KalorvaneCC1::MinGoal(int32_t nutrientId)
{
    return mingoals()->MinGoal(nutrientId);
}

float KalorvaneCC1::MaxGoal(int32_t nutrientId)
{
    return maxgoals()->MaxGoal(nutrientId);
}

::fi* KalorvaneCC1::GetFi()
{
    if (!mFi)
        mFi = std::make_shared<::fi>();
    return mFi.get();
}

::AnalysesClass* KalorvaneCC1::GetAnalyses()
{
    if (!mAnalysesClass)
        mAnalysesClass = std::make_shared<::AnalysesClass>();
    return mAnalysesClass.get();
}

CompositionRef KalorvaneCC1::GetTotalsComposition() const
{
    return mUi.FoodItemsGrid->NutrientsC();
}

QString KalorvaneCC1::GetMethodText() const
{
    return RemoveLineFeeds(mUi.MethodBox->Text());
}

QString KalorvaneCC1::GetDescriptionText() const
{
    return RemoveLineFeeds(mUi.DescriptionBox->Text());
}

QString KalorvaneCC1::GetNotesText() const
{
    return RemoveLineFeeds(mUi.NotesBox->Text());
}

QString KalorvaneCC1::GetUserIDText() const
{
    return mUi.UserIDBox[0]->text();
}

// ---- The tab lists ----------------------------------------------------------------------------------

QString KalorvaneCC1::GetTabName(int32_t pane) const
{
    // An empty result means there is no entry: no list, a number outside it, or an element that
    // holds nothing. An entry that is an empty string gives the pane's default name instead.
    if (!VariantKind::IsArray(mTabNames))
        return QString();
    const VariantArray names = mTabNames.value<VariantArray>();
    if (!names.Has(pane) || VariantKind::IsNothing(names.At(pane)))
        return QString();
    // A pane its template never named (no tab rows) goes by its own name.
    return names.At(pane).toString().isEmpty() ? DefaultTabName(pane) : names.At(pane).toString();
}

bool KalorvaneCC1::IsTabVisible(int32_t pane) const
{
    if (!VariantKind::IsArray(mIsTabVisible))
        return false;
    const VariantArray visible = mIsTabVisible.value<VariantArray>();
    if (!visible.Has(pane) || VariantKind::IsNothing(visible.At(pane)))
        return false;
    // A stored value that cannot be read as a boolean counts as hidden, so one bad element does
    // not stop the tabs from being built.
    try {
        return VariantConvert::ToBoolean(visible.At(pane));
    } catch (...) {
        return false;
    }
}

// Looks the database control up by data source name on each call. The result is null when none has
// that name, so callers must test it.
std::shared_ptr<::Nutrients> KalorvaneCC1::GetNutrients() const
{
    const DBCC* dbcc = FindDBCCByName(mDataSource);
    return dbcc ? dbcc->Nutrients() : nullptr;
}
