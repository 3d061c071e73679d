// The report designer as the user meets it, inside the print dialog and the
// report design window on the sample database's apple pie: the section
// list of each layout, the stored choices it starts from, the rules of its
// check boxes, what OK stores and the report then prints, and the ways the
// dialogs close without storing anything.

#include "reports/ReportDesigner.h"

#include "ApplePieReportFixture.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/VariantArray.h"
#include "core/Win32API.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/Nutrients.h"
#include "panes/PersonInfo.h"
#include "panes/RDIS.h"
#include "documents/KalorvaneCC1.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "reports/CopiesBox.h"
#include "reports/GraphForm.h"
#include "reports/KVGraph.h"
#include "reports/PrintDlg.h"
#include "reports/ReportDesignWindow.h"
#include "reports/ReportSettings.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtPrintSupport/QPrinter>

#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace ReportDesignerTests {

const QString kNone = QStringLiteral("<none>");

// Googletest builds a fresh fixture for each test, so no test sees another's window, dialog or
// template number. Layout shapes the document before a dialog is shown, Store and Stored work on
// the template's settings around it, and the static helpers act on the designer as a user would.
// What a test changes outside the fixture has to be put back in TearDown.
class ReportDesignerTest : public TestSupport::ApplePieReportFixture {
protected:
    void SetUp() override
    {
        // An ASSERT that fails inside OpenApplePie returns from that function only. The check
        // after it is what keeps the window from being used when opening failed.
        OpenApplePie(QStringLiteral("reportdesigner"));
        if (HasFatalFailure())
            return;
        templateId = window->DocC()->BasedOnTemplateID();
    }
    void TearDown() override
    {
        // The print dialog hook outlives the test, and some tests install a lambda that refers to
        // their local counters. It is cleared here so that no later test calls a lambda whose
        // counters are gone.
        Printers::SetPrintDialog({});
        // The layout test switches the product to "MV"; resetting it here also covers a test that
        // ended early.
        SetProductString(QString());
        CloseApplePie();
    }

