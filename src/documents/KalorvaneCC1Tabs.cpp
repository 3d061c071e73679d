// The document window's tabs and panes: which panes a style offers, the
// checking of the document's tab lists and the tab strip built from them,
// showing a pane, and renaming, hiding and showing panes from the strip's
// pop-up menu on a saved template.

#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/KVTabStrip.h"
#include "controls/KvTextBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "grid/window/FooditemsArray.h"
#include "panes/GoalsGrid.h"
#include "panes/MeasuresDefinitionGrid.h"
#include "panes/Overrides.h"
#include "panes/Summaries2.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

#include <algorithm>
#include <functional>

namespace {

// Pane numbers run from 0 to 8, and the loops in this file include this last one.
constexpr int32_t kLastPane = KalorvaneCC1::kPaneCount - 1;

const QString kTabNamesNotValid = QStringLiteral("Tab names are not valid: using defaults");
const QString kTabSettingsNotValid = QStringLiteral("Tab settings are not valid: using defaults");

// Hands the rename box's key releases and focus loss to the window.
class RenameBoxWatcher : public QObject
{
public:
    // The callbacks run inside event delivery and hold the window's pointer, so the watcher must
    // not outlive the window.
    RenameBoxWatcher(QObject* parent, std::function<void(QKeyEvent&)> keyUp, std::function<void()> lostFocus)
        : QObject(parent), mKeyUp(std::move(keyUp)), mLostFocus(std::move(lostFocus))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease)
            mKeyUp(static_cast<QKeyEvent&>(*event));
        else if (event->type() == QEvent::FocusOut)
            mLostFocus();
        // The event is passed on after the callback, so the box still does its own work with the
        // key or the loss of focus.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QKeyEvent&)> mKeyUp;
    std::function<void()> mLostFocus;
};

// A list of nine elements from 0 to 8.
bool IsNineList(const QVariant& value)
{
    if (!VariantKind::IsArray(value))
        return false;
    // Tests the bounds only. Single elements may still be empty or unreadable, which GetTabName
    // and IsTabVisible handle when they read them.
    const VariantArray list = value.value<VariantArray>();
    return list.lowerBound == 0 && list.UBound() == kLastPane;
}

VariantArray NineVisibilities(const std::function<bool(int32_t)>& visible)
{
    VariantArray list(VariantKind::Boolean, 0, {});
    for (int32_t pane = 0; pane <= kLastPane; ++pane)
        list.items.append(visible(pane));
    return list;
}

}  // namespace

// To be called once per window: a second call would connect everything again, and each click or
// key would then run its handler twice. Every handler goes through Handle under its own name.
void KalorvaneCC1::ConnectTabs()
{
    connect(mUi.TabStrip, &KVTabStrip::Click, this,
            [this](int32_t& index) { Handle("KVTabStrip_Click", [&] { KVTabStrip_Click(index); }); });
    connect(mUi.TabStrip, &KVTabStrip::MouseDown, this,
            [this](MouseArgs& args) { Handle("kvTabStrip_MouseDown", [&] { kvTabStrip_MouseDown(args.Button); }); });
    connect(mUi.RenamePaneCmd, &QAction::triggered, this,
            [this] { Handle("RenamePaneCmd_Click", [&] { RenamePaneCmd_Click(); }); });
    connect(mUi.HidePaneCmd, &QAction::triggered, this,
            [this] { Handle("HidePaneCmd_Click", [&] { HidePaneCmd_Click(); }); });
    connect(mUi.ShowAllpanesCmd, &QAction::triggered, this,
            [this] { Handle("ShowAllPanesCmd_Click", [&] { ShowAllPanesCmd_Click(); }); });
    // The pane number is captured by value, so each menu action keeps its own.
    for (int32_t pane = 0; pane <= kLastPane; ++pane)
        connect(mUi.ShowPaneCmd[static_cast<size_t>(pane)], &QAction::triggered, this,
                [this, pane] { Handle("ShowPaneCmd_Click", [&] { ShowPaneCmd_Click(pane); }); });
    // The rename box is the watcher's parent and deletes it.
    mRenameWatcher = new RenameBoxWatcher(
        mUi.RenameTabBox,
        [this](QKeyEvent& key) {
            Handle("RenameTabBox_KeyUp", [&] { RenameTabBox_KeyUp(key.key(), key.modifiers()); });
        },
        [this] { Handle("RenameTabBox_LostFocus", [&] { RenameTabBox_LostFocus(); }); });
    mUi.RenameTabBox->installEventFilter(mRenameWatcher);
    // Ctrl+Tab and Ctrl+PgDn step to the next tab, with Shift or PgUp to the
    // one before, as in other tabbed windows, wherever the focus is in the
    // document.
    const auto step = [this](QKeyCombination keys, int32_t by) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        // The shortcut works only while the focus is in this window or one of its children, so
        // several open documents do not compete for the same keys.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, by] { Handle("StepTab", [&] { StepTab(by); }); });
    };
    step(Qt::CTRL | Qt::Key_Tab, 1);
    step(Qt::CTRL | Qt::Key_PageDown, 1);
    // Shift+Tab can arrive as Backtab or as Tab with Shift, so both forms are registered.
    step(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1);
    step(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
    step(Qt::CTRL | Qt::Key_PageUp, -1);
}

