// The recent-databases command list over the recent list in the settings.

#include "dbtools/RecentDatabasesCommandList.h"

#include "RecentDatabasesFixture.h"

#include "controls/CommandLinkList.h"
#include "core/KvError.h"
#include "core/Win32API.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <vector>

namespace {

// Checks how stored recent entries become links with a caption, a subtext and a path. Describe is
// tested on its own with single entries; the other tests write numbered entries with SetEntry
// before building the control, which reads them when constructed. Entries are numbered from 1
// while positions in the control start at 0. The control keeps what it read until Fill is called,
// so later changes to the settings do not show by themselves.
class RecentDatabasesCommandListTest : public RecentDatabasesTestSupport::RecentDatabasesTest {
protected:
    ScriptedMessages messages;
};

// One stored entry and the two lines its link must show.
struct DescribeCase {
    const char* name;
    const char* entry;
    const char* caption;
    const char* subtext;
};

TEST_F(RecentDatabasesCommandListTest, EachKindOfEntryShowsItsNameAndWhereItLives)
{
    // The long folder has 66 characters; replacing its longest name, "Nutrition Databases", with
    // ".." brings it to 49, within the limit of 50. The network folder has 54 but stays whole, as
    // none of its folder names is longer than the server's. A web address keeps its full text as
    // subtext, and one ending in / has an empty last piece and so an empty caption.
    const DescribeCase cases[] = {
        {"server: database and server", "kvserver::SRV1.Foods", "Foods", "Server: SRV1"},
        {"server prefix in any case", "KVSERVER::Srv2.Menus", "Menus", "Server: Srv2"},
        {"server without a database part", "kvserver::SRV1", "SRV1", "Server: SRV1"},
        {"file: title and folder", "C:\\Data\\Foods\\My Foods.KVB", "My Foods", "C:\\Data\\Foods"},
        {"long folder shortened to 50", "C:\\Users\\Public\\Documents\\Nutrition Databases\\Client Projects\\2019\\a.kvb",
         "a", "C:\\Users\\Public\\Documents\\..\\Client Projects\\2019"},
        {"network folder whose names are no longer than the server",
         "\\\\fileserver-of-the-lab\\share\\foods\\team\\projects\\2019\\x.kvb", "x",
         "\\\\fileserver-of-the-lab\\share\\foods\\team\\projects\\2019"},
        {"file written with /", "/srv/foods/Cafe.kvb", "Cafe", "/srv/foods"},
        {"web address: last piece", "https://foods.example.org/db/Main", "Main", "https://foods.example.org/db/Main"},
        {"web address ending in /", "www.example.org/db/", "", "www.example.org/db/"},
    };
    for (const DescribeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = RecentDatabasesCommandList::Describe(QString::fromUtf8(c.entry));
        EXPECT_EQ(entry.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(entry.subtext, QString::fromUtf8(c.subtext));
        // The path stays exactly as stored, including the case of the prefix and the full folder,
        // because shortening is for display only.
        EXPECT_EQ(entry.path, QString::fromUtf8(c.entry));
    }
}

TEST_F(RecentDatabasesCommandListTest, SevenEntriesShowTheFiveMostRecent)
{
    for (int n = 1; n <= 7; ++n)
        SetEntry(n, QStringLiteral("/data/Foods%1.kvb").arg(n));
    RecentDatabasesCommandList control;
    EXPECT_EQ(control.List()->Count(), 5);
    // The captions come back as one text joined with |, in list order.
    EXPECT_EQ(control.List()->MainInstructions(), QStringLiteral("Foods1|Foods2|Foods3|Foods4|Foods5"));
    EXPECT_EQ(control.List()->SecondaryInstructions(), QStringLiteral("/data|/data|/data|/data|/data"));
    for (int16_t i = 0; i < 5; ++i)
        EXPECT_EQ(control.databasepath(i), QStringLiteral("/data/Foods%1.kvb").arg(i + 1));
    // Position 5 is still a valid index and gives an empty path, although five links at most are
    // shown; from 6 on the call raises an error.
    EXPECT_EQ(control.databasepath(5), QString());
    EXPECT_TRUE(control.IsRecentDatabases());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(RecentDatabasesCommandListTest, BlankEntriesTakeNoPositionAndPathsAreTrimmed)
{
    SetEntry(1, QStringLiteral("  /data/First.kvb "));
    // A blank entry is skipped without leaving a gap, so entry 3 moves up to position 1 and entry
    // 20 to position 2.
    SetEntry(2, QStringLiteral("   "));
    SetEntry(3, QStringLiteral("kvserver::SRV1.Foods"));
    SetEntry(20, QStringLiteral("/data/Twentieth.kvb"));
    // Reading ends at entry 20. Three links leave room for more, so it is this limit and not the
    // maximum of five that keeps the entry out.
    SetEntry(21, QStringLiteral("/data/NeverRead.kvb"));
    RecentDatabasesCommandList control;
    EXPECT_EQ(control.databasepath(0), QStringLiteral("/data/First.kvb"));
    EXPECT_EQ(control.databasepath(1), QStringLiteral("kvserver::SRV1.Foods"));
    EXPECT_EQ(control.databasepath(2), QStringLiteral("/data/Twentieth.kvb"));
    EXPECT_EQ(control.databasepath(3), QString());
    EXPECT_EQ(control.List()->MainInstructions(), QStringLiteral("First|Foods|Twentieth"));
}

TEST_F(RecentDatabasesCommandListTest, AnEmptyListIsHiddenWithoutThePlaceholderLink)
{
    RecentDatabasesCommandList control;
    EXPECT_FALSE(control.IsRecentDatabases());
    // isHidden tells that the list itself was hidden; isVisible would be false here in any case,
    // since the control is never shown.
    EXPECT_TRUE(control.List()->isHidden());
    EXPECT_EQ(control.List()->MainInstructions(), QString());
    EXPECT_EQ(control.databasepath(0), QString());
    // Indexes outside 0 to 5 raise a subscript error even when the list is empty, whereas 0 merely
    // gives an empty path.
    EXPECT_EQ(TestSupport::ErrorOf([&] { control.databasepath(6); }), ErrNo::SubscriptOutOfRange);
    EXPECT_EQ(TestSupport::ErrorOf([&] { control.databasepath(-1); }), ErrNo::SubscriptOutOfRange);
}

TEST_F(RecentDatabasesCommandListTest, AClickReportsTheLinksPositionAndAFillReadsTheListAgain)
{
    SetEntry(1, QStringLiteral("/data/A.kvb"));
    SetEntry(2, QStringLiteral("/data/B.kvb"));
    RecentDatabasesCommandList control;
    std::vector<int16_t> clicks;
    QObject::connect(&control, &RecentDatabasesCommandList::Click, [&](int16_t& index) { clicks.push_back(index); });
    // The signal takes its index by reference, so it needs a variable and not a literal. Position
    // 1 is the second link, B.kvb.
    int16_t second = 1;
    Q_EMIT control.List()->Click(second);
    EXPECT_EQ(clicks, std::vector<int16_t>{1});
    EXPECT_EQ(control.databasepath(clicks.front()), QStringLiteral("/data/B.kvb"));

    SetEntry(1, QString());
    SetEntry(2, QString());
    // The settings are blank by now, yet the path is still the one from the last fill, so a click
    // keeps matching the link on screen.
    EXPECT_EQ(control.databasepath(1), QStringLiteral("/data/B.kvb"));
    control.Fill();
    EXPECT_FALSE(control.IsRecentDatabases());
    EXPECT_EQ(control.databasepath(1), QString());
}

TEST_F(RecentDatabasesCommandListTest, Picture)
{
    // One entry of each kind, a file, a server database and a web address, so that the picture
    // shows all three forms of subtext.
    SetEntry(1, QStringLiteral("/home/dietitian/Databases/Clinic Foods.kvb"));
    SetEntry(2, QStringLiteral("kvserver::SRV1.Foods"));
    SetEntry(3, QStringLiteral("https://foods.example.org/db/Main"));
    QWidget host;
    host.resize(420, 320);
    RecentDatabasesCommandList control(&host);
    control.setGeometry(10, 10, 400, 300);
    // A child widget counts as visible only once its parent window is shown, so this must precede
    // the isVisible check.
    host.show();
    TestSupport::SaveScreenshot(&host, QStringLiteral("RecentDatabasesCommandList"));
    EXPECT_TRUE(control.List()->isVisible());
}

}  // namespace