    // The window's layout, its visible tabs and, where given, other tab
    // captions.
    void Layout(int32_t style, const std::set<int>& visible, const std::map<int, QString>& captions = {})
    {
        QVariantList names;
        QVariantList shown;
        // Both lists are filled for tabs 0 to 8, so the position in each list is the tab number.
        for (int32_t tab = 0; tab <= 8; ++tab) {
            const auto caption = captions.find(tab);
            // A tab without a given caption gets its present name written back, so the call
            // changes only the names it was asked to change.
            names << (caption == captions.end() ? window->GetTabName(tab) : caption->second);
            shown << (visible.count(tab) > 0);
        }
        window->SetTabLists(QVariant::fromValue(VariantArray(VariantKind::Text, 0, names)),
                            QVariant::fromValue(VariantArray(VariantKind::Boolean, 0, shown)));
        window->SetStyle(style);
    }
    // Read from the window at the time of the call, so expected lists follow the sample's own
    // captions and any caption Layout has replaced.
    QString Tab(int n) const { return window->GetTabName(n); }
    // A stored value of the template's report settings ("<none>" when
    // nothing is stored).
    QString Stored(const QString& group, const QString& key) const
    {
        // The empty first argument means the plain report settings; the test of a variant passes
        // "LABEL" there instead. An empty group addresses the options kept directly under the
        // template, and "Sections" addresses the ticks of the list.
        return dbcc->GetUserSetting(ReportSettings::Section(QString(), templateId, group), key, kNone,
                                    Win32API::VarType::String, false);
    }
    void Store(const QString& group, const QString& key, const QString& value) const
    {
        ReportSettings::Save(*dbcc, QString(), templateId, group, key, value);
    }
    // The printer is kept under "Printing" and not with the template's settings, so it takes no
    // template number and has its own reader.
    QString StoredPrinter() const
    {
        return Win32API::GetSetting(QStringLiteral("Printing"), QStringLiteral("DeviceName"), kNone,
                                    Win32API::VarType::String);
    }
    static int Row(const ReportDesigner& d, const QString& text)
    {
        // Gives the first match, or -1 when the text is not listed. Where two items share a
        // caption, as in the test with a tab named "Description", the second has to be found
        // another way.
        return static_cast<int>(d.SectionTexts().indexOf(text));
    }
    static bool Ticked(const ReportDesigner& d, const QString& text)
    {
        // A missing item fails the test here and reads as not ticked. An EXPECT_FALSE on the
        // result therefore can't pass unnoticed for an item that isn't offered, and item(-1) is
        // never dereferenced.
        const int row = Row(d, text);
        EXPECT_GE(row, 0) << text.toStdString();
        return row >= 0 && d.Sections()->item(row)->checkState() == Qt::Checked;
    }
    // The user's change of one item: the item made current with the
    // keyboard, then Space on it.
    static void ToggleSection(ReportDesigner& d, const QString& text)
    {
        const int row = Row(d, text);
        // A failed ASSERT leaves this helper only; the calling test carries on with the item
        // unchanged.
        ASSERT_GE(row, 0) << text.toStdString();
        // The focus has to come first: on gaining it the list makes its first row current, which
        // would replace a row chosen earlier, and Space would then change the wrong item.
        d.Sections()->setFocus();
        d.Sections()->setCurrentRow(row);
        QTest::keyClick(d.Sections(), Qt::Key_Space);
    }
    // A click on a check box or option button, where its box is: a button
    // stretched wider than its caption takes no click at its middle.
    static void Click(QAbstractButton* button)
    {
        // Eight pixels from the left edge, at half height, falls on the box itself.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    // A dialog shown the way its caller shows it, but without waiting.
    template <class Dialog>
    std::unique_ptr<Dialog> Shown()
    {
        auto dialog = std::make_unique<Dialog>();
        // SetDoc comes before show because it loads the stored choices. Whatever a test wants the
        // dialog to start from must be stored, and the layout set, before this helper is called.
        dialog->SetDoc(window);
        dialog->show();
        // An EXPECT and not an ASSERT, since ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // Members are built in this order before SetUp runs and destroyed in reverse after TearDown,
    // so the settings, messages and printers are in place for as long as the document is open.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    // Two printers, the second of them current. The designer's list shows three entries, as it
    // adds the PDF file, and HP-2 stands below Office, which the tests that press arrow keys count
    // on.
    ScriptedPrinters printers{QStringList{QStringLiteral("Office"), QStringLiteral("HP-2")}, QStringLiteral("HP-2")};
    // The template whose settings Store and Stored address. It must be read again whenever the
    // document is reopened.
    int32_t templateId = 0;
};

// ---- The section list ---------------------------------------------------------------------------

TEST_F(ReportDesignerTest, EachLayoutAndItsVisibleTabsOfferTheirOwnSections)
{
    // The sample's reference values hold no suggested dietary targets that
    // a report lists (only the energy ratios have any): no "- SDTs" entry.
    const QStringList references{QStringLiteral("NRVs"), QStringLiteral("- EAR"), QStringLiteral("- RDI"),
                                 QStringLiteral("- AI"),   QStringLiteral("- UL"),  QStringLiteral("Ratios"),
                                 QStringLiteral("Goals")};
    // Each case sets a layout style, the visible tabs and the product, then names the sections
    // expected, in order. The reference options are expected with style 2 and not with style 1,
    // whichever tabs are visible.
    const struct {
        const char* name;
        int32_t style;
        std::set<int> tabs;
        bool secondProduct;
        // A function and not a finished list, so that Tab() is read after Layout has been applied
        // for the case.
        std::function<QStringList()> expected;
        bool referenceOptions;
    } cases[] = {
        {"the ingredients layout with tabs 1, 2 and 7", 1, {1, 2, 7}, false,
         [&] {
             return QStringList{QStringLiteral("Description"), Tab(1), Tab(2), Tab(7), QStringLiteral("Analysis Summary"),
                                QStringLiteral("Nutrient Information Panel"), QStringLiteral("Ingredient Statement"),
                                QStringLiteral("Ingredient List (Percentages)"), QStringLiteral("Allergens"),
                                QStringLiteral("Contributions by Food")};
         },
         false},
        {"the foods layout in the main product", 2, {1}, false,
         [&] {
             return QStringList{QStringLiteral("Description"), Tab(1), QStringLiteral("Analysis Summary")} + references +
                    QStringList{QStringLiteral("Food List (Percentages)"), QStringLiteral("Contributions by Day/Meal"),
                                QStringLiteral("Contributions by Food")};
         },
         true},
        {"the foods layout in the second product", 2, {1}, true,
         [&] {
             // The second product differs from the case above by one entry: it offers no "Food
             // List (Percentages)".
             return QStringList{QStringLiteral("Description"), Tab(1), QStringLiteral("Analysis Summary")} + references +
                    QStringList{QStringLiteral("Contributions by Day/Meal"), QStringLiteral("Contributions by Food")};
         },
         true},
        {"the ingredients layout with tab 1 hidden", 1, {2, 7}, false,
         [&] {
             // Hiding tab 1 takes away more than its own entry. The five sections that follow
             // "Analysis Summary" in the first case, from the information panel to the
             // contributions, go with it.
             return QStringList{QStringLiteral("Description"), Tab(2), Tab(7), QStringLiteral("Analysis Summary")};
         },
         false},
        {"the foods layout with tab 1 hidden", 2, {}, false,
         [&] { return QStringList{QStringLiteral("Description"), QStringLiteral("Analysis Summary")} + references; },
         true},
    };
    for (const auto& c : cases) {
        Layout(c.style, c.tabs);
        // Set before the dialog is built, and set to empty again for the cases of the main
        // product, so the order of the cases doesn't matter.
        SetProductString(c.secondProduct ? QStringLiteral("MV") : QString());
        const auto dialog = Shown<PrintDlg>();
        const ReportDesigner& d = *dialog->Designer();
        EXPECT_EQ(d.SectionTexts(), c.expected()) << c.name;
        // isHidden tells whether the control itself was hidden, whatever the state of the widgets
        // around it, so it suits a control inside a frame that may be hidden too.
        EXPECT_EQ(!d.NRVFrame()->isHidden(), c.referenceOptions) << c.name;
        EXPECT_EQ(!d.NRVGraphsCB()->isHidden(), c.referenceOptions) << c.name;
        EXPECT_EQ(!d.NRVTablesCB()->isHidden(), c.referenceOptions) << c.name;
        EXPECT_EQ(d.Nutrients()->isHidden(), c.secondProduct) << c.name;
        EXPECT_EQ(d.IsCompactLayoutForFoods()->isHidden(), c.secondProduct) << c.name;
        EXPECT_EQ(d.IsCompactLayoutForFoods()->text(), QStringLiteral("Compact layout for ") + Tab(1)) << c.name;
        // The file name holds only the style, so one case per style is pictured. The second
        // product is left out because it would overwrite the picture of the main product's foods
        // layout.
        if (c.tabs == std::set<int>{1, 2, 7} || (c.style == 2 && c.tabs == std::set<int>{1} && !c.secondProduct))
            TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("ReportDesigner-Layout%1").arg(c.style));
        dialog->CancelCmd_Click();
    }
}

// Reference values with suggested dietary targets: a copy of the sample's
// whose RDIs are given as SDT minimums too, named by the database. The
// targets' entry shows under "NRVs", which ticks it; its stored choice
// comes back.
TEST_F(ReportDesignerTest, ReferenceValuesWithTargetsOfferTheTargetsEntry)
{
    // SetUp has already opened the plain sample. It is closed and opened again under another name,
    // with a callback that prepares the files.
    CloseApplePie();
    OpenApplePie(QStringLiteral("reportdesigner-targets"), [](const QString& path) {
        const QString targets = GlobalX::GetDataFolder() + QStringLiteral("/IOM-DRI targets.KVX");
        // QFile::copy doesn't overwrite, so a copy left by an earlier run would make the next line
        // fail.
        QFile::remove(targets);
        ASSERT_TRUE(QFile::copy(GlobalX::GetDataFolder() + QStringLiteral("/IOM-DRI.KVX"), targets));
        // The copy takes over the permissions of its source. If that is read-only, the INSERT
        // below would fail without this line.
        QFile(targets).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Runs one statement through the sqlite3 command line tool, which must therefore be
        // installed. A failed ASSERT in here leaves only this lambda; the HasFatalFailure check
        // after opening is what stops the test.
        const auto run = [](const QString& file, const QString& sql) {
            QProcess cli;
            cli.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
            ASSERT_TRUE(cli.waitForFinished(TestSupport::TimeLimitMs(60000)));
            ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        };
        // The rows of type 1 are copied as type 5 with the same nutrient, category, ages and
        // amounts. Each target therefore applies to the same people as the value it came from.
        run(targets, QStringLiteral("INSERT INTO NutrientReferenceValues SELECT 5, Nutrient, Category, FromAge, ToAge, "
                                    "a, b, c FROM NutrientReferenceValues WHERE NRVType = 1;"));
        // The document's own database is pointed at the copy, named without its extension.
        run(path, QStringLiteral("UPDATE Properties SET RefDataSourcePathName = 'IOM-DRI targets';"));
    });
    ASSERT_FALSE(HasFatalFailure());
    templateId = window->DocC()->BasedOnTemplateID();
    // The key has no dash, although the list shows the entry as "- SDTs".
    Store(QStringLiteral("Sections"), QStringLiteral("SDTs"), QStringLiteral("False"));
    Layout(2, {1});
    // A woman of 34, typed into the person pane: the reference values give
    // her RDIs, and now targets too.
    PersonInfo& person = *window->ui().Person;
    person.ui().Sex->setFocus();
    QTest::keyClick(person.ui().Sex, 'f');
    person.ui().Age->setFocus();
    QTest::keyClicks(person.ui().Age, QStringLiteral("34"));
    // True as soon as one nutrient has a target minimum. While there is no catalogue the loop
    // doesn't run and the answer is false, so the wait below goes on.
    const auto targets = [this] {
        const auto catalogue = window->GetNutrients();
        for (int32_t id = 0; catalogue && id < catalogue->Count(); ++id)
            if (window->RDIS()->IsSDTMin(id))
                return true;
        return false;
    };
    // Polls for up to 5000 ms with events running. The dialog must not be built before the targets
    // exist, because its section list depends on them.
    ASSERT_TRUE(QTest::qWaitFor(targets, 5000));
    const auto dialog = Shown<PrintDlg>();
    ReportDesigner& d = *dialog->Designer();
    const QStringList texts = d.SectionTexts();
    // Seven entries from "NRVs" onwards fix the place of the new one: last of the sub-items and
    // before "Ratios".
    ASSERT_EQ(texts.mid(Row(d, QStringLiteral("NRVs")), 7),
              (QStringList{QStringLiteral("NRVs"), QStringLiteral("- EAR"), QStringLiteral("- RDI"), QStringLiteral("- AI"),
                           QStringLiteral("- UL"), QStringLiteral("- SDTs"), QStringLiteral("Ratios")}));
    EXPECT_FALSE(Ticked(d, QStringLiteral("- SDTs"))) << "as stored";
    // "NRVs" starts ticked, as nothing is stored for it. The first change clears it and the second
    // ticks it again, and that tick reaches "- SDTs", which started cleared.
    ToggleSection(d, QStringLiteral("NRVs"));
    ToggleSection(d, QStringLiteral("NRVs"));
    EXPECT_TRUE(Ticked(d, QStringLiteral("- SDTs")));
}

// ---- The choices it starts from ------------------------------------------------------------------

TEST_F(ReportDesignerTest, ATemplateWithNothingStoredStartsFromTheDefaults)
{
    Layout(2, {1, 2, 7});
    // Checks the starting point: with a value already stored, the ticks below would say nothing
    // about the defaults.
    ASSERT_EQ(Stored(QStringLiteral("Sections"), QStringLiteral("Description")), kNone);
    auto dialog = Shown<PrintDlg>();
    const ReportDesigner& d = *dialog->Designer();
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GT(d.Sections()->count(), 10);
    for (int i = 0; i < d.Sections()->count(); ++i)
        EXPECT_EQ(d.Sections()->item(i)->checkState(), Qt::Checked) << d.Sections()->item(i)->text().toStdString();
    // The box doesn't follow the items: it stays clear although each item in the list is ticked.
    EXPECT_FALSE(d.AllSections()->isChecked()) << "neither loaded nor stored";
    EXPECT_TRUE(d.NRVGraphsCB()->isChecked());
    EXPECT_TRUE(d.NRVTablesCB()->isChecked());
    EXPECT_FALSE(d.IsCompactLayoutForFoods()->isChecked());
    EXPECT_TRUE(d.ForceLandscape()->isChecked());
    EXPECT_FALSE(d.Collate()->isChecked());
    EXPECT_TRUE(d.Nuts(ReportDesigner::kAllNutrients)->isChecked());
    EXPECT_FALSE(d.Nuts(ReportDesigner::kProfileNutrients)->isChecked());
    EXPECT_TRUE(d.IncludeRDIsGoalsCB()->isChecked());
    // Ticked but disabled: the choice has an effect only with the profile's nutrients, and the
    // default is all nutrients.
    EXPECT_FALSE(d.IncludeRDIsGoalsCB()->isEnabled());
    EXPECT_EQ(d.Copies()->text(), QStringLiteral("1"));
    EXPECT_EQ(d.PrinterName()->currentText(), QStringLiteral("HP-2")) << "the current printer";
    EXPECT_TRUE(d.IsPrinterSelected());
    EXPECT_EQ(d.Sections()->currentItem(), nullptr);
    // The buttons nothing shows.
    EXPECT_TRUE(d.GraphDesignCmd()->isHidden());
    EXPECT_TRUE(d.SetupCmd()->isHidden());
    EXPECT_TRUE(d.Command1()->isHidden());
    // "Also include NRVs/Goals" shows only for a document of type 2.
    const bool dietDocument = window->DocC()->doctype() == 2;
    EXPECT_EQ(!d.IncludeRDIsGoalsCB()->isHidden(), dietDocument);
    window->DocC()->SetDataProperty(QStringLiteral("DocType"), dietDocument ? 1 : 2);
    // The same dialog is given the document again, which shows that SetDoc works the visibility
    // out anew and doesn't keep that of the first call.
    dialog->SetDoc(window);
    EXPECT_EQ(!d.IncludeRDIsGoalsCB()->isHidden(), !dietDocument);
    EXPECT_EQ(Stored(QStringLiteral("Sections"), QStringLiteral("Description")), kNone) << "SetDoc stores nothing";
}

TEST_F(ReportDesignerTest, TheStoredNutrientsChoiceSelectsItsOptionAndAnyOtherNumberTheProfile)
{
    // Of the numbers, only 1 selects all nutrients; 0, 5 and -1 select the profile. "many" is no
    // number, so the default applies, which is all nutrients.
    const struct {
        const char* stored;
        int selected;
    } cases[] = {{"0", ReportDesigner::kProfileNutrients}, {"1", ReportDesigner::kAllNutrients},
                 {"5", ReportDesigner::kProfileNutrients}, {"-1", ReportDesigner::kProfileNutrients},
                 {"many", ReportDesigner::kAllNutrients}};
    for (const auto& c : cases) {
        Store(QString(), QStringLiteral("Nutrients"), QLatin1String(c.stored));
        const auto dialog = Shown<PrintDlg>();
        const ReportDesigner& d = *dialog->Designer();
        EXPECT_TRUE(d.Nuts(c.selected)->isChecked()) << c.stored;
        // The enabled state must also be right straight after loading, when no option button has
        // been clicked.
        EXPECT_EQ(d.IncludeRDIsGoalsCB()->isEnabled(), c.selected == ReportDesigner::kProfileNutrients) << c.stored;
    }
}

TEST_F(ReportDesignerTest, ChoosingTheProfilesNutrientsEnablesTheReferenceNutrientsWithoutChangingThem)
{
    // The box for the reference nutrients is shown only for type 2, and a hidden box can't be
    // clicked.
    window->DocC()->SetDataProperty(QStringLiteral("DocType"), 2);
    Store(QString(), QStringLiteral("IncludeRDIsGoals"), QStringLiteral("False"));
    const auto dialog = Shown<PrintDlg>();
    ReportDesigner& d = *dialog->Designer();
    ASSERT_FALSE(d.IncludeRDIsGoalsCB()->isEnabled());
    Click(d.Nuts(ReportDesigner::kProfileNutrients));
    EXPECT_TRUE(d.IncludeRDIsGoalsCB()->isEnabled());
    EXPECT_FALSE(d.IncludeRDIsGoalsCB()->isChecked());
    // The stored False becomes True by this click. Going back to all nutrients then disables the
    // box without clearing it, and OK stores the True of a disabled box.
    Click(d.IncludeRDIsGoalsCB());
    Click(d.Nuts(ReportDesigner::kAllNutrients));
    EXPECT_FALSE(d.IncludeRDIsGoalsCB()->isEnabled());
    EXPECT_TRUE(d.IncludeRDIsGoalsCB()->isChecked());
    QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
    EXPECT_EQ(Stored(QString(), QStringLiteral("Nutrients")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QString(), QStringLiteral("IncludeRDIsGoals")), QStringLiteral("True"));
}

// ---- The rules of the check boxes ------------------------------------------------------------------

TEST_F(ReportDesignerTest, NRVsTicksItsSubItemsAndAChangedSubItemClearsNRVsAndAllSections)
{
    Layout(2, {1});
    const auto dialog = Shown<PrintDlg>();
    ReportDesigner& d = *dialog->Designer();
    const QStringList subItems{QStringLiteral("- EAR"), QStringLiteral("- RDI"), QStringLiteral("- AI"),
                               QStringLiteral("- UL")};
    // Everything starts ticked, so this first change clears "NRVs" and its sub-items, and the one
    // further down ticks them again.
    ToggleSection(d, QStringLiteral("NRVs"));
    ASSERT_FALSE(Ticked(d, QStringLiteral("NRVs")));
    for (const QString& item : subItems)
        EXPECT_FALSE(Ticked(d, item)) << item.toStdString();
    EXPECT_TRUE(Ticked(d, QStringLiteral("Ratios"))) << "the next item that is no sub-item stays";
    ToggleSection(d, QStringLiteral("NRVs"));
    for (const QString& item : subItems)
        EXPECT_TRUE(Ticked(d, item)) << item.toStdString();

    Click(d.AllSections());
    ASSERT_TRUE(d.AllSections()->isChecked());
    // The changes above left a current row in the list; after the click on the check box there is
    // none.
    EXPECT_EQ(d.Sections()->currentItem(), nullptr);
    ToggleSection(d, QStringLiteral("- UL"));
    EXPECT_FALSE(Ticked(d, QStringLiteral("- UL")));
    EXPECT_FALSE(Ticked(d, QStringLiteral("NRVs")));
    EXPECT_FALSE(d.AllSections()->isChecked());
    // Clearing "- UL" clears its parent, but that must not run the parent's own rule, which would
    // clear these three as well.
    for (const QString& item : {QStringLiteral("- EAR"), QStringLiteral("- RDI"), QStringLiteral("- AI")})
        EXPECT_TRUE(Ticked(d, item)) << item.toStdString();
    // Ticking a sub-item clears its parent too; ticking an item leaves
    // "Print All Sections" as it is.
    ToggleSection(d, QStringLiteral("NRVs"));
    // "- UL" is ticked at this point, through the "NRVs" above. The first change clears it and its
    // parent; the second ticks it again, and the parent stays cleared even though each sub-item is
    // now ticked.
    ToggleSection(d, QStringLiteral("- UL"));
    ToggleSection(d, QStringLiteral("- UL"));
    EXPECT_TRUE(Ticked(d, QStringLiteral("- UL")));
    EXPECT_FALSE(Ticked(d, QStringLiteral("NRVs")));
    EXPECT_FALSE(d.AllSections()->isChecked());

    // Clearing "Print All Sections" clears every item.
    Click(d.AllSections());
    // The box is clear at this point, so the first click ticks it together with the items, and
    // this one clears both.
    Click(d.AllSections());
    ASSERT_FALSE(d.AllSections()->isChecked());
    for (int i = 0; i < d.Sections()->count(); ++i)
        EXPECT_EQ(d.Sections()->item(i)->checkState(), Qt::Unchecked) << i;
}

TEST_F(ReportDesignerTest, GraphsTablesOrBothAreAlwaysOn)
{
    Layout(2, {1});
    const auto dialog = Shown<PrintDlg>();
    ReportDesigner& d = *dialog->Designer();
    // The clicks take graphs and tables from on/on to off/on. The next click on the tables is
    // undone, so off/on remains; then the graphs go on, and the last click gives on/off.
    Click(d.NRVGraphsCB());
    ASSERT_FALSE(d.NRVGraphsCB()->isChecked());
    EXPECT_TRUE(d.NRVTablesCB()->isChecked());
    Click(d.NRVTablesCB());
    EXPECT_TRUE(d.NRVTablesCB()->isChecked()) << "ticked again while the graphs are off";
    Click(d.NRVGraphsCB());
    Click(d.NRVTablesCB());
    EXPECT_FALSE(d.NRVTablesCB()->isChecked()) << "the graphs alone";
    // Cancelled, so that the second half starts from the values stored below and not from these
    // clicks.
    dialog->CancelCmd_Click();

    // Both stored off: the tables come back on.
    Store(QString(), QStringLiteral("NRVGraphs"), QStringLiteral("False"));
    // The rule holds for loaded values as well as for clicks. Of the two, the tables are the one
    // switched back on.
    Store(QString(), QStringLiteral("NRVTables"), QStringLiteral("False"));
    const auto again = Shown<PrintDlg>();
    EXPECT_FALSE(again->Designer()->NRVGraphsCB()->isChecked());
    EXPECT_TRUE(again->Designer()->NRVTablesCB()->isChecked());
}

TEST_F(ReportDesignerTest, TheSectionListHasACurrentItemOnlyWhileItHasTheFocus)
{
    const auto dialog = Shown<PrintDlg>();
    ReportDesigner& d = *dialog->Designer();
    ASSERT_EQ(d.Sections()->currentItem(), nullptr);
    // Tabbing into the list gives it a current row, the first, so that the keyboard has something
    // to act on. Leaving takes the row away again, and with it the highlight.
    d.Sections()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(d.Sections()->hasFocus());
    EXPECT_EQ(d.Sections()->currentRow(), 0);
    d.Copies()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(d.Sections()->currentItem(), nullptr);
}

// ---- What OK stores ---------------------------------------------------------------------------

TEST_F(ReportDesignerTest, OKStoresEveryChoiceForTheTemplate)
{
    Layout(2, {1, 2, 7});
    const auto dialog = Shown<PrintDlg>();
    ReportDesigner& d = *dialog->Designer();
    // The changes below turn these choices away from their defaults, so a stored value can't be
    // mistaken for one. The copies, the reference nutrients and the tables are left alone, to show
    // that untouched choices are stored too.
    ToggleSection(d, QStringLiteral("Analysis Summary"));
    Click(d.Collate());
    Click(d.ForceLandscape());
    Click(d.IsCompactLayoutForFoods());
    Click(d.Nuts(ReportDesigner::kProfileNutrients));
    Click(d.NRVGraphsCB());
    d.PrinterName()->setFocus();
    // HP-2 is the current printer and the second entry, so one step up reaches Office.
    QTest::keyClick(d.PrinterName(), Qt::Key_Up);
    ASSERT_EQ(d.PrinterName()->currentText(), QStringLiteral("Office"));
    QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
    EXPECT_FALSE(dialog->Cancelled());
    EXPECT_FALSE(dialog->isVisible());
    const QString sections = QStringLiteral("Sections");
    EXPECT_EQ(Stored(sections, QStringLiteral("Analysis Summary")), QStringLiteral("False"));
    EXPECT_EQ(Stored(sections, QStringLiteral("Description")), QStringLiteral("True"));
    EXPECT_EQ(Stored(sections, QStringLiteral("NRVs")), QStringLiteral("True")) << "the parent's state, for the designer";
    EXPECT_EQ(Stored(sections, QStringLiteral("EAR")), QStringLiteral("True")) << "the key without its dash";
    EXPECT_EQ(Stored(sections, QStringLiteral("SDTs")), kNone) << "not offered, so left as stored";
    // A tab's key is derived from its caption by SectionKey, so the test asks for it in the same
    // way and doesn't spell it out.
    EXPECT_EQ(Stored(sections, ReportSettings::SectionKey(Tab(1))), QStringLiteral("True"));
    // Options are stored as text directly under the template: check boxes as "True" or "False",
    // and the nutrients as the number of their option, here 0 for the profile.
    const std::pair<const char*, const char*> values[] = {
        {"Analyses", "True"},        {"Collate", "True"},          {"Copies", "1"},
        {"Nutrients", "0"},          {"IncludeRDIsGoals", "True"}, {"CompactLayoutForFoods", "True"},
        {"ForceLandscape", "False"}, {"NRVGraphs", "False"},       {"NRVTables", "True"},
    };
    for (const auto& [key, value] : values)
        EXPECT_EQ(Stored(QString(), QLatin1String(key)), QLatin1String(value)) << key;
    EXPECT_EQ(StoredPrinter(), QStringLiteral("Office"));
}

TEST_F(ReportDesignerTest, CopiesAreTypedAsDigitsAndNoneOrZeroIsStoredAsOne)
{
    // Empty and "0" become 1. "007" is kept as typed and not turned into a number. The letter in
    // "2x" and the space in " 4" never enter the box.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"", "1"}, {"0", "1"}, {"007", "007"}, {"3", "3"}, {"2x", "2"}, {" 4", "4"}};
    for (const auto& c : cases) {
        const auto dialog = Shown<ReportDesignWindow>();
        CopiesBox* copies = dialog->Designer()->Copies();
        // The box starts with "1", which has to go first, or the digits would be added to it. The
        // first case types nothing more and so leaves the box empty.
        copies->selectAll();
        QTest::keyClick(copies, Qt::Key_Backspace);
        QTest::keyClicks(copies, QLatin1String(c.typed));
        QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
        EXPECT_EQ(Stored(QString(), QStringLiteral("Copies")), QLatin1String(c.stored)) << '"' << c.typed << '"';
        // Every showing starts at one copy: the copies are not loaded.
        EXPECT_EQ(Shown<ReportDesignWindow>()->Designer()->Copies()->text(), QStringLiteral("1"));
    }
}

TEST_F(ReportDesignerTest, ATabCaptionIsStoredWithoutDashesAndADescriptionTabSharesTheDescriptionsValue)
{
    // One caption contains a dash and another equals the fixed first entry, so the list holds two
    // items named "Description" that share one stored key.
    Layout(1, {1, 2, 7}, {{2, QStringLiteral("Method - Steps")}, {7, QStringLiteral("Description")}});
    ASSERT_EQ(Tab(7), QStringLiteral("Description"));
    // Both items write to the same key and the tab's comes later in the list, so its state
    // remains. With the fixed item cleared, False is written and then True; with the tab's
    // cleared, True and then False.
    const struct {
        const char* name;
        int clearedRow;  // of the two "Description" items, 0 the first
        const char* stored;
    } cases[] = {{"the fixed item cleared, the tab's left ticked", 0, "True"},
                 {"the tab's cleared", 1, "False"}};
    for (const auto& c : cases) {
        const auto dialog = Shown<PrintDlg>();
        ReportDesigner& d = *dialog->Designer();
        // The fixed item is row 0, and the tab's is found from the end of the list, since a search
        // from the start stops at the fixed one.
        const int row = c.clearedRow == 0 ? 0 : static_cast<int>(d.SectionTexts().lastIndexOf(QStringLiteral("Description")));
        ASSERT_GT(d.SectionTexts().count(QStringLiteral("Description")), 1);
        // ToggleSection would find only the first "Description", so the row is chosen here by
        // number.
        d.Sections()->setFocus();
        d.Sections()->setCurrentRow(row);
        QTest::keyClick(d.Sections(), Qt::Key_Space);
        ToggleSection(d, QStringLiteral("Method - Steps"));
        QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
        EXPECT_EQ(Stored(QStringLiteral("Sections"), QStringLiteral("Description")), QLatin1String(c.stored)) << c.name;
        // Only the dash is removed from the key. The spaces on either side of it stay, which gives
        // two in a row.
        EXPECT_EQ(Stored(QStringLiteral("Sections"), QStringLiteral("Method  Steps")), QStringLiteral("False")) << c.name;
        EXPECT_EQ(Stored(QStringLiteral("Sections"), QStringLiteral("Method - Steps")), kNone) << c.name;
        // Both values go back to True for the next case. Left at False, they would load as cleared
        // items, and Space would tick them instead.
        Store(QStringLiteral("Sections"), QStringLiteral("Description"), QStringLiteral("True"));
        Store(QStringLiteral("Sections"), QStringLiteral("Method  Steps"), QStringLiteral("True"));
    }
}

TEST_F(ReportDesignerTest, AChoiceMadeInTheDesignerPrintsTheNextTime)
{
    Layout(2, {1});
    // Previews the report and gathers the text of its pages, which are numbered from 1. Each call
    // prints afresh, so it picks up what was stored in between.
    const auto texts = [this] {
        report->PreviewDoc(false, true);
        QStringList all;
        for (int page = 1; page <= report->Canvas().PageCount(); ++page)
            for (const auto& t : report->Canvas().PageTexts(page))
                all << t.text;
        return all;
    };
    ASSERT_TRUE(texts().contains(QStringLiteral("ANALYSIS SUMMARY")));
    // Set up before the window is opened: the steps run while the call below has it on screen, and
    // their click on OK closes it.
    TestSupport::WhenShown<ReportDesignWindow>([](ReportDesignWindow& w) {
        ToggleSection(*w.Designer(), QStringLiteral("Analysis Summary"));
        ToggleSection(*w.Designer(), QStringLiteral("Contributions by Food"));
        QTest::mouseClick(w.OKCmd(), Qt::LeftButton);
    });
    report->ShowReportDesignerWindow();
    const QStringList after = texts();
    EXPECT_FALSE(after.contains(QStringLiteral("ANALYSIS SUMMARY")));
    EXPECT_FALSE(after.contains(QStringLiteral("CONTRIBUTIONS BY FOOD")));
    // The neighbouring section was not changed. It shows that the report still prints its
    // contributions and that only the chosen part is gone.
    EXPECT_TRUE(after.contains(QStringLiteral("CONTRIBUTIONS BY DAY/MEAL")));
}

// ---- The printer ----------------------------------------------------------------------------------

TEST_F(ReportDesignerTest, AStoredPrinterThatIsGoneSelectsNothingAndIsStoredEmpty)
{
    Win32API::SaveSetting(QStringLiteral("Printing"), QStringLiteral("DeviceName"), QStringLiteral("Gone"));
    // Names match exactly, with case.
    for (const char* stored : {"Gone", "office"}) {
        Win32API::SaveSetting(QStringLiteral("Printing"), QStringLiteral("DeviceName"), QLatin1String(stored));
        const auto dialog = Shown<ReportDesignWindow>();
        const ReportDesigner& d = *dialog->Designer();
        EXPECT_EQ(d.PrinterName()->currentIndex(), -1) << stored;
        EXPECT_FALSE(d.IsPrinterSelected()) << stored;
        // The unknown name isn't added to the list either.
        EXPECT_EQ(d.PrinterName()->count(), 3) << "Office, HP-2 and the PDF file";
        EXPECT_TRUE(dialog->OKCmd()->isEnabled()) << "always, in the report design window";
        QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
        EXPECT_FALSE(dialog->Cancelled());
        // Confirming replaces the stored name with an empty one. That differs from kNone, which
        // would mean that nothing is stored.
        EXPECT_EQ(StoredPrinter(), QString()) << stored;
    }
}

TEST_F(ReportDesignerTest, AVariantReadsItsPrinterOverThePlainOneAndWritesOnlyItsOwn)
{
    Win32API::SaveSetting(QStringLiteral("Printing"), QStringLiteral("DeviceName"), QStringLiteral("Office"));
    // A designer on its own, without a dialog around it. The variant's key must be set before
    // SetDoc, which does the loading.
    ReportDesigner d;
    d.SetRegKey(QStringLiteral("LABEL"));
    d.SetDoc(window);
    EXPECT_EQ(d.PrinterName()->currentText(), QStringLiteral("Office")) << "the plain one, with no variant stored";
    Win32API::SaveSetting(QStringLiteral("LABEL"), QStringLiteral("DeviceName"), QStringLiteral("HP-2"));
    // Given the same document again, the designer reads its settings anew, and now the variant's
    // own printer takes precedence over the "Office" stored under "Printing".
    d.SetDoc(window);
    EXPECT_EQ(d.PrinterName()->currentText(), QStringLiteral("HP-2"));
    d.SetPrinterNameText(QStringLiteral("Office"));
    d.SaveSettings(true);
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("LABEL"), QStringLiteral("DeviceName"), kNone, Win32API::VarType::String),
              QStringLiteral("Office"));
    EXPECT_EQ(StoredPrinter(), QStringLiteral("Office"));
    // Collate went to the section built with "LABEL", so the plain report of the same template
    // still has no value of its own.
    EXPECT_EQ(Stored(QString(), QStringLiteral("Collate")), kNone) << "the variant's section only";
    EXPECT_EQ(dbcc->GetUserSetting(ReportSettings::Section(QStringLiteral("LABEL"), templateId, QString()),
                                   QStringLiteral("Collate"), kNone, Win32API::VarType::String, false),
              QStringLiteral("False"));
}