// Steps through the tabs in strip order and wraps at both ends. Adding the count before the
// remainder keeps the index from going negative: with three tabs, stepping back from 0 gives (0 -
// 1 + 3) % 3 = 2, and stepping on from 2 gives (2 + 1 + 3) % 3 = 0. With no tab selected it starts
// from the first. A hidden strip, or one with fewer than two tabs, is left alone.
void KalorvaneCC1::StepTab(int32_t by)
{
    KVTabStrip* strip = mUi.TabStrip;
    const int32_t count = strip->TabCount();
    if (count < 2 || !strip->isVisible())
        return;
    const int32_t from = std::max<int32_t>(strip->SelectedTab(), 0);
    strip->SetSelectedTab(static_cast<int16_t>((from + by + count) % count));
}

// The lists are taken as they come. ApplyTabSettings checks them and rebuilds the strip, and
// SetStyle calls it, so set the lists before the style.
void KalorvaneCC1::SetTabLists(const QVariant& tabNames, const QVariant& isTabVisible)
{
    mTabNames = tabNames;
    mIsTabVisible = isTabVisible;
}

// ---- Panes ----------------------------------------------------------------------------------------

bool KalorvaneCC1::IsPaneApplicable(int32_t pane) const
{
    // Panes 6 and 8 belong to no style. SetStyle also accepts style 3, for which no pane applies;
    // the strip then stays empty unless mIsShowAllPanes is set.
    switch (mStyle) {
    case 1:
        return pane == 0 || pane == 1 || pane == 2 || pane == 3 || pane == 4 || pane == 7;
    case 2:
        return pane == 0 || pane == 1 || pane == 5 || pane == 7;
    default:
        return false;
    }
}

bool KalorvaneCC1::IsTabShown(int32_t pane) const
{
    // Tabs are found by key, since a tab's index is not its pane number. In style 2 with all its
    // panes visible, pane 5 sits at index 2 and pane 7 at index 3.
    return mUi.TabStrip->TabIndexFromKey(QString::number(pane)) >= 0;
}

QWidget* KalorvaneCC1::PaneContainer(int32_t pane) const
{
    switch (pane) {
    case 0: return mUi.General;
    case 2: return mUi.MethodBox;
    case 3: return mUi.OverridesGrid;
    case 4: return mUi.MeasuresCC;
    case 5: return mUi.Settings;
    case 6: return mUi.DescriptionPane;
    case 7: return mUi.NotesBox;
    case 8: return mUi.Advanced;
    // Pane 1 ends here, and so does any number out of range.
    default: return mUi.FoodItemsGrid;
    }
}

QString KalorvaneCC1::DefaultTabName(int32_t pane) const
{
    // The order must follow the pane numbers. The number is not checked before it indexes the
    // array, so callers must pass 0 to 8.
    static const char* const kCaptions[] = {"General", "Ingredients", "Method",      "Overrides", "Measures",
                                            "Goals",   "Description", "Notes",       "Advanced"};
    if (pane == kFoodItemsPane && mStyle == 2)
        return QStringLiteral("Foods");
    return QString::fromLatin1(kCaptions[pane]);
}

