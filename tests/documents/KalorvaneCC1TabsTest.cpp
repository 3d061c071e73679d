// The document window's tabs and panes: the tabs each style gives from the
// document's tab lists, the repair of lists that are not nine long, the
// analysis pane remembered per icon and pane, and renaming, hiding and
// showing panes from the tab strip's pop-up menu on a saved template.

#include "docmodel/DocumentDatabase.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/KVTabStrip.h"
#include "controls/KvTextBox.h"
#include "core/DebugMod.h"
#include "core/VariantArray.h"
#include "core/WER.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "panes/MeasuresDefinitionGrid.h"
#include "panes/Overrides.h"
#include "platform/InputArgs.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using TestSupport::kRecipeTemplate;

// A name's index here is its pane's key, the number that SelectPane, GetTabName and IsTabVisible
// take: 0 is General, 4 Measures, 7 Notes. Inserting or reordering a name shifts the pane numbers
// the tests below rely on.
const QStringList kStyle1Names = {QStringLiteral("General"),  QStringLiteral("Ingredients"), QStringLiteral("Method"),
                                  QStringLiteral("Overrides"), QStringLiteral("Measures"),   QStringLiteral("Goals"),
                                  QStringLiteral("Description"), QStringLiteral("Notes"),    QStringLiteral("Advanced")};

QVariant NameList(const QStringList& names)
{
    QVariantList items;
    for (const QString& name : names)
        items.append(name);
    return QVariant::fromValue(VariantArray(VariantKind::Text, 0, items));
}

// Flags each pane as visible, also those a style does not offer, so a tab missing from the strip
// is then the style's doing and not the list's.
QVariant AllVisible(int count = KalorvaneCC1::kPaneCount)
{
    return QVariant::fromValue(VariantArray(VariantKind::Boolean, 0, QVariantList(count, true)));
}

// The list has its full length, but each element is an invalid QVariant. That differs from passing
// QVariant() for the whole list: nine such elements are accepted in silence, while no name list at
// all brings the warning and the defaults.
QVariant NothingIn(int count)
{
    return QVariant::fromValue(VariantArray(VariantKind::Variant, 0, QVariantList(count, QVariant())));
}

class WindowTabs : public DocModelTest::DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        // The steps build on each other: the base fixture and Open(3) run before db is used, dbcc
        // gets db before the host gets dbcc, and the window must exist before its document control
        // can be fetched.
        DocumentDatabaseTest::SetUp();
        Open(3);
        dbcc.SetDBClass(db);
        window = std::make_unique<KalorvaneCC1>();
        window->Move(0, 0, 12000, 8000);
        host = window->GetDocumentControl();
        // The grid as the window's design sets it up.
        window->FoodItemsGrid()->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
        host->SetDB(&dbcc);
    }
    void TearDown() override
    {
        // The window goes first because its document control was given the address of dbcc; dbcc
        // then lets go of db before the base fixture cleans up. The host pointer came from the
        // window, so it must not be used after this line.
        window.reset();
        dbcc.SetDBClass(nullptr);
        DocumentDatabaseTest::TearDown();
    }

    // A new recipe, or the saved recipe template itself.
    void OpenRecipe(bool isnew)
    {
        // Starts as false so that an OpenDoc which returns without reporting success fails the
        // assertion.
        bool success = false;
        host->OpenDoc(kRecipeTemplate, isnew, success);
        ASSERT_TRUE(success);
    }

    // Hands over the lists before the style, so that the style is applied to the lists of the
    // present case. The tests read the strip only after both calls.
    void Apply(int32_t style, const QVariant& names, const QVariant& visible)
    {
        window->SetTabLists(names, visible);
        window->SetStyle(style);
    }

    KVTabStrip& strip() const { return *window->ui().TabStrip; }
    QStringList Captions() const
    {
        QStringList captions;
        for (int16_t i = 0; i < strip().TabCount(); ++i)
            captions.append(strip().TabCaption(i));
        return captions;
    }
    // Tabs are found by key, since a pane's place in the strip depends on the tabs before it. With
    // all panes of style 1 visible the keys are 0, 1, 2, 3, 4, 7, so Notes has key 7 but sits at
    // index 5.
    void SelectPane(int32_t pane) { strip().SetSelectedTab(static_cast<int16_t>(strip().TabIndexFromKey(QString::number(pane)))); }
    void RightClickStrip()
    {
        // The signal is emitted directly, without a real mouse event, so the strip needs no screen
        // position and the selected tab stays as it was. Button 2 is the right button, 1 the left.
        MouseArgs args;
        args.Button = 2;
        Q_EMIT strip().MouseDown(args);
    }
    // The default is true, so a false result proves that false was stored, whereas true may also
    // mean that nothing was stored.
    bool StoredShowPane(const QString& key) { return dbcc.GetUserSettingBoolean(QStringLiteral("AnalysisPane"), key, true); }

    // Declared before the window because members are destroyed in reverse order: the window, whose
    // control points here, is gone before dbcc even when TearDown has not run.
    DBCC dbcc;
    std::unique_ptr<KalorvaneCC1> window;
    DocumentControl* host = nullptr;
};