TEST_F(ReportDesignerTest, EverySelectedPrinterIsAChangeAndThePropertiesDialogMayChooseAnother)
{
    // The spooler lists a queue the printer collection does not hold.
    Printers::SetSource(
        Printers::FromQueues({QStringLiteral("Office")}, {}, {QStringLiteral("Office"), QStringLiteral("Gone")}, QString()));
    int dialogs = 0;
    // Stands in for the system's dialog. Choosing PDF output on the given printer and returning
    // true is an accepted change of printer, which the designer has to carry into its list.
    Printers::SetPrintDialog([&dialogs](QPrinter& printer, QWidget*) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        return true;
    });
    auto dialog = Shown<PrintDlg>();
    ReportDesigner& d = *dialog->Designer();
    int changes = 0;
    // Connected only once the dialog is shown, so what loading may signal isn't counted.
    QObject::connect(&d, &ReportDesigner::Changed, [&changes] { ++changes; });
    d.SetPrinterNameText(QStringLiteral("Gone"));
    ASSERT_EQ(d.PrinterName()->currentText(), QStringLiteral("Gone"));
    EXPECT_EQ(changes, 1);
    Click(d.PrinterPropertiesCmd());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("Unable to display properties for Gone")))
        << messages.Last().text.toStdString();
    // The reason may stand in the message's text or in its explanation; either will do.
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Device not found.")) ||
                messages.Last().explanation.contains(QStringLiteral("Device not found.")));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(d.PrinterName()->currentText(), QStringLiteral("Gone")) << "the list keeps the name";

    // The count so far is 1, for "Gone". "Office" makes it 2 and the PDF file chosen in the dialog
    // makes it 3. "Nowhere" isn't listed, so it changes neither the selection nor the count.
    d.SetPrinterNameText(QStringLiteral("Office"));
    Click(d.PrinterPropertiesCmd());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(d.PrinterName()->currentText(), Printers::kPdfPrinter) << "the dialog's choice";
    d.SetPrinterNameText(QStringLiteral("Nowhere"));
    EXPECT_EQ(d.PrinterName()->currentText(), Printers::kPdfPrinter) << "a name not listed is ignored";
    EXPECT_EQ(changes, 3);
}