int32_t KalorvaneCC1::SelectedPane() const
{
    // -1 stands for an empty strip; without this test the missing key would read as 0, the General
    // pane. Callers test for a negative result.
    if (mUi.TabStrip->TabCount() == 0)
        return -1;
    return mUi.TabStrip->TabKey(mUi.TabStrip->SelectedTab()).toInt();
}

QString KalorvaneCC1::ValueKeyPart(const QString& name) const
{
    const QVariant value = Properties(name);
    return VariantKind::IsNothing(value) ? QString() : value.toString();
}

QString KalorvaneCC1::CurrentTabSection() const
{
    // Documents based on the same template share one section, so they also share the remembered
    // tab: template 12 gives "\Templates\12".
    return QStringLiteral("\\Templates\\") + ValueKeyPart(QStringLiteral("BasedOnTemplateID"));
}

void KalorvaneCC1::SetTabVisible(int32_t pane, bool visible)
{
    // value() hands out a copy, so the changed list has to be put back or the change is lost. The
    // strip is not rebuilt here; that takes a call of ApplyTabSettings.
    VariantArray list = mIsTabVisible.value<VariantArray>();
    list.Set(pane, visible);
    mIsTabVisible = QVariant::fromValue(list);
}

namespace {

// The first control inside the pane that Tab stops on; the pane itself when
// none shows.
QWidget* FirstTabStopIn(QWidget* pane)
{
    // The focus chain is a ring through the whole window, so the walk ends when it leaves the pane
    // or comes back to it. isVisibleTo asks whether a control would show once the pane does, so
    // this also works while the window itself is not on screen yet.
    for (QWidget* w = pane->nextInFocusChain(); w && w != pane && pane->isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(pane) && w->isEnabled())
            return w;
    }
    return pane;
}

}  // namespace

// Brings the window in line with mView, which the caller must have set. The page is shown first,
// then focused; after that the tab is remembered, the analysis pane set, and the strip's selection
// matched to the view.
void KalorvaneCC1::ShowCurrentPane()
{
    DebugMod::Proc trace(7120001);
    RefreshInterviewCommand(false);
    QWidget* container = PaneContainer(mView);
    const QList<QWidget*> pages = {mUi.General,  mUi.FoodItemsGrid,   mUi.MethodBox, mUi.OverridesGrid, mUi.MeasuresCC,
                                   mUi.Settings, mUi.DescriptionPane, mUi.NotesBox,  mUi.Advanced};
    auto hideOthers = [&] {
        for (QWidget* page : pages)
            if (page != container)
                page->hide();
    };
    hideOthers();
    container->show();
    container->raise();
    repaint();
    // The second pass hides any page that came up while the new one was being shown and painted.
    // For pages already hidden it does nothing.
    hideOthers();
    // Must come before the focus is set, because the food items case asks whether the diet history
    // is shown.
    ShowDietHistory();

    // isHidden tells whether the pane itself was hidden, not whether it is on screen, so this also
    // runs before the window is first shown.
    if (!container->isHidden()) {
        // A pane that cannot take the focus yet is still shown.
        try {
            // The container takes the focus first as a fallback. Pane 4 names no control of its
            // own below, so the focus stays on the container there.
            container->setFocus();
            QWidget* focus = nullptr;
            switch (mView) {
            case 0: focus = IsInterviewMode() ? mUi.UserIDBox[0] : mUi.NameBox; break;
            case 1: focus = IsDietHistoryShown() ? FirstTabStopIn(mUi.DietHistory) : mUi.FoodItemsGrid; break;
            case 2: focus = mUi.MethodBox; break;
            case 3: focus = mUi.OverridesGrid; break;
            case 5: focus = mUi.Goals; break;
            case 6: focus = mUi.DescriptionBox; break;
            case 7: focus = mUi.NotesBox; break;
            case 8: focus = mUi.Advanced; break;
            default: break;
            }
            if (focus) {
                focus->setFocus();
                // Only on the General pane is the text selected, so that typing replaces the name
                // or user ID.
                if (mView == kGeneralPane)
                    GlobalX::SelectAllText(focus);
            }
        } catch (...) {
        }
    }

    const bool hasDocument = mUi.Doc->Doc() != nullptr;
    DBCC* dbcc = GetDBCC();
    // A document without a name leaves the remembered tab as it was.
    if (hasDocument && dbcc && !mUi.Doc->DocName().isEmpty())
        dbcc->SaveUserSetting(CurrentTabSection(), QStringLiteral("CurrentTab"), QVariant::fromValue<int32_t>(mView));

    mUi.FoodItemsGrid->SetSpeechEnabled(false);
    ShowAnalysisPaneAsStored();

    if (mUi.TabStrip->TabCount() > 0) {
        const int32_t found = mUi.TabStrip->TabIndexFromKey(QString::number(mView));
        // A view without a tab of its own selects the first tab, while mView keeps its value.
        const int16_t index = static_cast<int16_t>(found < 0 ? 0 : found);
        // Selects only when the strip differs, so a click on a tab does not select that tab again.
        if (mUi.TabStrip->SelectedTab() != index)
            mUi.TabStrip->SetSelectedTab(index);
    }
}

