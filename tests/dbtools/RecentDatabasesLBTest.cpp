// The recent-databases list box over the recent list in the settings, its
// selection kept while the focus is elsewhere.

#include "dbtools/RecentDatabasesLB.h"

#include "RecentDatabasesFixture.h"

#include "core/KvError.h"
#include "support/TestEnvironment.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class RecentDatabasesLBTest : public RecentDatabasesTestSupport::RecentDatabasesTest {
protected:
    static QStringList Rows(const RecentDatabasesLB& box)
    {
        QStringList rows;
        for (int i = 0; i < box.mList()->count(); ++i)
            rows << box.mList()->item(i)->text();
        return rows;
    }
    // The number behind a row is that of its settings entry, which differs from the row once a
    // blank entry is skipped. toInt() turns missing data into 0, so the 0 of "More Files..." does
    // not show whether a 0 was stored.
    static QList<int> ItemData(const RecentDatabasesLB& box)
    {
        QList<int> data;
        for (int i = 0; i < box.mList()->count(); ++i)
            data << box.mList()->item(i)->data(Qt::UserRole).toInt();
        return data;
    }
};

TEST_F(RecentDatabasesLBTest, EmptyListShowsMoreFilesSelected)
{
    RecentDatabasesLB box;
    EXPECT_EQ(Rows(box), QStringList{QStringLiteral("More Files...")});
    EXPECT_EQ(box.ListIndex(), 0);
    EXPECT_TRUE(box.IsMoreFilesSelected());
    // The "More Files..." row is counted, so a list without databases has the count 1. No entry
    // stands behind that row, hence the empty text from List(0).
    EXPECT_EQ(box.ListCount(), QStringLiteral("1"));
    EXPECT_EQ(box.List(0), QString());
}

struct RowTextCase {
    const char* name;
    const char* entry;
    const char* text;
};

TEST_F(RecentDatabasesLBTest, EachKindOfEntryShowsItsRowText)
{
    // A drive path loses its extension in the row text, while the network path keeps its .kvb. The
    // server entry is split at the dot and turned round: SRV1.Foods becomes "Foods on SRV1".
    const RowTextCase cases[] = {
        {"long path with a drive: drive, dots and title", "C:\\Data\\Foods\\My Foods.KVB", "C:\\..\\My Foods"},
        {"short path: folder and title", "C:\\Foods\\A.KVB", "C:\\Foods\\A"},
        {"server: database on server", "kvserver::SRV1.Foods", "Foods on SRV1"},
        {"long network path without a drive stays whole", "\\\\fileserver\\share\\foods\\Lab.kvb",
         "\\\\fileserver\\share\\foods\\Lab.kvb"},
    };
    for (const RowTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecentDatabasesLB::RowText(QString::fromUtf8(c.entry)), QString::fromUtf8(c.text));
    }
}

TEST_F(RecentDatabasesLBTest, ReadsEntriesOneToElevenWithoutGaps)
{
    SetEntry(1, QStringLiteral("C:\\Foods\\A.KVB"));
    // A blank entry is left out but does not end the reading: entry 3 behind it is still listed.
    SetEntry(2, QStringLiteral("   "));
    SetEntry(3, QStringLiteral("  kvserver::SRV1.Foods "));
    // Entries 12 and 14 lie beyond what the box reads and must not turn up as rows.
    SetEntry(12, QStringLiteral("C:\\Foods\\Twelve.KVB"));
    SetEntry(14, QStringLiteral("C:\\Foods\\Fourteen.KVB"));
    RecentDatabasesLB box;
    EXPECT_EQ(Rows(box), (QStringList{QStringLiteral("More Files..."), QStringLiteral("C:\\Foods\\A"),
                                      QStringLiteral("Foods on SRV1")}));
    EXPECT_EQ(ItemData(box), (QList<int>{0, 1, 3}));
    EXPECT_EQ(box.ListIndex(), 1);
    EXPECT_FALSE(box.IsMoreFilesSelected());
    // List() takes a row, not an entry number. Row 2 carries the number 3, so the text comes from
    // entry 3, without the spaces around it. The rows end at 2, so List(3) raises an error
    // although entry 3 exists.
    EXPECT_EQ(box.List(2), QStringLiteral("kvserver::SRV1.Foods"));
    EXPECT_THROW(box.List(3), KvError);
}