// The copies and collation the printer's properties offer are the ones
// printed: they come back into the dialog's own boxes, which the print
// reads and stores.
TEST_F(ReportDesignerTest, PropertiesGiveTheirCopiesToTheDialog)
{
    // Changes copies and collation but not the printer. The three copies must replace the "1" that
    // the box starts with.
    Printers::SetPrintDialog([](QPrinter& printer, QWidget*) {
        printer.setCopyCount(3);
        printer.setCollateCopies(false);
        return true;
    });
    auto dialog = Shown<PrintDlg>();
    ReportDesigner& d = *dialog->Designer();
    // The PDF file is always in the list, so the test needs no real printer queue.
    d.SetPrinterNameText(Printers::kPdfPrinter);
    Click(d.PrinterPropertiesCmd());
    EXPECT_EQ(d.Copies()->text(), QStringLiteral("3"));
    EXPECT_FALSE(d.Collate()->isChecked());
}

// ---- The graphs, the font and DisableUI ---------------------------------------------------------

TEST_F(ReportDesignerTest, DesignGraphsOpensTheGraphWindowModallyOnThePrintedStyle)
{
    Layout(2, {1});
    const auto dialog = Shown<PrintDlg>();
    ReportDesigner& d = *dialog->Designer();
    ASSERT_TRUE(d.GraphDesignCmd()->isHidden()) << "nothing shows the button";
    d.GraphDesignCmd()->show();
    bool seen = false;
    // The click further down returns only once the graph window is closed, so the checks are
    // scheduled first and run from that window's own event loop.
    QTimer::singleShot(50, [&seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<GraphForm*>(widget);
            if (!form || !form->isVisible())
                continue;
            seen = true;
            EXPECT_EQ(form->Graph()->RegName(), QStringLiteral("PRINT"));
            EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
            EXPECT_GT(form->TabStrip()->count(), 0) << "the document's graphs";
            TestSupport::SaveScreenshot(form, QStringLiteral("ReportDesigner-DesignGraphs"));
            // Closes the window. Without it the click that opened the window wouldn't return and
            // the test would hang.
            QTest::keyClick(form, Qt::Key_Escape);
        }
    });
    Click(d.GraphDesignCmd());
    // The checks on the window are inside the timer's function. Without this flag the test would
    // pass if the window never appeared.
    EXPECT_TRUE(seen);
    // Lets events left over from closing run before the search for a remaining graph window.
    QApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<GraphForm*>(widget), nullptr) << "unloaded once closed";
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ReportDesignerTest, TheHostsFontReachesEveryControlAndDisableUIEveryControl)
{
    const auto dialog = Shown<PrintDlg>();
    ReportDesigner& d = *dialog->Designer();
    // font() reports the family that was asked for, so the comparison holds even where this font
    // isn't installed.
    QFont font(QStringLiteral("Liberation Serif"), 13);
    dialog->setFont(font);
    QApplication::processEvents();
    EXPECT_EQ(d.font().family(), font.family());
    EXPECT_EQ(d.Sections()->font().family(), font.family());
    EXPECT_EQ(d.Collate()->font().pointSize(), 13);
    // The designer is disabled first, by itself. The dialog's own buttons lie outside it and are
    // checked after the dialog's DisableUI.
    d.DisableUI();
    EXPECT_FALSE(d.isEnabled());
    for (QWidget* child : {static_cast<QWidget*>(d.Sections()), static_cast<QWidget*>(d.PrinterName()),
                           static_cast<QWidget*>(d.Copies()), static_cast<QWidget*>(d.AllSections())})
        EXPECT_FALSE(child->isEnabled()) << child->objectName().toStdString();
    dialog->DisableUI();
    EXPECT_FALSE(dialog->OKCmd()->isEnabled());
    EXPECT_FALSE(dialog->CancelCmd()->isEnabled());
}