// The analysis pane as the settings hold it for this kind of document and
// this pane; by default it shows beside the food items only.
void KalorvaneCC1::ShowAnalysisPaneAsStored()
{
    DBCC* dbcc = GetDBCC();
    const bool byDefault = mView == kFoodItemsPane;
    const bool wanted = mUi.Doc->Doc() && dbcc
        ? dbcc->GetUserSettingBoolean(QStringLiteral("AnalysisPane"), ShowPaneKey(), byDefault)
        : byDefault;
    // The window is laid out on both paths: SetShowSummary resizes when the value changes, and the
    // other branch does it when nothing changed.
    if (wanted != mShowSummary)
        SetShowSummary(wanted);
    else
        Resize();
}

// ---- The tab lists and the strip ----------------------------------------------------------------

void KalorvaneCC1::ApplyTabSettings()
{
    DebugMod::Proc trace(7120002);
    // When the names are rejected, the visibilities are reset with them and all nine panes are
    // marked visible. The limits applied further down then decide which of them get a tab.
    if (!IsNineList(mTabNames)) {
        GlobalX::ShowWarning(kTabNamesNotValid);
        VariantArray names(VariantKind::Text, 0, {});
        for (int32_t pane = 0; pane <= kLastPane; ++pane)
            names.items.append(DefaultTabName(pane));
        mTabNames = QVariant::fromValue(names);
        VariantArray visible = VariantKind::IsArray(mIsTabVisible) ? mIsTabVisible.value<VariantArray>() : VariantArray();
        // A list that does not start at 0 or is too short is replaced, so that Set has a place for
        // all nine panes. A longer list passes here but fails the nine-element test below, which
        // replaces it with a warning.
        if (visible.lowerBound != 0 || visible.UBound() < kLastPane)
            visible = VariantArray(VariantKind::Boolean, 0, QVariantList(kPaneCount, false));
        for (int32_t pane = 0; pane <= kLastPane; ++pane)
            visible.Set(pane, true);
        mIsTabVisible = QVariant::fromValue(visible);
    }

    if (IsNineList(mIsTabVisible)) {
        // Whatever the template stored, the General pane is on and the Description pane is off.
        SetTabVisible(kGeneralPane, true);
        SetTabVisible(kDescriptionPane, false);
        // GetTabName is empty here only if the General entry is missing or holds nothing, since an
        // empty string already gives the default name.
        if (GetTabName(kGeneralPane).isEmpty()) {
            VariantArray names = mTabNames.value<VariantArray>();
            names.Set(kGeneralPane, QStringLiteral("General"));
            mTabNames = QVariant::fromValue(names);
        }
    } else {
        GlobalX::ShowWarning(kTabSettingsNotValid);
        mIsTabVisible = QVariant::fromValue(NineVisibilities([](int32_t) { return true; }));
    }

    // The style must be set by now: with style 0 no pane applies, and the loop below would turn
    // every tab off.
    WER::Assert(mStyle != 0, QStringLiteral("KVcc8348347"));
    WER::Assert(mStyle > 0, QStringLiteral("KVCC83748738"));

    // The result is written back to the list itself. A full list under style 2 keeps only panes 0,
    // 1, 5 and 7, and a later change to style 1 does not bring panes 2, 3 and 4 back.
    for (int32_t pane = 0; pane <= kLastPane; ++pane)
        SetTabVisible(pane, IsTabVisible(pane) && IsPaneApplicable(pane));

    // The goals pane never speaks of RDIs, whatever a template calls it.
    const QString goals = GetTabName(kGoalsPane);
    // Found in any case and inside longer words, so "RDIs" becomes "NRVs". The new name goes into
    // the list, and with it to the strip, the menu and the summaries below.
    if (goals.contains(QStringLiteral("RDI"), Qt::CaseInsensitive)) {
        VariantArray names = mTabNames.value<VariantArray>();
        names.Set(kGoalsPane, GlobalX::ReplaceText(goals, QStringLiteral("RDI"), QStringLiteral("NRV")));
        mTabNames = QVariant::fromValue(names);
    }

    KVTabStrip* strip = mUi.TabStrip;
    // The strip is rebuilt from empty, so tab indexes held from before this call are no longer
    // valid.
    strip->RemoveAllTabs();
    for (int32_t pane = 0; pane <= kLastPane; ++pane) {
        const QString caption = GetTabName(pane);
        // mIsShowAllPanes gives every pane a tab without changing the stored visibilities.
        if (mIsShowAllPanes || IsTabVisible(pane)) {
            // The present count is the index one past the last tab, so each caption and key go to
            // a new tab at the end.
            const auto index = static_cast<int16_t>(strip->TabCount());
            strip->SetTabCaption(index, caption);
            strip->SetTabKey(index, QString::number(pane));
        }
        mUi.ShowPaneCmd[static_cast<size_t>(pane)]->setText(caption);
    }
    const bool goalsTab = mIsShowAllPanes || IsTabVisible(kGoalsPane);
    // An empty name tells the summaries that there is no goals tab.
    mUi.Summaries->SetGoalsTab(goalsTab ? GetTabName(kGoalsPane) : QString());
}

