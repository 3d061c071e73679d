// The folder tree: which folders it loads and how it shows them, the
// selection it keeps across rebuilds, one-folder mode and its design
// properties.

#include "shell/FoldersViewFixture.h"

#include "core/AppEvents.h"
#include "core/Win32API.h"

#include <QAction>

namespace {

using namespace FoldersViewTestSupport;

TEST(FolderKeys, TypeListsKeysAndIds)
{
    // Each flag has its own place in the list: on, it gives the number of that place, off, it
    // gives -1. The list therefore has three entries in every case, and true, false, true becomes
    // 0,-1,2.
    EXPECT_EQ(FoldersView::FolderTypeList(false, false, false), QStringLiteral("-1,-1,-1"));
    EXPECT_EQ(FoldersView::FolderTypeList(true, false, true), QStringLiteral("0,-1,2"));
    EXPECT_EQ(FoldersView::FolderTypeList(true, true, true), QStringLiteral("0,1,2"));
    EXPECT_EQ(FoldersView::KeyFromId(17), QStringLiteral("X17"));
    EXPECT_EQ(FoldersView::IdFromKey(QStringLiteral("X17")), 17);
    // IdFromKey undoes KeyFromId and answers -1 for a key that holds no folder number, so the
    // root's key and an empty key cannot be told apart by the id alone.
    EXPECT_EQ(FoldersView::IdFromKey(QStringLiteral("ROOT")), -1);
    EXPECT_EQ(FoldersView::IdFromKey(QString()), -1);
}

TEST_F(FoldersViewTest, LoadsTheRootWithTheOrdinaryFoldersThenTheSpecialOnes)
{
    Open();

    // In a shape, brackets hold a node's children and commas part siblings. The two special
    // folders stand beside the root, not under it.
    EXPECT_EQ(Shape(*view->Tree()),
              QStringLiteral("All Folders[FolderX17,Breads,Cakes,Recipes],Deleted Items,Templates"));
    const QTreeWidgetItem* root = view->getNode(QStringLiteral("ROOT"));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isExpanded());
    // The root and an ordinary folder change picture when selected (1 to 2), while X2 and X3 keep
    // the same one either way.
    const struct {
        const char* key;
        int image;
        int selectedImage;
    } pictures[] = {{"ROOT", 1, 2}, {"X7", 1, 2}, {"X2", 3, 3}, {"X3", 5, 5}};
    for (const auto& picture : pictures) {
        const QTreeWidgetItem* node = view->getNode(QLatin1String(picture.key));
        ASSERT_NE(node, nullptr) << picture.key;
        EXPECT_EQ(FoldersView::NodeImage(node), picture.image) << picture.key;
        EXPECT_EQ(FoldersView::NodeSelectedImage(node), picture.selectedImage) << picture.key;
        EXPECT_FALSE(node->icon(0).isNull()) << picture.key;
    }
    EXPECT_EQ(view->getNode(QStringLiteral("X99")), nullptr);
    view->show();
    TestSupport::SaveScreenshot(view.get(), QStringLiteral("FoldersView"));
}

TEST_F(FoldersViewTest, OnTheFirstLoadTheRootIsSelected)
{
    Open();

    // The root's id is -1, which ID() also gives when nothing is selected. The name and the docid
    // tell the two apart: here the name is set and the docid is not null.
    EXPECT_EQ(view->ID(), -1);
    EXPECT_EQ(view->FolderName(), QStringLiteral("All Folders"));
    EXPECT_TRUE(view->docid().isValid());
    EXPECT_FALSE(view->docid().isNull());
}

TEST_F(FoldersViewTest, WithoutTheRootEveryFolderIsTopLevelAndTheFirstIsSelected)
{
    Open(QString(), false);

    EXPECT_EQ(Shape(*view->Tree()), QStringLiteral("FolderX17,Breads,Cakes,Recipes,Deleted Items,Templates"));
    // The nameless folder sorts first, so with no root above it, it is the first node and takes
    // the selection.
    EXPECT_EQ(view->ID(), kNameless);
}

TEST_F(FoldersViewTest, AllShowFlagsOffLeaveOnlyTheRoot)
{
    Open();
    view->SetShowStandardFolders(false);
    view->SetShowDeleteditemsFolder(false);
    view->SetShowTemplatesFolder(false);
    // The root and the two special folders still stand, since the three setters only store their
    // flags until Refresh reads the folders again.
    EXPECT_EQ(view->Tree()->topLevelItemCount(), 3) << "writing a flag does not rebuild";

    view->Refresh();

    EXPECT_EQ(Shape(*view->Tree()), QStringLiteral("All Folders"));
}