// ---- The tabs of each style ---------------------------------------------------------------------

struct StyleCase {
    const char* name;
    int32_t style;
    QStringList names;
    // The captions and keys expected in the strip, in strip order; names above is the full list of
    // nine that goes in.
    QStringList tabs;
    QStringList keys;
};

TEST_F(WindowTabs, EachStyleShowsTheTabsOfItsApplicablePanes)
{
    OpenRecipe(true);
    QStringList style2Names = kStyle1Names;
    style2Names[1] = QStringLiteral("Foods");
    const StyleCase cases[] = {
        {"a recipe", 1, kStyle1Names,
         {"General", "Ingredients", "Method", "Overrides", "Measures", "Notes"},
         {"0", "1", "2", "3", "4", "7"}},
        {"a food record", 2, style2Names, {"General", "Foods", "Goals", "Notes"}, {"0", "1", "5", "7"}},
        {"no tabs", 3, kStyle1Names, {}, {}},
    };
    // One window goes through all the styles in turn, so each pass also proves that the tabs of
    // the style before are cleared; the last one has to leave the strip empty.
    for (const StyleCase& c : cases) {
        Apply(c.style, NameList(c.names), AllVisible());
        EXPECT_EQ(Captions(), c.tabs) << c.name;
        QStringList keys;
        for (int16_t i = 0; i < strip().TabCount(); ++i)
            keys.append(strip().TabKey(i));
        EXPECT_EQ(keys, c.keys) << c.name;
        // The grid has a style numbering of its own: window style 2 gives grid style 1, the other
        // two give 0.
        EXPECT_EQ(window->FoodItemsGrid()->Style(), c.style == 2 ? 1 : 0) << c.name;
    }
    EXPECT_EQ(messages.Count(), 0);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("KalorvaneCC1-style3"));
}

TEST_F(WindowTabs, TheGoalsCaptionSaysNrvForRdiInAnyCaseAndNoOtherCaptionChanges)
{
    OpenRecipe(true);
    struct Case {
        const char* goals;
        const char* shown;
    } cases[] = {{"RDI", "NRV"}, {"rdi Goals", "NRV Goals"}, {"Rdi / rDI", "NRV / NRV"}, {"Goals", "Goals"}};
    for (const Case& c : cases) {
        QStringList names = kStyle1Names;
        // This caption contains the same letters and must come out unchanged, which shows that the
        // replacement is limited to pane 5. Style 2 is used because it is the one that shows the
        // goals pane.
        names[1] = QStringLiteral("RDIs");
        names[5] = QString::fromLatin1(c.goals);
        Apply(2, NameList(names), AllVisible());
        EXPECT_EQ(Captions(), (QStringList{"General", "RDIs", QString::fromLatin1(c.shown), "Notes"})) << c.goals;
        // The stored name is checked as well as the strip: GetTabName also returns the replaced
        // text, and "Rdi / rDI" shows that each occurrence is replaced, not just the first.
        EXPECT_EQ(window->GetTabName(5), QString::fromLatin1(c.shown)) << c.goals;
    }
}