// ---- Handlers ---------------------------------------------------------------------------------------

void KalorvaneCC1::KVTabStrip_Click(int32_t index)
{
    DebugMod::Proc trace(7120003);
    const QString key = mUi.TabStrip->TabKey(static_cast<int16_t>(index));
    // An index without a tab has an empty key, which toInt would turn into 0, the General pane. A
    // click on the tab of the pane already shown ends here too.
    if (key.isEmpty() || key.toInt() == mView)
        return;
    // Set before ShowCurrentPane, which works from mView. Should its own tab selection come back
    // here as a click, the test above ends it.
    mView = key.toInt();
    ShowCurrentPane();
    // A grid placed while its pane was hidden had no size to scroll by.
    if (mView == kFoodItemsPane && IsInterviewMode())
        mUi.FoodItemsGrid->ShowRowsAtCursor();
}

void KalorvaneCC1::kvTabStrip_MouseDown(int16_t button)
{
    DebugMod::Proc trace(7120004);
    if ((button & 2) == 0)
        return;
    DBCC* dbcc = GetDBCC();
    // Only a stored document in the templates folder offers the menu; for a new document or one
    // filed elsewhere nothing pops up.
    if (!dbcc || mUi.Doc->isnew() || mUi.Doc->folderid() != dbcc->templatesfolderid())
        return;
    const int32_t selected = SelectedPane();
    if (selected < 0)
        return;
    const QString caption = GetTabName(selected);
    mUi.RenamePaneCmd->setText(QStringLiteral("&Rename ") + caption);
    mUi.HidePaneCmd->setText(QStringLiteral("&Hide ") + caption);
    // The General pane and the last tab stay.
    mUi.HidePaneCmd->setEnabled(mUi.TabStrip->TabCount() > 1 && selected != kGeneralPane);

    // The General pane cannot be hidden, so there is never a need to offer it here; the loop
    // starts at pane 1.
    mUi.ShowPaneCmd[0]->setVisible(false);
    bool anyHidden = false;
    for (int32_t pane = 1; pane <= kLastPane; ++pane) {
        QAction* item = mUi.ShowPaneCmd[static_cast<size_t>(pane)];
        const bool visible = IsTabVisible(pane);
        // Offers just the panes that the style has and the template hides. With none of them the
        // whole submenu is disabled.
        item->setVisible(IsPaneApplicable(pane) && !visible);
        item->setEnabled(!visible);
        item->setText(GetTabName(pane));
        anyHidden = anyHidden || (IsPaneApplicable(pane) && !visible);
    }
    mUi.ShowPaneMenu->setEnabled(anyHidden);
    mUi.TabStripPopupMenu->popup(QCursor::pos());
}