// ---- The dialogs --------------------------------------------------------------------------------

TEST_F(ReportDesignerTest, CancelEscapeAndTheCloseBoxStoreNothing)
{
    // Three ways out, each tried on both dialogs through their common base class. The last closes
    // the native window, as the title bar's button does.
    const struct {
        const char* name;
        std::function<void(ReportDesignerDialog&)> close;
    } ways[] = {
        {"Cancel", [](ReportDesignerDialog& w) { QTest::mouseClick(w.CancelCmd(), Qt::LeftButton); }},
        {"Esc", [](ReportDesignerDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"the close box", [](ReportDesignerDialog& w) { w.windowHandle()->close(); }},
    };
    for (const auto& way : ways) {
        for (bool printDialog : {true, false}) {
            std::unique_ptr<ReportDesignerDialog> dialog;
            if (printDialog)
                dialog = Shown<PrintDlg>();
            else
                dialog = Shown<ReportDesignWindow>();
            ReportDesigner& d = *dialog->Designer();
            // Two choices are changed first, so that anything stored on the way out would show as
            // a value other than kNone.
            Click(d.Collate());
            ToggleSection(d, QStringLiteral("Description"));
            way.close(*dialog);
            QApplication::processEvents();
            EXPECT_TRUE(dialog->Cancelled()) << way.name;
            EXPECT_TRUE(dialog->isHidden()) << way.name << " hides it";
            EXPECT_EQ(Stored(QString(), QStringLiteral("Collate")), kNone) << way.name;
            EXPECT_EQ(Stored(QStringLiteral("Sections"), QStringLiteral("Description")), kNone) << way.name;
            EXPECT_EQ(StoredPrinter(), kNone) << way.name;
            // Closing only hides the dialog. The caller still owns it and reads Cancelled
            // afterwards, so its controls must still be there.
            EXPECT_TRUE(dialog->OKCmd()->parentWidget()) << "not unloaded";
        }
    }
}

TEST_F(ReportDesignerTest, ThePrintDialogsOKWaitsForAPrinterAndEnterThenConfirms)
{
    // A printer that isn't listed leaves the designer with no selection, the one state in which
    // this dialog holds back its OK.
    Win32API::SaveSetting(QStringLiteral("Printing"), QStringLiteral("DeviceName"), QStringLiteral("Gone"));
    const auto dialog = Shown<PrintDlg>();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print"));
    EXPECT_TRUE(dialog->SetAsDefaultCmd()->isHidden());
    EXPECT_TRUE(dialog->OKCmd()->isDefault());
    ASSERT_FALSE(dialog->Designer()->IsPrinterSelected());
    EXPECT_FALSE(dialog->OKCmd()->isEnabled());
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("ReportDesigner-PrintDialogNoPrinter"));
    // Enter does nothing while OK waits.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    QComboBox* printer = dialog->Designer()->PrinterName();
    printer->setFocus();
    // With nothing selected, one step down takes the first entry, and that change enables OK.
    QTest::keyClick(printer, Qt::Key_Down);
    ASSERT_TRUE(dialog->Designer()->IsPrinterSelected());
    EXPECT_TRUE(dialog->OKCmd()->isEnabled());
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("ReportDesigner-PrintDialog"));
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Cancelled());
    // The list can still be read although the dialog is closed, as it is only hidden.
    EXPECT_EQ(StoredPrinter(), printer->currentText());
}