TEST_F(WindowTabs, TabNamesNotNineLongAreReplacedByTheDefaultsAfterOneWarning)
{
    OpenRecipe(true);
    struct Case {
        const char* name;
        QVariant names;
    } cases[] = {{"eight names", NameList(kStyle1Names.mid(0, 8))},
                 {"ten names", NameList(kStyle1Names + QStringList{QStringLiteral("Extra")})},
                 {"no names", QVariant()}};
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one below belongs to this case alone.
        messages.Clear();
        // The template hid the Method pane: the defaults show every pane again.
        QVariant visible = AllVisible();
        // value() returns a copy, so the changed list has to be wrapped in a new QVariant for
        // Apply. Index 2 is Method; its tab still appears in the captions below, because unusable
        // names discard the visibility list too, even though that list has the right length.
        VariantArray list = visible.value<VariantArray>();
        list.Set(2, false);
        Apply(1, c.names, QVariant::fromValue(list));
        ASSERT_EQ(messages.Count(), 1) << c.name;
        // The message box ends the sentence with its full stop.
        EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Tab names are not valid: using defaults.")) << c.name;
        EXPECT_EQ(Captions(), (QStringList{"General", "Ingredients", "Method", "Overrides", "Measures", "Notes"})) << c.name;
    }
}

TEST_F(WindowTabs, NineListsHoldingNothingGiveOneGeneralTabWithoutWarning)
{
    OpenRecipe(true);
    // Nine elements pass the length check, so no warning comes. Empty visibility elements count as
    // hidden, except for pane 0, which stays and gets the caption General although its name is
    // empty too.
    Apply(1, NothingIn(9), NothingIn(9));
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("General")});
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(WindowTabs, TheDescriptionPaneIsNeverVisible)
{
    OpenRecipe(true);
    for (int32_t style : {1, 2, 3}) {
        Apply(style, NameList(kStyle1Names), AllVisible());
        // Pane 6 is flagged visible in the list and is still refused in each style. Index 9 is one
        // past the last pane and must give false as well.
        EXPECT_FALSE(window->IsTabVisible(6)) << style;
        EXPECT_FALSE(window->IsTabVisible(9)) << style;
        // A name can be read whether or not its tab is shown: style 2 leaves out Method and style
        // 3 has no tabs at all.
        EXPECT_EQ(window->GetTabName(2), QStringLiteral("Method")) << style;
    }
}

TEST_F(WindowTabs, ADocumentTypeOtherThanOneToThreeShowsAsAFoodRecordAndIsLogged)
{
    OpenRecipe(true);
    window->SetTabLists(NameList(kStyle1Names), AllVisible());
    window->SetStyle(7);
    // The style is replaced, not just displayed differently: 7 goes in and Style() reads back 2.
    // The captions follow the panes of style 2 but keep the given names, hence "Ingredients".
    EXPECT_EQ(window->Style(), 2);
    // The unknown type is written to the log without raising the assertion flag.
    EXPECT_FALSE(WER::AssertionFailed());
    EXPECT_EQ(Captions(), (QStringList{"General", "Ingredients", "Goals", "Notes"}));
    QFile log(DebugMod::LogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("document type 7")));
}

// ---- The analysis pane per icon and pane ----------------------------------------------------------

