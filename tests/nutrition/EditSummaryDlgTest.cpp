// The summary nutrients dialog: the rows it lists from the catalogue, the
// heading and "Include All" rules, and what OK and Cancel leave in the
// catalogue's ShowInSummaryView flags.

#include "FoodDatabaseFixture.h"

#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "nutrition/EditSummaryDlg.h"
#include "nutrition/NutrientIds.h"
#include "nutrition/Nutrients.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <map>

using namespace NutritionTest;

namespace {

using Row = EditSummaryDlgModel::Row;

// Real entries of the bundled definitions, in display order within each
// group: energy and carbohydrate, three vitamins, two minerals.
const std::vector<int32_t> kListedIds = {111, 5, 14, 15, 16, 18, 19};
constexpr int32_t kVitaminC = 20;          // enabled for viewing, not for the database
using NutrientIds::kNiacinEquivalents;  // enabled for the database, not for viewing

// The tests share one catalogue through nuts. Models and dialogs are loaded from it, so a written
// flag is seen by reading the same entries back.
class EditSummaryDlgTest : public ::testing::Test
{
protected:
    // Builds a fresh catalogue on each call, dropping the flags and renames set on the previous
    // one. HeadingsFollowTheRunsOfACategory relies on this and calls it again for each of its
    // cases.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        nuts = std::make_shared<Nutrients>();
        bool quickload = true;
        nuts->Init(kDefinitionsPath, quickload);
        // These seven entries fall into three categories, which gives the ten rows (seven
        // nutrients and three headings) whose indexes the tests below use.
        for (int32_t id : kListedIds)
            nuts->Item2(id)->IsEnabledForDB = true;
        // Thiamin (14) and Sodium (18) start checked, at rows 4 and 8. Having one checked entry in
        // each of two groups shows whether a change to one group leaks into the other.
        nuts->Item2(14)->ShowInSummaryView = true;
        nuts->Item2(18)->ShowInSummaryView = true;
        // This entry and kNiacinEquivalents each fail one half of the listing condition, so
        // neither may appear as a row. Their flags start true so that a write that wrongly cleared
        // unlisted entries would show up in Flags().
        nuts->Item2(kVitaminC)->ShowInSummaryView = true;
        nuts->Item2(kNiacinEquivalents)->IsEnabledForDB = true;
        nuts->Item2(kNiacinEquivalents)->IsEnabledForView = false;
        nuts->Item2(kNiacinEquivalents)->ShowInSummaryView = true;
    }

    // Takes a snapshot of the whole catalogue by value, unlisted entries included, so a later
    // write cannot alter it and comparing two snapshots reveals a change to any entry.
    std::map<int32_t, bool> Flags() const
    {
        std::map<int32_t, bool> flags;
        for (int16_t i = 0; i < nuts->Count(); ++i)
            flags[nuts->items(i)->ID] = nuts->items(i)->ShowInSummaryView;
        return flags;
    }

    static std::vector<QString> Texts(const std::vector<Row>& rows)
    {
        std::vector<QString> texts;
        for (const Row& row : rows)
            texts.push_back(row.text);
        return texts;
    }

    // Headings are included, so a position in the result is the row number in the list.
    static std::vector<bool> Checks(const std::vector<Row>& rows)
    {
        std::vector<bool> checks;
        for (const Row& row : rows)
            checks.push_back(row.checked);
        return checks;
    }

    std::shared_ptr<Nutrients> nuts;
};

TEST_F(EditSummaryDlgTest, ListsTheViewableEntriesUnderAHeadingPerCategory)
{
    EditSummaryDlgModel model;
    model.Load(nuts);

    const std::vector<QString> expected = {
        QStringLiteral("-- Macro-Nutrients --"), nuts->Item2(111)->FullName, QStringLiteral("Carbohydrate-available (g)"),
        QStringLiteral("-- Vitamins --"),        QStringLiteral("Thiamin (mg)"), QStringLiteral("Riboflavin (mg)"),
        QStringLiteral("Niacin (mg)"),           QStringLiteral("-- Minerals --"), QStringLiteral("Sodium (mg)"),
        QStringLiteral("Potassium (mg)"),
    };
    EXPECT_EQ(Texts(model.Rows()), expected);
    // Heading rows carry -1 in place of a nutrient id.
    const std::vector<int32_t> itemData = {-1, 111, 5, -1, 14, 15, 16, -1, 18, 19};
    for (size_t i = 0; i < itemData.size(); ++i)
        EXPECT_EQ(model.Rows()[i].itemData, itemData[i]) << "row " << i;
    // A heading starts clear even when its group holds a checked entry: rows 3 and 7 are false
    // while rows 4 and 8 are true.
    EXPECT_EQ(Checks(model.Rows()),
              (std::vector<bool>{false, false, false, false, true, false, false, false, true, false}));
    EXPECT_EQ(model.CurrentRow(), 0);
}