TEST_F(ReportDesignerTest, TheReportDesignWindowsDefaultIsItsHiddenApplyButton)
{
    const auto dialog = Shown<ReportDesignWindow>();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Design Report"));
    EXPECT_EQ(dialog->CancelCmd()->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialog->ApplyCmd()->isHidden());
    EXPECT_TRUE(dialog->ApplyCmd()->isDefault());
    EXPECT_FALSE(dialog->OKCmd()->isDefault());
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("ReportDesigner-DesignReport"));
    // Enter, with no default button shown, confirms nothing.
    dialog->Designer()->Sections()->setFocus();
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // A dialog counts as cancelled from the moment it is shown, and only OK changes that. Even
    // Apply below leaves it so, although it stores.
    EXPECT_TRUE(dialog->Cancelled());
    // The hidden buttons, were they shown, would store and stay open.
    Click(dialog->Designer()->Collate());
    // click() works on a hidden button, where a simulated mouse click would not.
    dialog->ApplyCmd()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Cancelled());
    EXPECT_EQ(Stored(QString(), QStringLiteral("Collate")), QStringLiteral("True"));
    const auto print = Shown<PrintDlg>();
    // The new dialog has loaded the True that Apply just stored, so this click turns it to False.
    // Reading False below thus proves that the second button stored as well.
    Click(print->Designer()->Collate());
    print->SetAsDefaultCmd()->click();
    EXPECT_TRUE(print->isVisible());
    EXPECT_EQ(Stored(QString(), QStringLiteral("Collate")), QStringLiteral("False"));
}

