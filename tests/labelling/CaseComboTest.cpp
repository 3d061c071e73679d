// The capitalisation style combo of the label options.

#include "labelling/CaseCombo.h"

#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks a drop-down whose value, Caps(), is a number carried by each entry and not the entry's
// position: from top to bottom the entries carry 2, 3, 1, 0 and 4. The tests write that number, or
// pick an entry with the keyboard, and compare the value, the text shown and the count of Changed
// signals. The last ones cover the control's least height and its disabling.
TEST(CaseCombo, ANewComboReadsTwoAndShowsInitialCapsFirstWord)
{
    CaseCombo combo;
    EXPECT_EQ(combo.Caps(), 2);
    EXPECT_EQ(combo.Combo()->currentText(), QStringLiteral("Initial Caps (First Word)"));
    QStringList entries;
    for (int i = 0; i < combo.Combo()->count(); ++i)
        entries.append(combo.Combo()->itemText(i));
    EXPECT_EQ(entries, (QStringList{"Initial Caps (First Word)", "Initial Caps (All Words)", "Upper Case",
                                    "Lower case", "Default"}));
    EXPECT_FALSE(combo.Combo()->isEditable());
}

TEST(CaseCombo, WritingCapsSelectsTheEntryCarryingTheNumber)
{
    // One combo goes through the rows in order, so each row starts from the value the row above
    // left. The rows for 7 and -1 read 3 only because 3 was written just before them; moving them
    // changes what they should expect.
    const struct {
        int32_t written;
        int32_t read;
        const char* shown;
        int position;
    } cases[] = {
        {4, 4, "Default", 4},
        {0, 0, "Lower case", 3},
        {1, 1, "Upper Case", 2},
        {3, 3, "Initial Caps (All Words)", 1},
        {7, 3, "Initial Caps (All Words)", 1},  // no entry carries 7: unchanged
        {-1, 3, "Initial Caps (All Words)", 1},
        {2, 2, "Initial Caps (First Word)", 0},
    };
    CaseCombo combo;
    QSignalSpy changed(&combo, &CaseCombo::Changed);
    int expectedChanges = 0;
    int32_t before = combo.Caps();
    for (const auto& c : cases) {
        combo.SetCaps(c.written);
        // Changed is expected only when the value really moves. Starting from 2, the writes of 4,
        // 0, 1, 3 and the last 2 raise it, five in all.
        if (c.read != before)
            ++expectedChanges;
        before = c.read;
        EXPECT_EQ(combo.Caps(), c.read) << c.written;
        EXPECT_EQ(combo.Combo()->currentText(), QString::fromLatin1(c.shown)) << c.written;
        EXPECT_EQ(combo.Combo()->currentIndex(), c.position) << c.written;
        EXPECT_EQ(changed.count(), expectedChanges) << c.written;
    }
}

TEST(CaseCombo, AChoiceByTheUserRaisesChanged)
{
    QWidget host;
    auto* combo = new CaseCombo(&host);
    combo->Move(0, 0, 2400, 315);
    host.show();
    QSignalSpy changed(combo, &CaseCombo::Changed);
    combo->Combo()->setFocus();
    // Down moves from position 0 to position 1, whose entry carries 3.
    QTest::keyClick(combo->Combo(), Qt::Key_Down);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(combo->Caps(), 3);
    TestSupport::SaveScreenshot(&host, QStringLiteral("CaseCombo"));
}

TEST(CaseCombo, SetBelowItsDropDownsHeightItGrowsBackOnTheNextResize)
{
    QWidget host;
    auto* combo = new CaseCombo(&host);
    host.show();
    // The drop-down's own height is the control's minimum: half of it is raised back to the full
    // height, while 20 more is kept as given.
    const int dropDown = combo->Combo()->height();
    combo->resize(200, dropDown / 2);
    EXPECT_EQ(combo->height(), dropDown);
    EXPECT_EQ(combo->Combo()->width(), 200);
    combo->resize(240, dropDown + 20);
    EXPECT_EQ(combo->height(), dropDown + 20) << "it never shrinks";
}

TEST(CaseCombo, DisableUIDisablesTheDropDown)
{
    CaseCombo combo;
    combo.DisableUI();
    EXPECT_FALSE(combo.Combo()->isEnabled());
}

}  // namespace
