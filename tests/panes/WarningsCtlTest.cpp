// The warnings strip: the order and counts of its lines, the summary
// sentence, opening and closing, and the nutrient id of a selected line.

#include "panes/WarningsCtl.h"

#include "nutrition/Composition.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One nutrient id with its message text. The text may hold several messages joined by "|", so a
// single Item can end up as several rows in the pane.
struct Item {
    int32_t id;
    QString text;
};

// Adds the items in the order given, so a test can put a warning ahead of an error and see the
// pane reorder them.
CompositionWarningLines Lines(const std::vector<Item>& items)
{
    CompositionWarningLines lines;
    for (const Item& item : items)
        lines.AddLine(item.id, item.text);
    return lines;
}

TEST(WarningsCtlTest, ListsErrorsFirstAndDropsBlankMessages)
{
    struct Case {
        QString item;
        QStringList lines;
        int32_t errors;
        int32_t warnings;
    };
    // The first case turns A, B, C into A, C, B: errors move up, and messages of the same kind
    // keep their order. Blank pieces vanish and the rest are trimmed, so " |Warning: X |" gives
    // one row. The "Error" prefix is case-sensitive, as "error: x" counts as a warning. Equal
    // messages are not merged.
    const std::vector<Case> cases = {
        {QStringLiteral("Error: A|Warning: B|Error: C"),
         {QStringLiteral("Error: A"), QStringLiteral("Error: C"), QStringLiteral("Warning: B")}, 2, 1},
        {QStringLiteral(" |Warning: X |"), {QStringLiteral("Warning: X")}, 0, 1},
        {QStringLiteral("error: x"), {QStringLiteral("error: x")}, 0, 1},
        {QStringLiteral("Warning: same|Warning: same"), {QStringLiteral("Warning: same"), QStringLiteral("Warning: same")}, 0, 2},
    };
    for (const Case& c : cases) {
        WarningsCtl pane;
        const CompositionWarningLines lines = Lines({{203, c.item}});
        pane.SetWarnings(&lines);
        EXPECT_EQ(pane.Lines(), c.lines) << c.item.toStdString();
        EXPECT_EQ(pane.Count(), c.lines.size());
        EXPECT_EQ(pane.ErrorCount(), c.errors);
        EXPECT_EQ(pane.WarningCount(), c.warnings);
        EXPECT_EQ(pane.List()->count(), c.lines.size());
    }
}

// The sort spans all items rather than working inside each one: the error of item 2 passes the
// warning of item 1.
TEST(WarningsCtlTest, ErrorsOfLaterItemsComeBeforeWarningsOfEarlierOnes)
{
    WarningsCtl pane;
    const CompositionWarningLines lines =
        Lines({{1, QStringLiteral("Warning: one")}, {2, QStringLiteral("Error: two")}});
    pane.SetWarnings(&lines);
    EXPECT_EQ(pane.Lines(), QStringList({QStringLiteral("Error: two"), QStringLiteral("Warning: one")}));
}

TEST(WarningsCtlTest, SummarySentences)
{
    struct Case {
        QString item;
        bool expand;
        QString sentence;
    };
    // A kind with a count of zero is left out of the sentence. The verb agrees with the first
    // number named: "is 1 error and 2 warnings", but "are 2 errors and 1 warning".
    const std::vector<Case> cases = {
        {QStringLiteral("Error: a|Warning: b|Warning: c"), false,
         QStringLiteral("There is 1 error and 2 warnings. Click here to show...")},
        {QStringLiteral("Warning: b"), false, QStringLiteral("There is 1 warning. Click here to show...")},
        {QStringLiteral("Error: a|Error: b|Warning: c"), true,
         QStringLiteral("There are 2 errors and 1 warning. Click here to hide...")},
        {QStringLiteral("Error: a"), false, QStringLiteral("There is 1 error. Click here to show...")},
        {QStringLiteral("Warning: a|Warning: b|Warning: c|Warning: d"), false,
         QStringLiteral("There are 4 warnings. Click here to show...")},
    };
    for (const Case& c : cases) {
        WarningsCtl pane;
        const CompositionWarningLines lines = Lines({{5, c.item}});
        pane.SetWarnings(&lines);
        // A new pane starts collapsed, so one toggle opens it and the sentence ends in "hide"
        // instead of "show".
        if (c.expand)
            pane.ToggleExpanded();
        EXPECT_EQ(pane.SummaryText(), c.sentence);
    }
}