TEST_F(EditSummaryDlgTest, HeadingsFollowTheRunsOfACategory)
{
    struct Case {
        const char* name;
        std::vector<int32_t> enabled;
        // Category names to force onto entries by id before loading. Renaming 15 to Minerals makes
        // the sequence Vitamins, Minerals, Vitamins, which must give three headings: a heading
        // depends on the entry just before, not on whether the name has appeared earlier.
        std::map<int32_t, QString> renamedCategory;
        std::vector<QString> headings;
    };
    const std::vector<Case> cases = {
        {"one category gives one heading", {14, 15, 16}, {}, {QStringLiteral("-- Vitamins --")}},
        {"a category split by another gets a heading at each run",
         {14, 15, 16},
         {{15, QStringLiteral("Minerals")}},
         {QStringLiteral("-- Vitamins --"), QStringLiteral("-- Minerals --"), QStringLiteral("-- Vitamins --")}},
        {"category names compare with case", {14, 15}, {{15, QStringLiteral("VITAMINS")}},
         {QStringLiteral("-- Vitamins --"), QStringLiteral("-- VITAMINS --")}},
        {"nothing enabled lists nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Clears what SetUp enabled, kNiacinEquivalents included, so that only the ids of the case
        // can be listed.
        for (int16_t i = 0; i < nuts->Count(); ++i)
            nuts->items(i)->IsEnabledForDB = false;
        for (int32_t id : c.enabled)
            nuts->Item2(id)->IsEnabledForDB = true;
        for (const auto& [id, category] : c.renamedCategory)
            nuts->Item2(id)->CategoryName = category;

        EditSummaryDlgModel model;
        model.Load(nuts);
        std::vector<QString> headings;
        for (const Row& row : model.Rows()) {
            if (row.IsHeading())
                headings.push_back(row.text);
        }
        EXPECT_EQ(headings, c.headings) << c.name;
        // Rules out extra rows: the split category has 3 headings and 3 nutrients, so exactly 6
        // rows.
        EXPECT_EQ(model.Rows().size(), c.headings.size() + c.enabled.size()) << c.name;
        // An empty list has no current row, which is reported as -1.
        EXPECT_EQ(model.CurrentRow(), c.enabled.empty() ? -1 : 0) << c.name;
    }
}

TEST_F(EditSummaryDlgTest, AHeadingCarriesItsStateToItsOwnGroupOnly)
{
    struct Case {
        const char* name;
        int row;
        bool checked;
        std::vector<bool> expected;
        // The other rows whose state changed as a result, without the row that was set. Clearing
        // row 3 gives only 4, because 5 and 6 were already clear; checking row 7 gives only 9,
        // because 8 was already checked.
        std::vector<int> carried;
    };
    // Rows: 0 Macro heading, 1-2 energy and carbohydrate, 3 Vitamins heading,
    // 4-6 vitamins (Thiamin checked), 7 Minerals heading, 8-9 minerals
    // (Sodium checked).
    const std::vector<Case> cases = {
        {"clearing a middle heading stops at the next heading", 3, false,
         {false, false, false, false, false, false, false, false, true, false}, {4}},
        {"checking the first heading fills its group", 0, true,
         {true, true, true, false, true, false, false, false, true, false}, {1, 2}},
        {"the last heading runs to the end of the list", 7, true,
         {false, false, false, false, true, false, false, true, true, true}, {9}},
        {"a nutrient row changes only itself", 5, true,
         {false, false, false, false, true, true, false, false, true, false}, {}},
    };
    for (const Case& c : cases) {
        // Edits stay in the model until Apply, so a new model per case is enough to start again
        // from the same checks and the catalogue needs no reset.
        EditSummaryDlgModel model;
        model.Load(nuts);
        EXPECT_EQ(model.SetChecked(c.row, c.checked), c.carried) << c.name;
        EXPECT_EQ(Checks(model.Rows()), c.expected) << c.name;
    }
}

TEST_F(EditSummaryDlgTest, IncludeAllSetsEveryNutrientAndClearsTheHeadings)
{
    EditSummaryDlgModel model;
    model.Load(nuts);
    // Checks heading 0 first, so the false expected there next proves that IncludeAll(true) clears
    // headings and does not merely leave them alone.
    model.SetChecked(0, true);
    model.IncludeAll(true);
    EXPECT_EQ(Checks(model.Rows()), (std::vector<bool>{false, true, true, false, true, true, true, false, true, true}));
    model.IncludeAll(false);
    EXPECT_EQ(Checks(model.Rows()), std::vector<bool>(10, false));
}

TEST_F(EditSummaryDlgTest, OkWritesTheListedFlagsAndCancelWritesNone)
{
    // The three models run in turn on one catalogue. The first two must leave it as it was, which
    // keeps this snapshot valid as the starting point for the third.
    const std::map<int32_t, bool> before = Flags();

    EditSummaryDlgModel cancelled;
    cancelled.Load(nuts);
    cancelled.IncludeAll(true);
    cancelled.Release();
    EXPECT_EQ(Flags(), before);
    EXPECT_EQ(cancelled.Catalogue(), nullptr);

    EditSummaryDlgModel unchanged;
    unchanged.Load(nuts);
    unchanged.Apply();
    EXPECT_EQ(Flags(), before);

    EditSummaryDlgModel edited;
    edited.Load(nuts);
    edited.SetChecked(3, true);  // every vitamin
    edited.SetChecked(8, false);  // Sodium
    edited.Apply();
    // Starting from the full snapshot means the comparison also fails if Apply touches an entry
    // other than the four named here.
    std::map<int32_t, bool> expected = before;
    expected[14] = expected[15] = expected[16] = true;
    expected[18] = false;
    EXPECT_EQ(Flags(), expected);
    // Entries the dialog does not list keep their flags.
    EXPECT_TRUE(nuts->Item2(kVitaminC)->ShowInSummaryView);
    EXPECT_TRUE(nuts->Item2(kNiacinEquivalents)->ShowInSummaryView);
    EXPECT_EQ(edited.Catalogue(), nullptr);
}

TEST_F(EditSummaryDlgTest, WithoutACatalogueTheDialogSaysSoAndStaysHidden)
{
    ScriptedMessages messages;
    EditSummaryDlg dialog;
    // Nothing here closes the dialog, so Edit has to return by itself after the message.
    dialog.Edit(nullptr);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Error 9898"));
    EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
    EXPECT_EQ(messages.Last().buttons(), GlobalX::MsgStyle::OKOnly);
    EXPECT_FALSE(dialog.isVisible());
}

// Runs the modal dialog on the fixture's catalogue; act works while it is
// open and must close it.
void RunDialog(EditSummaryDlg& dialog, const std::shared_ptr<Nutrients>& nuts, const std::function<void()>& act)
{
    bool acted = false;
    // Edit blocks while the dialog is open, so the work is queued beforehand; a zero-delay timer
    // fires only once an event loop runs, which here is the dialog's own.
    QTimer::singleShot(0, &dialog, [&] {
        acted = true;
        act();
    });
    dialog.Edit(nuts);
    // Without this check, an Edit that returned without opening the dialog would skip the
    // expectations inside act unnoticed.
    EXPECT_TRUE(acted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(EditSummaryDlgTest, TheWindowShowsTheRowsAndOkWritesTheChecks)
{
    EditSummaryDlg dialog;
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Nutrients"));
    auto* includeAll = dialog.findChild<QCheckBox*>(QStringLiteral("IncludeAll"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OKButton"));
    ASSERT_TRUE(list && includeAll && ok);

    RunDialog(dialog, nuts, [&] {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(includeAll->isChecked());
        ASSERT_EQ(list->count(), 10);
        EXPECT_EQ(list->item(3)->text(), QStringLiteral("-- Vitamins --"));
        EXPECT_EQ(list->currentRow(), 0);
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("EditSummaryDlg"));

        // The user clears the Vitamins heading: only Thiamin was checked there.
        list->item(3)->setCheckState(Qt::Checked);
        // The heading starts clear, and setting an item to the state it already has signals no
        // change, so it is checked first. That checks rows 4 to 6, and this step then has to clear
        // all three.
        list->item(3)->setCheckState(Qt::Unchecked);
        for (int row : {4, 5, 6})
            EXPECT_EQ(list->item(row)->checkState(), Qt::Unchecked) << row;
        EXPECT_EQ(list->item(8)->checkState(), Qt::Checked);
        ok->click();
    });
    EXPECT_FALSE(nuts->Item2(14)->ShowInSummaryView);
    EXPECT_TRUE(nuts->Item2(18)->ShowInSummaryView);
    EXPECT_EQ(dialog.Model().Catalogue(), nullptr);
    // A stored width shows that the window's size was saved by the time the dialog had closed.
    EXPECT_FALSE(Win32API::GetSetting(QStringLiteral("EditSummaryDlg"), QStringLiteral("Width"), QString()).isEmpty());
}

TEST_F(EditSummaryDlgTest, CancelAndEscapeLeaveEveryFlag)
{
    const std::map<int32_t, bool> before = Flags();
    for (const bool byEscape : {false, true}) {
        EditSummaryDlg dialog;
        RunDialog(dialog, nuts, [&] {
            dialog.findChild<QCheckBox*>(QStringLiteral("IncludeAll"))->click();
            // Riboflavin starts clear, so this proves the click reached the model and that there
            // really is an edit to discard.
            EXPECT_EQ(dialog.Model().Rows()[5].checked, true);
            // QDialog handles the Escape key by calling reject(), so calling it directly takes the
            // same path.
            if (byEscape)
                dialog.reject();
            else
                dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        EXPECT_EQ(Flags(), before) << (byEscape ? "escape" : "cancel");
    }
}

TEST_F(EditSummaryDlgTest, DisableUIDisablesEveryControl)
{
    EditSummaryDlg dialog;
    dialog.DisableUI();
    EXPECT_FALSE(dialog.isEnabled());
    // isEnabled() would be false for any child of a disabled dialog. isEnabledTo(&dialog) leaves
    // the dialog's own state out, so it shows that each control was disabled itself.
    for (const char* name : {"Nutrients", "IncludeAll", "OKButton", "CancelButton"})
        EXPECT_FALSE(dialog.findChild<QWidget*>(QString::fromLatin1(name))->isEnabledTo(&dialog)) << name;
}

}  // namespace