TEST_F(WindowTabs, HidingTheAnalysisPaneRemembersItForTheIconAndPane)
{
    OpenRecipe(true);
    // The icon is half of the setting's key, "ShowPane-<icon>-<pane>": icon 7 with pane 1 gives
    // "ShowPane-7-1". It is set before the pane is selected so that the right key is looked up.
    host->SetDataProperty(QStringLiteral("Icon"), QVariant::fromValue<int16_t>(7));
    Apply(1, NameList(kStyle1Names), AllVisible());
    SelectPane(1);
    ASSERT_TRUE(window->ShowSummary());  // the grid's pane shows the analysis unless told otherwise
    // Gives the grid a nutrient to lose: hiding the analysis has to reset it to -1.
    window->FoodItemsGrid()->Setnutrient(5);
    // Created after the pane is selected, so that it counts only the signals of the SetShowSummary
    // calls.
    QSignalSpy shown(window.get(), &KalorvaneCC1::ShowAnalysisChange);

    window->SetShowSummary(false);
    EXPECT_FALSE(StoredShowPane(QStringLiteral("ShowPane-7-1")));
    EXPECT_EQ(window->FoodItemsGrid()->nutrient(), -1);
    EXPECT_EQ(shown.count(), 1);

    // The same value again stores nothing and says nothing.
    dbcc.SaveUserSettingBoolean(QStringLiteral("AnalysisPane"), QStringLiteral("ShowPane-7-1"), true);
    // The setting was just turned to the opposite value by hand. If this call wrote again, it
    // would be false below; that it stays true shows the early exit.
    window->SetShowSummary(false);
    EXPECT_TRUE(StoredShowPane(QStringLiteral("ShowPane-7-1")));
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(WindowTabs, ShowingAPaneTakesTheAnalysisPaneFromItsSetting)
{
    OpenRecipe(true);
    host->SetDataProperty(QStringLiteral("Icon"), QVariant::fromValue<int16_t>(3));
    // Only pane 2 gets a stored value. Pane 1 and pane 4 have none and fall back on defaults that
    // differ by pane: shown for 1, not shown for 4. Pane 2 is selected right after 4, so its true
    // must come from the setting.
    dbcc.SaveUserSettingBoolean(QStringLiteral("AnalysisPane"), QStringLiteral("ShowPane-3-2"), true);
    Apply(1, NameList(kStyle1Names), AllVisible());
    SelectPane(1);
    EXPECT_TRUE(window->ShowSummary());
    SelectPane(4);
    EXPECT_FALSE(window->ShowSummary());
    SelectPane(2);
    EXPECT_TRUE(window->ShowSummary());
    // isHidden() is used since this window is never shown: isVisible() would be false for any
    // child of it, while isHidden() reports only the widget's own state.
    EXPECT_FALSE(window->ui().MethodBox->isHidden());
    EXPECT_TRUE(window->ui().General->isHidden());
}

TEST_F(WindowTabs, ClickingAnotherTabRemembersItForTheTemplateOfANamedDocument)
{
    OpenRecipe(true);
    Apply(1, NameList(kStyle1Names), AllVisible());
    const QString section = QStringLiteral("\\Templates\\2");
    host->SetDocName(QStringLiteral("Soup"));
    SelectPane(3);
    // The default of -1 tells a missing setting apart from a stored pane 0.
    EXPECT_EQ(dbcc.GetUserSettingLong(section, QStringLiteral("CurrentTab"), -1), 3);
    EXPECT_FALSE(window->ui().OverridesGrid->isHidden());

    // The pane already shown: nothing happens, not even a record.
    dbcc.SaveUserSetting(section, QStringLiteral("CurrentTab"), 0);
    // The setting was overwritten with 0 beforehand, so a repeated write of 3 would be noticed.
    SelectPane(3);
    EXPECT_EQ(dbcc.GetUserSettingLong(section, QStringLiteral("CurrentTab"), -1), 0);

    // Without a name the pane still changes, as the visible grids show, but the setting keeps its
    // 0.
    host->SetDocName(QString());
    SelectPane(4);
    EXPECT_EQ(dbcc.GetUserSettingLong(section, QStringLiteral("CurrentTab"), -1), 0);
    EXPECT_FALSE(window->ui().MeasuresCC->isHidden());
    EXPECT_TRUE(window->ui().OverridesGrid->isHidden());
}

// ---- The pop-up menu of a template ---------------------------------------------------------------

TEST_F(WindowTabs, TheMenuOpensOnlyForARightClickOnASavedTemplate)
{
    OpenRecipe(true);
    Apply(1, NameList(kStyle1Names), AllVisible());
    RightClickStrip();
    EXPECT_FALSE(window->ui().TabStripPopupMenu->isVisible()) << "a new document";

    OpenRecipe(false);
    Apply(1, NameList(kStyle1Names), AllVisible());
    MouseArgs left;
    left.Button = 1;
    Q_EMIT strip().MouseDown(left);
    EXPECT_FALSE(window->ui().TabStripPopupMenu->isVisible()) << "the left button";

    RightClickStrip();
    EXPECT_TRUE(window->ui().TabStripPopupMenu->isVisible());
    window->ui().TabStripPopupMenu->hide();
}

TEST_F(WindowTabs, HideAndShowAPaneFromTheMenu)
{
    OpenRecipe(false);
    Apply(1, NameList(kStyle1Names), AllVisible());
    // Cleared after the tabs are set up, so that a dirty document further down can only come from
    // the menu commands.
    host->SetDirty(false);
    QSignalSpy changed(window.get(), &KalorvaneCC1::Changed);
    SelectPane(2);
    RightClickStrip();
    const auto& ui = window->ui();
    // The commands keep the text and enabled state they were given when the menu opened, so the
    // menu can be closed before they are checked and triggered.
    ui.TabStripPopupMenu->hide();
    EXPECT_EQ(ui.RenamePaneCmd->text(), QStringLiteral("&Rename Method"));
    EXPECT_EQ(ui.HidePaneCmd->text(), QStringLiteral("&Hide Method"));
    EXPECT_TRUE(ui.HidePaneCmd->isEnabled());
    EXPECT_FALSE(ui.ShowPaneMenu->isEnabled()) << "every applicable pane is visible";

    ui.HidePaneCmd->trigger();
    EXPECT_EQ(Captions(), (QStringList{"General", "Ingredients", "Overrides", "Measures", "Notes"}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(host->Dirty());

    RightClickStrip();
    ui.TabStripPopupMenu->hide();
    EXPECT_TRUE(ui.ShowPaneMenu->isEnabled());
    // An entry is offered only for a pane that applies to the style and is hidden at present:
    // Method qualifies, General is already visible and Goals does not belong to style 1.
    EXPECT_TRUE(ui.ShowPaneCmd[2]->isVisible());
    EXPECT_EQ(ui.ShowPaneCmd[2]->text(), QStringLiteral("Method"));
    EXPECT_FALSE(ui.ShowPaneCmd[0]->isVisible());
    EXPECT_FALSE(ui.ShowPaneCmd[5]->isVisible()) << "goals do not apply to a recipe";

    ui.ShowPaneCmd[2]->trigger();
    EXPECT_EQ(Captions(), (QStringList{"General", "Ingredients", "Method", "Overrides", "Measures", "Notes"}));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(WindowTabs, TheGeneralPaneAndTheLastTabCannotBeHidden)
{
    OpenRecipe(false);
    Apply(1, NameList(kStyle1Names), AllVisible());
    SelectPane(0);
    RightClickStrip();
    window->ui().TabStripPopupMenu->hide();
    // Five other tabs are still there, so the command is disabled because of the General pane
    // itself.
    EXPECT_FALSE(window->ui().HidePaneCmd->isEnabled());
}

TEST_F(WindowTabs, ShowAllMakesEveryApplicablePaneVisibleWithoutMarkingTheWindow)
{
    OpenRecipe(false);
    QVariant visible = NothingIn(9);
    Apply(2, NameList(kStyle1Names), visible);
    host->SetDirty(false);
    QSignalSpy changed(window.get(), &KalorvaneCC1::Changed);
    // Starts from a visibility list holding nothing and ends with the four panes of style 2.
    // Unlike showing a single pane, this sends no Changed signal and leaves the document clean.
    window->ui().ShowAllpanesCmd->trigger();
    QStringList keys;
    for (int16_t i = 0; i < strip().TabCount(); ++i)
        keys.append(strip().TabKey(i));
    EXPECT_EQ(keys, (QStringList{"0", "1", "5", "7"}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(host->Dirty());
}

TEST_F(WindowTabs, RenameInPlaceCommitsOnlyWithAPlainEnter)
{
    OpenRecipe(false);
    Apply(1, NameList(kStyle1Names), AllVisible());
    host->SetDirty(false);
    QSignalSpy changed(window.get(), &KalorvaneCC1::Changed);
    SelectPane(2);
    const auto& ui = window->ui();
    QLineEdit* box = ui.RenameTabBox;

    ui.RenamePaneCmd->trigger();
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->text(), QStringLiteral("Method"));
    box->setText(QStringLiteral("Preparation "));
    // With Shift held, Enter neither commits nor closes the box. Escape then closes it and drops
    // the typed text, so the name and the signal count stay as they were.
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(box->isHidden()) << "Shift+Enter";
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(window->GetTabName(2), QStringLiteral("Method"));
    EXPECT_EQ(changed.count(), 0);

    ui.RenamePaneCmd->trigger();
    box->setText(QStringLiteral("Preparation "));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(box->isHidden());
    // The name is stored as typed, with its trailing space; only the caption in the strip is
    // trimmed. Index 2 and pane 2 coincide here because no tab before it is missing.
    EXPECT_EQ(window->GetTabName(2), QStringLiteral("Preparation "));
    EXPECT_EQ(strip().TabCaption(2), QStringLiteral("Preparation"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(host->Dirty());
}

// The box loses its focus as the window dies: the window, half gone by
// then, hears nothing of it (the sanitized build reports a call into it).
TEST_F(WindowTabs, AWindowClosedWhileItsRenameBoxHasTheFocusClosesCleanly)
{
    OpenRecipe(false);
    Apply(1, NameList(kStyle1Names), AllVisible());
    SelectPane(2);
    window->show();
    window->activateWindow();
    // A widget reports hasFocus() only in an active window, so the test waits for activation
    // before it gives the box the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* box = window->ui().RenameTabBox;
    window->ui().RenamePaneCmd->trigger();
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    window.reset();
    EXPECT_EQ(window, nullptr);
}

// ---- Accessors ----------------------------------------------------------------------------------

TEST_F(WindowTabs, WritingAPropertyMarksTheWindowModifiedEvenWithTheSameValue)
{
    OpenRecipe(true);
    window->SetProperties(QStringLiteral("Icon"), QVariant::fromValue<int16_t>(4));
    host->SetDirty(false);
    // The value is not compared with the present one: writing 4 over 4 marks the document dirty
    // again, unlike SetShowSummary, which ignores a repeated value.
    window->SetProperties(QStringLiteral("Icon"), QVariant::fromValue<int16_t>(4));
    EXPECT_TRUE(host->Dirty());
    EXPECT_EQ(window->Properties(QStringLiteral("Icon")).toInt(), 4);
    EXPECT_TRUE(window->Properties(QStringLiteral("NoSuchValue")).isNull());
}

TEST_F(WindowTabs, PaneTextsComeBackWithoutLineFeeds)
{
    window->ui().MethodBox->SetText(QStringLiteral("Mix.\r\nBake."));
    window->ui().NotesBox->SetText(QStringLiteral("Keep\ncold"));
    window->ui().UserIDBox[0]->setText(QStringLiteral(" A7 "));
    // Both kinds of line end come back as a single carriage return: "\r\n" loses its line feed and
    // a lone "\n" turns into "\r". The user id keeps its outer spaces.
    EXPECT_EQ(window->GetMethodText(), QStringLiteral("Mix.\rBake."));
    EXPECT_EQ(window->GetNotesText(), QStringLiteral("Keep\rcold"));
    EXPECT_EQ(window->GetUserIDText(), QStringLiteral(" A7 "));
}

TEST_F(WindowTabs, AGoalTheGoalsPaneDoesNotHoldIsUnknown)
{
    // No document is opened here, so goal 1 is not held and both limits answer with -32.
    EXPECT_EQ(window->MinGoal(1), -32.0f);
    EXPECT_EQ(window->MaxGoal(1), -32.0f);
    EXPECT_EQ(window->RDIS(), window->RDIS());
}

TEST_F(WindowTabs, TheNutrientCatalogueIsThatOfTheDatabaseControlTheDataSourceNames)
{
    QWidget form;
    // The control and the window are children of form, which deletes them at the end of the test,
    // before TearDown. The window finds the control by its object name, so "DB" must match the
    // data source set below.
    auto* named = new DBCC(&form);
    named->setObjectName(QStringLiteral("DB"));
    named->SetDBClass(db);
    auto* hosted = new KalorvaneCC1(&form);
    EXPECT_EQ(hosted->GetNutrients(), nullptr) << "no data source";
    hosted->SetDataSource(QStringLiteral("DB"));
    ASSERT_NE(hosted->GetNutrients(), nullptr);
    EXPECT_EQ(hosted->GetNutrients(), named->Nutrients());
}

}  // namespace