TEST_F(ReportDesignerTest, ASecondShowingForAnotherDocumentStartsFromItsOwnChoices)
{
    const int32_t first = templateId;
    // A different number for a template that has only the two values stored here. Its other
    // choices must come from the defaults.
    const int32_t second = first + 1000;
    ReportSettings::Save(*dbcc, QString(), second, QString(), QStringLiteral("Collate"), QStringLiteral("True"));
    ReportSettings::Save(*dbcc, QString(), second, QStringLiteral("Sections"), QStringLiteral("Description"),
                         QStringLiteral("False"));
    // One dialog object serves both showings, as the point is what it carries over from the first.
    PrintDlg dialog;
    dialog.SetDoc(window);
    dialog.show();
    ReportDesigner& d = *dialog.Designer();
    // The first showing: choices made and cancelled.
    Click(d.AllSections());
    // The first click ticks the items and the second clears them. Together with the landscape
    // choice, this leaves controls that differ from their defaults, which the next SetDoc must not
    // keep.
    Click(d.AllSections());
    Click(d.ForceLandscape());
    QTest::mouseClick(dialog.CancelCmd(), Qt::LeftButton);
    // The second, for a document of another template.
    window->DocC()->SetDataProperty(QStringLiteral("BasedOnTemplateID"), second);
    // Loads by the document's present template. Collate and "Description" come from what is stored
    // for it; landscape and "Analysis Summary" have nothing stored and return to their defaults,
    // although cancelling left them cleared.
    dialog.SetDoc(window);
    dialog.show();
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_TRUE(d.Collate()->isChecked());
    EXPECT_TRUE(d.ForceLandscape()->isChecked());
    EXPECT_FALSE(d.AllSections()->isChecked());
    EXPECT_FALSE(Ticked(d, QStringLiteral("Description")));
    EXPECT_TRUE(Ticked(d, QStringLiteral("Analysis Summary")));
    QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    EXPECT_EQ(ReportSettings::Get(*dbcc, QString(), second, QString(), QStringLiteral("ForceLandscape"), kNone,
                                  Win32API::VarType::String),
              QStringLiteral("True"));
    // Stored still uses the first template's number, since templateId was not changed with the
    // document.
    EXPECT_EQ(Stored(QString(), QStringLiteral("ForceLandscape")), kNone) << "the first template untouched";
}

}  // namespace ReportDesignerTests
