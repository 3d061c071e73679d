// The earlier data-source selection list and the data-source list box.

#include "ListsFixture.h"

#include "controls/DataSourceListBox.h"
#include "controls/DataSourceSelListBox.h"
#include "core/Switches.h"

#include <QDir>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace ListsTestSupport;

namespace {

// Tests change the product string, which is not part of the fixture, so TearDown puts it back to
// empty before the base class cleans up.
class DataSourceSelListBoxTest : public BoundListTest<DataSourceSelListBox>
{
protected:
    void TearDown() override
    {
        SetProductString(QString());
        BoundListTest::TearDown();
    }
};

TEST_F(DataSourceSelListBoxTest, UnboundItStaysEmpty)
{
    // With a source installed, an empty list can only come from the missing SetDB and not from a
    // lack of sources.
    ASSERT_NO_FATAL_FAILURE(InstallSource(2001, QStringLiteral("Apple foods")));
    DataSourceSelListBox fresh(&form);
    EXPECT_EQ(fresh.ListCount(), 0);
    EXPECT_EQ(fresh.SelCount(), 0);
}

TEST_F(DataSourceSelListBoxTest, BoundItListsTheSourcesUntickedWithTheirIdsAsText)
{
    control.Setdatabasepath(TemplateCopy());
    // In the second product the source 14 is listed like any other.
    SetProductString(QStringLiteral("MV"));
    // The product string is already set here, because SetDB fills the list and decides then which
    // sources belong in it.
    ASSERT_NO_FATAL_FAILURE(InstallSource(14, QStringLiteral("Foods 14")));
    ASSERT_NO_FATAL_FAILURE(InstallSource(2001, QStringLiteral("Apple foods")));
    box->SetDB(control.DBClass());
    ASSERT_EQ(box->ListCount(), 2);
    QStringList data{box->ItemData(0), box->ItemData(1)};
    // Looks for the id anywhere in the list, since its place depends on the sort and not on the
    // order of installation.
    EXPECT_TRUE(data.contains(QStringLiteral("14"))) << data.join(u',').toStdString();
    EXPECT_EQ(box->SelCount(), 0);

    // The user ticks an item through its box.
    QSignalSpy checks(box, &DataSourceSelListBox::ItemCheck);
    // The form has to be shown before the click: the item's rectangle comes from a laid-out list.
    form.show();
    QListWidget* list = box->InnerList();
    const QRect row = list->visualItemRect(list->item(1));
    // Eight pixels from the row's left edge at half its height lands on the check box; further
    // right would be the item's text.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
    EXPECT_EQ(box->SelCount(), 1);
    EXPECT_EQ(checks.count(), 1);

    box->SetIsBorder(false);
    // Without a border the inner list is one pixel larger on every side, so its own frame falls
    // outside the box and is clipped. A box of 100 by 80 gets a list of 102 by 82 at (-1, -1).
    EXPECT_EQ(list->geometry(), QRect(-1, -1, box->width() + 2, box->height() + 2));
    box->SetIsBorder(true);
    EXPECT_EQ(list->geometry(), QRect(0, 0, box->width(), box->height()));
}

TEST_F(DataSourceSelListBoxTest, AddDataSourcesWithRevisionNamesTheRevisionOfEveryOtherSource)
{
    ASSERT_NO_FATAL_FAILURE(InstallSource(7, QStringLiteral("Seven"), QString(), 3));
    ASSERT_NO_FATAL_FAILURE(InstallSource(2001, QStringLiteral("Apple foods"), QStringLiteral("Apple foods"), 12));
    ASSERT_NO_FATAL_FAILURE(InstallSource(2002, QStringLiteral("Zucchini foods"), QStringLiteral("Zucchini foods"), 4));
    control.Setdatabasepath(TemplateCopy());
    // Makes source 7 the database's own, which is why "Seven" with its revision 3 is missing from
    // the result below.
    control.DBClass()->SetPublishID(7);
    box->SetDB(control.DBClass());
    RecordingList list;
    box->AddDataSourcesWithRevision(list);
    QStringList texts = list.texts;
    // Sorted here so that the test does not depend on the order in which the sources are added.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Apple foods [Revision 12]", "Zucchini foods [Revision 4]"}));
    EXPECT_FALSE(list.data.contains(7));
    EXPECT_TRUE(list.data.contains(2001));
}

class DataSourceListBoxTest : public BoundListTest<DataSourceListBox>
{
};

TEST_F(DataSourceListBoxTest, AddSubfolderNamesSkipsTheExcludedNamesWithTheirCase)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/subfolders");
    QDir(folder).removeRecursively();
    // "Data" and "data" are meant to be two folders, which takes a file system that tells letter
    // case apart.
    for (const char* name : {"Data", "Backup", "data", "Recipes"})
        ASSERT_TRUE(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)));
    RecordingList list;
    // The excluded names are separated by a bar and compared with their case: "Data" and "Backup"
    // go, "data" stays. The sort below puts "Recipes" first, as capitals come before small
    // letters.
    DataSourceListBox::AddSubfolderNames(list, folder, QStringLiteral("Data|Backup"));
    QStringList texts = list.texts;
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Recipes", "data"}));

    RecordingList combo(false);
    // A target that is not a plain list ends the process, which the test environment turns into an
    // exception. The signature checked next tells this ending from any other.
    EXPECT_THROW(DataSourceListBox::AddSubfolderNames(combo, folder, QString()), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("SLB63659"))) << WER::Signature().toStdString();
    // Restores the runtime after the simulated end of the process, so that later tests can run.
    TestSupport::ResetRuntime();
}

TEST_F(DataSourceListBoxTest, AddFileTitlesListsTheMatchingFilesByTitle)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/titles");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const char* name : {"Soups.kvx", "Salads.KVX", "notes.txt"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    RecordingList list;
    // The pattern is in capitals and still matches "Soups.kvx", so case does not count here. The
    // titles come without folder or extension, and notes.txt is left out.
    DataSourceListBox::AddFileTitles(list, folder, QStringLiteral("*.KVX"));
    QStringList texts = list.texts;
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Salads", "Soups"}));
}

TEST_F(DataSourceListBoxTest, BoundItListsTheTemplateFilesWithItemDataAsText)
{
    control.Setdatabasepath(TemplateCopy());
    // This list takes the control itself, where the selection list takes the control's DBClass.
    box->SetDB(&control);
    for (int16_t i = 0; i < box->ListCount(); ++i)
        EXPECT_EQ(box->ItemData(i), QStringLiteral("0")) << box->List(i).toStdString();
    box->SetDataSource(QStringLiteral("Data1"));
    EXPECT_EQ(box->DataSource(), QStringLiteral("Data1"));
    EXPECT_EQ(box->Style(), 0);
    EXPECT_EQ(box->SelCount(), 0);
}

}  // namespace