void KalorvaneCC1::RenamePaneCmd_Click()
{
    DebugMod::Proc trace(7120005);
    KVTabStrip* strip = mUi.TabStrip;
    QLineEdit* box = mUi.RenameTabBox;
    box->setText(strip->TabCaption(strip->SelectedTab()));
    const double twipsPerPixel = Win32API::TwipsPerPixel();
    const double left = strip->Left() + strip->SelectedTabLeft() + 50;
    const double top = strip->Top() + strip->SelectedTabTop() + 20;
    // The strip measures in twips, and the box is inset by 50 at each side and 20 at top and
    // bottom. With 15 twips to the pixel, a tab at 600 that is 1200 wide in a strip at 0 puts the
    // box at 650 / 15, rounded to 43, with a width of 1100 / 15, rounded to 73. A tab narrower
    // than the insets gives 0, not a negative size.
    const double width = std::max(0, strip->SelectedTabWidth() - 100);
    const double height = std::max(0, strip->SelectedTabHeight() - 40);
    box->setGeometry(qRound(left / twipsPerPixel), qRound(top / twipsPerPixel), qRound(width / twipsPerPixel),
                     qRound(height / twipsPerPixel));
    box->raise();
    box->selectAll();
    box->show();
    box->setFocus();
}

void KalorvaneCC1::RenameTabBox_KeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    DebugMod::Proc trace(7120006);
    // Enter and Escape count only without Shift, Ctrl or Alt.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    QLineEdit* box = mUi.RenameTabBox;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        KVTabStrip* strip = mUi.TabStrip;
        const int16_t tab = strip->SelectedTab();
        // The tab and the text are read before the box is hidden, because hiding it moves the
        // focus and runs RenameTabBox_LostFocus.
        const QString text = box->text();
        strip->SetTabCaption(tab, text);
        box->hide();
        // Keys are the single digits 0 to 8, so the last character is the whole pane number. A new
        // pane numbered 10 would be read as 0.
        const int32_t pane = strip->TabKey(tab).right(1).toInt();
        VariantArray names = mTabNames.value<VariantArray>();
        names.Set(pane, text);
        mTabNames = QVariant::fromValue(names);
        TabsChanged();
    } else if (key == Qt::Key_Escape) {
        box->hide();
    }
}

void KalorvaneCC1::RenameTabBox_LostFocus()
{
    // Only hides the box: a name typed but not confirmed with Enter is dropped, and the tab keeps
    // its old one.
    mUi.RenameTabBox->hide();
}

void KalorvaneCC1::HidePaneCmd_Click()
{
    DebugMod::Proc trace(7120007);
    // The pane is read before the strip is rebuilt, since the selection may stand for another pane
    // afterwards.
    const int32_t pane = SelectedPane();
    if (pane < 0)
        return;
    SetTabVisible(pane, false);
    ApplyTabSettings();
    TabsChanged();
}

void KalorvaneCC1::ShowPaneCmd_Click(int32_t index)
{
    DebugMod::Proc trace(7120008);
    // ApplyTabSettings would clear the flag again for a pane the style does not have; the menu
    // shows only panes that it has.
    SetTabVisible(index, true);
    ApplyTabSettings();
    TabsChanged();
}

void KalorvaneCC1::ShowAllPanesCmd_Click()
{
    DebugMod::Proc trace(7120009);
    // Replaces the whole list instead of changing single flags, so it also works when the old one
    // is damaged. In style 2 panes 0, 1, 5 and 7 come out visible.
    mIsTabVisible =
        QVariant::fromValue(NineVisibilities([this](int32_t pane) { return pane == kGeneralPane || IsPaneApplicable(pane); }));
    ApplyTabSettings();
}

// Called after the lists have been changed, so whoever listens to Changed finds the new names and
// visibilities in place.
void KalorvaneCC1::TabsChanged()
{
    Q_EMIT Changed();
    SetDirty(true);
}
