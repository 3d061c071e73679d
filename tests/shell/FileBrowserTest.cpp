// The document history: each step of one run, and the state it leaves.

#include "shell/FileBrowser.h"

#include <gtest/gtest.h>

namespace {

QString Entries(const FileBrowser& history)
{
    QStringList entries;
    // Positions count from 1; an empty history gives an empty string.
    for (int16_t i = 1; i <= history.Count(); ++i)
        entries << history.Doc(i) + QLatin1Char(':') + QString::number(history.ID(i));
    return entries.join(QLatin1Char(','));
}

struct Step {
    const char* name;  // nullptr: write the cursor instead
    // With a null name, the cursor position to write.
    int32_t id;
    int16_t count;
    int16_t cursor;
    const char* entries;
};

TEST(FileBrowserTest, EachStepLeavesTheHistoryAndCursor)
{
    // The rows share one history, so their order matters. Adding C with the cursor on 1 replaces
    // B:2; the first empty name only moves the cursor to 3, past the last entry, and the second is
    // stored as ":0". Writing -4 leaves the cursor at 0.
    const Step steps[] = {
        {"A", 1, 1, 1, "A:1"},
        {"B", 2, 2, 2, "A:1,B:2"},
        {"B", 2, 2, 2, "A:1,B:2"},
        {nullptr, 1, 2, 1, "A:1,B:2"},
        {"C", 3, 2, 2, "A:1,C:3"},
        {"", 0, 2, 3, "A:1,C:3"},
        {"", 0, 3, 3, "A:1,C:3,:0"},
        {nullptr, -4, 3, 0, "A:1,C:3,:0"},
    };
    FileBrowser history;
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.Cursor(), 0);
    int row = 0;
    for (const Step& step : steps) {
        ++row;
        // Tests the pointer, so an empty name still goes to Add.
        if (step.name)
            history.Add(QString::fromLatin1(step.name), step.id);
        else
            history.SetCursor(static_cast<int16_t>(step.id));
        EXPECT_EQ(history.Count(), step.count) << "step " << row;
        EXPECT_EQ(history.Cursor(), step.cursor) << "step " << row;
        EXPECT_EQ(Entries(history), QString::fromLatin1(step.entries)) << "step " << row;
    }
    // Position 9 lies past the three entries left.
    EXPECT_EQ(history.ID(9), -1);
    EXPECT_EQ(history.Doc(9), QString());
}

}  // namespace
