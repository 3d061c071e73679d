// The list filling module: each object type over a list that records what
// is done to its items, on copies of the food database template.

#include "ListsFixture.h"

#include "controls/KVListModule.h"
#include "core/GlobalX.h"

using namespace ListsTestSupport;

namespace {

// Fixture for the fill tests. OpenWithFolders points control at a new template copy and hands out
// the database that control then reports, so a test changes and fills from one and the same
// database.
class KVListModuleTest : public ListsTest
{
protected:
    // The open database of a template copy holding the folders Meals (10)
    // and Snacks (11) besides its own.
    std::shared_ptr<DBClass> OpenWithFolders(const QString& fileName = {})
    {
        const QString path = TemplateCopy(
            [](MyDatabase& db) {
                AddFolder(db, 10, QStringLiteral("Meals"));
                AddFolder(db, 11, QStringLiteral("Snacks"));
            },
            fileName);
        // The path has to be set before DBClass is asked, because the database handed out follows
        // the path.
        control.Setdatabasepath(path);
        return control.DBClass();
    }

    DBCC control;
};

TEST_F(KVListModuleTest, TemplateFilesListEachTitleOnce)
{
    // The two names differ in letter case and extension but make one title. It keeps the spelling
    // of the MVBT file and carries the item data 0.
    PlaceFile(GlobalX::GetTemplatesFolder(), QStringLiteral("Standard.MVBT"));
    PlaceFile(GlobalX::GetTemplatesFolder(), QStringLiteral("standard.KVT"));
    RecordingList list;
    // An item from before the fill. It is missing from the expected texts, so the fill has to
    // empty the list first.
    list.AddItem(QStringLiteral("old"));
    KVListModule::FillList(list, KVListModule::kTemplateFiles, nullptr, nullptr, -1);
    EXPECT_EQ(list.texts, QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(list.data, QList<int32_t>{0});
}

TEST_F(KVListModuleTest, ReferenceFilesMayRepeatATitle)
{
    // Two files with one title again, but here both are listed: titles are not compared for this
    // type, so the count is 2.
    PlaceFile(GlobalX::GetDataFolder(), QStringLiteral("Reference.KVX"));
    PlaceFile(GlobalX::GetDataFolder(), QStringLiteral("Reference.NDX"));
    RecordingList list;
    KVListModule::FillList(list, KVListModule::kReferenceFiles, nullptr, nullptr, -1);
    // The data folder is shared with the other test programs, which may be
    // writing reference files of their own into it at the same time.
    EXPECT_EQ(list.texts.count(QStringLiteral("Reference")), 2) << list.texts.join(u',').toStdString();
}

TEST_F(KVListModuleTest, RegionCodes)
{
    // 44 and 679 share one region although they lie far apart, while 0 and 33 have no region of
    // their own and fall back to OTH.
    const std::vector<std::pair<int32_t, const char*>> cases{
        {44, "PAC"}, {679, "PAC"}, {0, "OTH"}, {1, "USA"}, {60, "MAL"}, {61, "AUS"}, {64, "NZL"}, {33, "OTH"}};
    for (const auto& [code, region] : cases)
        EXPECT_EQ(KVListModule::RegionCode(code), QLatin1String(region)) << code;
}

TEST_F(KVListModuleTest, TypeTwoAndUnknownTypesAreFatal)
{
    for (int32_t type : {2, -1, 10}) {
        RecordingList list;
        // FillList does not come back from such a type. It ends the process, which shows here as
        // the ProcessEnded exception, and the signature tells where it ended.
        EXPECT_THROW(KVListModule::FillList(list, type, nullptr, nullptr, -1), TestSupport::ProcessEnded) << type;
        EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("KVL98981"))) << WER::Signature().toStdString();
        // Reset inside the loop, because the next type is expected to end the process once more.
        TestSupport::ResetRuntime();
    }
}

// ---- Data sources ---------------------------------------------------------------------

TEST_F(KVListModuleTest, CountryFilterKeepsOnlyHighSourcesWithoutACountry)
{
    // The two numbers lie on either side of the filter's limit: with country 61 the source 2000
    // stays and 900 goes. The exact limit is not pinned down here.
    InstallSource(2000, QStringLiteral("Own foods"));
    InstallSource(900, QStringLiteral("Old foods"));
    RecordingList list;
    KVListModule::FillList(list, KVListModule::kDataSources, nullptr, nullptr, 61);
    EXPECT_TRUE(list.data.contains(2000));
    EXPECT_FALSE(list.data.contains(900));

    // The same list is filled again, so 900 has to be added by a refill and not just by a first
    // fill.
    KVListModule::FillList(list, KVListModule::kDataSources, nullptr, nullptr, 0);
    EXPECT_TRUE(list.data.contains(900)) << "no filter without a country";
}