TEST_F(FoldersViewTest, ANamelessFolderIsNamedAfterItsKey)
{
    Open();
    view->SetID(kNameless);

    EXPECT_EQ(view->ID(), kNameless);
    EXPECT_EQ(view->FolderName(), QStringLiteral("FolderX17"));
}

// One case: the database's file name and the flag to set, with shown as the expected presence of
// folder X9.
struct HiddenCase {
    const char* name;
    const char* fileName;
    bool showHidden;
    bool shown;
};

class HiddenFolders : public FoldersViewTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenFolders, AnUnderscoreFolderShowsOnlyWhenAskedOrInATemplate)
{
    const HiddenCase& c = GetParam();
    Open(QLatin1String(c.fileName));
    int clicks = 0;
    // Connected after Open, so the clicks counted are those the setter below causes and not any
    // from the first load.
    QObject::connect(view.get(), &FoldersView::Click, view.get(), [&clicks] { ++clicks; });

    // Unlike the other show flags, this one rebuilds the tree by itself, so no Refresh follows. It
    // raises Click once, in the cases that pass false too.
    view->SetIsShowHiddenFolders(c.showHidden);

    EXPECT_EQ(view->getNode(QStringLiteral("X9")) != nullptr, c.shown);
    // The property keeps what was set even where a template shows the folder regardless: for
    // Foods.kvt it reads false while X9 is in the tree.
    EXPECT_EQ(view->IsShowHiddenFolders(), c.showHidden);
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    FoldersView, HiddenFolders,
    ::testing::Values(HiddenCase{"HiddenInADatabase", "Foods.kvb", false, false},
                      HiddenCase{"ShownWhenAsked", "Foods.kvb", true, true},
                      HiddenCase{"ShownInATemplate", "Foods.kvt", false, true},
                      HiddenCase{"ShownInATemplateOfAnyCase", "Foods.KvT", false, true}),
    [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

struct GoneCase {
    const char* name;
    int32_t selected;
    int32_t deletedAlso;  // 0 for none
    int32_t expected;
};

class SelectedFolderGone : public FoldersViewTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(SelectedFolderGone, TheNextSiblingElseThePreviousElseNothing)
{
    const GoneCase& c = GetParam();
    Open();
    view->SetID(c.selected);
    // The rows go straight out of the database, so the tree still shows them, and the selection
    // stands, until the notice below.
    for (int32_t id : {c.selected, c.deletedAlso}) {
        if (id != 0)
            control.Execute(QStringLiteral("DELETE FROM Folders WHERE ID=") + QString::number(id));
    }

    AppEvents::Instance().AdviseFolderChanged(path, c.selected);

    // Only the neighbour is tried: with Breads selected and Cakes deleted as well, the result is
    // -1, although Recipes and FolderX17 are still there.
    EXPECT_EQ(view->ID(), c.expected);
}

// Under the root: FolderX17 (no name sorts first), Breads, Cakes, Recipes.
INSTANTIATE_TEST_SUITE_P(
    FoldersView, SelectedFolderGone,
    ::testing::Values(GoneCase{"NextSibling", kCakes, 0, kRecipes},
                      GoneCase{"PreviousSiblingForTheLast", kRecipes, 0, kCakes},
                      GoneCase{"NothingWhenTheNeighbourWentToo", kBreads, kCakes, -1}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

TEST_F(FoldersViewTest, TheOnlyOrdinaryFolderGoneLeavesNothingSelected)
{
    Open();
    for (int32_t id : {kBreads, kCakes, kNameless, kOld})
        control.Execute(QStringLiteral("DELETE FROM Folders WHERE ID=") + QString::number(id));
    // The tree must lose the other folders before Recipes is selected, or Recipes would still have
    // a sibling to hand the selection to.
    view->Refresh();
    view->SetID(kRecipes);
    control.Execute(QStringLiteral("DELETE FROM Folders WHERE ID=7"));

    AppEvents::Instance().AdviseFolderChanged(path, kRecipes);

    // Here -1 means no selection: the empty name and null docid show that the root did not take
    // over.
    EXPECT_EQ(view->ID(), -1);
    EXPECT_EQ(view->FolderName(), QString());
    EXPECT_TRUE(view->docid().isNull());
}

// A folder of another database opened meanwhile (ids are each database's
// own) leaves the tree as it shows; its own database's notice rebuilds it.
TEST_F(FoldersViewTest, AnotherDatabasesFolderChangeLeavesTheTreeAsItShows)
{
    Open();
    view->SetID(kCakes);
    control.Execute(QStringLiteral("UPDATE Folders SET Name = 'Tarts' WHERE ID=") + QString::number(kCakes));

    // The id is the same as the selected folder's, so only the database path can make the view
    // ignore this notice.
    AppEvents::Instance().AdviseFolderChanged(TestSupport::TempFolder() + QStringLiteral("/Other.kvb"), kCakes);
    EXPECT_EQ(view->ID(), kCakes);
    EXPECT_EQ(view->FolderName(), QStringLiteral("Cakes")) << "the tree as it was read";

    AppEvents::Instance().AdviseFolderChanged(path, kCakes);
    EXPECT_EQ(view->ID(), kCakes);
    EXPECT_EQ(view->FolderName(), QStringLiteral("Tarts"));
}

TEST_F(FoldersViewTest, OneFolderModeWithTheTemplatesIdShowsThatFolderAlone)
{
    Open();
    view->SetShow1Folder(true);
    EXPECT_FALSE(view->Command(QStringLiteral("ShowTemplatesFolderCmd"))->isEnabled());

    // In one-folder mode SetID loads the given folder as the whole tree, without the root, instead
    // of moving the selection within it.
    view->SetID(kTemplates);

    EXPECT_EQ(Shape(*view->Tree()), QStringLiteral("Templates"));
    EXPECT_EQ(view->ID(), kTemplates);
    EXPECT_EQ(view->FolderName(), QStringLiteral("Templates"));
    EXPECT_EQ(FoldersView::NodeExpandedImage(view->getNode(QStringLiteral("X3"))), 2);
}

TEST_F(FoldersViewTest, AnIdNotInTheTreeKeepsTheSelection)
{
    Open();
    view->SetID(kRecipes);

    view->SetID(12345);

    EXPECT_EQ(view->ID(), kRecipes);
}

TEST_F(FoldersViewTest, WithoutADatabaseTheTreeIsEmpty)
{
    Open();

    control.SetDBClass(nullptr);
    view->Refresh();

    EXPECT_EQ(view->Tree()->topLevelItemCount(), 0);
    // With no database nothing is selected, not even the root, and the properties still answer
    // with plain defaults.
    EXPECT_EQ(view->ID(), -1);
    EXPECT_EQ(view->FolderName(), QString());
    EXPECT_FALSE(view->IsShowHiddenFolders());
}

TEST_F(FoldersViewTest, TheDesignsFlagsGiveWayToTheUsersChoiceOfSpecialFolders)
{
    Open();
    // Both settings are saved before ReadProperties, which takes them up. The second contradicts
    // the design's true for the deleted items, so the checks below show which of the two wins.
    Win32API::SaveBoolSetting(QStringLiteral("Folders"), QStringLiteral("ShowTemplatesFolder"), true);
    Win32API::SaveBoolSetting(QStringLiteral("Folders"), QStringLiteral("ShowDeletedItemssFolder"), false);

    view->ReadProperties({{QStringLiteral("Enabled"), false}, {QStringLiteral("showdeleteditemsfolder"), true}});

    EXPECT_FALSE(view->Enabled());
    EXPECT_TRUE(view->ShowTemplatesFolder());
    EXPECT_FALSE(view->ShowDeleteditemsFolder());
    EXPECT_TRUE(view->Command(QStringLiteral("ShowTemplatesFolderCmd"))->isChecked());
    EXPECT_FALSE(view->Command(QStringLiteral("ShowDeleteditemsFolderCmd"))->isChecked());
    // ReadProperties has rebuilt the tree itself, with no Refresh called.
    EXPECT_EQ(Shape(*view->Tree()), QStringLiteral("All Folders[FolderX17,Breads,Cakes,Recipes],Templates"));
    QVariantMap bag;
    view->WriteProperties(bag);
    // The bag carries the user's false for the deleted items, not the design's true, and leaves
    // out ShowTemplatesFolder, which is true.
    EXPECT_EQ(bag, (QVariantMap{{QStringLiteral("Enabled"), false},
                                {QStringLiteral("ShowDeletedItemsFolder"), false}}));
}

TEST_F(FoldersViewTest, ADataSourceNameBindsTheControlOfThatNameOnTheWindow)
{
    Open();
    QWidget window;
    control.setParent(&window);
    control.setObjectName(QStringLiteral("DB"));
    view->setParent(&window);

    // The name matches the control's "DB" whatever the case, and DataSource gives it back as it
    // was written here.
    view->SetDataSourceName(QStringLiteral("db"));

    EXPECT_EQ(view->DataSource(), QStringLiteral("db"));
    EXPECT_NE(view->getNode(QStringLiteral("X7")), nullptr);
    // The window is destroyed at the end of this test and would delete its children, which the
    // fixture owns. Both must be detached first, so the checks above use EXPECT: a failed ASSERT
    // would return before reaching these lines.
    view->setParent(nullptr);
    control.setParent(nullptr);
}

}  // namespace