TEST_F(RecentDatabasesLBTest, ListCountWithThreeDatabasesIsTheText4)
{
    for (int n = 1; n <= 3; ++n)
        SetEntry(n, QStringLiteral("C:\\Foods\\F%1.KVB").arg(n));
    RecentDatabasesLB box;
    // Three databases and the "More Files..." row make 4.
    EXPECT_EQ(box.ListCount(), QStringLiteral("4"));
}

TEST_F(RecentDatabasesLBTest, ListReadsTheEntryAgainAtTheTimeOfTheCall)
{
    SetEntry(1, QStringLiteral("C:\\Foods\\A.KVB"));
    RecentDatabasesLB box;
    // The box is already built when the entry changes, so an answer kept from its first reading
    // would still be A.KVB.
    SetEntry(1, QStringLiteral("C:\\Foods\\B.KVB"));
    EXPECT_EQ(box.List(1), QStringLiteral("C:\\Foods\\B.KVB"));
}

TEST_F(RecentDatabasesLBTest, ChosenRowIsKeptAfterTheFocusLeaves)
{
    SetEntry(1, QStringLiteral("C:\\Foods\\A.KVB"));
    SetEntry(2, QStringLiteral("C:\\Foods\\B.KVB"));
    QWidget host;
    auto* box = new RecentDatabasesLB(&host);
    auto* button = new QPushButton(QStringLiteral("Open"), &host);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(box);
    layout->addWidget(button);
    host.show();
    host.activateWindow();
    box->ReadProperties();
    // The chosen row is held apart from the list's highlight: nothing is highlighted, yet
    // ListIndex() is 1, the most recent database.
    EXPECT_TRUE(box->mList()->selectedItems().isEmpty());
    EXPECT_EQ(box->ListIndex(), 1);

    box->mList()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->mList()->hasFocus(); }));
    // Item 2 is the third row, B.KVB, after "More Files..." and A.KVB. The rectangle is in
    // viewport coordinates, so the click goes to the viewport and not to the list.
    const QRect third = box->mList()->visualItemRect(box->mList()->item(2));
    QTest::mouseClick(box->mList()->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(box->ListIndex(), 2);
    TestSupport::SaveScreenshot(&host, QStringLiteral("RecentDatabasesLB"));

    button->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->hasFocus(); }));
    EXPECT_TRUE(box->mList()->selectedItems().isEmpty());
    EXPECT_EQ(box->ListIndex(), 2);
    EXPECT_EQ(box->List(box->ListIndex()), QStringLiteral("C:\\Foods\\B.KVB"));

    // The returning focus must highlight row 2 again, the row kept meanwhile, and no other.
    box->mList()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->mList()->hasFocus(); }));
    ASSERT_EQ(box->mList()->selectedItems().size(), 1);
    EXPECT_EQ(box->mList()->row(box->mList()->selectedItems().first()), 2);
}

TEST_F(RecentDatabasesLBTest, DoubleClickIsPassedOn)
{
    SetEntry(1, QStringLiteral("C:\\Foods\\A.KVB"));
    RecentDatabasesLB box;
    box.resize(200, 150);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Counted rather than flagged, so that a double-click passed on twice would fail too.
    int doubleClicks = 0;
    QObject::connect(&box, &RecentDatabasesLB::DblClick, [&doubleClicks] { ++doubleClicks; });
    const QRect first = box.mList()->visualItemRect(box.mList()->item(1));
    // A user's double-click begins with a click.
    QTest::mouseClick(box.mList()->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(box.mList()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(doubleClicks, 1);
}

}  // namespace