TEST(WarningsCtlTest, NothingOrNoItemsEmptiesTheList)
{
    WarningsCtl pane;
    // Before the first SetWarnings the summary is a plain prompt, distinct from the sentence for
    // an empty result.
    EXPECT_EQ(pane.SummaryText(), QStringLiteral("Click to show..."));
    const CompositionWarningLines some = Lines({{5, QStringLiteral("Error: a")}});
    const CompositionWarningLines none;
    // The cast gives both list entries one pointer type; a bare nullptr beside &none would stop
    // the type of the braced list from being deduced.
    for (const CompositionWarningLines* warnings : {static_cast<const CompositionWarningLines*>(nullptr), &none}) {
        // Filling the pane first proves that the next call clears old rows, for a null pointer as
        // well as for an empty object.
        pane.SetWarnings(&some);
        pane.SetWarnings(warnings);
        EXPECT_EQ(pane.SummaryText(), QStringLiteral("There are no errors or warnings."));
        EXPECT_EQ(pane.Count(), 0);
        EXPECT_EQ(pane.List()->count(), 0);
    }
}

TEST(WarningsCtlTest, ExpandingAndCollapsingSetTheHeightAndReportIt)
{
    QWidget host;
    auto* pane = new WarningsCtl(&host);
    pane->Move(0, 0, 6000, 420);
    const double collapsed = pane->Height();
    EXPECT_LT(collapsed, WarningsCtl::kExpandedHeight);
    // Attached after Move, so the counts below cover the two toggles alone.
    QSignalSpy resized(pane, &WarningsCtl::Resized);

    pane->ToggleExpanded();
    EXPECT_EQ(pane->Height(), 1000);
    EXPECT_EQ(resized.count(), 1);
    // The host is never shown, so isVisible would be false here; isVisibleTo asks only whether the
    // frame would appear if the pane did.
    EXPECT_TRUE(pane->findChild<QWidget*>(QStringLiteral("LBFrame"))->isVisibleTo(pane));

    pane->ToggleExpanded();
    EXPECT_EQ(pane->Height(), collapsed);
    EXPECT_EQ(resized.count(), 2);
    EXPECT_FALSE(pane->findChild<QWidget*>(QStringLiteral("LBFrame"))->isVisibleTo(pane));
}

TEST(WarningsCtlTest, ClickOnTheSummaryOpensTheList)
{
    WarningsCtl pane;
    pane.Move(0, 0, 6000, 420);
    QTest::mouseClick(pane.SummaryMsg(), Qt::LeftButton);
    EXPECT_TRUE(pane.Expanded());
}

TEST(WarningsCtlTest, SelectedLineGivesItsNutrientIdUntilTheListLosesTheFocus)
{
    QWidget host;
    auto* pane = new WarningsCtl(&host);
    auto* other = new QLineEdit(&host);
    other->move(0, 90);
    host.resize(420, 120);
    pane->Move(0, 0, 6000, 420);
    // Added as 208 then 301, but the error sorts first: row 0 is 301 and row 1 is 208. The ids
    // checked below therefore show that each id travels with its line.
    const CompositionWarningLines lines =
        Lines({{208, QStringLiteral("Warning: energy")}, {301, QStringLiteral("Error: fibre")}});
    pane->SetWarnings(&lines);
    pane->ToggleExpanded();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Without a selected line the id is -1.
    EXPECT_EQ(pane->CurrentNutID(), -1);

    QSignalSpy clicked(pane, &WarningsCtl::Click);
    QListWidget* list = pane->List();
    list->setFocus();
    const QRect second = list->visualItemRect(list->item(1));
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(pane->CurrentNutID(), 208);
    // Changing the row from code updates the id too, without a mouse click.
    list->setCurrentRow(0);
    EXPECT_EQ(pane->CurrentNutID(), 301);

    TestSupport::SaveScreenshot(&host, QStringLiteral("warnings-pane-expanded"));
    // Moving the focus to another widget drops the id back to -1, though the test never clears the
    // list's current row.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(pane->CurrentNutID(), -1);
}

}  // namespace