TEST_F(KVListModuleTest, ARememberedSourceThatIsNotInstalledComesBack)
{
    InstallSource(2000, QStringLiteral("Own foods"));
    RememberedSelection remembered;
    // The key is the source number as text. The fill both reads and changes this collection: it
    // takes out what it finds installed, here 2000, and leaves 777 for the caller to see.
    remembered.Add(QStringLiteral("777"), 777);
    remembered.Add(QStringLiteral("2000"), 2000);
    RecordingList list;
    KVListModule::FillList(list, KVListModule::kDataSources, nullptr, &remembered, -1);
    EXPECT_EQ(remembered.Keys(), QList<QString>{QStringLiteral("777")});
    EXPECT_FALSE(list.data.contains(777));
    const int own = static_cast<int>(list.data.indexOf(2000));
    // An ASSERT, because indexOf gives -1 for a source that is not listed and the next line would
    // then read outside the list.
    ASSERT_GE(own, 0);
    EXPECT_TRUE(list.selected.at(own));
}

TEST_F(KVListModuleTest, TheDatabasesOwnSourceIsListedOnlyWhenRemembered)
{
    const auto db = OpenWithFolders();
    // The publish ID makes source 3000 the database's own. It is installed below, so being
    // installed is not what keeps it out of the first fill.
    db->SetPublishID(3000);
    InstallSource(3000, QStringLiteral("Published foods"));
    RecordingList list;
    KVListModule::FillList(list, KVListModule::kDataSources, db.get(), nullptr, -1);
    EXPECT_FALSE(list.data.contains(3000));

    RememberedSelection remembered;
    remembered.Add(QStringLiteral("3000"), 3000);
    // Remembering the source brings it into the list, selected, and the fill takes it out of the
    // collection, which leaves a count of 0.
    KVListModule::FillList(list, KVListModule::kDataSources, db.get(), &remembered, -1);
    const int own = static_cast<int>(list.data.indexOf(3000));
    ASSERT_GE(own, 0);
    EXPECT_TRUE(list.selected.at(own));
    EXPECT_EQ(remembered.Count(), 0);
}

TEST_F(KVListModuleTest, ARefillKeepsTheSelectedSources)
{
    InstallSource(2000, QStringLiteral("Own foods"));
    InstallSource(2001, QStringLiteral("More foods"));
    RecordingList list;
    KVListModule::FillList(list, KVListModule::kDataSources, nullptr, nullptr, -1);
    // Marked on the list itself, and the refill gets no remembered selection. The mark on 2001 can
    // therefore survive only if the fill notes the selected items before it replaces them.
    list.selected[static_cast<int>(list.data.indexOf(2001))] = true;
    KVListModule::FillList(list, KVListModule::kDataSources, nullptr, nullptr, -1);
    EXPECT_TRUE(list.selected.at(static_cast<int>(list.data.indexOf(2001))));
    EXPECT_FALSE(list.selected.at(static_cast<int>(list.data.indexOf(2000))));
}

TEST_F(KVListModuleTest, DataSourcesNeedAListBox)
{
    // Made with false, the recording list stands for a control that is not a list box, and the
    // fill raises TypeMismatch.
    RecordingList combo(false);
    EXPECT_EQ(TestSupport::ErrorOf([&] { KVListModule::FillList(combo, KVListModule::kDataSources, nullptr, nullptr, -1); }),
              ErrNo::TypeMismatch);
}

// ---- Folders --------------------------------------------------------------------------

TEST_F(KVListModuleTest, FoldersAlreadyShownAreLeftUntouched)
{
    const auto db = OpenWithFolders();
    RecordingList list;
    KVListModule::FillList(list, KVListModule::kFilingFolders, db.get(), nullptr, -1);
    EXPECT_EQ(list.texts, (QStringList{QStringLiteral("Database"), QStringLiteral("Meals"), QStringLiteral("Snacks")}));
    // Each item carries its folder's ID as item data. Database has -1, the others the IDs given to
    // AddFolder.
    EXPECT_EQ(list.data, (QList<int32_t>{-1, 10, 11}));
    // The counters start from zero after the first fill, so they show the work of the second fill
    // alone. A fill that emptied and rebuilt the list would give the same texts but not these
    // counts.
    list.added = list.removed = 0;
    KVListModule::FillList(list, KVListModule::kFilingFolders, db.get(), nullptr, -1);
    EXPECT_EQ(list.added, 0);
    EXPECT_EQ(list.removed, 0);
}

TEST_F(KVListModuleTest, TheLastFolderDeletedLosesItsItem)
{
    const auto db = OpenWithFolders();
    RecordingList list;
    KVListModule::FillList(list, KVListModule::kFilingFolders, db.get(), nullptr, -1);
    // Snacks is the last item, so the folders run out before the items do. What is left over at
    // the end of the list has to be removed, without rebuilding the items before it.
    db->Execute(QStringLiteral("DELETE FROM Folders WHERE ID = 11"));
    list.added = list.removed = 0;
    KVListModule::FillList(list, KVListModule::kFilingFolders, db.get(), nullptr, -1);
    EXPECT_EQ(list.texts, (QStringList{QStringLiteral("Database"), QStringLiteral("Meals")}));
    EXPECT_EQ(list.added, 0);
    EXPECT_EQ(list.removed, 1);
}

TEST_F(KVListModuleTest, AFolderRenamedInLetterCaseKeepsItsItem)
{
    const auto db = OpenWithFolders();
    RecordingList list;
    KVListModule::FillList(list, KVListModule::kFilingFolders, db.get(), nullptr, -1);
    // The comparison of folder and item ignores letter case, so MEALS matches the item Meals and
    // the old spelling stays. Index 1 is the place after Database.
    db->Execute(QStringLiteral("UPDATE Folders SET Name = 'MEALS' WHERE ID = 10"));
    KVListModule::FillList(list, KVListModule::kFilingFolders, db.get(), nullptr, -1);
    EXPECT_EQ(list.texts.at(1), QStringLiteral("Meals"));
}

TEST_F(KVListModuleTest, FolderTypesWithoutADatabase)
{
    RecordingList list;
    // This item shows the difference between the two types. Type 4 has to come first, since after
    // type 5 there would be no item left to keep.
    list.AddItem(QStringLiteral("Meals"));
    KVListModule::FillList(list, KVListModule::kFilingFolders, nullptr, nullptr, -1);
    EXPECT_EQ(list.texts, QStringList{QStringLiteral("Meals")}) << "type 4 keeps its items";
    KVListModule::FillList(list, KVListModule::kAllFolders, nullptr, nullptr, -1);
    EXPECT_TRUE(list.texts.isEmpty()) << "type 5 is emptied";
}

TEST_F(KVListModuleTest, HiddenFoldersByTypeAndFile)
{
    // For one object type, whether the folder _Hidden (20) is expected in the list, first for a
    // database file and then for a template file.
    struct Case {
        int32_t type;
        bool inDatabase;
        bool inTemplate;
    };
    const Case cases[] = {
        {KVListModule::kFilingFolders, false, true},
        {KVListModule::kAllFolders, false, true},
        {KVListModule::kFoldersWithHidden, true, true},
    };
    // Both files get the same folder and differ in name only, kvb or kvt, so the extension decides
    // whether the file counts as a template. Type kFilingFolders, for example, hides folder 20 in
    // Foods.kvb and lists it in Foods.kvt.
    for (const bool isTemplate : {false, true}) {
        const QString path = TemplateCopy([](MyDatabase& db) { AddFolder(db, 20, QStringLiteral("_Hidden")); },
                                          isTemplate ? QStringLiteral("Foods.kvt") : QStringLiteral("Foods.kvb"));
        control.Setdatabasepath(path);
        for (const Case& c : cases) {
            RecordingList list;
            KVListModule::FillList(list, c.type, control.DBClass().get(), nullptr, -1);
            EXPECT_EQ(list.data.contains(20), isTemplate ? c.inTemplate : c.inDatabase)
                << "type " << c.type << (isTemplate ? " in a template" : " in a database");
        }
    }
}

TEST_F(KVListModuleTest, AllFoldersIncludeTheSpecialOnes)
{
    const auto db = OpenWithFolders();
    RecordingList list;
    KVListModule::FillList(list, KVListModule::kAllFolders, db.get(), nullptr, -1);
    // Compared with the filing folders, this type adds Deleted Items and Templates, each at its
    // place in the order of names.
    EXPECT_EQ(list.texts, (QStringList{QStringLiteral("Database"), QStringLiteral("Deleted Items"), QStringLiteral("Meals"),
                                       QStringLiteral("Snacks"), QStringLiteral("Templates")}));
}

TEST_F(KVListModuleTest, DocumentTemplatesByType)
{
    const auto db = OpenWithFolders();
    RecordingList list;
    KVListModule::FillList(list, KVListModule::kDocumentTemplates, db.get(), nullptr, -1);
    EXPECT_EQ(list.texts, (QStringList{"Food", "Recipe", "Food Record", "Menu", "Meal Plan", "24 hour recall", "Diet History"}));
    EXPECT_EQ(list.data, (QList<int32_t>{1, 2, 991, 992, 993, 994, 995}));
    // Filled into the list that still holds seven items, so the five with the data 991 to 995 have
    // to go and only 1 and 2 remain.
    KVListModule::FillList(list, KVListModule::kFoodTemplates, db.get(), nullptr, -1);
    EXPECT_EQ(list.texts, (QStringList{QStringLiteral("Food"), QStringLiteral("Recipe")}));
}

}  // namespace
